/*
 * Checks the lists of paint steps that a ship builds for its composite and for its loaded pieces,
 * without comparing painted pixels. The fixture first builds an archive of generated PNGs and
 * opens the ship from it, and each test then asks for a plan and inspects kinds, centres and
 * angles by index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/kel/ImageSet.h"
#include "gameplay/ship/ShipPictureFixture.h"
#include "gameplay/ship/ShipPaintPlan.h"
#include "graphics/picture/ZanPngWriter.h"

namespace {

std::string Png(uint32_t width, uint32_t height) {
  const std::vector<uint32_t> pixels(size_t{width} * height, 0xFF336699);
  std::vector<uint8_t> bytes;
  CZanPngWriter::WriteArgb(pixels.data(), width, height, width * 4, true, bytes);
  return {bytes.begin(), bytes.end()};
}

class ShipRenderTest : public ShipPictureTest {
protected:
  void SetUp() override {
    ShipPictureTest::SetUp();
    // The tiles and the piece must be in the list before OpenShip, which takes the finished list.
    std::vector<rezfix::Item> items = StandardShipTypes(1);
    for (const char* item : {"GAME/BLOCKERS/TILE01.PNG", "GAME/BLOCKERS/TILE02.PNG"}) {
      items.push_back({item, Png(26, 26)});
    }
    items.push_back({"GAME/PIECES/BLUE/DOUBLE/PIECE00.PNG", Png(52, 26)});
    OpenShip(items);
  }
};

TEST_F(ShipRenderTest, TilesOverHullEdgesAndHoldCellsButNotOutside) {
  ShipPaintPlan plan;
  ASSERT_TRUE(m_pShip->BuildCompositePlan(&plan));
  ASSERT_EQ(plan.size(), 5u + 2u);
  EXPECT_EQ(plan[0].kind, ShipPaintStep::kClear);
  EXPECT_EQ(plan[2].kind, ShipPaintStep::kRecolorOver);
  EXPECT_EQ(plan[2].dwColour, m_pShip->m_Look.m_dwColour);
  // Steps 5 and 6 are the two tiles, placed by centre: origin (20, 30), 26 pixel cells, 13 to the
  // middle. The hold tile at column 1, row 1 lands on (59, 69).
  const ShipPaintStep& hold = plan[5];
  const ShipPaintStep& edge = plan[6];
  EXPECT_EQ(hold.kind, ShipPaintStep::kRecolorRotated);
  EXPECT_EQ(hold.nX, 20 + 26 + 13);
  EXPECT_EQ(hold.nY, 30 + 26 + 13);
  EXPECT_EQ(edge.nX, 20 + 13);
  EXPECT_EQ(edge.nY, 30 + 52 + 13);
  EXPECT_NE(edge.pSource, hold.pSource) << "frame 2 against frame 1";
}

TEST_F(ShipRenderTest, PiecesCentredOnTheirFootprintsAndTurned) {
  ASSERT_NO_FATAL_FAILURE(PlaceTwoPieces());
  m_pShip->m_pRenderSet->AddEmptyImage(160, 120, 4, 0);
  ShipPaintPlan plan;
  ASSERT_TRUE(m_pShip->BuildPiecesPlan(&plan));
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].kind, ShipPaintStep::kCopy);
  // The footprint starts at column 2, row 1, and half of 52x26 is added, giving (98, 69). The
  // turned piece below adds half of 26x52 instead.
  EXPECT_EQ(plan[1].nX, 20 + 52 + 26);
  EXPECT_EQ(plan[1].nY, 30 + 26 + 13);
  EXPECT_EQ(plan[1].nDegrees, 0);
  EXPECT_EQ(plan[2].nX, 20 + 26 + 13);
  EXPECT_EQ(plan[2].nY, 30 + 26 + 26);
  EXPECT_EQ(plan[2].nDegrees, 90);
}

TEST_F(ShipRenderTest, MissingTilesFailTheComposite) {
  g_ZanKel.m_pImageMgr->RemoveSetByName("GAME_BLOCKERS");
  ShipPaintPlan plan;
  EXPECT_FALSE(m_pShip->BuildCompositePlan(&plan));
}

}  // namespace
