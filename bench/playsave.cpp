// Saving a game mid-level into the saved-game buffer (every section framed, built in the scratch
// block and copied over) beside a plain copy of the same bytes; the save should stay well under a
// millisecond, so the autosave every second of play costs nothing the player sees. And loading
// the queued actions' table, most of every saved game, beside a plain copy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Paired.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/save/PlaySaveBlock.h"
#include "support/PlaySaveGame.h"

namespace {

void SaveBesideCopy(benchmark::State& state) {
  PlayStateFields& fields = OpenPlaySaveGame();
  const std::vector<uint8_t> stream = SavePlaySaveGame();
  std::vector<uint8_t> buffer(512512);
  std::vector<uint8_t> copy(stream.size());
  bench::RunPaired(
      state, "memcpy of the saved bytes",
      [&] {
        benchmark::DoNotOptimize(
            g_PlaySaveBlock.Save(buffer.data(), buffer.data() + buffer.size(), fields));
      },
      [&] {
        std::memcpy(copy.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
      });
  state.counters["stream_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(SaveBesideCopy)->Unit(benchmark::kMicrosecond);

void ActionTableLoadBesideCopy(benchmark::State& state) {
  std::vector<uint8_t> stream(CActionMgr::kSavedSize);
  for (size_t i = 0; i < stream.size(); ++i) {
    stream[i] = static_cast<uint8_t>(i * 151 + 3);
  }
  std::vector<uint8_t> copy(stream.size());
  bench::RunPaired(
      state, "memcpy of the table's bytes",
      [&] {
        benchmark::DoNotOptimize(g_ActionMgr.Load(stream.data(), stream.data() + stream.size()));
        benchmark::ClobberMemory();
      },
      [&] {
        std::memcpy(copy.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
      });
  state.counters["table_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(ActionTableLoadBesideCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
