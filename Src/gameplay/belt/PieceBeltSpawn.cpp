/*
 * Decides what the next piece is and sets it on the belt. SpawnPiece chooses the colour first,
 * because the shape depends on it: for a Relax special, ChooseColour leaves the shape in
 * m_nRelaxSpecialShape and ChooseShape picks it up there. A shape with no place in the active ship
 * goes through RedrawShape. What the colour choice remembers between pieces lives in
 * g_PieceColors.
 */
#include <array>

#include "foundation/util/ZanRandom.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/ShipInst.h"

namespace {

constexpr int32_t kItemShown = 1;
constexpr int32_t kOpenShapeGoalChance = 22;
constexpr int32_t kShapeGoalChance = 14;
constexpr int32_t kRelaxSpecialChance = 10;
constexpr int32_t kRelaxSpecialLevel = 3;
constexpr int32_t kMaxRelaxSpecials = 2;
constexpr int32_t kNoFillChance = 10;
constexpr int32_t kDoubleCheatChance = 75;
constexpr int32_t kColourRedraws = 2;

constexpr std::array<int32_t, 7> kRelaxSpecialShapes = {
    kShapeBoxTab, kShapeBigMiddle, kShapeBigCorner, kShapeBigZig,
    kShapeCShape, kShapeBoxTabR,   kShapeBigZag};

// One draw of a chance of percent %.
bool Chance(int32_t percent) { return ZanRand() % 100 < percent; }

// How many of the Relax special shapes a level may deal, less one.
int32_t RelaxSpecialReach(int32_t level) {
  constexpr std::array<int32_t, 6> kFromLevel = {6, 9, 15, 20, 25, 30};
  int32_t reach = 0;
  for (const int32_t from : kFromLevel) {
    reach += level >= from ? 1 : 0;
  }
  return reach;
}

}  // namespace

int32_t CPieceBeltMgr::DrawRelaxSpecialShape() const {
  // Level 15 passes 6, 9 and 15, so k is 3 and the draw is among the first four shapes. Below
  // level 6 only the first can come; from 30 on all seven can.
  const int32_t k = RelaxSpecialReach(g_CurrentLevel);
  return kRelaxSpecialShapes[static_cast<size_t>(ZanRand() % (k + 1))];
}

int32_t CPieceBeltMgr::ChooseColour() {
  if (g_GameplayLinks.playScreen->IsColourCheatOn()) {
    return kColourRed;
  }
  CPieceColors& colours = g_PieceColors;
  // In Delivery a special never directly follows another. The chance stands last, so a random
  // number is spent only when all else allows a special.
  if (g_PlayMode == kPlayModeDelivery && !colours.m_bLastWasSpecial && g_GoalMgr.HasShapeGoal() &&
      g_GameplayLinks.layout->GetLayoutItemState(kItemSpecialBonus) == kItemShown &&
      Chance(g_GoalMgr.HasOpenShapeGoal() ? kOpenShapeGoalChance : kShapeGoalChance)) {
    colours.m_bLastWasSpecial = true;
    return kColourSpecial;
  }
  colours.m_bLastWasSpecial = false;
  if (g_PlayMode == kPlayModeRelax && CountSpecials() < kMaxRelaxSpecials &&
      g_CurrentLevel >= kRelaxSpecialLevel && Chance(kRelaxSpecialChance)) {
    const int32_t shape = DrawRelaxSpecialShape();
    // A shape already on the belt is not dealt again; the choice then goes on to an ordinary
    // colour.
    if (shape != kShapeNone && !HasShape(shape)) {
      m_nRelaxSpecialShape = shape;
      return kColourSpecial;
    }
  }
  int32_t colour = colours.PickColour();
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  // The fuller the ship, the likelier an unwanted colour is drawn again: at 60 percent full the
  // chance is 30 percent. The second draw is taken whatever it is.
  const int32_t percent = ship != nullptr ? ship->GetFillPercent() / 2 : kNoFillChance;
  if (!g_GoalMgr.AreAllComplete() && !g_GoalMgr.IsColourWanted(colour) && Chance(percent)) {
    colour = colours.PickColour();
  }
  // Makes repeats rarer without ruling them out: after two redraws the same colour stands.
  for (int32_t i = 0; i < kColourRedraws && colour == colours.m_nLastColour; ++i) {
    colour = colours.GetColour(colours.PickIndex());
  }
  colours.m_nLastColour = colour;
  return colour;
}

