#include "platform/audio/ZanAudioMixer.h"

#include <algorithm>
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

template <int Bits, int Channels>
Frame ReadFrame(const uint8_t* bytes, uint32_t frame) {
  constexpr uint32_t kAlign = Channels * (Bits / 8);
  const uint8_t* p = bytes + static_cast<size_t>(frame) * kAlign;
  auto sample = [p](int channel) -> int32_t {
    if constexpr (Bits == 8) {
      return (static_cast<int32_t>(p[channel]) - 128) * 256;
    } else {
      return static_cast<int16_t>(static_cast<uint16_t>(p[channel * 2] | (p[channel * 2 + 1] << 8)));
    }
  };
  if constexpr (Channels == 1) {
    int32_t s = sample(0);
    return {s, s};
  } else {
    return {sample(0), sample(1)};
  }
}

struct VoiceRun {
  const uint8_t* bytes;
  uint32_t frames;
  uint64_t step;
  int32_t gainLeft;
  int32_t gainRight;
};

// Mixes until the output is full or a one-shot ends; returns false when it ended.
template <int Bits, int Channels>
bool MixRun(const VoiceRun& run, bool looping, uint64_t& position, int32_t* acc, uint32_t count) {
  const uint64_t end = static_cast<uint64_t>(run.frames) << 32;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t index = static_cast<uint32_t>(position >> 32);
    uint32_t next = index + 1 < run.frames ? index + 1 : (looping ? 0 : index);
    // 15 fraction bits keep the interpolation product inside 32 bits.
    int32_t frac = static_cast<int32_t>((position >> 17) & 0x7fff);
    Frame a = ReadFrame<Bits, Channels>(run.bytes, index);
    Frame b = ReadFrame<Bits, Channels>(run.bytes, next);
    int32_t left = a.left + (((b.left - a.left) * frac) >> 15);
    int32_t right = a.right + (((b.right - a.right) * frac) >> 15);
    acc[2 * i] += static_cast<int32_t>((static_cast<int64_t>(left) * run.gainLeft) >> 16);
    acc[2 * i + 1] += static_cast<int32_t>((static_cast<int64_t>(right) * run.gainRight) >> 16);
    position += run.step;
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
  auto slot = std::find_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return !v.used; });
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
  VoiceRun run{s.bytes.data(), count, (static_cast<uint64_t>(voice.frequency) << 32) / m_nOutputRate,
               voice.gain.left, voice.gain.right};
  bool going = true;
  if (s.bits == 8) {
    going = s.channels == 1 ? MixRun<8, 1>(run, voice.looping, voice.position, acc, frames)
                            : MixRun<8, 2>(run, voice.looping, voice.position, acc, frames);
  } else {
    going = s.channels == 1 ? MixRun<16, 1>(run, voice.looping, voice.position, acc, frames)
                            : MixRun<16, 2>(run, voice.looping, voice.position, acc, frames);
  }
  voice.playing = going;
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
