/*
 * Runs the scores screen inside a simulated shell and checks how its four boards are placed,
 * moved, scaled, drawn and taken down. A test sets up the high score tables, calls Enter, then
 * sends keys, clicks or commands and steps frames so that the screen can react. Results are read
 * from the board list, the index of the middle board, the screen's controls, the pixels of the
 * board canvases and the names of the sound cues. The board scaling is also checked alone, without
 * the shell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/scores/HighScoreInsert.h"
#include "shell/scores/HighScoreTable.h"
#include "shell/scoresscreen/ScoresBoards.h"
#include "shell/scoresscreen/ScoresState.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "support/GameplayLinkDoubles.h"
#include "support/ScoresArt.h"
#include "support/ShellSim.h"
#include "support/TestNames.h"

namespace {

constexpr uint32_t kBoardColour = kScoresArtColour;
// Marks the row of the last game, so pixel checks can tell it from the ordinary rows drawn in
// white.
constexpr uint32_t kInsertedColour = 0xFF2790FD;
constexpr uint32_t kRowColour = 0xFFFFFFFF;

CZanGameState* MakeScores(int32_t id) {
  return id == kStateScores ? new CScoresState() : nullptr;
}

// The scores screen entered over the recording screen, its tables as each test sets them.
class ScoresStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ShellSim::Options options;
    options.items = ScoresArt(64, 48);
    options.makeState = &MakeScores;
    m_pSim = std::make_unique<ShellSim>(options);
    ASSERT_TRUE(m_pSim->Start()) << m_pSim->Error();
    for (HighScoreTable& table : g_HighScoreTables) {
      InitHighScoreTable(&table);
    }
    g_LastInsertedHighScore = LastInsertedHighScore{};
    g_PlayMode = kPlayModeDelivery;
  }
  void TearDown() override {
    m_pSim->Stop();
    for (HighScoreTable& table : g_HighScoreTables) {
      InitHighScoreTable(&table);
    }
    g_LastInsertedHighScore = LastInsertedHighScore{};
    g_bDevMode = false;
  }
  // Call this after the tables are set, as the tests do. Clock stepping is on only while the state
  // change is carried out, and one ordinary frame then runs before anything is checked.
  void Enter() {
    m_pSim->SetClockStepping(true);
    m_pSim->Send(kCmdChangeState, kStateScores);
    m_pSim->SetClockStepping(false);
    ASSERT_EQ(m_pSim->CurrentStateId(), kStateScores);
    m_pSim->RunFrames(1);
  }
  // Frames one at a time; the frame time they took together.
  uint32_t FramesTaking(int count) {
    uint32_t total = 0;
    for (int i = 0; i < count; ++i) {
      m_pSim->RunFrames(1);
      // Added after every single frame because g_dwFrameTime describes just one frame; running
      // them all in one call would lose the others.
      total += g_dwFrameTime;
    }
    return total;
  }
  static CBoard* Board(int index) { return g_ScoresBoards[static_cast<size_t>(index)].get(); }
  // A control that cannot be found counts as not disabled.
  static bool Disabled(int32_t id) {
    const CZanGuiCtrl* ctrl = g_ScoresGui.FindCtrl(id);
    return ctrl != nullptr && ctrl->Has(CZanGuiCtrl::kDisabled);
  }
  // Whether any pixel of the canvas inside the rectangle has the colour, give or take the few
  // levels the text's coverage takes off its inside.
  static bool CanvasHas(const char* set, const RECT& rect, uint32_t argb) {
    // The right and bottom edges are included here.
    for (int y = rect.top; y <= rect.bottom; ++y) {
      for (int x = rect.left; x <= rect.right; ++x) {
        if (Near(ShellSim::PixelOf(set, 1, x, y), argb)) {
          return true;
        }
      }
    }
    return false;
  }
  // Compares alpha and the three colour channels one byte at a time and allows each a difference
  // of up to 6.
  static bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int da = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (da < -6 || da > 6) {
        return false;
      }
    }
    return true;
  }

  std::unique_ptr<ShellSim> m_pSim;
};

TEST_F(ScoresStateTest, TheFourBoardsStandSideBySideWithTheFirstInTheMiddle) {
  Enter();
  ASSERT_EQ(g_ScoresBoards.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Board(i)->type, i + 1);
    // This puts the centres at 512, 1162, 1812 and 2462.
    EXPECT_FLOAT_EQ(Board(i)->x, 512.0f + 650.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(Board(i)->y, 410.0f);
    ASSERT_NE(Board(i)->GetSprite(), nullptr);
  }
  EXPECT_FLOAT_EQ(Board(0)->scale, 1.0f);
  EXPECT_FLOAT_EQ(Board(1)->scale, 0.75f);
  EXPECT_FLOAT_EQ(g_fBoardSlideSpeed, 0.88f);
  EXPECT_TRUE(Disabled(CScoresState::kCmdLeftArrow));
  EXPECT_FALSE(Disabled(CScoresState::kCmdRightArrow));
  for (const int32_t id : {CScoresState::kCmdMainMenu, CScoresState::kCmdLeftArrow,
                           CScoresState::kCmdRightArrow}) {
    EXPECT_EQ(g_ScoresGui.FindCtrl(id)->m_nCentreY, 742) << id;
  }
  const std::vector<std::string>& cues = m_pSim->Cues().Names();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "SCORES_LOOP"), cues.end());
  EXPECT_NE(std::find(cues.begin(), cues.end(), "SCORES_INTRO"), cues.end());
}

TEST_F(ScoresStateTest, TheRightArrowSlidesEveryBoard650LeftAtTheSlideSpeed) {
  Enter();
  m_pSim->Key(VK_RIGHT);
  m_pSim->RunFrames(2);
  ASSERT_EQ(g_nMiddleBoard, 1);
  EXPECT_FLOAT_EQ(Board(0)->targetX, 512.0f - 650.0f);
  EXPECT_FLOAT_EQ(Board(1)->targetX, 512.0f);
  // The boards move a step of speed x frame time every frame until they reach their targets.
  const float before = Board(1)->x;
  const uint32_t ms = FramesTaking(10);
  ASSERT_GT(ms, 0u);
  EXPECT_NEAR(before - Board(1)->x, 0.88f * static_cast<float>(ms), 0.01f);
  // 650 pixels at 0.88 take about 739 ms.
  uint32_t total = ms;
  // Comparing floats exactly works because a board is set onto its target when it arrives. The
  // limit of 200 frames ends the loop if it never does.
  for (int frame = 0; frame < 200 && Board(1)->x != 512.0f; ++frame) {
    total += FramesTaking(1);
  }
  // The total leaves out any movement during the first two frames and counts the last frame whole,
  // hence the allowance of 20 ms.
  EXPECT_NEAR(static_cast<float>(total), 650.0f / 0.88f, 20.0f);
  for (int i = 0; i < 4; ++i) {
    // The strip has moved one place, so the boards now stand at -138, 512, 1162 and 1812.
    EXPECT_FLOAT_EQ(Board(i)->x, 512.0f + 650.0f * static_cast<float>(i - 1)) << i;
  }
  EXPECT_FLOAT_EQ(Board(1)->scale, 1.0f);
  EXPECT_FALSE(Disabled(CScoresState::kCmdLeftArrow));
  const std::vector<std::string>& cues = m_pSim->Cues().Names();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "SCORES_CHANGE"), 1);
}

TEST_F(ScoresStateTest, TheArrowsStopAtTheEndsOfTheStrip) {
  Enter();
  for (int press = 0; press < 5; ++press) {
    m_pSim->Send(CScoresState::kCmdRightArrow);
  }
  EXPECT_EQ(g_nMiddleBoard, 3);
  EXPECT_EQ(GetCurrentBoardType(), CBoard::kRelaxNet);
  EXPECT_TRUE(Disabled(CScoresState::kCmdRightArrow));
  EXPECT_FALSE(Disabled(CScoresState::kCmdLeftArrow));
  for (int press = 0; press < 5; ++press) {
    m_pSim->Send(CScoresState::kCmdLeftArrow);
  }
  EXPECT_EQ(g_nMiddleBoard, 0);
  EXPECT_TRUE(Disabled(CScoresState::kCmdLeftArrow));
  const std::vector<std::string>& cues = m_pSim->Cues().Names();
  // Of the five presses each way only three can move the strip. That makes 3 + 3 cues, so a press
  // at an end stays silent.
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "SCORES_CHANGE"), 6);
}

TEST_F(ScoresStateTest, TheLastGamesRowStandsAboveRowOneOnTheBoardsOfItsMode) {
  AddHighScore("Ann", &g_HighScoreTables[kLocalDeliveryTable], "{A}", 900, 3);
  AddHighScore("Cy", &g_HighScoreTables[kLocalRelaxTable], "{C}", 50, 1);
  // Filled in by hand in place of a real insert. The mode stored here decides which boards show
  // the extra row.
  g_LastInsertedHighScore.bValid = true;
  g_LastInsertedHighScore.nPlayMode = kPlayModeDelivery;
  g_LastInsertedHighScore.row = g_HighScoreTables[kLocalDeliveryTable].rows[0];
  Enter();
  // Row 0 lies 50 above row 1's band (154..176); its rank "0" sits right-aligned at 38..83.
  const RECT insertedRank{38, 104, 83, 126};
  const RECT firstRank{38, 154, 83, 176};
  const RECT secondRank{38, 182, 83, 204};
  EXPECT_TRUE(CanvasHas("SCORES_BOARDS_DELIVERY_LOCAL", insertedRank, kInsertedColour));
  // The extra row appears on both Delivery boards, although the net board has no rows of its own.
  EXPECT_TRUE(CanvasHas("SCORES_BOARDS_DELIVERY_NET", insertedRank, kInsertedColour));
  EXPECT_FALSE(CanvasHas("SCORES_BOARDS_RELAX_LOCAL", insertedRank, kInsertedColour));
  EXPECT_TRUE(CanvasHas("SCORES_BOARDS_DELIVERY_LOCAL", firstRank, kRowColour));
  // The Delivery table holds a single row, so the band of row 2 must stay free of text.
  EXPECT_FALSE(CanvasHas("SCORES_BOARDS_DELIVERY_LOCAL", secondRank, kRowColour));
  EXPECT_TRUE(CanvasHas("SCORES_BOARDS_RELAX_LOCAL", firstRank, kRowColour));
  EXPECT_FALSE(CanvasHas("SCORES_BOARDS_RELAX_NET", firstRank, kRowColour)) << "always empty";
  // The corner still has the picture's own colour, so the text was drawn onto the board art
  // without replacing it.
  EXPECT_EQ(ShellSim::PixelOf("SCORES_BOARDS_DELIVERY_LOCAL", 1, 10, 10), kBoardColour);
}

TEST_F(ScoresStateTest, AClickOnABoardsEdgeBringsItToTheMiddle) {
  Enter();
  // The second board at 1162 drawn at 0.75: its 630-pixel picture reaches 236.25 to its left.
  m_pSim->Click(925, 410);
  m_pSim->RunFrames(1);
  EXPECT_EQ(g_nMiddleBoard, 0) << "just outside the picture";
  m_pSim->Click(926, 410);
  m_pSim->RunFrames(1);
  EXPECT_EQ(g_nMiddleBoard, 1);
  EXPECT_FALSE(Disabled(CScoresState::kCmdLeftArrow));
  EXPECT_EQ(g_bMouseClicked, 1);
  // The second half of the test clicks at exact pixels, so the first board must have come to rest
  // at 512 - 650 = -138.
  for (int frame = 0; frame < 200 && Board(0)->x != -138.0f; ++frame) {
    m_pSim->RunFrames(1);
  }
  ASSERT_FLOAT_EQ(Board(0)->x, -138.0f);
  // Left of the origin the half pixel is cut toward zero: the first board sits at -137, so its
  // picture reaches 99.25.
  EXPECT_EQ(Board(0)->GetSprite()->m_nX, -137);
  m_pSim->Click(100, 410);
  m_pSim->RunFrames(1);
  EXPECT_EQ(g_nMiddleBoard, 1) << "just outside the first board";
  m_pSim->Click(99, 410);
  m_pSim->RunFrames(1);
  EXPECT_EQ(g_nMiddleBoard, 0);
}

// Leaving must undo everything that entering set up: the boards, their sprites, the controls and
// the slide speed, which goes from 0.88 back to 1.
TEST_F(ScoresStateTest, EscapeGoesBackToTheTitleAndTakesTheBoardsAlong) {
  Enter();
  m_pSim->Key(VK_ESCAPE);
  m_pSim->RunFrames(1);
  EXPECT_EQ(m_pSim->CurrentStateId(), kStateTitle);
  EXPECT_TRUE(g_ScoresBoards.empty());
  EXPECT_FLOAT_EQ(g_fBoardSlideSpeed, 1.0f);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(CBoard::kSpriteId), nullptr);
  EXPECT_EQ(g_ScoresGui.GetCount(), 0);
}

TEST_F(ScoresStateTest, TheMainMenuButtonGoesBackToTheTitle) {
  Enter();
  m_pSim->Send(CScoresState::kCmdMainMenu);
  // No frame is run in between, so the command alone has to complete the change of state.
  EXPECT_EQ(m_pSim->CurrentStateId(), kStateTitle);
  EXPECT_TRUE(g_ScoresBoards.empty());
}

TEST_F(ScoresStateTest, F9EntersTheScreenAgainOnlyInDeveloperMode) {
  Enter();
  // Entering the screen sends the same change command that this test looks for, so the record is
  // emptied first.
  m_pSim->ClearCommands();
  m_pSim->Key(VK_F9);
  m_pSim->RunFrames(2);
  EXPECT_FALSE(m_pSim->Saw(kCmdChangeState));
  g_bDevMode = true;
  m_pSim->Key(VK_F9);
  // The key causes a state change during these frames, so clock stepping is switched on around
  // them just as Enter does.
  m_pSim->SetClockStepping(true);
  m_pSim->RunFrames(2);
  m_pSim->SetClockStepping(false);
  const std::vector<ShellSim::Command>& commands = m_pSim->Commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(),
                      ShellSim::Command{kCmdChangeState, kStateScores}),
            commands.end());
  EXPECT_EQ(m_pSim->CurrentStateId(), kStateScores);
  // Still four and not eight: the old boards are gone before the new ones are made.
  EXPECT_EQ(g_ScoresBoards.size(), 4u);
}

TEST_F(ScoresStateTest, TheMiddleBoardsTitleIsFadedInAndTheOthersStayHidden) {
  // Set before entering so that the fade of the title is already complete when the sprites are
  // counted.
  m_pSim->Links().bTweensAtOnce = true;
  Enter();
  m_pSim->RunFrames(2);
  int shown = 0;
  int titles = 0;
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    if (d->m_nId == CBoard::kTitleSpriteId) {
      ++titles;
      shown += (d->m_dwVisualFlags & CVisual::kHidden) == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(titles, 4);
  EXPECT_EQ(shown, 1);
}

// The fixture creates the screen through its own function, so the real state manager's entry for
// it is checked here.
TEST(ScoresFactoryTest, TheStateManagerMakesTheScoresScreen) {
  CStateMgr mgr;
  std::unique_ptr<CZanGameState> state(mgr.CreateState(kStateScores));
  EXPECT_NE(dynamic_cast<CScoresState*>(state.get()), nullptr);
}

struct ScaleCase {
  const char* name;
  float x;
  float scale;
};

// The scale is 1 at the middle, 512, and falls evenly to 0.75 at a distance of 450, where it
// stays. At 287 the distance is 225, half the way, which gives 0.875. At 511.5 the position is
// first rounded to 512, so the scale is exactly 1.
const ScaleCase kScaleCases[] = {
    {"far left", 61.0f, 0.75f},       {"left end", 62.0f, 0.75f},
    {"left half", 287.0f, 0.875f},    {"middle", 512.0f, 1.0f},
    {"rounds to middle", 511.5f, 1.0f}, {"right half", 737.0f, 0.875f},
    {"right end", 962.0f, 0.75f},     {"far right", 963.0f, 0.75f},
};

class ScaleBoardTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleBoardTest, ScalesFromTheRoundedPosition) {
  CBoard board(CBoard::kDeliveryLocal, GetParam().x, 410.0f);
  ScaleBoard(&board);
  EXPECT_FLOAT_EQ(board.scale, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Positions, ScaleBoardTest, ::testing::ValuesIn(kScaleCases),
                         ZanNameFromLabel());

}  // namespace
