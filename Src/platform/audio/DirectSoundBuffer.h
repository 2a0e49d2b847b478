#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/DsTypes.h"
#include "platform/audio/ZanAudioMixer.h"

class IDirectSound;

// PCM the mixer plays: tag 1, mono or stereo, 8 or 16 bits, a rate DirectSound accepts and a
// block align that matches.
bool ZanDsIsPlayablePcm(const WAVEFORMATEX& format);

// One DirectSound buffer: a secondary buffer is a mixer voice over sample memory shared with its
// duplicates; the primary buffer only carries the output format. Reference counted as in COM:
// the last Release frees it, and the sample memory goes with the last buffer using it.
class IDirectSoundBuffer {
public:
  IDirectSoundBuffer(const IDirectSoundBuffer&) = delete;
  IDirectSoundBuffer& operator=(const IDirectSoundBuffer&) = delete;

  uint32_t AddRef();
  uint32_t Release();

  HRESULT GetCaps(DSBCAPS* caps);
  HRESULT GetCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor);
  HRESULT GetFormat(WAVEFORMATEX* format, uint32_t sizeAllocated, uint32_t* sizeWritten);
  HRESULT GetVolume(int32_t* volume);
  HRESULT GetPan(int32_t* pan);
  HRESULT GetFrequency(uint32_t* frequency);
  HRESULT GetStatus(uint32_t* status);
  HRESULT Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1, void** part2,
               uint32_t* size2, uint32_t flags);
  // Playing again takes the new flags and goes on from the current position.
  HRESULT Play(uint32_t reserved, uint32_t priority, uint32_t flags);
  HRESULT SetCurrentPosition(uint32_t position);
  HRESULT SetFormat(const WAVEFORMATEX* format);
  HRESULT SetVolume(int32_t volume);
  HRESULT SetPan(int32_t pan);
  HRESULT SetFrequency(uint32_t frequency);
  // Keeps the play cursor.
  HRESULT Stop();
  HRESULT Unlock(void* part1, uint32_t size1, void* part2, uint32_t size2);

private:
  friend class IDirectSound;

  IDirectSoundBuffer(std::shared_ptr<CZanAudioMixer> mixer,
                     std::shared_ptr<ZanAudioSamples> samples, const WAVEFORMATEX& format,
                     uint32_t flags);
  explicit IDirectSoundBuffer(IDirectSound* device, uint32_t flags);
  ~IDirectSoundBuffer();

  IDirectSoundBuffer* MakeDuplicate() const;
  bool IsPrimary() const { return m_pDevice != nullptr; }
  uint32_t Size() const { return static_cast<uint32_t>(m_pSamples->bytes.size()); }
  void ApplyVolumePan();

  uint32_t m_nRefs = 1;
  std::shared_ptr<CZanAudioMixer> m_pMixer;
  std::shared_ptr<ZanAudioSamples> m_pSamples;
  CZanAudioMixer::VoiceId m_nVoice = 0;
  IDirectSound* m_pDevice = nullptr;  // the primary buffer's device, referenced
  WAVEFORMATEX m_Format{};
  uint32_t m_dwFlags = 0;
  uint32_t m_dwFrequency = 0;
  int32_t m_lVolume = 0;
  int32_t m_lPan = 0;
  // Lock hands out a copy, written back under the mixer's lock by Unlock.
  std::vector<uint8_t> m_LockCopy;
  uint32_t m_dwLockOffset = 0;
  bool m_bLocked = false;
};
