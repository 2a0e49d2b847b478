#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CSound;

// The music tracks: long looped sounds loaded from the archives when first played, cross-faded
// when the track changes and removed from the sound table once they have faded out, through a
// small queue of names waiting to be unloaded. Track 0 is "MUSIC_TITLE", 99 "MUSIC_GLOBE", any
// other n "MUSIC_PLAY<n>".
class CMusicPlayer {
public:
  static constexpr size_t kQueueSlots = 20;
  static constexpr size_t kNameSize = 100;
  // Music sounds are of this class, which stopping every other sound leaves playing.
  static constexpr uint32_t kSoundClass = 2;

  // Empties the unload queue.
  void Clear();
  // Fades the current track out, then starts the track looped (from volume 1 when fading in)
  // and makes it current, also with audio off, when it loads; the new track leaves the queue.
  void PlayMusicTrack(uint32_t fadeMs, int32_t track);
  // Fades the current track to silence, stops it and queues it for unloading, unless it is
  // queued already.
  void FadeOutMusicTrack(uint32_t fadeMs);
  // Brings the current track back to the music volume over 2000 ms; it leaves the queue, so a
  // later fade-out stops it again.
  void RestoreMusicTrackVolume();
  // The sound of that name, or the archive item (WAV, else OGG) loaded under it as music.
  CSound* LoadMusicSound(const char* itemName, const char* soundName);
  // False for no name, a full queue or a name the sound table does not hold.
  bool QueueMusicUnload(const char* name);
  // Every queued sound that has gone silent is removed from the sound table.
  void UpdateMusicUnloadQueue();
  // Takes "MUSIC_TITLE" off the queue, so the title screen can start it again.
  bool UnqueueTitleMusic();

  int32_t GetCurrentTrack() const { return m_nCurrentTrack; }
  void SetCurrentTrack(int32_t track) { m_nCurrentTrack = track; }
  // The volume (percent) tracks play at; the settings keep it.
  void SetMusicVolume(int32_t volume) { m_nMusicVolume = volume; }
  int32_t GetMusicVolume() const { return m_nMusicVolume; }
  size_t GetQueuedCount() const { return m_nCount; }
  bool IsQueued(const char* name) const;

private:
  // The slot holding the name (any case), or kQueueSlots.
  size_t FindSlot(const char* name) const;
  bool Unqueue(const char* name);

  std::array<std::array<char, kNameSize>, kQueueSlots> m_Queue{};
  size_t m_nCount = 0;
  int32_t m_nCurrentTrack = 0;
  int32_t m_nMusicVolume = 60;
};

extern CMusicPlayer g_MusicPlayer;

std::string MusicTrackName(int32_t track);
