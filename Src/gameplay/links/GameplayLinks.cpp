#include "gameplay/links/GameplayLinks.h"

GameplayLinks g_GameplayLinks;

void UnbindPresentationSlots() {
  g_GameplayLinks.tweens.Unbind();
  g_GameplayLinks.numbers.Unbind();
  g_GameplayLinks.monitors.Unbind();
  g_GameplayLinks.layout.Unbind();
  g_GameplayLinks.shop.Unbind();
  g_GameplayLinks.tablet.Unbind();
  g_GameplayLinks.tips.Unbind();
  g_GameplayLinks.deder.Unbind();
}

void UnbindPlayStateSlots() {
  g_GameplayLinks.playScreen.Unbind();
  g_GameplayLinks.playInput.Unbind();
  g_GameplayLinks.playSigns.Unbind();
  g_GameplayLinks.playActions.Unbind();
}

namespace links {

void PlayCue(const char* name) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlayCue(name);
  }
}

void PlaySound_PiecesDrop(int32_t x) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlaySound_PiecesDrop(x);
  }
}

void PlaySound_PiecesTouchBonus(int32_t streak) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlaySound_PiecesTouchBonus(streak);
  }
}

void FadeOutGameOverFanfare(uint32_t fadeMs) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->FadeOutGameOverFanfare(fadeMs);
  }
}

void PlayMusicTrack(uint32_t fadeMs, int32_t track) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlayMusicTrack(fadeMs, track);
  }
}

void FadeOutMusicTrack(uint32_t fadeMs) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->FadeOutMusicTrack(fadeMs);
  }
}

void RestoreMusicTrackVolume() {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->RestoreMusicTrackVolume();
  }
}

CSound* LoadMusicSound(const char* itemName, const char* soundName) {
  return g_GameplayLinks.pCue != nullptr
             ? g_GameplayLinks.pCue->LoadMusicSound(itemName, soundName)
             : nullptr;
}

bool UnqueueTitleMusic() {
  return g_GameplayLinks.pCue != nullptr && g_GameplayLinks.pCue->UnqueueTitleMusic();
}

void SetCurrentMusicTrack(int32_t track) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->SetCurrentMusicTrack(track);
  }
}

void PlayCueEx(const char* name, int32_t pan) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlayCueEx(name, pan);
  }
}

}  // namespace links
