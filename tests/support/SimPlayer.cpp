/*
 * Plays the game by reading its global managers and returning inputs stamped with the frame asked
 * for. At splits each period into a pick, a placing try and a retry, and hands the work to Pick,
 * Turn and Release. The touch id in m_nLive links these steps across frames, with 0 meaning no
 * finger is down. At changes that id, so call it once per frame, in order.
 */
#include "SimPlayer.h"

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/ShipInst.h"

namespace {

using Kind = SimInput::Kind;

// The first spot of the docked ship's hold where the held piece fits, as the piece's centre.
bool FindSpot(POINT* spot) {
  // Without a docked ship or a held piece there is no spot, and the caller goes on to its turn,
  // launch or drop choices.
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  const CPieceInst* piece = g_PieceMgr.FindPieceInst(g_PieceGrabber.GetHeldId());
  if (ship == nullptr || piece == nullptr) {
    return false;
  }
  for (int32_t row = 0; row < ship->m_LiveHold.Height(); ++row) {
    for (int32_t column = 0; column < ship->m_LiveHold.Width(); ++column) {
      int32_t x = 0;
      int32_t y = 0;
      ship->CellToScreen(row, column, &x, &y);
      // Moves from the cell's point to the piece's centre: a piece 52 pixels wide shifts x by 26 -
      // 13 = 13.
      x += piece->GetPixelWidth() / 2 - 13;
      y += piece->GetPixelHeight() / 2 - 13;
      if (ship->CanPlaceAtScreen(*piece, x, y)) {
        *spot = POINT{x, y};
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<SimInput> SimPlayer::At(int32_t frame) {
  // With the default period of 90, picking falls on phase 0, placing on 30 and the retry on 45. A
  // piece still held at phase 0 blocks a new pick and waits for phase 30.
  const int32_t phase = frame % m_nPeriod;
  const int32_t place = m_nPeriod / 3;
  const int32_t retry = m_nPeriod / 2;
  std::vector<SimInput> inputs;
  if (phase == 0 && !g_PieceGrabber.IsHolding()) {
    Pick(frame, &inputs);
  } else if ((phase == place || phase == retry) && g_PieceGrabber.IsHolding()) {
    POINT spot{};
    if (FindSpot(&spot)) {
      Release(frame, spot, &inputs);
    } else if (phase == place) {
      Turn(frame, &inputs);
    } else if (m_bLaunches && g_ShipMgr.IsActiveShipReady()) {
      // The piece stays in hand here, so the next placing phase tries it again.
      inputs.push_back({frame, Kind::Command, 0, 0, kCommandLaunch});
    } else {
      Release(frame, POINT{100, 100}, &inputs);
    }
  } else if (m_bTouch && frame % 900 == 600) {
    inputs.push_back({frame, Kind::Command, 0, 0, kCmdBeltDump});
  }
  return inputs;
}

void SimPlayer::Pick(int32_t frame, std::vector<SimInput>* inputs) {
  const CPieceInst* chosen = nullptr;
  for (const CPieceBelt& entry : g_PieceBeltMgr.GetEntries()) {
    const int32_t x = PixelOf(entry.m_pPiece->m_fX);
    if (x <= 40 || x >= 960) {
      continue;
    }
    // The first reachable entry is the fallback; the scan goes on only to look for the preferred
    // shape.
    if (chosen == nullptr) {
      chosen = entry.m_pPiece;
    }
    if (entry.m_pPiece->m_nShape == m_nPreferredShape) {
      chosen = entry.m_pPiece;
      break;
    }
  }
  // True while a wanted order is still open and the shipping goal is already met; the fallback
  // piece is then refused.
  const bool onlyOrder = m_nPreferredShape >= 0 && !g_GoalMgr.IsSpecialDone() &&
                         g_Player.GetShippingTotal() >= g_LevelMgr.GetShippingGoal();
  if (chosen != nullptr && (!onlyOrder || chosen->m_nShape == m_nPreferredShape)) {
    m_nLive = m_bTouch ? m_nNext++ : 0;
    inputs->push_back({frame, m_bTouch ? Kind::TouchDown : Kind::LeftClick,
                       PixelOf(chosen->m_fX), PixelOf(chosen->m_fY), m_nLive});
  }
}

void SimPlayer::Turn(int32_t frame, std::vector<SimInput>* inputs) {
  if (!m_bTouch) {
    inputs->push_back({frame, Kind::RightClick, 300, 300, 0});
    return;
  }
  Take(frame, POINT{300, 300}, inputs);
  // The holding finger must already be down, so Take comes first. The tap uses its own id, 999,
  // and leaves m_nLive down for the later release.
  inputs->push_back({frame, Kind::TouchDown, 50, 50, 999});
  inputs->push_back({frame, Kind::TouchUp, 50, 50, 999});
}

void SimPlayer::Release(int32_t frame, POINT at, std::vector<SimInput>* inputs) {
  if (!m_bTouch) {
    inputs->push_back({frame, Kind::LeftClick, at.x, at.y, 0});
    return;
  }
  Take(frame, at, inputs);
  // The finger goes 60 pixels below the target: a spot at (200, 150) is released at (200, 210).
  inputs->push_back({frame, Kind::TouchMove, at.x, at.y + 60, m_nLive});
  inputs->push_back({frame, Kind::TouchUp, at.x, at.y + 60, m_nLive});
  m_nLive = 0;
}

void SimPlayer::Take(int32_t frame, POINT at, std::vector<SimInput>* inputs) {
  // Puts a new finger down only when an earlier release cleared the id but the piece is still
  // held.
  if (m_nLive == 0) {
    m_nLive = m_nNext++;
    inputs->push_back({frame, Kind::TouchDown, at.x, at.y + 60, m_nLive});
  }
}
