/*
 * Converts between screen, picture and hold cells, places pieces and measures how full the hold
 * is. Conversions to and from the screen hang on the hot spot of render frame 0 and fail while
 * that frame is missing. A placement goes from PlaceAtScreen through FootprintInside to
 * PlacePiece, which tests for a touch, stamps the live hold, adds the piece to m_Pieces and then
 * scores it from the updated hold and list. The touch streak lives in g_Player and runs out
 * through a queued reset.
 */
#include <algorithm>
#include <cstdlib>

#include "app/kel/Image.h"
#include "app/kel/Visual.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/colour/ColourGroups.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"

namespace {

constexpr int32_t kHalfCell = kCargoCellPixels / 2;
// Queued action types and their parameters.

// What closing a compartment pays at the running profit multiplier.
int32_t CompartmentBonus() {
  return g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusCompartment) *
         g_PowerupMgr.GetProfitMultiplier();
}

// One more touch in the streak. The streak comes back from saved games, so one loaded at its top
// stays there.
int32_t RaiseTouchStreak() {
  int32_t streak = g_Player.GetTouchStreak();
  CountOne(streak);
  g_Player.SetTouchStreak(streak);
  return streak;
}

// Division rounds toward zero, so without the test an offset just left of or above the hold would
// count as cell 0. There is no upper bound here; FootprintInside compares with the hold's size.
int32_t ToCell(int32_t offset) { return offset < 0 ? -1 : offset / kCargoCellPixels; }

// Rotations worth trying: a square turned is itself, a bar or zigzag turned twice.
int32_t DistinctRotations(int32_t shape) {
  // ShapeFitsWithoutNewHole tries rotations from 0 up to this number. A shape not listed gets all
  // 4, which can repeat work but misses no rotation.
  switch (shape) {
    case kShapeSingle:
    case kShapeSquare:
      return 1;
    case kShapeDouble:
    case kShapeTriple:
    case kShapeQuad:
    case kShapeZigZag:
    case kShapeZagZig:
    case kShapeRectangle:
    case kShapeBigZig:
    case kShapeBigZag:
      return 2;
    default:
      return 4;
  }
}

}  // namespace

bool CShipInst::HotSpot(int32_t* hx, int32_t* hy) const {
  // The ship's position is where the hot spot sits on screen, so the conversions shift by it.
  // LoadLookImages adds this frame.
  const CImage* frame = GetRenderFrame(0);
  if (frame == nullptr) {
    return false;
  }
  *hx = frame->m_nHotSpotX;
  *hy = frame->m_nHotSpotY;
  return true;
}

RECT CShipInst::GetCargoRect() const {
  int32_t hx = 0;
  int32_t hy = 0;
  if (!HotSpot(&hx, &hy)) {
    return RECT{0, 0, 0, 0};
  }
  // With the ship at 512, a hold offset of 40 and a hot spot at 200, the left edge is 352. Right
  // and bottom lie one past the last pixel.
  const int32_t left = PixelOf(m_fX) + m_CargoLayout.m_nOffsetFromShipX - hx;
  const int32_t top = PixelOf(m_fY) + m_CargoLayout.m_nOffsetFromShipY - hy;
  return RECT{left, top, left + m_LiveHold.Width() * kCargoCellPixels,
              top + m_LiveHold.Height() * kCargoCellPixels};
}

// Row comes before column here, the reverse of ScreenToCell. The half cell moves the point from
// the cell's corner to its centre.
bool CShipInst::CellToScreen(int32_t row, int32_t column, int32_t* x, int32_t* y) const {
  int32_t hx = 0;
  int32_t hy = 0;
  if (!HotSpot(&hx, &hy)) {
    return false;
  }
  *x = PixelOf(m_fX) + m_CargoLayout.m_nOffsetFromShipX - hx +
       kCargoCellPixels * column + kHalfCell;
  *y = PixelOf(m_fY) + m_CargoLayout.m_nOffsetFromShipY - hy +
       kCargoCellPixels * row + kHalfCell;
  return true;
}

// Undoes PictureToScreen. With the ship at 512 and a hot spot at 200, screen x 352 becomes 200 +
// 352 - 512 = 40; if the hold's offset is 40 too, PictureToCell makes that column 0.
bool CShipInst::ScreenToPicture(int32_t sx, int32_t sy, int32_t* px, int32_t* py) const {
  int32_t hx = 0;
  int32_t hy = 0;
  if (!HotSpot(&hx, &hy)) {
    return false;
  }
  *px = hx + sx - PixelOf(m_fX);
  *py = hy + sy - PixelOf(m_fY);
  return true;
}

