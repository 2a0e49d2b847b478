#include "platform/audio/ZanAudioMixer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kSilence = -10000;

int32_t GainFromHundredthsDb(int32_t level) {
  if (level <= kSilence) {
    return 0;
  }
  return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, level / 2000.0)));
}

struct Frame {
  int32_t left;
  int32_t right;
};

// One sample of a channel, as a signed 16-bit value.
template <int Bits>
int32_t ReadSample(const uint8_t* p) {
  if constexpr (Bits == 8) {
    return (static_cast<int32_t>(*p) - 128) * 256;
  } else if constexpr (std::endian::native == std::endian::little) {
    int16_t s;
    std::memcpy(&s, p, sizeof s);
    return s;
  } else {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
  }
}

template <int Bits, int Channels>
Frame ReadFrame(const uint8_t* bytes, size_t frame) {
  constexpr size_t kAlign = Channels * (Bits / 8);
  const uint8_t* p = bytes + frame * kAlign;
  const int32_t left = ReadSample<Bits>(p);
  return {left, Channels == 1 ? left : ReadSample<Bits>(p + Bits / 8)};
}

struct VoiceRun {
  const uint8_t* bytes;
  uint32_t frames;
  uint64_t step;
  int32_t gainLeft;
  int32_t gainRight;
};

// 15 fraction bits keep the interpolation product inside 32 bits.
int32_t Lerp(int32_t a, int32_t b, int32_t frac) { return a + (((b - a) * frac) >> 15); }
int32_t FracOf(uint64_t position) { return static_cast<int32_t>((position >> 17) & 0x7fff); }

// A gain of at most unity times a 16-bit sample stays inside 32 bits, which lets the sample
// loops run on 32-bit lanes; louder gains take the 64-bit product. Both round alike.
template <bool Wide>
int32_t Apply(int32_t sample, int32_t gain) {
  if constexpr (Wide) {
    return static_cast<int32_t>((static_cast<int64_t>(sample) * gain) >> 16);
  } else {
    return (sample * gain) >> 16;
  }
}

// The mixing loops below take count frames from position, none of which reads past the
// voice's last frame, so every frame interpolates towards the one after it with no wrap to test.

// Any rate, in blocks: the pair of frames each frame of a block interpolates between is copied
// out first, one frame at a time; the mixing loop then reads those pairs in order and counts
// the fractions on in 32 bits (the low half of the position holds them).
template <int Bits, int Channels, bool Wide>
[[gnu::always_inline]] inline void MixStepping(const VoiceRun& run, uint64_t position, int32_t* acc,
                                               size_t count) {
  constexpr size_t kAlign = Channels * (Bits / 8);
  constexpr size_t kPair = 2 * kAlign;
  constexpr size_t kBlock = 256;
  std::array<uint8_t, kBlock * kPair> pairs;
  for (size_t done = 0; done < count; done += kBlock) {
    const size_t n = std::min(kBlock, count - done);
    uint32_t fraction = static_cast<uint32_t>(position);
    for (size_t i = 0; i < n; ++i) {
      std::memcpy(pairs.data() + i * kPair,
                  run.bytes + static_cast<size_t>(position >> 32) * kAlign, kPair);
      position += run.step;
    }
    const uint8_t* __restrict from = pairs.data();
    int32_t* __restrict out = acc + 2 * done;
    for (size_t i = 0; i < n; ++i) {
      const int32_t frac = static_cast<int32_t>(fraction >> 17);
      const Frame a = ReadFrame<Bits, Channels>(from, 2 * i);
      const Frame b = ReadFrame<Bits, Channels>(from, 2 * i + 1);
      out[2 * i] += Apply<Wide>(Lerp(a.left, b.left, frac), run.gainLeft);
      out[2 * i + 1] += Apply<Wide>(Lerp(a.right, b.right, frac), run.gainRight);
      fraction += static_cast<uint32_t>(run.step);
    }
  }
}

