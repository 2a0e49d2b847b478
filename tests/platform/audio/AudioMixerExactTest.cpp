// The mixer's block loops against the plain per-frame loop they replace: for every sample
// format, a table of rates (at, divided from and off the output rate), gains (silent, below,
// at and above unity) and starting points, looping and one-shot, both must give the same
// output bit for bit, chunk after chunk, and leave the voice at the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ZanAudioMixer.h"

namespace {

constexpr uint32_t kOutputRate = 44100;

// One voice mixed frame by frame: the interpolation, gain and wrap written out per sample.
struct PlainVoice {
  const ZanAudioSamples* s;
  uint64_t step;
  ZanAudioGain gain;
  uint64_t position;
  bool looping;
  bool playing = true;

  int32_t Sample(uint32_t frame, int channel) const {
    const uint8_t* p = s->bytes.data() + static_cast<size_t>(frame) * s->BlockAlign();
    const int c = s->channels == 1 ? 0 : channel;
    if (s->bits == 8) {
      return (static_cast<int32_t>(p[c]) - 128) * 256;
    }
    return static_cast<int16_t>(static_cast<uint16_t>(p[2 * c] | (p[2 * c + 1] << 8)));
  }

  void Mix(std::vector<int32_t>& acc) {
    const uint32_t frames = s->Frames();
    const uint64_t end = static_cast<uint64_t>(frames) << 32;
    for (size_t i = 0; playing && i < acc.size() / 2; ++i) {
      const auto index = static_cast<uint32_t>(position >> 32);
      const uint32_t next = index + 1 < frames ? index + 1 : (looping ? 0 : index);
      const auto frac = static_cast<int32_t>((position >> 17) & 0x7fff);
      for (int c = 0; c < 2; ++c) {
        const int32_t a = Sample(index, c);
        const int32_t b = Sample(next, c);
        const int32_t v = a + (((b - a) * frac) >> 15);
        const int32_t g = c == 0 ? gain.left : gain.right;
        acc[2 * i + c] += static_cast<int32_t>((static_cast<int64_t>(v) * g) >> 16);
      }
      position += step;
      if (position >= end) {
        if (!looping) {
          position = 0;
          playing = false;
        } else {
          position %= end;
        }
      }
    }
  }
};

struct Format {
  uint16_t bits;
  uint16_t channels;
};

// Full-scale noise from a fixed seed, so every sample value and every difference occurs.
std::shared_ptr<ZanAudioSamples> Noise(Format format, uint32_t frames) {
  auto s = std::make_shared<ZanAudioSamples>();
  s->bits = format.bits;
  s->channels = format.channels;
  s->bytes.resize(static_cast<size_t>(frames) * s->BlockAlign());
  uint32_t seed = 12345;
  for (uint8_t& byte : s->bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<uint8_t>(seed >> 24);
  }
  return s;
}

struct ExactCase {
  uint32_t rate;
  int32_t volume;
  int32_t pan;
  uint32_t start;
  uint32_t frames;
};

const ExactCase kCases[] = {
    {44100, 0, 0, 0, 5000},        // at the output rate, unity
    {44100, -600, 300, 17, 4099},  // at the output rate, below unity, panned
    {22050, -1, 0, 3, 3001},       // half the output rate
    {11025, -2500, -1200, 0, 2203},
    {14700, -300, 0, 5, 1500},     // a third: no divided path, steps
    {48000, -100, 700, 0, 5003},   // above the output rate
    {32000, 0, -10000, 9, 777},    // one channel silenced by the pan
    {88200, -50, 0, 1, 6000},      // twice the output rate
    {7333, 0, 0, 0, 301},
    {44100, 600, 0, 2, 2500},      // above unity: the 64-bit products
    {22050, 1200, -400, 0, 1999},
    {44100, -10000, 0, 0, 1000},   // silence
    {44100, 0, 0, 0, 1},           // a single frame
    {150000, 0, 0, 0, 9},          // steps past several frames at once
};

const Format kFormats[] = {{16, 1}, {16, 2}, {8, 1}, {8, 2}};

class AudioMixerExactTest : public ::testing::TestWithParam<std::tuple<Format, ExactCase, bool>> {};

TEST_P(AudioMixerExactTest, BlocksMatchThePlainLoopBitForBit) {
  const auto [format, c, looping] = GetParam();
  const auto samples = Noise(format, c.frames);
  CZanAudioMixer mixer(kOutputRate);
  const auto id = mixer.AddVoice(samples, c.rate);
  mixer.SetVolumePan(id, c.volume, c.pan);
  mixer.SetPosition(id, c.start);
  mixer.Play(id, looping);
  PlainVoice plain{samples.get(), (static_cast<uint64_t>(c.rate) << 32) / kOutputRate,
                   ZanAudioGainFor(c.volume, c.pan),
                   c.start < c.frames ? static_cast<uint64_t>(c.start) << 32 : 0, looping};
  // Chunks of uneven sizes, so block and span edges fall everywhere; enough of them to wrap a
  // looping voice a few times.
  const uint32_t chunks[] = {1, 1024, 37, 511, 4096, 3, 2000, 4097};
  for (int round = 0; round < 3; ++round) {
    for (uint32_t n : chunks) {
      std::vector<int16_t> out(static_cast<size_t>(n) * 2);
      mixer.Mix(out.data(), n);
      std::vector<int32_t> acc(static_cast<size_t>(n) * 2, 0);
      plain.Mix(acc);
      std::vector<int16_t> expected(acc.size());
      std::transform(acc.begin(), acc.end(), expected.begin(), [](int32_t v) {
        return static_cast<int16_t>(std::clamp(v, -32768, 32767));
      });
      ASSERT_EQ(out, expected) << "round " << round << ", chunk of " << n;
      ASSERT_EQ(mixer.IsPlaying(id), plain.playing);
      ASSERT_EQ(mixer.GetPosition(id), static_cast<uint32_t>(plain.position >> 32));
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<AudioMixerExactTest::ParamType>& info) {
  const auto [format, c, looping] = info.param;
  auto level = [](int32_t v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); };
  return std::to_string(format.bits) + "bit" + std::to_string(format.channels) + "ch_" +
         std::to_string(c.rate) + "Hz_vol" + level(c.volume) + "_pan" + level(c.pan) + "_at" +
         std::to_string(c.start) + "_of" + std::to_string(c.frames) +
         (looping ? "_looping" : "_once");
}

INSTANTIATE_TEST_SUITE_P(RatesGainsAndFormats, AudioMixerExactTest,
                         ::testing::Combine(::testing::ValuesIn(kFormats),
                                            ::testing::ValuesIn(kCases), ::testing::Bool()),
                         CaseName);

}  // namespace
