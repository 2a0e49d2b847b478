/*
 * Exercises the pixel operations of a texture: clipping, copying, blending, filling, masks,
 * picture import, locks and device resets. Textures come from the manager in a solid colour, an
 * operation changes them, and GetPixel or the captured log shows the outcome. Rectangles are
 * inclusive on all four edges, and several tests pin that down with the pixel just outside. The
 * whole set runs once for each pitch padding, since rows may be longer in memory than the texture
 * is wide.
 */
#include "graphics/tex/ZanTex.h"

#include <algorithm>
#include <string>

#include "graphics/GfxTestFixture.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTexD3DWin.h"
#include "graphics/tex/ZanTexLock.h"

namespace {

// Every case runs with a plain pitch and with a padded one.
class TexTest : public GfxTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    // Set before the test makes its first texture. With padding, code that steps from row to row
    // by the width instead of the pitch lands on wrong pixels.
    GfxSetPitchPaddingForTests(GetParam());
  }
  CZanTex* Solid(int w, int h, uint32_t argb, int format = 2) {
    return TexMgr()->CreateSolidTex(w, h, argb, format, 0);
  }
};

INSTANTIATE_TEST_SUITE_P(Pitch, TexTest, ::testing::Values(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Plain")
                                                  : "Padded" + std::to_string(info.param);
                         });

TEST_P(TexTest, CreateRectClipsAndLogs) {
  CZanTex* tex = Solid(64, 64, 0);
  RECT out{};
  // The edges are put in order first, giving -5 to 10, and then clipped to the texture, giving 0
  // to 10.
  const RECT swapped{10, 10, -5, -5};
  ASSERT_TRUE(tex->CreateRect(&swapped, &out));
  EXPECT_EQ(out.left, 0);
  EXPECT_EQ(out.right, 10);
  EXPECT_EQ(out.bottom, 10);
  struct Case {
    RECT rect;
    const char* text;
  };
  // Each rectangle misses the 64 x 64 texture on one side. Column 64 is the first one outside,
  // since the last is 63.
  const Case cases[] = {
      {{64, 0, 70, 5}, "CZanTex::CreateRect failed destRect.left >= GetXSizeInt()\n"},
      {{0, 64, 5, 70}, "CZanTex::CreateRect failed destRect.top >= GetYSizeInt()\n"},
      {{-9, 0, -1, 5}, "CZanTex::CreateRect failed destRect.right < 0\n"},
      {{0, -9, 5, -1}, "CZanTex::CreateRect failed destRect.bottom < 0\n"}};
  for (const Case& c : cases) {
    ClearLog();
    EXPECT_FALSE(tex->CreateRect(&c.rect, &out));
    EXPECT_EQ(LogText(), c.text);
  }
}

TEST_P(TexTest, CopyRectClipsToTheDestination) {
  CZanTex* src = Solid(10, 10, 0);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // The low byte tells where a pixel came from: (9, 3) holds 3 * 16 + 9 = 57 = 0x39.
      src->SetPixel(x, y, 0xff000000u | static_cast<uint32_t>(y * 16 + x), 0xffffffff);
    }
  }
  CZanTex* dst = Solid(64, 64, 0x11111111);
  // Three columns fall off the left and six rows off the bottom. Source (3, 0) lands on (0, 60)
  // and source (9, 3) on (6, 63), so column 7 and row 59 keep the old colour.
  ASSERT_TRUE(dst->CopyRect(src, nullptr, -3, 60));
  EXPECT_EQ(dst->GetPixel(0, 60), 0xff000003u);
  EXPECT_EQ(dst->GetPixel(6, 63), 0xff000039u);
  EXPECT_EQ(dst->GetPixel(7, 60), 0x11111111u);
  EXPECT_EQ(dst->GetPixel(0, 59), 0x11111111u);
  ClearLog();
  EXPECT_FALSE(dst->CopyRect(src, nullptr, 64, 0));
  // The helper logs its reason first and the caller adds its own line after it, so the order of
  // the text matters.
  EXPECT_EQ(LogText(), "CZanTex::CreateRects failed destRect.left >= GetXSizeInt()\n"
                       "CZanTex::CopyRect failed CreateRects failed\n");
  ClearLog();
  EXPECT_FALSE(dst->CopyRect(nullptr, nullptr, 0, 0));
  EXPECT_EQ(LogText(), "CZanTex::CreateRects failed pSrcTex is null\n"
                       "CZanTex::CopyRect failed CreateRects failed\n");
}