// A rate of the output rate divided by Phases: each round of Phases frames moves the source on
// by exactly one frame, so frame r of every round keeps the fraction and the source offset (0
// or 1 frame) of the first round's frame r. A round's outputs are then fixed weightings of the
// same three source frames, a + (((b - a) * f) >> 15) being (a * (2^15 - f) + b * f) >> 15
// exactly, and each round is one set of lanes (phase by channel) over samples read in order.
template <int Phases, int Bits, int Channels, bool Wide>
[[gnu::always_inline]] inline void MixPhases(const VoiceRun& run, uint64_t position,
                                             int32_t* __restrict acc, size_t rounds) {
  constexpr size_t kAlign = Channels * (Bits / 8);
  constexpr int kLanes = 2 * Phases;
  constexpr int32_t kWhole = 1 << 15;
  const uint8_t* __restrict from = run.bytes + (position >> 32) * kAlign;
  std::array<int32_t, kLanes> first{};
  std::array<int32_t, kLanes> second{};
  std::array<int32_t, kLanes> third{};
  std::array<int32_t, kLanes> gain{};
  bool reachesThird = false;
  for (int r = 0; r < Phases; ++r) {
    const uint64_t at = position + run.step * r;
    const bool moved = (at >> 32) != (position >> 32);
    const int32_t frac = FracOf(at);
    reachesThird = reachesThird || moved;
    for (int c = 0; c < 2; ++c) {
      const int j = 2 * r + c;
      first[j] = moved ? 0 : kWhole - frac;
      second[j] = moved ? kWhole - frac : frac;
      third[j] = moved ? frac : 0;
      gain[j] = c == 0 ? run.gainLeft : run.gainRight;
    }
  }
  if (Phases == 1 && first[0] == kWhole) {
    // On whole frames at the output rate there is nothing to interpolate.
    for (size_t t = 0; t < rounds; ++t) {
      const Frame a = ReadFrame<Bits, Channels>(from, t);
      acc[2 * t] += Apply<Wide>(a.left, run.gainLeft);
      acc[2 * t + 1] += Apply<Wide>(a.right, run.gainRight);
    }
    return;
  }
  // Without a phase past the round's first frame the third frame, weighted 0, may lie past the
  // end; the second is read in its place.
  const size_t thirdOffset = (reachesThird ? 2 : 1) * kAlign;
  for (size_t t = 0; t < rounds; ++t) {
    const uint8_t* frame = from + t * kAlign;
    for (int j = 0; j < kLanes; ++j) {
      const size_t channel = Channels == 1 ? 0 : static_cast<size_t>(j & 1) * (Bits / 8);
      const int32_t s0 = ReadSample<Bits>(frame + channel);
      const int32_t s1 = ReadSample<Bits>(frame + kAlign + channel);
      const int32_t s2 = ReadSample<Bits>(frame + thirdOffset + channel);
      const int32_t mixed = (s0 * first[j] + s1 * second[j] + s2 * third[j]) >> 15;
      acc[kLanes * t + j] += Apply<Wide>(mixed, gain[j]);
    }
  }
}

// Whole rounds through MixPhases when the rate divides the output rate by Phases, the rest
// stepping; false when it does not.
template <int Phases, int Bits, int Channels, bool Wide>
[[gnu::always_inline]] inline bool MixDivided(const VoiceRun& run, uint64_t position, int32_t* acc,
                                              size_t count) {
  if (run.step * Phases != uint64_t{1} << 32) {
    return false;
  }
  const size_t rounds = count / Phases;
  MixPhases<Phases, Bits, Channels, Wide>(run, position, acc, rounds);
  const size_t done = rounds * Phases;
  MixStepping<Bits, Channels, Wide>(run, position + run.step * done, acc + 2 * done, count - done);
  return true;
}

template <int Bits, int Channels, bool Wide>
[[gnu::always_inline]] inline void MixSpan(const VoiceRun& run, uint64_t position, int32_t* acc,
                                           size_t count) {
  if (!MixDivided<1, Bits, Channels, Wide>(run, position, acc, count) &&
      !MixDivided<2, Bits, Channels, Wide>(run, position, acc, count) &&
      !MixDivided<4, Bits, Channels, Wide>(run, position, acc, count)) {
    MixStepping<Bits, Channels, Wide>(run, position, acc, count);
  }
}

// How many frames from position, at most count, stay before the voice's last frame.
uint32_t SpanBeforeLastFrame(const VoiceRun& run, uint64_t position, uint32_t count) {
  const uint64_t last = static_cast<uint64_t>(run.frames - 1) << 32;
  if (position >= last) {
    return 0;
  }
  if (run.step == 0) {
    return count;
  }
  const uint64_t fit = (last - position + run.step - 1) / run.step;
  return static_cast<uint32_t>(std::min<uint64_t>(fit, count));
}

