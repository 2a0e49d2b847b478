#include "GameplayLinkDoubles.h"

#include <algorithm>

#include "presentation/tween/SpriteTween.h"

RecordingLinks::RecordingLinks() {
  g_GameplayLinks.pPlayState = this;
  g_GameplayLinks.pAction = this;
  g_GameplayLinks.pLevel = this;
  g_GameplayLinks.pPowerup = this;
  g_GameplayLinks.pCue = this;
  g_GameplayLinks.pShipView = this;
}

RecordingLinks::~RecordingLinks() {
  CShipPaintLink* painter = g_GameplayLinks.pShipPaint;
  g_GameplayLinks = GameplayLinks{};
  g_GameplayLinks.pShipPaint = painter;
}

void RecordingLinks::QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) {
  actions.push_back({type, param1, param2, delayMs});
}

void RecordingLinks::RemoveActionsOfType(int32_t type) {
  removedTypes.push_back(type);
  std::erase_if(actions, [type](const Action& action) { return action.nType == type; });
}

int32_t RecordingLinks::GetPlacementBonus(int32_t kind, int32_t streak) {
  bonusStreaks.push_back(streak);
  return 10 * streak;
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

bool RecordingLinks::TweenUpdate(CDynamic* sprite) { return ::TweenUpdate(sprite); }

bool RecordingLinks::TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                                      int32_t transparency) {
  tweens.push_back({"in", ms, nextState});
  return ::TweenStartFadeIn(sprite, ms, nextState, transparency);
}

bool RecordingLinks::TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start,
                                       int32_t nextState, int32_t transparency) {
  tweens.push_back({"out", ms, nextState});
  return ::TweenStartFadeOut(sprite, ms, start, nextState, transparency);
}

bool RecordingLinks::IsTypeQueued(int32_t type) {
  return std::any_of(actions.begin(), actions.end(),
                     [type](const Action& action) { return action.nType == type; });
}
