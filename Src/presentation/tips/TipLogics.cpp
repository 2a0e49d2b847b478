/*
 * Steps the tip arrows, the tip sign and the gears as small state machines whose state and timers
 * live in each sprite's logic. Play and dialog arrows share one path, from fading in through being
 * shown to fading out and deletion, and differ only in their ArrowKind. The sign makes its gear
 * when it appears, and the gear then copies the sign's place and transparency until the sign goes.
 * MakeTipArrow has to fill an arrow's slots before the first step, because Start reads the life
 * from them.
 */
#include "presentation/tips/TipLogics.h"

#include <cstdio>

#include "app/gui/ZanGui.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "presentation/logics/LogicSteps.h"
#include "presentation/tween/SpriteTween.h"

using namespace logic_steps;

namespace {

// The arrow's own slots.
enum : int {
  // MakeTipArrow fills the first four slots; Start sets the other four, which then change while
  // the arrow is shown.
  kDirection = 0,
  kCondition,
  kLifeSeconds,
  kControlId,
  kLifeLeft,
  kBobTimer,
  kBobCount,
  kBobBack,
};

constexpr int32_t kFadingIn = 12041;
constexpr int32_t kFadeInEnd = 12042;
// Close to 2 hours 47 minutes. It is counted down like a real life, so an arrow without a limit
// needs no case of its own.
constexpr int32_t kNoLimitMs = 9999999;
constexpr int32_t kBobStepMs = 25;
constexpr int32_t kBobSteps = 10;
constexpr int32_t kSignFadedIn = 15;
constexpr int32_t kGearTurning = 1;
constexpr float kGearTurnPerMs = 0.003f;

// What sets the play arrow apart from the dialog arrow: the wait before it fades in, the length of
// its fade-out and the click it heeds.
struct ArrowKind {
  uint32_t nWaitMs;
  uint32_t nFadeOutMs;
  bool (*clicked)();
};

// The play arrow heeds a click even when a control took it; the dialog arrow does not.
bool PlayClick() { return g_GameplayLinks.playInput->HasPrimaryClickKept(); }
bool DialogClick() { return g_GameplayLinks.playInput->HasPrimaryClick(); }

constexpr ArrowKind kPlayArrow{450, 400, &PlayClick};
constexpr ArrowKind kDialogArrow{0, 275, &DialogClick};

// The keypad direction as a one-pixel step.
void StepOf(int32_t direction, int32_t* dx, int32_t* dy) {
  // Indexed by keypad digit with y growing downward: 9 gives {1, -1}, right and up. Digit 5 does
  // not move.
  static constexpr int32_t kSteps[10][2] = {{0, 0},  {-1, 1}, {0, 1},  {1, 1},  {-1, 0},
                                            {0, 0},  {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
  // Keeps a direction such as 12 from reading past the table; it gives no movement instead.
  const bool known = direction >= 1 && direction <= 9;
  *dx = known ? kSteps[direction][0] : 0;
  *dy = known ? kSteps[direction][1] : 0;
}

// A named control gone from the play screen while the play state exists.
bool ControlGone(CDynamic* arrow) {
  const int32_t id = Field(arrow, kControlId);
  // Id 0 names no control, so such an arrow is not sent away for this reason.
  if (id == 0 || !g_GameplayLinks.playScreen->HasPlayState()) {
    return false;
  }
  CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  return gui == nullptr || gui->FindCtrl(id) == nullptr;
}

void StartFade(CDynamic* dynamic, uint32_t ms, int32_t next) {
  SetTimeField(dynamic, kLogicStartTime, g_dwGameTime);
  SetTimeField(dynamic, kLogicEndTime, g_dwGameTime + ms);
  State(dynamic) = next;
}

void Bob(CSprite* arrow) {
  if (!CountDown(Field(arrow, kBobTimer))) {
    return;
  }
  // The timer is set afresh, not topped up, so a slow frame of 100 ms still moves the arrow by one
  // step only.
  Field(arrow, kBobTimer) = kBobStepMs;
  int32_t dx = 0;
  int32_t dy = 0;
  StepOf(Field(arrow, kDirection), &dx, &dy);
  // The first sweep runs against the direction: an arrow pointing right (6) moves left first, then
  // back.
  const int32_t sign = Field(arrow, kBobBack) == 0 ? -1 : 1;
  arrow->m_nX += dx * sign;
  arrow->m_nY += dy * sign;
  // The step that finds the count at 10 has moved too, so a sweep is 11 steps, counts 0 to 10.
  // Both sweeps are equally long, which keeps the arrow from drifting.
  if (Field(arrow, kBobCount) == kBobSteps) {
    Field(arrow, kBobCount) = 0;
    Field(arrow, kBobBack) ^= 1;
  } else {
    ++Field(arrow, kBobCount);
  }
}

void Start(CSprite* arrow, const ArrowKind& kind) {
  NoCollision(arrow);
  arrow->SetAniByName("GAME_CYCLE100");
  SetAlpha(arrow, true);
  arrow->m_nTransparency = 255;
  arrow->m_pLogic->m_nDelay = kind.nWaitMs;
  Field(arrow, kBobTimer) = Field(arrow, kBobCount) = Field(arrow, kBobBack) = 0;
  const int32_t life = Field(arrow, kLifeSeconds);
  // A life of 5 becomes 5000 ms. Zero, negative values and lives above 9999 seconds get the
  // no-limit value, and testing before multiplying keeps the product from overflowing.
  Field(arrow, kLifeLeft) = life > 0 && life <= kNoLimitMs / 1000 ? life * 1000 : kNoLimitMs;
  State(arrow) = kFadingIn;
}

void Shown(CSprite* arrow, const ArrowKind& kind) {
  // The life runs only in this state, so the wait and the fade-in do not use it up.
  const bool lifeOver = CountDown(Field(arrow, kLifeLeft));
  // Only the low byte counts: a condition of 1 lets a click send the arrow away, 256 does not.
  const bool clickedAway = (Field(arrow, kCondition) & 0xFF) != 0 && kind.clicked();
  if (lifeOver || clickedAway || ControlGone(arrow)) {
    State(arrow) = kTipArrowLeave;
    return;
  }
  arrow->m_AniProg.Step();
  Bob(arrow);
}

// A call handles one state; a state set here takes effect on the next call.
int ArrowStep(CDynamic* dynamic, const ArrowKind& kind) {
  auto* arrow = static_cast<CSprite*>(dynamic);
  switch (State(arrow)) {
    case 0: Start(arrow, kind); break;
    case kFadingIn:
      if (ControlGone(arrow)) {
        // Nothing has been seen of the arrow yet, so it goes without a fade-out.
        FlagForDeletion(arrow);
        break;
      }
      StartFade(arrow, 350, kFadeInEnd);
      break;
    case kFadeInEnd:
      Fade(arrow, 255, 0);
      // A control lost during the fade also moves on to the shown state, where the next step finds
      // it gone and starts the leaving.
      if (Reached(arrow, kLogicEndTime) || ControlGone(arrow)) {
        SetAlpha(arrow, false);
        State(arrow) = kTipArrowShown;
      }
      break;
    case kTipArrowShown: Shown(arrow, kind); break;
    case kTipArrowLeave: StartFade(arrow, kind.nFadeOutMs, kTipArrowFading); break;
    case kTipArrowFading:
      Fade(arrow, 0, 255);
      if (Reached(arrow, kLogicEndTime)) {
        FlagForDeletion(arrow);
      }
      break;
    default: break;
  }
  return 1;
}

// The sign is looked up by id on each step instead of being held by pointer, so a deleted sign
// shows up as null.
CSprite* FindSign(CDynamic* near) {
  CDynamicMgr* dynamics = near->m_pKel != nullptr ? near->m_pKel->m_pDynamicMgr : nullptr;
  return dynamics != nullptr ? dynamics->FindSpriteById(1303) : nullptr;
}

void Turn(CSprite* gear) {
  // Scaled by the frame time to turn at one speed at any frame rate: 16 ms adds 0.048.
  gear->m_fRotation += kGearTurnPerMs * static_cast<float>(g_dwFrameTime);
}

void SignAppears(CSprite* sign) {
  sign->SetImageSetByName("GAME_TIPS_SIGNS", 1);
  TweenStartFadeIn(sign, 750, kSignFadedIn, 0);
  CDynamicMgr* dynamics = sign->m_pKel->m_pDynamicMgr;
  // Keeps a second gear from being made while one exists. The position given is a placeholder; the
  // gear's own step places it by the sign.
  if (dynamics->FindSpriteById(1305) == nullptr) {
    dynamics->CreateSpriteByLogicName("TipSignGearLogic", 1305, -999, -999, sign->m_nLayer + 1);
  }
  PlayCue("GAME_TIPS_APPEAR");
}

}  // namespace

CSprite* MakeTipArrow(CDynamicMgr* dynamics, const char* logicName, int32_t layer,
                      const TipArrow& entry) {
  CSprite* arrow = dynamics->CreateSpriteByLogicName(logicName, 1306, entry.nX, entry.nY, layer);
  if (arrow == nullptr) {
    return nullptr;
  }
  SetHidden(arrow, true);
  char images[64];
  // Direction 6 asks for GAME_TIPS_ARROWS_DIR6, so each direction in use needs an image set of
  // that name.
  std::snprintf(images, sizeof images, "GAME_TIPS_ARROWS_DIR%i", entry.nDirection);
  arrow->SetImageSetByNameFirst(images);
  Field(arrow, kDirection) = entry.nDirection;
  Field(arrow, kCondition) = entry.nCondition;
  Field(arrow, kLifeSeconds) = entry.nLifeSeconds;
  Field(arrow, kControlId) = entry.nControlId;
  return arrow;
}

int TipArrowLogic(CDynamic* dynamic) { return ArrowStep(dynamic, kPlayArrow); }

int TipDialogArrowLogic(CDynamic* dynamic) { return ArrowStep(dynamic, kDialogArrow); }

int TipSignLogic(CDynamic* dynamic) {
  auto* sign = static_cast<CSprite*>(dynamic);
  sign->m_AniProg.Step();
  // While this returns true the tween has the sign, and the states below are not looked at.
  if (TweenUpdate(sign)) {
    return 1;
  }
  switch (State(sign)) {
    case 0: SignAppears(sign); break;
    case kTipSignClose:
      // The sign's present transparency is handed over so that the fade-out can go on from there.
      TweenStartFadeOut(sign, 600, g_dwGameTime + 300, kTipSignHidden, sign->m_nTransparency);
      g_ActionMgr.Add(CActionMgr::kSound, CActionMgr::kSoundTipLeave, 0, 300);
      break;
    case kTipSignHidden:
      SetHidden(sign, true);
      sign->m_pLogic->m_nDelay = 750;
      State(sign) = kTipSignGone;
      break;
    case kTipSignGone: FlagForDeletion(sign); break;
    default: break;
  }
  return 1;
}

int TipSignGearLogic(CDynamic* dynamic) {
  auto* gear = static_cast<CSprite*>(dynamic);
  const CSprite* sign = FindSign(gear);
  // A missing sign counts as gone. That leads to the early return below, so past it the sign
  // pointer is not null.
  const int32_t signState = sign != nullptr ? sign->m_pLogic->m_nState : kTipSignGone;
  if (signState == kTipSignHidden || signState == kTipSignGone) {
    SetHidden(gear, true);
    FlagForDeletion(gear);
    return 1;
  }
  if (State(gear) == 0) {
    gear->SetImageSetByName("GAME_TIPS_GEARS", 2);
    State(gear) = kGearTurning;
  }
  Turn(gear);
  gear->m_nX = sign->m_nX - 120;
  gear->m_nY = sign->m_nY - 53;
  // Copying the transparency and its flag makes the gear fade in and out together with the sign.
  gear->m_nTransparency = sign->m_nTransparency;
  SetAlpha(gear, (sign->m_dwVisualFlags & CVisual::kTransparent) != 0);
  return 1;
}

// Follows no sign and does not delete itself; it only turns, so whoever made it has to remove it.
int TipDialogGearLogic(CDynamic* dynamic) {
  auto* gear = static_cast<CSprite*>(dynamic);
  if (State(gear) == 0) {
    gear->SetImageSetByNameFirst("GAME_TIPS_GEARS");
    State(gear) = kGearTurning;
  }
  Turn(gear);
  return 1;
}
