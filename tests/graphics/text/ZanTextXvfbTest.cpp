/*
 * Follows text from a texture to a real window and compares the captured screen with the places
 * the layout promises. SetUp loads two fonts and creates a texture the size of the window, the
 * test draws into it, and DrawFrame shows it over the same background colour. Box text is checked
 * pixel by pixel, DejaVu text against its own measured rectangle.
 */
#include <string>

#include "graphics/XvfbWindowTest.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "graphics/text/TextTestFixture.h"

namespace {

using namespace xvfbwin;

constexpr uint32_t kTL = CZanText::kTop | CZanText::kLeft;

// Box-font and DejaVu text drawn into a texture, shown in a real window and read back from the
// X screen.
class TextXvfbTest : public TextTestOn<XvfbWindowTest> {
protected:
  void SetUp() override {
    XvfbWindowTest::SetUp();
    // A skip or fatal failure in the base only leaves that function, so without this check the
    // code below would go on and use m_Mgr without a working window.
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    // The name must match the file entry of the Box record below, through which the font is found.
    m_Rez.Add("box.ttf", fontfix::WriteBoxFont(fontfix::StandardBoxFont()));
    const std::string records =
        "[font]\nname=Box\nfile=box.ttf\n"
        "[font]\nname=Sans\nfile=dejavu\\\\DejaVuSans.ttf\nsystem=true\n";
    ASSERT_TRUE(m_Info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr));
    ASSERT_TRUE(m_Text.Init(&m_Info, &m_Rez, CZanText::kSystemFontsFolder));
    // Filled with the colour that DrawFrame paints, so a pixel without text reads as background
    // wherever it came from.
    m_pTex = m_Mgr->GetTexMgr()->CreateSolidTex(kWidth, kHeight, 0xff000000 | kBackground, 1, 0);
    ASSERT_NE(m_pTex, nullptr);
  }

  bool DrawText(const char* text, const char* font, ZanTextRect* rect, uint32_t flags) {
    return m_Text.Draw(text, nullptr, nullptr, m_pTex, &rect->left, &rect->top, &rect->right,
                       &rect->bottom, font, 1024, 1024, 0xffffff, 255, 0, 0, 0, 0, 0, flags, 0);
  }

  void DrawFrame() override {
    CZanDisplayRenderViewD3DWin* view = m_Mgr->GetRenderView();
    ASSERT_TRUE(view->BeginDrawing(true));
    view->FillRect(0, 0, kWidth - 1, kHeight - 1, 0xff000000 | kBackground);
    view->DrawTex(m_pTex, 0, 0, nullptr, 0xffffffff, nullptr);
    view->EndDrawing();
  }

  TextTestRez m_Rez;
  CZanTex* m_pTex = nullptr;
};

TEST_F(TextXvfbTest, BoxesWhereLaidOutAndDejaVuInsideItsMeasure) {
  ZanTextRect box{10, 10, 190, 60};
  ASSERT_TRUE(DrawText("AB", "Box", &box, kTL));
  ZanTextRect measured{10, 80, 190, 140};
  // Measure writes its result back into the four edges, so the drawing below needs a fresh copy of
  // the starting rectangle to be laid out the same way.
  ASSERT_TRUE(m_Text.Measure("Quiet Jog", &measured.left, &measured.top, &measured.right,
                             &measured.bottom, "Sans", 1024, 1024, 0xffffff, 255, 0, 0, 0, 0, 0,
                             kTL | CZanText::kMeasure, 0));
  ZanTextRect sans{10, 80, 190, 140};
  ASSERT_TRUE(DrawText("Quiet Jog", "Sans", &sans, kTL));

  POINT origin{0, 0};
  // Gives the window's corner on the screen; it is added to each coordinate when the capture is
  // read.
  ASSERT_TRUE(ClientToScreen(m_hWnd, &origin));
  CZanPicture screen;
  ASSERT_TRUE(CaptureShownFrame(origin, &screen)) << "the frame never showed on the X screen";
  // A from 10 to 17, B from 20 to 27, rows 10 to 17: white at 254 over the background.
  int wrong = 0;
  int ink = 0;
  // Row 70 parts the two texts: the box rectangle ends at 60 and the DejaVu one starts at 80.
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inBox = y >= 10 && y <= 17 && ((x >= 10 && x <= 17) || (x >= 20 && x <= 27));
      const uint32_t actual = ScreenRgb(screen, origin.x + x, origin.y + y);
      // The count goes on after the tenth message, so the final check still sees the full number.
      if (!Near(actual, inBox ? 0xfefefe : kBackground) && ++wrong <= 10) {
        ADD_FAILURE() << "box text at " << x << "," << y << ": " << std::hex << actual;
      }
    }
  }
  for (int y = 70; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Near(ScreenRgb(screen, origin.x + x, origin.y + y), kBackground)) {
        continue;
      }
      ++ink;
      const bool inside =
          x >= measured.left && x <= measured.right && y >= measured.top && y <= measured.bottom;
      if (!inside && ++wrong <= 10) {
        ADD_FAILURE() << "DejaVu ink outside its measure at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // Without this, a lower half with no text at all would pass.
  EXPECT_GT(ink, 50);
}

}  // namespace
