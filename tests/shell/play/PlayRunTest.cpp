#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "PlayStateFixture.h"
#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/special/SpecialMgr.h"
#include "support/SpecialsFixture.h"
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
constexpr int32_t kSpecialBonusPost = 5;
constexpr int32_t kItemShown = 1;

// A sub-state the run entered and the game time when a frame first saw it.
struct Entered {
  int32_t nSub = 0;
  uint32_t nGameTime = 0;
  bool operator==(const Entered&) const = default;
};

// The game's own view with the order's HUD item (which needs the layout file the fixture lacks)
// standing in as shown from its show to its hide, the tablet's pages built, and the bonus posts
// and thank-yous noted on their way to the monitors.
class OrderView : public CShipViewBinding {
public:
  struct Post {
    int32_t nKind = 0;
    int32_t nAmount = 0;
    bool operator==(const Post&) const = default;
  };

  // The tween's tablet item is missing too: its level pages are built as it builds them, which
  // chooses the level's order.
  bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                      int32_t reward) override {
    return CShipViewBinding::ShowLevelPages(level, destination, special, count, reward) ||
           g_TabletPageMgr.BuildLevelPages(level, destination, special, count, reward) > 0;
  }
  void ShowLayoutItem(int32_t id) override {
    m_bOrderShown = m_bOrderShown || id == CGoalMgr::kSpecialItemId;
    CShipViewBinding::ShowLayoutItem(id);
  }
  void HideLayoutItem(int32_t id) override {
    m_bOrderShown = m_bOrderShown && id != CGoalMgr::kSpecialItemId;
    CShipViewBinding::HideLayoutItem(id);
  }
  int32_t GetLayoutItemState(int32_t id) override {
    return IsOrder(id) ? kItemShown : CShipViewBinding::GetLayoutItemState(id);
  }
  bool FindItemPos(int32_t id, int32_t* x, int32_t* y) override {
    if (!IsOrder(id)) {
      return CShipViewBinding::FindItemPos(id, x, y);
    }
    *x = 900;
    *y = 40;
    return true;
  }
  void PostBonus(int32_t kind, int32_t colour, int32_t amount) override {
    posts.push_back({kind, amount});
    CShipViewBinding::PostBonus(kind, colour, amount);
  }
  bool PostSpecialThankYou(const CSpecial* special) override {
    thankYous.push_back(special);
    return CShipViewBinding::PostSpecialThankYou(special);
  }

  std::vector<Post> posts;
  std::vector<const CSpecial*> thankYous;

private:
  bool IsOrder(int32_t id) const { return id == CGoalMgr::kSpecialItemId && m_bOrderShown; }

  bool m_bOrderShown = false;
};

// Ship types with holds roomy enough for the orders' big shapes, and the standard orders.
std::vector<rezfix::Item> OrderItems() {
  std::vector<rezfix::Item> items;
  for (const char* name : {"SHUTTLE", "TRANSPORT", "CRUISER", "STARSHIP"}) {
    ShipTypeSpec spec;
    spec.sName = name;
    spec.hold = {"00000000", "00000000", "00000000", "00000000", "00000000"};
    const std::vector<rezfix::Item> type = ShipTypeItems(spec);
    items.insert(items.end(), type.begin(), type.end());
  }
  items.push_back({"SPECIALS/SPECIALS.ZNF", specialsfix::Text(specialsfix::StandardOrders())});
  return items;
}

