#pragma once

#include <vector>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "foundation/rez/ZanRezDir.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImageRGBA32Video.h"

// The ARGB pixel of a Kel image, 0 when its texture cannot be read.
inline uint32_t PixelAt(CImage* image, int32_t x, int32_t y) {
  CZanImageRGBA32Video view(image->m_pTex);
  if (!view.Lock()) {
    return 0;
  }
  const uint32_t argb = ZanImageGetPixel(&view, x, y);
  view.Unlock();
  return argb;
}

// A SHUTTLE built from the given archive with the blocker tiles and the blue two-cell piece
// loaded. Its hold "3000" / "0000" / "4003" at (20, 30) gets blockers over an outside cell (0, 0),
// a hull edge (0, 2, frame 2) and a hold cell (1, 1).
class ShipPictureTest : public ShipMgrTest {
protected:
  void OpenShip(const std::vector<rezfix::Item>& items) {
    Open(items);
    CZanRezDir* root = g_RezMgr.GetRoot();
    g_ZanKel.m_pImageMgr->LoadSetFromRezDir(root->FindDir("GAME\\BLOCKERS"), "GAME_BLOCKERS");
    g_ZanKel.m_pImageMgr->LoadSetFromRezDir(root->FindDir("GAME\\PIECES\\BLUE\\DOUBLE"),
                                            "GAME_PIECES_BLUE_DOUBLE");
    m_pShip = g_ShipMgr.CreateShipInst("SHUTTLE", 0, 0);
    ASSERT_NE(m_pShip, nullptr);
    m_pShip->AddRef();
    BlockerGrid& blockers = m_pShip->m_BlockerLayout.m_Cells;
    blockers.Clear();
    blockers.At(0, 0) = 1;
    blockers.At(0, 2) = 2;
    blockers.At(1, 1) = 1;
    m_pShip->BuildCargoGrid();
  }

  // A flat piece at column 2, row 1 and one turned upright at column 1, row 1.
  void PlaceTwoPieces() {
  CPieceInst* flat = g_PieceMgr.CreatePieceInst(kColourBlue, kShapeDouble, 0, 0);
  CPieceInst* upright = g_PieceMgr.CreatePieceInst(kColourBlue, kShapeDouble, 0, 0);
  upright->m_nRotation = 1;
  int32_t bonus = 0;
  ASSERT_TRUE(m_pShip->PlacePiece(flat, 2, 1, &bonus));
  ASSERT_TRUE(m_pShip->PlacePiece(upright, 1, 1, &bonus));
  }

  void TearDown() override {
    if (m_pShip != nullptr) {
      m_pShip->Release();
    }
    ShipMgrTest::TearDown();
  }

  CShipInst* m_pShip = nullptr;
};
