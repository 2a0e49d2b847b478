/*
 * Plays one ambient track at a time and crossfades when it changes. Play and Cue stop the old
 * track, SetNames records and loads the new one, and StartTrack and FadeTo bring it in. Tracks are
 * held by name and looked up in the sound manager at each use, so no sound pointer is kept between
 * calls. A replaced track that is still fading moves to m_szPrevious, and Update must be called
 * regularly to unload it once silent.
 */
#include "shell/ambient/AmbientMgr.h"

#include <algorithm>
#include <cstring>

#include "app/kel/KelClock.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanByteOrder.h"

CAmbientMgr g_AmbientMgr;

namespace {

constexpr uint32_t kPrimeVolume = 5;
constexpr uint32_t kCueFadeMs = 1500;
constexpr uint32_t kToggleFadeMs = 250;

// Names are cut to 63 bytes. The whole buffer is zeroed first, so Save writes no leftovers of a
// longer name, and name must not point into out.
void CopyName(char (&out)[CAmbientMgr::kNameSize], const char* name) {
  std::memset(out, 0, sizeof out);
  if (name != nullptr) {
    std::memcpy(out, name, strnlen(name, sizeof out - 1));
  }
}

CSound* FindSound(const char* name) {
  return name != nullptr && *name != 0 && g_ZanKel.m_pSoundMgr != nullptr
             ? KelFindByName(name, g_ZanKel.m_pSoundMgr)
             : nullptr;
}

// Refused with audio off, inside the sound's minimum repeat interval, or when the buffer will
// not play.
bool StartTrack(CSound* sound, int32_t volume) {
  if (g_KelSoundOn == 0 || sound == nullptr || sound->m_pBuffer == nullptr) {
    return false;
  }
  // With a last start at 1000 and an interval of 500, a start at 1499 is refused and one at 1500
  // goes ahead.
  if (g_KelTime - sound->m_dwLastStart < sound->m_dwMinInterval) {
    return false;
  }
  // Noted before playing, so an attempt the buffer refuses also starts the interval anew.
  sound->m_dwLastStart = g_KelTime;
  return sound->m_pBuffer->Play(volume, 0, 0, true);
}

void FadeTo(CSound* sound, int32_t volume, uint32_t ms, bool stopAtEnd) {
  if (g_KelSoundOn != 0 && sound != nullptr && sound->m_pBuffer != nullptr) {
    sound->m_pBuffer->FadeVolume(volume, ms, stopAtEnd);
  }
}

void StopNow(CSound* sound) {
  if (sound != nullptr && sound->m_pBuffer != nullptr) {
    sound->m_pBuffer->StopAll();
  }
}

// An empty name matches nothing, not even another empty one, so unused name slots do not count as
// equal.
bool SameName(const char* a, const char* b) {
  return *a != 0 && ZanAsciiEqualNoCase(std::string_view(a), std::string_view(b));
}

}  // namespace

CSound* CAmbientMgr::CurrentSound() const { return FindSound(m_szTrack); }

// A track that becomes current is no longer the one waiting to be unloaded.
bool CAmbientMgr::SetNames(const char* track, const char* item) {
  CopyName(m_szTrack, track);
  CopyName(m_szItem, item);
  if (SameName(m_szPrevious, m_szTrack)) {
    CopyName(m_szPrevious, nullptr);
  }
  if (FindSound(m_szTrack) != nullptr || LoadTrack(m_szItem, m_szTrack) != nullptr) {
    return true;
  }
  // A track that cannot be loaded leaves no current track behind.
  ClearNames();
  return false;
}

void CAmbientMgr::ClearNames() {
  CopyName(m_szTrack, nullptr);
  CopyName(m_szItem, nullptr);
}

