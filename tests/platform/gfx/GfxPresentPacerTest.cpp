#include "platform/gfx/GfxPresentPacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/PaceClockFake.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr nanoseconds kInterval = milliseconds(16);
constexpr nanoseconds kSlack = CGfxPresentPacer::kDrawSlack;

// One frame: the time from the previous present to its first drawing, the drawing, the present
// itself, and how long the pacer is expected to sleep after it.
struct Frame {
  nanoseconds gap;
  nanoseconds work;
  nanoseconds present;
  nanoseconds sleep;
};

struct PacingCase {
  const char* name;
  nanoseconds interval;
  bool rendererWaits;
  nanoseconds oversleep;
  std::vector<Frame> frames;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class GfxPresentPacerTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(GfxPresentPacerTest, SleepsOutTheRestOfTheIntervalOnlyWhereNothingElseWaits) {
  const PacingCase& c = GetParam();
  PaceClockFake clock;
  clock.oversleep = c.oversleep;
  CGfxPresentPacer pacer(clock.Seam());
  pacer.Start(c.interval, c.rendererWaits);
  for (size_t i = 0; i < c.frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    const Frame& frame = c.frames[i];
    clock.now += frame.gap;
    pacer.FrameBegun();
    clock.now += frame.work;
    pacer.FrameBegun();
    clock.now += frame.present;
    clock.sleeps.clear();
    pacer.AfterPresent();
    EXPECT_EQ(clock.sleeps, frame.sleep.count() > 0 ? std::vector{frame.sleep}
                                                    : std::vector<nanoseconds>{});
  }
}

std::vector<Frame> Repeat(Frame frame, int times) { return std::vector<Frame>(times, frame); }

std::vector<Frame> Concat(std::vector<Frame> a, const std::vector<Frame>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr nanoseconds k0{0};
constexpr nanoseconds kWork = milliseconds(2);
// The first frame has no present before it: only its own drawing counts.
constexpr Frame kFirst{k0, kWork, k0, kInterval - kSlack - kWork};
constexpr Frame kShort{k0, kWork, k0, kInterval - kWork};

INSTANTIATE_TEST_SUITE_P(
    Cases, GfxPresentPacerTest,
    testing::Values(
        PacingCase{"ShortFramesWaitOutTheInterval", kInterval, false, k0,
                   Concat({kFirst}, Repeat(kShort, 4))},
        // The caller waited 3 ms before drawing (its own pacing, or the machine was busy): the
        // present still comes a whole interval, less the slack, after the drawing began.
        PacingCase{"ADelayBeforeDrawingMovesThePresentLater", kInterval, false, k0,
                   {kFirst,
                    {milliseconds(3), kWork, k0, kInterval - kSlack - kWork},
                    kShort}},
        // A small oversleep is made up in the next frame, so the beat holds.
        PacingCase{"ASmallOversleepIsMadeUp", kInterval, false, std::chrono::microseconds(300),
                   Concat({kFirst}, Repeat({k0, kWork, k0, kInterval - kWork -
                                                              std::chrono::microseconds(300)},
                                           3))},
        // Of a longer one only the slack is, so no frame is cut below the caller's minimum.
        PacingCase{"ALongOversleepIsMadeUpOnlyByTheSlack", kInterval, false, milliseconds(1),
                   Concat({kFirst}, Repeat({k0, kWork, k0, kInterval - kWork - kSlack}, 3))},
        PacingCase{"ALongFrameShowsAtOnce", kInterval, false, k0,
                   {kFirst, {k0, milliseconds(20), milliseconds(1), k0}, kShort}},
        PacingCase{"ImmediatePresentsNeverWait", k0, false, k0, Repeat({k0, kWork, k0, k0}, 12)},
        // A renderer that waits for the retrace itself is left to it.
        PacingCase{"ARendererThatWaitsIsTrusted", kInterval, true, k0,
                   Repeat({k0, kWork, kInterval - kWork, k0}, 20)},
        // One that says it waits but comes back at once is found out after eight more presents.
        PacingCase{"ARendererThatOnlySaysItWaitsIsFoundOut", kInterval, true, k0,
                   Concat(Repeat({k0, kWork, k0, k0}, 9), Repeat(kShort, 4))}),
    [](const testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST(GfxRefreshIntervalTest, UnknownRatesCountAsSixtyHertz) {
  EXPECT_EQ(GfxRefreshInterval(60), nanoseconds(16'666'666));
  EXPECT_EQ(GfxRefreshInterval(0), GfxRefreshInterval(60));
  EXPECT_EQ(GfxRefreshInterval(120), nanoseconds(8'333'333));
}

}  // namespace
