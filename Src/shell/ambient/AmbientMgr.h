#pragma once

#include <cstddef>
#include <cstdint>

#include "gameplay/cue/SoundState.h"

class CSound;

// The looped ambient soundscape under the music: one current track loaded on demand from the
// archives, started, primed, faded, toggled and stopped; a replaced track that still sounds is
// kept as the previous one and unloaded once silent.
class CAmbientMgr {
public:
  static constexpr size_t kNameSize = 64;
  static constexpr size_t kSaveSize = 136;
  static constexpr uint32_t kSoundClassAmbient = 4;

  bool Play(const char* track, const char* item, uint32_t fadeMs);
  bool Cue(const char* track, const char* item);
  bool Resume(uint32_t fadeMs);
  bool FadeOut(uint32_t ms);
  bool Stop(uint32_t fadeMs);
  bool Toggle();
  void SetVolume(int32_t volume);
  void Update();
  // The section's bytes between ptr and end: the position after it, or null when the room is
  // short (nothing written, nothing read).
  uint8_t* Save(uint8_t* ptr, const uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
  CSound* LoadTrack(const char* item, const char* track);
  bool Unload(const char* name);
  bool UnloadIfStopped(const char* name);
  void Reset();

  const char* GetTrackName() const { return m_szTrack; }
  const char* GetItemName() const { return m_szItem; }
  const char* GetPreviousName() const { return m_szPrevious; }
  int32_t GetVolume() const { return m_nVolume; }
  int32_t m_nAmbientIndex = 0;
  // The current track's sound, and the names dropped while the track stays in the table.
  CSound* CurrentSound() const;
  void ClearNames();

private:
  bool SetNames(const char* track, const char* item);

  char m_szItem[kNameSize] = {};
  char m_szTrack[kNameSize] = {};
  char m_szPrevious[kNameSize] = {};
  int32_t m_nVolume = 50;
};

extern CAmbientMgr g_AmbientMgr;
