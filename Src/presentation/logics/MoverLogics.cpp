/*
 * Moves sprites along a curve or a straight line, then flags them for deletion and posts their
 * command. A curve sits in the logic's m_pUser and is cast back without a check, so
 * GiveFlightCurve belongs with FlyingObjectLogic and GiveCurve with GenericZanFuncBaseTXYLogic.
 * Both ask for a call on deletion, and in the deleting state the logic frees a curve it owns and
 * clears the pointer.
 */
#include "presentation/logics/MoverLogics.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/powerup/PowerupProjectileLogic.h"
#include "presentation/logics/FlightCurve.h"
#include "presentation/logics/LogicSteps.h"

using namespace logic_steps;

namespace {

constexpr int32_t kFlying = 90007;
constexpr int32_t kTrailId = 1701;
constexpr int32_t kTrailEveryMs = 25;
constexpr uint32_t kTrailLifeMs = 300;
constexpr int32_t kLowestY = 818;
constexpr int32_t kOwnsCurve = 0x1;

CFlightCurve* FlightOf(CDynamic* dynamic) {
  return static_cast<CFlightCurve*>(dynamic->m_pLogic->m_pUser);
}

CZanFuncBaseTXYDouble* CurveOf(CDynamic* dynamic) {
  return static_cast<CZanFuncBaseTXYDouble*>(dynamic->m_pLogic->m_pUser);
}

void DropTrail(const CSprite* sprite) {
  CSprite* trail = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
      kAlphaTrailLogic, kTrailId, sprite->m_nX, sprite->m_nY, sprite->m_nLayer - 1);
  if (trail == nullptr) {
    return;
  }
  trail->SetImageSet(sprite->m_pImageSet, sprite->m_nFrame);
  // Both times are set because AlphaTrailLogic puts its own 250 ms span in their place when either
  // is 0.
  SetTimeField(trail, kLogicStartTime, g_dwGameTime);
  SetTimeField(trail, kLogicEndTime, g_dwGameTime + kTrailLifeMs);
}

void TrailStep(CSprite* sprite) {
  int32_t& countdown = Field(sprite, kLogicCountdown);
  if (countdown > static_cast<int64_t>(g_dwFrameTime)) {
    countdown -= static_cast<int32_t>(g_dwFrameTime);
    return;
  }
  // The countdown restarts at the full 25 ms, without carrying over the overshoot: a 60 ms frame
  // drops one trail, not two.
  countdown = kTrailEveryMs;
  DropTrail(sprite);
}

// The frame step of a curve flight; false when a switch is on and there is no image set.
bool FlightFrames(CSprite* sprite) {
  // Backward is asked first and wins when both switches are on.
  if (Field(sprite, kLogicBackwardFrames) == 1) {
    return InterpolateFrame(sprite, true);
  }
  if (Field(sprite, kLogicForwardFrames) == 1) {
    return InterpolateFrame(sprite, false);
  }
  return true;
}

void Fly(CSprite* sprite, CFlightCurve* curve) {
  if (!FlightFrames(sprite)) {
    return;
  }
  // The curve is evaluated into copies, so a point from beyond the flight's span is not stored in
  // the sprite.
  int32_t x = sprite->m_nX;
  int32_t y = sprite->m_nY;
  curve->Evaluate(static_cast<int32_t>(g_dwGameTime), x, y);
  if (curve->IsOver(g_dwGameTime)) {
    FlagForDeletion(sprite);
    PostLogicCommand(sprite);
  } else {
    sprite->m_nX = x;
    sprite->m_nY = y;
    // Falling below this height removes the sprite without posting its command; that happens only
    // when the span is over.
    if (y > kLowestY) {
      FlagForDeletion(sprite);
    }
  }
  if (Field(sprite, kLogicTrail) == 1) {
    TrailStep(sprite);
  }
}