TEST_P(TexTest, CopyMasksAndMaxAlpha) {
  struct Case {
    uint32_t s, d, srcMask, dstMask;
    bool maxAlpha;
    uint32_t expected;
  };
  // The result is (s & srcMask) | (d & dstMask), and with maxAlpha the larger of the two full
  // alphas replaces the top byte. In the last row 0x00110000 and 0x00000066 join, and the alpha is
  // the larger of 0x20 and 0x40, giving 0x40110066.
  const Case cases[] = {
      {0x80112233, 0xff445566, 0xffffffff, 0, false, 0x80112233},
      {0x80112233, 0xff445566, 0x00ffffff, 0xff000000, false, 0xff112233},
      {0x80112233, 0x40445566, 0xffffffff, 0, true, 0x80112233},
      {0x20112233, 0x40445566, 0xffffffff, 0, true, 0x40112233},
      {0x20112233, 0x40445566, 0x00ff0000, 0x000000ff, true, 0x40110066},
  };
  for (const Case& c : cases) {
    CZanTex* src = Solid(2, 2, c.s);
    CZanTex* dst = Solid(2, 2, c.d);
    ASSERT_TRUE(dst->CopyRect(src, nullptr, 0, 0, c.srcMask, c.dstMask, c.maxAlpha));
    EXPECT_EQ(dst->GetPixel(1, 1), c.expected) << std::hex << c.s << " " << c.d;
  }
}

TEST_P(TexTest, BlitStrengthsAndAlphas) {
  struct Case {
    uint32_t s;
    int srcFormat;
    uint32_t d;
    int dstFormat;
    uint32_t color;
    uint32_t expected;
  };
  // Each channel blends with strength colour channel x source alpha, and a target with alpha keeps
  // its own. In the second row red becomes 0x80 and blue falls from 0xff to 0x7f, under the old
  // alpha 0x40. With colour 0x800000 the blue strength is 0, so blue stays 0xff. A source of
  // format 1 counts as opaque even when it was made with alpha 0x12.
  const Case cases[] = {
      {0x80ff0000, 2, 0x400000ff, 2, 0, 0x400000ff},
      {0x80ff0000, 2, 0x400000ff, 2, 0xffffff, 0x4080007f},
      {0xffff0000, 1, 0x400000ff, 2, 0xffffff, 0x40ff0000},
      {0x12ff0000, 1, 0x400000ff, 1, 0xffffff, 0xffff0000},
      {0xffff0000, 1, 0x400000ff, 2, 0x800000, 0x408000ff},
      {0x80ff0000, 2, 0x400000ff, 2, 0xff00ff, 0x4080007f},
  };
  for (const Case& c : cases) {
    CZanTex* src = Solid(2, 2, c.s, c.srcFormat);
    CZanTex* dst = Solid(2, 2, c.d, c.dstFormat);
    ASSERT_TRUE(dst->BlitRect(src, nullptr, 0, 0, c.color));
    EXPECT_EQ(dst->GetPixel(0, 0), c.expected) << std::hex << c.color;
  }
}

TEST_P(TexTest, FillsChecksAndMasks) {
  CZanTex* tex = Solid(8, 8, 0x00ffffff);
  // The second argument selects the bits to write, so this sets the alpha and leaves white as it
  // is.
  ASSERT_TRUE(tex->FillRegion(0xff000000, 0xff000000, nullptr));
  EXPECT_EQ(tex->GetPixel(7, 7), 0xffffffffu);
  // Inclusive edges make this a 2 x 2 block: (1, 1) changes and (2, 1) does not.
  const RECT corner{0, 0, 1, 1};
  ASSERT_TRUE(tex->FillRegion(0x00ff0000, 0x00ffffff, &corner));
  EXPECT_EQ(tex->GetPixel(1, 1), 0xffff0000u);
  EXPECT_EQ(tex->GetPixel(2, 1), 0xffffffffu);
  // One matching pixel is enough, and the mask leaves the alpha out of the comparison.
  EXPECT_TRUE(tex->CheckRect(0x00ff0000, 0x00ffffff, nullptr));
  const RECT away{4, 4, 7, 7};
  EXPECT_FALSE(tex->CheckRect(0x00ff0000, 0x00ffffff, &away));
  // The new alpha matches the mean of the colour channels: white gives 255, and pure red gives 255
  // / 3 = 85 = 0x55.
  ASSERT_TRUE(tex->CreateMaskFromColors(nullptr));
  EXPECT_EQ(tex->GetPixel(7, 7), 0xffffffffu);
  EXPECT_EQ(tex->GetPixel(0, 0), 0x55ff0000u);
  CZanTex* mask = Solid(8, 8, 0x80000000);
  // The larger alpha wins and the colour stays: 0x55 rises to 0x80, while 0xff is kept.
  ASSERT_TRUE(tex->CombineMaskRect(mask, nullptr, 0, 0));
  EXPECT_EQ(tex->GetPixel(0, 0), 0x80ff0000u);
  EXPECT_EQ(tex->GetPixel(7, 7), 0xffffffffu);
}

