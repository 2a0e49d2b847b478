#pragma once

#include "gameplay/links/GameplayLinks.h"

// The cue link over the game's own cues and music player, bound from program start.
class CCuePlayer : public CCueLink {
public:
  void PlayCue(const char* name) override;
  void PlayCueEx(const char* name, int32_t pan) override;
  void PlaySound_PiecesDrop(int32_t x) override;
  void PlaySound_PiecesTouchBonus(int32_t streak) override;
  void FadeOutGameOverFanfare(uint32_t fadeMs) override;
  void PlayMusicTrack(uint32_t fadeMs, int32_t track) override;
  void FadeOutMusicTrack(uint32_t fadeMs) override;
  void RestoreMusicTrackVolume() override;
  CSound* LoadMusicSound(const char* itemName, const char* soundName) override;
  bool UnqueueTitleMusic() override;
  void SetCurrentMusicTrack(int32_t track) override;
};
