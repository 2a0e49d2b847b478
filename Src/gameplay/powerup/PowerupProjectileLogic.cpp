/*
 * Drives the powerup projectile as a small state machine, called again and again with the frame
 * time. State 0 places and hides the sprite, state 15 shows it and starts the move, and state 16
 * applies the effect and removes the sprite. The flight lives in the logic's data slots, which the
 * launcher must fill before state 0 runs. This code does not set state 16 itself; it hands it to
 * the tween along with the move.
 */
#include "gameplay/powerup/PowerupProjectileLogic.h"

#include <cstdlib>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/powerup/PowerupMgr.h"

namespace {

constexpr int32_t kStateRunning = 15;
constexpr int32_t kStateArrived = 16;
constexpr float kSpinPerMs = 0.005f;
constexpr uint32_t kFlightMs = 900;
constexpr int32_t kTrailEveryMs = 35;
constexpr uint32_t kTrailLifeMs = 400;
constexpr float kTrailScale = 0.6f;
constexpr int32_t kTrailId = 1701;
constexpr uint32_t kZoomSignDelay = 100;
constexpr const char* kParticleSet = "GAME_PARTICLES_POWERUPS";

// The logic's own data slots.
enum : int {
  kSlotKind = 0,
  kSlotSign,
  kSlotX0,
  kSlotY0,
  kSlotX1,
  kSlotY1,
  kSlotTrailTimer,
};

// Changes the hidden bit alone and keeps the other visual flags.
void SetHidden(CSprite* sprite, bool hidden) {
  sprite->m_dwVisualFlags = hidden ? (sprite->m_dwVisualFlags | CVisual::kHidden)
                                   : (sprite->m_dwVisualFlags & ~CVisual::kHidden);
}

// A fading copy of the projectile where it is now, just below it.
void DropTrail(const CSprite* projectile) {
  CSprite* trail = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
      kAlphaTrailLogic, kTrailId, projectile->m_nX, projectile->m_nY, projectile->m_nLayer - 1);
  if (trail == nullptr) {
    return;
  }
  trail->SetImageSet(projectile->m_pImageSet, projectile->m_nFrame);
  // The trail's logic gets its life span as game times, from now to 400 ms later.
  trail->m_pLogic->m_aData[kLogicStartTime] = static_cast<int32_t>(g_dwGameTime);
  trail->m_pLogic->m_aData[kLogicEndTime] = static_cast<int32_t>(g_dwGameTime + kTrailLifeMs);
  trail->m_fRotation = projectile->m_fRotation;
  trail->m_fScaleX = trail->m_fScaleY = kTrailScale;
}

void CountDownTrail(CSprite* sprite) {
  int32_t& timer = sprite->m_pLogic->m_aData[kSlotTrailTimer];
  timer -= static_cast<int32_t>(g_dwFrameTime);
  if (timer <= 0) {
    // The timer starts over at 35 and drops the overshoot. With 16 ms frames it goes 19, 3, -13,
    // so a trail comes every third frame; a long frame still leaves only one.
    timer = kTrailEveryMs;
    DropTrail(sprite);
  }
}

void StartFlight(CSprite* sprite) {
  const ProjectileFlight flight = LoadProjectileFlight(*sprite->m_pLogic);
  SetHidden(sprite, false);
  // SINGLE flies one ms per unit of horizontal distance, so from x 100 to 420 takes 320 ms; height
  // does not count. The other kinds take 900 ms at any distance.
  const uint32_t duration = flight.nKind == CPowerup::kSingle
                                ? static_cast<uint32_t>(std::abs(flight.nX1 - flight.nX0))
                                : kFlightMs;
  sprite->m_pLogic->m_aData[kSlotTrailTimer] = kTrailEveryMs;
  g_GameplayLinks.tweens->TweenStartMove(sprite, duration, g_dwGameTime, flight.nX0, flight.nY0,
                                         flight.nX1, flight.nY1, kStateArrived);
}

void Land(CSprite* sprite) {
  const ProjectileFlight flight = LoadProjectileFlight(*sprite->m_pLogic);
  // GetPowerup gives null if the manager was disabled during the flight. Apply accepts that and
  // does nothing, while the sign is still queued.
  g_PowerupMgr.Apply(g_PowerupMgr.GetPowerup(flight.nKind));
  g_ActionMgr.Add(CActionMgr::kZoomSign, flight.nSignFrame, 0, kZoomSignDelay);
  // The sprite is only marked for deletion here, so it can still be used until this call returns.
  sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
}

}  // namespace

// Must name the same slots as LoadProjectileFlight. The trail timer is not part of the flight;
// StartFlight sets it.
void StoreProjectileFlight(CLogic* logic, const ProjectileFlight& flight) {
  logic->m_aData[kSlotKind] = flight.nKind;
  logic->m_aData[kSlotSign] = flight.nSignFrame;
  logic->m_aData[kSlotX0] = flight.nX0;
  logic->m_aData[kSlotY0] = flight.nY0;
  logic->m_aData[kSlotX1] = flight.nX1;
  logic->m_aData[kSlotY1] = flight.nY1;
}

ProjectileFlight LoadProjectileFlight(const CLogic& logic) {
  return {logic.m_aData[kSlotKind], logic.m_aData[kSlotSign], logic.m_aData[kSlotX0],
          logic.m_aData[kSlotY0],   logic.m_aData[kSlotX1],   logic.m_aData[kSlotY1]};
}

int PowerupProjectileLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == CLogic::kStateDeleting) {
    return 0;
  }
  sprite->m_fRotation += static_cast<float>(g_dwFrameTime) * kSpinPerMs;
  // While the tween reports that it is running, the states are not looked at, so the landing waits
  // for the end of the move.
  if (g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    CountDownTrail(sprite);
    return 0;
  }
  switch (logic->m_nState) {
    case 0: {
      const ProjectileFlight flight = LoadProjectileFlight(*logic);
      sprite->m_nX = flight.nX0;
      sprite->m_nY = flight.nY0;
      sprite->SetImageSetByName(kParticleSet, flight.nKind);
      // Stays out of sight until StartFlight shows it on a later call.
      SetHidden(sprite, true);
      logic->m_nState = kStateRunning;
      break;
    }
    case kStateRunning:
      StartFlight(sprite);
      break;
    case kStateArrived:
      Land(sprite);
      break;
    default:
      break;
  }
  return 0;
}
