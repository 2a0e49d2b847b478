#include <gtest/gtest.h>

#include <vector>

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "support/PlaySim.h"
#include "support/TestNames.h"

namespace {

using Kind = SimInput::Kind;

constexpr int32_t kMinute = 3600;

// The first spot of the docked ship's hold where the held piece fits, as the piece's centre.
bool FindSpot(POINT* spot) {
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

// A player who every 1.5 s takes the leftmost reachable piece, then places it at the first
// spot it fits, turning it once or dropping it when there is none; in Relax with fingers (a new
// one for a piece left waiting) and the dump button now and then.
class Player {
public:
  explicit Player(int32_t mode) : m_bTouch(mode == kPlayModeRelax) {}

  std::vector<SimInput> At(int32_t frame) {
    const int32_t phase = frame % 90;
    std::vector<SimInput> inputs;
    if (phase == 0 && !g_PieceGrabber.IsHolding()) {
      Pick(frame, &inputs);
    } else if ((phase == 30 || phase == 45) && g_PieceGrabber.IsHolding()) {
      POINT spot{};
      if (FindSpot(&spot)) {
        Release(frame, spot, &inputs);
      } else if (phase == 30) {
        Turn(frame, &inputs);
      } else {
        Release(frame, POINT{100, 100}, &inputs);
      }
    } else if (m_bTouch && frame % 900 == 600) {
      inputs.push_back({frame, Kind::Command, 0, 0, CPieceBeltMgr::kCommandDump});
    }
    return inputs;
  }

private:
  void Pick(int32_t frame, std::vector<SimInput>* inputs) {
    for (const CPieceBelt& entry : g_PieceBeltMgr.GetEntries()) {
      const int32_t x = PixelOf(entry.m_pPiece->m_fX);
      if (x > 40 && x < 960) {
        const int32_t y = PixelOf(entry.m_pPiece->m_fY);
        m_nLive = m_bTouch ? m_nNext++ : 0;
        inputs->push_back({frame, m_bTouch ? Kind::TouchDown : Kind::LeftClick, x, y, m_nLive});
        return;
      }
    }
  }

  void Turn(int32_t frame, std::vector<SimInput>* inputs) {
    if (!m_bTouch) {
      inputs->push_back({frame, Kind::RightClick, 300, 300, 0});
      return;
    }
    Take(frame, POINT{300, 300}, inputs);
    inputs->push_back({frame, Kind::TouchDown, 50, 50, 999});
    inputs->push_back({frame, Kind::TouchUp, 50, 50, 999});
  }

  void Release(int32_t frame, POINT at, std::vector<SimInput>* inputs) {
    if (!m_bTouch) {
      inputs->push_back({frame, Kind::LeftClick, at.x, at.y, 0});
      return;
    }
    Take(frame, at, inputs);
    inputs->push_back({frame, Kind::TouchMove, at.x, at.y + 60, m_nLive});
    inputs->push_back({frame, Kind::TouchUp, at.x, at.y + 60, m_nLive});
    m_nLive = 0;
  }

  // A waiting piece is taken by a new finger.
  void Take(int32_t frame, POINT at, std::vector<SimInput>* inputs) {
    if (m_nLive == 0) {
      m_nLive = m_nNext++;
      inputs->push_back({frame, Kind::TouchDown, at.x, at.y + 60, m_nLive});
    }
  }

  bool m_bTouch;
  uint32_t m_nLive = 0;
  uint32_t m_nNext = 1;
};

void Play(PlaySim& sim, int32_t mode, int32_t frames) {
  Player player(mode);
  for (int32_t i = 0; i < frames; ++i) {
    sim.Frame(player.At(sim.FrameCount()));
  }
}

std::string AMinuteOf(int32_t mode) {
  PlaySim sim;
  sim.StartLevel(mode, 4, 2024);
  EXPECT_NE(sim.DockShip(), nullptr);
  Play(sim, mode, kMinute);
  return sim.Report().ToString();
}

struct MinuteCase {
  const char* name;
  int32_t mode;
  const char* expected;
};

class ScriptedMinuteTest : public ::testing::TestWithParam<MinuteCase> {};

TEST_P(ScriptedMinuteTest, AMinuteEndsInItsPinnedStateTwiceAlike) {
  const std::string first = AMinuteOf(GetParam().mode);
  EXPECT_EQ(first, AMinuteOf(GetParam().mode));
  EXPECT_EQ(first, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScriptedMinuteTest,
    ::testing::Values(
        MinuteCase{"DeliveryByMouse", kPlayModeDelivery,
                   "hold 2110 1110 4113\n"
                   "belt 3/2@332 1/10@445 3/10@571 1/2@684 2/6@784 1/11@897 2/2@1010 3/7@1123\n"
                   "ships 5 held 11/1 placed 14 dropped 21 picked 36 turned 23 dumps 0 pieces 12 "
                   "score 540 total 540"},
        MinuteCase{"RelaxByTouch", kPlayModeRelax,
                   "hold 2110 0011 4003\n"
                   "belt 2/6@700 3/6@776 1/2@852 2/11@941 1/7@1043 3/10@1145\n"
                   "ships 7 held 0/0 placed 17 dropped 15 picked 32 turned 18 dumps 4 pieces 7 "
                   "score 790 total 130"}),
    ZanNameFromLabel());

TEST(ScriptedPlayTest, ASaveMidwayLoadsAndSavesTheSameBytesAndPlayGoesOn) {
  for (const int32_t mode : {kPlayModeDelivery, kPlayModeRelax}) {
    PlaySim sim;
    sim.StartLevel(mode, 4, 77);
    ASSERT_NE(sim.DockShip(), nullptr);
    Play(sim, mode, kMinute / 2 + 31);
    const std::vector<uint8_t> saved = sim.Save();
    ASSERT_TRUE(sim.Load(saved)) << mode;
    EXPECT_EQ(sim.Save(), saved) << mode;
    const SimReport before = sim.Report();
    Play(sim, mode, kMinute / 2);
    EXPECT_GT(sim.Report().nPlaced, before.nPlaced) << mode;
  }
}

}  // namespace
