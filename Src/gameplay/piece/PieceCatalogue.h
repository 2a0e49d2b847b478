#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum PieceShape : int32_t {
  kShapeNone = 0,
  kShapeSingle = 1,
  kShapeDouble = 2,
  kShapeTriple = 3,
  kShapeQuad = 4,
  kShapeSquare = 5,
  kShapeCorner = 6,
  kShapeMiddle = 7,
  kShapeLShape = 8,
  kShapeLShapeR = 9,
  kShapeZigZag = 10,
  kShapeZagZig = 11,
  kShapeRectangle = 12,
  kShapeBigCorner = 13,
  kShapeBigMiddle = 14,
  kShapeBigZig = 15,
  kShapeBigZag = 16,
  kShapeBoxTab = 17,
  kShapeBoxTabR = 18,
  kShapeCShape = 19,
};
inline constexpr int32_t kShapeCount = 19;

enum PieceColour : int32_t {
  kColourNone = 0,
  kColourBlue = 1,
  kColourYellow = 2,
  kColourPink = 3,
  kColourRed = 4,
  kColourPurple = 5,
  kColourGreen = 6,
  // The gap filler's one-cell pieces.
  kColourSingle = 7,
  // Special-order cargo.
  kColourSpecial = 8,
};

// One shape as built into the program: its mask cells are bytes, 1 where the shape has a cell.
struct PieceCatalogueRow {
  int32_t nId;
  const char* pszName;
  int32_t nTier;
  int32_t nWidth;
  int32_t nHeight;
  int32_t nValue;
  const uint8_t* pCells;
};

// The 19 rows in the order the manager adds them.
std::span<const PieceCatalogueRow> PieceCatalogue();

// "NONE" for 0, the shape's name for 1..19, "" otherwise.
const char* GetShapeName(int32_t shape);
// "NONE", "BLUE" ... "SPECIAL" for 0..8; null otherwise.
const char* GetColourName(int32_t colour);
// The piece image name "GAME_PIECES_<colour>_<shape>" into buffer (cut to size); false for a
// null buffer, a size of 0 or a colour without a name.
bool FormatPieceImageName(int32_t colour, char* buffer, int32_t shape, size_t size);
