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

bool IsTypeQueued(int32_t type) {
  return g_GameplayLinks.pAction != nullptr && g_GameplayLinks.pAction->IsTypeQueued(type);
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

}  // namespace links

namespace links {

namespace {

CLevelLink* Level() { return g_GameplayLinks.pLevel; }

}  // namespace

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

}  // namespace links
