#include "GameplayLinkDoubles.h"

#include <algorithm>

#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"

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

bool RecordingLinks::TweenUpdate(CSprite* sprite) {
  const auto found = tweens.find(sprite);
  if (found == tweens.end() || sprite->m_pLogic == nullptr) {
    return false;
  }
  const Tween& tween = found->second;
  if (g_dwGameTime < tween.nStart) {
    return true;
  }
  const uint32_t span = std::max<uint32_t>(1, tween.nEnd - tween.nStart);
  const uint32_t done = std::min(g_dwGameTime - tween.nStart, span);
  if (tween.bFade) {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  } else {
    sprite->m_nX = tween.nX0 + static_cast<int32_t>((int64_t{tween.nX1} - tween.nX0) * done / span);
    sprite->m_nY = tween.nY0 + static_cast<int32_t>((int64_t{tween.nY1} - tween.nY0) * done / span);
  }
  if (done == span) {
    sprite->m_pLogic->m_nState = tween.nNext;
    tweens.erase(found);
  }
  return true;
}

bool RecordingLinks::TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                                      int32_t transparency) {
  fadeInDurations.push_back(durationMs);
  if (bTimedTweens && sprite != nullptr && sprite->m_pLogic != nullptr) {
    tweens[sprite] = {g_dwGameTime, g_dwGameTime + durationMs, 0, 0, 0, 0, nextState, true};
    sprite->m_pLogic->m_nState = 29701;
    return true;
  }
  CShipViewLink* self = g_GameplayLinks.pShipView;
  g_GameplayLinks.pShipView = nullptr;
  const bool started = links::TweenStartFadeIn(sprite, durationMs, nextState, transparency);
  g_GameplayLinks.pShipView = self;
  return started;
}

bool RecordingLinks::TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime,
                                    int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                    int32_t nextState) {
  moveDurations.push_back(durationMs);
  if (bTimedTweens && sprite != nullptr && sprite->m_pLogic != nullptr) {
    tweens[sprite] = {startTime, startTime + durationMs, x0, y0, x1, y1, nextState, false};
    sprite->m_nX = x0;
    sprite->m_nY = y0;
    sprite->m_pLogic->m_nState = 29703;
    return true;
  }
  CShipViewLink* self = g_GameplayLinks.pShipView;
  g_GameplayLinks.pShipView = nullptr;
  const bool started = links::TweenStartMove(sprite, durationMs, startTime, x0, y0, x1, y1, nextState);
  g_GameplayLinks.pShipView = self;
  return started;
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
