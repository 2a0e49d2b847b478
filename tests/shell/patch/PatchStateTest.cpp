/*
 * Drives the destination map through commands, keys, mouse events and frames, and checks the
 * outcome on sprites, buttons, cues, queued actions and posted commands. Enter sets the player's
 * highest level, changes into the map and drops what that posted; the tests then call the state
 * directly and read its posts with Posted. Nothing delivers these posts, so a test that needs the
 * effect of one carries it out itself. The unlock table, the selection and the action queue are
 * globals shared with the map, which clears them when it is left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinQueue.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/logic/GameLogics.h"
#include "shell/patch/PatchButtons.h"
#include "shell/patch/PatchKelTest.h"
#include "shell/patch/PatchMap.h"
#include "shell/patch/PatchState.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/users/UserProfiles.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

using Posts = std::vector<std::pair<WPARAM, LPARAM>>;

constexpr uint32_t kMarkerSize = 40;
constexpr int32_t kStartY = 660;

// The map over an archive of its image sets as small solid pictures, on a stepping clock; in
// Delivery its destinations unlock at levels 1, 6, 15, 30, 60, 100 and 150.
class PatchStateTest : public PatchKelTest {
protected:
  void SetUp() override {
    PatchKelTest::SetUp();
    m_Links.bTweensAtOnce = true;
    g_FeatureMgr.SetUnlockLevel(CPatchState::kBlackholeUnlockEntry, 150);
    const auto root = m_Dir / "archive";
    for (const char* set : {"PLAY", "BACK", "LEFTARROW", "RIGHTARROW"}) {
      WriteSet(root / "PATCH/IMAGES/BUTTONS" / set, 5);
    }
    for (const char* set : {"MOON", "MARS", "JUPITER", "SATURN", "NEPTUNE", "PLUTO", "BLACKHOLE"}) {
      WriteSet(root / "PATCH/IMAGES/DESTINATIONS" / set, kMarkerSize);
    }
    WriteSet(root / "PATCH/IMAGES/SCREENS", 8);
    WriteSet(root / "PATCH/IMAGES/TITLEBAR", 8);
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    ASSERT_TRUE(StartKel(true));
    m_Cues.Fill();
    RegisterGameLogics();
  }
  // Makes a set of three frames, 0.png to 2.png, since markers show frame 1 when open and frame 2
  // when locked.
  void WriteSet(const std::filesystem::path& folder, uint32_t size) {
    std::filesystem::create_directories(folder);
    for (int frame = 0; frame < 3; ++frame) {
      WriteFile((folder / (std::to_string(frame) + ".png")).string(), PngFile(size, size));
    }
  }
  // The map entered, with what its entry posted dropped.
  void Enter(int32_t highestLevel) {
    EXPECT_TRUE(EnterMap(highestLevel));
    Posted();
  }
  // Goes straight to the state's OnCommand, past the message queue; true means the map took the
  // command, even if nothing changed.
  static bool Command(int32_t id, LPARAM param = 0) {
    return g_StateMgr.GetCurrentState()->OnCommand(0, id, param);
  }
  // Commands posted since the last call, in order.
  static Posts Posted() {
    Posts posted;
    MSG msg{};
    // The filter takes only WM_COMMAND and leaves other messages queued; PM_REMOVE is what makes
    // the next call start empty.
    while (PeekMessageA(&msg, g_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      posted.emplace_back(msg.wParam, msg.lParam);
    }
    return posted;
  }
  static CSprite* Marker(int32_t destination) {
    const CPatch* patch = g_PatchMap.GetPatch(destination);
    return patch != nullptr ? g_ZanKel.m_pDynamicMgr->FindSpriteByBrand(patch->nSprite) : nullptr;
  }
  // A missing control counts as disabled, so EXPECT_FALSE on this also proves that the button
  // exists.
  static bool Disabled(int32_t id) {
    const CZanGuiCtrl* ctrl = g_PatchGui.FindCtrl(id);
    return ctrl == nullptr || ctrl->Has(CZanGuiCtrl::kDisabled);
  }

  RecordingLinks m_Links;
  CueSounds m_Cues;
};

struct LevelCase {
  const char* name;
  int32_t highest;
  int32_t selected;
  // 0.8 plus 2.0 spread over the six steps to destination 7: selection 3 gives 0.8 + 2 x 2 / 6 =
  // 1.467, so a longer way in is covered faster.
  float speed;
  int32_t unlocked;
  // Final x by destination, 512 + 400 x (i - selected); selection 7 puts destination 1 at 512 - 6
  // x 400 = -1888.
  std::vector<float> targets;
};

class PatchLevelTest : public PatchStateTest, public testing::WithParamInterface<LevelCase> {};

// Level 20 lies between the unlock levels 15 and 30, so three destinations are open and the third
// is selected. The targets are already set while the markers still stand at their starting places,
// as no frame has run.
TEST_P(PatchLevelTest, ThePlayersProgressChoosesTheSelectionSpeedAndTargets) {
  const LevelCase& c = GetParam();
  Enter(c.highest);
  EXPECT_EQ(g_PatchMap.GetSelected(), c.selected);
  EXPECT_NEAR(g_PatchMap.GetSpeed(), c.speed, 1e-4);
  EXPECT_EQ(g_PatchMap.CountUnlockedPatches(), c.unlocked);
  for (int32_t i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(g_PatchMap.GetPatch(i), nullptr);
    EXPECT_EQ(g_PatchMap.GetPatch(i)->fTargetX, c.targets[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(g_PatchMap.GetPatch(i)->bLocked, i > c.unlocked);
    ASSERT_NE(Marker(i), nullptr);
    EXPECT_EQ(Marker(i)->m_nX, 1500 + 400 * (i - 1)) << "the row starts right of the screen";
    EXPECT_EQ(Marker(i)->m_nFrame, i > c.unlocked ? 2 : 1) << "locked or open picture";
  }
  EXPECT_FALSE(Disabled(kCmdPatchStart));
  EXPECT_EQ(Disabled(kCmdPatchPrevious), c.selected == 1);
  EXPECT_EQ(Disabled(kCmdPatchNext), c.selected == 7);
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), c.highest);
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(CFeatureMgr::kEntrySpecialOrders), 5)
      << "Delivery's table: Relax never unlocks the special orders";
  EXPECT_EQ(g_DestinationMgr.m_nLevel, c.highest);
  EXPECT_GE(g_DestinationMgr.m_nDestination, kDestMoon) << "picked";
  EXPECT_LE(g_DestinationMgr.m_nDestination, c.unlocked) << "among those unlocked";
}

INSTANTIATE_TEST_SUITE_P(
    HighestLevels, PatchLevelTest,
    testing::Values(
        LevelCase{"level 2", 2, 1, 0.8f, 1, {512, 912, 1312, 1712, 2112, 2512, 2912}},
        LevelCase{"level 6", 6, 2, 0.8f + 2.0f / 6.0f, 2, {112, 512, 912, 1312, 1712, 2112, 2512}},
        LevelCase{"level 20", 20, 3, 0.8f + 4.0f / 6.0f, 3,
                  {-288, 112, 512, 912, 1312, 1712, 2112}},
        LevelCase{"level 150", 150, 7, 2.8f, 7, {-1888, -1488, -1088, -688, -288, 112, 512}}),
    ZanNameFromLabel());

// After n frames the first marker is at 1500 - 12.8 n, shown without its fraction: frame 60 gives
// 732 and scale 1 - 220 / 450 x 0.25 = 0.8778. Frame 78 would reach 501.6 and is held at 512.
// Growth starts at 962, so frame 40, at 988, still has 0.75.
TEST_F(PatchStateTest, MarkersSlideInFrameByFrameAndGrowTowardTheMiddle) {
  Enter(2);
  struct Mark {
    int frame;
    int32_t x1;
    float scale1;
    int32_t x2;
  };
  // 12.8 px a 16 ms frame at 0.8 px/ms.
  const Mark marks[] = {{1, 1487, 0.75f, 1887},
                        {10, 1372, 0.75f, 1772},
                        {40, 988, 0.75f, 1388},
                        {60, 732, 0.8778f, 1132},
                        {77, 514, 0.99867f, 914},
                        {78, 512, 1.0f, 912},
                        {90, 512, 1.0f, 912}};
  int frame = 0;
  for (const Mark& mark : marks) {
    Frames(mark.frame - frame);
    frame = mark.frame;
    SCOPED_TRACE(mark.frame);
    EXPECT_EQ(Marker(1)->m_nX, mark.x1);
    EXPECT_EQ(Marker(1)->m_nY, 340);
    EXPECT_NEAR(Marker(1)->m_fScaleX, mark.scale1, 1e-4);
    EXPECT_NEAR(Marker(1)->m_fScaleY, mark.scale1, 1e-4);
    EXPECT_EQ(Marker(2)->m_nX, mark.x2);
  }
  EXPECT_NEAR(Marker(2)->m_fScaleX, 1.0f - 400.0f / 450.0f * 0.25f, 1e-4);
}

TEST_F(PatchStateTest, TheArrowsAndKeysStopAtTheEndsOfTheRow) {
  Enter(150);
  ASSERT_EQ(g_PatchMap.GetSelected(), 7);
  EXPECT_TRUE(Command(kCmdPatchNext));
  EXPECT_EQ(g_PatchMap.GetSelected(), 7);
  EXPECT_TRUE(m_Cues.Names().empty() || m_Cues.Names().back() != "PATCH_CHANGE");
  EXPECT_TRUE(Disabled(kCmdPatchNext));
  EXPECT_TRUE(Command(kCmdPatchFirst));
  EXPECT_EQ(g_PatchMap.GetSelected(), 1);
  EXPECT_FLOAT_EQ(g_PatchMap.GetSpeed(), 1.6f);
  EXPECT_EQ(m_Cues.Names().back(), "PATCH_CHANGE");
  EXPECT_TRUE(Disabled(kCmdPatchPrevious));
  EXPECT_FALSE(Disabled(kCmdPatchNext));
  // The last cue is already PATCH_CHANGE, so only the count can show that a refused step stays
  // silent.
  const size_t cues = m_Cues.Names().size();
  EXPECT_TRUE(Command(kCmdPatchPrevious));
  EXPECT_EQ(g_PatchMap.GetSelected(), 1);
  EXPECT_EQ(m_Cues.Names().size(), cues) << "nothing to the left of the first";
  EXPECT_TRUE(Command(kCmdPatchNext));
  EXPECT_EQ(g_PatchMap.GetSelected(), 2);
  EXPECT_FLOAT_EQ(g_PatchMap.GetSpeed(), 0.8f);
  EXPECT_TRUE(Command(kCmdPatchLast));
  EXPECT_EQ(g_PatchMap.GetSelected(), 7);

  CZanGameState* map = g_StateMgr.GetCurrentState();
  const std::pair<int, int32_t> keys[] = {{VK_END, kCmdPatchLast},
                                          {VK_HOME, kCmdPatchFirst},
                                          {VK_LEFT, kCmdPatchPrevious},
                                          {VK_RIGHT, kCmdPatchNext}};
  for (const auto& [key, command] : keys) {
    // A key only posts its command and leaves the selection alone, so the posts are compared here.
    EXPECT_TRUE(map->OnKeyDown(static_cast<WPARAM>(key), 0));
    EXPECT_EQ(Posted(), (Posts{{command, 0}})) << key;
  }
  EXPECT_FALSE(map->OnKeyDown(VK_F9, 0)) << "a developer key";
  EXPECT_FALSE(map->OnKeyDown('A', 0));
  g_bDevMode = true;
  EXPECT_TRUE(map->OnKeyDown(VK_F9, 0));
  EXPECT_EQ(Posted(), (Posts{{kCmdChangeState, kStatePatch}}));
}

TEST_F(PatchStateTest, AClickOnAMarkerSelectsItEdgesIncluded) {
  Enter(150);
  Frames(120);
  // Destination 6 rests at 112, drawn at 0.75 + 50 / 450 x 0.25: 31 of its 40 pixels wide.
  ASSERT_EQ(Marker(6)->m_nX, 112);
  CZanGameState* map = g_StateMgr.GetCurrentState();
  // Half the drawn width is 40 x 0.7778 / 2 = 15.56, so the picture ends near x 127.56: 128 misses
  // and 127 hits. Likewise y 355 lies just inside the lower edge at 355.56. A miss still returns
  // true.
  EXPECT_TRUE(map->OnLButtonDown(0, 128, 340));
  EXPECT_EQ(g_PatchMap.GetSelected(), 7) << "just outside the drawn picture";
  EXPECT_TRUE(map->OnLButtonDown(0, 127, 355));
  EXPECT_EQ(g_PatchMap.GetSelected(), 6);
  EXPECT_EQ(m_Cues.Names().back(), "PATCH_CHANGE");
  EXPECT_FALSE(Disabled(kCmdPatchNext));
}

// At level 20 destinations 1 to 3 are open, and two steps on from 3 reach 5, which is locked. The
// start command is then refused; it is a mouse release over the disabled button that moves the
// selection back to 3.
TEST_F(PatchStateTest, TheDisabledStartButtonSnapsBackToTheFurthestReachableDestination) {
  Enter(20);
  Command(kCmdPatchNext);
  Command(kCmdPatchNext);
  ASSERT_EQ(g_PatchMap.GetSelected(), 5);
  ASSERT_TRUE(Disabled(kCmdPatchStart));
  EXPECT_TRUE(Command(kCmdPatchStart));
  EXPECT_TRUE(Posted().empty()) << "a locked destination is never started";
  EXPECT_EQ(g_StartLevel, 0);
  CZanGameState* map = g_StateMgr.GetCurrentState();
  EXPECT_TRUE(map->OnLButtonUp(0, 300, kStartY));
  EXPECT_EQ(g_PatchMap.GetSelected(), 5) << "a release away from the button";
  EXPECT_TRUE(map->OnLButtonUp(0, kPatchStartX, kStartY));
  EXPECT_EQ(g_PatchMap.GetSelected(), 3);
  EXPECT_FLOAT_EQ(g_PatchMap.GetSpeed(), 1.6f);
  // Start is enabled again through this queued command, due after 500 ms; no frame runs here, so
  // the test issues it itself.
  EXPECT_EQ(WaitingActions(), (std::vector<WaitingAction>{{1, kCmdPatchButtons, 0, 500}}));
  EXPECT_EQ(m_Cues.Names().back(), "GAME_BADCLICK");
  EXPECT_TRUE(Disabled(kCmdPatchStart)) << "until the queued command comes";
  EXPECT_TRUE(Command(kCmdPatchButtons));
  EXPECT_FALSE(Disabled(kCmdPatchStart));
}

TEST_F(PatchStateTest, TheStartButtonBeginsANewGameAtTheDestinationsFirstLevel) {
  Enter(20);
  EXPECT_EQ(g_StartLevel, 0);
  EXPECT_EQ(g_CurrentLevel, 1);
  // The new game begins at the level that unlocks destination 3, which is 15, not at the player's
  // highest level of 20.
  EXPECT_TRUE(Command(kCmdPatchStart));
  EXPECT_EQ(g_StartLevel, 15);
  EXPECT_EQ(g_CurrentLevel, 15);
  EXPECT_EQ(Posted(), (Posts{{kCmdPlayAgain, 0}}));
  EXPECT_TRUE(Command(kCmdPatchBack));
  EXPECT_EQ(Posted(), (Posts{{kCmdTitle, 0}}));
  EXPECT_FALSE(Command(40218)) << "not the map's";
}

// The first six presses are taken but change nothing visible; the seventh raises the highest level
// to 150 and posts a change into the map it is already in, since locks and selection are set up on
// entry.
TEST_F(PatchStateTest, TheSeventhUnlockPressRebuildsTheMapWithEverythingOpen) {
  Enter(20);
  for (int press = 1; press <= 6; ++press) {
    EXPECT_TRUE(Command(40226));
  }
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(g_CurrentUser.HighestLevel, 20);
  EXPECT_TRUE(Command(40226));
  EXPECT_EQ(g_CurrentUser.HighestLevel, 150);
  EXPECT_EQ(Posted(), (Posts{{kCmdChangeState, kStatePatch}}));
  // The posted change is not delivered, so the entry is made here with the new level.
  Enter(g_CurrentUser.HighestLevel);
  EXPECT_EQ(GetPatchUnlockPressCount(), 0);
  EXPECT_EQ(g_PatchMap.CountUnlockedPatches(), 7);
  EXPECT_EQ(g_PatchMap.GetSelected(), 7);
  EXPECT_FLOAT_EQ(g_PatchMap.GetSpeed(), 2.8f);
}

// The map empties the queue as it comes and goes and runs it once a frame meanwhile.
TEST_F(PatchStateTest, LeavingTheMapClearsTheUnlocksTheQueueAndTheRow) {
  // Has to be set before Enter, as the map chooses the unlock table on entry: Mars opens at 5 in
  // Relax, against 6 in Delivery.
  g_PlayMode = 1;
  const WaitingAction waiting{CActionMgr::kSound, 6, 0, 5000};
  g_ActionMgr.Add(waiting.nType, waiting.nParam1, waiting.nParam2, waiting.nDelay);
  Enter(20);
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(CFeatureMgr::kEntrySpecialOrders), 0)
      << "Relax's table: no special orders";
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestMars), 5);
  EXPECT_TRUE(WaitingActions().empty()) << "left from before the map";
  ASSERT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(97202), nullptr) << "the title bar";
  // Added again, now with the map current: this time it must stay queued and lose 2 x 16 ms,
  // leaving 4968.
  g_ActionMgr.Add(waiting.nType, waiting.nParam1, waiting.nParam2, waiting.nDelay);
  Frames(2);
  EXPECT_EQ(WaitingActions(), (std::vector<WaitingAction>{{2, 6, 0, 5000 - 2 * 16}}))
      << "counted down by two frames";
  // Without a picked destination the check for 0 after leaving would prove nothing.
  ASSERT_NE(g_DestinationMgr.m_nDestination, 0);
  g_StateMgr.Term();
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 0);
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestMars), 0) << "the table cleared";
  EXPECT_EQ(g_DestinationMgr.m_nLevel, 0);
  EXPECT_EQ(g_DestinationMgr.m_nDestination, 0);
  EXPECT_TRUE(WaitingActions().empty());
  EXPECT_EQ(g_PatchMap.GetPatch(1), nullptr);
  EXPECT_EQ(g_PatchMap.GetSelected(), 0);
  EXPECT_FLOAT_EQ(g_PatchMap.GetSpeed(), 1.0f);
  EXPECT_EQ(g_PatchGui.GetCount(), 0);
}

// 1250 frames are exactly 20000 ms, and the hint needs more than that; frame 1251, at 20016,
// brings it. Ten further frames must not add a second.
TEST_F(PatchStateTest, TheHintArrowComesOnceAfterTwentySeconds) {
  Enter(2);
  Frames(1250);
  EXPECT_TRUE(m_Links.arrows.empty()) << "20000 ms is not yet past";
  Frames(1);
  EXPECT_EQ(m_Links.arrows,
            (std::vector<std::vector<int32_t>>{{908, 572, 2, 0, 20000, 0, 22000}}));
  Frames(10);
  EXPECT_EQ(m_Links.arrows.size(), 1u);
  EXPECT_TRUE(WasPatchHintShown());
}

// The buttons are first moved to 500, 600, so that a display change that did nothing would be
// noticed; it sets x back and leaves y alone.
TEST_F(PatchStateTest, ADisplayChangePutsTheStartAndBackButtonsAndTheHintBack) {
  Enter(20);
  for (int32_t id : {kCmdPatchStart, kCmdPatchBack}) {
    g_PatchGui.FindCtrl(id)->SetCentre(500, 600, true);
  }
  // The hint is put in by hand under id 1306, which saves running twenty seconds of frames; its x
  // must move from 40 to the start button's.
  CSprite* arrow = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("DoNothing", 1306, 40, 50, 1);
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(static_cast<CPatchState*>(g_StateMgr.GetCurrentState())->OnScreenChange());
  EXPECT_EQ(g_PatchGui.FindCtrl(kCmdPatchStart)->m_nCentreX, kPatchStartX);
  EXPECT_EQ(g_PatchGui.FindCtrl(kCmdPatchBack)->m_nCentreX, kPatchBackX);
  EXPECT_EQ(g_PatchGui.FindCtrl(kCmdPatchBack)->m_nCentreY, 600) << "y is kept";
  EXPECT_EQ(arrow->m_nX, kPatchStartX);
  EXPECT_EQ(arrow->m_nY, 50);
}

// A player with no level reached leaves the unlock table empty: every destination is locked.
TEST_F(PatchStateTest, WithNoLevelReachedNoDestinationCanBeStarted) {
  Enter(0);
  EXPECT_TRUE(g_PatchMap.IsSelectedLocked()) << "no destination is reached";
  EXPECT_EQ(g_PatchMap.CountUnlockedPatches(), 0);
  EXPECT_TRUE(Disabled(kCmdPatchStart));
  // The selection at level 0 is read and compared rather than fixed; what matters is that the step
  // back leaves it alone.
  const int32_t selected = g_PatchMap.GetSelected();
  EXPECT_TRUE(Command(kCmdPatchPrevious));
  EXPECT_EQ(g_PatchMap.GetSelected(), selected);
  EXPECT_TRUE(Command(kCmdPatchStart));
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(g_StartLevel, 0);
}

}  // namespace
