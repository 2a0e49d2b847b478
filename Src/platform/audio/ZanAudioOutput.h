#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/ZanAudioMixer.h"

// Where the mixed sound goes. The mixer's output rate is the rate the output runs at.
class CZanAudioOutput {
public:
  virtual ~CZanAudioOutput() = default;
  // Mixes frames of stereo into out on the caller's thread; false when a device thread mixes.
  virtual bool Pull(int16_t* out, uint32_t frames) = 0;
};

// The output of tests: nothing plays until the caller pulls.
class CZanAudioOutputManual : public CZanAudioOutput {
public:
  explicit CZanAudioOutputManual(std::shared_ptr<CZanAudioMixer> mixer)
      : m_pMixer(std::move(mixer)) {}
  bool Pull(int16_t* out, uint32_t frames) override {
    m_pMixer->Mix(out, frames);
    return true;
  }

private:
  std::shared_ptr<CZanAudioMixer> m_pMixer;
};
