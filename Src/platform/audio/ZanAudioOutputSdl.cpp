/*
 * Plays the mixer through the default SDL output device. Open starts the audio subsystem, opens
 * the device and gives the mixer its real rate; from then on SDL's audio thread calls back for
 * each block, so Pull has nothing to do. Device listing holds the subsystem only for its own
 * duration.
 */
#include "platform/audio/ZanAudioOutputSdl.h"

#include <SDL.h>

namespace {
constexpr int kRequestedRate = 44100;
constexpr Uint16 kRequestedFrames = 1024;
}  // namespace

std::unique_ptr<CZanAudioOutputSdl> CZanAudioOutputSdl::Open(
    std::shared_ptr<CZanAudioMixer> mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return nullptr;
  }
  std::unique_ptr<CZanAudioOutputSdl> out(new CZanAudioOutputSdl(std::move(mixer)));
  SDL_AudioSpec want{};
  want.freq = kRequestedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kRequestedFrames;
  want.callback = &CZanAudioOutputSdl::Callback;
  // The callback keeps this raw pointer; returning the unique_ptr moves ownership, not the object.
  want.userdata = out.get();
  SDL_AudioSpec have{};
  out->m_nDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (out->m_nDevice == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Devices open paused, so the mixer knows the real rate before the first callback.
  out->m_pMixer->SetOutputRate(static_cast<uint32_t>(have.freq));
  SDL_PauseAudioDevice(out->m_nDevice, 0);
  return out;
}

CZanAudioOutputSdl::~CZanAudioOutputSdl() {
  // Closing waits for the audio thread, so the mixer is never used after this.
  SDL_CloseAudioDevice(m_nDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CZanAudioOutputSdl::Pull(int16_t*, uint32_t) { return false; }

void CZanAudioOutputSdl::Callback(void* self, uint8_t* stream, int len) {
  auto* out = static_cast<CZanAudioOutputSdl*>(self);
  // A stereo 16-bit frame takes 4 bytes, so 4096 bytes ask for 1024 frames.
  out->m_pMixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
}

bool CZanAudioOutputSdl::ListDevices(std::vector<std::string>& names, std::string& driver) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  const char* current = SDL_GetCurrentAudioDriver();
  driver = current != nullptr ? current : "";
  // A negative count, meaning unknown, skips the loop and adds no names.
  int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    names.emplace_back(name != nullptr ? name : "");
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return true;
}
