#pragma once

#include <cstdint>

#include "graphics/display/ZanDisplayRenderBase.h"
#include "platform/win32/WinMessages.h"

class CZanTex;
struct ZanFrameLayout;

// What a drawn picture is to a player: a control, the panel of a screen or dialog, an item placed
// against an edge of the visible screen, the veil a modal dialog darkens the screen under it
// with, one glyph of a number drawn in picture glyphs (the glyphs drawn side by side on one row
// are reported as one number), or a glimpse of a panel waiting at a side of the screen to be
// brought in (shown partly by design; its texts are not there to be read). Other pictures are
// not reported.
enum class ZanDrawRole : uint8_t { None, Control, Panel, Edge, Veil, Glyph, Glimpse };

// An account of what each presented frame drew, for the real-window screen check: with
// ZAN_DRAW_REPORT naming a file (read once, at the first question), the frame writes after each
// present, in window pixels, every control, panel, edge item and veil it drew (its whole rectangle
// and the part left visible by the clip, the work surface and the window), every number it drew in
// glyphs (the rectangle its glyphs take) and every text printed into a picture it drew (the
// text's box and the room the text needs). Without the variable every call returns at once.
namespace ZanDrawReport {

bool Active();

// The role of the draws made while it lives, reported under the name.
class CScope {
public:
  CScope(ZanDrawRole role, const char* name);
  ~CScope();
  CScope(const CScope&) = delete;
  CScope& operator=(const CScope&) = delete;

private:
  bool m_bSet = false;
};

// A text printed into a texture: its box and the room it needs, both in texture pixels.
void NoteText(const CZanTex* tex, const RECT& box, const RECT& needed, const char* text);
// The texture's pixels are gone or replaced as a whole: its texts are forgotten.
void ForgetTexts(const CZanTex* tex);
// An opaque picture was copied over the area (inclusive, texture pixels): the texts printed
// wholly inside it are forgotten.
void CoverTexts(const CZanTex* tex, const RECT& area);

// One picture drawn onto the work surface, as the device places it (view pixels), under the clip
// in force (inclusive, view pixels). tex is null for render surfaces, which carry no texts.
struct DrawnQuad {
  const CZanTex* tex = nullptr;
  int width = 0;
  int height = 0;
  float x = 0;
  float y = 0;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
  ZanRenderPoint centre{0, 0};
  const RECT* source = nullptr;
};
void NoteDraw(const DrawnQuad& quad, const RECT& clip);

// The frame was presented with this layout onto an output of that size: the frame's account is
// written. Dropped: the frame drew but did not present.
void Presented(const ZanFrameLayout& layout, int outputWidth, int outputHeight);
void Dropped();

}  // namespace ZanDrawReport
