/*
 * Turns a placed piece into points and a posted bonus, and carries the grabber's state across a
 * save. ScorePlacement pays the player and posts one amount to the monitors before it lets go of
 * the piece. Save and Load match their eight values by position alone, so a change to one needs
 * the same change in the other. The piece itself is saved only as an id, and Load looks it up
 * again and takes a new reference.
 */
#include <algorithm>
#include <cstdint>

#include "foundation/log/ZanLogFile.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"

namespace {

// Monitor kinds of the goal bonuses.
constexpr int32_t kMonitorCargo = 4;
constexpr int32_t kMonitorSpecial = 5;
// The queued sound of a goal bonus: action type, sound, delay.
constexpr uint32_t kGoalSoundDelayMs = 250;

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void CPieceGrabber::ScorePlacement(CShipInst* ship, CPieceInst* piece, int32_t placementKind) {
  ship->m_bPiecesDirty = true;
  const int64_t m = std::max<int64_t>(g_PowerupMgr.GetProfitMultiplier(), 1);
  const int64_t v = piece->GetShapeValue();
  const int64_t b = g_FeatureMgr.GetPlacementBonus(placementKind, g_Player.GetTouchStreak());
  int64_t g = 0;
  int32_t monitorKind = placementKind;
  const bool colourStep = g_GoalMgr.IsColourGoalStep(piece->m_nColour);
  // Colour wins: a piece that would advance both goals is treated as a colour step only, and the
  // shape goal is not asked.
  const bool shapeStep = !colourStep && g_GoalMgr.IsShapeGoalStep(piece->m_nShape);
  if (colourStep) {
    g = g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusCargoGoal);
    monitorKind = kMonitorCargo;
    g_ActionMgr.Add(CActionMgr::kSound, CActionMgr::kSoundCargoBonus, 0, kGoalSoundDelayMs);
  } else if (shapeStep) {
    g = g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusShapeGoal);
    monitorKind = kMonitorSpecial;
    g_ActionMgr.Add(CActionMgr::kSound, CActionMgr::kSoundSpecialBonus, 0, kGoalSoundDelayMs);
  }
  // The multiplier applies to the goal bonus too: m = 2, v = 100, b = 30 and g = 50 give 2 * 130 +
  // 2 * 50 = 360.
  const int64_t points = m * (v + b) + m * g;
  g_Player.AddPoints(ToInt32(points));
  // A goal step shows its own bonus, even one still worth nothing, in place of the placement's.
  int64_t amount = colourStep || shapeStep ? m * g : m * b;
  // With m = 2, v = 100 and no bonus, the monitor gets the full 200 points.
  if (amount == 0) {
    amount = points;
  }
  g_GameplayLinks.monitors->PostBonus(monitorKind, piece->m_nColour, ToInt32(amount));
  piece->m_bShown = false;
  // Comes after the last use of piece, because the hand gives up its reference here.
  if (piece == m_pHeld) {
    EmptyHand();
  }
}

uint8_t* CPieceGrabber::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bEnabled ? 1 : 0);
  out.Int(m_nHeldId);
  out.Int(m_nLastPlacementTime);
  out.Int(m_nHeldMs);
  out.Int(m_nIdleMs);
  out.Int(m_bTouchHeld ? 1 : 0);
  out.Int(m_nTouchId);
  out.Int(m_nRotateTouchId);
  return out.End();
}

const uint8_t* CPieceGrabber::Load(const uint8_t* ptr, const uint8_t* end) {
  Reset();
  SaveReader in(ptr, end);
  const bool enabled = in.Flag();
  const int32_t heldId = in.Int();
  const int32_t lastPlacement = in.Int();
  const int32_t heldMs = in.Int();
  const int32_t idleMs = in.Int();
  const bool touchHeld = in.Flag();
  const int32_t touchId = in.Int();
  const int32_t rotateTouchId = in.Int();
  // One test after the last read is enough, as the values so far sit in locals and the members are
  // still as Reset left them.
  if (!in.Ok()) {
    g_Log.PrintfAndKeep("g_PieceGrabber: the saved section is short\n");
    return nullptr;
  }
  m_bEnabled = enabled;
  m_nLastPlacementTime = lastPlacement;
  m_nIdleMs = std::max(idleMs, 0);
  m_bTouchHeld = touchHeld;
  m_nTouchId = touchId;
  m_nRotateTouchId = rotateTouchId;
  CPieceInst* piece = g_PieceMgr.FindPieceInst(heldId);
  if (piece != nullptr && !g_PieceBeltMgr.IsOnBelt(piece) && piece->m_nCargoColumn == -1) {
    m_nHeldId = heldId;
    m_pHeld = piece;
    piece->AddRef();
    m_nHeldMs = std::max(heldMs, 0);
  } else {
    // The touch ids restored above would otherwise belong to an empty hand.
    ClearTouch();
  }
  return in.End();
}
