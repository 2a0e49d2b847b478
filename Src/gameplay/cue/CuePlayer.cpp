/*
 * Forwards each call of the cue link to the free cue functions or to g_MusicPlayer and keeps no
 * state of its own. Callers that hold only the link thereby reach the same queue and current track
 * as code that uses the player directly.
 */
#include "gameplay/cue/CuePlayer.h"

#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundCues.h"

// The leading :: picks the free function; without it the method would call itself forever.
void CCuePlayer::PlayCue(const char* name) { ::PlayCue(name); }

void CCuePlayer::PlayCueEx(const char* name, int32_t pan) { PlayNamedSound(name, pan); }

void CCuePlayer::PlaySound_PiecesDrop(int32_t x) { ::PlaySound_PiecesDrop(x); }

void CCuePlayer::PlaySound_PiecesTouchBonus(int32_t streak) {
  ::PlaySound_PiecesTouchBonus(streak);
}

void CCuePlayer::FadeOutGameOverFanfare(uint32_t fadeMs) { ::FadeOutGameOverFanfare(fadeMs); }

void CCuePlayer::PlayMusicTrack(uint32_t fadeMs, int32_t track) {
  g_MusicPlayer.PlayMusicTrack(fadeMs, track);
}

void CCuePlayer::FadeOutMusicTrack(uint32_t fadeMs) { g_MusicPlayer.FadeOutMusicTrack(fadeMs); }

void CCuePlayer::RestoreMusicTrackVolume() { g_MusicPlayer.RestoreMusicTrackVolume(); }

CSound* CCuePlayer::LoadMusicSound(const char* itemName, const char* soundName) {
  return g_MusicPlayer.LoadMusicSound(itemName, soundName);
}

bool CCuePlayer::UnqueueTitleMusic() { return g_MusicPlayer.UnqueueTitleMusic(); }

void CCuePlayer::SetCurrentMusicTrack(int32_t track) { g_MusicPlayer.SetCurrentTrack(track); }

// Built on the first call, so it is ready even during static initialization. The caller must not
// delete it.
CCueLink* DefaultCuePlayer() {
  static CCuePlayer s_Player;
  return &s_Player;
}
