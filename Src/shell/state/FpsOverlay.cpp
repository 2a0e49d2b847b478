/*
 * Prints the frame rate on a small texture and draws that texture in every frame that asks for it.
 * Printing is the costly part, so DrawFpsOverlay repeats it only after an interval and otherwise
 * reuses the strip. The texture, the time of printing and the printed line are shared by all
 * callers; ReleaseFpsOverlay gives back only the texture.
 */
#include "shell/state/FpsOverlay.h"

#include <string>

#include "app/game/ZanGameMgr.h"
#include "app/game/ZanGameWnd.h"
#include "app/kel/ZanKel.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanHeldTex.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgr.h"
#include "graphics/text/ZanText.h"
#include "shell/kel/DisplayModes.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"

bool g_bShowFps = false;

namespace {

constexpr int kStripWidth = 1024;
constexpr int kStripHeight = 30;
constexpr uint32_t kRedrawAfterMs = 200;
constexpr size_t kMaxLine = 255;

CZanTex* g_pStrip = nullptr;
uint32_t g_nDrawnAt = 0;
std::string g_sPrinted;

void PrintLine(CZanTex* strip, const std::string& line, uint32_t colour) {
  if (g_pZanText == nullptr) {
    return;
  }
  int32_t left = 4;
  int32_t top = 4;
  // The bounds are the last pixel, not the size: a strip 1024 wide ends at 1023.
  int32_t right = strip->GetXSizeInt() - 1;
  int32_t bottom = strip->GetYSizeInt() - 1;
  g_pZanText->Draw(line.c_str(), nullptr, nullptr, strip, &left, &top, &right, &bottom, "Title",
                   1650, 1650, colour, 255, 0, 0, 0, 0, 0, 0, 0);
}

// Black becomes transparent: the strip's alpha follows the brightness of the white print, and
// the text goes on top again in red.
void Redraw(CZanTex* strip, const std::string& line) {
  // Wipes the previous line to opaque black, so that old digits neither show nor enter the mask.
  strip->FillRegion(0xFF000000, 0xFFFFFFFF, nullptr);
  PrintLine(strip, line, 0xFFFFFF);
  strip->CreateMaskFromColors(nullptr);
  PrintLine(strip, line, 0x0000FF);
}

// The running game manager's latest count; 0 while no window runs one.
uint32_t LatestFps() {
  const CZanGameWnd* wnd = CZanGameWnd::GetGameWnd();
  const CZanGameMgr* mgr = wnd != nullptr ? wnd->GetMgr() : nullptr;
  return mgr != nullptr ? mgr->GetFps() : 0;
}

}  // namespace

bool DrawFpsOverlay(const char* extraText) {
  std::string line = "Fps=" + std::to_string(LatestFps());
  if (extraText != nullptr) {
    line += extraText;
  }
  line = line.substr(0, kMaxLine);
  const bool made = g_pStrip == nullptr;
  if (made) {
    CZanTexMgr* texMgr = g_ZanKel.GetTexMgr();
    g_pStrip =
        texMgr != nullptr ? texMgr->CreateEmptyTex(kStripWidth, kStripHeight, 2, 0) : nullptr;
    if (g_pStrip == nullptr) {
      return false;
    }
    // This reference keeps the strip alive between frames; ReleaseFpsOverlay is its counterpart.
    g_pStrip->AddRef();
  }
  // A new strip has never been printed on, whatever the clock says.
  if (made || g_dwGameTime - g_nDrawnAt > kRedrawAfterMs) {
    g_nDrawnAt = g_dwGameTime;
    g_sPrinted = line;
    Redraw(g_pStrip, line);
  }
  // Without a view frame nothing is drawn, yet the answer is still true because the texture
  // exists.
  if (CZanDisplayRenderViewFrame* frame = KelViewFrame()) {
    const ZanRenderPoint origin{0.0f, 0.0f};
    frame->DrawTex(g_pStrip, 0.0f, static_cast<float>(kWorkHeight - g_pStrip->GetYSizeInt()),
                   &origin, 0xFFFFFFFF, nullptr);
  }
  return true;
}

// The pointer refers to g_sPrinted, so it holds only until the next print.
const char* GetFpsOverlayText() { return g_sPrinted.c_str(); }

void ReleaseFpsOverlay() { ZanReleaseHeldTex(g_pStrip); }
