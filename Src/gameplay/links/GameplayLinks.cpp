#include "gameplay/links/GameplayLinks.h"

GameplayLinks g_GameplayLinks;

namespace links {

bool IsSubStateSwitchPending() {
  return g_GameplayLinks.pPlayState != nullptr &&
         g_GameplayLinks.pPlayState->IsSubStateSwitchPending();
}

bool HasShipFullNum() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->HasShipFullNum();
}

CDynamic* GetShipFullNum() {
  return g_GameplayLinks.pPlayState != nullptr ? g_GameplayLinks.pPlayState->GetShipFullNum()
                                               : nullptr;
}

void ClearShipFullNum() {
  if (g_GameplayLinks.pPlayState != nullptr) {
    g_GameplayLinks.pPlayState->ClearShipFullNum();
  }
}

bool HasPlayState() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->HasPlayState();
}

bool IsLoadingMark() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->IsLoadingMark();
}

bool HasPrimaryClick() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->HasPrimaryClick();
}

bool HasTouchInput() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->HasTouchInput();
}

void ShowPointsGoalSplash() {
  if (g_GameplayLinks.pPlayState != nullptr) {
    g_GameplayLinks.pPlayState->ShowPointsGoalSplash();
  }
}

CZanGui* GetGuiContainer() {
  return g_GameplayLinks.pPlayState != nullptr ? g_GameplayLinks.pPlayState->GetGuiContainer()
                                               : nullptr;
}

bool IsForceAspectRation4By3() {
  return g_GameplayLinks.pPlayState != nullptr &&
         g_GameplayLinks.pPlayState->IsForceAspectRation4By3();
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

bool HasShapeGoal() {
  return g_GameplayLinks.pLevel != nullptr && g_GameplayLinks.pLevel->HasShapeGoal();
}

bool HasOpenShapeGoal() {
  return g_GameplayLinks.pLevel != nullptr && g_GameplayLinks.pLevel->HasOpenShapeGoal();
}

bool AreAllComplete() {
  return g_GameplayLinks.pLevel != nullptr && g_GameplayLinks.pLevel->AreAllComplete();
}

bool IsColourWanted(int32_t colour) {
  return g_GameplayLinks.pLevel != nullptr && g_GameplayLinks.pLevel->IsColourWanted(colour);
}

bool IsColourGoalStep(int32_t colour) {
  return g_GameplayLinks.pLevel != nullptr && g_GameplayLinks.pLevel->IsColourGoalStep(colour);
}

bool IsShapeGoalStep(int32_t shape) {
  return g_GameplayLinks.pLevel != nullptr && g_GameplayLinks.pLevel->IsShapeGoalStep(shape);
}

int32_t GetNewestShapeGoalShape() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetNewestShapeGoalShape()
                                           : 0;
}

void ShowSpecialGoalSplash() {
  if (g_GameplayLinks.pPlayState != nullptr) {
    g_GameplayLinks.pPlayState->ShowSpecialGoalSplash();
  }
}

bool PostSpecialReminder(const CSpecial* special) {
  return g_GameplayLinks.pShipView != nullptr &&
         g_GameplayLinks.pShipView->PostSpecialReminder(special);
}

bool PostSpecialThankYou(const CSpecial* special) {
  return g_GameplayLinks.pShipView != nullptr &&
         g_GameplayLinks.pShipView->PostSpecialThankYou(special);
}

int32_t GetProfitMultiplier() {
  return g_GameplayLinks.pPowerup != nullptr ? g_GameplayLinks.pPowerup->GetProfitMultiplier()
                                             : 1;
}

bool GetPowerup(int32_t kind, PowerupRecord* out) {
  return g_GameplayLinks.pPowerup != nullptr && out != nullptr &&
         g_GameplayLinks.pPowerup->GetPowerup(kind, out);
}

bool IsTypeQueued(int32_t type) {
  return g_GameplayLinks.pAction != nullptr && g_GameplayLinks.pAction->IsTypeQueued(type);
}

