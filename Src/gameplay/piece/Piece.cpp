/*
 * Builds a shape from a catalogue row with its four rotations worked out ahead, so choosing a
 * rotation later is an array index.
 */
#include "gameplay/piece/Piece.h"

bool CPiece::Init(const PieceCatalogueRow& row) {
  Clear();
  if (row.nId == 0 || row.pCells == nullptr) {
    return false;
  }
  CargoGrid mask;
  if (!mask.Create(row.nWidth, row.nHeight)) {
    return false;
  }
  for (int32_t y = 0; y < row.nHeight; ++y) {
    for (int32_t x = 0; x < row.nWidth; ++x) {
      if (row.pCells[x + y * row.nWidth] == 1) {
        mask.SetCell(x, y, kCargoFilled);
      }
    }
  }
  m_nShape = row.nId;
  m_nTier = row.nTier;
  m_nValue = row.nValue;
  for (int32_t k = 0; k < kRotations; ++k) {
    PieceRotation& rotation = m_Rotations[static_cast<size_t>(k)];
    rotation.nShape = row.nId;
    rotation.nRotation = k;
    // Stored before the turn, so slot 0 is the mask as drawn. A 3 x 2 shape is 2 x 3 in slots 1
    // and 3.
    rotation.mask.Assign(mask);
    mask.Rotate90();
  }
  return true;
}

void CPiece::Clear() {
  m_nShape = 0;
  m_nTier = 0;
  m_nValue = 0;
  for (PieceRotation& rotation : m_Rotations) {
    rotation = PieceRotation{};
  }
}
