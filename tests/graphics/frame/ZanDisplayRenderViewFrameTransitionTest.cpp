/*
 * Drives the frame's screen transitions and the fades to and from black on a fake clock, and
 * judges them by the records the null graphics backend keeps. SetUp learns the texture handles of
 * the work and snapshot surfaces, Frame1 renders one frame and turns its records into draws, and
 * the tests compare these with expected alpha and offsets. The order in a test is to start a
 * transition, advance the clock, then render, since progress follows the clock and a finished
 * transition is closed by the frame that draws its end. The later tests cover refusals, ownership
 * of transition functions, the blocking wait and the stepped fades.
 */
#include <string>
#include <vector>

#include "graphics/frame/FrameTestFixture.h"

namespace {

constexpr float kSx = 1281.0f / 1365.0f;
constexpr float kSy = 721.0f / 768.0f;

enum class Surf { Work, Snap };

// One draw of the composed screen: which surface, its alpha and its offset from the centre.
struct Draw {
  Surf surf;
  int alpha;
  // The zero defaults let cases without movement give just surface and alpha, as in {W, 255}.
  float dx = 0, dy = 0;
};

struct ComposeCase {
  const char* name;
  int type;
  uint32_t flags;
  int ms;
  std::vector<Draw> draws;
  // False in the cases that render at the full 1000 ms: that frame still draws the final picture,
  // and the transition is inactive after it.
  bool activeAfter = true;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ComposeCase& c, std::ostream* out) { *out << c.name; }

class TransitionTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_TRUE(InitPlain(1280, 720));
    // The snapshot copies the work surface: its target and its draw name both.
    GfxNullRecords().clear();
    ASSERT_TRUE(Frame()->SnapshotScreen());
    for (const ZanGfxRecord& r : GfxNullRecords()) {
      // Only the first target counts; a later SetTarget in the same records must not overwrite the
      // snapshot's handle.
      if (r.kind == EGfxRecord::SetTarget && m_nSnap == 0) {
        m_nSnap = r.tex;
      }
      if (r.kind == EGfxRecord::Draw) {
        m_nWork = r.tex;
      }
    }
  }

  // The composition draws of one frame.
  std::vector<Draw> Frame1() {
    // Dropping the old records first limits the result to this one frame, so callers need not
    // clear them.
    GfxNullRecords().clear();
    EXPECT_TRUE(Frame()->BeginDrawing(false));
    Frame()->EndDrawing();
    std::vector<Draw> out;
    for (const ZanGfxRecord& r : GfxNullRecords()) {
      // Draws of other textures are skipped, so whatever passes here and is not the work surface
      // must be the snapshot.
      if (r.kind != EGfxRecord::Draw || (r.tex != m_nWork && r.tex != m_nSnap)) {
        continue;
      }
      const ZanGfxVertex& v = r.vertices[0];
      // Subtracts the place where the first vertex of an unmoved, centred quad lies, about (-0.03,
      // -0.5), so that a resting screen gives offset 0, 0.
      out.push_back({r.tex == m_nWork ? Surf::Work : Surf::Snap, v.a, v.x - (640 - 682 * kSx),
                     v.y - (360 - 384 * kSy)});
    }
    return out;
  }

  ZanGfxNativeTex m_nWork = 0;
  ZanGfxNativeTex m_nSnap = 0;
};

class ComposeTest : public TransitionTest, public testing::WithParamInterface<ComposeCase> {};