// Whole games played through the game shell, frame by frame, the sub-states they pass noted
// with their game times; the scripted player plays while asked to.
class PlayRunTest : public PlayStateTest {
protected:
  void TearDown() override {
    PlayStateTest::TearDown();
    BindPresentationSlots(g_ShipViewBinding);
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
      if (playing && Play().Fields().subState == kPlaySubStatePlay) {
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
  SimPlayer m_Player{false};
  OrderView m_OrderView;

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
      return Play().Fields().subState == kPlaySubStateOverRetry;
    })) << Text();
    EXPECT_EQ(g_bGameOver, 1);
    EXPECT_TRUE(SaveFileExists(kPlayModeDelivery)) << "the game-over screen saves the game";
    EXPECT_EQ(g_PieceColors.GetColours(), colours) << "the retry keeps the level's colours";
    EXPECT_EQ(g_DestinationMgr.m_nDestination, destination) << "and its destination";
    EXPECT_EQ(g_CurrentLevel, 2);
    ASSERT_TRUE(clock.bRanOut);
    EXPECT_EQ(clock.nRanOut - clock.nStarted, limit) << "the clock runs while a ship is docked";
    const uint32_t intro = TimeOf(kPlaySubStatePlay, from) - TimeOf(kPlaySubStateIntroLevel, from);
    EXPECT_GE(intro, 3000u) << "the intro's 3 s";
    EXPECT_LE(intro, 3000u + 2 * ShellSim::kFrameMs) << "to the frame after its posted switch";
    EXPECT_EQ(TimeOf(kPlaySubStateLevelFail, from) - clock.nRanOut, 1024u)
        << "the fail comes a second after the clock ran out";
    if (&clock == &clocks[0]) {
      m_pSim->Send(kCmdRetry);
      ASSERT_TRUE(RunUntilEntered(kPlaySubStateLevelTween, false)) << Text();
      EXPECT_EQ(g_bGameOver, 0);
      EXPECT_EQ(g_LevelTimeLeft, limit) << "the retry gives the whole time again";
    }
  }
  EXPECT_EQ(m_pSim->Cues().Count("GAME_FANFARE_LEVELFAILED"), 2);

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
// resumes it in play, where a snapshot is the file's but for the music going on with the next
// track and what the resume itself redraws; the scripted player plays it to the game-over
// screen and the end button, and the game's one row in the table is the end's.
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
  EXPECT_FALSE(IsWindow(g_hWnd)) << "the window closed";
  // The program's end leaves the play screen, which saves the game.
  m_pSim.reset();
  const std::vector<uint8_t> saved = FileBytes(file);
  ASSERT_EQ(saved.size(), kSaveBufferSize) << "leaving saved the game";

  ASSERT_TRUE(StartShell(true));
  g_BuildParams.bRemoveAllHighScores = false;
  ASSERT_GT(LoadUsers(), 0) << "the player of the last start";
  LoadHighScoreTables();
  EXPECT_EQ(RowsOfGame(kLocalRelaxTable, guid), 1) << "the quit's row was kept";
  g_PlayMode = kPlayModeRelax;
  SendOverTransition(kCmdResume);
  ASSERT_NE(g_pPlayState, nullptr);
  EXPECT_EQ(Play().Fields().subState, kPlaySubStatePlay);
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
  ASSERT_TRUE(RunUntilEntered(kPlaySubStateOverRetry, true)) << Text();
  m_pSim->Send(kCmdEndGame);
  EXPECT_FALSE(Run(false, 200, [] { return false; }));
  ASSERT_TRUE(g_LastInsertedHighScore.bValid);
  EXPECT_EQ(g_LastInsertedHighScore.row.gameGuid, guid) << "the end's insert is the same game's";
  EXPECT_GE(g_LastInsertedHighScore.row.score, score);
  EXPECT_EQ(RowsOfGame(kLocalRelaxTable, guid), 1) << "one row for the game";
  EXPECT_FALSE(SaveFileExists(kPlayModeRelax));
}

size_t CountOf(const std::vector<std::string>& cues, const char* name) {
  return static_cast<size_t>(std::count(cues.begin(), cues.end(), name));
}