bool CShipInst::PictureToScreen(int32_t px, int32_t py, int32_t* sx, int32_t* sy) const {
  int32_t hx = 0;
  int32_t hy = 0;
  if (!HotSpot(&hx, &hy)) {
    return false;
  }
  *sx = px - hx + PixelOf(m_fX);
  *sy = py - hy + PixelOf(m_fY);
  return true;
}

void CShipInst::PictureToCell(int32_t px, int32_t py, int32_t* column, int32_t* row) const {
  *column = ToCell(px - m_CargoLayout.m_nOffsetFromShipX);
  *row = ToCell(py - m_CargoLayout.m_nOffsetFromShipY);
}

bool CShipInst::ScreenToCell(int32_t sx, int32_t sy, int32_t* column, int32_t* row) const {
  int32_t px = 0;
  int32_t py = 0;
  if (!ScreenToPicture(sx, sy, &px, &py)) {
    return false;
  }
  PictureToCell(px, py, column, row);
  return true;
}

bool CShipInst::FootprintInside(const CPieceInst& piece, int32_t centreX, int32_t centreY,
                                int32_t* column, int32_t* row) const {
  const int32_t w = piece.GetPixelWidth();
  const int32_t h = piece.GetPixelHeight();
  // The point tested is the centre of the piece's top left cell, so the piece snaps to the nearest
  // cell: a quarter of a cell too far left still gives column 0. Only this one cell is held
  // against the hold's size.
  if (!ScreenToCell(centreX - w / 2 + kHalfCell, centreY - h / 2 + kHalfCell, column, row)) {
    return false;
  }
  return *column >= 0 && *column < m_LiveHold.Width() && *row >= 0 &&
         *row < m_LiveHold.Height();
}

bool CShipInst::CanPlaceAtScreen(const CPieceInst& piece, int32_t centreX, int32_t centreY) const {
  int32_t column = 0;
  int32_t row = 0;
  const CargoGrid* mask = piece.GetMask();
  if (mask == nullptr || !FootprintInside(piece, centreX, centreY, &column, &row)) {
    return false;
  }
  const int32_t w = piece.GetPixelWidth();
  const int32_t h = piece.GetPixelHeight();
  int32_t left = 0;
  int32_t top = 0;
  // The result needs no check, as FootprintInside has already found the hot spot. The test below
  // uses the unsnapped pixels, so a piece a quarter of a cell over the left edge is refused here,
  // while PlaceAtScreen goes by the snapped cell.
  ScreenToPicture(centreX - w / 2, centreY - h / 2, &left, &top);
  const int32_t holdLeft = m_CargoLayout.m_nOffsetFromShipX;
  const int32_t holdTop = m_CargoLayout.m_nOffsetFromShipY;
  if (left < holdLeft || top < holdTop ||
      left + w - 1 > holdLeft + kCargoCellPixels * m_LiveHold.Width() - 1 ||
      top + h - 1 > holdTop + kCargoCellPixels * m_LiveHold.Height() - 1) {
    return false;
  }
  // CanPlace takes the row first, Stamp the column first.
  return m_LiveHold.CanPlace(*mask, row, column);
}

bool CShipInst::PlaceAtScreen(CPieceInst* piece, int32_t centreX, int32_t centreY,
                              int32_t* bonusKind) {
  int32_t column = 0;
  int32_t row = 0;
  *bonusKind = kBonusNone;
  if (piece == nullptr || !FootprintInside(*piece, centreX, centreY, &column, &row)) {
    return false;
  }
  return PlacePiece(piece, column, row, bonusKind);
}

