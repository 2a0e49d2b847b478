/*
 * Exercises an image that is a view of a texture's pixels: its pitch, its locking, and who owns
 * the texture. The fixture sets a row padding before a test makes its textures, so each test runs
 * with rows of exactly the width and with rows 5 pixels longer. Tests write through the view and
 * read back with the texture's GetPixel, or the other way round. Reference counts show whether a
 * view released something that was not its own.
 */
#include "graphics/image/ZanImageRGBA32Video.h"

#include "graphics/GfxTestFixture.h"
#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/tex/ZanTex.h"

namespace {

// Every case with a plain pitch and with a padded one.
class VideoViewTest : public GfxTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    // This has to come before a test creates a texture, since the expected pitch is the width plus
    // this padding.
    GfxSetPitchPaddingForTests(GetParam());
  }
  // Textures are the manager's; the tests hold an extra reference to see them survive.
  CZanTex* Texture(int w, int h, uint32_t argb = 0) {
    CZanTex* tex = TexMgr()->CreateSolidTex(w, h, argb, 2, 0);
    // With this reference and the manager's the count is 2, the value tests expect once a view is
    // gone.
    tex->AddRef();
    m_Held.push_back(tex);
    return tex;
  }
  void TearDown() override {
    // The extra references are given back before the base fixture is torn down.
    for (CZanTex* tex : m_Held) {
      tex->Release();
    }
    GfxTest::TearDown();
  }
  std::vector<CZanTex*> m_Held;
};

INSTANTIATE_TEST_SUITE_P(Pitch, VideoViewTest, ::testing::Values(0, 5),
                         [](const auto& info) { return info.param == 0 ? "Plain" : "Padded"; });

TEST_P(VideoViewTest, WithoutATextureEverythingIsEmpty) {
  CZanImageRGBA32Video view(nullptr);
  EXPECT_FALSE(view.IsValid());
  EXPECT_EQ(view.GetWidth(), 0);
  EXPECT_EQ(view.GetHeight(), 0);
  EXPECT_EQ(view.GetPitch(), 0);
  EXPECT_EQ(view.GetPixelCount(), 0);
  EXPECT_FALSE(view.Lock());
  EXPECT_EQ(view.GetBits(), nullptr);
  EXPECT_FALSE(view.HasAlpha());
  EXPECT_FALSE(view.Fill(0));
  // Even an empty view starts in degrees, while the heap images start in radians.
  EXPECT_TRUE(view.m_bAngleInDegrees);
}

TEST_P(VideoViewTest, PitchIsInPixelsAndLeavesTheViewUnlocked) {
  CZanImageRGBA32Video view(Texture(7, 3));
  EXPECT_EQ(view.GetPitch(), 7 + GetParam());
  // Two flags record the lock, the view's own and the one inside m_Lock, and asking for the pitch
  // must leave both clear.
  EXPECT_FALSE(view.m_bLocked);
  EXPECT_FALSE(view.m_Lock.m_bLocked);
  // The count includes the padding: with 5 extra pixels it is 12 * 3 = 36, not 7 * 3 = 21.
  EXPECT_EQ(view.GetPixelCount(), (7 + GetParam()) * 3);
  EXPECT_EQ(view.GetBitsPerPixel(), 32);
  EXPECT_TRUE(view.HasAlpha());
}

TEST_P(VideoViewTest, GetBitsLeavesItLockedAndLockTwiceLocksOnce) {
  CZanTex* tex = Texture(4, 2, 0xff102030);
  CZanImageRGBA32Video view(tex);
  auto* bits = static_cast<uint32_t*>(view.GetBits());
  ASSERT_NE(bits, nullptr);
  EXPECT_TRUE(view.m_bLocked);
  EXPECT_EQ(view.m_pLockedBits, bits);
  EXPECT_EQ(bits[0], 0xff102030u);
  // A second Lock succeeds and keeps the same pointer, and the single Unlock below ends both.
  EXPECT_TRUE(view.Lock());
  EXPECT_EQ(view.m_pLockedBits, bits);
  // This is pixel (3, 1); with padding the pitch is 9 and the index 12.
  bits[view.GetPitch() + 3] = 0x11223344;
  view.Unlock();
  EXPECT_FALSE(view.m_Lock.m_bLocked);
  EXPECT_EQ(view.m_pLockedBits, nullptr);
  EXPECT_EQ(tex->GetPixel(3, 1), 0x11223344u);
}

TEST_P(VideoViewTest, FillCoversTheTexture) {
  CZanTex* tex = Texture(3, 3);
  CZanImageRGBA32Video view(tex);
  ASSERT_TRUE(view.Fill(0x80abcdef));
  EXPECT_EQ(tex->GetPixel(0, 0), 0x80abcdefu);
  // In the padded run the last pixel is at 2 * 8 + 2 = 18, so a fill that took rows to be 3 long
  // would miss it.
  EXPECT_EQ(tex->GetPixel(2, 2), 0x80abcdefu);
}

