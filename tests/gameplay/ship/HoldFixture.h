#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/colour/ColourGroups.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "support/GameplayLinkDoubles.h"
#include "contentwriters/GridFiles.h"

// A hand-made hold on g_ZanKel: the ship stands at (500, 400) with its picture's hot spot at
// (0, 0) and the hold's top-left cell 20 and 30 pixels into it, so cell (c, r) covers the screen
// pixels from (520 + 26c, 430 + 26r). Cargo rows give the codes; blocked rows mark blockers.
inline constexpr int32_t kOriginX = 520;
inline constexpr int32_t kOriginY = 430;

class HoldTest : public GameplayKelTest {
protected:

  void SetUp() override {
    GameplayKelTest::SetUp();
    for (const char* logic : {CPieceMgr::kLogicName, "PieceUnitColorGlowLogic",
                              "PieceUnitColorBonusLogic"}) {
      RegisterIdle(logic);
    }
    g_PieceMgr.Reset();
    g_PlaySubState = kPlaySubStatePlay;
  }

  void TearDown() override {
    m_pShip.reset();
    g_PieceMgr.Clear();
    g_ShipMgr.Clear();
    g_PlaySubState = 0;
    g_nMouseX = 0;
    g_nMouseY = 0;
    GameplayKelTest::TearDown();
  }

  void MakeShip(const std::vector<const char*>& cargo,
                const std::vector<const char*>& blocked = {}) {
    CShipCargoLayout layout;
    layout.m_bLoaded = true;
    layout.m_Cells = CargoGridFromRows(cargo);
    layout.m_nOffsetFromShipX = 20;
    layout.m_nOffsetFromShipY = 30;
    CShipBlockerLayout blocker;
    blocker.m_bLoaded = true;
    blocker.m_Cells.Create(layout.m_Cells.Width(), layout.m_Cells.Height());
    const CargoGrid marks = CargoGridFromRows(blocked);
    for (int32_t y = 0; y < marks.Height(); ++y) {
      for (int32_t x = 0; x < marks.Width(); ++x) {
        blocker.m_Cells.At(x, y) = marks.GetCell(x, y);
      }
    }
    CShipLook look;
    look.Set(1, "Grey", 0x808080, 1, 0, 0, 0);
    m_pShip = std::make_unique<CShipInst>();
    ASSERT_TRUE(m_pShip->Init(layout, "SHUTTLE", 500.0f, 400.0f, look, blocker));
    CImage* frame = m_pShip->m_pRenderSet->AddEmptyImage(200, 160, 0, 0);
    ASSERT_NE(frame, nullptr);
    frame->m_nHotSpotX = 0;
    frame->m_nHotSpotY = 0;
  }

  // A new piece placed with its mask's top-left on (column, row); null when refused.
  CPieceInst* Place(int32_t colour, int32_t shape, int32_t column, int32_t row,
                    int32_t rotation = 0, int32_t* bonus = nullptr) {
    CPieceInst* piece = g_PieceMgr.CreatePieceInst(colour, shape, 0, 0);
    EXPECT_NE(piece, nullptr);
    piece->m_nRotation = rotation;
    int32_t kind = -1;
    const bool placed = m_pShip->PlacePiece(piece, column, row, bonus != nullptr ? bonus : &kind);
    return placed ? piece : nullptr;
  }

  CShipInst& Ship() { return *m_pShip; }

  RecordingLinks m_Links;
  std::unique_ptr<CShipInst> m_pShip;
};