bool CShipInst::PlacePiece(CPieceInst* piece, int32_t column, int32_t row, int32_t* bonusKind) {
  *bonusKind = kBonusNone;
  const CargoGrid* mask = piece != nullptr ? piece->GetMask() : nullptr;
  if (mask == nullptr) {
    return false;
  }
  // The touch has to be found before AddPiece, or the piece would meet its own cells.
  const bool touched = TouchesSameColour(*piece, column, row);
  if (touched) {
    // Removing the pending reset lets the newest touch restart the wait; otherwise an older reset
    // would end the streak early.
    g_ActionMgr.RemoveType(CActionMgr::kResetTouchStreak);
    RaiseTouchStreak();
    g_ActionMgr.Add(CActionMgr::kResetTouchStreak, 0, 0, 3500);
  } else {
    g_Player.SetTouchStreak(0);
  }
  if (m_LiveHold.Stamp(*mask, column, row) == 0) {
    return false;
  }
  // GetPieceAt and the scoring read the piece's cell, so it is set before the piece joins the
  // list.
  piece->m_nCargoColumn = column;
  piece->m_nCargoRow = row;
  AddPiece(piece);
  piece->m_bHot = false;
  ScorePlacement(piece, column, row, touched, bonusKind);
  return true;
}

void CShipInst::ScorePlacement(CPieceInst* piece, int32_t column, int32_t row, bool touched,
                               int32_t* bonusKind) {
  const int32_t multiplier = g_PowerupMgr.GetProfitMultiplier();
  const bool single = piece->m_nColour == kColourSingle;
  if (!single) {
    ShowCargoNumber(piece->m_nColour, multiplier * piece->GetShapeValue(),
                    g_nMouseY - (touched ? 30 : 20), g_dwGameTime + 50, false);
  }
  // A compartment outranks a touch: the streak ends and the touch part below is skipped.
  // ClosesCompartment leaves the cells and colour in g_ColourGroups for this block.
  if (ClosesCompartment(*piece, column, row)) {
    *bonusKind = kBonusCompartment;
    const uint32_t delay = single ? 700 : 150;
    const int32_t amount = CompartmentBonus();
    const int32_t colour = g_ColourGroups.nCompartmentColour;
    for (int32_t i = 0; i < g_ColourGroups.nCellCount; ++i) {
      g_ColourGroups.cells[i].nColour = colour;
    }
    ShowColourGroupGlow(*this, true, delay);
    g_ActionMgr.Add(CActionMgr::kSound, CActionMgr::kSoundCompartmentBonus, 0, delay);
    if (colour != kColourSingle) {
      // The number follows the glow by 200: at 350 for a coloured piece, at 900 for a single.
      ShowCargoNumber(colour, amount, g_nMouseY - 20, g_dwGameTime + delay + 200, true);
    }
    g_Player.SetTouchStreak(0);
    return;
  }
  if (!touched) {
    g_Player.SetTouchStreak(0);
    return;
  }
  g_ActionMgr.RemoveType(CActionMgr::kResetTouchStreak);
  const int32_t streak = RaiseTouchStreak();
  g_ActionMgr.Add(CActionMgr::kResetTouchStreak, 0, 0, 3000);
  *bonusKind = kBonusTouch;
  // The product is formed in 64 bits and then clamped, so a large bonus times the multiplier
  // cannot wrap.
  const int32_t amount =
      KelClamp32(int64_t{g_FeatureMgr.GetPlacementBonus(kBonusTouch, streak)} * multiplier);
  CollectTouchGroup(*piece, column, row);
  ShowColourGroupGlow(*this, false, 150);
  g_ActionMgr.Add(CActionMgr::kTouchBonusSound, streak, 0, 150);
  if (!single) {
    ShowCargoNumber(piece->m_nColour, amount, g_nMouseY - 20, g_dwGameTime + 350, true);
  }
}

bool CShipInst::ShapeFitsSomewhere(int32_t shape) const {
  for (int32_t rotation = 0; rotation < 4; ++rotation) {
    const CargoGrid* mask = g_PieceMgr.GetMask(shape, rotation);
    if (mask != nullptr && m_LiveHold.FitsAnywhere(*mask)) {
      return true;
    }
  }
  return false;
}

bool CShipInst::ShapeFitsWithoutNewHole(int32_t shape) const {
  const int32_t holes = m_LiveHold.CountIsolatedHoles();
  CargoGrid trial;
  for (int32_t rotation = 0; rotation < DistinctRotations(shape); ++rotation) {
    const CargoGrid* mask = g_PieceMgr.GetMask(shape, rotation);
    for (int32_t row = 0; mask != nullptr && row < m_LiveHold.Height(); ++row) {
      for (int32_t column = 0; column < m_LiveHold.Width(); ++column) {
        if (!m_LiveHold.CanPlace(*mask, row, column)) {
          continue;
        }
        // Each placement is tried on a fresh copy, as Stamp changes the grid. With 2 isolated
        // holes now, a placement that leaves 3 is passed over.
        trial.Assign(m_LiveHold);
        trial.Stamp(*mask, column, row);
        if (trial.CountIsolatedHoles() == holes) {
          return true;
        }
      }
    }
  }
  return false;
}