CSound* CAmbientMgr::LoadTrack(const char* item, const char* track) {
  if (track == nullptr || *track == 0) {
    return nullptr;
  }
  // A sound already in the table is reused, whatever item says.
  if (CSound* sound = FindSound(track)) {
    return sound;
  }
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (root == nullptr || item == nullptr || g_ZanKel.m_pSoundMgr == nullptr) {
    return nullptr;
  }
  CZanRezItem* found = nullptr;
  // WAV is tried first; OGG is looked up only when no WAV item was found.
  for (const char* type : {"WAV", "OGG"}) {
    uint32_t code = 0;
    if (found == nullptr && ZanRezPackType(type, 3, &code)) {
      found = root->FindItemByPathAndType(item, code);
    }
  }
  CSound* sound =
      found != nullptr ? g_ZanKel.m_pSoundMgr->CreateFromRezItem(track, found) : nullptr;
  if (sound != nullptr) {
    sound->m_dwClass = kSoundClassAmbient;
  }
  return sound;
}

bool CAmbientMgr::Play(const char* track, const char* item, uint32_t fadeMs) {
  // A repeated request continues the current track. If Resume fails, for example because the sound
  // is not loaded, the full start below is tried.
  if (track != nullptr && SameName(m_szTrack, track) && Resume(fadeMs)) {
    return true;
  }
  // The old track fades out over the same time as the new one fades in.
  Stop(fadeMs);
  if (!SetNames(track, item)) {
    return false;
  }
  CSound* sound = CurrentSound();
  // If the start is refused, the track still remains current and loaded, so a later Resume or
  // Toggle can try again.
  if (!StartTrack(sound, fadeMs > 0 ? 0 : m_nVolume)) {
    return false;
  }
  if (fadeMs > 0) {
    FadeTo(sound, m_nVolume, fadeMs, false);
  }
  return true;
}

bool CAmbientMgr::Cue(const char* track, const char* item) {
  if (track != nullptr && SameName(m_szTrack, track)) {
    // Cueing the track that is already current starts it, fading in over 1500 ms.
    return Resume(kCueFadeMs);
  }
  Stop(kCueFadeMs);
  if (!SetNames(track, item)) {
    return false;
  }
  CSound* sound = CurrentSound();
  // Starts the track quietly and stops it at once, leaving it loaded and current for Resume. This
  // counts as a start, so a Resume within the sound's minimum interval is refused.
  if (!StartTrack(sound, kPrimeVolume)) {
    return false;
  }
  StopNow(sound);
  return true;
}

bool CAmbientMgr::Resume(uint32_t fadeMs) {
  CSound* sound = CurrentSound();
  if (sound == nullptr) {
    return false;
  }
  if (IsSoundPlaying(sound)) {
    return true;
  }
  if (!StartTrack(sound, fadeMs > 0 ? 0 : m_nVolume)) {
    return false;
  }
  FadeTo(sound, m_nVolume, fadeMs, false);
  return true;
}

// Unlike Stop, this keeps the track current, so Resume or Toggle can bring it back.
bool CAmbientMgr::FadeOut(uint32_t ms) {
  CSound* sound = CurrentSound();
  if (sound == nullptr) {
    return false;
  }
  if (IsSoundPlaying(sound)) {
    FadeTo(sound, 0, ms, true);
  }
  return true;
}

bool CAmbientMgr::Stop(uint32_t fadeMs) {
  CSound* sound = CurrentSound();
  if (sound == nullptr) {
    return false;
  }
  if (fadeMs == 0) {
    StopNow(sound);
  } else {
    FadeTo(sound, 0, fadeMs, true);
  }
  // Must follow the stop or fade above: a track still sounding is kept for Update, a silent one is
  // unloaded now.
  if (IsSoundPlaying(sound)) {
    // There is room for one previous track. If A is still fading when B is replaced by C, A is cut
    // off and unloaded and B takes its place. The name test keeps the track being saved here from
    // unloading itself.
    if (*m_szPrevious != 0 && !SameName(m_szPrevious, m_szTrack)) {
      Unload(m_szPrevious);
    }
    CopyName(m_szPrevious, m_szTrack);
  } else {
    UnloadIfStopped(m_szTrack);
  }
  ClearNames();
  return true;
}