TEST_P(TexTest, PixelAccessAndCreateFailures) {
  CZanTex* tex = Solid(8, 8, 0);
  ClearLog();
  // Zero is also what a good read of this texture returns, so the log is what tells the failure
  // apart.
  EXPECT_EQ(tex->GetPixel(8, 0), 0u);
  EXPECT_EQ(LogText(), "CZanTexD3DWin::LockRect failed because rect is not valid\n"
                       "CZanTex::GetPixel failed source rect lock failed\n");
  ClearLog();
  EXPECT_FALSE(tex->SetPixel(0, 9, 0, 0));
  EXPECT_EQ(LogText(), "CZanTex::SetPixel failed y > GetYSizeInt()\n");
  ClearLog();
  EXPECT_FALSE(tex->Create(16, 16, 3, 0));
  EXPECT_EQ(LogText(), "CZanTexD3DWin::Create failed because valid nTextureFormat not specified\n");
  ClearLog();
  EXPECT_FALSE(tex->Create(0, 16, 1, 0));
  EXPECT_EQ(LogText(), "CZanTexD3DWin::Create failed because nXSize <= 0\n");
}

TEST_P(TexTest, CopyFromPictureFlipsRowsAndClearsTheRest) {
  CZanPicture picture;
  ASSERT_TRUE(picture.Create(100, 50, 24, CZanPicture::kTypeUnknown));
  ASSERT_TRUE(picture.AlphaCreate());
  // The picture counts rows from the bottom, so its row 49 is row 0 of the texture. The quad lists
  // blue, green, red, alpha, hence 0x40102030.
  picture.SetPixelColor(0, 49, ZanRgbQuad{0x30, 0x20, 0x10, 0x40}, true);
  picture.SetPixelColor(99, 0, ZanRgbQuad{0xff, 0, 0, 0xff}, true);
  CZanTex* tex = TexMgr()->CreateEmptyTex(128, 64, 2, 0);
  // Starting from white shows that the zeros right of column 99 and below row 49 are written by
  // CopyFromImage.
  ASSERT_TRUE(tex->FillRegion(0xffffffff, 0xffffffff, nullptr));
  ASSERT_TRUE(tex->CopyFromImage(&picture));
  EXPECT_EQ(tex->GetPixel(0, 0), 0x40102030u);
  EXPECT_EQ(tex->GetPixel(99, 49), 0xff0000ffu);
  EXPECT_EQ(tex->GetPixel(100, 0), 0u);
  EXPECT_EQ(tex->GetPixel(127, 63), 0u);
  EXPECT_EQ(tex->GetPixel(5, 50), 0u);
  CZanTex* opaque = TexMgr()->CreateEmptyTex(100, 50, 1, 0);
  ASSERT_TRUE(opaque->CopyFromImage(&picture));
  EXPECT_EQ(opaque->GetPixel(0, 0), 0xff102030u);
}

