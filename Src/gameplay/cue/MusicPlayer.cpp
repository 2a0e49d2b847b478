/*
 * Keeps one music track current and lets replaced ones fade out before they are unloaded. Starting
 * a track first fades and queues the current one, then finds or loads the new sound and takes its
 * name off the queue. UpdateMusicUnloadQueue has to be called repeatedly, since it alone drops
 * queued sounds, and only after they fall silent. Sounds are looked up by name each time, so no
 * pointer outlives an unload.
 */
#include "gameplay/cue/MusicPlayer.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/string/ZanAsciiCase.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundState.h"

CMusicPlayer g_MusicPlayer;

namespace {

constexpr uint32_t kRestoreMs = 2000;

// Null when the archives are not open or the type text cannot be packed into a code.
CZanRezItem* FindArchiveItem(const char* path, const char* type) {
  uint32_t code = 0;
  CZanRezDir* root = g_RezMgr.IsOpen() ? g_RezMgr.GetRoot() : nullptr;
  if (root == nullptr || !ZanRezPackType(type, std::strlen(type), &code)) {
    return nullptr;
  }
  return root->FindItemByPathAndType(path, code);
}

}  // namespace

std::string MusicTrackName(int32_t track) {
  if (track == 0) {
    return "MUSIC_TITLE";
  }
  if (track == 99) {
    return "MUSIC_GLOBE";
  }
  // The longest result is 21 characters, so 32 bytes hold any track number.
  char name[32];
  std::snprintf(name, sizeof(name), "MUSIC_PLAY%d", static_cast<int>(track));
  return name;
}

void CMusicPlayer::Clear() {
  m_Queue = {};
  m_nCount = 0;
}

// An empty first character marks a free slot, so slots may be freed in any order without moving
// the others.
size_t CMusicPlayer::FindSlot(const char* name) const {
  for (size_t i = 0; i < kQueueSlots; ++i) {
    if (m_Queue[i][0] != 0 && ZanAsciiEqualNoCase(m_Queue[i].data(), name)) {
      return i;
    }
  }
  return kQueueSlots;
}

bool CMusicPlayer::IsQueued(const char* name) const {
  return name != nullptr && FindSlot(name) < kQueueSlots;
}

bool CMusicPlayer::Unqueue(const char* name) {
  const size_t slot = FindSlot(name);
  if (slot == kQueueSlots) {
    return false;
  }
  m_Queue[slot] = {};
  m_nCount = m_nCount > 0 ? m_nCount - 1 : 0;
  return true;
}

void CMusicPlayer::PlayMusicTrack(uint32_t fadeMs, int32_t track) {
  // This must run before m_nCurrentTrack changes, because the fade-out works on the current track.
  // If the new track fails to load, the old one still fades and stays current.
  FadeOutMusicTrack(fadeMs);
  const std::string name = MusicTrackName(track);
  CSound* sound = LoadMusicSound(name.c_str(), name.c_str());
  if (sound == nullptr) {
    return;
  }
  // A track restarted before it was unloaded must not stay queued: the next fade-out would
  // skip it and it would loop on under whatever comes next.
  Unqueue(name.c_str());
  if (g_KelSoundOn != 0) {
    // With volume 60 and a 500 ms fade, playback starts at 1 and climbs to 60; with no fade it
    // starts at 60.
    sound->m_pBuffer->PlayLooped(fadeMs > 0 ? 1 : m_nMusicVolume);
    // Also without a fade: a fade-out still running on a restarted track is overtaken.
    sound->m_pBuffer->FadeVolume(m_nMusicVolume, fadeMs, false);
  }
  g_MusicTrack = track;
  m_nCurrentTrack = track;
}

void CMusicPlayer::FadeOutMusicTrack(uint32_t fadeMs) {
  const std::string name = MusicTrackName(m_nCurrentTrack);
  // A second call would start the fade afresh and put the same name in two slots, of which Unqueue
  // clears just one.
  if (IsQueued(name.c_str())) {
    return;
  }
  CSound* sound = FindGameSound(name.c_str());
  if (sound != nullptr && g_KelSoundOn != 0) {
    sound->m_pBuffer->FadeVolume(0, fadeMs, true);
  }
  // Queued also with audio off, so the silent sound is still unloaded.
  QueueMusicUnload(name.c_str());
}

void CMusicPlayer::RestoreMusicTrackVolume() {
  const std::string name = MusicTrackName(m_nCurrentTrack);
  CSound* sound = FindGameSound(name.c_str());
  if (sound == nullptr || g_KelSoundOn == 0) {
    return;
  }
  // The fade-out that queued the track is overtaken, so the queue lets it go.
  Unqueue(name.c_str());
  sound->m_pBuffer->FadeVolume(m_nMusicVolume, kRestoreMs, false);
}

CSound* CMusicPlayer::LoadMusicSound(const char* itemName, const char* soundName) {
  CSoundMgr* sounds = g_ZanKel.m_pSoundMgr;
  if (sounds == nullptr || itemName == nullptr || soundName == nullptr) {
    return nullptr;
  }
  if (CSound* known = KelFindByName(soundName, sounds)) {
    return known;
  }
  CZanRezItem* item = FindArchiveItem(itemName, "WAV");
  if (item == nullptr) {
    item = FindArchiveItem(itemName, "OGG");
  }
  CSound* sound = item != nullptr ? sounds->CreateFromRezItem(soundName, item) : nullptr;
  if (sound == nullptr) {
    return nullptr;
  }
  // A sound the table does not return under this name could not be found again to fade or unload,
  // so it is deleted here.
  if (KelFindByName(soundName, sounds) != sound) {
    delete sound;
    return nullptr;
  }
  sound->m_dwClass = kSoundClass;
  return sound;
}

bool CMusicPlayer::QueueMusicUnload(const char* name) {
  if (name == nullptr || *name == 0 || m_nCount >= kQueueSlots ||
      KelFindByName(name, g_ZanKel.m_pSoundMgr) == nullptr) {
    return false;
  }
  for (auto& slot : m_Queue) {
    if (slot[0] == 0) {
      // At most 99 characters are copied into a slot that is all zeros, so the text stays
      // terminated.
      const std::string_view kept = std::string_view(name).substr(0, kNameSize - 1);
      kept.copy(slot.data(), kept.size());
      ++m_nCount;
      return true;
    }
  }
  return false;
}

void CMusicPlayer::UpdateMusicUnloadQueue() {
  CSoundMgr* sounds = g_ZanKel.m_pSoundMgr;
  if (m_nCount == 0 || sounds == nullptr) {
    return;
  }
  for (auto& slot : m_Queue) {
    CSound* sound = slot[0] != 0 ? KelFindByName(slot.data(), sounds) : nullptr;
    if (sound != nullptr && !IsSoundPlaying(sound)) {
      // The name is read from the slot, so the removal must come before the slot is cleared.
      sounds->Remove(slot.data());
      slot = {};
      m_nCount = m_nCount > 0 ? m_nCount - 1 : 0;
    }
  }
}

bool CMusicPlayer::UnqueueTitleMusic() { return Unqueue("MUSIC_TITLE"); }