bool CAmbientMgr::Toggle() {
  CSound* sound = CurrentSound();
  if (sound == nullptr) {
    return false;
  }
  if (IsSoundPlaying(sound)) {
    return FadeOut(kToggleFadeMs);
  }
  if (!StartTrack(sound, 0)) {
    return false;
  }
  FadeTo(sound, m_nVolume, kToggleFadeMs, false);
  return true;
}

void CAmbientMgr::SetVolume(int32_t volume) {
  if (volume == m_nVolume) {
    return;
  }
  m_nVolume = volume;
  CSound* sound = CurrentSound();
  // A silent track is left alone; it picks up the new volume at its next start.
  if (IsSoundPlaying(sound)) {
    sound->m_pBuffer->SetVolume(volume);
  }
}

void CAmbientMgr::Update() {
  CSound* previous = FindSound(m_szPrevious);
  if (previous != nullptr && !IsSoundPlaying(previous)) {
    g_ZanKel.m_pSoundMgr->Remove(m_szPrevious);
    CopyName(m_szPrevious, nullptr);
  }
}

bool CAmbientMgr::Unload(const char* name) {
  CSound* sound = FindSound(name);
  if (sound == nullptr) {
    return false;
  }
  // Stopped first, so that a sound is not removed while it plays. The stored names are left to the
  // caller.
  StopNow(sound);
  return g_ZanKel.m_pSoundMgr->Remove(name);
}

bool CAmbientMgr::UnloadIfStopped(const char* name) {
  CSound* sound = FindSound(name);
  if (sound == nullptr || IsSoundPlaying(sound)) {
    return false;
  }
  return g_ZanKel.m_pSoundMgr->Remove(name);
}

uint8_t* CAmbientMgr::Save(uint8_t* ptr, const uint8_t* end) const {
  // The order test must precede the cast, since a negative distance would turn into a huge size.
  if (ptr == nullptr || end == nullptr || end < ptr || static_cast<size_t>(end - ptr) < kSaveSize) {
    return nullptr;
  }
  // Layout: item at 0, track at 64, playing flag at 128, ambient index at 132, 136 bytes in all.
  // Load reads the same offsets; the volume and the previous track are not stored.
  std::memcpy(ptr, m_szItem, kNameSize);
  std::memcpy(ptr + kNameSize, m_szTrack, kNameSize);
  const int32_t playing = IsSoundPlaying(CurrentSound()) ? 1 : 0;
  ZanStoreLe32(ptr + 2 * kNameSize, static_cast<uint32_t>(playing));
  ZanStoreLe32(ptr + 2 * kNameSize + 4, static_cast<uint32_t>(m_nAmbientIndex));
  return ptr + kSaveSize;
}

const uint8_t* CAmbientMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  if (ptr == nullptr || end == nullptr || end < ptr || static_cast<size_t>(end - ptr) < kSaveSize) {
    return nullptr;
  }
  char item[kNameSize];
  char track[kNameSize];
  std::memcpy(item, ptr, kNameSize);
  std::memcpy(track, ptr + kNameSize, kNameSize);
  // The stored bytes may lack a terminator, which the string functions below rely on.
  item[kNameSize - 1] = 0;
  track[kNameSize - 1] = 0;
  const bool playing = ZanLoadLe32(ptr + 2 * kNameSize) != 0;
  m_nAmbientIndex = static_cast<int32_t>(ZanLoadLe32(ptr + 2 * kNameSize + 4));
  CopyName(m_szItem, item);
  CopyName(m_szTrack, track);
  if (playing) {
    // Play gets the local copies because stopping a track clears the members. With the names
    // already set, it tries Resume first and loads the track if it is not in the table. A track
    // saved while silent just becomes current, without being loaded.
    Play(track, item, kCueFadeMs);
  }
  return ptr + kSaveSize;
}

// Resets the fields alone: sounds are neither stopped nor unloaded, and Update no longer knows of
// a fading track.
void CAmbientMgr::Reset() {
  ClearNames();
  CopyName(m_szPrevious, nullptr);
  m_nVolume = 50;
  m_nAmbientIndex = 0;
}
