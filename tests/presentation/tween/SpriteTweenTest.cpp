/*
 * Checks what the tween start functions and TweenUpdate do to a sprite over time: its hidden flag,
 * transparency, scale, rotation, position and the logic state it ends in. A test starts a tween
 * with the clock at 1000 and steps it with At, which sets the global game and frame times and
 * calls TweenUpdate once, so the times given must not fall. Expected values come from elapsed time
 * over duration. A second fixture runs a table of starts that get one single step, long after
 * their end.
 */
#include <gtest/gtest.h>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/tween/SpriteTween.h"
#include "support/TestNames.h"

namespace {

// Passed to the starts as the state to enter at the end, so reading it back shows that the tween
// has finished.
constexpr int32_t kNext = 15;

class SpriteTweenTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    RegisterIdle("Idle");
    m_pSprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("Idle", 7, 40, 60, 1);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use m_pSprite without
    // checking it.
    ASSERT_NE(m_pSprite, nullptr);
    // Starts that take no start time begin at this clock: a 300 ms fade in is half done at 1150.
    g_dwGameTime = 1000;
    g_dwFrameTime = 0;
  }
  void TearDown() override {
    // The clock is global and would otherwise carry this test's time into the next one.
    g_dwGameTime = 0;
    g_dwFrameTime = 0;
    GameplayKelTest::TearDown();
  }
  // Steps at the given game time; the logic's state after it.
  int32_t At(uint32_t time) {
    // The difference must be taken before the clock is overwritten. Giving the same time twice
    // makes it 0, which plays a paused clock.
    g_dwFrameTime = time - g_dwGameTime;
    g_dwGameTime = time;
    // True is expected on the ending step too. Once a sprite is in kTweenRemoveState the update
    // returns false, so At cannot step it further.
    EXPECT_TRUE(TweenUpdate(m_pSprite));
    return m_pSprite->m_pLogic->m_nState;
  }
  bool Hidden() const { return m_pSprite->IsHidden(); }
  // The flag is separate from the number: a finished tween can clear it while Transparency() still
  // reads 255.
  bool Alpha() const { return (m_pSprite->m_dwVisualFlags & CVisual::kTransparent) != 0; }
  int32_t Transparency() const { return m_pSprite->m_nTransparency; }

  CSprite* m_pSprite = nullptr;
};

TEST_F(SpriteTweenTest, FadeInToOpaqueEndsWithoutAlpha) {
  ASSERT_TRUE(TweenStartFadeIn(m_pSprite, 300, kNext, 0));
  EXPECT_TRUE(Hidden());
  // Half of 300 ms: 255 x 150 / 300 is 127.5, cut to 127, and 255 - 127 leaves 128.
  EXPECT_EQ(At(1150), kTweenFadeIn);
  EXPECT_EQ(Transparency(), 128);
  EXPECT_TRUE(Alpha());
  EXPECT_FALSE(Hidden());
  EXPECT_EQ(At(1300), kNext);
  EXPECT_FALSE(Alpha());
  EXPECT_FALSE(Hidden());
}

TEST_F(SpriteTweenTest, FadeInToAPartKeepsTheLastStepsTransparency) {
  TweenStartFadeIn(m_pSprite, 300, kNext, 180);
  At(1290);
  const int32_t last = Transparency();
  EXPECT_EQ(last, 183) << "255 - 290 x 75 / 300, truncated toward the start";
  // The step past 1300 changes the state without working out a last value, so 183 stays and the
  // requested 180 is not reached.
  EXPECT_EQ(At(1400), kNext);
  EXPECT_EQ(Transparency(), last);
  EXPECT_TRUE(Alpha());
}

TEST_F(SpriteTweenTest, FadeOutFromALaterStartHoldsThenFadesAndHides) {
  TweenStartFadeOut(m_pSprite, 200, 1500, kNext, 40);
  At(1400);
  EXPECT_EQ(Transparency(), 40);
  EXPECT_FALSE(Hidden()) << "the hidden flag is left as it is";
  At(1600);
  // Half way from 1500 to 1700: 40 + 215 x 100 / 200 is 147.5, cut to 147.
  EXPECT_EQ(Transparency(), 147);
  EXPECT_EQ(At(1700), kNext);
  EXPECT_TRUE(Hidden());
  EXPECT_FALSE(Alpha());
}

