/*
 * Makes two kinds of sprite follow the ships of g_ShipMgr: one per ship instance, and one flame
 * for the active ship. Both logics look their ship up afresh on each run and keep no pointer to
 * it, so a ship that has gone is noticed as a null. Position, layer and rumble are read from the
 * instance, which makes the sprites followers that hold no placement of their own. The flame adds
 * a small state machine, tucked or running, whose state picks the target that Slide then moves the
 * offset towards.
 */
#include "gameplay/logic/ShipLogics.h"

#include <algorithm>

#include "app/kel/Dynamic.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/Visual.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"

namespace {

constexpr int32_t kStateRunning = 15;
constexpr int32_t kStateTucked = 5;
constexpr int32_t kFirstTweenState = 29701;
constexpr int32_t kLastTweenState = 29714;
constexpr int32_t kTuckedOffset = 64;
constexpr int32_t kSlideStepMs = 15;
constexpr int32_t kSlideStepPixels = 3;
// The flame's frames run through this cycle while the thrust sprite lives.
constexpr const char* kThrustAni = "GAME_CYCLE50";

// Thrust logic data slots.
constexpr int kSlotOffset = 0;
constexpr int kSlotTarget = 1;
constexpr int kSlotClock = 2;
constexpr int kSlotShownShip = 3;

int32_t Round(float value) { return PixelOf(value + 0.5f); }

// A saved game or a ship type may hold any offsets: the sum is made wide and held to 32 bits,
// so a wild one places the sprite far off instead of wrapping.
int32_t Placed(float position, int64_t offsets) {
  // With a position of 100 and an offset of 2147483647 the wide sum is 2147483747, which is held
  // to 2147483647.
  return KelClamp32(int64_t{Round(position)} + offsets);
}

void Hide(CDynamic* dynamic, bool hidden) {
  dynamic->m_dwVisualFlags = hidden ? (dynamic->m_dwVisualFlags | CVisual::kHidden)
                                    : (dynamic->m_dwVisualFlags & ~CVisual::kHidden);
}

// A departing ship lights up 900 ms before its position window opens. The sum is signed and wide
// because t0 may be below 900: with t0 = 500 the limit is -400 and the flame is on at once, where
// unsigned arithmetic would wrap to a huge time.
bool ThrustOn(const CShipInst& ship) {
  const CShipSequencer& sequencer = ship.m_Sequencer;
  if (!sequencer.IsRunning()) {
    return false;
  }
  return sequencer.m_nType == CShipSequencer::kArrive ||
         (sequencer.m_nType == CShipSequencer::kDepart &&
          static_cast<int64_t>(g_dwGameTime) >=
              static_cast<int64_t>(sequencer.m_Mover.m_Position.t0) - 900);
}

void ShowThrustSet(CSprite* sprite, CShipInst& ship) {
  CShip* type = ship.GetShip();
  sprite->SetImageSet(type != nullptr ? type->GetThrustSet() : nullptr, 0);
  // The id is noted even when the type is missing, so the caller does not set the images again on
  // every run.
  sprite->m_pLogic->m_aData[kSlotShownShip] = ship.m_nId;
}

// Moves the offset 3 pixels towards the target every 15 ms, stopping on it.
void Slide(CLogic* logic) {
  logic->m_aData[kSlotClock] += static_cast<int32_t>(g_dwFrameTime);
  int32_t& offset = logic->m_aData[kSlotOffset];
  const int32_t target = logic->m_aData[kSlotTarget];
  for (; logic->m_aData[kSlotClock] >= kSlideStepMs; logic->m_aData[kSlotClock] -= kSlideStepMs) {
    offset = offset < target ? std::min(offset + kSlideStepPixels, target)
                             : std::max(offset - kSlideStepPixels, target);
  }
}

}  // namespace

int ShipInstLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  CLogic* logic = sprite->m_pLogic;
  CShipInst* ship = g_ShipMgr.FindShipInst(static_cast<int32_t>(logic->m_nUser));
  // The sprite may outlive its ship, and then removes itself.
  if (ship == nullptr) {
    sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
    return 0;
  }
  Hide(sprite, ship->m_bHidden);
  // A hidden ship returns before the binding below, so a ship built ahead gets its sprite bound on
  // the first run after it is shown. In the tween states the sprite's placement is left alone.
  if (ship->m_bHidden ||
      (logic->m_nState >= kFirstTweenState && logic->m_nState <= kLastTweenState)) {
    return 0;
  }
  if (logic->m_nState == 0) {
    ship->BindSprite(sprite);
    logic->m_nState = kStateRunning;
  }
  const bool shaking = ship->m_Rumble.bActive;
  sprite->m_nX = Placed(ship->m_fX, shaking ? ship->m_Rumble.nOffsetX : 0);
  sprite->m_nY = Placed(ship->m_fY, shaking ? ship->m_Rumble.nOffsetY : 0);
  sprite->SetLayer(ship->m_nLayer);
  sprite->m_fRotation = ship->m_fRotation;
  sprite->m_fScaleX = ship->m_fScale;
  sprite->m_fScaleY = ship->m_fScale;
  // The byte is clamped but the flag goes by the raw value: 300 gives 255 with the flag set, -5
  // gives 0 with it cleared.
  sprite->m_nTransparency = static_cast<uint8_t>(std::clamp(ship->m_nTransparency, 0, 255));
  sprite->m_dwVisualFlags = ship->m_nTransparency > 0
                                ? (sprite->m_dwVisualFlags | CVisual::kTransparent)
                                : (sprite->m_dwVisualFlags & ~CVisual::kTransparent);
  return 0;
}

int ShipActiveThrustLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  CLogic* logic = sprite->m_pLogic;
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (ship == nullptr || ship->m_Sequencer.m_nType == CShipSequencer::kNone) {
    Hide(sprite, true);
    return 0;
  }
  // A running fail sequence hides the flame at once. Slide is not reached, so the offset stays
  // where it was and moves on from there once the sequence is over.
  if (ship->m_Sequencer.m_nType == CShipSequencer::kFail && ship->IsSequenceRunning()) {
    Hide(sprite, true);
    logic->m_aData[kSlotTarget] = kTuckedOffset;
    logic->m_nState = kStateTucked;
    return 0;
  }
  const bool on = ThrustOn(*ship);
  if (logic->m_nState == 0) {
    logic->m_aData[kSlotOffset] = kTuckedOffset;
    logic->m_aData[kSlotTarget] = kTuckedOffset;
    logic->m_nState = kStateTucked;
    ShowThrustSet(sprite, *ship);
    // Without the animation the flame stands on its first frame, which still reads as thrust.
    sprite->SetAniByName(kThrustAni);
  }
  // Going from tucked to running only sets the target; the sprite is unhidden on the next run,
  // through the branch below. When the thrust ends it is not hidden again but slides back to the
  // tucked offset.
  if (logic->m_nState == kStateTucked && on) {
    logic->m_aData[kSlotTarget] = 0;
    logic->m_nState = kStateRunning;
  } else if (logic->m_nState == kStateRunning) {
    if (on) {
      Hide(sprite, false);
    } else {
      logic->m_aData[kSlotTarget] = kTuckedOffset;
      logic->m_nState = kStateTucked;
    }
  }
  if (logic->m_aData[kSlotShownShip] != ship->m_nId) {
    ShowThrustSet(sprite, *ship);
  }
  Slide(logic);
  const CShip* type = ship->GetShip();
  const bool shaking = ship->m_Rumble.bActive;
  sprite->m_nX = Placed(ship->m_fX, int64_t{type != nullptr ? type->m_nThrustOffsetX : 0} +
                                        logic->m_aData[kSlotOffset] +
                                        (shaking ? ship->m_Rumble.nOffsetX : 0));
  sprite->m_nY = Placed(ship->m_fY, int64_t{type != nullptr ? type->m_nThrustOffsetY : 0} +
                                        (shaking ? ship->m_Rumble.nOffsetY : 0));
  // One layer below the hull, so that the ship covers the flame where they overlap.
  sprite->SetLayer(ship->m_nLayer - 1);
  return 0;
}
