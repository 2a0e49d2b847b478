/*
 * Checks the text commands of a script by drawing the same text a second time without the script
 * and comparing the two pictures pixel by pixel. Script runs commands on a new canvas, Direct
 * calls the text system itself, and the trans modes are compared with ZanTextRender. The records
 * behind ids such as MOVED or FIT come from the fixture and alter what the script's own arguments
 * ask for.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextRender.h"
#include "graphics/znm/ZnmTestRun.h"

namespace {

class ZanZnmTextTest : public ZnmTest {
protected:
  // A blank canvas of the size with id drawn straight through the text system.
  CZanPicture Direct(const char* id, int32_t w, int32_t h, int32_t x1, int32_t sizeX, int32_t sizeY,
                     uint32_t colour, uint32_t opacity, bool byId = true, uint32_t flags = 0) {
    CZanPicture p;
    EXPECT_TRUE(p.Create(uint32_t(w), uint32_t(h), 24, 9));
    int32_t r[4] = {x1, 0, w - 1, h - 1};
    // Both functions share one signature, so a pointer to member picks between looking up id as a
    // record and drawing it as the text itself.
    const auto draw = byId ? &CZanText::DrawInfoText : &CZanText::DrawToCxImage;
    EXPECT_TRUE((m_World.Text()->*draw)(id, &p, &r[0], &r[1], &r[2], &r[3], "Box", sizeX, sizeY,
                                        colour, opacity, 0, 0, 0, 127, 0, flags, 0));
    return p;
  }

  CZanPicture Blank(int32_t w, int32_t h) {
    CZanPicture p;
    EXPECT_TRUE(p.Create(uint32_t(w), uint32_t(h), 24, 9));
    return p;
  }

  CZanPicture Script(const std::string& commands) {
    CZanPicture p;
    // Only a negative result fails here, since a refused command still counts; what was drawn is
    // left to the caller's comparison. It is an EXPECT because ASSERT needs a function returning
    // void.
    EXPECT_GE(Run(commands, &p), 0) << commands;
    return p;
  }
};

TEST_F(ZanZnmTextTest, TextDefaultsToWhiteAtOpacity85WithAShadowOf127) {
  const CZanPicture drawn = Script("startsize 40 20\ntext HELLO 0 0 39 19 Box 1024 1024\n");
  // Two blank pictures would pass the next comparison as well.
  EXPECT_FALSE(SamePixels(drawn, Blank(40, 20)));
  EXPECT_TRUE(SamePixels(drawn, Direct("HELLO", 40, 20, 0, 1024, 1024, 0xFFFFFF, 85)));
}

TEST_F(ZanZnmTextTest, RecordsMoveCornersAndKeepLowBitsOfColours) {
  // The record MOVED turns the left edge 30 into 15, and SHIFTED turns 2 into 7.
  EXPECT_TRUE(SamePixels(Script("startsize 40 20\ntext MOVED 30 0 39 19 Box 1024 1024\n"),
                         Direct("MOVED", 40, 20, 15, 1024, 1024, 0xFFFFFF, 85)));
  EXPECT_TRUE(SamePixels(Script("startsize 40 20\ntext SHIFTED 2 0 39 19 Box 1024 1024\n"),
                         Direct("SHIFTED", 40, 20, 7, 1024, 1024, 0xFFFFFF, 85)));
  // Red 511 keeps 255 and green 256 keeps 0; colours reach the text system as 0x00BBGGRR.
  const CZanPicture coloured = Script("startsize 40 20\ntext COLOURED 0 0 39 19 Box 1024 1024\n");
  EXPECT_TRUE(SamePixels(coloured, Direct("COLOURED", 40, 20, 0, 1024, 1024, 0x0000FF, 255)));
  // Looking at the pixel itself fixes the channel order, which two pictures drawn with the same
  // packed value cannot show.
  EXPECT_GT(ZnmAt(coloured, 20, 10).rgbRed, 200);
  EXPECT_EQ(ZnmAt(coloured, 20, 10).rgbBlue, 0);
}

TEST_F(ZanZnmTextTest, FontScaleApplies) {
  EXPECT_TRUE(SamePixels(Script("startsize 40 20\ntext HALF 0 0 39 19 Box 1024 1024\n"),
                         Direct("HALF", 40, 20, 0, 512, 512, 0xFFFFFF, 85)));
}

TEST_F(ZanZnmTextTest, ScaleToFitDrawsAtTheFirstSizeThatFits) {
  // "AAAA" at size s is 38 s / 1024 pixels wide: 768 is the first step of 64 that fits 30.
  const CZanPicture fit = Script("startsize 30 16\ntext FIT 0 0 29 15 Box 1024 1024\n");
  EXPECT_TRUE(SamePixels(fit, Direct("FIT", 30, 16, 0, 768, 768, 0xFFFFFF, 85)));
  // Nothing fits 10 pixels: the search stops at the minimum and draws there.
  EXPECT_TRUE(SamePixels(Script("startsize 10 16\ntext FIT 0 0 9 15 Box 1024 1024\n"),
                         Direct("FIT", 10, 16, 0, 640, 640, 0xFFFFFF, 85)));
  // An increment of 0 steps by 64; a negative minimum ends once the sizes stop moving.
  EXPECT_TRUE(SamePixels(Script("startsize 30 16\ntext FITSTUCK 0 0 29 15 Box 1024 1024\n"), fit));
  EXPECT_TRUE(SamePixels(Script("startsize 10 16\ntext FITSTUCK 0 0 9 15 Box 1024 1024\n"),
                         Direct("FIT", 10, 16, 0, 640, 640, 0xFFFFFF, 85)));
  // Nothing is compared: the point is that the search ends at all, here with a height of 0 on a
  // canvas of 2 by 2.
  Script("startsize 2 2\ntext FITNEGATIVE 0 0 1 1 Box 1024 0\n");
}

TEST_F(ZanZnmTextTest, RawTextDrawsTheLineItself) {
  const CZanPicture drawn =
      Script("startsize 40 20\ntextraw \"A B\" 0 0 39 19 Box 1024 1024 255 0 0 255\n");
  EXPECT_TRUE(SamePixels(drawn, Direct("A B", 40, 20, 0, 1024, 1024, 0x0000FF, 255, false)));
  const CZanPicture shifted =
      Script("startsize 40 20\ntextallimgraw \"A B\" 5 0 Box 1024 1024 255 0 0 255\n");
  CZanPicture expected = Blank(40, 20);
  // The command takes only a corner. Its rectangle keeps the canvas size and moves along, from 5
  // to 44, past the last column 39. Direct ends its rectangle at 39 and so cannot serve here.
  int32_t r[4] = {5, 0, 44, 19};
  ASSERT_TRUE(m_World.Text()->DrawToCxImage("A B", &expected, &r[0], &r[1], &r[2], &r[3], "Box",
                                            1024, 1024, 0x0000FF, 255, 0, 0, 0, 127, 0, 0, 0));
  EXPECT_TRUE(SamePixels(shifted, expected));
}

TEST_F(ZanZnmTextTest, TransTextPacksColoursAsRgb) {
  const CZanPicture drawn =
      Script("startsize 40 20\ntexttrans SET NONE HELLO 0 0 39 19 Box 1024 1024 255 0 0 255\n");
  ASSERT_TRUE(drawn.AlphaIsValid());
  int redPixels = 0;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 40; ++x) {
      const ZanRgbQuad q = ZnmAt(drawn, x, y);
      redPixels += q.rgbRed > 200 && q.rgbBlue == 0 && q.rgbGreen == 0 ? 1 : 0;
      EXPECT_EQ(q.rgbBlue, 0);
    }
  }
  // A canvas without text would pass the blue check as well, so red pixels are counted.
  EXPECT_GT(redPixels, 20);
  // SET clears what the text does not cover.
  EXPECT_EQ(ZnmAt(drawn, 0, 0).rgbReserved, 0);
}

TEST_F(ZanZnmTextTest, TransModeWordsAndWeightsReachTheRenderer) {
  struct Case {
    const char* words;
    int32_t mode;
    uint8_t textWeight;
    uint8_t shadowWeight;
  };
  // Weights keep their low byte: 456 is 256 + 200 and gives 200, and -1 gives 255. Modes written
  // without weights get 255 for the text and 0 for the shadow.
  const Case cases[] = {{"Normal", ZanTextRenderParams::kModeNormal, 255, 0},
                        {"set", ZanTextRenderParams::kModeSet, 255, 0},
                        {"COMBINE 456 -1", ZanTextRenderParams::kModeCombine, 200, 255},
                        {"CombineAvg 255 30", ZanTextRenderParams::kModeCombineAvg, 255, 30},
                        {"NOTRANS", ZanTextRenderParams::kModeNoTrans, 255, 0}};
  // Grey and fully transparent at the start, so that every mode leaves its own mark.
  const std::string start = "startsize 40 20\nfill 50 60 70\ncreatemask\nfillmask 0\ntexttrans ";
  const std::string rest = " NONE HELLO 0 0 39 19 Box 1024 1024 250 240 230 200 2 1 9 8 7 180\n";
  std::vector<CZanPicture> drawn(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_EQ(Run(start + c.words + rest, &drawn[i]), 5) << c.words;
    ZanTextRenderParams p;
    p.m_nMode = c.mode;
    p.m_sFontName = CZanString("Box");
    p.m_nSizeX = p.m_nSizeY = 1024;
    // These colours are 0x00RRGGBB, unlike those of the plain text command: 250 240 230 is
    // 0xFAF0E6, and the shadow's 9 8 7 is 0x090807.
    p.m_dwColor = 0xFAF0E6;
    p.m_nOpacity = 200;
    p.m_nTextWeight = c.textWeight;
    p.m_nShadowX = 2;
    p.m_nShadowY = 1;
    p.m_dwShadowColor = 0x090807;
    p.m_nShadowOpacity = 180;
    p.m_nShadowWeight = c.shadowWeight;
    p.m_nRight = 39;
    p.m_nBottom = 19;
    p.m_bUseRect = true;
    CZanImageRGBA32Generic expected(40, 20);
    // The script's own starting state: alpha 0 and the colour 50 60 70, which is 0x32 0x3C 0x46.
    // The pitch counts pixels, and the fill includes any padding at the row ends.
    std::fill_n(expected.m_pBuffer.get(), size_t(expected.m_nPitch) * 20, 0x00323C46u);
    ASSERT_TRUE(ZanTextRender(m_World.Text(), &expected, "HELLO", m_World.Rez(), &m_World.Info(),
                              &p, true));
    for (int32_t y = 0; y < 20; ++y) {
      for (int32_t x = 0; x < 40; ++x) {
        const uint32_t e = expected.m_pBuffer[size_t(y) * size_t(expected.m_nPitch) + size_t(x)];
        const ZanRgbQuad q = ZnmAt(drawn[i], x, y);
        const uint32_t got = uint32_t{q.rgbReserved} << 24 | uint32_t{q.rgbRed} << 16 |
                             uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
        // ASSERT stops at the first wrong pixel; one bad mode could otherwise report 800 of them.
        ASSERT_EQ(got, e) << c.words << " at " << x << "," << y;
      }
    }
  }
  // The modes really differ here, so a word read as another mode would show.
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (size_t j = i + 1; j < std::size(cases); ++j) {
      EXPECT_FALSE(SamePixels(drawn[i], drawn[j])) << cases[i].words << " / " << cases[j].words;
    }
  }
}

TEST_F(ZanZnmTextTest, TransOutlineFactorIsHeldToSixteenAndItsMasksToTheLimits) {
  const std::string head = "startsize 40 20\ntexttrans NORMAL OUTLINE 2000 255 0 0 255 255 2200 ";
  const std::string tail = " false HELLO 0 0 39 19 Box 1024 1024 255 255 255 255\n";
  const CZanPicture at40 = Script(head + "40" + tail);
  EXPECT_TRUE(SamePixels(at40, Script(head + "16" + tail)));
  EXPECT_FALSE(SamePixels(at40, Script(head + "1" + tail)));
  EXPECT_FALSE(SamePixels(at40, Script("startsize 40 20\ntexttrans NORMAL NONE HELLO 0 0 39 19 "
                                       "Box 1024 1024 255 255 255 255\n")));
  // Outline masks past the limits fail the command: only the alpha plane is left.
  g_ZnmLimits.nMaxWorkPixels = 40 * 20 * 15;
  CZanPicture blank = Blank(40, 20);
  ASSERT_TRUE(blank.AlphaCreate());
  EXPECT_TRUE(SamePixels(Script(head + "4" + tail), blank));
}

TEST_F(ZanZnmTextTest, TextNeedsATextSystemWithAnInfoDatabase) {
  // This text system has no info database. The text command then draws nothing, while texttrans
  // still gives the canvas an alpha plane, so the blank picture needs one to compare equal.
  CZanText bare;
  CZanPicture canvas;
  ASSERT_EQ(
      Run("startsize 4 4\ntext HELLO 0 0 3 3 Box 256 256\ntexttrans NORMAL NONE HELLO 0 0 3 3 "
          "Box 256 256\n",
          &canvas, 0, &bare),
      3);
  EXPECT_TRUE(canvas.AlphaIsValid());
  CZanPicture blank = Blank(4, 4);
  ASSERT_TRUE(blank.AlphaCreate());
  EXPECT_TRUE(SamePixels(canvas, blank));
}

}  // namespace