TEST_P(ComposeTest, ProgressGivesColourAndOffsets) {
  const ComposeCase& c = GetParam();
  ASSERT_TRUE(Frame()->StartTransition(1000, c.type, c.flags, nullptr, nullptr));
  // The clock moves only after the start, so ms is the exact age of the transition when the frame
  // is drawn.
  m_Clock.Advance(static_cast<uint64_t>(c.ms));
  const std::vector<Draw> draws = Frame1();
  // Fatal on a mismatch, because the loop indexes both lists with the same i. Their order matters
  // too: it is the drawing order, so in a cross-fade the snapshot lies under the work surface.
  ASSERT_EQ(draws.size(), c.draws.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "draw " << i);
    EXPECT_EQ(draws[i].surf, c.draws[i].surf);
    EXPECT_EQ(draws[i].alpha, c.draws[i].alpha);
    // The offsets come from float arithmetic on scaled positions, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(draws[i].dx, c.draws[i].dx, 1e-3);
    EXPECT_NEAR(draws[i].dy, c.draws[i].dy, 1e-3);
  }
  EXPECT_EQ(Frame()->m_bTransitionActive, c.activeAfter);
}

const Surf W = Surf::Work;
const Surf S = Surf::Snap;

// Each transition lasts 1000 ms, so 250 ms is progress 0.25. A fade-in then has alpha 255 * 0.25 =
// 63.75, cut to 63. Type 3 fades out in its first half and in during the second, so at 250 ms it
// is halfway out, at 127; flag 4 makes that first half use the work surface instead of the
// snapshot. From the bottom at 250 ms, the new screen still has 720 * 0.75 = 540 to go and the old
// one has moved up 180.
INSTANTIATE_TEST_SUITE_P(
    Types, ComposeTest,
    testing::Values(
        ComposeCase{"FadeOutStart", 1, 0, 0, {{W, 255}}},
        ComposeCase{"FadeOutHalf", 1, 0, 500, {{W, 128}}},
        ComposeCase{"FadeOutEnd", 1, 0, 1000, {{W, 0}}, false},
        ComposeCase{"FadeInQuarter", 2, 0, 250, {{W, 63}}},
        ComposeCase{"FadeInEnd", 2, 0, 1000, {{W, 255}}, false},
        ComposeCase{"OutInQuarter", 3, 0, 250, {{S, 127}}},
        ComposeCase{"OutInQuarterNewScreen", 3, 4, 250, {{W, 127}}},
        ComposeCase{"OutInHalf", 3, 0, 500, {{W, 0}}},
        ComposeCase{"OutInThreeQuarters", 3, 0, 750, {{W, 128}}},
        ComposeCase{"FromRightStart", 4, 0, 0, {{W, 255, 1280, 0}, {S, 255, 0, 0}}},
        ComposeCase{"FromRightHalf", 4, 0, 500, {{W, 255, 640, 0}, {S, 255, -640, 0}}},
        ComposeCase{"FromLeftHalf", 5, 0, 500, {{W, 255, -640, 0}, {S, 255, 640, 0}}},
        ComposeCase{"FromBottomQuarter", 6, 0, 250, {{W, 255, 0, 540}, {S, 255, 0, -180}}},
        ComposeCase{"FromTopHalf", 7, 0, 500, {{W, 255, 0, -360}, {S, 255, 0, 360}}},
        ComposeCase{"FromTopEnd", 7, 0, 1000, {{W, 255}}, false},
        ComposeCase{"CrossStart", 8, 0, 0, {{S, 255}, {W, 0}}},
        ComposeCase{"CrossHalf", 8, 0, 500, {{S, 255}, {W, 127}}},
        ComposeCase{"CrossThreeQuarters", 8, 0, 750, {{S, 255}, {W, 191}}},
        ComposeCase{"CrossEnd", 8, 0, 1000, {{W, 255}}, false}),
    [](const testing::TestParamInfo<ComposeCase>& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, SlidesWithoutSnapshotDrawOnlyTheNewScreen) {
  // Initialises the frame again without a snapshot. The handles SetUp stored belong to the earlier
  // initialisation, so this test counts every draw itself instead of calling Frame1.
  ASSERT_TRUE(InitPlain(1280, 720, kZanFrameNoSnapshot));
  ASSERT_TRUE(Frame()->StartTransition(1000, 4, 0, nullptr, nullptr));
  m_Clock.Advance(500);
  GfxNullRecords().clear();
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->EndDrawing();
  int draws = 0;
  for (const ZanGfxRecord& r : GfxNullRecords()) {
    draws += r.kind == EGfxRecord::Draw ? 1 : 0;
  }
  EXPECT_EQ(draws, 1);
}

TEST_F(TransitionTest, ClearsTheDeviceToBlackOnlyDuringATransition) {
  const auto blackClears = [] {
    int clears = 0;
    for (const ZanGfxRecord& r : GfxNullRecords()) {
      // The right edge of 1280 restricts the count to fills reaching the full screen width.
      clears += r.kind == EGfxRecord::Fill && r.argb == 0xff000000 && r.rect.right == 1280 ? 1 : 0;
    }
    return clears;
  };
  Frame1();
  EXPECT_EQ(blackClears(), 0);
  ASSERT_TRUE(Frame()->StartTransition(1000, 8, 0, nullptr, nullptr));
  Frame1();
  EXPECT_EQ(blackClears(), 1);
}

TEST_F(TransitionTest, RefusalsKeepTheSnapshotFlag) {
  // Set by hand so that a refused start which consumed the flag would show at the end.
  g_bTransitionSnapshotTaken = true;
  // Kinds here stop at 6, while the frame's own types go up to 8: kind 6 corresponds to type 8.
  EXPECT_FALSE(ZanDisplayStartTransition(7, 1000));
  EXPECT_FALSE(ZanDisplayStartTransition(0, 1000));
  EXPECT_FALSE(ZanDisplayStartTransition(1, 0));
  EXPECT_FALSE(ZanDisplayStartTransition(1, -1));
  EXPECT_FALSE(ZanDisplayStartTransition(1, INT64_MIN));
  // In 100 ns units, as the frame keeps durations, this many milliseconds would not fit in 64
  // bits.
  EXPECT_FALSE(ZanDisplayStartTransition(1, INT64_MAX));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  // Valid arguments this time; the start is refused because a drawing is open.
  EXPECT_FALSE(ZanDisplayStartTransition(1, 1000));
  Frame()->EndDrawing();
  EXPECT_TRUE(g_bTransitionSnapshotTaken);
  EXPECT_FALSE(Frame()->m_bTransitionActive);
  EXPECT_FALSE(Frame()->StartTransition(1000, 9, 0, nullptr, nullptr));
}

TEST_F(TransitionTest, TakenSnapshotIsKeptAndPresentationReleased) {
  ASSERT_TRUE(Frame()->SnapshotScreen());
  Frame()->m_bHoldPresentation = true;
  g_bTransitionSnapshotTaken = true;
  // Cleared after the explicit snapshot, so any record found below could only come from the start
  // call.
  GfxNullRecords().clear();
  ASSERT_TRUE(ZanDisplayStartTransition(6, 1000));
  // Kind 6 is the cross-fade; the snapshot was not taken again.
  EXPECT_TRUE(GfxNullRecords().empty());
  EXPECT_FALSE(g_bTransitionSnapshotTaken);
  EXPECT_FALSE(Frame()->m_bHoldPresentation);
  m_Clock.Advance(500);
  const std::vector<Draw> draws = Frame1();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].alpha, 127);
  // Without a taken snapshot the transition takes one itself.
  GfxNullRecords().clear();
  ASSERT_TRUE(ZanDisplayStartTransition(1, 1000));
  EXPECT_FALSE(GfxNullRecords().empty());
}

