#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "support/PlaySim.h"
#include "support/ShipArchive.h"

// A docked ship of one type whose hold the test gives, in a level of the harness, and pieces
// put into the hand directly.
class GrabberTest : public ::testing::Test {
protected:
  static PlaySim::Options Ships(const std::vector<const char*>& hold) {
    ShipTypeSpec spec;
    spec.hold.assign(hold.size(), std::string(std::strlen(hold[0]), '0').c_str());
    static std::vector<std::string> rows;
    rows.assign(hold.size(), std::string(std::strlen(hold[0]), '0'));
    for (size_t i = 0; i < rows.size(); ++i) {
      spec.hold[i] = rows[i].c_str();
    }
    PlaySim::Options options;
    options.ships = ShipTypeItems(spec);
    return options;
  }

  void Start(int32_t mode = kPlayModeDelivery,
             const std::vector<const char*>& hold = {"000000", "000000", "000000", "000000"}) {
    m_pSim = std::make_unique<PlaySim>(Ships(hold));
    m_pSim->StartLevel(mode, 3, 5);
    m_pShip = m_pSim->DockShip();
    ASSERT_NE(m_pShip, nullptr);
    // The hold as given: the type's blocker layout made no difference.
    for (int32_t y = 0; y < m_pShip->m_LiveHold.Height(); ++y) {
      for (int32_t x = 0; x < m_pShip->m_LiveHold.Width(); ++x) {
        m_pShip->m_LiveHold.SetCell(x, y,
                                    static_cast<uint8_t>(hold[static_cast<size_t>(y)][x] - '0'));
      }
    }
    g_PieceBeltMgr.Reset();
    m_pSim->Cues().Clear();
  }

  RecordingLinks& Links() { return m_pSim->Links(); }
  CueSounds& Cues() { return m_pSim->Cues(); }

  // A new piece in the hand.
  CPieceInst* Hold(int32_t colour, int32_t shape) {
    CPieceInst* piece = g_PieceMgr.CreatePieceInst(colour, shape, 500, 700);
    EXPECT_TRUE(g_PieceGrabber.PickUp(piece));
    return piece;
  }

  // The centre a piece of the given pixel size has with its top-left on the cell.
  POINT At(int32_t column, int32_t row, const CPieceInst& piece) const {
    int32_t x = 0;
    int32_t y = 0;
    m_pShip->CellToScreen(row, column, &x, &y);
    return POINT{x - kCargoCellPixels / 2 + piece.GetPixelWidth() / 2,
                 y - kCargoCellPixels / 2 + piece.GetPixelHeight() / 2};
  }

  int32_t Count(const char* cue) const { return m_pSim->Cues().Count(cue); }

  std::unique_ptr<PlaySim> m_pSim;
  CShipInst* m_pShip = nullptr;
};
