#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/ZanAudioMixer.h"

#include "Paired.h"

namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kSeconds = 10;
constexpr uint32_t kChunk = 1024;
constexpr int kVoices = 32;
constexpr uint32_t kRates[] = {11025, 22050, 44100, 48000};

// A looping voice holds one second; a one-shot holds the whole ten, so every voice plays
// throughout.
std::shared_ptr<ZanAudioSamples> Tone(uint32_t rate, uint32_t seconds, int voice) {
  auto s = std::make_shared<ZanAudioSamples>();
  s->channels = static_cast<uint16_t>(voice % 3 == 0 ? 2 : 1);
  uint32_t frames = rate * seconds;
  s->bytes.resize(static_cast<size_t>(frames) * s->BlockAlign());
  auto* out = reinterpret_cast<int16_t*>(s->bytes.data());
  for (uint32_t i = 0; i < frames * s->channels; ++i) {
    out[i] =
        static_cast<int16_t>(800 * std::sin(2 * std::numbers::pi * (200 + 20 * voice) * i / rate));
  }
  return s;
}

struct Scene {
  CZanAudioMixer mixer{kOutputRate};
  std::vector<std::shared_ptr<ZanAudioSamples>> samples;
  std::vector<uint32_t> rates;
  std::vector<CZanAudioMixer::VoiceId> ids;

  Scene() {
    for (int v = 0; v < kVoices; ++v) {
      uint32_t rate = kRates[v % 4];
      bool looping = v % 2 == 0;
      samples.push_back(Tone(rate, looping ? 1 : kSeconds + 1, v));
      rates.push_back(rate);
      ids.push_back(mixer.AddVoice(samples.back(), rate));
      mixer.SetVolumePan(ids.back(), -100 * (v % 10), 500 * (v % 5) - 1000);
    }
  }
  void Restart() {
    for (int v = 0; v < kVoices; ++v) {
      mixer.SetPosition(ids[v], 0);
      mixer.Play(ids[v], v % 2 == 0);
    }
  }
};

// Ten seconds of output through the mixer.
void MixTenSeconds(Scene& scene, std::vector<int16_t>& out) {
  scene.Restart();
  for (uint32_t done = 0; done < kOutputRate * kSeconds; done += kChunk) {
    scene.mixer.Mix(out.data(), kChunk);
    benchmark::DoNotOptimize(out.data());
  }
}

void Clamp(const std::vector<int32_t>& acc, std::vector<int16_t>& out) {
  for (size_t i = 0; i < acc.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
  }
  benchmark::DoNotOptimize(out.data());
}

// The comparator: the voices' samples summed in contiguous runs (a voice wraps at most once a
// chunk), the way a C++ programmer would write a mixer the compiler turns into vector adds.
void AddInRuns(std::vector<int32_t>& acc, const int16_t* in, size_t count, size_t& pos) {
  for (size_t filled = 0; filled < acc.size();) {
    const size_t run = std::min(acc.size() - filled, count - pos);
    int32_t* to = acc.data() + filled;
    const int16_t* from = in + pos;
    for (size_t i = 0; i < run; ++i) {
      to[i] += from[i];
    }
    filled += run;
    pos = pos + run < count ? pos + run : 0;
  }
}

// Ten seconds of the voices' samples summed in order, without resampling, interpolation or
// gain.
void SumTenSeconds(const Scene& scene, std::vector<int32_t>& acc, std::vector<int16_t>& out) {
  std::vector<size_t> pos(kVoices, 0);
  for (uint32_t done = 0; done < kOutputRate * kSeconds; done += kChunk) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int v = 0; v < kVoices; ++v) {
      const ZanAudioSamples& s = *scene.samples[v];
      AddInRuns(acc, reinterpret_cast<const int16_t*>(s.bytes.data()), s.bytes.size() / 2, pos[v]);
    }
    Clamp(acc, out);
  }
}

void BM_Mix32VoicesOverVectorSum(benchmark::State& state) {
  Scene scene;
  std::vector<int16_t> out(kChunk * 2);
  std::vector<int32_t> acc(kChunk * 2);
  bench::RunPaired(
      state, "a vectorisable sum of the same voices (contiguous runs, no resampling or gain)",
      [&] { MixTenSeconds(scene, out); }, [&] { SumTenSeconds(scene, acc, out); });
}
BENCHMARK(BM_Mix32VoicesOverVectorSum)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
