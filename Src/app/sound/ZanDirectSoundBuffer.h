#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "platform/audio/DirectSoundBuffer.h"
#include "platform/audio/DsTypes.h"

class CZanDirectSoundMgr;
class CZanDirectSoundBuffer;

// One DirectSound buffer with the game's units: volume and pan in percent, pitch in percent of
// the base frequency. Owns its DirectSound buffer. Failed DirectSound calls are reported.
class CZanDirectSoundBufferBase {
public:
  static constexpr uint32_t kPlayLooping = DSBPLAY_LOOPING;

  // Reads capabilities, frequency, pan and volume from the buffer.
  CZanDirectSoundBufferBase(IDirectSoundBuffer* buffer, CZanDirectSoundMgr* mgr);
  virtual ~CZanDirectSoundBufferBase();
  CZanDirectSoundBufferBase(const CZanDirectSoundBufferBase&) = delete;
  CZanDirectSoundBufferBase& operator=(const CZanDirectSoundBufferBase&) = delete;

  // Stops and rewinds; false only when stopping fails.
  bool Stop();
  bool SetVolume(int32_t percent);
  bool SetVolumeRaw(int32_t volume);
  // Percent; 100 when the volume cannot be read.
  int32_t GetVolume();
  bool SetPan(int32_t percent);
  bool SetPanRaw(int32_t pan);
  bool SetFrequency(uint32_t hz);
  // Clamped to 101..99999 Hz; updates the rate and duration the buffer plays at.
  bool SetPitch(int32_t percent);
  bool GetFormat(WAVEFORMATEX* format);
  bool GetStatus(uint32_t* status);
  bool Fill(const void* data, uint32_t size);
  bool PlayRaw();

  void SetLooping(bool looping);
  IDirectSoundBuffer* GetDirectSoundBuffer() const { return m_pBuffer; }
  uint32_t GetPlayFlags() const { return m_dwPlayFlags; }
  uint32_t GetBaseFrequency() const { return m_dwBaseFrequency; }
  uint32_t GetFrequency() const { return m_dwFrequency; }
  int32_t GetBasePan() const { return m_lPan; }
  int32_t GetBaseVolume() const { return m_lVolume; }
  uint64_t GetDuration() const { return m_nDuration; }
  uint32_t GetSize() const { return m_dwSize; }
  uint32_t GetBytesPerSec() const { return m_dwBytesPerSec; }
  uint32_t GetCaps() const { return m_dwCaps; }

protected:
  void SetSizeAndRate(uint32_t size, uint32_t bytesPerSec);
  void RecomputeDuration();
  bool FrequencyAllowed() const;

  IDirectSoundBuffer* m_pBuffer;
  CZanDirectSoundMgr* m_pMgr;
  uint32_t m_dwPlayFlags = 0;
  uint32_t m_dwBaseFrequency = 0;
  int32_t m_lPan = 0;
  int32_t m_lVolume = 0;
  uint32_t m_dwFrequency = 0;
  uint64_t m_nDuration = 0;  // ms
  uint32_t m_dwSize = 0;
  uint32_t m_dwBaseBytesPerSec = 0;
  uint32_t m_dwBytesPerSec = 0;
  uint32_t m_dwCaps = 0;
};

// One playable instance of a loaded sound: the loaded buffer itself or one of its duplicates.
class CZanDirectSoundBufferInst : public CZanDirectSoundBufferBase {
public:
  // A duplicate of owner's buffer; null owner makes the loaded buffer its own owner.
  CZanDirectSoundBufferInst(IDirectSoundBuffer* buffer, CZanDirectSoundMgr* mgr,
                            CZanDirectSoundBuffer* owner);

  bool IsValid() const { return m_bValid; }
  CZanDirectSoundBuffer* GetOwner() const { return m_pOwner; }

protected:
  bool m_bValid = true;
  CZanDirectSoundBuffer* m_pOwner;
};

// A loaded sound. It plays several times at once through duplicates that share its memory,
// kept in least-recently-used order with itself first.
class CZanDirectSoundBuffer : public CZanDirectSoundBufferInst {
public:
  CZanDirectSoundBuffer(IDirectSoundBuffer* buffer, CZanDirectSoundMgr* mgr);

  // Takes rate, size and duration from the format it was made with.
  void InitLoaded(const WAVEFORMATEX& format, uint32_t size);
  bool Play(int32_t volume, int32_t pan, int32_t pitch, bool loop);
  bool PlayLooped(int32_t volume);
  void StopAll();
  bool FadeVolume(int32_t targetVolume, uint32_t durationMs, bool stopAtEnd);
  CZanDirectSoundBufferInst* GetFreeInstance();
  CZanDirectSoundBufferInst* Duplicate();
  const std::list<CZanDirectSoundBufferInst*>& GetInstances() const { return m_Instances; }

private:
  std::list<CZanDirectSoundBufferInst*> m_Instances;
  std::vector<std::unique_ptr<CZanDirectSoundBufferInst>> m_Duplicates;
};
