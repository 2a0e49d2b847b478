#include "GameplayLinkDoubles.h"

#include <algorithm>

#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"

namespace {

// Where the tween double keeps its times in a logic's data, clear of the slots logics use.
constexpr int kSlotTweenStart = 70;
constexpr int kSlotTweenEnd = 71;
constexpr int kSlotTweenNext = 72;
constexpr int kSlotTweenX1 = 73;
constexpr int kSlotTweenY1 = 74;
constexpr int32_t kTweenMove = 29703;

bool StartTween(CSprite* sprite, int32_t state, uint32_t start, uint32_t end, int32_t next) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  int32_t* data = sprite->m_pLogic->m_aData;
  data[kSlotTweenStart] = static_cast<int32_t>(start);
  data[kSlotTweenEnd] = static_cast<int32_t>(end);
  data[kSlotTweenNext] = next;
  sprite->m_pLogic->m_nState = state;
  return true;
}

}  // namespace

RecordingLinks::RecordingLinks() {
  g_GameplayLinks.pPlayState = this;
  g_GameplayLinks.pAction = this;
  g_GameplayLinks.pLevel = this;
  g_GameplayLinks.pPowerup = this;
  g_GameplayLinks.pCue = this;
  g_GameplayLinks.pShipView = this;
  g_GameplayLinks.pGoal = this;
  g_GameplayLinks.pTween = this;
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

int32_t RecordingLinks::GetUnlockLevel(int32_t index) {
  return std::find(unlocked.begin(), unlocked.end(), index) != unlocked.end() ? 1 : 0;
}

int64_t RecordingLinks::AddScore(int64_t points) {
  nScore = std::min<int64_t>(nScore + points, 999'999'999'999);
  return nScore;
}

// As the player's account does it in Relax below the goal: never below 0.
int32_t RecordingLinks::ApplyRelaxPenalty(int32_t points) {
  penalties.push_back(points);
  if (g_PlayMode != 1 || nShippingTotal >= nShippingGoal) {
    return points;
  }
  const int32_t taken = std::min(points, nShippingTotal);
  nShippingTotal -= taken;
  return taken;
}

void RecordingLinks::CountStat(int32_t counter, int32_t index) {
  ++stats[static_cast<size_t>(counter * 64 + index)];
}

bool RecordingLinks::TweenUpdate(CSprite* sprite) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState < 29701 || logic->m_nState > 29714) {
    return false;
  }
  const int32_t* data = logic->m_aData;
  if (static_cast<int32_t>(g_dwGameTime - static_cast<uint32_t>(data[kSlotTweenEnd])) >= 0) {
    if (logic->m_nState == kTweenMove) {
      sprite->m_nX = data[kSlotTweenX1];
      sprite->m_nY = data[kSlotTweenY1];
    }
    logic->m_nState = data[kSlotTweenNext];
  }
  return true;
}

bool RecordingLinks::TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                                      int32_t finalTransparency) {
  tweens.push_back({29701, g_dwGameTime, g_dwGameTime + durationMs});
  return StartTween(sprite, 29701, g_dwGameTime, g_dwGameTime + durationMs, nextState);
}

bool RecordingLinks::TweenStartFadeOut(CSprite* sprite, uint32_t durationMs, uint32_t startTime,
                                       int32_t nextState, int32_t startTransparency) {
  tweens.push_back({29702, startTime, startTime + durationMs});
  return StartTween(sprite, 29702, startTime, startTime + durationMs, nextState);
}

bool RecordingLinks::TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime,
                                    int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                    int32_t nextState) {
  tweens.push_back({kTweenMove, startTime, startTime + durationMs});
  if (!StartTween(sprite, kTweenMove, startTime, startTime + durationMs, nextState)) {
    return false;
  }
  sprite->m_pLogic->m_aData[kSlotTweenX1] = x1;
  sprite->m_pLogic->m_aData[kSlotTweenY1] = y1;
  return true;
}

bool RecordingLinks::TweenStartZoomFadeSpinMove(CSprite* sprite, int32_t x1, int32_t y1,
                                                float startScale, float endScale, float spinRate) {
  tweens.push_back({29714, g_dwGameTime, g_dwGameTime + 2000});
  dropTarget = {x1, y1};
  fDropSpin = spinRate;
  return StartTween(sprite, 29714, g_dwGameTime, g_dwGameTime + 2000, CLogic::kStateDeleting);
}