void FlyStraight(CSprite* sprite) {
  sprite->m_nX = Interpolate(sprite, Field(sprite, kLogicX0), Field(sprite, kLogicX1));
  sprite->m_nY = Interpolate(sprite, Field(sprite, kLogicY0), Field(sprite, kLogicY1));
  if (Field(sprite, kLogicFadeSwitch) != 0) {
    // Alpha mode and transparency are set without Fade, which would also clear the hidden flag.
    SetAlpha(sprite, true);
    sprite->m_nTransparency = static_cast<uint8_t>(Interpolate(sprite, 0, 255));
  }
  if (Field(sprite, kLogicFrameSwitch) != 0 && !InterpolateFrame(sprite, false)) {
    return;
  }
  if (Reached(sprite, kLogicEndTime)) {
    // The last call usually comes somewhat after the end time, so the sprite is put exactly on its
    // target.
    sprite->m_nX = Field(sprite, kLogicX1);
    sprite->m_nY = Field(sprite, kLogicY1);
    FlagForDeletion(sprite);
    PostLogicCommand(sprite);
  }
}

}  // namespace

void GiveFlightCurve(CDynamic* dynamic, std::unique_ptr<CFlightCurve> curve) {
  dynamic->m_pLogic->m_pUser = curve.release();
  dynamic->m_dwKelFlags |= CDynamic::kCallOnDelete;
}

void GiveCurve(CDynamic* dynamic, CZanFuncBaseTXYDouble* curve, bool owned) {
  dynamic->m_pLogic->m_pUser = curve;
  int32_t& flags = Field(dynamic, kLogicFlagWord);
  // Changes the ownership bit alone; the other bits of the flag word stay as they were.
  flags = owned ? (flags | kOwnsCurve) : (flags & ~kOwnsCurve);
  dynamic->m_dwKelFlags |= CDynamic::kCallOnDelete;
}

int FlyingObjectLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  CFlightCurve* curve = FlightOf(sprite);
  if (curve == nullptr) {
    return 1;
  }
  // Handled before the other states so that no flight step uses the curve after its deletion. With
  // the pointer cleared, a further call stops at the null test above.
  if (State(sprite) == CLogic::kStateDeleting) {
    delete curve;
    sprite->m_pLogic->m_pUser = nullptr;
    return 1;
  }
  if (State(sprite) == 0) {
    State(sprite) = kFlying;
    // A countdown of 0 drops the first trail on the first flight step, when trails are on.
    Field(sprite, kLogicCountdown) = 0;
    sprite->m_dwKelFlags |= CDynamic::kCallOnDelete;
  }
  if (State(sprite) == kFlying) {
    Fly(sprite, curve);
  }
  return 1;
}

int DirectFlyingObjectLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  if (State(sprite) == 0) {
    State(sprite) = kFlying;
  }
  if (State(sprite) == kFlying) {
    FlyStraight(sprite);
  }
  return 1;
}

int GenericZanFuncBaseTXYLogic(CDynamic* dynamic) {
  CZanFuncBaseTXYDouble* curve = CurveOf(dynamic);
  if (curve == nullptr) {
    return 1;
  }
  if (State(dynamic) == CLogic::kStateDeleting) {
    // A curve the caller kept is merely let go here, since its owner frees it.
    if ((Field(dynamic, kLogicFlagWord) & kOwnsCurve) != 0) {
      delete curve;
    }
    dynamic->m_pLogic->m_pUser = nullptr;
    return 1;
  }
  if (State(dynamic) == 0) {
    State(dynamic) = kFlying;
    dynamic->m_dwKelFlags |= CDynamic::kCallOnDelete;
  }
  if (State(dynamic) != kFlying) {
    return 1;
  }
  // The start time field holds the end of the movement here. Once it is reached the curve is not
  // evaluated again, so the sprite keeps its last position.
  if (!Reached(dynamic, kLogicStartTime)) {
    curve->Evaluate(static_cast<int32_t>(g_dwGameTime), dynamic->m_nX, dynamic->m_nY);
    return 1;
  }
  FlagForDeletion(dynamic);
  PostLogicCommand(dynamic);
  return 1;
}
