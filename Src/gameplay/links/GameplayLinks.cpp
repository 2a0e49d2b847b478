#include "gameplay/links/GameplayLinks.h"

#include <algorithm>

#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"

GameplayLinks g_GameplayLinks;

namespace links {

bool IsSubStateSwitchPending() {
  return g_GameplayLinks.pPlayState != nullptr &&
         g_GameplayLinks.pPlayState->IsSubStateSwitchPending();
}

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

int32_t GetBonusValue(int32_t kind) {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetBonusValue(kind) : 0;
}

int32_t GetPlacementBonus(int32_t kind, int32_t streak) {
  return g_GameplayLinks.pLevel != nullptr
             ? g_GameplayLinks.pLevel->GetPlacementBonus(kind, streak)
             : 0;
}

int32_t GetShippingGoal() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetShippingGoal() : 0;
}

int32_t GetTouchStreak() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetTouchStreak() : 0;
}

void SetTouchStreak(int32_t streak) {
  if (g_GameplayLinks.pLevel != nullptr) {
    g_GameplayLinks.pLevel->SetTouchStreak(streak);
  }
}

int32_t GetShippingTotal() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetShippingTotal() : 0;
}

int32_t GetStartedShipCount() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetStartedShipCount() : 0;
}

int32_t GetProfitMultiplier() {
  return g_GameplayLinks.pPowerup != nullptr ? g_GameplayLinks.pPowerup->GetProfitMultiplier()
                                             : 1;
}

void PlayCue(const char* name) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlayCue(name);
  }
}

bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                     uint32_t startTime, bool bonus) {
  return g_GameplayLinks.pShipView != nullptr &&
         g_GameplayLinks.pShipView->ShowCargoNumber(imageSet, amount, x, y, startTime, bonus);
}

void PostLaunchCountdown() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->PostLaunchCountdown();
  }
}

void CreateShipTimerDisplay(int32_t x, int32_t y) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->CreateShipTimerDisplay(x, y);
  }
}

void RefreshShipTimerDisplay() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->RefreshShipTimerDisplay();
  }
}

void RemoveShipTimerDisplay() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->RemoveShipTimerDisplay();
  }
}

bool TweenUpdate(CSprite* sprite) {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->TweenUpdate(sprite);
}

bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                      int32_t transparency) {
  if (g_GameplayLinks.pShipView != nullptr) {
    return g_GameplayLinks.pShipView->TweenStartFadeIn(sprite, durationMs, nextState,
                                                       transparency);
  }
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  sprite->m_nTransparency = static_cast<uint8_t>(std::clamp(transparency, 0, 255));
  sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

void LoadLogoDeder() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->LoadLogoDeder();
  }
}

void DederUpdate() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->DederUpdate();
  }
}

void DederClear() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->DederClear();
  }
}

bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                    int32_t y0, int32_t x1, int32_t y1, int32_t nextState) {
  if (g_GameplayLinks.pShipView != nullptr) {
    return g_GameplayLinks.pShipView->TweenStartMove(sprite, durationMs, startTime, x0, y0, x1, y1,
                                                     nextState);
  }
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  sprite->m_nX = x1;
  sprite->m_nY = y1;
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                int32_t controlId, int32_t layer) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->SpawnArrow(x, y, direction, condition, lifeMs, controlId, layer);
  }
}

void FadeOutMusicTrack(uint32_t fadeMs) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->FadeOutMusicTrack(fadeMs);
  }
}

bool LoadMusicSound(const char* itemName, const char* soundName) {
  return g_GameplayLinks.pCue != nullptr &&
         g_GameplayLinks.pCue->LoadMusicSound(itemName, soundName);
}

bool UnqueueTitleMusic() {
  return g_GameplayLinks.pCue != nullptr && g_GameplayLinks.pCue->UnqueueTitleMusic();
}

void SetCurrentMusicTrack(int32_t track) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->SetCurrentMusicTrack(track);
  }
}

bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count) {
  return g_GameplayLinks.pShipPaint != nullptr &&
         g_GameplayLinks.pShipPaint->Paint(target, steps, count);
}

}  // namespace links
