#include "gameplay/links/GameplayLinks.h"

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

bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count) {
  return g_GameplayLinks.pShipPaint != nullptr &&
         g_GameplayLinks.pShipPaint->Paint(target, steps, count);
}

}  // namespace links

namespace links {

namespace {

CPlayStateLink* Play() { return g_GameplayLinks.pPlayState; }
CLevelLink* Level() { return g_GameplayLinks.pLevel; }
CGoalLink* Goal() { return g_GameplayLinks.pGoal; }
CTweenLink* Tween() { return g_GameplayLinks.pTween; }
CShipViewLink* View() { return g_GameplayLinks.pShipView; }

// The state a started tween hands its logic over to, taken at once while no tween is bound.
bool EndAtOnce(CSprite* sprite, int32_t nextState) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

}  // namespace

bool HasPlayState() { return Play() != nullptr && Play()->HasPlayState(); }
CZanGui* GetGui() { return Play() != nullptr ? Play()->GetGui() : nullptr; }
CZanTouchMgrBase* GetTouchMgr() { return Play() != nullptr ? Play()->GetTouchMgr() : nullptr; }
bool IsColourCheatOn() { return Play() != nullptr && Play()->IsColourCheatOn(); }
bool IsDoubleCheatOn() { return Play() != nullptr && Play()->IsDoubleCheatOn(); }
bool IsFullScreen() { return Play() != nullptr && Play()->IsFullScreen(); }

void ClientToGame(POINT* point) {
  if (Play() != nullptr && point != nullptr) {
    Play()->ClientToGame(point);
  }
}

int32_t GetUnlockLevel(int32_t index) {
  return Level() != nullptr ? Level()->GetUnlockLevel(index) : 0;
}

int32_t GetProgressLevel() { return Level() != nullptr ? Level()->GetProgressLevel() : 0; }

bool IsUnlockReached(int32_t index) {
  const int32_t level = GetUnlockLevel(index);
  return level != 0 && level <= GetProgressLevel();
}

int64_t AddScore(int64_t points) { return Level() != nullptr ? Level()->AddScore(points) : 0; }

void AddShippingTotal(int32_t points) {
  if (Level() != nullptr) {
    Level()->AddShippingTotal(points);
  }
}

int32_t ApplyRelaxPenalty(int32_t points) {
  return Level() != nullptr ? Level()->ApplyRelaxPenalty(points) : points;
}

void CountStat(int32_t counter, int32_t index) {
  if (Level() != nullptr) {
    Level()->CountStat(counter, index);
  }
}

bool IsColourGoalStep(int32_t colour) { return Goal() != nullptr && Goal()->IsColourGoalStep(colour); }
bool IsShapeGoalStep(int32_t shape) { return Goal() != nullptr && Goal()->IsShapeGoalStep(shape); }
bool HasShapeGoal() { return Goal() != nullptr && Goal()->HasShapeGoal(); }
bool HasOpenShapeGoal() { return Goal() != nullptr && Goal()->HasOpenShapeGoal(); }
bool AreAllComplete() { return Goal() != nullptr && Goal()->AreAllComplete(); }
bool IsColourWanted(int32_t colour) { return Goal() != nullptr && Goal()->IsColourWanted(colour); }
int32_t GetNewestGoalShape() { return Goal() != nullptr ? Goal()->GetNewestGoalShape() : 0; }

bool TweenUpdate(CSprite* sprite) { return Tween() != nullptr && Tween()->TweenUpdate(sprite); }

bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                      int32_t finalTransparency) {
  return Tween() != nullptr
             ? Tween()->TweenStartFadeIn(sprite, durationMs, nextState, finalTransparency)
             : EndAtOnce(sprite, nextState);
}

bool TweenStartFadeOut(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t nextState,
                       int32_t startTransparency) {
  return Tween() != nullptr ? Tween()->TweenStartFadeOut(sprite, durationMs, startTime, nextState,
                                                         startTransparency)
                            : EndAtOnce(sprite, nextState);
}

bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, int32_t nextState) {
  if (Tween() != nullptr) {
    return Tween()->TweenStartMove(sprite, durationMs, startTime, x0, y0, x1, y1, nextState);
  }
  if (!EndAtOnce(sprite, nextState)) {
    return false;
  }
  sprite->m_nX = x1;
  sprite->m_nY = y1;
  return true;
}

bool TweenStartZoomFadeSpinMove(CSprite* sprite, int32_t x1, int32_t y1, float startScale,
                                float endScale, float spinRate) {
  return Tween() != nullptr ? Tween()->TweenStartZoomFadeSpinMove(sprite, x1, y1, startScale,
                                                                  endScale, spinRate)
                            : EndAtOnce(sprite, CLogic::kStateDeleting);
}

void PlaySound_PiecesDrop(int32_t x) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlaySound_PiecesDrop(x);
  }
}

void SetNumberFlags(CSprite* number, uint32_t set, uint32_t clear) {
  if (View() != nullptr) {
    View()->SetNumberFlags(number, set, clear);
  }
}

void SetDigitAlpha(CSprite* number, int32_t transparency) {
  if (View() != nullptr) {
    View()->SetDigitAlpha(number, transparency);
  }
}

void RefreshNumber(CSprite* number) {
  if (View() != nullptr) {
    View()->RefreshNumber(number);
  }
}

int32_t GetLayoutItemState(int32_t itemId) {
  return View() != nullptr ? View()->GetLayoutItemState(itemId) : -1;
}

void PostBonus(int32_t kind, int32_t colour, int32_t amount) {
  if (View() != nullptr) {
    View()->PostBonus(kind, colour, amount);
  }
}

}  // namespace links
