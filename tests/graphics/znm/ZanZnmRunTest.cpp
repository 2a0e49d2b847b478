/*
 * Runs whole scripts and checks the canvas, the returned command count and the recorded names,
 * covering nesting, limits, oversized numbers and the crude switch. The count includes commands
 * that were refused or had nothing to do, so most checks pair it with a look at the pixels. Some
 * tests change global limits or the switch, which the ZnmTest fixture restores afterwards. The
 * last fixture loads a script through the texture manager and compares the texture with a direct
 * run.
 */
#include <string>

#include "foundation/info/ZanCommandLine.h"
#include "foundation/string/ZanParser.h"
#include "foundation/string/ZanString.h"
#include "graphics/GfxTestFixture.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgr.h"
#include "graphics/znm/ZnmTestRun.h"

namespace {

using ZanZnmRunTest = ZnmTest;

// The requested depth of 32 bits does not reach the canvas, which has 24, while the type tag 9 is
// carried over. The script is 22 bytes long: 8 for the header line and 14 for startsize. Null data
// is a format error even with a size of 20.
TEST_F(ZanZnmRunTest, CanvasesCarryTheTypeTagAndTwentyFourBits) {
  CZanPicture canvas;
  ASSERT_EQ(
      ZanZnm::RunScript(m_World.Rez(), reinterpret_cast<const uint8_t*>("ZNM 1.0\nstartsize 3 2\n"),
                        22, &canvas, 9, 32, nullptr, nullptr, 0),
      1);
  EXPECT_EQ(canvas.GetType(), 9u);
  EXPECT_EQ(canvas.GetBpp(), 24u);
  EXPECT_EQ(ZanZnm::RunScript(m_World.Rez(), nullptr, 20, &canvas, 9, 24, nullptr, nullptr, 0),
            ZanZnm::kErrFormat);
}

TEST_F(ZanZnmRunTest, FilesPastTheSharedBufferStillLoad) {
  int32_t size = 0;
  // Load is asked for the size alone here. The check after it guards the test itself: a picture
  // that fits the shared buffer would prove nothing about larger files.
  ASSERT_TRUE(m_World.Rez()->Load("ART/LARGE.PNG", nullptr, &size, nullptr, nullptr));
  ASSERT_GT(size, int32_t(ZanZnm::kSharedBufferSize)) << size;
  CZanPicture canvas;
  ASSERT_EQ(Run("startsize 300 300\ndraw ART/LARGE.PNG 0 0\ndraw ART/QUAD.PNG 296 0\n", &canvas),
            3);
  EXPECT_EQ(ZnmAt(canvas, 296, 0).rgbRed, 255);
  EXPECT_NE(ZnmAt(canvas, 100, 100).rgbRed + ZnmAt(canvas, 100, 100).rgbGreen, 0);
}

TEST_F(ZanZnmRunTest, SynonymsRunTheSameCommand) {
  struct Case {
    const char* keyword;
    const char* synonym;
    const char* arguments;
  };
  const Case cases[] = {{"flip", "FlipY", ""},
                        {"mirror", "flipx", ""},
                        {"flipinregion", "flipyinregion", " 0 0 3 2"},
                        {"mirrorinregion", "FLIPXINREGION", " 1 0 3 3"},
                        {"grayscale", "greyscale", " 0 0 2 2"}};
  const std::string start = "startimage ART/QUAD.PNG\n";
  // The picture before any flip. Without it, two commands that both did nothing would pass as
  // equal.
  CZanPicture untouched;
  ASSERT_EQ(Run(start, &untouched), 1);
  for (const Case& c : cases) {
    CZanPicture first;
    CZanPicture second;
    ASSERT_EQ(Run(start + c.keyword + c.arguments + "\n", &first), 2) << c.keyword;
    ASSERT_EQ(Run(start + c.synonym + c.arguments + "\n", &second), 2) << c.synonym;
    EXPECT_FALSE(SamePixels(first, untouched)) << c.keyword;
    EXPECT_TRUE(SamePixels(first, second)) << c.synonym;
  }
}

TEST_F(ZanZnmRunTest, TextRawWithoutATextSystemIsCountedAndDoesNothing) {
  CZanPicture canvas;
  const std::string script =
      "ZNM 1.0\nstartsize 8 8\ntextraw A 0 0 7 7 Box 1024 1024 255 0 0 255\n";
  // RunScript is called directly because Run would replace a null text system by the fixture's.
  EXPECT_EQ(ZanZnm::RunScript(m_World.Rez(), reinterpret_cast<const uint8_t*>(script.data()),
                              script.size(), &canvas, 9, 24, nullptr, nullptr, 0),
            2);
  CZanPicture blank;
  ASSERT_TRUE(blank.Create(8, 8, 24, 9));
  EXPECT_TRUE(SamePixels(canvas, blank));
}

TEST_F(ZanZnmRunTest, NestingStopsAtDepthEight) {
  CZanPicture canvas;
  // The last argument is the depth the outer script starts at. From 7 the nested script still
  // paints its green pixel; from 8 the draw is skipped but counted, so both runs return 2. A
  // startimage that meets the same limit ends the run with an error instead.
  ASSERT_EQ(Run("startsize 2 2\ndraw ART/NEST.ZNM 0 0\n", &canvas, 7), 2);
  EXPECT_EQ(ZnmAt(canvas, 0, 0).rgbGreen, 255);
  ASSERT_EQ(Run("startsize 2 2\ndraw ART/NEST.ZNM 0 0\n", &canvas, 8), 2);
  EXPECT_EQ(ZnmAt(canvas, 0, 0).rgbGreen, 0);
  EXPECT_EQ(Run("startimage ART/NEST.ZNM\n", &canvas, 8), ZanZnm::kErrStartImage);
}

TEST_F(ZanZnmRunTest, NestedRunsAreBudgetedPerOutermostRun) {
  // 300 nested scripts side by side: the first 256 draw, the rest draw nothing.
  std::string commands = "startsize 600 1\n";
  // Script i draws at x = 2i, so 300 of them span the width of 600. The 256th has i = 255 and
  // shows at x = 510, while i = 256 leaves x = 512 blank.
  for (int i = 0; i < 300; ++i) {
    commands += "draw ART/NEST.ZNM " + std::to_string(2 * i) + " 0\n";
  }
  CZanPicture canvas;
  ASSERT_EQ(Run(commands, &canvas), 301);
  EXPECT_EQ(ZnmAt(canvas, 2 * 255, 0).rgbGreen, 255);
  EXPECT_EQ(ZnmAt(canvas, 2 * 256, 0).rgbGreen, 0);
  // The budget belongs to one outermost run: the next run starts afresh.
  ASSERT_EQ(Run("startsize 2 2\ndraw ART/NEST.ZNM 0 0\n", &canvas), 2);
  EXPECT_EQ(ZnmAt(canvas, 0, 0).rgbGreen, 255);
}

TEST_F(ZanZnmRunTest, LimitsBoundTheCanvas) {
  g_ZnmLimits.nMaxSide = 16;
  CZanPicture canvas;
  // An oversized startsize is refused and leaves the canvas invalid. Both it and the fill, which
  // then has no canvas to work on, are still counted.
  EXPECT_EQ(Run("startsize 17 2\nfill 1 1 1\n", &canvas), 2);
  EXPECT_FALSE(canvas.IsValid());
  // The resample to 32 by 8 is refused as a whole: clamping 32 to 16 would have left a height of
  // 8, not 16.
  ASSERT_EQ(Run("startsize 16 16\nresample 32 8\nresamplepercent 2000 1000\nrotate 45000 BILINEAR "
                "COLOR 0 0 0 true false\n",
                &canvas),
            4);
  EXPECT_EQ(canvas.GetWidth(), 16u);
  EXPECT_EQ(canvas.GetHeight(), 16u);
}

TEST_F(ZanZnmRunTest, HugeIntegersSaturate) {
  CZanPicture canvas;
  // The saturated corners are held to the canvas, so the fill covers row 0 up to its last pixel
  // and leaves row 1 black. The percentages and offsets that follow change neither the width nor
  // those pixels. In the last command 7 x -2147483648 is -15032385536, more than 32 bits can hold.
  ASSERT_EQ(Run("startsize 3 2\nfill 7 7 7 -99999999999 0 99999999999 0\n"
                "resamplepercent 99999999999 99999999999\ntranslate 99999999999 -99999999999\n"
                "computemaskfromcolor 99999999999 2 3 -99999999999 0 0 -1 1 1 0 0 0 255 255 255\n"
                "createmask\ncomputemaskfromcolor -2147483648 0 0 0 0 0 -1 1 1 0 0 0 255 255 255\n",
                &canvas),
            7);
  EXPECT_EQ(canvas.GetWidth(), 3u);
  EXPECT_EQ(ZnmAt(canvas, 2, 0).rgbRed, 7);
  EXPECT_EQ(ZnmAt(canvas, 2, 1).rgbRed, 0);
  // (7 x INT_MIN) / -1 is positive and large in 64 bits: the alpha holds at 255.
  EXPECT_EQ(ZnmAt(canvas, 0, 0).rgbReserved, 255);
  // 0 x INT_MIN / -1 is 0.
  EXPECT_EQ(ZnmAt(canvas, 0, 1).rgbReserved, 0);
}

TEST_F(ZanZnmRunTest, UsedNamesAreRecordedOnceEachAtTheHead) {
  ZnmUsedNames used;
  CZanPicture canvas;
  // New names go in at the head, so GLASS, drawn last, comes before QUAD. The spelling
  // art/quad.png counts as the same name, and ART/NONE.PNG is not recorded. Text ids ignore case
  // too and keep their first spelling; the textraw line adds no entry.
  ASSERT_EQ(
      Run("startimage ART/QUAD.PNG\ndraw art/quad.png 0 0\ndraw ART/NONE.PNG 0 0\n"
          "draw ART/GLASS.PNG 0 0\ntext HELLO 0 0 3 3 Box 256 256\ntext hello 0 0 3 3 Box 256 256\n"
          "textraw RAW 0 0 3 3 Box 256 256\n",
          &canvas, 0, nullptr, &used),
      7);
  ASSERT_NE(used.pFileHead, nullptr);
  EXPECT_STREQ(used.pFileHead->pName.get(), "ART/GLASS.PNG");
  ASSERT_NE(used.pFileHead->pNext, nullptr);
  EXPECT_STREQ(used.pFileHead->pNext->pName.get(), "ART/QUAD.PNG");
  EXPECT_EQ(used.pFileHead->pNext->pNext, nullptr);
  EXPECT_EQ(used.pFileTail, used.pFileHead->pNext);
  EXPECT_EQ(used.pFileTail->pPrev, used.pFileHead);
  ASSERT_NE(used.pTextHead, nullptr);
  EXPECT_STREQ(used.pTextHead->pName.get(), "HELLO");
  EXPECT_EQ(used.pTextHead->pNext, nullptr);
}

TEST_F(ZanZnmRunTest, CrudeScriptsSkipOutlines) {
  const std::string commands = "startsize 12 12\nfill 255 255 255\nfill 0 0 0 4 4 7 7\n";
  CZanPicture plain;
  ASSERT_EQ(Run(commands, &plain), 3);
  // The switch is a global set from the command line. While it is on, outline is passed over but
  // still counted, hence 4 commands and the pixels of the plain script.
  CZanString line("-CRUDEZNMS");
  CZanParserToZanCollectionList parser;
  ZanZnm::InitCrudeZnms(TokenizeCommandLine(&parser, &line));
  ASSERT_TRUE(g_bCrudeZnms);
  CZanPicture crude;
  ASSERT_EQ(Run(commands + "outline 2000 255 0 0 255 255 255 255 false\n", &crude), 4);
  EXPECT_TRUE(SamePixels(crude, plain));
  ZanZnm::ResetCrudeZnms();
  EXPECT_FALSE(g_bCrudeZnms);
}

TEST_F(ZanZnmRunTest, OutlineFactorIsHeldToSixteenAndItsScratchToTheLimits) {
  const std::string commands =
      "startsize 12 12\nfill 255 255 255\nfill 0 0 0 4 4 7 7\n"
      "outline 1500 255 0 0 255 255 255 255 false false 0 0 11 11 2200 ";
  CZanPicture at16;
  CZanPicture at40;
  CZanPicture at4;
  // 16 and 40 must match because the factor is capped. The run at 4 shows that the factor does
  // change the picture, so the match means something.
  ASSERT_EQ(Run(commands + "16\n", &at16), 4);
  ASSERT_EQ(Run(commands + "40\n", &at40), 4);
  ASSERT_EQ(Run(commands + "4\n", &at4), 4);
  EXPECT_TRUE(SamePixels(at40, at16));
  EXPECT_FALSE(SamePixels(at4, at16));
  // Masks past the limits fail the command before anything is made.
  g_ZnmLimits.nMaxWorkPixels = 12 * 12 * 15;
  CZanPicture refused;
  ASSERT_EQ(Run(commands + "4\n", &refused), 4);
  CZanPicture before;
  ASSERT_EQ(Run("startsize 12 12\nfill 255 255 255\nfill 0 0 0 4 4 7 7\n", &before), 3);
  EXPECT_TRUE(SamePixels(refused, before));
  // So does a disc kernel past its limit: 1.5 pixels at factor 4 need a side of 11.
  ZnmResetLimits();
  g_ZnmLimits.dMaxKernelSide = 10;
  ASSERT_EQ(Run(commands + "4\n", &refused), 4);
  EXPECT_TRUE(SamePixels(refused, before));
  g_ZnmLimits.dMaxKernelSide = 11;
  ASSERT_EQ(Run(commands + "4\n", &refused), 4);
  EXPECT_TRUE(SamePixels(refused, at4));
}

// Pairs each listed command with a canvas of one pixel, one of size zero and one of a single
// column. The picture is not checked: the count of 2 shows that the run got past the command and
// came to its end. Each command gets a fresh canvas, so no alpha plane or new size carries over.
TEST_F(ZanZnmRunTest, EveryCommandIsSafeOnTinyAndInvalidCanvases) {
  const char* const commands[] = {"draw ART/QUAD.PNG -1 -1 true true true",
                                  "drawtrans ART/QUAD.PNG 0 0 1 2 3 true",
                                  "drawaltmask ART/DUO.PNG ART/MASK.PNG 0 0 true",
                                  "fill 1 2 3",
                                  "setifcolorandonedge 0 0 0 1 1 1",
                                  "setifcolorandnearcolor 0 0 0 0 0 0 1 1 1",
                                  "rotateleft",
                                  "rotateright",
                                  "rotate180",
                                  "flip",
                                  "mirror",
                                  "flipinregion 0 0 5 5",
                                  "mirrorinregion 0 0 5 5",
                                  "setifcolor 0 0 0 1 1 1",
                                  "setifnotcolor 0 0 0 1 1 1",
                                  "recolorrange 0 0 0 9 9 9",
                                  "resample 2 2",
                                  "resamplepercent 500 500",
                                  "translate 1 1 0 0 5 5 1 1 1 1",
                                  "rotate 45000",
                                  "createmask",
                                  "fillmask 3",
                                  "setmaskifcolor 1 0 0 0",
                                  "computemaskfromcolor 1 1 1 0 0 0 1 1 1 0 0 0",
                                  "grayscale",
                                  "filter3",
                                  "outline",
                                  "maketransparent",
                                  "light 10",
                                  "gamma 1200",
                                  "text HELLO 0 0 5 5 Box 256 256",
                                  "textallimg HELLO 0 0 Box 256 256",
                                  "texttrans NORMAL OUTLINE HELLO 0 0 5 5 Box 256 256",
                                  "textallimgtrans SET NONE HELLO 1 1 Box 256 256",
                                  "textraw A 0 0 5 5 Box 256 256",
                                  "textallimgraw A -1 -1 Box 256 256"};
  for (const char* start : {"startsize 1 1\n", "startsize 0 0\n", "startsize 1 5\n"}) {
    for (const char* command : commands) {
      CZanPicture canvas;
      EXPECT_EQ(Run(std::string(start) + command + "\n", &canvas), 2) << start << command;
    }
  }
}

// A ".znm" item loads as a texture through the texture manager.
class ZanZnmTextureTest : public GfxTest {
protected:
  LogCapture m_Log;
  znmfix::World m_World;
};

TEST_F(ZanZnmTextureTest, ScriptItemsLoadAsTexturesWithProviderAndTextSystem) {
  ASSERT_TRUE(m_World.IsReady());
  CZanPicture golden;
  CZanRez* rez = m_World.Rez();
  uint8_t* bytes = nullptr;
  int32_t size = -1;
  ASSERT_TRUE(rez->Load("ART/COMPOSED.ZNM", &bytes, &size, nullptr, nullptr));
  ASSERT_EQ(ZanZnm::RunScript(rez, bytes, size_t(size), &golden, 9, 24, m_World.Text(), nullptr, 0),
            3);
  delete[] bytes;
  CZanTexMgr* mgr = TexMgr();
  // Provider and text system are both needed: the load gives null with neither, with the provider
  // alone and, at the end, with the text system alone.
  EXPECT_EQ(mgr->CreateTexFromRezPath(m_World.Mgr(), "ART/COMPOSED.ZNM", 0, 0), nullptr);
  mgr->m_pRez = rez;
  EXPECT_EQ(mgr->CreateTexFromRezPath(m_World.Mgr(), "ART/COMPOSED.ZNM", 0, 0), nullptr);
  mgr->m_pText = m_World.Text();
  CZanTex* tex = mgr->CreateTexFromRezPath(m_World.Mgr(), "ART/COMPOSED.ZNM", 0, 0);
  // The pointers are taken back before the next ASSERT can leave the test, so the manager does not
  // keep pointers into this fixture's world.
  mgr->m_pRez = nullptr;
  mgr->m_pText = nullptr;
  ASSERT_NE(tex, nullptr);
  ASSERT_EQ(tex->GetXSizeInt(), 4);
  ASSERT_EQ(tex->GetYSizeInt(), 4);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      const ZanRgbQuad q = ZnmAt(golden, x, y);
      // The texture is expected to be opaque whatever the canvas holds: red 255 alone becomes
      // 0xFFFF0000.
      const uint32_t argb =
          0xFF000000u | uint32_t{q.rgbRed} << 16 | uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
      EXPECT_EQ(tex->GetPixel(x, y), argb) << x << "," << y;
    }
  }
  mgr->m_pText = m_World.Text();
  EXPECT_EQ(mgr->CreateTexFromRezPath(m_World.Mgr(), "ART/COMPOSED.ZNM", 0, 0), nullptr);
  mgr->m_pText = nullptr;
}

}  // namespace
