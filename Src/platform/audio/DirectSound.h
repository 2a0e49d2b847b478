#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/DirectSoundBuffer.h"
#include "platform/audio/DsTypes.h"
#include "platform/audio/ZanAudioMixer.h"
#include "platform/audio/ZanAudioOutput.h"

// The sound device: makes buffers that play through one mixer into one output. Reference
// counted; the primary buffer keeps its device alive.
class IDirectSound {
public:
  IDirectSound(const IDirectSound&) = delete;
  IDirectSound& operator=(const IDirectSound&) = delete;

  uint32_t AddRef();
  uint32_t Release();

  // The window is only passed through; any handle type converts to it.
  HRESULT SetCooperativeLevel(const void* window, uint32_t level);
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer);
  // A new buffer over the same sample memory, stopped at position 0, with the original's
  // frequency, volume and pan.
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate);

  uint32_t GetCooperativeLevel() const { return m_dwCoopLevel; }
  uint32_t GetOutputRate() const { return m_pMixer->GetOutputRate(); }
  // Mixes frames of stereo on the caller's thread (manual output only; false otherwise).
  bool PullOutput(int16_t* out, uint32_t frames) { return m_pOutput->Pull(out, frames); }

private:
  friend class IDirectSoundBuffer;
  friend HRESULT DirectSoundCreate(const ZanSoundGuid*, IDirectSound**, void*);

  IDirectSound(std::shared_ptr<CZanAudioMixer> mixer, std::unique_ptr<CZanAudioOutput> output)
      : m_pMixer(std::move(mixer)), m_pOutput(std::move(output)) {}
  ~IDirectSound() = default;
  void ForgetPrimary(IDirectSoundBuffer* primary);
  HRESULT CreateSecondary(const DSBUFFERDESC& desc, IDirectSoundBuffer** buffer);

  uint32_t m_nRefs = 1;
  std::shared_ptr<CZanAudioMixer> m_pMixer;
  std::unique_ptr<CZanAudioOutput> m_pOutput;
  uint32_t m_dwCoopLevel = 0;
  IDirectSoundBuffer* m_pPrimary = nullptr;
};

// Opens the default device (any device id is taken as the default): DSERR_NODRIVER when there
// is no usable sound output.
HRESULT DirectSoundCreate(const ZanSoundGuid* device, IDirectSound** ds, void* outer);
// Calls back for the primary driver (no id, empty module name) and then each output device.
HRESULT DirectSoundEnumerateA(LPDSENUMCALLBACKA callback, void* context);
