/*
 * Carries one piece at a time from the belt to the ship's hold. A press with an empty hand picks a
 * piece up, moves take it along through Follow, and the next press drops it, refuses the spot or
 * places it. The mouse handlers give way to touch, both while a touch holds the piece and for a
 * short time after one. The held piece is kept as a counted pointer and as an id, and an id of 0
 * means an empty hand.
 */
#include "gameplay/grabber/PieceGrabber.h"

#include "app/touch/ZanTouchMgrBase.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/logic/PieceLogics.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/Clock.h"

CPieceGrabber g_PieceGrabber;

bool CPieceGrabber::FitsAt(const CShipInst& ship, const CPieceInst& piece, int32_t x, int32_t y) {
  return ship.IsReady() && ship.CanPlaceAtScreen(piece, x, y);
}

// Rectangles whose edges touch overlap.
bool CPieceGrabber::OverHold(const CPieceInst& piece, const CShipInst& ship) {
  const RECT a = piece.GetRect(0);
  const RECT b = ship.GetCargoRect();
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

CPieceGrabber::~CPieceGrabber() { EmptyHand(); }

void CPieceGrabber::EmptyHand() {
  if (m_pHeld != nullptr) {
    // Gives back the reference that PickUp took.
    m_pHeld->Release();
  }
  m_pHeld = nullptr;
  m_nHeldId = 0;
  m_nHeldMs = 0;
}

void CPieceGrabber::ClearTouch() {
  m_bTouchHeld = false;
  m_nTouchId = 0;
  m_nRotateTouchId = 0;
}

void CPieceGrabber::Reset() {
  EmptyHand();
  ClearTouch();
  m_fPulse = 1.0f;
  m_bPulseGrowing = true;
  m_bEnabled = false;
  m_nLastPlacementTime = 0;
  m_nIdleMs = 0;
  m_bTouchSeen = false;
  m_dwLastTouchTime = 0;
  m_nSnapX = kNoSnap;
  m_nSnapY = kNoSnap;
  m_nSnapRotation = 0;
}

CPieceInst* CPieceGrabber::GetHeldPiece() {
  CPieceInst* piece = g_PieceMgr.FindPieceInst(m_nHeldId);
  // The piece manager no longer knows the held id, so the hand is emptied; otherwise the stale id
  // would make PickUp refuse every new piece.
  if (piece == nullptr && m_nHeldId != 0) {
    EmptyHand();
    ClearTouch();
  }
  return piece;
}

void CPieceGrabber::NoteTouch(uint32_t now) {
  m_bTouchSeen = true;
  // The time has to come from timeGetTime, the clock that MouseBlocked subtracts it from.
  m_dwLastTouchTime = now;
}

bool CPieceGrabber::MouseBlocked() const {
  // Without m_bTouchSeen the initial time of 0 would count as a touch and could block the mouse
  // while the clock is still low.
  return m_bTouchSeen && timeGetTime() - m_dwLastTouchTime < kMouseBlockMs;
}

bool CPieceGrabber::StrokeEnded() const {
  CZanTouchMgrBase* touch = g_GameplayLinks.playScreen->GetTouchMgr();
  return touch == nullptr || touch->FindStroke(static_cast<uint32_t>(m_nTouchId)) == nullptr;
}

float CPieceGrabber::GetPulseScaleFor(const CPieceInst& piece) const {
  // Only the held piece pulses, and only when it is held by touch and the stroke has ended; others
  // are drawn at scale 1.
  return m_bTouchHeld && piece.m_nId == m_nHeldId && StrokeEnded() ? m_fPulse : 1.0f;
}

void CPieceGrabber::StepPulse() {
  if (!m_bTouchHeld) {
    m_fPulse = 1.0f;
    m_bPulseGrowing = true;
    return;
  }
  // The step grows with the frame time, so the pulse keeps its speed at any frame rate. A step
  // past a limit is cut back to it and turns the direction.
  const float step = static_cast<float>(g_dwFrameTime) * kPulsePerMs;
  if (m_bPulseGrowing) {
    m_fPulse += step;
    if (m_fPulse >= kPulseMax) {
      m_fPulse = kPulseMax;
      m_bPulseGrowing = false;
    }
  } else {
    m_fPulse -= step;
    if (m_fPulse <= kPulseMin) {
      m_fPulse = kPulseMin;
      m_bPulseGrowing = true;
    }
  }
}

void CPieceGrabber::Update() {
  g_PieceBeltMgr.ClearHot();
  if (m_nHeldId != 0) {
    // Held time and idle time exclude each other: while one grows, the other is put back to 0.
    m_nHeldMs = AddSaturated(m_nHeldMs, g_dwFrameTime);
    m_nIdleMs = 0;
  } else {
    if (CPieceInst* under = g_PieceBeltMgr.PieceAt(g_nMouseX, g_nMouseY)) {
      under->m_bHot = true;
    }
    m_nIdleMs = AddSaturated(m_nIdleMs, g_dwFrameTime);
    m_nHeldMs = 0;
  }
  StepPulse();
}

bool CPieceGrabber::PickUp(CPieceInst* piece) {
  if (piece == nullptr || m_nHeldId != 0) {
    return false;
  }
  m_nHeldId = piece->m_nId;
  m_pHeld = piece;
  // The reference is taken before the belt gives the piece up, since the belt's own might be the
  // last one.
  piece->AddRef();
  g_PieceBeltMgr.RemovePiece(piece);
  piece->m_fX = static_cast<float>(g_nMouseX);
  piece->m_fY = static_cast<float>(g_nMouseY);
  ++piece->m_nDepth;
  return true;
}

bool CPieceGrabber::Drop() {
  if (m_nHeldId == 0) {
    return false;
  }
  if (m_pHeld != nullptr) {
    // The drop sprite is made from the held piece, so this has to come before EmptyHand releases
    // it.
    CreatePieceDropSprite(*m_pHeld);
  }
  EmptyHand();
  return true;
}

// The piece goes to the point, hot where it would fit.
void CPieceGrabber::Follow(CPieceInst* piece, int32_t x, int32_t y) {
  piece->m_fX = static_cast<float>(x);
  piece->m_fY = static_cast<float>(y);
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  // This is the same fit test a press uses, so the highlight and the press judge a point alike.
  piece->m_bHot = ship != nullptr && FitsAt(*ship, *piece, x, y);
}

bool CPieceGrabber::OnMouseMove(int32_t x, int32_t y) {
  if (m_bTouchHeld) {
    return true;
  }
  if (MouseBlocked()) {
    return false;
  }
  CPieceInst* piece = GetHeldPiece();
  if (piece == nullptr || g_ShipMgr.GetActiveShipInst() == nullptr) {
    return false;
  }
  Follow(piece, x, y);
  return true;
}

bool CPieceGrabber::PickFromBelt(int32_t x, int32_t y) {
  // The limits themselves still count as inside. They are tested first because a successful PickUp
  // has already taken the piece off the belt.
  if (x < kPickMinX || x > kPickMaxX || !PickUp(g_PieceBeltMgr.PieceAt(x, y))) {
    return false;
  }
  PlayCue("GAME_PIECES_PICKUP");
  CountStat(kStatPickedUp, 0);
  return true;
}

void CPieceGrabber::DropOffHold(CPieceInst* piece) {
  // The cue needs the piece's x, so it plays before Drop, which may release the last reference to
  // the piece.
  PlaySound_PiecesDrop(PixelOf(piece->m_fX));
  Drop();
  CountStat(kStatDropped, 0);
  g_Player.ApplyRelaxPenalty(kDropPenalty);
}

bool CPieceGrabber::Place(CShipInst* ship, CPieceInst* piece, int32_t x, int32_t y) {
  // Counted before the piece goes in, to charge only for new holes: 2 before and 5 after cost 3 *
  // kHolePenalty, while an equal or lower count costs nothing.
  const int32_t holesBefore = ship->m_LiveHold.CountIsolatedHoles();
  int32_t kind = CShipInst::kBonusNone;
  if (!ship->PlaceAtScreen(piece, x, y, &kind)) {
    return false;
  }
  const int32_t colour = piece->m_nColour;
  const int32_t shape = piece->m_nShape;
  m_nLastPlacementTime = static_cast<int32_t>(g_dwGameTime);
  // Scoring comes before the piece is counted, as the goal queries for a step compare the target
  // with the count plus one.
  ScorePlacement(ship, piece, kind);
  CountStat(kStatPlaced, 0);
  CountStat(kStatColourPlaced, colour);
  CountStat(kStatShapePlaced, shape);
  PlayCue(colour == kColourSpecial ? "GAME_PIECES_PLACESPECIAL" : "GAME_PIECES_PLACE");
  ship->m_nIsolatedHoles = ship->m_LiveHold.CountIsolatedHoles();
  const int32_t newHoles = ship->m_nIsolatedHoles - holesBefore;
  if (newHoles > 0) {
    g_Player.ApplyRelaxPenalty(newHoles * kHolePenalty);
  }
  return true;
}

bool CPieceGrabber::OnLButtonDown(int32_t x, int32_t y) {
  if (m_bTouchHeld) {
    return true;
  }
  if (MouseBlocked()) {
    return false;
  }
  if (m_nHeldId == 0) {
    if (!PickFromBelt(x, y)) {
      return false;
    }
    ClearTouch();
    return true;
  }
  CPieceInst* piece = GetHeldPiece();
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (piece == nullptr || ship == nullptr) {
    return false;
  }
  // The piece's rectangle decides here, not the mouse point. Clear of the hold the piece is
  // dropped; over the hold at a spot that does not fit, it stays in the hand.
  if (!OverHold(*piece, *ship)) {
    DropOffHold(piece);
    return true;
  }
  if (!FitsAt(*ship, *piece, x, y)) {
    PlayCue("GAME_BADCLICK");
    return true;
  }
  return Place(ship, piece, x, y);
}

bool CPieceGrabber::Rotate(int32_t x, int32_t y) {
  if (m_bTouchHeld) {
    return true;
  }
  if (MouseBlocked()) {
    return false;
  }
  CPieceInst* piece = GetHeldPiece();
  if (piece == nullptr) {
    return false;
  }
  // The turn comes first so that the fit test in OnMouseMove judges the new orientation.
  piece->Rotate();
  // The turned piece moves and lights up as a mouse move would: not while no ship is docked.
  OnMouseMove(x, y);
  CountStat(kStatRotations, 0);
  PlayCue("GAME_PIECES_ROTATE");
  return true;
}
