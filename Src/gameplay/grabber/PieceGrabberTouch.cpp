/*
 * Carries a piece by finger: a touch down picks it from the belt, moves drag it above the finger,
 * and the up places it, drops it or leaves it in hand. m_nTouchId names the stroke that owns the
 * piece, and a down from another stroke turns it. Moves remember the last snapped spot, which the
 * up falls back on when the piece does not fit where it is. After a refused placement the piece
 * stays touch-held, so a later down can take it over.
 */
#include <cstdlib>

#include "app/touch/ZanTouchEvent.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/ship/ShipInst.h"

namespace {

int32_t StrokeId(const CZanTouchEvent& event) { return static_cast<int32_t>(event.m_dwId); }

// The hold cell under a point of the screen, -1 on an axis left of or above the hold.
int32_t CellOf(int32_t pixels) { return pixels < 0 ? -1 : pixels / kCargoCellPixels; }

}  // namespace

// The point is the piece's centre. Half the size leads to its top-left corner, and half a cell
// more probes the middle of its first cell, which rounds to the nearest cell. A piece 52 wide at x
// = 100 probes 100 - 26 + 13 = 87; a cell centre of 90 then gives 90 - 13 + 26 = 103. Off the
// hold, x and y stay unchanged.
void CPieceGrabber::SnapToGrid(const CShipInst& ship, const CPieceInst& piece, int32_t* x,
                               int32_t* y) const {
  const int32_t halfW = piece.GetPixelWidth() / 2;
  const int32_t halfH = piece.GetPixelHeight() / 2;
  int32_t px = 0;
  int32_t py = 0;
  if (!ship.ScreenToPicture(*x - halfW + kCargoCellPixels / 2, *y - halfH + kCargoCellPixels / 2,
                            &px, &py)) {
    return;
  }
  // CellOf answers -1 for a negative offset, since -5 / 26 truncates to 0 and would pass for the
  // first cell.
  const int32_t column = CellOf(px - ship.m_CargoLayout.m_nOffsetFromShipX);
  const int32_t row = CellOf(py - ship.m_CargoLayout.m_nOffsetFromShipY);
  int32_t cx = 0;
  int32_t cy = 0;
  if (column < 0 || row < 0 || column >= ship.m_LiveHold.Width() ||
      row >= ship.m_LiveHold.Height() || !ship.CellToScreen(row, column, &cx, &cy)) {
    return;
  }
  *x = cx - kCargoCellPixels / 2 + halfW;
  *y = cy - kCargoCellPixels / 2 + halfH;
}

bool CPieceGrabber::OnTouchDown(CZanStroke* /*stroke*/, const CZanTouchEvent& event) {
  if (g_GameplayLinks.playScreen->GetTouchMgr() == nullptr) {
    return false;
  }
  const int32_t x = event.m_nX;
  const int32_t y = event.m_nY;
  // Tested before the rotate branch, which would turn the piece when a new finger comes to take it
  // over.
  if (m_bTouchHeld && StrokeEnded()) {
    CPieceInst* piece = GetHeldPiece();
    if (piece == nullptr) {
      // Also when the hand was emptied behind the touch's back (a level that ended drops it).
      EmptyHand();
      ClearTouch();
      return false;
    }
    piece->m_fX = static_cast<float>(x);
    piece->m_fY = static_cast<float>(y - kFingerLift);
    PlayCue("GAME_PIECES_PICKUP");
    m_nTouchId = StrokeId(event);
    return true;
  }
  if (m_nHeldId == 0) {
    if (!PickFromBelt(x, y)) {
      return false;
    }
    m_pHeld->m_fX = static_cast<float>(x);
    m_pHeld->m_fY = static_cast<float>(y - kFingerLift);
    m_bTouchHeld = true;
    m_nTouchId = StrokeId(event);
    m_nRotateTouchId = 0;
    // Forgets the spot of an earlier piece, so the up cannot fall back on it.
    m_nSnapX = kNoSnap;
    m_nSnapY = kNoSnap;
    m_nSnapRotation = 0;
    return true;
  }
  if (m_bTouchHeld && StrokeId(event) != m_nTouchId) {
    CPieceInst* piece = GetHeldPiece();
    if (piece == nullptr) {
      return false;
    }
    piece->Rotate();
    CountStat(kStatRotations, 0);
    PlayCue("GAME_PIECES_ROTATE");
    m_nRotateTouchId = StrokeId(event);
    return true;
  }
  return false;
}

bool CPieceGrabber::OnTouchMove(CZanStroke* stroke, const CZanTouchEvent& event) {
  // A finger that slides onto a piece picks it up as a fresh touch would.
  if (m_nHeldId == 0) {
    return OnTouchDown(stroke, event);
  }
  if (!m_bTouchHeld || StrokeId(event) != m_nTouchId) {
    return false;
  }
  CPieceInst* piece = GetHeldPiece();
  if (piece == nullptr) {
    return false;
  }
  int32_t x = event.m_nX;
  int32_t y = event.m_nY - kFingerLift;
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  bool fits = ship != nullptr && FitsAt(*ship, *piece, x, y);
  if (fits) {
    SnapToGrid(*ship, *piece, &x, &y);
    m_nSnapX = x;
    m_nSnapY = y;
    // Kept with the spot because a turn changes which cells the piece covers; the up accepts the
    // spot only for this rotation.
    m_nSnapRotation = piece->m_nRotation;
    // Snapping moved the point, so the fit is tested again before the piece is shown as hot.
    fits = FitsAt(*ship, *piece, x, y);
  }
  piece->m_bHot = fits;
  piece->m_fX = static_cast<float>(x);
  piece->m_fY = static_cast<float>(y);
  return true;
}

bool CPieceGrabber::OnTouchUp(CZanStroke* /*stroke*/, const CZanTouchEvent& event) {
  if (!m_bTouchHeld || StrokeId(event) != m_nTouchId) {
    return false;
  }
  CPieceInst* piece = GetHeldPiece();
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (piece == nullptr || ship == nullptr) {
    return false;
  }
  // Uses the piece's own position, which the moves have already lifted and snapped, not the
  // event's.
  int32_t x = PixelOf(piece->m_fX);
  int32_t y = PixelOf(piece->m_fY);
  if (!OverHold(*piece, *ship)) {
    DropOffHold(piece);
    ClearTouch();
    return true;
  }
  if (!FitsAt(*ship, *piece, x, y)) {
    // The reach is exclusive: with m_nSnapX = 300, x may be 275 to 325.
    const bool nearSnap = ship->IsReady() && piece->m_nRotation == m_nSnapRotation &&
                          std::abs(x - m_nSnapX) < kSnapReach &&
                          std::abs(y - m_nSnapY) < kSnapReach &&
                          FitsAt(*ship, *piece, m_nSnapX, m_nSnapY);
    if (!nearSnap) {
      PlayCue("GAME_BADCLICK");
      // The touch state is kept, so the piece stays in hand.
      return true;
    }
    x = m_nSnapX;
    y = m_nSnapY;
  }
  if (!Place(ship, piece, x, y)) {
    return false;
  }
  m_nSnapX = kNoSnap;
  m_nSnapY = kNoSnap;
  m_nSnapRotation = 0;
  ClearTouch();
  return true;
}
