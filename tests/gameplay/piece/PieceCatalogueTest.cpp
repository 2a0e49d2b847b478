/*
 * Checks the fixed table of piece shapes as the piece manager loads it, along with the names built
 * from shape and colour codes. Reset() fills the manager's catalogue and Clear() empties it, so
 * each test that reads shapes from the manager calls Reset() first. The rotation tests compare the
 * four stored masks with one another, and the catalogue tests check values, tiers and refused
 * rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/piece/Piece.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "contentwriters/GridFiles.h"
#include "support/TestNames.h"

namespace {

// turnedOnce holds the expected mask after one turn, one string per row with 1 for a filled cell.
// The double becomes two rows of one cell.
struct TurnCase {
  const char* name;
  int32_t nShape;
  std::vector<const char*> turnedOnce;
  int32_t nCells;
};

class PieceRotations : public testing::TestWithParam<TurnCase> {
protected:
  void SetUp() override { g_PieceMgr.Reset(); }
  void TearDown() override { g_PieceMgr.Clear(); }
};

TEST_P(PieceRotations, EachTurnIsTheGridTurn) {
  const TurnCase& c = GetParam();
  const CPiece* piece = g_PieceMgr.GetShape(c.nShape);
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->m_Rotations[1].mask.Equals(CargoGridFromRows(c.turnedOnce)));
  // Turning mask k by 90 degrees must give mask k + 1, and the remainder by 4 joins rotation 3
  // back to 0. Together with the check of rotation 1 against known rows, this fixes all four
  // masks.
  for (int32_t k = 0; k < CPiece::kRotations; ++k) {
    CargoGrid turned;
    turned.Assign(piece->m_Rotations[static_cast<size_t>(k)].mask);
    turned.Rotate90();
    EXPECT_TRUE(turned.Equals(piece->m_Rotations[static_cast<size_t>((k + 1) % 4)].mask)) << k;
    EXPECT_EQ(piece->m_Rotations[static_cast<size_t>(k)].nRotation, k);
  }
  EXPECT_EQ(g_PieceMgr.GetShapeCellCount(c.nShape), c.nCells);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PieceRotations,
    testing::Values(TurnCase{"double", kShapeDouble, {"1", "1"}, 2},
                    TurnCase{"l shape", kShapeLShape, {"111", "100"}, 4},
                    TurnCase{"big corner", kShapeBigCorner, {"001", "011", "111"}, 6},
                    TurnCase{"c shape", kShapeCShape, {"111", "101"}, 5},
                    TurnCase{"big middle", kShapeBigMiddle, {"10", "11", "11", "10"}, 6}),
    ZanNameFromLabel());

TEST(PieceCatalogue, EveryShapeOnceWithItsValueAndTier) {
  g_PieceMgr.Reset();
  ASSERT_TRUE(g_PieceMgr.AreShapesLoaded());
  // Indexed by shape id. Entry 0 only fills the place of the "no shape" id, as the loop starts at
  // 1.
  const int32_t values[] = {0,  0,  10, 25,  50,  50,  20,  60,  75,  75,
                            80, 80, 180, 250, 250, 250, 250, 200, 200, 200};
  for (int32_t shape = 1; shape <= kShapeCount; ++shape) {
    EXPECT_EQ(g_PieceMgr.GetShapeValue(shape), values[shape]) << GetShapeName(shape);
    EXPECT_EQ(g_PieceMgr.GetShape(shape)->m_nTier, shape >= kShapeBigCorner ? 2 : 1);
  }
  EXPECT_FALSE(g_PieceMgr.AddShape(PieceCatalogue()[0])) << "a shape id is stored once";
  g_PieceMgr.Clear();
  EXPECT_EQ(g_PieceMgr.GetMask(kShapeDouble, 0), nullptr) << "cleared: no catalogue";
}

TEST(PieceCatalogue, RowsThatCannotBuildAreRefused) {
  const uint8_t cells[] = {1};
  CPiece piece;
  EXPECT_FALSE(piece.Init({0, "ZERO", 1, 1, 1, 0, cells}));
  EXPECT_FALSE(piece.Init({20, "WIDE", 1, 49, 1, 0, cells}));
  // A refused row leaves no id behind, not even the 20 of the second one.
  EXPECT_EQ(piece.m_nShape, 0);
}

TEST(PieceNames, ShapesColoursAndImages) {
  EXPECT_STREQ(GetShapeName(0), "NONE");
  EXPECT_STREQ(GetShapeName(kShapeLShapeR), "LSHAPER");
  EXPECT_STREQ(GetShapeName(20), "");
  EXPECT_STREQ(GetShapeName(-1), "");
  EXPECT_STREQ(GetColourName(kColourSpecial), "SPECIAL");
  // An unknown colour answers null while an unknown shape answers an empty string, so callers must
  // test the two differently.
  EXPECT_EQ(GetColourName(9), nullptr);
  EXPECT_EQ(GetColourName(-1), nullptr);
  char name[64];
  ASSERT_TRUE(FormatPieceImageName(kColourBlue, name, kShapeDouble, sizeof(name)));
  EXPECT_STREQ(name, "GAME_PIECES_BLUE_DOUBLE");
  EXPECT_FALSE(FormatPieceImageName(9, name, kShapeDouble, sizeof(name)));
  EXPECT_FALSE(FormatPieceImageName(kColourBlue, nullptr, kShapeDouble, 64));
  // Twelve bytes hold the 11 characters of GAME_PIECES and the terminator. A name that does not
  // fit is cut and still reported as success, unlike an unknown colour or a null buffer.
  char small[12];
  ASSERT_TRUE(FormatPieceImageName(kColourGreen, small, kShapeQuad, sizeof(small)));
  EXPECT_STREQ(small, "GAME_PIECES");
}

}  // namespace
