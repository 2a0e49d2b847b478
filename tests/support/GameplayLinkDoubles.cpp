/*
 * Stands in for the gameplay code's links to the presentation and play state, recording what is
 * asked of it. Binding happens in the constructor, and the destructor empties the link table
 * again. Most tween calls are noted and then passed on to the real tween functions, so sprites
 * still move and fade; with bTweensAtOnce set, moves and fade-ins go to the CAbsentTweens base
 * instead.
 */
#include "GameplayLinkDoubles.h"

#include <algorithm>

#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/tween/SpriteTween.h"

RecordingLinks::RecordingLinks() {
  BindPlayStateSlots(*this);
  BindPresentationSlots(*this);
  // Actions left by an earlier test must not reach these links.
  g_ActionMgr.Clear();
}

// Puts back just the eight slots named here; other links keep what was set in the meantime.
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

RecordingLinks::~RecordingLinks() {
  // Resets the whole table, not to what was bound before. Anything bound earlier must be bound
  // again.
  g_GameplayLinks = GameplayLinks{};
  g_ActionMgr.Clear();
}

bool RecordingLinks::ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                                     uint32_t startTime, bool bonus) {
  numbers.push_back({imageSet, amount, x, y, startTime, bonus});
  return true;
}

bool RecordingLinks::PostSpecialReminder(const CSpecial* special) {
  // Noted even when bMonitorsAccept makes the call fail, so a test can see refused posts too.
  reminders.push_back(special);
  return bMonitorsAccept;
}

bool RecordingLinks::PostSpecialThankYou(const CSpecial* special) {
  thankYous.push_back(special);
  return bMonitorsAccept;
}

bool RecordingLinks::FindItemPos(int32_t id, int32_t* x, int32_t* y) {
  // For an unknown id x and y are left as the caller had them.
  const auto found = itemPositions.find(id);
  if (found == itemPositions.end()) {
    return false;
  }
  *x = found->second.first;
  *y = found->second.second;
  return true;
}

// Refuses a missing sprite or one without logic. The callers join it to the real call with &&, so
// a refused tween is neither listed nor started.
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
  // Comes before every check, so this list also holds moves that are refused or done at once and
  // can be longer than tweens.
  moveDurations.push_back(durationMs);
  if (bTweensAtOnce) {
    return CAbsentTweens::TweenStartMove(sprite, durationMs, startTime, x0, y0, x1, y1, nextState);
  }
  // The tween is built before Record can refuse a null sprite, so the id must be read with care
  // here.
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
  // The call brings no start time or positions, so the current game time and zeros are noted.
  // Transparency runs from 255 down to the final value.
  return Record(sprite, Tween{id, durationMs, g_dwGameTime, 0, 0, 0, 0, nextState, 29701, 255,
                              finalTransparency}) &&
         ::TweenStartFadeIn(sprite, durationMs, nextState, finalTransparency);
}

bool RecordingLinks::TweenStartFadeOut(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                                       int32_t nextState, int32_t startTransparency) {
  const int32_t id = sprite != nullptr ? sprite->m_nId : 0;
  // The reverse of the fade-in: from the given transparency up to 255. bTweensAtOnce has no say
  // here.
  return Record(sprite, Tween{id, durationMs, startTime, 0, 0, 0, 0, nextState, 29702,
                              startTransparency, 255}) &&
         ::TweenStartFadeOut(sprite, durationMs, startTime, nextState, startTransparency);
}

// The leading :: picks the free function; without it the method would call itself. This and the
// two pops below leave no record.
bool RecordingLinks::TweenUpdate(CDynamic* sprite) { return ::TweenUpdate(sprite); }

bool RecordingLinks::TweenStartPopIn(CDynamic* sprite) { return ::TweenStartPopIn(sprite); }

bool RecordingLinks::TweenStartPopOut(CDynamic* sprite) { return ::TweenStartPopOut(sprite); }

bool RecordingLinks::TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1,
                                                float startScale, float endScale, float spinRate) {
  const int32_t id = sprite != nullptr ? sprite->m_nId : 0;
  // Target and spin are kept even if Record then refuses the sprite, and a later drop overwrites
  // them.
  dropTarget = {x1, y1};
  fDropSpin = spinRate;
  // The 2000 is written here because the call has no duration to note, and the start position is
  // likewise noted as 0, 0.
  return Record(sprite, Tween{id, 2000, g_dwGameTime, 0, 0, x1, y1, 29, 29714, 0, 255}) &&
         ::TweenStartZoomFadeSpinMove(sprite, x1, y1, startScale, endScale, spinRate);
}
