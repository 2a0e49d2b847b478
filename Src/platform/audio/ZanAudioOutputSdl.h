#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ZanAudioOutput.h"

// An SDL audio device whose audio thread runs the mixer. Opening asks for 44100 Hz stereo and
// sets the mixer to the rate SDL gives; null when there is no usable sound device.
class CZanAudioOutputSdl : public CZanAudioOutput {
public:
  static std::unique_ptr<CZanAudioOutputSdl> Open(std::shared_ptr<CZanAudioMixer> mixer);
  // The output devices and the driver's name; false when SDL has no audio driver.
  static bool ListDevices(std::vector<std::string>& names, std::string& driver);
  ~CZanAudioOutputSdl() override;
  CZanAudioOutputSdl(const CZanAudioOutputSdl&) = delete;
  CZanAudioOutputSdl& operator=(const CZanAudioOutputSdl&) = delete;

  bool Pull(int16_t* out, uint32_t frames) override;

private:
  CZanAudioOutputSdl(std::shared_ptr<CZanAudioMixer> mixer) : m_pMixer(std::move(mixer)) {}
  static void Callback(void* self, uint8_t* stream, int len);

  std::shared_ptr<CZanAudioMixer> m_pMixer;
  uint32_t m_nDevice = 0;
};
