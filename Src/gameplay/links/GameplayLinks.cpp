#include "gameplay/links/GameplayLinks.h"

#include <algorithm>

#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"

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

uint32_t GetSubStateTime() {
  return g_GameplayLinks.pPlayState != nullptr ? g_GameplayLinks.pPlayState->GetSubStateTime() : 0;
}

bool IsGoalMetShown() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->IsGoalMetShown();
}

bool IsHurrySignShown() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->IsHurrySignShown();
}

bool HasPrimaryClickKept() {
  return g_GameplayLinks.pPlayState != nullptr &&
         g_GameplayLinks.pPlayState->HasPrimaryClickKept();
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

void PlaySound_TweenPowerupPurchase(int32_t powerupsBought) {
  if (g_GameplayLinks.pCue != nullptr) {
    g_GameplayLinks.pCue->PlaySound_TweenPowerupPurchase(powerupsBought);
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

int32_t GetCurrentMusicTrack() {
  return g_GameplayLinks.pCue != nullptr ? g_GameplayLinks.pCue->GetCurrentMusicTrack() : 0;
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

int32_t GetUnlockLevel(int32_t index) {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetUnlockLevel(index) : 0;
}

int32_t GetProgressLevel() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetProgressLevel() : 0;
}

int32_t GetTimeLimit() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetTimeLimit() : 0;
}

int32_t GetTokens() {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->GetTokens() : 0;
}

int32_t SpendTokens(int32_t n) {
  return g_GameplayLinks.pLevel != nullptr ? g_GameplayLinks.pLevel->SpendTokens(n) : -n;
}

void CountPowerupBought() {
  if (g_GameplayLinks.pLevel != nullptr) {
    g_GameplayLinks.pLevel->CountPowerupBought();
  }
}

bool FindItemPos(int32_t id, int32_t* x, int32_t* y) {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->FindItemPos(id, x, y);
}

void RedrawRows() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->RedrawRows();
  }
}

bool PostPowerupProfit() {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->PostPowerupProfit();
}

bool TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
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
  sprite->m_fX = static_cast<float>(x1);
  sprite->m_fY = static_cast<float>(y1);
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

bool TweenUpdate(CDynamic* sprite) {
  return g_GameplayLinks.pShipView != nullptr && g_GameplayLinks.pShipView->TweenUpdate(sprite);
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

// A tween that ends at once: the sprite at its end transparency, its logic in the next state.
bool EndFadeAtOnce(CDynamic* sprite, int32_t transparency, bool show, int32_t nextState) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  sprite->m_nTransparency = static_cast<uint8_t>(std::clamp(transparency, 0, 255));
  if (show) {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  }
  sprite->m_pLogic->m_nState = nextState;
  return true;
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

bool TweenStartFadeIn(CDynamic* sprite, uint32_t durationMs, int32_t nextState,
                      int32_t finalTransparency) {
  if (g_GameplayLinks.pShipView != nullptr) {
    return g_GameplayLinks.pShipView->TweenStartFadeIn(sprite, durationMs, nextState,
                                                       finalTransparency);
  }
  return EndFadeAtOnce(sprite, finalTransparency, true, nextState);
}

bool TweenStartFadeOut(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                       int32_t nextState, int32_t startTransparency) {
  if (g_GameplayLinks.pShipView != nullptr) {
    return g_GameplayLinks.pShipView->TweenStartFadeOut(sprite, durationMs, startTime, nextState,
                                                        startTransparency);
  }
  return EndFadeAtOnce(sprite, 255, false, nextState);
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
CShipViewLink* View() { return g_GameplayLinks.pShipView; }

}  // namespace

CZanTouchMgrBase* GetTouchMgr() { return Play() != nullptr ? Play()->GetTouchMgr() : nullptr; }
bool IsColourCheatOn() { return Play() != nullptr && Play()->IsColourCheatOn(); }
bool IsDoubleCheatOn() { return Play() != nullptr && Play()->IsDoubleCheatOn(); }
bool IsFullScreen() { return Play() != nullptr && Play()->IsFullScreen(); }

void ClientToGame(POINT* point) {
  if (Play() != nullptr && point != nullptr) {
    Play()->ClientToGame(point);
  }
}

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

bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1, float startScale,
                                float endScale, float spinRate) {
  if (View() != nullptr) {
    return View()->TweenStartZoomFadeSpinMove(sprite, x1, y1, startScale, endScale, spinRate);
  }
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  sprite->m_pLogic->m_nState = CLogic::kStateDeleting;
  return true;
}

void SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear) {
  if (View() != nullptr) {
    View()->SetNumberFlags(number, set, clear);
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

void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                int32_t controlId, int32_t layer) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->SpawnArrow(x, y, direction, condition, lifeMs, controlId, layer);
  }
}

void MonitorInit() { OnLayout(&CShipViewLink::MonitorInit); }
void MonitorUpdate() { OnLayout(&CShipViewLink::MonitorUpdate); }
void CloseAll() { OnLayout(&CShipViewLink::CloseAll); }
void LoadDestination(int32_t type) {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->LoadDestination(type);
  }
}

void DederOnScreenChange() {
  if (g_GameplayLinks.pShipView != nullptr) {
    g_GameplayLinks.pShipView->DederOnScreenChange();
  }
}

uint8_t* DederSave(uint8_t* ptr, uint8_t* end) {
  return g_GameplayLinks.pShipView != nullptr ? g_GameplayLinks.pShipView->DederSave(ptr, end)
                                              : nullptr;
}

const uint8_t* DederLoad(const uint8_t* ptr, const uint8_t* end) {
  return g_GameplayLinks.pShipView != nullptr ? g_GameplayLinks.pShipView->DederLoad(ptr, end)
                                              : nullptr;
}

}  // namespace links