// Mixes until the output is full or a one-shot ends; returns false when it ended. Runs of
// frames clear of the last one go through MixSpan; the last frame, whose neighbour depends on
// looping, goes one at a time.
template <int Bits, int Channels, bool Wide>
[[gnu::always_inline]] inline bool MixRun(const VoiceRun& run, bool looping, uint64_t& position,
                                          int32_t* acc, uint32_t count) {
  const uint64_t end = static_cast<uint64_t>(run.frames) << 32;
  for (uint32_t i = 0; i < count;) {
    uint32_t span = SpanBeforeLastFrame(run, position, count - i);
    if (span > 0) {
      MixSpan<Bits, Channels, Wide>(run, position, acc + 2 * i, span);
      position += run.step * span;
    } else {
      const uint32_t index = static_cast<uint32_t>(position >> 32);
      const uint32_t next = index + 1 < run.frames ? index + 1 : (looping ? 0 : index);
      const int32_t frac = FracOf(position);
      const Frame a = ReadFrame<Bits, Channels>(run.bytes, index);
      const Frame b = ReadFrame<Bits, Channels>(run.bytes, next);
      acc[2 * i] += Apply<Wide>(Lerp(a.left, b.left, frac), run.gainLeft);
      acc[2 * i + 1] += Apply<Wide>(Lerp(a.right, b.right, frac), run.gainRight);
      position += run.step;
      span = 1;
    }
    i += span;
    if (position >= end) {
      if (!looping) {
        position = 0;
        return false;
      }
      position %= end;
    }
  }
  return true;
}

template <int Bits, int Channels>
[[gnu::always_inline]] inline bool MixRunAtGain(const VoiceRun& run, bool looping,
                                                uint64_t& position, int32_t* acc, uint32_t count) {
  constexpr int32_t kUnity = 65536;
  return run.gainLeft <= kUnity && run.gainRight <= kUnity
             ? MixRun<Bits, Channels, false>(run, looping, position, acc, count)
             : MixRun<Bits, Channels, true>(run, looping, position, acc, count);
}

// Built twice, for the baseline processor and for one with AVX2 (picked as the program loads):
// the sample loops, all forced inline here, then run eight 32-bit lanes wide with real 32-bit
// multiplies. Answers false when a one-shot ended.
[[gnu::target_clones("avx2", "default")]] bool MixSamples(const VoiceRun& run,
                                                          const ZanAudioSamples& s, bool looping,
                                                          uint64_t& position, int32_t* acc,
                                                          uint32_t frames) {
  if (s.bits == 8) {
    return s.channels == 1 ? MixRunAtGain<8, 1>(run, looping, position, acc, frames)
                           : MixRunAtGain<8, 2>(run, looping, position, acc, frames);
  }
  return s.channels == 1 ? MixRunAtGain<16, 1>(run, looping, position, acc, frames)
                         : MixRunAtGain<16, 2>(run, looping, position, acc, frames);
}

}  // namespace

ZanAudioGain ZanAudioGainFor(int32_t volume, int32_t pan) {
  // A positive pan turns the left channel down, a negative one the right.
  int32_t left = volume - std::max(pan, 0);
  int32_t right = volume + std::min(pan, 0);
  return {GainFromHundredthsDb(left), GainFromHundredthsDb(right)};
}

CZanAudioMixer::CZanAudioMixer(uint32_t outputRate) : m_nOutputRate(outputRate) {}

void CZanAudioMixer::SetOutputRate(uint32_t rate) {
  std::lock_guard lock(m_Lock);
  m_nOutputRate = rate;
}

uint32_t CZanAudioMixer::GetOutputRate() const {
  std::lock_guard lock(m_Lock);
  return m_nOutputRate;
}

CZanAudioMixer::Voice* CZanAudioMixer::Find(VoiceId id) {
  if (id == 0 || id > m_Voices.size() || !m_Voices[id - 1].used) {
    return nullptr;
  }
  return &m_Voices[id - 1];
}

const CZanAudioMixer::Voice* CZanAudioMixer::Find(VoiceId id) const {
  return const_cast<CZanAudioMixer*>(this)->Find(id);
}

