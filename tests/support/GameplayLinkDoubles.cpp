#include "GameplayLinkDoubles.h"

#include <algorithm>

#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/tween/SpriteTween.h"

RecordingLinks::RecordingLinks() {
  BindPlayStateSlots(*this);
  BindPresentationSlots(*this);
  g_GameplayLinks.pAction = this;
  g_GameplayLinks.pLevel = this;
}

SavedPresentationSlots::~SavedPresentationSlots() {
  g_GameplayLinks.tweens = m_Saved.tweens;
  g_GameplayLinks.numbers = m_Saved.numbers;
  g_GameplayLinks.monitors = m_Saved.monitors;
  g_GameplayLinks.layout = m_Saved.layout;
  g_GameplayLinks.shop = m_Saved.shop;
  g_GameplayLinks.tablet = m_Saved.tablet;
  g_GameplayLinks.tips = m_Saved.tips;
  g_GameplayLinks.deder = m_Saved.deder;
}

RecordingLinks::~RecordingLinks() { g_GameplayLinks = GameplayLinks{}; }

void RecordingLinks::QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) {
  actions.push_back({type, param1, param2, delayMs});
}

void RecordingLinks::RemoveActionsOfType(int32_t type) {
  removedTypes.push_back(type);
  std::erase_if(actions, [type](const Action& action) { return action.nType == type; });
}

int32_t RecordingLinks::GetPlacementBonus(int32_t kind, int32_t streak) {
  bonusStreaks.push_back(streak);
  switch (kind) {
    case 1:
      return 10 * streak;
    case 2:
      return nCompartmentBonus;
    default:
      return 0;
  }
}

bool RecordingLinks::ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                                     uint32_t startTime, bool bonus) {
  numbers.push_back({imageSet, amount, x, y, startTime, bonus});
  return true;
}

bool RecordingLinks::PostSpecialReminder(const CSpecial* special) {
  reminders.push_back(special);
  return bMonitorsAccept;
}

bool RecordingLinks::PostSpecialThankYou(const CSpecial* special) {
  thankYous.push_back(special);
  return bMonitorsAccept;
}

int32_t RecordingLinks::GetUnlockLevel(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(unlocks.size()) ? unlocks[index] : 0;
}

// As the destination manager counts: the most destinations whose unlock level the level reaches,
// tried from the last down.
int32_t RecordingLinks::CountUnlocked(int32_t level) {
  for (int32_t count = 7; count >= 1; --count) {
    if (level >= destUnlocks[static_cast<size_t>(count)]) {
      return count;
    }
  }
  return 0;
}

int32_t RecordingLinks::GetDestinationUnlockLevel(int32_t type) {
  return type >= 1 && type <= 7 ? destUnlocks[static_cast<size_t>(type)] : 0;
}

const char* RecordingLinks::GetDestinationName(int32_t type) {
  static constexpr const char* kNames[] = {"MOON",    "MARS",  "JUPITER",  "SATURN",
                                           "NEPTUNE", "PLUTO", "BLACKHOLE"};
  return type >= 1 && type <= 7 ? kNames[type - 1] : nullptr;
}

int32_t RecordingLinks::SpendTokens(int32_t n) {
  const int32_t left = nTokens - n;
  nTokens = std::clamp(left, 0, 999999);
  return left;
}

bool RecordingLinks::FindItemPos(int32_t id, int32_t* x, int32_t* y) {
  const auto found = itemPositions.find(id);
  if (found == itemPositions.end()) {
    return false;
  }
  *x = found->second.first;
  *y = found->second.second;
  return true;
}

bool RecordingLinks::Record(CDynamic* sprite, const Tween& tween) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  tweens.push_back(tween);
  return true;
}

bool RecordingLinks::TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                                    int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                    int32_t nextState) {
  moveDurations.push_back(durationMs);
  if (bTweensAtOnce) {
    return CAbsentTweens::TweenStartMove(sprite, durationMs, startTime, x0, y0, x1, y1, nextState);
  }
  const int32_t id = sprite != nullptr ? sprite->m_nId : 0;
  return Record(sprite, Tween{id, durationMs, startTime, x0, y0, x1, y1, nextState}) &&
         ::TweenStartMove(sprite, durationMs, startTime, x0, y0, x1, y1, nextState);
}

bool RecordingLinks::TweenStartFadeIn(CDynamic* sprite, uint32_t durationMs, int32_t nextState,
                                      int32_t finalTransparency) {
  fadeInDurations.push_back(durationMs);
  if (bTweensAtOnce) {
    return CAbsentTweens::TweenStartFadeIn(sprite, durationMs, nextState, finalTransparency);
  }
  const int32_t id = sprite != nullptr ? sprite->m_nId : 0;
  return Record(sprite, Tween{id, durationMs, g_dwGameTime, 0, 0, 0, 0, nextState, 29701, 255,
                              finalTransparency}) &&
         ::TweenStartFadeIn(sprite, durationMs, nextState, finalTransparency);
}

bool RecordingLinks::TweenStartFadeOut(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                                       int32_t nextState, int32_t startTransparency) {
  const int32_t id = sprite != nullptr ? sprite->m_nId : 0;
  return Record(sprite, Tween{id, durationMs, startTime, 0, 0, 0, 0, nextState, 29702,
                              startTransparency, 255}) &&
         ::TweenStartFadeOut(sprite, durationMs, startTime, nextState, startTransparency);
}

bool RecordingLinks::TweenUpdate(CDynamic* sprite) { return ::TweenUpdate(sprite); }

bool RecordingLinks::TweenStartPopIn(CDynamic* sprite) { return ::TweenStartPopIn(sprite); }

bool RecordingLinks::TweenStartPopOut(CDynamic* sprite) { return ::TweenStartPopOut(sprite); }

int64_t RecordingLinks::AddScore(int64_t points) {
  nScore = std::min<int64_t>(nScore + points, 999'999'999'999);
  return nScore;
}

// As the player's account does it in Relax below the goal: never below 0.
int32_t RecordingLinks::ApplyRelaxPenalty(int32_t points) {
  penalties.push_back(points);
  if (g_PlayMode != kPlayModeRelax || nShippingTotal >= nShippingGoal) {
    return points;
  }
  const int32_t taken = std::min(points, nShippingTotal);
  nShippingTotal -= taken;
  return taken;
}

void RecordingLinks::CountStat(int32_t counter, int32_t index) {
  ++stats[static_cast<size_t>(counter * 64 + index)];
}

bool RecordingLinks::TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1,
                                                float startScale, float endScale, float spinRate) {
  const int32_t id = sprite != nullptr ? sprite->m_nId : 0;
  dropTarget = {x1, y1};
  fDropSpin = spinRate;
  return Record(sprite, Tween{id, 2000, g_dwGameTime, 0, 0, x1, y1, 29, 29714, 0, 255}) &&
         ::TweenStartZoomFadeSpinMove(sprite, x1, y1, startScale, endScale, spinRate);
}

bool RecordingLinks::IsTypeQueued(int32_t type) {
  return std::any_of(actions.begin(), actions.end(),
                     [type](const Action& action) { return action.nType == type; });
}
