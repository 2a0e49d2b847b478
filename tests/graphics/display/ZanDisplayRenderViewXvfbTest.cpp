/*
 * Paints four sprites through the display view into a window on an X server, then reads the screen
 * back and checks the client area pixel by pixel. The fixture's DrawFrame paints the scene; the
 * test finds the client area on the screen, captures a shown frame and compares it with a table of
 * patches, with the background expected wherever no patch applies. Draw calls and patch table
 * describe the same scene, so a change to one needs the matching change in the other.
 */
#include <numbers>
#include <vector>

#include "graphics/XvfbWindowTest.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"

namespace {

using namespace xvfbwin;

// A rectangle of the client area, inclusive, that must show one colour.
struct Patch {
  int left, top, right, bottom;
  uint32_t rgb;
};

class DisplayXvfbTest : public XvfbWindowTest {
protected:
  // Known sprites on a known background: solid squares and a red-then-blue 2x1 texture turned
  // by a quarter and scaled by 8 about its centre (1, 0.5) placed on (120, 100).
  void DrawFrame() override {
    CZanDisplayRenderViewD3DWin* view = m_Mgr->GetRenderView();
    CZanTexMgr* texMgr = m_Mgr->GetTexMgr();
    // The sprites are made on the first call only, so drawing the frame again reuses them.
    if (m_Sprites.empty()) {
      m_Sprites = {texMgr->CreateSolidTex(20, 20, 0xffff0000, 1, 0),
                   texMgr->CreateSolidTex(30, 10, 0xff00ff00, 1, 0),
                   texMgr->CreateSolidTex(16, 40, 0xff0000ff, 1, 0),
                   texMgr->CreateSolidTex(2, 1, 0xffffff00, 1, 0)};
      for (CZanTex* sprite : m_Sprites) {
        ASSERT_NE(sprite, nullptr);
      }
      // Two different texels make the direction of the turn visible: the left one stays yellow,
      // the right one becomes magenta.
      m_Sprites[3]->SetPixel(1, 0, 0xffff00ff, 0xffffffff);
    }
    ASSERT_TRUE(view->BeginDrawing(true));
    view->FillRect(0, 0, kWidth - 1, kHeight - 1, 0xff000000 | kBackground);
    view->DrawTex(m_Sprites[0], 10, 10, nullptr, 0xffffffff, nullptr);
    view->DrawTex(m_Sprites[1], 150, 20, nullptr, 0xffffffff, nullptr);
    view->DrawTex(m_Sprites[2], 60, 90, nullptr, 0xffffffff, nullptr);
    // The left texel spans -8..0 by -4..4 about the centre after scaling; the quarter turn takes
    // it to -4..4 by -8..0, which is x 116..123 and y 92..99 on the screen.
    const ZanRenderPoint centre{1.0f, 0.5f};
    view->DrawTexEx(m_Sprites[3], 120, 100, 8, 8, std::numbers::pi_v<float> / 2, &centre,
                    0xffffffff, nullptr);
    view->EndDrawing();
  }

  std::vector<CZanTex*> m_Sprites;
};

TEST_F(DisplayXvfbTest, CaptureOfTheXScreenShowsTheSpritesWhereTheyBelong) {
  POINT origin{0, 0};
  ASSERT_TRUE(ClientToScreen(m_hWnd, &origin));
  EXPECT_EQ(origin.x, kWindowX) << "no window manager moves the window";
  EXPECT_EQ(origin.y, kWindowY);
  CZanPicture screen;
  ASSERT_TRUE(CaptureShownFrame(origin, &screen)) << "the frame never showed on the X screen";
  // The client area starts exactly at the origin: the pixels just outside are the server's.
  EXPECT_FALSE(Near(ScreenRgb(screen, origin.x - 1, origin.y - 1), kBackground));
  EXPECT_FALSE(Near(ScreenRgb(screen, origin.x + kWidth, origin.y + kHeight), kBackground));

  const Patch patches[] = {
      {10, 10, 29, 29, 0xff0000},   {150, 20, 179, 29, 0x00ff00},   {60, 90, 75, 129, 0x0000ff},
      {116, 92, 123, 99, 0xffff00}, {116, 100, 123, 107, 0xff00ff},
  };
  const auto expected = [&](int x, int y) {
    for (const Patch& patch : patches) {
      if (x >= patch.left && x <= patch.right && y >= patch.top && y <= patch.bottom) {
        return patch.rgb;
      }
    }
    return kBackground;
  };
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t actual = ScreenRgb(screen, origin.x + x, origin.y + y);
      // Every wrong pixel is counted, but only the first ten are printed.
      if (!Near(actual, expected(x, y)) && ++wrong <= 10) {
        ADD_FAILURE() << "client " << x << "," << y << ": " << std::hex << actual << " instead of "
                      << expected(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