CZanAudioMixer::VoiceId CZanAudioMixer::AddVoice(std::shared_ptr<ZanAudioSamples> samples,
                                                 uint32_t frequency) {
  std::lock_guard lock(m_Lock);
  auto slot =
      std::find_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return !v.used; });
  if (slot == m_Voices.end()) {
    slot = m_Voices.insert(m_Voices.end(), Voice{});
  }
  *slot = Voice{};
  slot->samples = std::move(samples);
  slot->frequency = frequency;
  slot->used = true;
  return static_cast<VoiceId>(slot - m_Voices.begin()) + 1;
}

void CZanAudioMixer::RemoveVoice(VoiceId id) {
  std::lock_guard lock(m_Lock);
  if (Voice* v = Find(id)) {
    *v = Voice{};
  }
}

void CZanAudioMixer::SetFrequency(VoiceId id, uint32_t frequency) {
  std::lock_guard lock(m_Lock);
  if (Voice* v = Find(id)) {
    v->frequency = frequency;
  }
}

void CZanAudioMixer::SetVolumePan(VoiceId id, int32_t volume, int32_t pan) {
  std::lock_guard lock(m_Lock);
  if (Voice* v = Find(id)) {
    v->gain = ZanAudioGainFor(volume, pan);
  }
}

void CZanAudioMixer::Play(VoiceId id, bool looping) {
  std::lock_guard lock(m_Lock);
  if (Voice* v = Find(id)) {
    v->playing = true;
    v->looping = looping;
  }
}

void CZanAudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(m_Lock);
  if (Voice* v = Find(id)) {
    v->playing = false;
  }
}

void CZanAudioMixer::SetPosition(VoiceId id, uint32_t frame) {
  std::lock_guard lock(m_Lock);
  if (Voice* v = Find(id)) {
    // A cursor at or past the last whole frame is the end, which plays on from the start.
    v->position = frame < v->samples->Frames() ? static_cast<uint64_t>(frame) << 32 : 0;
  }
}

uint32_t CZanAudioMixer::GetPosition(VoiceId id) const {
  std::lock_guard lock(m_Lock);
  const Voice* v = Find(id);
  return v != nullptr ? static_cast<uint32_t>(v->position >> 32) : 0;
}

bool CZanAudioMixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(m_Lock);
  const Voice* v = Find(id);
  return v != nullptr && v->playing;
}

bool CZanAudioMixer::IsLooping(VoiceId id) const {
  std::lock_guard lock(m_Lock);
  const Voice* v = Find(id);
  return v != nullptr && v->looping;
}

void CZanAudioMixer::ReadSamples(VoiceId id, std::vector<uint8_t>& out) const {
  std::lock_guard lock(m_Lock);
  const Voice* v = Find(id);
  out = v != nullptr ? v->samples->bytes : std::vector<uint8_t>{};
}

void CZanAudioMixer::WriteSamples(VoiceId id, uint32_t offset, const uint8_t* data, uint32_t size) {
  std::lock_guard lock(m_Lock);
  Voice* v = Find(id);
  if (v == nullptr || size == 0 || offset > v->samples->bytes.size()) {
    return;
  }
  size_t n = std::min<size_t>(size, v->samples->bytes.size() - offset);
  std::memcpy(v->samples->bytes.data() + offset, data, n);
}

void CZanAudioMixer::MixVoice(Voice& voice, int32_t* acc, uint32_t frames) const {
  const ZanAudioSamples& s = *voice.samples;
  uint32_t count = s.Frames();
  if (count == 0 || m_nOutputRate == 0) {
    voice.playing = false;
    return;
  }
  VoiceRun run{s.bytes.data(), count,
               (static_cast<uint64_t>(voice.frequency) << 32) / m_nOutputRate, voice.gain.left,
               voice.gain.right};
  voice.playing = MixSamples(run, s, voice.looping, voice.position, acc, frames);
}

void CZanAudioMixer::Mix(int16_t* out, uint32_t frames) {
  std::lock_guard lock(m_Lock);
  m_Accumulator.assign(static_cast<size_t>(frames) * 2, 0);
  for (Voice& v : m_Voices) {
    if (v.used && v.playing) {
      MixVoice(v, m_Accumulator.data(), frames);
    }
  }
  for (size_t i = 0; i < m_Accumulator.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp(m_Accumulator[i], -32768, 32767));
  }
}
