#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "app/sound/ZanDirectSoundBuffer.h"
#include "platform/audio/DirectSound.h"
#include "platform/audio/DsTypes.h"

// The engine's layer over DirectSound: opens the device, makes static buffers from WAV and PCM
// data, sets the primary format and runs timed volume fades. Everything but Init, EnumCallback
// and the unit conversions answers false or null while the manager is not initialised.
class CZanDirectSoundMgr {
public:
  static constexpr uint32_t kEffectVolume = 1;
  static constexpr uint32_t kEffectAny = 0xFFFF;
  static constexpr uint32_t kLoadedBufferFlags = 0x100EA;

  class CBaseEffect {
  public:
    CBaseEffect(uint32_t kind, CZanDirectSoundBuffer* buffer) : m_nKind(kind), m_pBuffer(buffer) {}
    virtual ~CBaseEffect() = default;
    // False when the effect is over and may be deleted.
    virtual bool Update(uint32_t now) = 0;
    virtual bool Finish() = 0;
    uint32_t GetKind() const { return m_nKind; }
    CZanDirectSoundBuffer* GetBuffer() const { return m_pBuffer; }

  protected:
    uint32_t m_nKind;
    CZanDirectSoundBuffer* m_pBuffer;
  };

  // Moves a playing buffer's volume from start to target over the duration.
  class CVolumeEffect : public CBaseEffect {
  public:
    CVolumeEffect(CZanDirectSoundBuffer* buffer, int32_t targetVolume, int32_t startVolume,
                  uint32_t durationMs, uint32_t startTime, bool stopAtEnd);
    bool Update(uint32_t now) override;
    bool Finish() override;

  private:
    bool m_bStopAtEnd;
    int32_t m_nTargetVolume;
    int32_t m_nStartVolume;
    uint32_t m_dwDuration;
    uint32_t m_dwStartTime;
  };

  CZanDirectSoundMgr();
  virtual ~CZanDirectSoundMgr();
  CZanDirectSoundMgr(const CZanDirectSoundMgr&) = delete;
  CZanDirectSoundMgr& operator=(const CZanDirectSoundMgr&) = delete;

  // Level 1 normal or 2 priority. False without a sound device.
  bool Init(uint32_t cooperativeLevel, const void* window);
  void Term();
  CZanDirectSoundBuffer* LoadWav(const void* data, uint32_t size);
  CZanDirectSoundBuffer* CreateBufferFromPcm(const WAVEFORMATEX* format, const void* data,
                                             uint32_t size);
  CZanDirectSoundBuffer* CreateBuffer(const WAVEFORMATEX* format, uint32_t size);
  void RemoveBuffer(CZanDirectSoundBuffer* buffer);
  bool SetPrimaryFormat(const WAVEFORMATEX* format);
  bool CreatePrimaryBuffer();
  // Runs the fades, at most once per millisecond; false when there is none.
  bool UpdateEffects();
  void RemoveEffects(uint32_t kind, CZanDirectSoundBuffer* buffer);
  bool AddVolumeEffect(CZanDirectSoundBuffer* buffer, int32_t targetVolume, uint32_t durationMs,
                       bool stopAtEnd);
  // Enumeration callback with the manager as context: keeps the last non-empty module name.
  static bool EnumCallback(ZanSoundGuid* guid, const char* description, const char* module,
                           void* context);

  bool IsInitialized() const { return m_bInitialized; }
  IDirectSound* GetDevice() const { return m_pDirectSound; }
  const std::string& GetDriverModuleName() const { return m_strDriverModule; }
  bool GetNoFrequencyControl() const { return m_bNoFrequencyControl; }
  void SetNoFrequencyControl(bool on) { m_bNoFrequencyControl = on; }
  uint32_t GetCooperativeLevel() const { return m_dwCoopLevel; }
  size_t GetEffectCount() const { return m_Effects.size(); }
  const std::list<std::unique_ptr<CZanDirectSoundBuffer>>& GetBuffers() const { return m_Buffers; }

private:
  CZanDirectSoundBuffer* MakeFilledBuffer(const WAVEFORMATEX* format, const void* data,
                                          uint32_t size);
  CZanDirectSoundBuffer* MakeConvertedBuffer(const WAVEFORMATEX* format, uint32_t formatSize,
                                             const void* data, uint32_t size);

  std::list<std::unique_ptr<CZanDirectSoundBuffer>> m_Buffers;
  std::list<std::unique_ptr<CBaseEffect>> m_Effects;  // newest first
  IDirectSound* m_pDirectSound = nullptr;
  bool m_bInitialized = false;
  uint32_t m_dwLastEffectTime = 0;
  IDirectSoundBuffer* m_pPrimaryBuffer = nullptr;
  uint32_t m_dwCoopLevel = 0;
  uint32_t m_dwExtraPrimaryFlags = 0;
  std::string m_strDriverModule;
  bool m_bNoFrequencyControl = false;
};
