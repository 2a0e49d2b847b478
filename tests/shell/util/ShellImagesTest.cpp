/*
 * Exercises the helpers that copy image frames, place row icons and draw text into images or onto
 * the screen. Each test runs with the sprite library started and a box font installed as the text
 * system, so glyphs are solid and results can be read back as pixels. Frames are made with
 * AddFrame in a flat colour, and whatever differs from it afterwards was drawn by the helper under
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/text/TextStyle.h"
#include "graphics/text/ZanText.h"
#include "shell/KelShellTest.h"
#include "presentation/util/ShellImages.h"
#include "support/BoxTextSystem.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlack = 0xFF000000;

// The sprite library up and a text system of its own with one box font, named "Box".
class ShellImagesTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    ASSERT_TRUE(StartKel(true));
    ASSERT_TRUE(m_Text.Start(m_Dir, "Box"));
  }
  // Takes things down in the reverse order of SetUp: the text system goes while the sprite library
  // still stands.
  void TearDown() override {
    m_Text.Stop();
    KelShellTest::TearDown();
  }
  // Returns null when the manager makes no image, and fills the frame only when there is one. The
  // image belongs to the manager.
  static CImage* AddFrame(const char* set, int32_t index, int32_t width, int32_t height,
                          uint32_t fill) {
    CImage* image = g_ZanKel.m_pImageMgr->AddEmptyImage(width, height, set, index, 0);
    if (image != nullptr) {
      image->m_pTex->FillRegion(fill, 0xFFFFFFFF, nullptr);
    }
    return image;
  }
  static TextStyle Style(int32_t size) {
    TextStyle style;
    std::strcpy(style.szFontName, "Box");
    style.nSizeX = size;
    style.nSizeY = size;
    style.dwColor = 0xFFFFFF;
    style.nFlags = CZanText::kNoWrap | CZanText::kLeft | CZanText::kTop;
    return style;
  }
  // The rightmost column that is not black, -1 for none.
  static int RightmostInk(CImage* image) {
    int right = -1;
    for (int y = 0; y < image->m_nHeight; ++y) {
      for (int x = 0; x < image->m_nWidth; ++x) {
        // The mask drops the alpha byte, so black counts as empty whatever its opacity.
        if ((image->m_pTex->GetPixel(x, y) & 0xFFFFFF) != 0) {
          right = std::max(right, x);
        }
      }
    }
    return right;
  }

  CBoxTextSystem m_Text;
};

TEST_F(ShellImagesTest, FramesCopyOverEachOtherOnlyInsideTheSet) {
  AddFrame("T", 0, 8, 8, kRed);
  CImage* second = AddFrame("T", 1, 8, 8, kGreen);
  CImageSet* set = g_ZanKel.m_pImageMgr->FindImageSet("T");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(CopyImageFrame(0, set, 1), second);
  EXPECT_EQ(second->m_pTex->GetPixel(3, 3), kRed);
  // Turns the frame green again, so that the red pixel below can only come from the reset, which
  // copies frame 0 over the given frame.
  second->m_pTex->FillRegion(kGreen, 0xFFFFFFFF, nullptr);
  EXPECT_EQ(ResetImageFrame("T", 1), second);
  EXPECT_EQ(second->m_pTex->GetPixel(7, 7), kRed);
  // A target or source index outside the set, an unknown set name and a null set are all refused
  // with null.
  EXPECT_EQ(CopyImageFrame(0, set, 5), nullptr);
  EXPECT_EQ(CopyImageFrame(-1, set, 1), nullptr);
  EXPECT_EQ(ResetImageFrame("NoSuchSet", 1), nullptr);
  EXPECT_EQ(CopyImageFrame(0, nullptr, 1), nullptr);
}

TEST_F(ShellImagesTest, ARowIconLandsWithItsHotSpotAtTheRowsColumn) {
  CImage* icon = AddFrame("ICON", 0, 4, 4, kGreen);
  icon->m_nHotSpotX = 2;
  icon->m_nHotSpotY = 1;
  CImage* row = AddFrame("ROW", 0, 600, 40, kBlack);
  ASSERT_TRUE(DrawRowIcon(icon, 10, row));
  // The hot spot goes to column 488 and the given row 10: 488 - 2 = 486 is the left edge and 10 -
  // 1 = 9 the top. The icon of 4 by 4 thus covers 486 to 489 and 9 to 12, and its neighbours stay
  // black.
  EXPECT_EQ(row->m_pTex->GetPixel(486, 9), kGreen);
  EXPECT_EQ(row->m_pTex->GetPixel(489, 12), kGreen);
  EXPECT_EQ(row->m_pTex->GetPixel(485, 9), kBlack);
  EXPECT_EQ(row->m_pTex->GetPixel(490, 10), kBlack);
  EXPECT_FALSE(DrawRowIcon(nullptr, 10, row));
  EXPECT_FALSE(DrawRowIcon(icon, 10, nullptr));
}

TEST_F(ShellImagesTest, AFittedTextShrinksUntilItStaysInsideTheRectangle) {
  const RECT rect{0, 0, 55, 39};
  CImage* plain = AddFrame("TEXT", 0, 100, 40, kBlack);
  CImage* fitted = AddFrame("TEXT", 1, 100, 40, kBlack);
  ASSERT_TRUE(DrawTextOnImage(Style(1000), "AAAAAA", plain, rect));
  EXPECT_GT(RightmostInk(plain), 55) << "at its own size the text runs past the rectangle";
  ASSERT_TRUE(DrawTextOnImageFitted(rect, Style(1000), fitted, "AAAAAA"));
  const int right = RightmostInk(fitted);
  // The lower bound matters too: shrinking must stop near the first size that fits, and not leave
  // a tiny text.
  EXPECT_GT(right, 40);
  EXPECT_LE(right, 55);
}

TEST_F(ShellImagesTest, TextNeedsTextAndATarget) {
  CImage* image = AddFrame("TEXT", 0, 100, 40, kBlack);
  const RECT rect{0, 0, 99, 39};
  EXPECT_FALSE(DrawTextOnImage(Style(1000), "", image, rect));
  EXPECT_FALSE(DrawTextOnImage(Style(1000), nullptr, image, rect));
  EXPECT_FALSE(DrawTextOnImage(Style(1000), "A", nullptr, rect));
  EXPECT_FALSE(DrawTextOnImageFitted(rect, Style(1000), image, ""));
  EXPECT_FALSE(DrawTextOnScreen(Style(1000), "", rect));
  // None of the refused calls may have touched the image, so no ink is found.
  EXPECT_EQ(RightmostInk(image), -1);
  EXPECT_TRUE(DrawTextOnScreen(Style(1000), "A", rect)) << "onto the background page";
  // The text system is still up here, so the refusal comes from the missing page alone.
  FreeKel();
  EXPECT_FALSE(DrawTextOnScreen(Style(1000), "A", rect)) << "no page without the library";
}

}  // namespace
