/*
 * Runs the perfect-ship display and the goal signs as state machines that leave their motion to
 * the shared tween. While TweenUpdate answers true a call goes no further; afterwards the state
 * decides the next step. Starting a fade in names the state that follows it, and a finished zoom
 * or fade out is met in kTweenRemoveState, where the sprite is flagged for deletion. Standing
 * times come from the logic's delay or from a field counted down by the frame time.
 */
#include "presentation/logics/SignLogics.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "presentation/logics/LogicSteps.h"
#include "presentation/number/SpriteNumBase.h"
#include "presentation/tween/SpriteTween.h"

using namespace logic_steps;

namespace {

constexpr int32_t kStanding = 5;
constexpr int32_t kCounting = 15;
constexpr int32_t kLeaving = 90007;
constexpr int32_t kEchoId = 8801;
constexpr uint32_t kEchoDelays[] = {200, 400, 600};
constexpr int32_t kGoalMetFrame = 9;
constexpr int32_t kHurryFrame = 12;
constexpr int32_t kSignTransparency = 32;
constexpr int32_t kSplashTransparency = 64;
constexpr const char* kParticles = "GAME_PARTICLES_PERFECTION";
constexpr const char* kPerfectDigits = "GAME_NUMBERS_PERFECTION";

void UnlessFailed(const char* cue) {
  // A failed level silences the cue; the display itself runs on.
  if (g_bLevelFailed == 0) {
    PlayCue(cue);
  }
}

void StartEchoes(const CSprite* sign) {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (int32_t i = 0; i < 3; ++i) {
    // Delays and layers rise together: for a sign on layer 10 the echoes get layers 10, 11 and 12
    // with delays of 200, 400 and 600 ms. An echo that could not be created is skipped.
    CSprite* echo = dynamics->CreateSpriteByLogicName("PerfectZoomFadeLogic", kEchoId, sign->m_nX,
                                                      sign->m_nY, sign->m_nLayer + i);
    if (echo != nullptr) {
      echo->m_pLogic->m_nDelay = kEchoDelays[i];
    }
  }
}

// The sign's zoom sound by its frame.
const char* ZoomCue(int32_t frame) {
  if (frame == kHurryFrame) {
    return "GAME_SIGNS_GOALNOTMET";
  }
  return frame == kGoalMetFrame ? "GAME_SIGNS_GOALMET" : "GAME_SIGNS_ZOOM";
}

// The first step of a sign: a fade in to the transparency when its kind asks for one.
void Appear(CDynamic* sign, uint32_t fadeMs, int32_t transparency) {
  // The command id serves as the switch for the fade in here and is not posted. Both ways lead to
  // kStanding, one through the tween and one directly.
  if (Field(sign, kLogicCommandId) > 0) {
    TweenStartFadeIn(sign, fadeMs, kStanding, transparency);
  } else {
    State(sign) = kStanding;
  }
}

// A sign standing: shown, and once its wait is over it zooms away; true then.
bool Stand(CDynamic* sign, float endScale, int32_t transparency) {
  // A sign that skipped its fade in may still be hidden, so it is shown here. A wait of 0 lets the
  // zoom start on the first standing call.
  SetHidden(sign, false);
  if (!CountDown(Field(sign, kLogicCountdown))) {
    return false;
  }
  TweenStartZoomFade(sign, 700, 1.0f, endScale, transparency);
  return true;
}

void PerfectNumStep(CSprite* sprite, CSpriteNumBase* number) {
  // Each case prepares the next one: a delay of 1000, a fade in of 750, a delay of 500 and a fade
  // out of 750 make about 3000 ms in all. The tween calls are handed their following state, while
  // the delay cases set it themselves.
  switch (State(sprite)) {
    case 0:
      sprite->SetImageSetByNameFirst(kPerfectDigits);
      SetHidden(sprite, true);
      sprite->m_pLogic->m_nDelay = 1000;
      State(sprite) = kStanding;
      break;
    case kStanding: TweenStartFadeIn(sprite, 750, kCounting, 0); break;
    case kCounting:
      sprite->m_pLogic->m_nDelay = 500;
      State(sprite) = kLeaving;
      break;
    case kLeaving: TweenStartFadeOut(sprite, 750, g_dwGameTime, kTweenRemoveState, 0); break;
    default: break;
  }
  number->Refresh();
}

}  // namespace

int PerfectLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  // Stepped before the tween test, so the cycle keeps running during the zoom.
  sprite->m_AniProg.Step();
  if (TweenUpdate(sprite)) {
    return 1;
  }
  switch (State(sprite)) {
    case 0:
      sprite->SetImageSetByNameFirst(kParticles);
      sprite->SetAniByName("GAME_CYCLE200");
      // The start time field holds a remaining time here, not a moment: CountDown takes the frame
      // time off these 1750 ms.
      Field(sprite, kLogicStartTime) = 1750;
      State(sprite) = kCounting;
      UnlessFailed("GAME_PERFECT_INTRO");
      break;
    case kCounting:
      if (CountDown(Field(sprite, kLogicStartTime))) {
        State(sprite) = kLeaving;
      }
      break;
    case kLeaving:
      UnlessFailed("GAME_PERFECT_OUTRO");
      // Zoom and echoes start in the same call, so the echo delays count from the start of the
      // zoom. Later calls belong to the tween until removal, which keeps the echoes from being
      // made again.
      TweenStartZoomFade(sprite, 800, 1.0f, 5.0f, 0);
      StartEchoes(sprite);
      break;
    case kTweenRemoveState: FlagForDeletion(sprite); break;
    default: break;
  }
  return 1;
}

int PerfectZoomFadeLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  if (TweenUpdate(sprite)) {
    return 1;
  }
  if (State(sprite) == 0) {
    sprite->SetImageSetByNameFirst(kParticles);
    TweenStartZoomFade(sprite, 800, 1.0f, 5.0f, 0);
  } else if (State(sprite) == kTweenRemoveState) {
    FlagForDeletion(sprite);
  }
  return 1;
}

int PerfectNumLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  auto* number = static_cast<CSpriteNumBase*>(g_GameplayLinks.playSigns->GetPerfectNumber());
  if (number == nullptr) {
    FlagForDeletion(sprite);
    return 0;
  }
  if (TweenUpdate(sprite)) {
    // The tween changes this sprite's transparency, so the value is copied to the digits on each
    // call while it runs.
    number->SetDigitAlpha(sprite->m_nTransparency);
    number->Refresh();
    return 1;
  }
  if (State(sprite) == kTweenRemoveState) {
    FlagForDeletion(sprite);
    // The number goes with its carrier, and the play state's reference is cleared in the same call
    // so that it does not outlast the number.
    FlagForDeletion(number);
    g_GameplayLinks.playSigns->ClearPerfectNumber();
    return 1;
  }
  PerfectNumStep(sprite, number);
  return 1;
}

int ZoomFadeSignLogic(CDynamic* dynamic) {
  auto* sign = static_cast<CSprite*>(dynamic);
  if (TweenUpdate(sign)) {
    return 1;
  }
  switch (State(sign)) {
    case 0:
      PlayCue(sign->m_nFrame == kHurryFrame ? "GAME_SIGNS_HITGOALNOTMET" : "GAME_SIGNS_HIT");
      Appear(sign, 150, kSignTransparency);
      break;
    case kStanding:
      // Stand answers true just in the call that starts the zoom, so the cue plays once.
      if (Stand(sign, 6.0f, kSignTransparency)) {
        PlayCue(ZoomCue(sign->m_nFrame));
      }
      break;
    case kTweenRemoveState: FlagForDeletion(sign); break;
    default: break;
  }
  return 1;
}

int GoalSplashCenter(CDynamic* dynamic) {
  if (TweenUpdate(dynamic)) {
    return 1;
  }
  switch (State(dynamic)) {
    case 0:
      SetHidden(dynamic, false);
      dynamic->m_pLogic->m_nDelay = 200;
      State(dynamic) = kStanding;
      break;
    case kStanding:
      TweenStartFadeOut(dynamic, 150, g_dwGameTime, kTweenRemoveState, dynamic->m_nTransparency);
      break;
    case kTweenRemoveState: FlagForDeletion(dynamic); break;
    default: break;
  }
  return 1;
}

int GoalSplashFrame(CDynamic* dynamic) {
  if (TweenUpdate(dynamic)) {
    return 1;
  }
  switch (State(dynamic)) {
    case 0:
      // Set before Appear, because without a fade in nothing else here would set it. The standing
      // step later hands the current value to the zoom.
      dynamic->m_nTransparency = kSplashTransparency;
      Appear(dynamic, 100, kSplashTransparency);
      break;
    case kStanding: Stand(dynamic, 5.0f, dynamic->m_nTransparency); break;
    case kTweenRemoveState: FlagForDeletion(dynamic); break;
    default: break;
  }
  return 1;
}