TEST_F(SpriteTweenTest, AMoveOfNoTimeArrivesAndHandsOverAtOnce) {
  TweenStartMove(m_pSprite, 0, 1000, 10, 20, 300, 400, kNext);
  EXPECT_EQ(At(1000), kNext);
  EXPECT_EQ(m_pSprite->m_nX, 300);
  EXPECT_EQ(m_pSprite->m_nY, 400);
  TweenStartMove(m_pSprite, 100, 1000, 0, 0, 100, -50, kNext);
  At(1025);
  EXPECT_EQ(m_pSprite->m_nX, 25);
  // A quarter of -50 is -12.5, which is cut toward zero and not down to -13.
  EXPECT_EQ(m_pSprite->m_nY, -12);
}

TEST_F(SpriteTweenTest, PopInOvershootsThenSettlesInTheDialogState) {
  ASSERT_TRUE(TweenStartPopIn(m_pSprite));
  EXPECT_TRUE(Hidden()) << "invisible until the first step";
  EXPECT_EQ(At(1000), kTweenPopIn);
  EXPECT_FALSE(Hidden());
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, kTweenSmallestScale);
  // Growing takes 300 ms and settling another 60, so 1330 is half way through the settling.
  EXPECT_EQ(At(1300), kTweenPopInSettle);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleY, kTweenOvershootScale);
  EXPECT_EQ(At(1330), kTweenPopInSettle);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, 1.05f);
  EXPECT_EQ(At(1360), kTweenDialogState);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, 1.0f);
}

TEST_F(SpriteTweenTest, PopOutLasts350MsAndEndsHiddenForRemoval) {
  TweenStartPopOut(m_pSprite);
  EXPECT_EQ(At(1070), kTweenPopOutShrink);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, kTweenOvershootScale);
  EXPECT_EQ(At(1349), kTweenPopOutShrink);
  EXPECT_FALSE(Hidden());
  const float last = m_pSprite->m_fScaleX;
  EXPECT_EQ(At(1350), kTweenRemoveState);
  EXPECT_TRUE(Hidden());
  // Compared exactly, because the ending step must leave the scale untouched and not merely close.
  EXPECT_EQ(m_pSprite->m_fScaleX, last);
}

TEST_F(SpriteTweenTest, MoveScaleTakes200Ms) {
  TweenStartMoveScale(m_pSprite, 0, 0, 200, 100, 1.0f, 3.0f, kNext);
  At(1100);
  EXPECT_EQ(m_pSprite->m_nX, 100);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, 2.0f);
  EXPECT_EQ(At(1200), kNext);
  EXPECT_EQ(m_pSprite->m_nY, 100);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleY, 3.0f);
}

TEST_F(SpriteTweenTest, ZoomFadeSpinMoveLeavesFromWhereTheSpriteStands) {
  ASSERT_TRUE(TweenStartZoomFadeSpinMove(m_pSprite, 440, 460, 1.0f, 2.0f, 0.01f));
  At(2000);
  // Half of 2000 ms, counted from the 40, 60 given in SetUp: 40 + (440 - 40) / 2 = 240.
  EXPECT_EQ(m_pSprite->m_nX, 240);
  EXPECT_EQ(m_pSprite->m_nY, 260);
  EXPECT_FLOAT_EQ(m_pSprite->m_fRotation, 10.0f) << "spin x the frame's delta";
  EXPECT_EQ(Transparency(), 127);
  At(2000);
  EXPECT_FLOAT_EQ(m_pSprite->m_fRotation, 10.0f) << "a paused clock adds no spin";
  // The end sets the final scale but not the final position, so x stays short of the target 440.
  EXPECT_EQ(At(3000), kTweenRemoveState);
  EXPECT_TRUE(Hidden());
  EXPECT_FALSE(Alpha());
  EXPECT_EQ(Transparency(), 255);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, 2.0f);
  EXPECT_EQ(m_pSprite->m_nX, 240) << "the position of the last step";
}