// A function that counts its calls and its end.
struct Counts {
  int begins = 0;
  int ends = 0;
  int deleted = 0;
};

class CountingFunc : public CZanDisplayRenderViewFrameDefaultTransitionFunc {
public:
  explicit CountingFunc(Counts* counts) : m_pCounts(counts) {}
  // Writes through the pointer, so the Counts must outlive the function; the tests declare it
  // first.
  ~CountingFunc() override { ++m_pCounts->deleted; }
  void Begin() override { ++m_pCounts->begins; }
  void End() override { ++m_pCounts->ends; }
  Counts* m_pCounts;
};

CountingFunc* HeapFunc(Counts* counts) {
  auto* func = new CountingFunc(counts);
  // Marks the object as one that may be deleted on release. It is used together with transition
  // flag 2, which asks the frame to release the function.
  func->SetHeapOwned(true);
  return func;
}

TEST_F(TransitionTest, FunctionsAreReleasedWhenAsked) {
  Counts kept;
  CountingFunc stack(&kept);
  ASSERT_TRUE(Frame()->StartTransition(100, 2, 0, &stack, nullptr));
  // The frame hands the function its duration in 100 ns units: 100 ms * 10,000 = 1,000,000.
  EXPECT_EQ(stack.m_nDuration, 1'000'000);
  EXPECT_EQ(stack.m_nTransitionType, 2);
  m_Clock.Advance(100);
  Frame1();
  EXPECT_EQ(kept.begins, 1);
  EXPECT_EQ(kept.ends, 1);
  // Flag 2 was not passed, so the frame leaves the stack object alone after End.
  EXPECT_EQ(kept.deleted, 0);
  Counts released;
  ASSERT_TRUE(Frame()->StartTransition(100, 2, 2, HeapFunc(&released), nullptr));
  m_Clock.Advance(100);
  Frame1();
  EXPECT_EQ(released.ends, 1);
  EXPECT_EQ(released.deleted, 1);
}

