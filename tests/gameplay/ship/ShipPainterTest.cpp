/*
 * Renders a ship and reads single pixels back to tell which layer reached them. Frame 4 holds the
 * composite, the hull with its blocker tiles; frame 0 holds the final picture, a copy of that
 * composite with the pieces on top. Two dirty flags on the ship record which of these still has to
 * be painted. The archive pictures are flat colours, so a pixel's colour names its source. The
 * last test skips the ship's own plan and hands CShipPainter its steps directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "gameplay/ship/ShipPictureFixture.h"
#include "gameplay/ship/ShipPaintPlan.h"
#include "gameplay/ship/ShipPainter.h"
#include "graphics/picture/ZanPngWriter.h"

namespace {

constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A picture whose left half is one colour and right half another.
std::string Png(int32_t width, int32_t height, uint32_t left, uint32_t right) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The remainder is the pixel's column. At width 52, columns 0 to 25 take the left colour and
    // 26 to 51 the right; an odd width gives the spare column to the right.
    pixels[i] = static_cast<int32_t>(i % static_cast<size_t>(width)) < width / 2 ? left : right;
  }
  std::vector<uint8_t> bytes;
  CZanPngWriter::WriteArgb(pixels.data(), static_cast<uint32_t>(width),
                           static_cast<uint32_t>(height), static_cast<size_t>(width) * 4, true,
                           bytes);
  return {bytes.begin(), bytes.end()};
}

std::string Plain(int32_t width, int32_t height, uint32_t argb) {
  return Png(width, height, argb, argb);
}

// Each channel within 3 of the expected one, alpha included.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
  // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha. For an expected 0x80 the values 0x7D
  // to 0x83 pass, which leaves room for rounding in tinting and blending.
  for (int shift = 0; shift <= 24; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 3) {
      return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// Takes a Kel image's texture away for its lifetime, as a picture whose texture was lost.
class TakenTexture {
public:
  // The pointer is saved in the initialiser list, before the body clears it. The destructor writes
  // it back through m_pImage, so the image must outlive this object.
  explicit TakenTexture(CImage* image) : m_pImage(image), m_pTex(image->m_pTex) {
    image->m_pTex = nullptr;
  }
  TakenTexture(const TakenTexture&) = delete;
  TakenTexture& operator=(const TakenTexture&) = delete;
  ~TakenTexture() { m_pImage->m_pTex = m_pTex; }

private:
  CImage* m_pImage;
  CZanTex* m_pTex;
};

// The SHUTTLE with an opaque grey hull, a clear mask, decal and tech, white blocker tiles and a
// two-cell piece whose left cell is red and right cell blue, on a 160 x 120 picture.
class ShipPainterTest : public ShipPictureTest {
protected:
  void SetUp() override {
    ShipPictureTest::SetUp();
    std::vector<rezfix::Item> items = StandardShipTypes(1);
    // The pictures have to be swapped before OpenShip, which builds the ship from these items. An
    // ARGB of 0 is fully transparent, so the replaced layers leave the hull's grey unchanged.
    for (rezfix::Item& item : items) {
      if (item.sPath.find("/HULL02.PNG") != std::string::npos ||
          item.sPath.find("/TECHS/") != std::string::npos ||
          item.sPath.find("/DECALS/") != std::string::npos) {
        item.sBytes = Plain(160, 120, 0);
      }
    }
    for (const char* item : {"GAME/BLOCKERS/TILE01.PNG", "GAME/BLOCKERS/TILE02.PNG"}) {
      items.push_back({item, Plain(26, 26, 0xFFFFFFFF)});
    }
    // Two cells of 26 pixels, so the colour change falls exactly on the border between them.
    items.push_back({"GAME/PIECES/BLUE/DOUBLE/PIECE00.PNG", Png(52, 26, kRed, kBlue)});
    OpenShip(items);
  }

  // The look's colour as a white tile tinted towards it shows.
  uint32_t TileColour() const {
    // The top byte of the look's colour is dropped and full alpha set, because the tile lies on an
    // opaque hull.
    return 0xFF000000 | (m_pShip->m_Look.m_dwColour & 0xFFFFFF);
  }

  // The centre of a hold cell in picture pixels.
  static int32_t CellX(int32_t column) { return 20 + 26 * column + 13; }
  // Row 1, for example, has its centre at 30 + 26 + 13 = 69.
  static int32_t CellY(int32_t row) { return 30 + 26 * row + 13; }

};

TEST_F(ShipPainterTest, PaintsWithoutAnyWiring) {
  ASSERT_TRUE(m_pShip->Render());
  EXPECT_TRUE(Near(PixelAt(m_pShip->GetRenderFrame(0), CellX(0), CellY(0)), kGrey));
}

TEST_F(ShipPainterTest, CompositeTilesBlockersOverHoldAndHullEdgeButNotOutside) {
  ASSERT_TRUE(m_pShip->Render());
  EXPECT_FALSE(m_pShip->m_bCompositeDirty);
  CImage* composite = m_pShip->GetRenderFrame(4);
  ASSERT_NE(composite, nullptr);
  EXPECT_TRUE(Near(PixelAt(composite, CellX(1), CellY(1)), TileColour())) << "hold cell, code 0";
  EXPECT_TRUE(Near(PixelAt(composite, CellX(0), CellY(2)), TileColour())) << "hull edge, code 4";
  EXPECT_TRUE(Near(PixelAt(composite, CellX(0), CellY(0)), kGrey)) << "outside, code 3";
  EXPECT_TRUE(Near(PixelAt(composite, CellX(2), CellY(1)), kGrey)) << "no blocker";
  // Pixel (45, 55) is the last one of cell (0, 0), and (46, 56) the first one of cell (1, 1).
  // Together they catch a tile that is painted one pixel off.
  EXPECT_TRUE(Near(PixelAt(composite, 20 + 26 - 1, 30 + 26 - 1), kGrey)) << "tile ends at its cell";
  EXPECT_TRUE(Near(PixelAt(composite, 20 + 26, 30 + 26), TileColour()))
      << "tile starts at its cell";
}

TEST_F(ShipPainterTest, PiecesLieOnTheirFootprintsTurnedOverTheKeptComposite) {
  ASSERT_NO_FATAL_FAILURE(PlaceTwoPieces());
  ASSERT_TRUE(m_pShip->Render());
  EXPECT_FALSE(m_pShip->m_bPiecesDirty);
  CImage* final = m_pShip->GetRenderFrame(0);
  CImage* composite = m_pShip->GetRenderFrame(4);
  ASSERT_NE(final, nullptr);
  // The flat piece covers columns 2 and 3 of row 1. The upright one covers rows 1 and 2 of column
  // 1, where its top cell also hides the blocker tile of cell (1, 1).
  EXPECT_TRUE(Near(PixelAt(final, CellX(2), CellY(1)), kRed)) << "flat, left cell";
  EXPECT_TRUE(Near(PixelAt(final, CellX(3), CellY(1)), kBlue)) << "flat, right cell";
  // A quarter turn clockwise on screen brings the left cell to the top.
  EXPECT_TRUE(Near(PixelAt(final, CellX(1), CellY(1)), kRed)) << "upright, top cell";
  EXPECT_TRUE(Near(PixelAt(final, CellX(1), CellY(2)), kBlue)) << "upright, bottom cell";
  EXPECT_TRUE(Near(PixelAt(final, CellX(0), CellY(2)), TileColour())) << "composite beside";
  EXPECT_TRUE(Near(PixelAt(final, CellX(2), CellY(2)), kGrey)) << "composite below";
  // Pieces go into frame 0 alone; frame 4 must stay bare, or a removed piece would remain in later
  // pictures copied from it.
  EXPECT_TRUE(Near(PixelAt(composite, CellX(2), CellY(1)), kGrey)) << "composite kept bare";
}

TEST_F(ShipPainterTest, AFailedRenderKeepsItsDirtyFlags) {
  m_pShip->m_bCompositeDirty = true;
  m_pShip->m_bPiecesDirty = true;
  CImage* final = m_pShip->GetRenderFrame(0);
  ASSERT_NE(final, nullptr);
  // A hold cell whose blocker came after the ship's first picture: it shows in the final frame
  // only once a new composite is copied there.
  const int32_t x = CellX(1);
  const int32_t y = CellY(1);
  const uint32_t before = PixelAt(final, x, y);
  // If the tile showed already, the unchanged pixel in the loop and the new colour after it would
  // prove nothing.
  ASSERT_FALSE(Near(before, TileColour()));
  CImage* tile = g_ZanKel.m_pImageMgr->FindImageSet("GAME_BLOCKERS")->GetImage(1);
  // Each pass takes one texture away and gives it back at its end. The second pass therefore fails
  // because of the tile alone, and the render after the loop has both again.
  for (CImage* lost : {m_pShip->GetRenderFrame(4), tile}) {
    SCOPED_TRACE(lost == tile ? "a blocker tile without its texture" : "no composite texture");
    TakenTexture taken(lost);
    EXPECT_FALSE(m_pShip->Render());
    // Both flags must survive the failure, since they are what makes the next Render paint again.
    EXPECT_TRUE(m_pShip->m_bCompositeDirty);
    EXPECT_TRUE(m_pShip->m_bPiecesDirty);
    EXPECT_EQ(PixelAt(final, x, y), before) << "the pieces wait for their composite";
  }
  EXPECT_TRUE(m_pShip->Render());
  EXPECT_FALSE(m_pShip->m_bCompositeDirty);
  EXPECT_FALSE(m_pShip->m_bPiecesDirty);
  EXPECT_TRUE(Near(PixelAt(final, x, y), TileColour())) << "composite, then pieces";
}

TEST_F(ShipPainterTest, StopsAtTheFirstFailingStep) {
  CImage* target = m_pShip->GetRenderFrame(4);
  ASSERT_NE(target, nullptr);
  CImageSet* tiles = g_ZanKel.m_pImageMgr->FindImageSet("GAME_BLOCKERS");
  CImage* tile = tiles->GetImage(1);
  const ShipPaintStep fill{ShipPaintStep::kClear};
  // The tile is 26 x 26 and the target 160 x 120, so this copy cannot succeed.
  const ShipPaintStep copyOfOtherSize{ShipPaintStep::kCopy, tile};
  ShipPaintStep stamp{ShipPaintStep::kCompositeRotated, tile};
  // The position is the tile's centre: at (13, 13) it covers pixels 0 to 25, which is why (26, 26)
  // stays clear below.
  stamp.nX = 13;
  stamp.nY = 13;
  const ShipPaintStep noSource{ShipPaintStep::kCompositeOver};
  const std::vector<ShipPaintStep> failing = {fill, copyOfOtherSize, stamp};
  EXPECT_FALSE(CShipPainter::Paint(target, failing.data(), 3));
  // The clear before the failed copy has taken effect, and the white stamp after it has not.
  EXPECT_EQ(PixelAt(target, 13, 13), 0u) << "nothing after the failed copy";
  // A step that needs a source fails without one, and so does a paint without a target.
  EXPECT_FALSE(CShipPainter::Paint(target, &noSource, 1));
  EXPECT_FALSE(CShipPainter::Paint(nullptr, &fill, 1));
  const std::vector<ShipPaintStep> good = {fill, stamp};
  EXPECT_TRUE(CShipPainter::Paint(target, good.data(), 2));
  EXPECT_TRUE(Near(PixelAt(target, 13, 13), 0xFFFFFFFF));
  EXPECT_EQ(PixelAt(target, 26, 26), 0u);
}

}  // namespace
