/*
 * Holds the built-in shapes as constant tables and answers lookups on them. The rows tie a shape
 * id to a name, size, value and mask bytes, and CPiece::Init() turns such a row into masks. The
 * name functions feed FormatPieceImageName(), which joins a colour and a shape into an image name.
 */
#include "gameplay/piece/PieceCatalogue.h"

#include <array>
#include <cstdio>

namespace {

// Mask rows top to bottom, each row left to right.
constexpr uint8_t kSingle[] = {1};
constexpr uint8_t kDouble[] = {1, 1};
constexpr uint8_t kTriple[] = {1, 1, 1};
constexpr uint8_t kQuad[] = {1, 1, 1, 1};
constexpr uint8_t kSquare[] = {1, 1, 1, 1};
constexpr uint8_t kCorner[] = {1, 0, 1, 1};
constexpr uint8_t kMiddle[] = {0, 1, 0, 1, 1, 1};
constexpr uint8_t kLShape[] = {1, 0, 1, 0, 1, 1};
// The same bytes as kMiddle; the row's size tells them apart. Three wide they read 010 / 111, two
// wide 01 / 01 / 11. A changed width or height therefore changes the shape.
constexpr uint8_t kLShapeR[] = {0, 1, 0, 1, 1, 1};
constexpr uint8_t kZigZag[] = {1, 1, 0, 0, 1, 1};
constexpr uint8_t kZagZig[] = {0, 1, 1, 1, 1, 0};
constexpr uint8_t kRectangle[] = {1, 1, 1, 1, 1, 1};
constexpr uint8_t kBigCorner[] = {1, 1, 1, 0, 1, 1, 0, 0, 1};
constexpr uint8_t kBigMiddle[] = {0, 1, 1, 0, 1, 1, 1, 1};
constexpr uint8_t kBigZig[] = {1, 1, 1, 0, 0, 1, 1, 1};
constexpr uint8_t kBigZag[] = {0, 1, 1, 1, 1, 1, 1, 0};
constexpr uint8_t kBoxTab[] = {1, 0, 1, 1, 1, 1};
constexpr uint8_t kBoxTabR[] = {0, 1, 1, 1, 1, 1};
constexpr uint8_t kCShape[] = {1, 1, 1, 0, 1, 1};

// Added in this order: the rectangle before the L shapes, the big corner last.
constexpr std::array<PieceCatalogueRow, kShapeCount> kRows = {{
    {kShapeSingle, "SINGLE", 1, 1, 1, 0, kSingle},
    {kShapeDouble, "DOUBLE", 1, 2, 1, 10, kDouble},
    {kShapeTriple, "TRIPLE", 1, 3, 1, 25, kTriple},
    {kShapeQuad, "QUAD", 1, 4, 1, 50, kQuad},
    {kShapeSquare, "SQUARE", 1, 2, 2, 50, kSquare},
    {kShapeCorner, "CORNER", 1, 2, 2, 20, kCorner},
    {kShapeMiddle, "MIDDLE", 1, 3, 2, 60, kMiddle},
    {kShapeRectangle, "RECTANGLE", 1, 3, 2, 180, kRectangle},
    {kShapeLShape, "LSHAPE", 1, 2, 3, 75, kLShape},
    {kShapeLShapeR, "LSHAPER", 1, 2, 3, 75, kLShapeR},
    {kShapeZigZag, "ZIGZAG", 1, 3, 2, 80, kZigZag},
    {kShapeZagZig, "ZAGZIG", 1, 3, 2, 80, kZagZig},
    {kShapeBigMiddle, "BIGMIDDLE", 2, 4, 2, 250, kBigMiddle},
    {kShapeBigZig, "BIGZIG", 2, 4, 2, 250, kBigZig},
    {kShapeBigZag, "BIGZAG", 2, 4, 2, 250, kBigZag},
    {kShapeBoxTab, "BOXTAB", 2, 2, 3, 200, kBoxTab},
    {kShapeBoxTabR, "BOXTABR", 2, 2, 3, 200, kBoxTabR},
    {kShapeCShape, "CSHAPE", 2, 2, 3, 200, kCShape},
    {kShapeBigCorner, "BIGCORNER", 2, 3, 3, 250, kBigCorner},
}};

// Indexed by colour code, so the order must follow PieceColour.
constexpr const char* kColourNames[] = {"NONE", "BLUE",  "YELLOW", "PINK",   "RED",
                                        "PURPLE", "GREEN", "SINGLE", "SPECIAL"};

}  // namespace

// The rows are constants that last as long as the program, so callers may keep the span and its
// pointers.
std::span<const PieceCatalogueRow> PieceCatalogue() { return kRows; }

const char* GetShapeName(int32_t shape) {
  if (shape == kShapeNone) {
    return "NONE";
  }
  // Searched by id because the position differs from it: the rectangle has id 12 but is the eighth
  // row.
  for (const PieceCatalogueRow& row : kRows) {
    if (row.nId == shape) {
      return row.pszName;
    }
  }
  return "";
}

const char* GetColourName(int32_t colour) {
  if (colour < kColourNone || colour > kColourSpecial) {
    return nullptr;
  }
  return kColourNames[colour];
}

// Colour 1 with shape 8 gives "GAME_PIECES_BLUE_LSHAPE". An unknown shape still returns true and
// leaves the name ending in the underscore, as its name is empty.
bool FormatPieceImageName(int32_t colour, char* buffer, int32_t shape, size_t size) {
  const char* colourName = GetColourName(colour);
  if (buffer == nullptr || size == 0 || colourName == nullptr) {
    return false;
  }
  std::snprintf(buffer, size, "GAME_PIECES_%s_%s", colourName, GetShapeName(shape));
  return true;
}
