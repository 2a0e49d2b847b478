#include <algorithm>
#include <cstring>
#include <fstream>
#include <string_view>
#include <iterator>

#include "PlayStateFixture.h"
#include "shell/build/BuildParameters.h"
#include "shell/scores/HighScoreFile.h"
#include "shell/scores/HighScoreInsert.h"
#include "shell/scores/HighScoreTable.h"

namespace {

constexpr int32_t kCmdTweenDone = 40286;
constexpr int32_t kCmdRetry = 40292;
constexpr int32_t kCmdEndGame = 40293;
constexpr int32_t kCmdQuitGame = 40246;
constexpr int32_t kQuitToDesktop = 40189;
constexpr int32_t kCmdResume = 40150;
constexpr int32_t kCmdTitle = 40010;
constexpr int32_t kCmdSwitch = 40035;

// A sub-state the run entered and the game time when a frame first saw it.
struct Entered {
  int32_t nSub = 0;
  uint32_t nGameTime = 0;
  bool operator==(const Entered&) const = default;
};

// Whole games played through the game shell, frame by frame, the sub-states they pass noted
// with their game times; the scripted player plays while asked to.
class PlayRunTest : public PlayStateTest {
protected:
  void TearDown() override {
    PlayStateTest::TearDown();
    for (HighScoreTable& table : g_HighScoreTables) {
      InitHighScoreTable(&table);
    }
  }

  // Frames until the predicate holds after a frame or the play screen is gone; false after the
  // limit.
  template <typename Done>
  bool Run(bool playing, int maxFrames, Done done) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (g_pPlayState == nullptr) {
        return false;
      }
      Note();
      if (done()) {
        return true;
      }
      if (playing && Play().Fields().subState == CPlayState::kSubPlay) {
        Feed(m_Player.At(m_nFrame));
      }
      m_pSim->RunFrames(1);
      ++m_nFrame;
    }
    return false;
  }

  bool RunUntilEntered(int32_t sub, bool playing, int maxFrames = 40000) {
    return Run(playing, maxFrames, [&] { return Play().Fields().subState == sub; });
  }

  std::vector<int32_t> Subs() const {
    std::vector<int32_t> subs;
    for (const Entered& e : m_Entered) {
      subs.push_back(e.nSub);
    }
    return subs;
  }

  // The game time the run first entered the sub-state after the given index.
  uint32_t TimeOf(int32_t sub, size_t from = 0) const {
    for (size_t i = from; i < m_Entered.size(); ++i) {
      if (m_Entered[i].nSub == sub) {
        return m_Entered[i].nGameTime;
      }
    }
    ADD_FAILURE() << "never entered " << sub;
    return 0;
  }

  std::string Text() const {
    std::string text;
    for (const Entered& e : m_Entered) {
      text += std::to_string(e.nSub) + "@" + std::to_string(e.nGameTime) + " ";
    }
    return text;
  }

  std::vector<Entered> m_Entered;

private:
  void Note() {
    const int32_t sub = Play().Fields().subState;
    if (m_Entered.empty() || m_Entered.back().nSub != sub) {
      m_Entered.push_back({sub, g_dwGameTime});
    }
  }

  void Feed(const std::vector<SimInput>& inputs) {
    for (const SimInput& input : inputs) {
      if (input.kind == SimInput::Kind::LeftClick) {
        m_pSim->Click(input.x, input.y);
      } else if (input.kind == SimInput::Kind::RightClick) {
        Play().OnRButtonDown(0, input.x, input.y);
      } else if (input.kind == SimInput::Kind::MouseMove) {
        m_pSim->MouseMove(input.x, input.y);
      }
    }
  }

  SimPlayer m_Player{false};
  int32_t m_nFrame = 0;
};

// The game times a Delivery level's clock started (the first docked ship ready) and ran out.
struct LevelClock {
  uint32_t nStarted = 0;
  uint32_t nRanOut = 0;
  bool bStarted = false;
  bool bRanOut = false;

  void Watch() {
    if (!bStarted && g_ShipMgr.IsActiveShipReady()) {
      bStarted = true;
      nStarted = g_dwGameTime;
    }
    if (bStarted && !bRanOut && g_LevelTimeLeft == 0) {
      bRanOut = true;
      nRanOut = g_dwGameTime;
    }
  }
};