TEST_F(SpriteTweenTest, ZoomFadeFadesAndGrows) {
  TweenStartZoomFade(m_pSprite, 400, 1.0f, 0.5f, 55);
  At(1200);
  // Half of 400 ms, starting from 55: 55 + (255 - 55) x 200 / 400 = 155.
  EXPECT_EQ(Transparency(), 155);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, 0.75f);
  EXPECT_EQ(At(1400), kTweenRemoveState);
  EXPECT_TRUE(Hidden());
}

// A tween whose first step comes after its end time (a long frame): only the tweens whose end
// shows the sprite make a hidden one visible.
struct LateStepCase {
  const char* name;
  // A plain function pointer, so a case can only be a lambda without captures.
  bool (*start)(CDynamic* sprite);
  bool hidden;
  int32_t state;
};

class SpriteTweenLateStepTest : public SpriteTweenTest,
                                public ::testing::WithParamInterface<LateStepCase> {};

TEST_P(SpriteTweenLateStepTest, TheEndAloneDecidesTheHiddenFlag) {
  const LateStepCase& c = GetParam();
  m_pSprite->m_dwVisualFlags |= CVisual::kHidden;
  ASSERT_TRUE(c.start(m_pSprite));
  // This is 5000 ms after the start, while the longest case lasts 400 ms.
  EXPECT_EQ(At(6000), c.state);
  EXPECT_EQ(Hidden(), c.hidden);
}

// One step takes a tween on by one phase at most: pop in gets only to settling and pop out only to
// shrinking. Pop out is therefore still hidden by the flag the test set, not by its own end.
const LateStepCase kLateStepCases[] = {
    {"fade in", [](CDynamic* s) { return TweenStartFadeIn(s, 300, kNext, 0); }, false, kNext},
    {"fade out", [](CDynamic* s) { return TweenStartFadeOut(s, 200, 1000, kNext, 40); }, true,
     kNext},
    {"move", [](CDynamic* s) { return TweenStartMove(s, 100, 1000, 0, 0, 9, 9, kNext); }, true,
     kNext},
    {"pop in", [](CDynamic* s) { return TweenStartPopIn(s); }, false, kTweenPopInSettle},
    {"move and scale",
     [](CDynamic* s) { return TweenStartMoveScale(s, 0, 0, 9, 9, 1.0f, 2.0f, kNext); }, true,
     kNext},
    {"pop out", [](CDynamic* s) { return TweenStartPopOut(s); }, true, kTweenPopOutShrink},
    {"zoom fade", [](CDynamic* s) { return TweenStartZoomFade(s, 400, 1.0f, 2.0f, 0); }, true,
     kTweenRemoveState},
};

// The labels hold spaces, which gtest does not accept in test names, so a name generator is
// passed.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteTweenLateStepTest, ::testing::ValuesIn(kLateStepCases),
                         ZanNameFromLabel());

TEST_F(SpriteTweenTest, OtherStatesAndMissingSpritesAreNotTweens) {
  m_pSprite->m_pLogic->m_nState = kTweenRemoveState;
  EXPECT_FALSE(TweenUpdate(m_pSprite));
  m_pSprite->m_pLogic->m_nState = 29704;
  EXPECT_FALSE(TweenUpdate(m_pSprite)) << "an unused number of the range";
  m_pSprite->m_pLogic->m_nState = 29700;
  EXPECT_FALSE(TweenUpdate(m_pSprite));
  EXPECT_FALSE(TweenUpdate(nullptr));
  EXPECT_FALSE(TweenStartFadeIn(nullptr, 10, 0, 0));
  EXPECT_FALSE(TweenStartZoomFadeSpinMove(nullptr, 0, 0, 1, 1, 0));
}

}  // namespace
