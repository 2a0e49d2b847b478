#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/ogg/ZanOggVorbisDecode.h"
#include "support/OggWriter.h"

namespace {

// Ten seconds of 44.1 kHz stereo, encoded once for every benchmark of the process.
const std::vector<uint8_t>& TenSeconds() {
  static const std::vector<uint8_t> bytes = [] {
    ZanTestOgg::Spec spec;
    spec.rate = 44100;
    spec.channels = 2;
    spec.samples = ZanTestOgg::Sine(330, spec.rate, spec.rate * 10, 2, 0.4f);
    return ZanTestOgg::MakeOgg(spec);
  }();
  return bytes;
}

void BM_DecodeOggVorbisMemory(benchmark::State& state) {
  const std::vector<uint8_t>& ogg = TenSeconds();
  for (auto _ : state) {
    std::unique_ptr<WAVEFORMATEX> format;
    std::unique_ptr<uint8_t[]> pcm;
    uint32_t size = 0;
    const int r = Zan_DecodeOggVorbisMemory(format, pcm, ogg.data(), static_cast<uint32_t>(ogg.size()),
                                            size, kZanOggNoRateLimit, 0);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(pcm.get());
  }
}
BENCHMARK(BM_DecodeOggVorbisMemory)->Unit(benchmark::kMillisecond);

// The library's own whole-file read into memory, for comparison.
void BM_VorbisfileReadIntoMemory(benchmark::State& state) {
  const std::vector<uint8_t>& ogg = TenSeconds();
  std::vector<char> out(44100 * 10 * 4 + 65536);
  for (auto _ : state) {
    ZanTestOgg::MemorySource memory{&ogg};
    OggVorbis_File file;
    ov_open_callbacks(&memory, &file, nullptr, 0, ZanTestOgg::MemoryCallbacks());
    size_t pos = 0;
    int section = 0;
    long n;
    while ((n = ov_read(&file, out.data() + pos, static_cast<int>(std::min<size_t>(4096, out.size() - pos)),
                        0, 2, 1, &section)) > 0) {
      pos += static_cast<size_t>(n);
    }
    ov_clear(&file);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_VorbisfileReadIntoMemory)->Unit(benchmark::kMillisecond);

}  // namespace