// Nobody plays Delivery level 2: its time runs out, the level fails into the game-over screen,
// the retry sets the same level up again with its colours and destination, it fails again and
// the end button ends the game at the title with the save gone.
TEST_F(PlayRunTest, DeliveryLevelTwoLeftIdleFailsRetriesAndEndsByTheEndButton) {
  ZanSeedRand(2026);
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  const auto colours = g_PieceColors.GetColours();
  const int32_t destination = g_DestinationMgr.m_nDestination;
  const uint32_t limit = g_LevelTimeLeft;
  ASSERT_EQ(limit, 300000u);
  std::vector<LevelClock> clocks(2);
  for (LevelClock& clock : clocks) {
    const size_t from = m_Entered.size();
    m_pSim->Send(kCmdTweenDone);
    ASSERT_TRUE(Run(false, 40000, [&] {
      clock.Watch();
      return Play().Fields().subState == CPlayState::kSubOverRetry;
    })) << Text();
    EXPECT_EQ(g_bGameOver, 1);
    EXPECT_TRUE(SaveFileExists(kPlayModeDelivery)) << "the game-over screen saves the game";
    EXPECT_EQ(g_PieceColors.GetColours(), colours) << "the retry keeps the level's colours";
    EXPECT_EQ(g_DestinationMgr.m_nDestination, destination) << "and its destination";
    EXPECT_EQ(g_CurrentLevel, 2);
    ASSERT_TRUE(clock.bRanOut);
    EXPECT_EQ(clock.nRanOut - clock.nStarted, limit) << "the clock runs while a ship is docked";
    const uint32_t intro = TimeOf(CPlayState::kSubPlay, from) - TimeOf(CPlayState::kSubIntroLevel, from);
    EXPECT_GE(intro, 3000u) << "the intro's 3 s";
    EXPECT_LE(intro, 3000u + 2 * ShellSim::kFrameMs) << "to the frame after its posted switch";
    EXPECT_EQ(TimeOf(CPlayState::kSubLevelFail, from) - clock.nRanOut, 1024u)
        << "the fail comes a second after the clock ran out";
    if (&clock == &clocks[0]) {
      m_pSim->Send(kCmdRetry);
      ASSERT_TRUE(RunUntilEntered(CPlayState::kSubLevelTween, false)) << Text();
      EXPECT_EQ(g_bGameOver, 0);
      EXPECT_EQ(g_LevelTimeLeft, limit) << "the retry gives the whole time again";
    }
  }
  EXPECT_EQ(std::count(m_pSim->Links().cues.begin(), m_pSim->Links().cues.end(),
                       "GAME_FANFARE_LEVELFAILED"),
            2);

  m_pSim->ClearCommands();
  m_pSim->Send(kCmdEndGame);
  EXPECT_FALSE(Run(false, 200, [] { return false; })) << "the play screen is left";
  EXPECT_EQ(m_pSim->CommandIds(), (std::vector<int32_t>{kCmdEndGame, kCmdSwitch, kCmdTitle}))
      << "the end's switch comes by command, then the title";
  EXPECT_FALSE(SaveFileExists(kPlayModeDelivery)) << "an ended game leaves no save";
  // The end's own sub-state posts the title at once, so no frame sees it.
  EXPECT_EQ(Subs(), (std::vector<int32_t>{16, 10, 2, 9, 13, 16, 10, 2, 9, 13})) << Text();
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> SnapshotBytes(CPlayState& play) {
  const uint8_t* begin = g_SaveBuffer.data();
  const uint8_t* end = play.Save();
  return end != nullptr ? std::vector<uint8_t>(begin, end) : std::vector<uint8_t>{};
}

std::vector<size_t> DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<size_t> at;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      at.push_back(i);
    }
  }
  return at;
}

size_t Find(const std::vector<uint8_t>& bytes, std::string_view text) {
  const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  return static_cast<size_t>(at - bytes.begin());
}

int32_t RowsOfGame(int32_t table, const std::string& guid) {
  const HighScoreTable& t = g_HighScoreTables[static_cast<size_t>(table)];
  return static_cast<int32_t>(std::count_if(t.rows.begin(), t.rows.begin() + t.count,
                                            [&](const CHighScoreEntry& row) {
                                              return row.gameGuid == guid;
                                            }));
}