TEST_P(VideoViewTest, DestroyingALockedViewLeavesTheTextureAlive) {
  CZanTex* tex = Texture(4, 4, 0xff000001);
  {
    CZanImageRGBA32Video view(tex);
    // GetBits leaves the view locked, so the destructor runs with the lock still held.
    ASSERT_NE(view.GetBits(), nullptr);
  }
  EXPECT_EQ(tex->GetRefCount(), 2);
  EXPECT_EQ(tex->GetPixel(1, 1), 0xff000001u);
}

TEST_P(VideoViewTest, FreeAndResizeLeaveATextureTheyDoNotOwn) {
  CZanTex* tex = Texture(4, 4, 0xff000002);
  {
    CZanImageRGBA32Video view(tex);
    ASSERT_NE(view.GetBits(), nullptr);
    // Free is also called under a lock; it empties the view but must leave the texture to its
    // holders.
    view.Free();
    EXPECT_FALSE(view.IsValid());
  }
  {
    CZanImageRGBA32Video view(tex);
    ASSERT_TRUE(view.Resize(6, 5));
    // Resize cannot change a texture that belongs to others, so the view moves to a new one and
    // marks it as its own.
    EXPECT_NE(view.m_pTex, tex);
    EXPECT_TRUE(view.m_bOwnsTex);
    EXPECT_EQ(view.GetWidth(), 6);
    EXPECT_EQ(view.GetHeight(), 5);
    ASSERT_NE(view.GetBits(), nullptr);
  }
  EXPECT_EQ(tex->GetRefCount(), 2);
  EXPECT_EQ(tex->GetPixel(3, 3), 0xff000002u);
}

TEST_P(VideoViewTest, AResizedViewGivesItsOwnTextureBack) {
  CZanImageRGBA32Video view(Texture(2, 2));
  ASSERT_TRUE(view.Resize(3, 3));
  CZanTex* made = view.m_pTex;
  // Without this reference the texture could be gone after the next Resize, and the checks on it
  // would read freed memory.
  made->AddRef();
  ASSERT_TRUE(view.Resize(4, 4));
  // Only our reference is left: the manager let go of the texture the view made.
  EXPECT_EQ(made->GetRefCount(), 1);
  EXPECT_EQ(made->m_pMgrElem, nullptr);
  made->Release();
  // Asking for the size it already has must also succeed.
  EXPECT_TRUE(view.Resize(4, 4));
}

// A view reads its angles in degrees; through its own pitch it gets what a heap image given
// the same angle in radians gets.
TEST_P(VideoViewTest, CompositesTurnedByDegrees) {
  CZanImageRGBA32Generic src(3, 2);
  auto* s = static_cast<uint32_t*>(src.GetBits());
  for (uint32_t i = 0; i < 6; ++i) {
    // Opaque and numbered from 1, the pixels can be told apart from each other and from the empty
    // destination.
    s[i] = 0xff000000u | (i + 1);
  }
  for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) {
    // A new texture for each angle keeps the previous turn's pixels out of the comparison.
    CZanTex* tex = Texture(5, 4, 0);
    CZanImageRGBA32Video view(tex);
    CZanImageRGBA32Generic expected(5, 4);
    ASSERT_TRUE(ZanImageCompositeRotated(&view, &src, 2, 2, degrees));
    ASSERT_TRUE(ZanImageCompositeRotated(&expected, &src, 2, 2, degrees * 3.1415927f / 180));
    // The operation has to unlock the view itself, before the texture is read below.
    EXPECT_FALSE(view.m_bLocked);
    const auto* e = static_cast<uint32_t*>(expected.GetBits());
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        // The heap image has no padding, so its rows are 5 apart whatever the view's pitch is.
        EXPECT_EQ(tex->GetPixel(x, y), e[y * 5 + x]) << degrees << " at " << x << "," << y;
      }
    }
  }
}

TEST_P(VideoViewTest, OperationsUnlockOnFailureToo) {
  CZanImageRGBA32Video view(Texture(4, 4));
  CZanImageRGBA32Generic other(3, 3);
  // The sizes differ, 4 x 4 against 3 x 3, so the call fails, and a lock taken on the way must not
  // remain.
  EXPECT_FALSE(ZanImageCompositeOver(&view, &other));
  EXPECT_FALSE(view.m_bLocked);
  EXPECT_FALSE(view.m_Lock.m_bLocked);
  EXPECT_TRUE(ZanImageAlphaFromColor(0xffffff, &view, nullptr, 255, nullptr, nullptr));
  EXPECT_FALSE(view.m_bLocked);
}

}  // namespace
