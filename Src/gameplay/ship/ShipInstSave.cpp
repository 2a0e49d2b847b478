/*
 * Saves a ship instance as a flat run of fields and rebuilds it from them. Save and Load must
 * touch the same fields in the same order, because nothing in the record marks which field comes
 * next. Cargo pieces are stored as ids only, and the ship type as a name, so the piece manager and
 * ship manager must be filled before Load runs. Pictures are not saved; Load makes the image sets
 * again and asks for a new composite.
 */
#include <cstdlib>
#include <cstring>

#include "foundation/log/ZanLogFile.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceInst.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"

namespace {

template <class Grid>
bool SameSize(const CargoGrid& a, const Grid& b) {
  return b.HasCells() && a.Width() == b.Width() && a.Height() == b.Height();
}

}  // namespace

uint8_t* CShipInst::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_nId);
  for (const bool flag : {m_bInitialised, m_bPiecesDirty, m_bCompositeDirty, m_bHidden}) {
    out.Int(flag ? 1 : 0);
  }
  char name[kMaxTypeName + 1] = {};
  // One byte fewer than the zeroed buffer is copied, so the saved name always ends in a zero.
  std::memcpy(name, m_szTypeName, kMaxTypeName);
  out.Bytes(name, sizeof(name));
  out.Float(m_fX);
  out.Float(m_fY);
  out.Int(m_nLayer);
  out.Float(m_fRotation);
  out.Float(m_fScale);
  out.Int(m_nTransparency);
  out.Int(m_nIsolatedHoles);
  for (const int32_t value : {m_Rumble.bActive ? 1 : 0, m_Rumble.nOffsetX, m_Rumble.nOffsetY,
                              m_Rumble.nTimerX, m_Rumble.nTimerY, m_Rumble.nElapsed,
                              m_Rumble.bQuick ? 1 : 0, m_nGapFillX, m_nGapFillY}) {
    out.Int(value);
  }
  out.Record(m_Look);
  out.Int(m_CargoLayout.m_bLoaded ? 1 : 0);
  out.Int(m_CargoLayout.m_nOffsetFromShipX);
  out.Int(m_CargoLayout.m_nOffsetFromShipY);
  out.Record(m_CargoLayout.m_Cells);
  out.Int(m_BlockerLayout.m_bLoaded ? 1 : 0);
  out.Int(m_BlockerLayout.m_nNumber);
  out.Int(m_BlockerLayout.m_nUseStamp);
  out.Record(m_BlockerLayout.m_Cells);
  out.Record(m_InitialHold);
  out.Record(m_LiveHold);
  m_Sequencer.Save(out);
  out.Int(static_cast<int32_t>(m_Pieces.size()));
  for (const CPieceInst* piece : m_Pieces) {
    out.Int(piece->m_nId);
  }
  return out.End();
}

// Returns null on a bad record, by which time the instance already holds values read from it; the
// caller must not use the ship then.
const uint8_t* CShipInst::Load(const uint8_t* ptr, const uint8_t* end) {
  Clear();
  SaveReader in(ptr, end);
  m_nId = in.Int();
  m_bInitialised = in.Flag();
  m_bPiecesDirty = in.Flag();
  m_bCompositeDirty = in.Flag();
  m_bHidden = in.Flag();
  in.Bytes(m_szTypeName, sizeof(m_szTypeName));
  m_szTypeName[kMaxTypeName] = '\0';
  m_fX = in.Float();
  m_fY = in.Float();
  m_nLayer = in.Int();
  m_fRotation = in.Float();
  m_fScale = in.Float();
  m_nTransparency = in.Int();
  m_nIsolatedHoles = in.Int();
  m_Rumble.bActive = in.Flag();
  m_Rumble.nOffsetX = in.Int();
  m_Rumble.nOffsetY = in.Int();
  m_Rumble.nTimerX = in.Int();
  m_Rumble.nTimerY = in.Int();
  m_Rumble.nElapsed = in.Int();
  m_Rumble.bQuick = in.Flag();
  m_nGapFillX = in.Int();
  m_nGapFillY = in.Int();
  in.Record(m_Look);
  m_CargoLayout.m_bLoaded = in.Flag();
  m_CargoLayout.m_nOffsetFromShipX = in.Int();
  m_CargoLayout.m_nOffsetFromShipY = in.Int();
  in.Record(m_CargoLayout.m_Cells);
  m_BlockerLayout.m_bLoaded = in.Flag();
  m_BlockerLayout.m_nNumber = in.Int();
  m_BlockerLayout.m_nUseStamp = in.Int();
  in.Record(m_BlockerLayout.m_Cells);
  in.Record(m_InitialHold);
  in.Record(m_LiveHold);
  m_Sequencer.Load(in);
  const int32_t count = in.Int();
  // The count comes from the record, so it is checked against the limit and the bytes left, four
  // per id, before it drives the loop below.
  if (!in.Ok() || count > kMaxSavedPieces || !in.Holds(count, 4)) {
    g_Log.PrintfAndKeep("CShipInst::Load: a short or damaged record (%d pieces)\n", count);
    return nullptr;
  }
  const CargoGrid& cargo = m_CargoLayout.m_Cells;
  const CShip* ship = g_ShipMgr.FindShip(m_szTypeName);
  // A ship that could neither show nor move would keep play waiting for ever.
  const bool offsetsFit = std::abs(m_CargoLayout.m_nOffsetFromShipX) <= kMaxPictureOffset &&
                          std::abs(m_CargoLayout.m_nOffsetFromShipY) <= kMaxPictureOffset;
  // The blocker and hold grids are addressed by the same columns and rows as the cargo grid, so
  // their sizes must match it exactly.
  if (!offsetsFit || !cargo.HasCells() || !SameSize(cargo, m_BlockerLayout.m_Cells) ||
      !SameSize(cargo, m_InitialHold) || !SameSize(cargo, m_LiveHold) || ship == nullptr ||
      !ship->IsLoaded()) {
    g_Log.PrintfAndKeep("CShipInst::Load: ship %d of type \"%s\" cannot be rebuilt\n", m_nId,
                        m_szTypeName);
    return nullptr;
  }
  for (int32_t i = 0; i < count; ++i) {
    // The id is read even when no such piece exists, which keeps the reader in step; the unknown
    // piece is simply left out.
    if (CPieceInst* piece = g_PieceMgr.FindPieceInst(in.Int())) {
      AddPiece(piece);
    }
  }
  CreateImageSets();
  // Overrides the saved flag, since the composite frame's pixels are not in the record.
  m_bCompositeDirty = true;
  return in.End();
}
