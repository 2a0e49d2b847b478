/*
 * Plays the first delivery level through the simulation harness with the real tips, layout and
 * monitors bound to it, and checks what the player would see. Each frame steps the game, then the
 * tips, then the monitors, and stores a snapshot that failure messages can print as a trace. The
 * single test is one long story: the belt fills, a tip opens, a scripted click picks up a piece
 * and closes the tip, and placing the piece sends a bonus to the first monitor. Later steps depend
 * on the state left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/tips/TipLogics.h"
#include "presentation/tips/TipMgr.h"
#include "support/FakeTipProfile.h"
#include "support/LayoutFiles.h"
#include "support/PlaySim.h"
#include "support/ShipArchive.h"
#include "support/SimPlayer.h"

namespace {

// A layout item that sets up no sprite, for the rows whose look plays no part in the scene.
class CBareItem : public CLayoutItemBase {
public:
  void SetupSprite(CSprite*) override {}
};

// Only row 10 gets its real class, because the HUD monitors need that item; the others just have
// to exist.
CLayoutItemBase* MakeItem(const LayoutItemRow& row) {
  return row.nId == 10 ? static_cast<CLayoutItemBase*>(new CLayoutItemMonitor) : new CBareItem;
}

// Builds the archive the simulation loads: the standard ship types plus a layout file written from
// the game's own item table, so each row finds an entry. All items share one place when on (110,
// 200) and one when off (110, 900).
std::vector<rezfix::Item> SceneArchive() {
  std::vector<LayoutTypeSpec> types;
  for (const LayoutItemRow& row : kLayoutItemRows) {
    types.push_back({row.sName, {{"NormOnX", "110"}, {"NormOnY", "200"}, {"NormOffX", "110"},
                                 {"NormOffY", "900"}}});
  }
  std::vector<rezfix::Item> items = StandardShipTypes(2);
  items.push_back({"GAME/IMAGES/LAYOUT/LAYOUT.ZNF", LayoutText(types)});
  return items;
}

// The last frame is included, so a last of 5 adds six images, 0 to 5. They are empty images of the
// given size, enough for sprites to find their frames.
void AddSet(const char* name, int32_t last, int32_t width, int32_t height) {
  for (int32_t frame = 0; frame <= last; ++frame) {
    g_ZanKel.m_pImageMgr->AddEmptyImage(width, height, name, frame, 255);
  }
}

// What the scene shows after a frame: the open tip, its sign's state (-1 without one), the tip
// arrows and where they are, the hand, and the monitors' states in list order.
struct SceneFrame {
  int32_t nFrame = 0;
  int32_t nTip = 0;
  int32_t nSignState = -1;
  // Positions of all live arrows, hidden ones too; the count below covers only those not hidden.
  std::vector<std::pair<int32_t, int32_t>> arrows;
  int32_t nShownArrows = 0;
  bool bHolding = false;
  std::vector<int32_t> monitors;
};

std::ostream& operator<<(std::ostream& out, const SceneFrame& f) {
  out << "frame " << f.nFrame << " tip " << f.nTip << " sign " << f.nSignState << " arrows "
      << f.arrows.size() << " shown " << f.nShownArrows << (f.bHolding ? " holding" : "")
      << " monitors";
  for (const int32_t state : f.monitors) {
    out << ' ' << state;
  }
  return out;
}

// The belt harness with the presentation bound as the game binds it: the tips over the running
// game with a player who has seen none, the four HUD monitors on the casing, a mouse script.
class PlaySceneTest : public ::testing::Test {
protected:
  // The order matters. The simulation comes first, since the links borrow its GUI and the managers
  // are used right after. Logics, images and the item maker must be in place before the layout is
  // initialised, because that is when its items are made.
  void SetUp() override {
    PlaySim::Options options;
    options.ships = SceneArchive();
    options.bRender = true;
    m_pSim = std::make_unique<PlaySim>(options);
    m_pLinks = std::make_unique<RecordingLinks>();
    m_pLinks->pGui = &m_pSim->Gui();
    BindPresentationLinks();
    CLogicMgr* logics = g_ZanKel.m_pLogicMgr;
    logics->Register(&TipArrowLogic, "TipArrowLogic", 0);
    logics->Register(&TipSignLogic, "TipSignLogic", 0);
    logics->Register(&TipSignGearLogic, "TipSignGearLogic", 0);
    logics->Register(&LayoutItemLogic, CLayoutItemBase::kLogicName, 0);
    logics->Register(&LayoutItemFollowerLogic, CLayoutItemBase::kFollowerLogicName, 0);
    logics->Register(&LayoutTweenDarkenLogic, CLayoutMgr::kDarkenLogicName, 0);
    // One single-frame image set for each arrow direction, DIR1 to DIR9.
    for (int32_t direction = 1; direction <= 9; ++direction) {
      const std::string set = "GAME_TIPS_ARROWS_DIR" + std::to_string(direction);
      AddSet(set.c_str(), 0, 16, 16);
    }
    AddSet("GAME_TIPS_GEARS", 2, 16, 16);
    AddSet("GAME_TIPS_SIGNS", 1, 272, 134);
    for (const char* set : {"GAME_LAYOUT_ITEMS_MONITOR", "GAME_LAYOUT_ITEMS_MONITOR_SNOW",
                            "GAME_LAYOUT_ITEMS_MONITOR_SCREEN",
                            "GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS",
                            "GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS_BLANK",
                            "GAME_LAYOUT_ITEMS_MONITOR_COUNTDOWN"}) {
      AddSet(set, 5, 210, 144);
    }
    g_LayoutMgr.SetItemMakerForTests(&MakeItem);
    g_LayoutMgr.Init();
    ASSERT_NE(g_LayoutMgr.FindItem(10), nullptr);
    g_LayoutMgr.FindItem(10)->SetState(CLayoutItemBase::kOn);
    // A fixed seed makes each run draw the same random numbers, so the trace can be repeated.
    ZanSeedRand(1);
    g_MonitorMgr.Init();
    g_TipMgr.Reset();
    g_GameStats.Clear();
    g_LevelStats.Clear();
  }
  // Tips, monitors, layout and statistics are globals that outlive the fixture. The first three
  // are emptied before the simulation goes away, and the item maker is taken back so that later
  // tests don't build these items.
  void TearDown() override {
    g_TipMgr.Reset();
    g_MonitorMgr.Init();
    g_LayoutMgr.Term();
    g_LayoutMgr.SetItemMakerForTests(nullptr);
    m_pSim.reset();
    m_pLinks.reset();
    g_GameStats.Clear();
    g_LevelStats.Clear();
  }

  // One frame of play, then the tips and the monitors as the play update runs them.
  SceneFrame Frame(const std::vector<SimInput>& inputs = {}) {
    // The tips run after the game step, so a pick-up made in this frame can close the tip in the
    // same frame's snapshot.
    m_pSim->Frame(inputs);
    g_TipMgr.Update();
    g_MonitorMgr.Update();
    m_Frames.push_back(Capture());
    return m_Frames.back();
  }

  SceneFrame Capture() const {
    SceneFrame f;
    f.nFrame = m_pSim->FrameCount();
    f.nTip = g_TipMgr.GetCurrentTip();
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    // The manager keeps the place of this walk itself, as GetNext takes no argument; nothing
    // inside the loop may start another walk.
    for (CDynamic* d = dynamics->GetFirst(); d != nullptr; d = dynamics->GetNext()) {
      auto* sprite = dynamic_cast<CSprite*>(d);
      // An object marked for deletion can still be in the list, so it is skipped and counts as
      // gone.
      if (sprite == nullptr || (d->m_dwKelFlags & CDynamic::kDeleteMe) != 0) {
        continue;
      }
      // Without a live sign that has a logic, the state keeps its default of -1.
      if (d->m_nId == CTipMgr::kSignId && sprite->m_pLogic != nullptr) {
        f.nSignState = sprite->m_pLogic->m_nState;
      } else if (d->m_nId == CTipMgr::kArrowId) {
        f.arrows.emplace_back(d->m_nX, d->m_nY);
        f.nShownArrows += sprite->IsHidden() ? 0 : 1;
      }
    }
    f.bHolding = g_PieceGrabber.IsHolding();
    for (size_t i = 0; i < g_MonitorMgr.GetCount(); ++i) {
      f.monitors.push_back(g_MonitorMgr.GetMonitor(i)->GetState());
    }
    return f;
  }

  std::string Trace() const {
    std::ostringstream out;
    for (const SceneFrame& f : m_Frames) {
      out << f << '\n';
    }
    return out.str();
  }

  std::unique_ptr<PlaySim> m_pSim;
  std::unique_ptr<RecordingLinks> m_pLinks;
  FakeTipProfile m_Profile;
  std::vector<SceneFrame> m_Frames;
};

TEST_F(PlaySceneTest, LevelOneTeachesThePickUpAClickClosesTheTipAndABonusReachesTheMonitor) {
  m_pSim->StartLevel(kPlayModeDelivery, 1, 7);
  ASSERT_NE(m_pSim->DockShip(), nullptr);
  SceneFrame f = Frame();
  // The bound of 3000 frames turns a tip that never opens into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 3000 && f.nTip == 0; ++i) {
    f = Frame();
  }
  ASSERT_EQ(f.nTip, 1) << "the pick-up tip opens once the belt is full";
  EXPECT_EQ(m_Profile.counts[1], 1);
  const CSprite* sign = g_ZanKel.m_pDynamicMgr->FindSpriteById(CTipMgr::kSignId);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(std::make_pair(sign->m_nX, sign->m_nY), std::make_pair(512, 364));
  EXPECT_EQ(sign->m_nLayer, 4500);
  // Compared in list order, so the arrows must also be created from left to right.
  const std::vector<std::pair<int32_t, int32_t>> atTheBelt = {{250, 635}, {512, 635}, {750, 635}};
  EXPECT_EQ(f.arrows, atTheBelt);
  EXPECT_EQ(f.nShownArrows, 0) << "the arrows wait before they fade in";
  for (int i = 0; i < 60; ++i) {
    f = Frame();
  }
  EXPECT_EQ(f.nTip, 1) << "the tip waits for the player";
  EXPECT_EQ(f.nShownArrows, 3) << Trace();
  EXPECT_TRUE(m_pSim->Cues().Heard("GAME_TIPS_APPEAR"));

  // The scripted mouse clicks the leftmost piece on the belt: the hand takes it and the tip
  // closes on the same frame.
  SimPlayer player(false);
  // The mouse script counts frames from its own start, so later calls pass the frames gone by
  // since this one.
  const int32_t start = m_pSim->FrameCount();
  f = Frame(player.At(0));
  ASSERT_TRUE(f.bHolding) << Trace();
  EXPECT_EQ(g_GameStats.m_nPickedUp, 1);
  EXPECT_EQ(f.nTip, 0);
  EXPECT_EQ(f.nSignState, kTipSignClose);
  f = Frame(player.At(1));
  // The arrows may still be in the list a frame after the close, but must stay within 11 pixels of
  // the belt line, from 624 to 646.
  for (const auto& arrow : f.arrows) {
    EXPECT_GE(arrow.second, 635 - 11) << "they bob about their place as they leave";
    EXPECT_LE(arrow.second, 635 + 11);
  }
  EXPECT_EQ(f.nTip, 0);

  // A unit goal on the held piece's colour makes it a step of the cargo goal: its placement
  // posts a cargo bonus, which the bonus monitor opens for.
  const CPieceInst* held = g_PieceMgr.FindPieceInst(g_PieceGrabber.GetHeldId());
  ASSERT_NE(held, nullptr);
  const int32_t colour = held->m_nColour;
  ASSERT_TRUE(LevelState::SetGoals({{kGoalUnit, 5, colour}}));
  ASSERT_EQ(f.monitors.size(), 4u);
  // Runs the script until the first monitor leaves idle. It gives up 90 frames after the click,
  // and the assertion below then fails with the trace.
  while (f.monitors[0] == CMonitorType::kIdle && m_pSim->FrameCount() - start < 90) {
    f = Frame(player.At(m_pSim->FrameCount() - start));
  }
  ASSERT_NE(f.monitors[0], CMonitorType::kIdle) << "the bonus monitor shows it\n" << Trace();
  EXPECT_FALSE(f.bHolding) << "placed";
  EXPECT_EQ(g_GameStats.m_nPlaced, 1);
  EXPECT_EQ(g_MonitorMgr.GetMonitor(0)->GetType(), MonitorRequest::kCargoBonus);
  EXPECT_EQ(g_MonitorMgr.GetMonitor(0)->GetRequest().nColour, colour);
  for (size_t i = 1; i < f.monitors.size(); ++i) {
    EXPECT_EQ(f.monitors[i], CMonitorType::kIdle) << i;
  }

  // The bonus plays out on the monitor while the closed sign and its arrows leave.
  std::vector<int32_t> bonusStates{f.monitors[0]};
  for (int i = 0; i < 600 && f.monitors[0] != CMonitorType::kIdle; ++i) {
    f = Frame();
    if (f.monitors[0] != bonusStates.back()) {
      bonusStates.push_back(f.monitors[0]);
    }
  }
  constexpr int32_t kAmountShowing = 12;
  const std::vector<int32_t> shown = {CMonitorType::kOpening, CMonitorType::kSettling,
                                      kAmountShowing, CMonitorType::kClosing, CMonitorType::kIdle};
  EXPECT_EQ(bonusStates, shown) << Trace();
  EXPECT_EQ(f.nSignState, -1) << "the sign has gone";
  EXPECT_TRUE(f.arrows.empty());
  EXPECT_EQ(f.nTip, 0) << "a tip shows once";
  // Checked over every stored frame, the long wait for the belt included: an open tip and a held
  // piece must never occur together.
  for (const SceneFrame& frame : m_Frames) {
    EXPECT_FALSE(frame.nTip != 0 && frame.bHolding) << frame;
  }
}

}  // namespace
