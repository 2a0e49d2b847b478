#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// PCM sample memory; every voice made from the same buffer shares one of these.
struct ZanAudioSamples {
  std::vector<uint8_t> bytes;
  uint16_t channels = 1;  // 1 or 2
  uint16_t bits = 16;     // 8 (unsigned) or 16 (signed)
  uint32_t BlockAlign() const { return channels * (bits / 8u); }
  uint32_t Frames() const { return static_cast<uint32_t>(bytes.size() / BlockAlign()); }
};

// Gains in 16.16 fixed point (65536 = unity) for a volume in hundredths of a decibel (-10000 is
// silence) and a pan that attenuates the other channel by its value, as DirectSound does.
struct ZanAudioGain {
  int32_t left;
  int32_t right;
};
ZanAudioGain ZanAudioGainFor(int32_t volume, int32_t pan);

// The software mixer: voices over shared sample memory, mixed into signed 16-bit stereo at the
// output rate. Every call locks, so the audio thread can mix while the main thread changes voices.
class CZanAudioMixer {
public:
  using VoiceId = uint32_t;

  explicit CZanAudioMixer(uint32_t outputRate);

  void SetOutputRate(uint32_t rate);
  uint32_t GetOutputRate() const;

  VoiceId AddVoice(std::shared_ptr<ZanAudioSamples> samples, uint32_t frequency);
  void RemoveVoice(VoiceId id);

  void SetFrequency(VoiceId id, uint32_t frequency);
  void SetVolumePan(VoiceId id, int32_t volume, int32_t pan);
  // Starts (or restarts with new flags) from the current position.
  void Play(VoiceId id, bool looping);
  // Keeps the position.
  void Stop(VoiceId id);
  void SetPosition(VoiceId id, uint32_t frame);
  uint32_t GetPosition(VoiceId id) const;
  bool IsPlaying(VoiceId id) const;
  bool IsLooping(VoiceId id) const;

  // Copies between the sample memory of a voice and the caller, under the lock.
  void ReadSamples(VoiceId id, std::vector<uint8_t>& out) const;
  void WriteSamples(VoiceId id, uint32_t offset, const uint8_t* data, uint32_t size);

  // Mixes frames of interleaved stereo into out (overwritten).
  void Mix(int16_t* out, uint32_t frames);

private:
  struct Voice {
    std::shared_ptr<ZanAudioSamples> samples;
    uint32_t frequency = 0;
    ZanAudioGain gain{65536, 65536};
    uint64_t position = 0;  // frames in 32.32 fixed point
    bool playing = false;
    bool looping = false;
    bool used = false;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void MixVoice(Voice& voice, int32_t* acc, uint32_t frames) const;

  mutable std::mutex m_Lock;
  uint32_t m_nOutputRate;
  std::vector<Voice> m_Voices;  // slot index + 1 is the voice id
  std::vector<int32_t> m_Accumulator;
};
