/*
 * Drives the global tip manager with a fake profile and real sprites, and checks the signs,
 * arrows, dialogs and the counters that mark a tip as seen. A test fills a TipFacts and passes it
 * to Step, which chooses and spawns; 25 ms frames then let the sprite logics wait, fade, move and
 * delete themselves. Effects of Step and of the frames are therefore checked at different moments.
 * The manager and the play sub-state are globals, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "foundation/info/ZanInfo.h"
#include "gameplay/links/GameplayLinks.h"
#include "graphics/tex/ZanTex.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/binding/TabletTipArrow.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/layout/LayoutTestItem.h"
#include "presentation/tips/TipLogics.h"
#include "presentation/tips/TipMgr.h"
#include "presentation/tips/TipProfileLink.h"
#include "support/BoxTextSystem.h"
#include "support/DrawnQuads.h"
#include "support/FakeTipProfile.h"
#include "support/ScopedGlobal.h"
#include "support/WaitingActions.h"

namespace {

class TipMgrTest : public LayoutKelTest {
protected:
  void SetUp() override {
    LayoutKelTest::SetUp();
    CLogicMgr* logics = g_ZanKel.m_pLogicMgr;
    // Sprites get their behaviour by logic name, so the names have to be registered before a tip
    // spawns.
    logics->Register(&TipArrowLogic, "TipArrowLogic", 0);
    logics->Register(&TipDialogArrowLogic, "TipDialogArrowLogic", 0);
    logics->Register(&TipSignLogic, "TipSignLogic", 0);
    logics->Register(&TipSignGearLogic, "TipSignGearLogic", 0);
    for (int32_t direction = 1; direction <= 9; ++direction) {
      // Each direction has its own picture set, so an arrow of direction 8 needs
      // GAME_TIPS_ARROWS_DIR8.
      const std::string set = "GAME_TIPS_ARROWS_DIR" + std::to_string(direction);
      g_ZanKel.m_pImageMgr->AddEmptyImage(16, 16, set.c_str(), 0, 255);
    }
    g_ZanKel.m_pImageMgr->AddEmptyImage(16, 16, "GAME_TIPS_GEARS", 2, 255);
    g_PlaySubState = kPlaySubStatePlay;
    m_Gui.Init();
    m_Links.pGui = &m_Gui;
    m_Links.bPlayState = true;
    g_TipMgr.Reset();
  }
  void TearDown() override {
    g_TipMgr.Reset();
    g_PlaySubState = 0;
    m_Gui.Clear();
    LayoutKelTest::TearDown();
  }
  // Kept out of SetUp so that a test can leave the sign pictures missing. Frame 0 is the clean
  // sign, frame 1 the one that gets the text.
  void AddSignPicture() {
    for (int32_t frame = 0; frame <= 1; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(272, 134, "GAME_TIPS_SIGNS", frame, 255);
    }
  }
  CSprite* Arrow(int32_t condition = 0, int32_t life = 0, int32_t control = 0) {
    return g_TipMgr.SpawnArrow(500, 300, 4520, 8, condition, life, control);
  }
  // Frames of 25 ms until the game time has moved by ms.
  void Run(uint32_t ms) {
    // Whole frames are run, so other times are rounded up: 30 ms would run two frames.
    for (uint32_t t = 0; t < ms; t += 25) {
      Frame(25);
    }
  }
  static bool Deleted(const CSprite* sprite) {
    return (sprite->m_dwKelFlags & CDynamic::kDeleteMe) != 0;
  }
  // Needs a sprite that still exists; once an arrow may be gone, the tests ask Count instead.
  static int32_t StateOf(const CSprite* sprite) { return sprite->m_pLogic->m_nState; }
  static int Count(int32_t id) {
    int count = 0;
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    // The manager keeps the position of this walk, since GetNext takes no argument, so nothing in
    // the loop may start another one.
    for (CDynamic* d = dynamics->GetFirst(); d != nullptr; d = dynamics->GetNext()) {
      count += d->m_nId == id && (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0 ? 1 : 0;
    }
    return count;
  }
  // Nine belt pieces are just enough for the pick-up tip, which needs more than eight. A test that
  // wants another tip has to mark counter 1 as seen or change these facts.
  TipFacts PlayFacts() const {
    TipFacts f;
    f.nSubState = kPlaySubStatePlay;
    f.bPlayState = f.bShip = f.bShipReady = true;
    f.nLevel = 1;
    f.nBeltPieces = 9;
    return f;
  }

  FakeTipProfile m_Profile;
  CZanGui m_Gui;
};

TEST_F(TipMgrTest, AnArrowWaitsFadesInBobsElevenPixelsEachWayThenLeavesAtTheEndOfItsLife) {
  CSprite* arrow = Arrow(0, 3);
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->IsHidden());
  EXPECT_EQ(arrow->m_nLayer, 4520);
  Run(425);
  EXPECT_TRUE(arrow->IsHidden()) << "it waits 450 ms";
  EXPECT_EQ(arrow->m_nTransparency, 255);
  // At 625 ms the arrow is 175 ms past its wait, so it is visible but still fading in.
  Run(200);
  EXPECT_FALSE(arrow->IsHidden());
  EXPECT_GT(arrow->m_nTransparency, 0);
  EXPECT_LT(arrow->m_nTransparency, 255);
  // Stops on the first shown frame, from which both the bobbing and the life below are measured.
  while (StateOf(arrow) != kTipArrowShown) {
    Frame(25);
  }
  EXPECT_EQ(arrow->m_nTransparency, 0);
  EXPECT_EQ((arrow->m_dwVisualFlags & CVisual::kTransparent), 0u);
  EXPECT_NE(arrow->m_dwKelFlags & CDynamic::kNoCollision, 0u);
  // An arrow pointing up first backs off a pixel every 25 ms, 11 down, then 11 back up.
  std::vector<int32_t> ys;
  uint32_t shownMs = 0;
  for (int i = 0; i < 24; ++i) {
    Frame(25);
    shownMs += 25;
    ys.push_back(arrow->m_nY);
  }
  for (int i = 0; i < 11; ++i) {
    // The back-off gives 301 to 311 in frames 0 to 10 and the return 310 to 300 in frames 11 to
    // 21, so a full bob takes 22 frames or 550 ms.
    EXPECT_EQ(ys[static_cast<size_t>(i)], 300 + 1 + i) << i;
    EXPECT_EQ(ys[static_cast<size_t>(11 + i)], 300 + 10 - i) << i;
  }
  EXPECT_EQ(ys[22], 300 + 1) << "and down again";
  EXPECT_EQ(arrow->m_nX, 500);
  // The 5000 ms cap ends the loop if the life limit fails. Waiting and fading in take nothing from
  // the three seconds.
  while (StateOf(arrow) == kTipArrowShown && shownMs < 5000) {
    Frame(25);
    shownMs += 25;
  }
  EXPECT_EQ(shownMs, 3000u) << "three seconds of life";
  Run(425);
  EXPECT_EQ(Count(CTipMgr::kArrowId), 0) << "faded out and gone";
}

TEST_F(TipMgrTest, AClickSendsAnArrowWithTheConditionAwayAndNoOther) {
  // The two conditions differ just in the low byte, 1 against 0, so the second arrow shows that a
  // higher bit does not ask for a click.
  CSprite* clicked = Arrow(0x101);
  CSprite* stays = Arrow(0x100);
  Run(1000);
  ASSERT_EQ(StateOf(clicked), kTipArrowShown);
  m_Links.bPrimaryClick = true;
  Frame(25);
  EXPECT_EQ(StateOf(clicked), kTipArrowShown) << "the click a control clears is not the one";
  m_Links.bPrimaryClickKept = true;
  Frame(25);
  EXPECT_EQ(StateOf(clicked), kTipArrowLeave);
  EXPECT_EQ(StateOf(stays), kTipArrowShown) << "only the low byte of the condition counts";
}

TEST_F(TipMgrTest, AnArrowWhoseControlIsGoneLeavesAndOneWithoutItsControlIsNotShown) {
  CZanGuiCtrl* control = new CZanGuiCtrl;
  ASSERT_TRUE(control->Create(40257, RECT{0, 0, 10, 10}, 0, 0));
  ASSERT_TRUE(m_Gui.AddCtrl(control));
  CSprite* arrow = Arrow(0, 0, 40257);
  // Control 40999 was never added, so this arrow is spawned but removes itself instead of being
  // shown.
  ASSERT_NE(Arrow(0, 0, 40999), nullptr);
  Run(1000);
  EXPECT_EQ(Count(CTipMgr::kArrowId), 1) << "the arrow without its control went at once";
  ASSERT_EQ(StateOf(arrow), kTipArrowShown);
  m_Gui.RemoveCtrl(control);
  Frame(25);
  EXPECT_EQ(StateOf(arrow), kTipArrowLeave);
}

TEST_F(TipMgrTest, DisableTipsStopsEveryCallersArrowsAndSigns) {
  AddSignPicture();
  // Gameplay and tablet code reach the arrows through bound slots, so the real binding replaces
  // the fixture's links here and is exchanged back at the end.
  BindPresentationSlots(g_ShipViewBinding);
  m_Profile.bDisabled = true;
  g_GameplayLinks.tips->SpawnArrow(100, 100, 2, 0, 20000, 0, 22000);
  g_TabletTipArrow.SpawnArrow(100, 100, 22000, 6, 1, 0);
  EXPECT_EQ(Arrow(), nullptr);
  g_TipMgr.Step(PlayFacts());
  EXPECT_EQ(Count(CTipMgr::kArrowId), 0);
  EXPECT_EQ(Count(CTipMgr::kSignId), 0);
  m_Profile.bDisabled = false;
  // The same two calls now succeed, which shows that the disabled flag alone stopped them before.
  g_GameplayLinks.tips->SpawnArrow(100, 100, 2, 0, 20000, 0, 22000);
  g_TabletTipArrow.SpawnArrow(100, 100, 22000, 6, 1, 0);
  EXPECT_EQ(Count(CTipMgr::kArrowId), 2);
  EXPECT_TRUE(g_TabletTipArrow.ArrowExists());
  BindPresentationSlots(m_Links);
}

TEST_F(TipMgrTest, WithoutAProfileNoTipShows) {
  AddSignPicture();
  const ScopedGlobal profile(g_pTipProfile, nullptr);
  EXPECT_EQ(Arrow(), nullptr);
  g_TipMgr.Step(PlayFacts());
  EXPECT_EQ(Count(CTipMgr::kSignId), 0);
}

TEST_F(TipMgrTest, ThePickUpTipOpensItsSignWithThreeArrowsCountsItAndClosesOnAPickUp) {
  AddSignPicture();
  TipFacts facts = PlayFacts();
  g_TipMgr.Step(facts);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 1);
  EXPECT_EQ(m_Profile.counts[1], 1);
  EXPECT_EQ(Count(CTipMgr::kSignId), 1);
  EXPECT_EQ(Count(CTipMgr::kArrowId), 3);
  CSprite* sign = g_ZanKel.m_pDynamicMgr->FindSpriteById(CTipMgr::kSignId);
  EXPECT_EQ(sign->m_nLayer, 4500);
  EXPECT_EQ(std::make_pair(sign->m_nX, sign->m_nY), std::make_pair(512, 364));
  // The sign's logic gets one frame to run before its cue and gear are checked, while the three
  // arrows came straight from Step.
  Frame(25);
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_TIPS_APPEAR"});
  EXPECT_EQ(Count(CTipMgr::kGearId), 1);
  // One picked-up piece reaches the goal of tip 1. Step clears the current tip at once, but the
  // sprites stay for their fade and are counted later.
  facts.nPickedUp = 1;
  g_TipMgr.Step(facts);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 0);
  Frame(25);
  const auto waiting = WaitingActions();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].nType, 2);
  EXPECT_EQ(waiting[0].nParam1, 11);
  Run(1000);
  EXPECT_EQ(Count(CTipMgr::kArrowId), 0) << "arrows outlive the tip only by their fade";
  Run(1000);
  EXPECT_EQ(Count(CTipMgr::kSignId), 0);
  EXPECT_EQ(Count(CTipMgr::kGearId), 0);
}

TEST_F(TipMgrTest, TheSignDrawsBelowItsGearAndTheArrowsAboveBothFadingTogether) {
  AddSignPicture();
  g_TipMgr.Step(PlayFacts());
  // 400 ms lies inside the sign's fade and before the arrows' 450 ms wait is over.
  Run(400);
  std::vector<DrawnQuad> quads = DrawPlaySprites();
  ASSERT_EQ(quads.size(), 2u) << "the arrows still wait";
  EXPECT_FLOAT_EQ(quads[0].fX, 512);
  EXPECT_FLOAT_EQ(quads[0].fY, 364);
  EXPECT_FLOAT_EQ(quads[0].fWidth, 272);
  EXPECT_FLOAT_EQ(quads[0].fHeight, 134);
  EXPECT_GT(quads[0].nAlpha, 0);
  EXPECT_LT(quads[0].nAlpha, 255) << "half way through its fade";
  EXPECT_NEAR(quads[1].fX, 512 - 120, 0.5);
  EXPECT_NEAR(quads[1].fY, 364 - 53, 0.5);
  EXPECT_EQ(quads[1].nAlpha, quads[0].nAlpha) << "the gear fades with its sign";
  Run(800);
  quads = DrawPlaySprites();
  // The three arrows share their picture and go to the device as one batch.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].nAlpha, 255);
  EXPECT_EQ(quads[1].nAlpha, 255);
  const DrawnQuad& arrows = quads[2];
  // The batch is measured as one box around arrows centred at x 250, 512 and 750: its centre is
  // (250 + 750) / 2 = 500, its width 500 + 16 = 516.
  EXPECT_EQ(arrows.nVertices, 3 * quads[0].nVertices);
  EXPECT_FLOAT_EQ(arrows.fX, 500);
  EXPECT_FLOAT_EQ(arrows.fWidth, 750 - 250 + 16);
  EXPECT_FLOAT_EQ(arrows.fHeight, 16) << "all three bob together";
  EXPECT_GE(arrows.fY, 635 - 11);
  EXPECT_LE(arrows.fY, 635 + 11);
  EXPECT_EQ(arrows.nAlpha, 255);
}

// Where a picture holds ink (anything not black): the runs of inked columns, and the first
// and last inked rows.
struct Ink {
  std::vector<std::pair<int, int>> columns;
  int nTop = -1;
  int nBottom = -1;
};

// An inked column opens a run when the one before it was empty and otherwise extends it: ink in
// columns 3, 4 and 7 gives the runs 3-4 and 7-7. A picture without ink gives no runs and rows of
// -1.
Ink InkOf(CImage* picture) {
  Ink ink;
  bool inRun = false;
  for (int x = 0; x < picture->m_nWidth; ++x) {
    bool inked = false;
    for (int y = 0; y < picture->m_nHeight; ++y) {
      // The mask drops the alpha byte, so opaque black counts as empty.
      if ((picture->m_pTex->GetPixel(x, y) & 0xFFFFFF) != 0) {
        inked = true;
        ink.nTop = ink.nTop < 0 ? y : std::min(ink.nTop, y);
        ink.nBottom = std::max(ink.nBottom, y);
      }
    }
    if (inked && !inRun) {
      ink.columns.emplace_back(x, x);
    }
    if (inked) {
      ink.columns.back().second = x;
    }
    inRun = inked;
  }
  return ink;
}

TEST_F(TipMgrTest, TheSignsTextIsDrawnIntoItsPictureGlyphByGlyphCentredInTheTextBox) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tip_sign_text_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  CBoxTextSystem text;
  ASSERT_TRUE(text.Start(dir, "Menu"));
  const std::string strings = "[string]\nID=ZNS_TIP_PIECE_PICKUP\nval=AB\n";
  ASSERT_TRUE(g_GameInfo.ParseText(strings.c_str(), static_cast<int32_t>(strings.size()), nullptr));
  AddSignPicture();
  CImageSet* signs = g_ZanKel.m_pImageMgr->FindImageSet("GAME_TIPS_SIGNS");
  // The clean picture is black, the one to be written on green. Were the copy left out, the green
  // would count as ink in every column and join into a single run.
  signs->GetImage(0)->m_pTex->FillRegion(0xFF000000, 0xFFFFFFFF, nullptr);
  signs->GetImage(1)->m_pTex->FillRegion(0xFF00FF00, 0xFFFFFFFF, nullptr);
  g_TipMgr.Step(PlayFacts());
  const Ink ink = InkOf(signs->GetImage(1));
  text.Stop();
  g_GameInfo.Clear();
  std::filesystem::remove_all(dir);
  // The box font's capitals at the sign's size (17.2 px to the em): 8.6 px wide on an advance
  // of 10.7, 8.6 px high on the baseline; the pair centred in the box (6, 30)-(266, 128) of the
  // clean picture the sign copied.
  ASSERT_EQ(ink.columns.size(), 2u) << "A and B, and nothing else";
  for (const auto& [left, right] : ink.columns) {
    EXPECT_NEAR(right - left + 1, 8.6, 1.5) << left;
  }
  EXPECT_NEAR(ink.columns[1].first - ink.columns[0].first, 10.7, 1.0);
  // The right edge is an inclusive column, hence the + 1. The box centre is (6 + 266) / 2 = 136
  // across and (30 + 128) / 2 = 79 down.
  EXPECT_NEAR((ink.columns[0].first + ink.columns[1].second + 1) / 2.0, 136, 1.5);
  EXPECT_NEAR(ink.nBottom - ink.nTop + 1, 8.6, 1.5);
  EXPECT_NEAR((ink.nTop + ink.nBottom + 1) / 2.0, 79, 1.5);
}

TEST_F(TipMgrTest, AMissingSignPictureLeavesTheTipUnseenForLaterFrames) {
  // A sign that cannot open must leave the tip uncounted, or the player would never get to see it.
  g_TipMgr.Step(PlayFacts());
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 0);
  EXPECT_EQ(m_Profile.counts[1], 0);
  EXPECT_EQ(Count(CTipMgr::kArrowId), 0);
  AddSignPicture();
  g_TipMgr.Step(PlayFacts());
  EXPECT_EQ(m_Profile.counts[1], 1);
}

TEST_F(TipMgrTest, TheRotateAndPlaceTipComesAgainWhenThePieceIsLetGo) {
  AddSignPicture();
  // The pick-up tip would win on these facts, so it is marked as seen.
  m_Profile.counts[1] = 1;
  TipFacts facts = PlayFacts();
  facts.bHolding = true;
  facts.nHeldMs = 3001;
  g_TipMgr.Step(facts);
  ASSERT_EQ(g_TipMgr.GetCurrentTip(), 2);
  EXPECT_EQ(m_Profile.counts[2], 1);
  // Letting go without rotating takes the count back from 1 to 0, which makes the tip eligible
  // again.
  facts.bHolding = false;
  g_TipMgr.Step(facts);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 0);
  EXPECT_EQ(m_Profile.counts[2], 0);
}

TEST_F(TipMgrTest, AFillSingleDialogCountsBothCountersAndFlashesTheButton) {
  CZanGuiCtrl* button = new CZanGuiCtrl;
  ASSERT_TRUE(button->Create(40272, RECT{0, 0, 10, 10}, 0, 0));
  ASSERT_TRUE(m_Gui.AddCtrl(button));
  m_Profile.counts.fill(1);
  m_Profile.counts[13] = m_Profile.counts[14] = 0;
  TipFacts facts = PlayFacts();
  facts.nSingleUnlockLevel = 1;
  facts.holes.Push(400, 200, 2);
  facts.nHoleCount = 1;
  facts.nIdleMs = 1001;
  facts.bPowerupsSetUp = true;
  facts.nSingleOwned = 1;
  facts.nSubStateTime = 4500;
  g_TipMgr.Step(facts);
  ASSERT_EQ(m_Profile.dialogs.size(), 1u);
  EXPECT_EQ(m_Profile.dialogs[0].first, "ZNS_TIP_FILL_SINGLE");
  EXPECT_EQ(m_Profile.counts[13], 1);
  EXPECT_EQ(m_Profile.counts[14], 1);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 0) << "dialog tips set no current tip";
  EXPECT_GT(button->m_nBlinkTimeLeft, 0u);
  // Step does not spawn a dialog's arrows; it keeps them in the profile as a record, from which
  // SpawnDialogArrows can build them.
  const TipArrowList kept = TipArrowList::FromRecord(m_Profile.kept.data());
  ASSERT_EQ(kept.nCount, 1);
  EXPECT_EQ(kept.arrows[0].nX, 400);
}

// The launch tip's level over a ship whose blockers leave a hole: frame by frame as the HUD
// comes in, no dialog stills the play until every item is in, and then the launch tip comes first.
TEST_F(TipMgrTest, NoDialogOpensWhileTheHudComesIn) {
  m_Profile.counts.fill(1);
  m_Profile.counts[7] = m_Profile.counts[13] = 0;
  TipFacts facts = PlayFacts();
  facts.nLevel = 4;
  facts.nSingleUnlockLevel = 4;
  facts.holes.Push(400, 200, 2);
  facts.nHoleCount = 1;
  facts.nIdleMs = 1001;
  facts.items[8] = TipItem{true, 1, 900, 600};
  // This local type hides the fixture's Frame method for the rest of the test, which drives the
  // manager by Step alone.
  struct Frame {
    uint32_t nSubStateTime;
    bool bItemDue;
    bool bItemTravelling;
  };
  for (const Frame frame : {Frame{2600, true, true}, Frame{4400, true, false},
                            Frame{4600, false, true}}) {
    facts.nSubStateTime = frame.nSubStateTime;
    facts.bItemDue = frame.bItemDue;
    facts.bItemTravelling = frame.bItemTravelling;
    g_TipMgr.Step(facts);
    EXPECT_TRUE(m_Profile.dialogs.empty()) << "at " << frame.nSubStateTime << " ms";
  }
  facts.nSubStateTime = 4700;
  facts.bItemTravelling = false;
  g_TipMgr.Step(facts);
  ASSERT_EQ(m_Profile.dialogs.size(), 1u);
  EXPECT_EQ(m_Profile.dialogs[0].first, "ZNS_TIP_LAUNCH_BUTTON");
  EXPECT_EQ(m_Profile.counts[7], 1);
  // The hole tip would hold on these facts too, but one Step opens one dialog.
  EXPECT_EQ(m_Profile.counts[13], 0);
}

TEST_F(TipMgrTest, ARefusedDialogCountsNothing) {
  m_Profile.bDialogOpens = false;
  m_Profile.counts.fill(1);
  m_Profile.counts[6] = 0;
  TipFacts facts = PlayFacts();
  facts.nLevel = 3;
  facts.nSubStateTime = 4500;
  g_TipMgr.Step(facts);
  // The fake notes the attempt even though it refuses, so one entry proves that Step tried.
  EXPECT_EQ(m_Profile.dialogs.size(), 1u);
  EXPECT_EQ(m_Profile.counts[6], 0);
}

TEST_F(TipMgrTest, TheDialogsArrowsComeFromItsKeptListAndLeaveFasterWithoutWaiting) {
  TipArrowList list;
  list.Push(10, 20, 2, 1);
  list.Push(30, 40, 6);
  m_Profile.kept = list.ToRecord();
  RegisterIdle("Idle");
  CSprite* dialog = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("Idle", 1, 0, 0, 1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(g_TipMgr.SpawnDialogArrows(dialog), 2);
  CSprite* arrow = g_ZanKel.m_pDynamicMgr->FindSpriteById(CTipMgr::kArrowId);
  ASSERT_NE(arrow, nullptr);
  Run(75);
  EXPECT_FALSE(arrow->IsHidden()) << "no wait in the dialog";
  Run(400);
  ASSERT_EQ(StateOf(arrow), kTipArrowShown);
  // Here the plain click is enough; the kept flag, which a play arrow needs, is not set.
  m_Links.bPrimaryClick = true;
  Frame(25);
  m_Links.bPrimaryClick = false;
  Frame(25);
  EXPECT_EQ(g_TipMgr.CloseDialogArrows(dialog), 1) << "the clicked one is already fading";
  Run(325);
  EXPECT_EQ(Count(CTipMgr::kArrowId), 0) << "275 ms out";
}

TEST_F(TipMgrTest, TheSectionSavesTheTipAndItsValuesAndALoadOpensNoTip) {
  AddSignPicture();
  g_TipMgr.Step(PlayFacts());
  ASSERT_EQ(g_TipMgr.GetCurrentTip(), 1);
  std::vector<uint8_t> bytes(CTipMgr::kSectionSize + 8, 0xEE);
  uint8_t* end = g_TipMgr.Save(bytes.data(), bytes.data() + bytes.size());
  ASSERT_EQ(end, bytes.data() + CTipMgr::kSectionSize);
  EXPECT_EQ(bytes[0], 1);
  // Value 99 sits at byte 4 + 99 * 4 = 400, behind the four-byte tip number. Patching it shows
  // that Load takes the values over while it drops the tip.
  bytes[4 + 99 * 4] = 7;
  ASSERT_EQ(g_TipMgr.Load(bytes.data(), bytes.data() + CTipMgr::kSectionSize),
            bytes.data() + CTipMgr::kSectionSize);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 0);
  std::vector<uint8_t> again(CTipMgr::kSectionSize);
  g_TipMgr.Save(again.data(), again.data() + again.size());
  EXPECT_EQ(again[0], 0);
  EXPECT_EQ(again[4 + 99 * 4], 7) << "the reserved values come back";
  EXPECT_EQ(g_TipMgr.Load(bytes.data(), bytes.data() + CTipMgr::kSectionSize - 1), nullptr);
  // 403 bytes end inside value 99, which takes up bytes 400 to 403.
  EXPECT_EQ(g_TipMgr.Save(again.data(), again.data() + 403), nullptr);
  EXPECT_EQ(g_TipMgr.Load(nullptr, nullptr), nullptr);
}

TEST_F(TipMgrTest, ATweenTokenTipCountsEvenWhenItsSignFailsAndClosesOnAClick) {
  g_PlaySubState = kPlaySubStateLevelTween;
  TipFacts facts;
  facts.nSubState = kPlaySubStateLevelTween;
  facts.bPlayState = facts.bTablet = true;
  facts.nSubStateTime = 2000;
  facts.nLevel = 2;
  m_Profile.counts.fill(1);
  m_Profile.counts[10] = 0;
  // No sign picture was added. Unlike the pick-up tip, this one is counted and becomes current all
  // the same, and then needs a click to close.
  g_TipMgr.Step(facts);
  EXPECT_EQ(m_Profile.counts[10], 1);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 10);
  facts.bPrimaryClick = true;
  g_TipMgr.Step(facts);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 0);
}

TEST_F(TipMgrTest, TweenTipsWaitForTheTravellingItemsAndTheFirstTwoSeconds) {
  TipFacts facts;
  facts.nSubState = kPlaySubStateLevelTween;
  facts.nSubStateTime = 1999;
  // The limit is inclusive: 1999 ms is too early, 2000 ms is enough.
  EXPECT_FALSE(g_TipMgr.CanShowTip(facts));
  facts.nSubStateTime = 2000;
  EXPECT_TRUE(g_TipMgr.CanShowTip(facts));
  facts.bItemTravelling = true;
  EXPECT_FALSE(g_TipMgr.CanShowTip(facts));
  facts = PlayFacts();
  facts.bShipReady = false;
  EXPECT_FALSE(g_TipMgr.CanShowTip(facts));
  facts.bShipReady = true;
  facts.bPauseScreen = true;
  EXPECT_FALSE(g_TipMgr.CanShowTip(facts));
}

}  // namespace