int32_t CPieceBeltMgr::ChooseShape(int32_t colour) {
  if (colour == kColourSpecial) {
    if (g_PlayMode == kPlayModeRelax) {
      return m_nRelaxSpecialShape != kShapeNone ? m_nRelaxSpecialShape : kShapeBigMiddle;
    }
    const int32_t newest = g_GoalMgr.GetNewestShapeGoalShape();
    return newest != kShapeNone ? newest : kShapeBoxTab;
  }
  if (g_GameplayLinks.playScreen->IsDoubleCheatOn() && Chance(kDoubleCheatChance)) {
    return kShapeDouble;
  }
  if (m_ShapeBag.GetCount() == 0) {
    // The bag runs from kShapeDouble up to the first argument, so the rectangle takes part only if
    // its feature is reached when the bag is filled.
    m_ShapeBag.Init(g_FeatureMgr.IsReached(kRectangleUnlock) ? kShapeRectangle : kShapeZagZig,
                    kShapeDouble);
  }
  return m_ShapeBag.Draw(kShapeDouble, true);
}

// A shape that fits nowhere in a filling ship is drawn again a few times, the fuller the more,
// and while the ship is nearly full the new one must also leave no new hole.
int32_t CPieceBeltMgr::RedrawShape(int32_t colour, int32_t shape, const CShipInst& ship) {
  // Delivery at 85 percent gets 2 + 2 = 4 draws, Relax at 92 percent 3 + 5 = 8.
  const int32_t fill = ship.GetFillPercentIgnoringHoles();
  int32_t draws = fill < 80 ? 1 : (fill < 90 ? 2 : 3);
  draws += g_PlayMode == kPlayModeDelivery ? 2 : 5;
  const bool holeTest = fill >= 80 || (g_PlayMode == kPlayModeDelivery && fill >= 75) ||
                        (g_PlayMode == kPlayModeRelax && fill >= 70);
  while (draws > 0) {
    --draws;
    shape = ChooseShape(colour);
    // draws is already counted down here, so the last two draws need only fit: of four, the first
    // two must also leave no new hole. If none passes, the last shape drawn is returned all the
    // same. A special colour yields the same shape each time.
    if (ship.ShapeFitsSomewhere(shape) &&
        (!holeTest || draws < 2 || ship.ShapeFitsWithoutNewHole(shape))) {
      break;
    }
  }
  return shape;
}

void CPieceBeltMgr::SpawnPiece() {
  const int32_t colour = ChooseColour();
  int32_t shape = ChooseShape(colour);
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (ship != nullptr && !ship->ShapeFitsSomewhere(shape)) {
    shape = RedrawShape(colour, shape, *ship);
  }
  // No piece is made this time; the belt still has room, so Update asks again next frame.
  if (shape == kShapeNone) {
    return;
  }
  CPieceInst* piece = g_PieceMgr.CreatePieceInst(colour, shape, kSpawnX, kSpawnY);
  if (piece == nullptr) {
    return;
  }
  if (!m_Entries.empty()) {
    if (const CPieceInst* tail = m_Entries.back().m_pPiece) {
      // Measured from the tail, so the gap is exact however far the last frame moved it. In
      // Delivery, a tail at 1000 with half width 40 puts a piece of half width 30 at 1000 + 30 +
      // 48 + 40 = 1118.
      piece->m_fX = tail->m_fX + static_cast<float>(piece->GetPixelWidth() / 2 + Gap() +
                                                    tail->GetPixelWidth() / 2);
    }
  }
  m_Entries.push_back(CPieceBelt{piece->m_nId, false, piece});
  // This reference belongs to the entry and is released when the entry leaves the list.
  piece->AddRef();
  piece->m_bShown = true;
}
