/*
 * Calls the sprite logics by hand at chosen game times and checks what each leaves on its sprite:
 * state, position, visibility, transparency and delete mark. Make registers a logic and creates a
 * sprite bound to it by name; At then moves the game clock and calls that logic once. A table
 * covers logics that can be told by state and look alone, and single tests cover flights, posted
 * commands, curve ownership, sound cues and sprites that a logic creates. The tests share the
 * global clock and the thread's message queue, so SetUp sets the one and drains the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "platform/win32/WinQueue.h"
#include "presentation/logics/CycleLogics.h"
#include "presentation/logics/FadeLogics.h"
#include "presentation/logics/FlightCurve.h"
#include "presentation/logics/MoverLogics.h"
#include "presentation/logics/SignLogics.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"
#include "support/TestNames.h"

namespace {

// Marks a field the row does not check. It cannot clash with a real value, since the flags are
// compared as 0 or 1 and transparency runs from 0 to 255.
constexpr int kAny = -1;

// What a sprite shows after one call of its logic at a game time.
struct Frame {
  // Absolute game time. The times within a case must not go back, because At takes the unsigned
  // difference to the previous time as the frame length.
  uint32_t nAt;
  int32_t nState;
  int nHidden = kAny;
  int nAlpha = kAny;
  int nTransparency = kAny;
  int nDeleted = kAny;
};

struct LogicCase {
  const char* pName;
  KelLogicFn pfnLogic;
  // May be null. It runs after the sprite is created and before the first call, so the logic finds
  // its data ready when it starts.
  std::function<void(CLogic&)> setUp;
  std::vector<Frame> frames;
  // Whether kNoCollision is expected on the sprite after the last frame of the case; it is not
  // checked in between.
  bool bNoCollision = true;
};

// Lets gtest print a failing parameter by its name; without it gtest would dump the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const LogicCase& c) { return out << c.pName; }

// What the two slots mean is up to the logic: FadeInDoNothing is given 1100 and 200 and ends at
// 1300, so its second value is a length, while AlphaTrailLogic is given 1100 and 1400 and ends at
// 1400.
void Times(CLogic& logic, int32_t start, int32_t end) {
  logic.m_aData[kLogicStartTime] = start;
  logic.m_aData[kLogicEndTime] = end;
}

class NamedLogicTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    m_Cues.Fill();
    g_hWnd = m_hWnd;
    g_dwGameTime = 1000;
    g_dwFrameTime = 0;
    // Commands left in the queue by an earlier test would otherwise be counted as this one's.
    DrainCommands();
  }
  void TearDown() override {
    g_dwGameTime = 0;
    g_dwFrameTime = 0;
    g_bLevelFailed = 0;
    GameplayKelTest::TearDown();
    g_hWnd = nullptr;
  }
  CSprite* Make(const char* name, KelLogicFn logic) {
    g_ZanKel.m_pLogicMgr->Register(logic, name, 0);
    CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(name, 7, 40, 60, 10);
    // This check does not stop the test, so the table test asserts the pointer again before using
    // it.
    EXPECT_NE(sprite, nullptr);
    return sprite;
  }
  // One call of the sprite's logic at the game time; its answer.
  static int At(CSprite* sprite, uint32_t time) {
    // Has to come before the clock is set; the other way round the frame time would be 0 on every
    // call.
    g_dwFrameTime = time - g_dwGameTime;
    g_dwGameTime = time;
    return sprite->m_pLogic->Call(sprite);
  }
  static std::vector<std::pair<WPARAM, LPARAM>> DrainCommands() {
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    MSG msg;
    // The null window takes messages for any window of this thread, and the filter leaves
    // everything but WM_COMMAND queued. As messages are removed, a second call returns only what
    // was posted since the first.
    while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      commands.emplace_back(msg.wParam, msg.lParam);
    }
    return commands;
  }
  static bool Hidden(const CSprite* s) { return (s->m_dwVisualFlags & CVisual::kHidden) != 0; }
  static bool Alpha(const CSprite* s) { return (s->m_dwVisualFlags & CVisual::kTransparent) != 0; }
  static bool Deleted(const CSprite* s) { return (s->m_dwKelFlags & CDynamic::kDeleteMe) != 0; }
  // Walks the whole list and returns the matches in list order. A sprite that is only marked
  // kDeleteMe still counts as long as it is in the list.
  static std::vector<CDynamic*> WithId(int32_t id) {
    std::vector<CDynamic*> found;
    CZanCollectionList& list = g_ZanKel.m_pDynamicMgr->m_List;
    for (CZanCollectionList::CElem* e = list.GetHeadElem(); e != nullptr; e = e->GetNext()) {
      auto* dynamic = static_cast<CDynamic*>(e->GetObject());
      if (dynamic->m_nId == id) {
        found.push_back(dynamic);
      }
    }
    return found;
  }
  static int Count(int32_t id) { return static_cast<int>(WithId(id).size()); }

  CueSounds m_Cues;
};

class NamedLogicTableTest : public NamedLogicTest,
                            public ::testing::WithParamInterface<LogicCase> {};

TEST_P(NamedLogicTableTest, StepsThroughItsStates) {
  const LogicCase& c = GetParam();
  CSprite* sprite = Make(c.pName, c.pfnLogic);
  ASSERT_NE(sprite, nullptr);
  // Starts from a visible, opaque sprite without the alpha flag, so what the rows find later was
  // set by the logic and not by the creation.
  sprite->m_dwVisualFlags &= ~(CVisual::kHidden | CVisual::kTransparent);
  sprite->m_nTransparency = 0;
  if (c.setUp) {
    c.setUp(*sprite->m_pLogic);
  }
  for (const Frame& f : c.frames) {
    EXPECT_EQ(At(sprite, f.nAt), 1) << "at " << f.nAt;
    EXPECT_EQ(sprite->m_pLogic->m_nState, f.nState) << "at " << f.nAt;
    if (f.nHidden != kAny) {
      EXPECT_EQ(Hidden(sprite), f.nHidden != 0) << "hidden at " << f.nAt;
    }
    if (f.nAlpha != kAny) {
      EXPECT_EQ(Alpha(sprite), f.nAlpha != 0) << "alpha at " << f.nAt;
    }
    if (f.nTransparency != kAny) {
      EXPECT_EQ(sprite->m_nTransparency, f.nTransparency) << "at " << f.nAt;
    }
    if (f.nDeleted != kAny) {
      EXPECT_EQ(Deleted(sprite), f.nDeleted != 0) << "deleted at " << f.nAt;
    }
  }
  EXPECT_EQ((sprite->m_dwKelFlags & CDynamic::kNoCollision) != 0, c.bNoCollision);
}

// Half of 255 is 127.5, and the rows pin the rounding: fades towards 0 show 128 half way and fades
// towards 255 show 127. AlphaTrailLogic with an end time of 0 ignores the 5000 it is given and
// fades over 250 ms from its first call, so 1125 is its middle and 1250 its end.
const LogicCase kLogicCases[] = {
    {"FadeInDoNothing", &FadeInDoNothing, [](CLogic& l) { Times(l, 1100, 200); },
     {{1000, 12042, 1, kAny, kAny, 0},
      {1200, 12042, 0, 1, 128, 0},
      {1300, 5, 0, 0, kAny, 0},
      {5000, 5, 0, 0, kAny, 0}},
     false},
    {"DoNothingRemove", &DoNothingRemove, [](CLogic& l) { Times(l, 1200, 0); },
     {{1000, 5, kAny, kAny, kAny, 0},
      {1199, 5, kAny, kAny, kAny, 0},
      {1200, 5, kAny, kAny, kAny, 1}}},
    {"DoNothingRemoveAtOnce", &DoNothingRemove, nullptr,
     {{1000, 5, kAny, kAny, kAny, 0}, {1016, 5, kAny, kAny, kAny, 1}}},
    {"AlphaTrailOneTimeOnly", &AlphaTrailLogic, [](CLogic& l) { Times(l, 5000, 0); },
     {{1000, 5, kAny, kAny, kAny, 0},
      {1016, 15, kAny, kAny, kAny, 0},
      {1125, 15, 0, 1, 127, 0},
      {1250, 15, 0, 1, 255, 1}}},
    {"AlphaTrailGivenTimes", &AlphaTrailLogic, [](CLogic& l) { Times(l, 1100, 1400); },
     {{1000, 5, kAny, kAny, kAny, 0},
      {1050, 5, kAny, kAny, 0, 0},
      {1100, 15, kAny, kAny, kAny, 0},
      {1250, 15, 0, 1, 127, 0},
      {1400, 15, 0, 1, 255, 1}}},
    {"TileFadeIn", &TileFadeInLogic, nullptr,
     {{1000, 5, 1, kAny, kAny, 0},
      {1016, 15, 1, kAny, kAny, 0},
      {1100, 15, 0, 1, kAny, 0},
      {1750, 15, 0, 1, 0, 1}}},
    {"AlphaCycle", &AlphaCycle, nullptr,
     {{1000, 20002, 0, 1, 0, 0},
      {1375, 20002, 0, 1, 127, 0},
      {1750, 20002, 0, 1, 255, 0},
      {1751, 20001, 0, 1, 255, 0},
      {2501, 20001, 0, 1, 0, 0},
      {2502, 20002, 0, 1, 0, 0}}},
    {"FadeInOutSign", &FadeInOutSignLogic, [](CLogic& l) { Times(l, 1100, 1300); },
     {{1000, 20001, 1, kAny, kAny, 0},
      {1200, 20001, 0, 1, 128, 0},
      {1300, 15, 0, 0, kAny, 0},
      {9000, 15, 0, 0, kAny, 0}}},
    {"AttentionFlash", &AttentionFlashLogic, nullptr,
     {{1000, 20004, 1}, {1749, 20004, 1}, {1750, 20003, 1}, {1999, 20003, 0}, {2000, 20004, 0}}},
    {"AttentionContinueFlash", &AttentionContinueFlashLogic, nullptr,
     {{1016, 20003, 1}, {1032, 20003, 0}, {2249, 20003, 0}, {2250, 20004, 0}, {2300, 20004, 1}}},
    {"Flash", &FlashLogic, nullptr, {{1000, 5, 0, kAny, kAny, 0}, {9000, 5, 0, kAny, kAny, 0}}},
    {"AniAlphaForwardWithoutSet", &AniAlphaForwardLogic, nullptr,
     {{1000, 15, 0, 1, 0, 0}, {1150, 15, 0, 1, 127, 0}, {1300, 15, 0, 1, 255, 1}}},
    {"AniAlphaForwardCustom", &AniAlphaForwardCustomLogic, [](CLogic& l) { Times(l, 1000, 1100); },
     {{1000, 15, 0, 1, 0, 0}, {1100, 15, 0, 1, 255, 1}}},
    {"AniCycleWithoutAnimation", &AniCycle, nullptr,
     {{1000, 5, kAny, kAny, kAny, 0}, {2000, 5, kAny, kAny, kAny, 0}}},
    {"DirectFlyingNoCommand", &DirectFlyingObjectLogic,
     [](CLogic& l) {
       Times(l, 1000, 1200);
       // With this switch on, the transparency follows the flight: at 1100, 100 of the 200 ms are
       // gone and 127 is expected; at 1200 it is 255 and the sprite goes.
       l.m_aData[kLogicFadeSwitch] = 1;
     },
     {{1100, 90007, 0, 1, 127, 0}, {1200, 90007, 0, 1, 255, 1}},
     false},
};

// The case names become test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, NamedLogicTableTest, ::testing::ValuesIn(kLogicCases),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(NamedLogicTest, AttentionFlashAtTenFramesASecondIsDarkEightFramesAndLitThree) {
  CSprite* sprite = Make("AttentionFlashLogic", &AttentionFlashLogic);
  std::string seen;
  // A phase ends on the first frame that uses it up, and that frame still shows the old look. The
  // 750 dark ms therefore take 8 frames of 100 ms and the 250 lit ms take 3. From 1100 to 3200
  // there are 22 calls, two full rounds of 11.
  for (uint32_t t = 1100; t <= 3200; t += 100) {
    At(sprite, t);
    seen += Hidden(sprite) ? 'd' : 'l';
  }
  EXPECT_EQ(seen, "ddddddddlllddddddddlll");
}

TEST_F(NamedLogicTest, FadeInOutSignFadesOutAfterAClickAndGoes) {
  RecordingLinks links;
  CSprite* sprite = Make("FadeInOutSignLogic", &FadeInOutSignLogic);
  Times(*sprite->m_pLogic, 1000, 1200);
  At(sprite, 1200);
  At(sprite, 1300);
  ASSERT_EQ(sprite->m_pLogic->m_nState, 15);
  // The call at 1400 is the first to see the click and starts the fade out, which takes 200 ms
  // like the fade in: 1500 is half way with 127, and 1600 is the end.
  links.bInputSeen = true;
  At(sprite, 1400);
  EXPECT_EQ(sprite->m_pLogic->m_nState, 20002);
  At(sprite, 1500);
  EXPECT_EQ(sprite->m_nTransparency, 127);
  EXPECT_FALSE(Deleted(sprite));
  At(sprite, 1600);
  EXPECT_TRUE(Deleted(sprite));
}

TEST_F(NamedLogicTest, DirectFlightLandsAtItsEndAndPostsItsCommand) {
  CSprite* sprite = Make("DirectFlyingObjectLogic", &DirectFlyingObjectLogic);
  CLogic& l = *sprite->m_pLogic;
  Times(l, 1000, 1400);
  l.m_aData[kLogicX0] = 0;
  l.m_aData[kLogicX1] = 400;
  l.m_aData[kLogicY0] = 100;
  l.m_aData[kLogicY1] = 500;
  l.m_aData[kLogicCommandId] = 40123;
  l.m_aData[kLogicCommandParam] = -7;
  // A quarter of the 400 ms has passed: x is 0 + 400 / 4 = 100 and y is 100 + 400 / 4 = 200.
  At(sprite, 1100);
  EXPECT_EQ(sprite->m_nX, 100);
  EXPECT_EQ(sprite->m_nY, 200);
  EXPECT_TRUE(DrainCommands().empty());
  // This call comes 100 ms late. The sprite has to stop on its end point and not run on to (500,
  // 600), and the command is posted once.
  At(sprite, 1500);
  EXPECT_EQ(sprite->m_nX, 400);
  EXPECT_EQ(sprite->m_nY, 500);
  EXPECT_TRUE(Deleted(sprite));
  const auto commands = DrainCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].first, 40123u);
  EXPECT_EQ(commands[0].second, -7);
}

// A straight curve through (x, y) at every time.
std::unique_ptr<CFlightCurve> Flight(double startSeconds, double lengthSeconds, double y) {
  auto curve = std::make_unique<CFlightCurve>(startSeconds, lengthSeconds);
  EXPECT_TRUE(curve->Init(0.0, 0.0, false));
  EXPECT_TRUE(curve->AddPoint(0.0, 0.0, y));
  // x gains 1000 over 10000 units of time while y stays put, so time 2000 gives x 200 at whatever
  // height the test asks for.
  EXPECT_TRUE(curve->AddPoint(10000.0, 1000.0, y));
  return curve;
}

TEST_F(NamedLogicTest, FlightBelowTheFloorGoesAtOnceAndOnItFliesOn) {
  for (const int y : {818, 819}) {
    CSprite* sprite = Make("FlyingObjectLogic", &FlyingObjectLogic);
    GiveFlightCurve(sprite, Flight(0.0, 100.0, y));
    At(sprite, 2000);
    EXPECT_EQ(sprite->m_nX, 200) << y;
    // The limit lies between 818 and 819. The curve still has most of its 100 seconds left, so
    // only the height can end the flight, and x is 200 in both rounds because the sprite is moved
    // even when it goes.
    EXPECT_EQ(Deleted(sprite), y == 819) << y;
    g_ZanKel.m_pDynamicMgr->DeleteDynamic(sprite);
  }
}

TEST_F(NamedLogicTest, FlightEndsAfterItsLengthPostingItsCommandAndDropsTrails) {
  CSprite* sprite = Make("FlyingObjectLogic", &FlyingObjectLogic);
  g_ZanKel.m_pLogicMgr->Register(&AlphaTrailLogic, "AlphaTrailLogic", 0);
  // Start and length are in seconds while the clock is in milliseconds: the flight runs from 1000
  // to 1500. The call at 1500 still belongs to it, and the one at 1510 ends it.
  GiveFlightCurve(sprite, Flight(1.0, 0.5, 300));
  sprite->m_pLogic->m_aData[kLogicTrail] = 1;
  sprite->m_pLogic->m_aData[kLogicCommandId] = 555;
  for (uint32_t t = 1010; t <= 1500; t += 10) {
    At(sprite, t);
  }
  EXPECT_FALSE(Deleted(sprite));
  // The 25 ms are used up on every third frame of 10 ms, so trails appear at 1010, 1040 and so on
  // up to 1490, which makes 17.
  EXPECT_EQ(Count(1701), 17) << "one at once, then one every 25 ms of 10 ms frames";
  CDynamic* trail = WithId(1701).front();
  EXPECT_EQ(trail->m_nLayer, 9);
  // The slots are int32 but hold clock values; subtracting them as uint32_t stays right even when
  // the clock passes the sign bit between the two.
  EXPECT_EQ(static_cast<uint32_t>(trail->m_pLogic->m_aData[kLogicEndTime]) -
                static_cast<uint32_t>(trail->m_pLogic->m_aData[kLogicStartTime]),
            300u);
  EXPECT_TRUE(DrainCommands().empty());
  const int32_t x = sprite->m_nX;
  At(sprite, 1510);
  EXPECT_TRUE(Deleted(sprite));
  EXPECT_EQ(sprite->m_nX, x) << "the last call leaves the position";
  const auto commands = DrainCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].first, 555u);
}

// Counts its own destruction, so a test sees who freed it.
class CountedCurve : public CZanFuncBaseTXYDouble {
public:
  explicit CountedCurve(int* destroyed) : m_pDestroyed(destroyed) {}
  ~CountedCurve() override { ++*m_pDestroyed; }
  bool Evaluate(double time, double& x, double& y) override {
    // Makes x tell which time was passed in: x 200 means the logic asked for game time 2000.
    x = time / 10.0;
    y = 5.0;
    return true;
  }
  using CZanFuncBaseTXYDouble::Evaluate;
  // Points to a counter in the test, which has to outlive the curve.
  int* m_pDestroyed;
};

TEST_F(NamedLogicTest, CurvesAreFreedAtStateTwentyNineOnlyWhenOwned) {
  for (const bool owned : {true, false}) {
    int destroyed = 0;
    auto* curve = new CountedCurve(&destroyed);
    CSprite* sprite = Make("GenericZanFuncBaseTXYLogic", &GenericZanFuncBaseTXYLogic);
    GiveCurve(sprite, curve, owned);
    EXPECT_NE(sprite->m_dwKelFlags & CDynamic::kCallOnDelete, 0u) << "set at the hand-over";
    // This logic reads its end time from the start slot, so 3000 keeps the sprite in flight at
    // 2000.
    sprite->m_pLogic->m_aData[kLogicStartTime] = 3000;
    At(sprite, 2000);
    EXPECT_EQ(sprite->m_nX, 200);
    EXPECT_EQ(sprite->m_nY, 5);
    // kCallOnDelete makes the deletion call the logic a last time, which is its chance to free the
    // curve it owns.
    g_ZanKel.m_pDynamicMgr->DeleteDynamic(sprite);
    EXPECT_EQ(destroyed, owned ? 1 : 0) << owned;
    if (!owned) {
      // A curve that was only lent is still the test's to free; after an owned hand-over this
      // would free it twice.
      delete curve;
    }
  }
}

TEST_F(NamedLogicTest, AFlightDeletedBeforeItsFirstCallStillFreesItsCurve) {
  CSprite* sprite = Make("FlyingObjectLogic", &FlyingObjectLogic);
  // There is no call of At before the deletion, so freeing the curve must not depend on anything
  // the logic sets up in its first normal call.
  GiveFlightCurve(sprite, Flight(0.0, 1.0, 0));
  g_ZanKel.m_pDynamicMgr->DeleteDynamic(sprite);
  SUCCEED() << "LeakSanitizer reports the curve if it was not freed";
}

TEST_F(NamedLogicTest, GenericCurveEndsAtItsEndTimePostingItsCommand) {
  int destroyed = 0;
  CSprite* sprite = Make("GenericZanFuncBaseTXYLogic", &GenericZanFuncBaseTXYLogic);
  GiveCurve(sprite, new CountedCurve(&destroyed), true);
  // The end time itself already ends this curve: 1499 flies on and 1500 goes.
  sprite->m_pLogic->m_aData[kLogicStartTime] = 1500;
  sprite->m_pLogic->m_aData[kLogicCommandId] = 9;
  At(sprite, 1499);
  EXPECT_FALSE(Deleted(sprite));
  At(sprite, 1500);
  EXPECT_TRUE(Deleted(sprite));
  EXPECT_EQ(DrainCommands().size(), 1u);
}

TEST_F(NamedLogicTest, StateThirtyTwoChangesNothing) {
  const std::pair<const char*, KelLogicFn> logics[] = {
      {"AniCycle", &AniCycle}, {"FadeInDoNothing", &FadeInDoNothing},
      {"AlphaTrailLogic", &AlphaTrailLogic}, {"AlphaCycle", &AlphaCycle},
      {"FlyingObjectLogic", &FlyingObjectLogic},
      {"DirectFlyingObjectLogic", &DirectFlyingObjectLogic},
      {"AttentionFlashLogic", &AttentionFlashLogic}, {"ZoomFadeSignLogic", &ZoomFadeSignLogic},
      {"GoalSplashCenter", &GoalSplashCenter}, {"PerfectZoomFadeLogic", &PerfectZoomFadeLogic},
      {"DoNothingRemove", &DoNothingRemove}, {"TileFadeInLogic", &TileFadeInLogic},
      {"FadeInOutSignLogic", &FadeInOutSignLogic}, {"AniAlphaForwardLogic", &AniAlphaForwardLogic},
      {"AniAlphaForwardCustomLogic", &AniAlphaForwardCustomLogic},
      {"AniCycleRemove", &AniCycleRemove},
      {"AttentionContinueFlashLogic", &AttentionContinueFlashLogic}, {"FlashLogic", &FlashLogic},
      {"GenericZanFuncBaseTXYLogic", &GenericZanFuncBaseTXYLogic},
      {"PerfectLogic", &PerfectLogic}, {"GoalSplashFrame", &GoalSplashFrame},
  };
  for (const auto& [name, fn] : logics) {
    CSprite* sprite = Make(name, fn);
    // Forced before the first call, so a logic that did not test for this state would run its
    // normal start and change the state or the flags compared below.
    sprite->m_pLogic->m_nState = CLogic::kStateRenderSaved;
    const int32_t x = sprite->m_nX;
    // Taken after Make, since creating the sprite sets flags of its own.
    const uint32_t visual = sprite->m_dwVisualFlags;
    const uint32_t kel = sprite->m_dwKelFlags;
    const uint8_t transparency = sprite->m_nTransparency;
    At(sprite, 2000);
    EXPECT_EQ(sprite->m_pLogic->m_nState, CLogic::kStateRenderSaved) << name;
    EXPECT_EQ(sprite->m_nX, x) << name;
    EXPECT_EQ(sprite->m_dwVisualFlags, visual) << name;
    EXPECT_EQ(sprite->m_dwKelFlags, kel) << name;
    EXPECT_EQ(sprite->m_nTransparency, transparency) << name;
  }
}

TEST_F(NamedLogicTest, ZoomSignPlaysItsCuesByFrameAndGoesAfterItsZoom) {
  struct Case {
    int32_t frame;
    const char* hit;
    const char* zoom;
  };
  for (const Case& c : {Case{9, "GAME_SIGNS_HIT", "GAME_SIGNS_GOALMET"},
                        Case{12, "GAME_SIGNS_HITGOALNOTMET", "GAME_SIGNS_GOALNOTMET"},
                        Case{3, "GAME_SIGNS_HIT", "GAME_SIGNS_ZOOM"}}) {
    RecordingLinks links;
    m_Cues.Clear();
    CSprite* sign = Make("ZoomFadeSignLogic", &ZoomFadeSignLogic);
    sign->m_nFrame = c.frame;
    // The second call leaves part of these 100 ms and only makes the sign visible; the third uses
    // them up and starts the zoom.
    sign->m_pLogic->m_aData[kLogicCountdown] = 100;
    // Goes on from the shared clock, which the previous round has moved; starting at 1000 again
    // would make the unsigned frame time wrap.
    uint32_t t = g_dwGameTime;
    At(sign, t += 16);
    EXPECT_EQ(sign->m_pLogic->m_nState, 5) << "no kind: no fade in";
    At(sign, t += 50);
    EXPECT_FALSE(Hidden(sign));
    At(sign, t += 50);
    EXPECT_EQ(sign->m_pLogic->m_nState, 29712) << "zooming";
    EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{c.hit, c.zoom})) << c.frame;
    // The bound of 50 frames, 800 ms, turns a sign that never goes into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 50 && !Deleted(sign); ++i) {
      At(sign, t += 16);
    }
    EXPECT_TRUE(Deleted(sign)) << c.frame;
  }
}

TEST_F(NamedLogicTest, PerfectSignCountsDownZoomsAndLeavesThreeEchoes) {
  for (const uint8_t failed : {uint8_t{0}, uint8_t{1}}) {
    RecordingLinks links;
    m_Cues.Clear();
    g_bLevelFailed = failed;
    CSprite* sign = Make("PerfectLogic", &PerfectLogic);
    g_ZanKel.m_pLogicMgr->Register(&PerfectZoomFadeLogic, "PerfectZoomFadeLogic", 0);
    uint32_t t = g_dwGameTime;
    At(sign, t);
    EXPECT_EQ(sign->m_pLogic->m_nState, 15);
    At(sign, t += 1749);
    EXPECT_EQ(sign->m_pLogic->m_nState, 15);
    // The hold lasts 1750 ms from the first call: after 1749 the state is still 15, and one more
    // millisecond starts the zoom. The echoes come only with the call after that.
    At(sign, t += 1);
    EXPECT_EQ(sign->m_pLogic->m_nState, 90007);
    EXPECT_EQ(Count(8801), 0);
    At(sign, t += 16);
    EXPECT_EQ(Count(8801), 3);
    const std::vector<std::string> sounds = {"GAME_PERFECT_INTRO", "GAME_PERFECT_OUTRO"};
    // A failed level changes only the sound: the sign runs through the same states and leaves its
    // echoes, but plays neither cue.
    EXPECT_EQ(m_Cues.Names(), failed != 0 ? std::vector<std::string>{} : sounds);
    for (int i = 0; i < 60 && !Deleted(sign); ++i) {
      At(sign, t += 16);
    }
    EXPECT_TRUE(Deleted(sign));
    // Echoes left over from this round would spoil the next one, which expects none before its
    // zoom.
    g_ZanKel.m_pDynamicMgr->DeleteAll();
  }
}

TEST_F(NamedLogicTest, PerfectNumberWithoutItsNumberGoesAndAnswersFalse) {
  CSprite* sprite = Make("PerfectNumLogic", &PerfectNumLogic);
  // The answer 0 sets this case apart from the table, where each call has to answer 1.
  EXPECT_EQ(At(sprite, 1000), 0);
  EXPECT_TRUE(Deleted(sprite));
}

}  // namespace
