/*
 * Checks the controller that fades, scales and animates a sprite it knows by serial number. Each
 * update reads the global frame time, advances the running tweens and writes the results to the
 * sprite; applying alone writes the values without moving them. The first tests trace tweens,
 * delays and frame stepping with small numbers, and the later ones cover the saved block: its
 * layout, its round trip and the damage it must refuse. The fixture attaches one controller to one
 * live sprite with four frames, so most tests only set values and run frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/controller/SpriteController.h"
#include "support/TestNames.h"

namespace {

class SpriteControllerTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    RegisterIdle("Idle");
    for (int32_t frame = 0; frame < 4; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(8, 8, "FRAMES", frame, 255);
    }
    m_pSprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("Idle", 5, 10, 10, 1);
    ASSERT_NE(m_pSprite, nullptr);
    m_pSprite->SetImageSetByName("FRAMES", 0);
    // Attaching comes after the sprite is set up, because it starts the controller's values afresh
    // and takes over the sprite's hidden flag.
    m_Controller.Attach(m_pSprite->GetSerial());
  }
  void TearDown() override {
    // The frame time is global; left as it is, it would go on moving things in later tests.
    g_dwFrameTime = 0;
    GameplayKelTest::TearDown();
  }
  void Frames(int count, uint32_t ms) {
    g_dwFrameTime = ms;
    for (int i = 0; i < count; ++i) {
      m_Controller.Update();
    }
  }
  bool Hidden() const { return m_pSprite->IsHidden(); }
  bool Alpha() const { return (m_pSprite->m_dwVisualFlags & CVisual::kTransparent) != 0; }

  CSprite* m_pSprite = nullptr;
  CSpriteController m_Controller;
};

TEST_F(SpriteControllerTest, FadeInWritesRoundedTransparencyAndEndsOpaque) {
  EXPECT_EQ(m_Controller.SetAlpha(255, 0, 300), 300u);
  m_Controller.Apply();
  EXPECT_TRUE(Hidden()) << "fully transparent is hidden, so a fade-in never flashes";
  // The rate is 255 / 300 = 0.85 per ms, so 150 ms bring the value to 255 - 127.5 = 127.5. The
  // next 16 frames reach 310 ms, 10 past the end, and must not overshoot 0.
  Frames(15, 10);
  EXPECT_NEAR(m_Controller.m_fTransparency, 127.5f, 1e-3);
  EXPECT_TRUE(Alpha());
  EXPECT_FALSE(Hidden());
  EXPECT_FALSE(m_Controller.IsAlphaDone());
  Frames(16, 10);
  EXPECT_EQ(m_Controller.m_fTransparency, 0.0f) << "stops on the target";
  EXPECT_FALSE(Alpha());
  EXPECT_TRUE(m_Controller.IsAlphaDone());
}

TEST_F(SpriteControllerTest, ShrinkingScaleStopsOnItsEndAndTheDoneTestClearsTheRate) {
  m_Controller.SetScale(1.33f, 1.0f, 330);
  EXPECT_LT(m_Controller.m_fScaleRate, 0.0f);
  EXPECT_FALSE(m_Controller.IsScaleDone());
  // 40 frames of 16 ms make 640 ms, well past the 330 of the tween.
  Frames(40, 16);
  EXPECT_EQ(m_Controller.m_fScale, 1.0f);
  EXPECT_EQ(m_pSprite->m_fScaleX, 1.0f);
  // Reaching the end leaves the rate as it was. Asking whether the scale is done is what clears
  // it, so the question changes the controller and the order of these checks matters.
  EXPECT_NE(m_Controller.m_fScaleRate, 0.0f);
  EXPECT_TRUE(m_Controller.IsScaleDone());
  EXPECT_EQ(m_Controller.m_fScaleRate, 0.0f);
}

TEST_F(SpriteControllerTest, TweensTooFineForTheFloatStillEnd) {
  // A fade out from just below 255, as closing a show twice can start: its step is below the
  // float's precision there.
  m_Controller.SetAlpha(std::nextafter(255.0f, 0.0f), 255, 800);
  // The gap to 255 is about 0.000015, spread over 800 ms. One frame's step of about 0.0000003 is
  // lost in rounding, so the value cannot move, and the controller must end the fade rather than
  // wait for ever.
  Frames(1, 16);
  EXPECT_TRUE(m_Controller.IsAlphaDone());
  m_Controller.SetScale(1.0f, 1.2f, 400);
  // The same for the scale: 16 ms at this rate add far less than a float near 1.0 can show, so the
  // tween must jump to its end of 1.2.
  m_Controller.m_fScaleRate = 1e-12f;
  Frames(1, 16);
  EXPECT_TRUE(m_Controller.IsScaleDone());
  EXPECT_EQ(m_Controller.m_fScale, 1.2f);
  m_Controller.SetAlpha(0, 255, 300);
  // The value stands still here too, but because no time passed; this must not be mistaken for a
  // step too small to count.
  Frames(3, 0);
  EXPECT_EQ(m_Controller.m_fTransparency, 0.0f) << "a frame of no time moves nothing";
}

TEST_F(SpriteControllerTest, ADelaySkipsTheTweensButNotApply) {
  m_Controller.SetScale(1.0f, 2.0f, 100);
  m_Controller.m_nDelay = 500;
  m_Controller.m_bHidden = true;
  // 31 frames make 496 ms, 4 short of the delay. The 32nd reaches 512 and ends it, but its spare
  // 12 ms do not move the scale. The 33rd adds 16 ms at 0.01 per ms, giving 1.16.
  Frames(31, 16);
  EXPECT_EQ(m_Controller.m_fScale, 1.0f) << "496 ms of frames";
  EXPECT_TRUE(Hidden()) << "the sprite still takes the controller's values";
  Frames(1, 16);
  EXPECT_EQ(m_Controller.m_nDelay, 0u);
  EXPECT_EQ(m_Controller.m_fScale, 1.0f) << "the frame that ends the delay is eaten";
  Frames(1, 16);
  EXPECT_FLOAT_EQ(m_Controller.m_fScale, 1.16f);
}

TEST_F(SpriteControllerTest, FramesStepForwardThenRewindAndStop) {
  m_Controller.m_bFrames = true;
  m_Controller.m_bRewind = true;
  m_Controller.m_nFrameInterval = 50;
  std::vector<int32_t> shown;
  // The frame time equals the interval, so each update makes one step: 1, 2, 3, then back to 0,
  // where the animation switches itself off.
  g_dwFrameTime = 50;
  for (int i = 0; i < 5; ++i) {
    m_Controller.Update();
    shown.push_back(m_pSprite->m_nFrame);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 0, 0}));
  EXPECT_FALSE(m_Controller.m_bFrames);
}

TEST_F(SpriteControllerTest, FramesLoopBackwards) {
  m_Controller.m_bFrames = true;
  m_Controller.m_bLoop = true;
  m_Controller.m_fReverse = 1.0f;
  m_Controller.m_nFrameInterval = 20;
  m_Controller.m_nFrameDelay = 30;
  std::vector<int32_t> shown;
  // After two frames 40 ms have covered the delay of 30. The third steps back from frame 0, which
  // wraps to the last frame, 3.
  g_dwFrameTime = 20;
  for (int i = 0; i < 5; ++i) {
    m_Controller.Update();
    shown.push_back(m_pSprite->m_nFrame);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 3, 2, 1})) << "two frames of delay, then a wrap";
}

TEST_F(SpriteControllerTest, AttachStartsAfreshOnlyForALiveSprite) {
  m_Controller.SetAlpha(0, 200, 100);
  // Three outcomes are told apart: serial 0 changes nothing, an unknown serial is stored but keeps
  // the values, and a live sprite resets them and passes on its hidden flag.
  m_Controller.Attach(0);
  EXPECT_EQ(m_Controller.m_fAlphaTarget, 200.0f) << "serial 0 is ignored";
  m_Controller.Attach(987654);
  EXPECT_EQ(m_Controller.m_nSprite, 987654u);
  EXPECT_EQ(m_Controller.m_fAlphaTarget, 200.0f) << "no such sprite: the values stay";
  m_pSprite->m_dwVisualFlags |= CVisual::kHidden;
  m_Controller.Attach(m_pSprite->GetSerial());
  EXPECT_EQ(m_Controller.m_fAlphaTarget, 0.0f);
  EXPECT_TRUE(m_Controller.m_bHidden);
  EXPECT_EQ(m_Controller.m_fScaleMin, 0.00001f);
}

TEST_F(SpriteControllerTest, SaveLoadSaveGivesTheSameBlock) {
  m_Controller.SetScale(0.5f, 1.5f, 200);
  m_Controller.SetAlpha(255, 40, 300);
  m_Controller.m_fRotationRate = 0.01f;
  m_Controller.m_bFrames = true;
  m_Controller.m_fReverse = 1.0f;
  m_Controller.m_nFrameInterval = 70;
  Frames(3, 16);
  std::vector<uint8_t> first(CSpriteController::kBlockSize);
  // Saving returns the position just past the block, or null when the buffer is too small.
  ASSERT_EQ(m_Controller.Save(first.data(), first.data() + first.size()),
            first.data() + first.size());
  EXPECT_EQ(ZanLoadLe32(first.data() + 44), 0u) << "the delay at its offset";
  EXPECT_EQ(ZanLoadLe32(first.data() + 52), 1u) << "the reverse flag as an integer";
  EXPECT_EQ(m_Controller.Save(first.data(), first.data() + 75), nullptr) << "one byte short";

  CSpriteController loaded;
  EXPECT_EQ(loaded.Load(first.data(), first.data() + first.size()), nullptr)
      << "a detached controller takes no block";
  // The values can be loaded without a sprite, and saving them again must give the same bytes as
  // the attached controller did.
  CSpriteController values;
  ASSERT_EQ(values.LoadValues(first.data(), first.data() + first.size()),
            first.data() + first.size())
      << "its values alone it takes";
  std::vector<uint8_t> unattached(CSpriteController::kBlockSize);
  values.Save(unattached.data(), unattached.data() + unattached.size());
  EXPECT_EQ(unattached, first);
  loaded.Attach(m_pSprite->GetSerial());
  ASSERT_EQ(loaded.Load(first.data(), first.data() + first.size()), first.data() + first.size());
  std::vector<uint8_t> second(CSpriteController::kBlockSize);
  loaded.Save(second.data(), second.data() + second.size());
  EXPECT_EQ(first, second);
  EXPECT_EQ(loaded.Load(first.data(), first.data() + 40), nullptr) << "a shorter block";
}

// A reverse flag held as a float and the integer it must be saved as.
struct ReverseCase {
  const char* name;
  float reverse;
  int32_t saved;
};

class SpriteControllerReverseTest : public SpriteControllerTest,
                                    public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(SpriteControllerReverseTest, TheReverseFlagIsSavedTruncatedButNeverLost) {
  const ReverseCase& c = GetParam();
  m_Controller.m_fReverse = c.reverse;
  std::vector<uint8_t> block(CSpriteController::kBlockSize);
  ASSERT_NE(m_Controller.Save(block.data(), block.data() + block.size()), nullptr);
  EXPECT_EQ(static_cast<int32_t>(ZanLoadLe32(block.data() + 52)), c.saved);
}

// The value is cut towards zero, so 2.7 gives 2. A flag that is set must not turn into 0, so 0.5,
// infinity and NaN are saved as 1. 1e20 is held to 2147483520, the largest float that fits in 32
// signed bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteControllerReverseTest,
    ::testing::Values(ReverseCase{"forwards", 0.0f, 0}, ReverseCase{"backwards", 1.0f, 1},
                      ReverseCase{"minus one", -1.0f, -1}, ReverseCase{"above one", 2.7f, 2},
                      ReverseCase{"a fraction", 0.5f, 1},
                      ReverseCase{"infinite", std::numeric_limits<float>::infinity(), 1},
                      ReverseCase{"not a number", std::numeric_limits<float>::quiet_NaN(), 1},
                      ReverseCase{"huge", 1e20f, 2147483520}),
    ZanNameFromLabel());

// One float to write over a good block, at a byte offset from its start.
struct DamagedBlock {
  const char* what;
  size_t offset;
  float value;
};

TEST_F(SpriteControllerTest, DamagedBlocksAreRefused) {
  // Saved midway through a fade-in: 255 towards 0 at 0.85 per ms.
  m_Controller.SetAlpha(255, 0, 300);
  // One frame takes 16 * 0.85 = 13.6 off, leaving about 241.4. The fade is then strictly between
  // its start and its target, which the last three kinds of damage rely on.
  Frames(1, 16);
  std::vector<uint8_t> good(CSpriteController::kBlockSize);
  m_Controller.Save(good.data(), good.data() + good.size());
  // The untouched block must load, so each refusal below is due to the one field that was changed.
  CSpriteController intact;
  intact.Attach(m_pSprite->GetSerial());
  ASSERT_NE(intact.Load(good.data(), good.data() + good.size()), nullptr);
  const DamagedBlock damaged[] = {
      {"a NaN scale", 20, std::numeric_limits<float>::quiet_NaN()},
      {"an infinite rate", 0, std::numeric_limits<float>::infinity()},
      {"a transparency above 255", 28, 300.0f},
      {"a negative start", 32, -1.0f},
      {"a target above 255", 36, 256.0f},
      {"a minimum above the maximum", 4, 200.0f},
      {"a fade off its target without a rate", 16, 0.0f},
      {"a fade running away from its target", 16, -0.85f},
      {"a fade off its target starting there", 32, 0.0f},
  };
  for (const DamagedBlock& d : damaged) {
    // A fresh copy for each case keeps the damage from adding up.
    std::vector<uint8_t> block = good;
    uint32_t bits = 0;
    // The block is little-endian, so the float's bits are stored through an integer and not copied
    // as they lie in memory.
    std::memcpy(&bits, &d.value, 4);
    ZanStoreLe32(block.data() + d.offset, bits);
    CSpriteController target;
    target.Attach(m_pSprite->GetSerial());
    EXPECT_EQ(target.Load(block.data(), block.data() + block.size()), nullptr) << d.what;
    EXPECT_EQ(target.m_fScale, 1.0f) << d.what << ": the controller is left alone";
  }
}

TEST_F(SpriteControllerTest, ApplyClampsTransparencyBeforeConverting) {
  m_Controller.m_fTransparency = 127.5f;
  m_Controller.Apply();
  EXPECT_EQ(m_pSprite->m_nTransparency, 128) << "trunc(127.5 + 0.5)";
  // 254.4 + 0.5 cuts to 254, still visible; 254.5 + 0.5 gives 255, which hides the sprite.
  // Rounding decides this, not the raw value.
  m_Controller.m_fTransparency = 254.4f;
  m_Controller.Apply();
  EXPECT_FALSE(Hidden()) << "254";
  m_Controller.m_fTransparency = 254.5f;
  m_Controller.Apply();
  EXPECT_TRUE(Hidden()) << "255 hides";
  m_Controller.m_fTransparency = 1e9f;
  m_Controller.Apply();
  EXPECT_TRUE(Hidden());
  // Held to 0, which is opaque. The sprite was hidden by the step before, so this also shows that
  // applying clears both flags.
  m_Controller.m_fTransparency = -50.0f;
  m_Controller.Apply();
  EXPECT_FALSE(Alpha());
  EXPECT_FALSE(Hidden());
}

}  // namespace