float CShipInst::GetFillPercentF() const {
  // Loadable cells come from the initial hold, because the live one loses empty cells as pieces go
  // in.
  const int32_t loadable = m_InitialHold.CountCells(kCargoEmpty);
  if (loadable == 0) {
    return 0.0f;
  }
  const float percent = static_cast<float>(m_LiveHold.CountCells(kCargoFilled)) * 100.0f /
                        static_cast<float>(loadable);
  return std::clamp(percent, 0.0f, 100.0f);
}

int32_t CShipInst::GetFillPercent() const {
  const int32_t loadable = m_InitialHold.CountCells(kCargoEmpty);
  if (loadable == 0) {
    return 0;
  }
  // Integer division rounds down: 199 of 200 cells give 99, where GetFillPercentF gives 99.5.
  return std::clamp(m_LiveHold.CountCells(kCargoFilled) * 100 / loadable, 0, 100);
}

int32_t CShipInst::GetFillPercentIgnoringHoles() const {
  // Isolated holes drop out of the total: with 200 loadable cells and 4 holes, 196 filled cells
  // make 100.
  const int32_t fillable =
      std::max(m_InitialHold.CountCells(kCargoEmpty) - m_LiveHold.CountIsolatedHoles(), 0);
  if (fillable == 0) {
    return 0;
  }
  return std::clamp(m_LiveHold.CountCells(kCargoFilled) * 100 / fillable, 0, 100);
}

int32_t CShipInst::CountColourCells(int32_t colour) const {
  int32_t cells = 0;
  for (const CPieceInst* piece : m_Pieces) {
    if (piece->m_nColour == colour) {
      cells += g_PieceMgr.GetShapeCellCount(piece->m_nShape);
    }
  }
  return cells;
}

bool CShipInst::IsReady() const {
  // The position must lie within 300 of (512, 384), limits included: x from 212 to 812 and y from
  // 84 to 684.
  return g_PlaySubState == kPlaySubStatePlay &&
         !g_GameplayLinks.playSigns->IsSubStateSwitchPending() && !IsSequenceRunning() &&
         std::abs(PixelOf(m_fX) - 512) <= 300 && std::abs(PixelOf(m_fY) - 384) <= 300;
}

bool CShipInst::FillIsolatedHole(int32_t* compartmentBonus) {
  *compartmentBonus = 0;
  int32_t row = 0;
  int32_t column = 0;
  if (!m_LiveHold.PickIsolatedHole(&row, &column)) {
    return false;
  }
  CPieceInst* piece = g_PieceMgr.CreatePieceInst(kColourSingle, kShapeSingle, 0.0f, 0.0f);
  int32_t bonusKind = kBonusNone;
  // A piece that cannot be placed stays with the piece manager, whose purge frees it.
  if (piece == nullptr || !PlacePiece(piece, column, row, &bonusKind)) {
    return false;
  }
  CellToScreen(row, column, &m_nGapFillX, &m_nGapFillY);
  // PlacePiece reports only the kind of bonus, so the amount is worked out again here.
  if (bonusKind == kBonusCompartment) {
    *compartmentBonus = CompartmentBonus();
  }
  return true;
}

CPieceInst* CShipInst::GetPieceAt(int32_t column, int32_t row) const {
  CPieceInst* corner = nullptr;
  for (CPieceInst* piece : m_Pieces) {
    const CargoGrid* mask = piece->GetMask();
    if (mask == nullptr) {
      continue;
    }
    const int32_t i = column - piece->m_nCargoColumn;
    const int32_t j = row - piece->m_nCargoRow;
    if (mask->Inside(i, j) && mask->GetCell(i, j) == kCargoFilled) {
      return piece;
    }
    // The first piece whose top left mask corner lies here is kept as a fallback. It answers for a
    // cell its own mask leaves empty, but only when the loop finds no piece covering the cell.
    if (corner == nullptr && i == 0 && j == 0) {
      corner = piece;
    }
  }
  return corner;
}