// Which instance each ship and piece sprite follows, by sprite id, beside the ids of the ships
// and pieces the game holds: one sprite for each and no other.
std::map<int32_t, std::multiset<uint32_t>> FollowedInstances() {
  std::map<int32_t, std::multiset<uint32_t>> followed;
  CDynamicMgr* mgr = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = mgr->GetFirstSprite(); d != nullptr; d = mgr->GetNextSprite()) {
    if ((d->m_nId == CShipInst::kSpriteId || d->m_nId == CPieceMgr::kSpriteId) &&
        d->m_pLogic != nullptr && (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0) {
      followed[d->m_nId].insert(d->m_pLogic->m_nUser);
    }
  }
  return followed;
}

std::map<int32_t, std::multiset<uint32_t>> HeldInstances() {
  std::map<int32_t, std::multiset<uint32_t>> held;
  for (int32_t n = 1; n <= 200; ++n) {
    if (g_ShipMgr.FindShipInst(CShipMgr::kFirstIdBase + n) != nullptr) {
      held[CShipInst::kSpriteId].insert(CShipMgr::kFirstIdBase + n);
    }
    if (g_PieceMgr.FindPieceInst(CPieceMgr::kFirstIdBase + n) != nullptr) {
      held[CPieceMgr::kSpriteId].insert(CPieceMgr::kFirstIdBase + n);
    }
  }
  return held;
}

// Continue after playing: the play screen's end takes every sprite of its game with it, and the
// next one's load replaces ships and pieces whole, so the resumed game shows one sprite for each
// of its own ships and pieces and nothing of the game before.
TEST_F(PlayRunTest, ContinuingAfterPlayingShowsOnlyTheResumedGamesShipsAndPieces) {
  rezfix::TempFolder disk;
  m_sUserData = disk.MakeDir("user") + "/";
  m_pSim.reset();
  ASSERT_TRUE(StartShell(true));
  EnsureCurrentUser();
  SaveUsers(g_CurrentUser.Guid.c_str());
  ZanSeedRand(5);
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  m_pSim->Send(kCmdTweenDone);
  ASSERT_TRUE(Run(true, 20000, [] {
    return SaveFileExists(kPlayModeDelivery) && g_ShipMgr.GetActiveShipInst() != nullptr &&
           g_ShipMgr.GetCache().GetCount() > 0 && g_PieceMgr.GetInstCount() > 1;
  })) << Text();
  ASSERT_EQ(FollowedInstances(), HeldInstances()) << "before the resume";
  SendOverTransition(kCmdResume);
  ASSERT_NE(g_pPlayState, nullptr);
  ASSERT_GT(HeldInstances()[CShipInst::kSpriteId].size(), 0u) << "the resumed game has ships";
  EXPECT_EQ(FollowedInstances(), HeldInstances()) << "after the resume";
  m_pSim->RunFrames(3);
  EXPECT_EQ(FollowedInstances(), HeldInstances()) << "frames later";
  m_pSim.reset();
}

