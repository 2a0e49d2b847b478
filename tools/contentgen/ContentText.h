#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/info/ZanInfo.h"
#include "graphics/text/ZanText.h"

class ContentCanvas;

// Labels, digits and page texts of the generated art, drawn by the game's own text system with
// the fonts the game's info file names (system fonts of the DejaVu family).
class ContentText {
public:
  // Reads the "font" records of gameZnf; false with a message when no font loads.
  bool Init(const std::string& gameZnf, std::string* error);

  // Draws text in colour (0xRRGGBB) inside the box, centred both ways unless flags say
  // otherwise (CZanText flags); px is the font size in pixels. The text's coverage becomes alpha,
  // so it also draws on transparent canvases.
  void Draw(ContentCanvas& canvas, const std::string& text, const char* font, int32_t px,
            uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom,
            uint32_t flags = CZanText::kNoWrap);
  // The width in pixels the text takes at that size; 0 when it cannot be measured.
  int32_t Width(const std::string& text, const char* font, int32_t px);
  // Whether the text, wrapped to the box's width, fits inside the box at that size.
  bool Fits(const std::string& text, const char* font, int32_t px, int32_t left, int32_t top,
            int32_t right, int32_t bottom);

private:
  CZanInfo m_Info;
  CZanText m_Text;
};