TEST_F(TransitionTest, ReplacedTransitionReleasesItsFunctionWithoutEnd) {
  Counts first;
  ASSERT_TRUE(Frame()->StartTransition(1000, 2, 2, HeapFunc(&first), nullptr));
  ASSERT_TRUE(Frame()->StartTransition(1000, 1, 0, nullptr, nullptr));
  // A replaced transition never reached its end, so End is not called, yet the function is still
  // deleted.
  EXPECT_EQ(first.ends, 0);
  EXPECT_EQ(first.deleted, 1);
  Counts second;
  ASSERT_TRUE(Frame()->StartTransition(1000, 2, 2, HeapFunc(&second), nullptr));
  // Term ends it like its time would.
  Frame()->Term();
  EXPECT_EQ(second.ends, 1);
  EXPECT_EQ(second.deleted, 1);
}

TEST_F(TransitionTest, ExponentialFunctionShapesProgress) {
  CZanDisplayRenderViewFrameExponentialTransitionFunc func(2.0);
  func.m_nDuration = 10'000'000;
  EXPECT_DOUBLE_EQ(func.Evaluate(0.5), 0.25);
  // Input is held to the range before the power is taken: -1 squared would otherwise give 1, not
  // 0.
  EXPECT_DOUBLE_EQ(func.Evaluate(-1.0), 0.0);
  EXPECT_DOUBLE_EQ(func.Evaluate(1.0), 1.0);
  EXPECT_FLOAT_EQ(func.Evaluate(0.5f), 0.25f);
  EXPECT_EQ(func.Evaluate(int64_t{3}), 1);
  EXPECT_EQ(func.Evaluate(int32_t{0}), 0);
  // Progress through the frame: a quarter of the way in at half time.
  auto* heap = new CZanDisplayRenderViewFrameExponentialTransitionFunc(2.0);
  heap->SetHeapOwned(true);
  ASSERT_TRUE(Frame()->StartTransition(1000, 2, 2, heap, nullptr));
  m_Clock.Advance(500);
  const std::vector<Draw> draws = Frame1();
  ASSERT_EQ(draws.size(), 1u);
  // Half time gives 0.5 squared = 0.25, and 255 * 0.25 is cut to 63, the same alpha as a linear
  // fade-in at a quarter.
  EXPECT_EQ(draws[0].alpha, 63);
}