// A Relax game quit to the desktop mid-level keeps its score and its save; the next start
// resumes it in play, where a snapshot differs from the file only by the music going on with
// the next track; the scripted player plays it to the game-over screen and the end button, and
// the game's one row in the table is the end's.
TEST_F(PlayRunTest, AGameQuitToTheDesktopResumesInANewStartAndPlaysToItsEnd) {
  rezfix::TempFolder disk;
  m_sUserData = disk.MakeDir("user") + "/";
  m_pSim.reset();
  ASSERT_TRUE(StartShell(true));
  // A build that keeps high scores, so the quit inserts the game's.
  g_BuildParams.bRemoveAllHighScores = false;
  // The start-up's tables (none on this disk yet) and the player as the title leaves it:
  // current and in the settings file.
  LoadHighScoreTables();
  EnsureCurrentUser();
  SaveUsers(g_CurrentUser.Guid.c_str());
  ZanSeedRand(99);
  ASSERT_TRUE(StartGame(kPlayModeRelax, 1));
  m_pSim->Send(kCmdTweenDone);
  ASSERT_TRUE(Run(true, 20000, [] { return g_Player.GetScore() > 0; })) << Text();
  // The program's shutdown forgets the player, so the file is named now.
  std::string file;
  ASSERT_TRUE(BuildSaveFileName(kPlayModeRelax, &file));
  const std::string guid = g_sGameGuid;
  const int32_t track = g_MusicTrack;
  const int64_t score = g_Player.GetScore();
  g_LastInsertedHighScore = LastInsertedHighScore{};
  m_pSim->Send(kCmdQuitGame, kQuitToDesktop);
  ASSERT_TRUE(g_LastInsertedHighScore.bValid) << "the quit inserts the score";
  EXPECT_EQ(g_LastInsertedHighScore.row.gameGuid, guid);
  EXPECT_EQ(g_LastInsertedHighScore.row.score, score);
  // The shell's manager here keeps no options file; the tables go to it as the game's do when
  // it closes.
  ASSERT_TRUE(SaveHighScoreTables());
  m_pSim->RunFrames(3);
  EXPECT_EQ(g_pPlayState, nullptr) << "the window closed and the play screen with it";
  const std::vector<uint8_t> saved = FileBytes(file);
  ASSERT_EQ(saved.size(), kSaveBufferSize) << "leaving saved the game";

  m_pSim.reset();
  ASSERT_TRUE(StartShell(true));
  g_BuildParams.bRemoveAllHighScores = false;
  ASSERT_GT(LoadUsers(), 0) << "the player of the last start";
  LoadHighScoreTables();
  EXPECT_EQ(RowsOfGame(kLocalRelaxTable, guid), 1) << "the quit's row was kept";
  g_PlayMode = kPlayModeRelax;
  SendOverTransition(kCmdResume);
  ASSERT_NE(g_pPlayState, nullptr);
  EXPECT_EQ(Play().Fields().subState, CPlayState::kSubPlay);
  EXPECT_EQ(std::string(g_sGameGuid), guid);
  EXPECT_EQ(g_Player.GetScore(), score);
  EXPECT_NE(g_MusicTrack, track) << "the music goes on with the next track";
  const int32_t next = g_MusicTrack;
  const std::vector<uint8_t> resumed = SnapshotBytes(Play());
  ASSERT_FALSE(resumed.empty());
  EXPECT_NE(resumed, std::vector<uint8_t>(saved.begin(), saved.begin() + resumed.size()));
  // The loaded ships' pictures wait for the first frame to be composed again, and the flag that
  // says so is in the stream: put back as the quit left them, like the track.
  g_MusicTrack = track;
  std::vector<CShipInst*> loaded(g_ShipMgr.GetCache().GetInsts().begin(),
                                 g_ShipMgr.GetCache().GetInsts().end());
  loaded.push_back(g_ShipMgr.GetActiveShipInst());
  for (CShipInst* inst : loaded) {
    ASSERT_NE(inst, nullptr);
    EXPECT_TRUE(inst->m_bCompositeDirty);
    inst->m_bCompositeDirty = false;
  }
  const std::vector<uint8_t> alike = SnapshotBytes(Play());
  ASSERT_EQ(alike.size(), resumed.size());
  // What is left is the eye deder's animation clock, which the resume's one update moved on.
  const std::vector<size_t> moved = DifferingBytes(alike, saved);
  const size_t deder = Find(alike, "g_DederMgr");
  ASSERT_LT(deder, alike.size());
  ASSERT_FALSE(moved.empty());
  EXPECT_GT(moved.front(), deder);
  EXPECT_LT(moved.back() - moved.front(), sizeof(int32_t)) << "one field";
  g_MusicTrack = next;

  m_Entered.clear();
  ASSERT_TRUE(RunUntilEntered(CPlayState::kSubOverRetry, true)) << Text();
  m_pSim->Send(kCmdEndGame);
  EXPECT_FALSE(Run(false, 200, [] { return false; }));
  ASSERT_TRUE(g_LastInsertedHighScore.bValid);
  EXPECT_EQ(g_LastInsertedHighScore.row.gameGuid, guid) << "the end's insert is the same game's";
  EXPECT_GE(g_LastInsertedHighScore.row.score, score);
  EXPECT_EQ(RowsOfGame(kLocalRelaxTable, guid), 1) << "one row for the game";
  EXPECT_FALSE(SaveFileExists(kPlayModeRelax));
}

}  // namespace
