// A minute of play (3,600 frames of 16 ms) through the play harness: a Delivery level with a
// docked ship and a scripted player, timing each frame's gameplay update (ships, purge, belt,
// grabber and the control manager), and the same frames with those updates left out; the
// counters give the mean and the slowest frame of each in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "gameplay/common/GameplayGlobals.h"
#include "support/PlaySim.h"
#include "support/SimPlayer.h"

namespace {

constexpr int32_t kMinute = 3600;

struct FrameTimes {
  double update = 0;
  double slowestUpdate = 0;
  double frame = 0;
  double slowestFrame = 0;
};

FrameTimes AMinute(bool managers) {
  PlaySim::Options options;
  // The cues find no sound: the figures time the game's work, not the tests' ear on the audio.
  options.bHearCues = false;
  PlaySim sim(options);
  sim.StartLevel(kPlayModeDelivery, 4, 2024);
  sim.DockShip();
  sim.bManagers = managers;
  SimPlayer player(false);
  FrameTimes times;
  for (int32_t i = 0; i < kMinute; ++i) {
    const auto inputs = player.At(sim.FrameCount());
    const auto start = std::chrono::steady_clock::now();
    sim.Frame(inputs);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.frame += ms / kMinute;
    times.slowestFrame = std::max(times.slowestFrame, ms);
    times.update += sim.LastUpdateMs() / kMinute;
    times.slowestUpdate = std::max(times.slowestUpdate, sim.LastUpdateMs());
  }
  return times;
}

void BM_AMinuteOfPlay(benchmark::State& state) {
  FrameTimes with;
  FrameTimes without;
  for (auto _ : state) {
    with = AMinute(true);
    without = AMinute(false);
  }
  state.counters["update_mean_ms"] = with.update;
  state.counters["update_slowest_ms"] = with.slowestUpdate;
  state.counters["frame_mean_ms"] = with.frame;
  state.counters["frame_slowest_ms"] = with.slowestFrame;
  state.counters["without_frame_mean_ms"] = without.frame;
  state.counters["without_frame_slowest_ms"] = without.slowestFrame;
}

BENCHMARK(BM_AMinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