TEST_F(TransitionTest, SystemTimeStepsDoNotMoveTheEnd) {
  ASSERT_TRUE(Frame()->StartTransition(1000, 2, 0, nullptr, nullptr));
  // One hour forward in 100 ns units; the later step goes back two hours. If progress followed
  // system time, the first would end the transition at once and the second would delay it.
  m_Clock.SetUtcFileTime(m_Clock.UtcFileTime() + 36'000'000'000ULL);
  Frame1();
  EXPECT_TRUE(Frame()->m_bTransitionActive);
  m_Clock.SetUtcFileTime(m_Clock.UtcFileTime() - 72'000'000'000ULL);
  m_Clock.Advance(999);
  Frame1();
  EXPECT_TRUE(Frame()->m_bTransitionActive);
  m_Clock.Advance(1);
  Frame1();
  EXPECT_FALSE(Frame()->m_bTransitionActive);
}

// What keeps the wait's passes from presenting.
struct WaitCase {
  const char* name;
  // A plain function pointer, so the table's lambdas cannot capture. They cast the fixture to
  // WaitTest, which is valid because WaitEndsOnTime passes itself.
  void (*stop)(TransitionTest&);
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class WaitTest : public TransitionTest, public testing::WithParamInterface<WaitCase> {
public:
  // Public forwarders, since the lambdas in the table stand outside the class and cannot reach
  // protected members.
  IDirect3DDevice9* TheDevice() { return Device(); }
  CZanDisplayRenderViewFrame* TheFrame() { return Frame(); }
  bool Plain(uint32_t flags) { return InitPlain(1024, 768, flags); }
};

TEST_P(WaitTest, WaitEndsOnTime) {
  GetParam().stop(*this);
  const uint64_t start = m_Clock.MonotonicMs();
  ASSERT_TRUE(Frame()->StartTransition(1000, 8, 0, nullptr, nullptr));
  int hooks = 0;
  ZanDisplaySetSoundFadeHook([&hooks] { ++hooks; });
  EXPECT_TRUE(ZanDisplayWaitTransition());
  EXPECT_FALSE(Frame()->m_bTransitionActive);
  EXPECT_FALSE(Frame()->IsPresentOnly());
  // One millisecond a pass that presented nothing; the pass at the end time ends it.
  EXPECT_EQ(m_Clock.MonotonicMs() - start, 1000u);
  // One pass for each millisecond from 0 to 1000, both ends included.
  EXPECT_EQ(hooks, 1001);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, WaitTest,
    testing::Values(WaitCase{"DeviceLost",
                             [](TransitionTest& t) {
                               static_cast<WaitTest&>(t).TheDevice()->SimulateDeviceLoss(1 << 20);
                             }},
                    WaitCase{"HoldPresentation",
                             [](TransitionTest& t) {
                               static_cast<WaitTest&>(t).TheFrame()->m_bHoldPresentation = true;
                             }},
                    WaitCase{"NoWorkSurface",
                             [](TransitionTest& t) {
                               ASSERT_TRUE(static_cast<WaitTest&>(t).Plain(kZanFrameNoWorkSurface));
                             }}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, WaitPresentsUntilTheEndDespiteAClockSetBack) {
  ASSERT_TRUE(Frame()->StartTransition(1000, 8, 0, nullptr, nullptr));
  int passes = 0;
  // Each pass stands for a 16 ms frame; the first one also sets the system clock back an hour.
  ZanDisplaySetSoundFadeHook([&] {
    if (passes++ == 0) {
      m_Clock.SetUtcFileTime(m_Clock.UtcFileTime() - 36'000'000'000ULL);
    }
    // Passes that present do not advance the fake clock themselves, so without this the wait would
    // never reach the end time.
    m_Clock.Advance(16);
  });
  const uint64_t presented = Frame()->GetPresentCount();
  EXPECT_TRUE(ZanDisplayWaitTransition());
  // Passes at 0, 16, ... 1008 ms: the last one presents the final frame and ends it.
  EXPECT_EQ(passes, 64);
  EXPECT_EQ(Frame()->GetPresentCount() - presented, 64u);
  // Without a transition the wait returns at once.
  EXPECT_TRUE(ZanDisplayWaitTransition());
  EXPECT_EQ(passes, 64);
}

// The overlay draws of the fades: placed at the work origin, the only draws there.
std::vector<int> OverlayAlphas() {
  std::vector<int> alphas;
  for (const ZanGfxRecord& r : GfxNullRecords()) {
    if (r.kind == EGfxRecord::Draw && r.vertices[0].x == 170.0f && r.vertices[0].y == 0.0f) {
      alphas.push_back(r.vertices[0].a);
    }
  }
  return alphas;
}

TEST_F(TransitionTest, FadeToBlackAndBackStepByStep) {
  // Puts the clock well past any earlier step, so the first wait has nothing left to wait for.
  m_Clock.SetNowMs(1000);
  GfxNullRecords().clear();
  EXPECT_TRUE(ZanDisplayFadeToBlack());
  EXPECT_EQ(OverlayAlphas(), std::vector<int>(60, 9));
  // The first wait finds the last one long past; the other 58 wait a whole 6 ms step.
  EXPECT_EQ(m_Clock.MonotonicMs(), 1000u + 58 * 6);
  // The fade to black leaves the drawing open. The steps back from black go on from there and
  // close it; a test that does not run them must call EndDrawing itself.
  EXPECT_TRUE(Frame()->IsDrawing());
  std::vector<int> alphas;
  bool more = true;
  int steps = 0;
  while (more) {
    GfxNullRecords().clear();
    more = ZanDisplayFadeFromBlackStep();
    const std::vector<int> drawn = OverlayAlphas();
    alphas.insert(alphas.end(), drawn.begin(), drawn.end());
    ++steps;
  }
  EXPECT_EQ(steps, 60);
  // Sixty calls draw only 59 overlays. The alphas fit 255 less the whole part of 255 * step / 60:
  // step 1 gives 255 - 4 = 251, step 59 gives 255 - 250 = 5, and step 60 reaches 0 with nothing to
  // draw.
  ASSERT_EQ(alphas.size(), 59u);
  EXPECT_EQ(alphas.front(), 251);
  EXPECT_EQ(alphas.back(), 5);
  EXPECT_FALSE(Frame()->IsDrawing());
  // Past the last step: nothing drawn, still over.
  GfxNullRecords().clear();
  EXPECT_FALSE(ZanDisplayFadeFromBlackStep());
  EXPECT_TRUE(OverlayAlphas().empty());
}

TEST_F(TransitionTest, StepWaitCountsAcrossTheTimerWrap) {
  ASSERT_TRUE(ZanDisplayFadeToBlack());
  Frame()->EndDrawing();
  // Three below the 32-bit limit: after 5 ms the low 32 bits read 2, and only an unsigned 32-bit
  // difference still yields 5.
  m_Clock.SetNowMs(0xffff'fffdULL);
  ZanDisplayFadeStepWait();
  // 5 ms later, past the 32-bit wrap: one more millisecond to the 6 ms step.
  m_Clock.Advance(5);
  const uint64_t before = m_Clock.MonotonicMs();
  ZanDisplayFadeStepWait();
  EXPECT_EQ(m_Clock.MonotonicMs() - before, 1u);
}

TEST_F(TransitionTest, FadeTextureIsMadeAgainAfterTheManagerGoes) {
  ASSERT_TRUE(ZanDisplayFadeToBlack());
  Frame()->EndDrawing();
  // Takes the device away together with the fade texture made by the first call.
  m_Mgr->Term();
  // No frame now: the fades draw nothing and keep their time.
  EXPECT_TRUE(ZanDisplayFadeToBlack());
  // The order matters: manager, then device, then frame, each needing the one before it.
  ASSERT_TRUE(m_Mgr->Init(m_hWnd));
  int status = 0;
  ASSERT_TRUE(View()->CreateDevice(false, 1280, 720, 0, &status));
  ASSERT_TRUE(InitPlain(1280, 720));
  GfxNullRecords().clear();
  ASSERT_TRUE(ZanDisplayFadeToBlack());
  // All 60 overlays show up again, which takes a texture made on the new device.
  EXPECT_EQ(OverlayAlphas().size(), 60u);
  Frame()->EndDrawing();
}

}  // namespace