TEST_P(TexTest, TexturesWithoutAlphaStayOpaqueWhateverIsWritten) {
  CZanTex* empty = TexMgr()->CreateEmptyTex(3, 2, CZanTex::kFormatX8R8G8B8, 0);
  EXPECT_EQ(empty->GetPixel(0, 0), 0xff000000u);
  EXPECT_EQ(empty->GetPixel(2, 1), 0xff000000u);
  ASSERT_TRUE(empty->SetPixel(1, 1, 0x00123456, 0xffffffff));
  EXPECT_EQ(empty->GetPixel(1, 1), 0xff123456u);
  ASSERT_TRUE(empty->FillRegion(0x00abcdef, 0xffffffff, nullptr));
  EXPECT_EQ(empty->GetPixel(2, 0), 0xffabcdefu);
  CZanTexLock lock;
  ASSERT_TRUE(empty->LockRect(&lock, CZanTexLock::kModeReadWrite, nullptr));
  // This writes raw memory without going through SetPixel, with alpha 0, and the pixel must still
  // read as opaque after the unlock.
  lock.Row(1)[2] = 0x00000001;
  ASSERT_TRUE(empty->UnlockRect(&lock));
  EXPECT_EQ(empty->GetPixel(2, 1), 0xff000001u);
  CZanTex* withAlpha = TexMgr()->CreateEmptyTex(3, 2, CZanTex::kFormatA8R8G8B8, 0);
  EXPECT_EQ(withAlpha->GetPixel(0, 0), 0u);
  ASSERT_TRUE(withAlpha->SetPixel(1, 1, 0x00123456, 0xffffffff));
  EXPECT_EQ(withAlpha->GetPixel(1, 1), 0x00123456u);
}

TEST_P(TexTest, ReadOnlyLocksMarkNothingAndOneLockAtATime) {
  CZanTex* tex = Solid(4, 4, 0xff00ff00);
  ASSERT_TRUE(View()->BeginDrawing(false));
  // The first draw sends the pixels written at creation, so that a later upload can come only from
  // what happens after it.
  View()->DrawTex(tex, 0, 0, nullptr, 0xffffffff, nullptr);
  View()->EndDrawing();
  CZanTexLock reader;
  ASSERT_TRUE(tex->LockRect(&reader, CZanTexLock::kModeRead, nullptr));
  CZanTexLock second;
  // Even two readers exclude each other: the first lock has to be given back before another is
  // granted.
  EXPECT_FALSE(tex->LockRect(&second, CZanTexLock::kModeRead, nullptr));
  ASSERT_TRUE(tex->UnlockRect(&reader));
  GfxNullRecords().clear();
  ASSERT_TRUE(View()->BeginDrawing(false));
  View()->DrawTex(tex, 0, 0, nullptr, 0xffffffff, nullptr);
  View()->EndDrawing();
  for (const ZanGfxRecord& record : GfxNullRecords()) {
    EXPECT_NE(record.kind, EGfxRecord::Upload);
  }
  // A single pixel in inclusive edges. The upload record uses exclusive right and bottom edges, so
  // the same pixel appears there as 1 to 2 across with bottom 3.
  const RECT one{1, 2, 1, 2};
  ASSERT_TRUE(tex->AddDirtyRect(&one));
  GfxNullRecords().clear();
  ASSERT_TRUE(View()->BeginDrawing(false));
  View()->DrawTex(tex, 0, 0, nullptr, 0xffffffff, nullptr);
  View()->EndDrawing();
  const auto upload = std::ranges::find(GfxNullRecords(), EGfxRecord::Upload, &ZanGfxRecord::kind);
  ASSERT_NE(upload, GfxNullRecords().end());
  EXPECT_EQ(upload->rect.left, 1);
  EXPECT_EQ(upload->rect.right, 2);
  EXPECT_EQ(upload->rect.bottom, 3);
}

TEST_P(TexTest, ManagedTexturesKeepPixelsThroughAReset) {
  CZanTex* tex = Solid(4, 4, 0xff123456);
  D3DPRESENT_PARAMETERS params = View()->m_D3DPP;
  ASSERT_EQ(Device()->Reset(&params), D3D_OK);
  EXPECT_EQ(tex->GetPixel(3, 3), 0xff123456u);
  auto* d3d = static_cast<CZanTexD3DWin*>(tex);
  ASSERT_TRUE(d3d->Reload());
  EXPECT_TRUE(tex->Exists());
  // Unload drops the pixels but not the object, so calls on it stay possible and report failure.
  d3d->Unload();
  EXPECT_FALSE(tex->Exists());
  EXPECT_FALSE(tex->FillRegion(0, 0, nullptr));
}

}  // namespace
