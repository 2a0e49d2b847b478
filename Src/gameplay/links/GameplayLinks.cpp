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

void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) {
  if (g_GameplayLinks.pAction != nullptr) {
    g_GameplayLinks.pAction->QueueAction(type, param1, param2, delayMs);
  }
}

void RemoveActionsOfType(int32_t type) {
  if (g_GameplayLinks.pAction != nullptr) {
    g_GameplayLinks.pAction->RemoveActionsOfType(type);
  }
}

bool IsTypeQueued(int32_t type) {
  return g_GameplayLinks.pAction != nullptr && g_GameplayLinks.pAction->IsTypeQueued(type);
}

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
