#pragma once

#include <array>
#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/piece/PieceCatalogue.h"

// One rotation of a shape: its mask turned that many quarter turns clockwise.
struct PieceRotation {
  int32_t nShape = 0;
  int32_t nRotation = 0;
  CargoGrid mask;
};

// One catalogue shape with its four rotations.
class CPiece : public CZanObject {
public:
  static constexpr int32_t kRotations = 4;

  // Builds the shape from a row; false (the piece cleared) for id 0, a side above 48 or a row
  // without cells.
  bool Init(const PieceCatalogueRow& row);
  void Clear();

  int32_t m_nShape = 0;
  int32_t m_nTier = 0;
  int32_t m_nValue = 0;
  std::array<PieceRotation, kRotations> m_Rotations;
};