void PlayCue(const char* name) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlayCue(name);
  }
}

void PlayCueEx(const char* name, int32_t pan) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlayCueEx(name, pan);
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

bool TweenUpdate(CDynamic* sprite) {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->TweenUpdate(sprite);
}

bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState, int32_t transparency) {
  return g_GameplayLinks.pShipView != nullptr &&
         g_GameplayLinks.pShipView->TweenStartFadeIn(sprite, ms, nextState, transparency);
}

bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                       int32_t transparency) {
  return g_GameplayLinks.pShipView != nullptr &&
         g_GameplayLinks.pShipView->TweenStartFadeOut(sprite, ms, start, nextState, transparency);
}

void SetDigitAlpha(CDynamic* number, int32_t transparency) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->SetDigitAlpha(number, transparency);
  }
}

void Refresh(CDynamic* number) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->Refresh(number);
  }
}

namespace {

// The layout calls that take nothing and answer nothing.
void OnLayout(void (CShipViewLink::*call)()) {
  if (g_GameplayLinks.pShipView != nullptr) {
    (g_GameplayLinks.pShipView->*call)();
  }
}

void OnLayoutItem(void (CShipViewLink::*call)(int32_t), int32_t id) {
  if (g_GameplayLinks.pShipView != nullptr) {
    (g_GameplayLinks.pShipView->*call)(id);
  }
}

}  // namespace

void ToggleLayoutItem(int32_t id) { OnLayoutItem(&CShipViewLink::ToggleLayoutItem, id); }
void ShowLayoutItem(int32_t id) { OnLayoutItem(&CShipViewLink::ShowLayoutItem, id); }
void HideLayoutItem(int32_t id) { OnLayoutItem(&CShipViewLink::HideLayoutItem, id); }

void SetLayoutDarken(bool on) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->SetLayoutDarken(on);
  }
}

void LayoutInit() { OnLayout(&CShipViewLink::LayoutInit); }
void LayoutTerm() { OnLayout(&CShipViewLink::LayoutTerm); }
void LayoutUpdate() { OnLayout(&CShipViewLink::LayoutUpdate); }
void LayoutOnScreenChange() { OnLayout(&CShipViewLink::LayoutOnScreenChange); }
void RefreshTweenRelax() { OnLayout(&CShipViewLink::RefreshTweenRelax); }
void RebuildTweenGameOver() { OnLayout(&CShipViewLink::RebuildTweenGameOver); }
void RedrawRows() { OnLayout(&CShipViewLink::RedrawRows); }
void Bump(int32_t row) { OnLayoutItem(&CShipViewLink::Bump, row); }
void StopNextFlash() { OnLayout(&CShipViewLink::StopNextFlash); }
void ReloadPages() { OnLayout(&CShipViewLink::ReloadPages); }

void GrantAwards(bool sound) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->GrantAwards(sound);
  }
}

bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                    int32_t reward) {
  return g_GameplayLinks.pShipView != nullptr &&
         g_GameplayLinks.pShipView->ShowLevelPages(level, destination, special, count, reward);
}

bool NextPage() {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->NextPage();
}

bool PrevPage() {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->PrevPage();
}

bool RefreshTweenPowerup() {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->RefreshTweenPowerup();
}

bool RefreshTweenProgress() {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->RefreshTweenProgress();
}

uint8_t* LayoutSave(uint8_t* ptr, uint8_t* end) {
  return g_GameplayLinks.pShipView != nullptr ? g_GameplayLinks.pShipView->LayoutSave(ptr, end)
                                              : ptr;
}

const uint8_t* LayoutLoad(const uint8_t* ptr, const uint8_t* end) {
  return g_GameplayLinks.pShipView != nullptr ? g_GameplayLinks.pShipView->LayoutLoad(ptr, end)
                                              : ptr;
}

bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count) {
  return g_GameplayLinks.pShipPaint != nullptr &&
         g_GameplayLinks.pShipPaint->Paint(target, steps, count);
}

}  // namespace links
