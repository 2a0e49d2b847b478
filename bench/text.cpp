// Text into textures: 10,000 glyphs (100 lines of 100) laid out, measured and drawn into a
// 1024x1024 texture beside FreeType loading and rendering the same glyphs alone, and the
// monitors' outlined, combined printing into a monitor-sized texture.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "foundation/info/ZanInfo.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "graphics/text/TextStyle.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextUtils.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

// In FreeType's 26.6 units, 64 to the point: 576 / 64 = 9, and at 72 dots per inch a point is a
// pixel.
constexpr int32_t kSize = 576;  // 9 pixels
constexpr const char* kFontFile = "dejavu/DejaVuSans.ttf";

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A null-backend device for the textures and the text system over DejaVu Sans.
struct Setup {
  // The order matters: the window comes first, then the manager on it and its device, and the font
  // record is parsed before the text system is given the info that holds it.
  Setup() {
    ResetWindowLayerForTests(EWinBackend::Null);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "TextBench";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "TextBench", "TextBench", WS_POPUP, 0, 0, 1024, 1024, nullptr,
                                nullptr, nullptr, nullptr);
    mgr.Init(hwnd);
    int status = 0;
    mgr.GetRenderView()->CreateDevice(false, 1024, 1024, 0, &status);
    // The name is what the draw calls ask for as "Sans". The file is relative to the system font
    // folder, which the FreeType benchmark puts in front of it by hand.
    const std::string records = std::string("[font]\nname=Sans\nsystem=true\nfile=") + kFontFile;
    info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr);
    text.Init(&info, nullptr, CZanText::kSystemFontsFolder);
    // The outline benchmark passes no text object to DrawTextToTexture. The pointer stays valid
    // because the one Setup is static.
    g_pZanText = &text;
  }
  // Destruction runs from the bottom up, so the text system goes before the info it was given a
  // pointer to.
  CZanDisplayMgrD3DWin mgr;
  CZanInfo info;
  CZanText text;
};

Setup& TheSetup() {
  static Setup s_Setup;
  return s_Setup;
}

// 100 lines of 100 printable codes.
const std::string& Page() {
  static const std::string page = [] {
    const std::string words = "The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE ";
    std::string all;
    for (int line = 0; line < 100; ++line) {
      for (int i = 0; i < 100; ++i) {
        all += words[static_cast<size_t>(line * 7 + i) % words.size()];
      }
      all += '\n';
    }
    return all;
  }();
  return page;
}

void BM_TextDrawGlyphsIntoTexture(benchmark::State& state) {
  Setup& setup = TheSetup();
  CZanTex* tex = setup.mgr.GetTexMgr()->CreateSolidTex(1024, 1024, 0xff000000, 2, 0);
  for (auto _ : state) {
    // Draw gets these by address and may change them, so they are set again for each pass.
    int32_t left = 0, top = 0, right = 1023, bottom = 1023;
    const bool ok = setup.text.Draw(Page().c_str(), nullptr, nullptr, tex, &left, &top, &right,
                                    &bottom, "Sans", kSize, kSize, 0xffffff, 255, 0, 0, 0, 0, 10,
                                    CZanText::kTop | CZanText::kLeft | CZanText::kNoWrap, 0);
    if (!ok) {
      state.SkipWithError("draw failed");
      // Leaves only the loop, so the texture is still released below.
      break;
    }
  }
  setup.mgr.GetTexMgr()->ReleaseTex(tex);
  // The 100 line breaks are not counted. The FreeType benchmark counts the same way, which makes
  // the two item rates comparable.
  state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_TextDrawGlyphsIntoTexture)->Unit(benchmark::kMillisecond);

void BM_FreeTypeLoadAndRenderOnly(benchmark::State& state) {
  // Called for its effect alone: the text system has to be up before g_pFreeTypeLibrary is used.
  TheSetup();
  FT_Face face = nullptr;
  const std::string path = std::string(CZanText::kSystemFontsFolder) + kFontFile;
  if (FT_New_Face(g_pFreeTypeLibrary, path.c_str(), 0, &face) != 0) {
    state.SkipWithError("no face");
    return;
  }
  FT_Set_Char_Size(face, kSize, kSize, 72, 72);
  for (auto _ : state) {
    for (const char c : Page()) {
      if (c == '\n') {
        continue;
      }
      // The cast stops a char above 127 from becoming a huge code where char is signed. Hinting is
      // off, so its cost is not in the figure.
      FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<unsigned char>(c)),
                    FT_LOAD_NO_HINTING);
      // Renders into the face's single glyph slot, which the next load reuses; that is why no
      // bitmap is freed here.
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
      benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
  }
  FT_Done_Face(face);
  state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_FreeTypeLoadAndRenderOnly)->Unit(benchmark::kMillisecond);

// The game's monitor printing: a 256x256 texture, an outline of 5.5 pixels at factor 2,
// combined, around the shadow.
void BM_MonitorTextWithOutline(benchmark::State& state) {
  Setup& setup = TheSetup();
  CZanTex* tex = setup.mgr.GetTexMgr()->CreateSolidTex(256, 256, 0, 2, 0);
  TextStyle style;
  style.nSizeX = style.nSizeY = 1280;
  style.dwColor = 0xffffff;
  ZanTextOutlineEffect effect;
  effect.m_dwColor = 0x3080ff;
  effect.m_nFactor = 2;
  effect.m_bCombine = true;
  effect.m_bAroundShadow = true;
  // The texture is not cleared between passes, so each print goes over the one before.
  for (auto _ : state) {
    if (!CZanTextUtils::DrawTextToTexture("DELIVER 12 CRATES\nTO VELMORA STATION",
                                          {12, 12, 198, 132}, tex, style, &effect)) {
      state.SkipWithError("print failed");
      break;
    }
  }
  setup.mgr.GetTexMgr()->ReleaseTex(tex);
}
BENCHMARK(BM_MonitorTextWithOutline)->Unit(benchmark::kMillisecond);

}  // namespace