// Delivery at the level that unlocks special orders, with the standard orders in the archive: the
// reset decides the order and its target, the intro makes the goal of its shape, and the
// scripted player's placements of that shape complete it on the way to the next level's tween.
TEST_F(PlayRunTest, TheSpecialOrdersLevelCompletesTheOrdersShapeGoalAndPasses) {
  m_pSim.reset();
  ASSERT_TRUE(StartShell(false, OrderItems()));
  g_PlayMode = kPlayModeDelivery;
  g_FeatureMgr.SetModeDefaults();
  const int32_t level = g_FeatureMgr.GetUnlockLevel(CFeatureMgr::kEntrySpecialOrders);
  ASSERT_EQ(level, 5);
  OrderView& view = m_OrderView;
  BindPresentationSlots(view);
  ZanSeedRand(7);
  ASSERT_TRUE(StartGame(kPlayModeDelivery, level));
  ASSERT_TRUE(g_LevelMgr.m_bSpecialOrderFlag) << "the unlocking level always has an order";
  ASSERT_EQ(g_SpecialMgr.GetCount(), 7) << "the orders came from the archive";
  const CSpecial* order = g_SpecialMgr.GetTutorialSpecial();
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(g_SpecialMgr.GetCurrentSpecialId(), order->m_nId)
      << "the tween's tablet pages chose the tutorial order";
  EXPECT_EQ(g_LevelMgr.m_nSpecialShape, order->m_nShape);
  const int32_t target = g_LevelMgr.m_nSpecialTarget;
  m_Player.PreferShape(order->m_nShape);

  const auto& cues = m_pSim->Cues().Names();
  int32_t goalShape = -1;
  int32_t goalTarget = -1;
  int32_t goalCount = -1;
  int32_t gameStat = -1;
  int32_t levelStat = -1;
  size_t postsAtDone = 0;
  size_t cuesAtDone = 0;
  bool done = false;
  m_pSim->Send(kCmdTweenDone);
  const bool passed = Run(true, 60000, [&] {
    if (!done && g_GoalMgr.IsSpecialDone()) {
      done = true;
      const auto* goal = static_cast<const CGoalShape*>(g_GoalMgr.FindShapeGoal());
      goalShape = goal->GetParam();
      goalTarget = goal->GetTarget();
      goalCount = goal->GetCurrentCount();
      gameStat = g_GameStats.m_ShapePlaced.at(static_cast<size_t>(goalShape));
      levelStat = g_LevelStats.m_ShapePlaced.at(static_cast<size_t>(goalShape));
      postsAtDone = view.posts.size();
      cuesAtDone = cues.size();
    }
    return g_CurrentLevel == level + 1 && Play().Fields().subState == kPlaySubStateLevelTween;
  });
  ASSERT_TRUE(passed) << Text();

  ASSERT_TRUE(done) << "the order's goal completed during play";
  EXPECT_EQ(goalShape, order->m_nShape);
  EXPECT_EQ(goalTarget, target);
  EXPECT_EQ(goalCount, target) << "complete on the placement that reached the target";
  EXPECT_EQ(levelStat, target) << "the level's record counts the shape";
  EXPECT_EQ(gameStat, target) << "and the game's, which began with this level";
  std::vector<OrderView::Post> bonuses;
  std::copy_if(view.posts.begin(), view.posts.end(), std::back_inserter(bonuses),
               [](const OrderView::Post& p) { return p.nKind == kSpecialBonusPost; });
  ASSERT_EQ(bonuses.size(), 1u) << "only the completing placement earns the order's bonus";
  EXPECT_EQ(view.posts.at(postsAtDone - 1), bonuses[0]) << "and it was the last before completion";
  const int32_t bonus = g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusShapeGoal);
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(bonuses[0].nAmount, bonus * std::max(g_PowerupMgr.GetProfitMultiplier(), 1));
  const std::vector<std::string> before(cues.begin(),
                                        cues.begin() + static_cast<ptrdiff_t>(cuesAtDone));
  EXPECT_EQ(CountOf(before, "GAME_FANFARE_SPECIALGOALMETSPLASH"), 1u);
  EXPECT_EQ(CountOf(cues, "GAME_FANFARE_SPECIALGOALMETSPLASH"), 1u) << "the splash comes once";
  EXPECT_EQ(CountOf(cues, "GAME_PIECES_SPECIALBONUS"), 1u);
  for (const CSpecial* thanked : view.thankYous) {
    EXPECT_EQ(thanked, order);
  }
  EXPECT_LE(view.thankYous.size(), 1u);

  const std::vector<int32_t> subs = Subs();
  EXPECT_NE(std::find(subs.begin(), subs.end(), kPlaySubStateLevelPass), subs.end()) << Text();
  EXPECT_EQ(g_bLevelFailed, 0);
  EXPECT_EQ(CountOf(cues, "GAME_FANFARE_LEVELPASSED"), 1u);
  EXPECT_GE(g_LevelMgr.m_nTimeRating, 10) << "the pass rated the level";
  EXPECT_GE(g_LevelMgr.m_nShippingRating, 10);
  EXPECT_GE(g_LevelMgr.m_nEfficiencyRating, 10);
}

}  // namespace
