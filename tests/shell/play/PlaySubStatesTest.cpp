/*
 * Drives the play screen through a simulated game and checks what entering a sub-state does to the
 * action queue, the pending switch, the generator, the save file, the counters and the trace log.
 * A table row's Setting is written into the game's globals by Prepare, SetSub runs the entry, and
 * the result is compared with the row's Act list and Outcome. The helpers share one global
 * generator and reseed it, so draws must be counted before expected delays are computed. Later
 * tests cover the final score, refused switches, entering and leaving the play screen, and the
 * byte layout of the saved fields.
 */
#include <array>
#include <fstream>
#include <iterator>
#include <tuple>

#include "PlayStateFixture.h"
#include "app/kel/ImageMgr.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/level/FeatureMgr.h"
#include "platform/win32/WinMessageBox.h"
#include "shell/scores/HighScoreInsert.h"
#include "shell/common/ShellLog.h"
#include "support/ScopedGlobal.h"

namespace {

// Expected delays are recomputed from this seed at run time rather than stored as numbers in the
// rows.
constexpr uint32_t kSeed = 20261219;
// Two records parked at the far end of the queue, out of the way of what an entry queues: a
// show, which the level's end takes away, and a hide, which stays.
constexpr size_t kParkedShow = CActionMgr::kCapacity - 1;
// QueuedNow stops just below this slot, so neither parked record turns up among an entry's own
// actions. It must therefore stay the lower of the two.
constexpr size_t kParkedHide = CActionMgr::kCapacity - 2;
// Stands for the perfect-ship bonus as it is when the entry runs.
constexpr int32_t kBonus = -1;

// A queued action as the tables expect it: a fixed delay, or base + the n-th draw after the seed
// modulo range.
struct Act {
  int32_t type = 0;
  int32_t param = 0;
  uint32_t delay = 0;
  // Index of the draw, counted from 0 after the seed. Below zero, the delay stands alone and range
  // is not used.
  int32_t draw = -1;
  // Must be above zero whenever draw is set, because Expected divides by it.
  uint32_t range = 0;
};

Act Do(int32_t type, uint32_t ms, int32_t param = 0) { return {type, param, ms}; }
Act Show(int32_t item, uint32_t ms) { return Do(CActionMgr::kShowItem, ms, item); }
Act Hide(int32_t item, uint32_t ms) { return Do(CActionMgr::kHideItem, ms, item); }
// Expects 2100 to 4000 ms. A draw of 5000 leaves 5000 % 1901 = 1198, so the action is due at 3298
// ms.
Act ShowSpread(int32_t item, int32_t draw) {
  return {CActionMgr::kShowItem, item, 2100, draw, 1901};
}
// Expects 200 to 900 ms. A draw of 5000 leaves 5000 % 701 = 93, so the action is due at 293 ms.
Act HideSpread(int32_t item, int32_t draw) {
  return {CActionMgr::kHideItem, item, 200, draw, 701};
}

// The HUD leaving at a level's pass: every item drawn, the monitor's draw unused.
std::vector<Act> HudLeaves(uint32_t monitorMs) {
  std::vector<Act> acts{Do(CActionMgr::kShipDepart, 2500)};
  for (int32_t id = 1; id <= 12; ++id) {
    // Item n uses draw n - 1. Item 10 has a fixed time but its draw 9 is still taken, so item 11
    // uses draw 10 and the pre-pass rows expect 12 draws in all.
    acts.push_back(id == 10 ? Hide(10, monitorMs) : HideSpread(id, id - 1));
  }
  return acts;
}

// Items 13 to 20 are all hidden, whichever of them the tween shows for the mode and level: a relax
// tween shows only some of 15, 19 and 20, yet the relax intro expects this same list.
std::vector<Act> TweenItemsLeave() {
  std::vector<Act> acts;
  for (int32_t id = 13; id <= 20; ++id) {
    acts.push_back(Hide(id, 50));
  }
  acts.push_back(Do(CActionMgr::kDarkenOff, 100));
  acts.push_back(Do(CActionMgr::kOpenDoors, 1250));
  return acts;
}

// What the entry is made in, beside the mode and level.
struct Setting {
  int32_t mode = kPlayModeDelivery;
  // Written over the current level by Prepare, after the game itself has been started at level 2.
  int32_t level = 2;
  // The game's start level; 0 for the level itself.
  int32_t startLevel = 0;
  bool retry = false;
  bool resuming = false;
  // Unlock entry 56 (the shop) set to this level; -1 leaves the mode's table as it is.
  int32_t shopUnlock = -1;
  bool ship = false;
  bool quick = false;
};

// The defaults describe an entry that only queues actions, so a row names just what differs. A
// draws value left at 0 is still checked: the entry must then take no draw.
struct Outcome {
  int32_t pendingSub = 0;
  // Compared only when pendingSub is not 0, and counted from the game time at the entry.
  uint32_t pendingInMs = 0;
  // Draws of the generator; -1 where the managers the entry calls draw too.
  int32_t draws = 0;
  // Whether the entry frees the parked show. The parked hide has to survive in either case.
  bool removesShows = false;
  // The save file was written.
  bool saves = false;
  int32_t levelAfter = 0;  // 0: the level stays
  bool gameOver = false;
  int32_t shippedHoles = 0;
};

struct EntryCase {
  const char* name;
  int32_t entry;
  Setting setting;
  std::vector<Act> queued;
  Outcome outcome;
  // Both texts are looked up anywhere in the captured log and may span several traces. The reset
  // row's exit text holds two lines, which requires the tween's exit to come directly before the
  // reset's own.
  const char* enterLine;
  const char* exitLine;
};

// Failure messages name a case by its label.
template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The log open for the traces while it lives.
class TraceCapture {
public:
  // m_Log is built before this body runs and destroyed after the destructor's body, so the log
  // counts as open only while the capture is in place.
  TraceCapture() { g_bLogOpen = true; }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  // Clears the flag whatever it was before, so captures must not be nested: the inner one would
  // close the log for the outer one.
  ~TraceCapture() { g_bLogOpen = false; }
  std::string Text() const { return m_Log.Text(); }

private:
  LogCapture m_Log;
};

using Queue = std::vector<std::tuple<int32_t, int32_t, uint32_t>>;

// The generator's value at draw n after the seed.
int32_t DrawAt(int32_t n) {
  // Reseeding throws away the generator's current position. Anything that depends on where an
  // entry left it has to be read before the first call.
  ZanSeedRand(kSeed);
  for (int32_t i = 0; i < n; ++i) {
    ZanRand();
  }
  return ZanRand();
}

// How many draws were taken since the seed: where the next three values stand in the sequence.
int32_t DrawsSinceSeed() {
  // Taken before DrawAt reseeds. A braced list is evaluated left to right, which keeps the three
  // values in sequence order.
  const std::array<int32_t, 3> next = {ZanRand(), ZanRand(), ZanRand()};
  // Three values in a row are compared because a single one could repeat by chance. After an entry
  // with 7 draws, next holds draws 7, 8 and 9, so n = 7 matches. No match below 200 gives -1.
  for (int32_t n = 0; n < 200; ++n) {
    if (DrawAt(n) == next[0] && DrawAt(n + 1) == next[1] && DrawAt(n + 2) == next[2]) {
      return n;
    }
  }
  return -1;
}

// Turns a row's actions into tuples that compare with QueuedNow, keeping the row's order. Each
// spread delay reseeds the generator, so call this only once the draws have been counted.
Queue Expected(const std::vector<Act>& acts) {
  Queue out;
  for (const Act& a : acts) {
    // The cast makes the modulo unsigned, which keeps the added part within 0 to range - 1.
    const uint32_t delay =
        a.draw < 0 ? a.delay : a.delay + static_cast<uint32_t>(DrawAt(a.draw)) % a.range;
    // The bonus marker is swapped for the live value here, so a row cannot expect a real parameter
    // of -1.
    out.emplace_back(a.type, a.param == kBonus ? PerfectBonus() : a.param, delay);
  }
  return out;
}

// Reads the slots in index order and skips the free ones, so gaps do not matter but the order of
// the actions does. Type, first parameter and delay are all that is compared.
Queue QueuedNow() {
  Queue out;
  for (size_t i = 0; i < kParkedHide; ++i) {
    const QueuedAction& a = g_ActionMgr.At(i);
    if (a.nType != CActionMgr::kFree) {
      out.emplace_back(a.nType, a.nParam1, a.dwDelay);
    }
  }
  return out;
}

class PlaySubEntryTest : public PlayStateTest, public ::testing::WithParamInterface<EntryCase> {
protected:
  // Lays the row's setting over a game that is already running. A failed ship check returns from
  // this method only, which is why the caller wraps it in ASSERT_NO_FATAL_FAILURE.
  void Prepare(const Setting& s) {
    g_CurrentLevel = s.level;
    g_StartLevel = s.startLevel != 0 ? s.startLevel : s.level;
    g_FeatureMgr.SetProgressLevel(s.level);
    if (s.shopUnlock >= 0) {
      g_FeatureMgr.SetUnlockLevel(CFeatureMgr::kEntryShopAndSingle, s.shopUnlock);
    }
    g_bRetry = s.retry ? 1 : 0;
    g_bResuming = s.resuming ? 1 : 0;
    g_bGameOver = 0;
    // Docking comes before the queue is cleared, so nothing it may queue is taken for the entry's
    // work.
    if (s.ship) {
      Play().DockNextShip();
      CShipInst* ship = g_ShipMgr.GetActiveShipInst();
      ASSERT_NE(ship, nullptr);
      // The pre-pass rows with a ship expect these 3 holes in both shipped counts, which are set
      // to 0 below.
      ship->m_nIsolatedHoles = 3;
      // With the quick flag set, the pre-pass row expects item 10 to leave at 5100 ms instead of
      // 8100.
      ship->m_Rumble.bQuick = s.quick;
    }
    g_GameStats.m_nShippedHoles = 0;
    g_LevelStats.m_nShippedHoles = 0;
    // A switch still pending from the game's start would otherwise look like the entry's own in
    // rows that expect none.
    Play().Fields().pendingSubState = 0;
    g_ActionMgr.Clear();
    // Items 77 and 78 lie outside the 1 to 20 that the rows use, so the parked records cannot be
    // confused with an entry's items.
    g_ActionMgr.Slot(kParkedShow) = QueuedAction{CActionMgr::kShowItem, 77, 0, 0, 0, 9000};
    g_ActionMgr.Slot(kParkedHide) = QueuedAction{CActionMgr::kHideItem, 78, 0, 0, 0, 9000};
    // Starting the game has already written a save. With it gone, a file found after the entry was
    // written by the entry.
    DeleteCurrentSaveFile();
  }
};

TEST_P(PlaySubEntryTest, QueuesSwitchesAndDrawsAsItsRowSays) {
  const EntryCase& c = GetParam();
  ASSERT_TRUE(StartGame(c.setting.mode, 2));
  ASSERT_NO_FATAL_FAILURE(Prepare(c.setting));
  // Read after Prepare, because a row with levelAfter 0 expects the row's own level to stay, not
  // the 2 the game was started at.
  const int32_t level = g_CurrentLevel;
  // Seeded as late as possible, so draws made while the game starts or the ship docks do not shift
  // the count.
  ZanSeedRand(kSeed);
  TraceCapture log;
  ASSERT_TRUE(Play().SetSub(c.entry));
  const uint32_t now = g_dwGameTime;
  const Outcome& o = c.outcome;
  // Has to come before Expected, which reseeds the generator and so loses the position the entry
  // left.
  const int32_t draws = DrawsSinceSeed();
  if (o.draws >= 0) {
    EXPECT_EQ(draws, o.draws);
  }
  EXPECT_EQ(QueuedNow(), Expected(c.queued));
  EXPECT_EQ(g_ActionMgr.At(kParkedShow).nType == CActionMgr::kFree, o.removesShows);
  EXPECT_EQ(g_ActionMgr.At(kParkedHide).nType, CActionMgr::kHideItem);
  const PlayStateFields& f = Play().Fields();
  EXPECT_EQ(f.pendingSubState, o.pendingSub);
  if (o.pendingSub != 0) {
    EXPECT_EQ(f.pendingDueTime - now, o.pendingInMs);
  }
  EXPECT_EQ(SaveFileExists(c.setting.mode), o.saves);
  EXPECT_EQ(g_CurrentLevel, o.levelAfter != 0 ? o.levelAfter : level);
  EXPECT_EQ(g_bGameOver != 0, o.gameOver);
  // The flag has to survive the other entries: the tween and intro rows that set it still expect
  // it afterwards.
  EXPECT_EQ(g_bRetry != 0,
            c.setting.retry && c.entry != kPlaySubStatePlay && c.entry != kPlaySubStateReset)
      << "play and the reset end a retry";
  EXPECT_EQ(g_GameStats.m_nShippedHoles, o.shippedHoles);
  EXPECT_EQ(g_LevelStats.m_nShippedHoles, o.shippedHoles);
  const std::string text = log.Text();
  EXPECT_NE(text.find(c.enterLine), std::string::npos) << text;
  EXPECT_NE(text.find(c.exitLine), std::string::npos) << text;
  // Both flags are globals that the next test would otherwise inherit.
  g_bRetry = 0;
  g_bResuming = 0;
}

using C = CActionMgr;

// A row gives the label, the sub-state id, the setting, the expected queue, the outcome, and the
// enter and exit texts. Actions must be listed in slot order. Labels must stay distinct, since the
// test names are made from them and gtest wants those unique.
const std::vector<EntryCase>& EntryCases() {
  // Neighbouring rows often differ in one condition. At level 6 with start level 1, item 16 waits
  // 7500 ms; starting on level 6 or retrying brings it back to 100. Item 18 appears at level 4 but
  // not once the shop's unlock level is 0. Play at delivery level 1 takes seven draws although
  // only 1, 3, 4 and 6 time an item, so leaving out an unused draw would shift the later delays.
  // Passing level 5 leads to 6, while 999 stays 999.
  static const std::vector<EntryCase> cases = {
      {"reset flows into the tween", 1, {.level = 3}, {Show(13, 100), Show(14, 100), Show(15, 100),
       Show(16, 100), Show(19, 100), Do(C::kDarkenOn, 750)}, {.draws = -1, .saves = true},
       "CPlayState::SetSub_Reset() - Enter (Level = 3, PlayMode = Delivery)\n",
       "CPlayState::SetSub_Level_Tween() - Exit\nCPlayState::SetSub_Reset() - Exit\n"},
      {"relax retry reset goes straight to the intro", 1,
       {.mode = kPlayModeRelax, .level = 4, .retry = true}, {},
       {.pendingSub = 10, .pendingInMs = 100, .draws = -1, .saves = true},
       "CPlayState::SetSub_Reset() - Enter (Level = 4, PlayMode = Casual)\n",
       "CPlayState::SetSub_Level_Tween() - Exit (Relax mode retry, early exit)\n"},
      {"tween delivery level 1", 16, {.level = 1},
       {Show(13, 250), Show(15, 250), Do(C::kDarkenOn, 750)}, {.saves = true},
       "CPlayState::SetSub_Level_Tween() - Enter\n", "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween delivery level 2 before the shop", 16, {.level = 2},
       {Show(13, 100), Show(14, 100), Show(15, 100), Show(16, 100), Do(C::kDarkenOn, 750)},
       {.saves = true}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween delivery level 4 with the shop", 16, {.level = 4},
       {Show(13, 100), Show(14, 100), Show(15, 100), Show(16, 100), Show(18, 100),
        Show(19, 100), Do(C::kDarkenOn, 750)},
       {.saves = true}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween shop entry 0 never opens", 16, {.level = 4, .shopUnlock = 0},
       {Show(13, 100), Show(14, 100), Show(15, 100), Show(16, 100), Show(19, 100),
        Do(C::kDarkenOn, 750)},
       {.saves = true}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween new destination waits with the start", 16, {.level = 6, .startLevel = 1},
       {Show(13, 100), Show(14, 100), Show(15, 100), Show(16, 7500), Show(18, 100),
        Show(19, 100), Do(C::kDarkenOn, 750)},
       {.saves = true}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween new destination on the start level", 16, {.level = 6},
       {Show(13, 100), Show(14, 100), Show(15, 100), Show(16, 100), Show(18, 100),
        Show(19, 100), Do(C::kDarkenOn, 750)},
       {.saves = true}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween new destination on a retry", 16, {.level = 6, .startLevel = 1, .retry = true},
       {Show(13, 100), Show(14, 100), Show(15, 100), Show(16, 100), Show(18, 100),
        Show(19, 100), Do(C::kDarkenOn, 750)},
       {.saves = true}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween resumed takes no save", 16, {.level = 2, .resuming = true},
       {Show(13, 100), Show(14, 100), Show(15, 100), Show(16, 100), Do(C::kDarkenOn, 750)},
       {}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween relax level 1", 16, {.mode = kPlayModeRelax, .level = 1},
       {Show(15, 500), Show(20, 500), Do(C::kDarkenOn, 750)}, {.saves = true},
       "CPlayState::SetSub_Level_Tween() - Enter\n", "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween relax level 3", 16, {.mode = kPlayModeRelax, .level = 3},
       {Show(15, 100), Show(19, 100), Show(20, 100), Do(C::kDarkenOn, 750)},
       {.saves = true}, "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit\n"},
      {"tween relax retry", 16, {.mode = kPlayModeRelax, .level = 3, .retry = true}, {},
       {.pendingSub = 10, .pendingInMs = 100, .saves = true},
       "CPlayState::SetSub_Level_Tween() - Enter\n",
       "CPlayState::SetSub_Level_Tween() - Exit (Relax mode retry, early exit)\n"},
      {"intro delivery", 10, {.level = 2, .retry = true}, TweenItemsLeave(),
       {.pendingSub = 2, .pendingInMs = 3000, .draws = -1},
       "CPlayState::SetSub_Intro_Level() - Enter\n", "CPlayState::SetSub_Intro_Level() - Exit\n"},
      {"intro relax", 10, {.mode = kPlayModeRelax, .level = 2}, TweenItemsLeave(),
       {.pendingSub = 2, .pendingInMs = 3000, .draws = -1},
       "CPlayState::SetSub_Intro_Level() - Enter\n", "CPlayState::SetSub_Intro_Level() - Exit\n"},
      // Level 1 has items 1, 2, 7, 9 and 10; 7 waits for level 2 but draws.
      {"play delivery level 1", 2, {.level = 1, .retry = true},
       {Do(C::kDockNextShip, 500), Show(1, 2100), ShowSpread(2, 1), ShowSpread(9, 3),
        ShowSpread(10, 4), ShowSpread(12, 6), Do(C::kNextMusicTrack, 250)},
       {.draws = 7}, "CPlayState::SetSub_Play() - Enter\n", "CPlayState::SetSub_Play() - Exit\n"},
      {"play delivery level 20", 2, {.level = 20},
       {Do(C::kDockNextShip, 500), Show(1, 2100), ShowSpread(2, 1), ShowSpread(4, 2),
        ShowSpread(5, 3), ShowSpread(6, 4), Show(7, 2250), ShowSpread(8, 6), ShowSpread(9, 7),
        ShowSpread(10, 8), ShowSpread(12, 10), Do(C::kNextMusicTrack, 250)},
       {.draws = 11}, "CPlayState::SetSub_Play() - Enter\n", "CPlayState::SetSub_Play() - Exit\n"},
      {"play relax", 2, {.mode = kPlayModeRelax, .level = 5},
       {Do(C::kDockNextShip, 500), ShowSpread(1, 0), ShowSpread(9, 1), ShowSpread(10, 2),
        ShowSpread(11, 3), ShowSpread(12, 4), Do(C::kNextMusicTrack, 250)},
       {.draws = 5}, "CPlayState::SetSub_Play() - Enter\n", "CPlayState::SetSub_Play() - Exit\n"},
      {"perfect", 7, {.level = 2}, {Do(C::kAddPoints, 1000, kBonus)},
       {.removesShows = true}, "CPlayState::SetSub_Perfect() - Enter\n",
       "CPlayState::SetSub_Level_Perfect() - Exit\n"},
      {"prepass with a ship", 5, {.level = 2, .ship = true}, HudLeaves(8100),
       {.draws = 12, .removesShows = true, .shippedHoles = 3},
       "CPlayState::SetSub_Level_PrePass() - Enter\n",
       "CPlayState::SetSub_Level_PrePass() - Exit\n"},
      {"prepass with a quick ship", 5, {.level = 2, .ship = true, .quick = true}, HudLeaves(5100),
       {.draws = 12, .removesShows = true, .shippedHoles = 3},
       "CPlayState::SetSub_Level_PrePass() - Enter\n",
       "CPlayState::SetSub_Level_PrePass() - Exit\n"},
      {"prepass relax without a ship", 5, {.mode = kPlayModeRelax, .level = 2}, HudLeaves(8100),
       {.draws = 12, .removesShows = true}, "CPlayState::SetSub_Level_PrePass() - Enter\n",
       "CPlayState::SetSub_Level_PrePass() - Exit\n"},
      {"pass", 8, {.level = 5}, {Do(C::kCloseDoors, 2000)},
       {.pendingSub = 1, .pendingInMs = 3500, .levelAfter = 6},
       "CPlayState::SetSub_Level_Pass() - Enter\n", "CPlayState::SetSub_Level_Pass() - Exit\n"},
      {"pass the last level", 8, {.level = 999}, {Do(C::kCloseDoors, 2000)},
       {.pendingSub = 1, .pendingInMs = 3500, .levelAfter = 999},
       "CPlayState::SetSub_Level_Pass() - Enter\n", "CPlayState::SetSub_Level_Pass() - Exit\n"},
      {"fail", 9, {.level = 2},
       {Do(C::kShipFail, 500), Do(C::kCloseDoors, 2500), Do(C::kSound, 4500, 9),
        Do(C::kTweenAmbient, 22000)},
       {.removesShows = true}, "CPlayState::SetSub_Level_Fail() - Enter\n",
       "CPlayState::SetSub_Level_Fail() - Exit\n"},
      {"game over delivery", 13, {.level = 2},
       {Show(14, 750), Show(17, 500), Do(C::kDarkenOn, 750)}, {.saves = true, .gameOver = true},
       "CPlayState::SetSub_Over_Retry() - Enter\n", "CPlayState::SetSub_Over_Retry() - Exit\n"},
      {"game over relax resumed", 13, {.mode = kPlayModeRelax, .level = 2, .resuming = true},
       {Show(17, 500), Do(C::kDarkenOn, 750)}, {.gameOver = true},
       "CPlayState::SetSub_Over_Retry() - Enter\n", "CPlayState::SetSub_Over_Retry() - Exit\n"},
      {"final game over", 15, {.level = 2}, {}, {},
       "CPlayState::SetSub_Over_Final() - Enter\n", "CPlayState::SetSub_Over_Final() - Exit\n"},
  };
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Entries, PlaySubEntryTest, ::testing::ValuesIn(EntryCases()),
                         ZanNameFromLabel());

struct FinalCase {
  const char* name;
  // Added to a fresh game's score of 0, so it is also the score the inserted row must show.
  int32_t score;
};

class PlayFinalTest : public PlayStateTest, public ::testing::WithParamInterface<FinalCase> {};

// The final game over puts the game's score in whatever it is: a game ending at 0 gets no row,
// and no earlier game's row stays marked as the last one.
TEST_P(PlayFinalTest, TheFinalGameOverInsertsTheScoreWhateverItIs) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  // Without a save beforehand, its absence after the final game over would prove nothing.
  ASSERT_TRUE(SaveFileExists(kPlayModeDelivery)) << "the tween saved the game";
  g_LastInsertedHighScore = LastInsertedHighScore{};
  // A stale mark is planted on purpose. With a score of 0 the entry must clear it; with 1234 the
  // mark must come with this game's own guid and score.
  g_LastInsertedHighScore.bValid = true;
  g_Player.AddScore(GetParam().score);
  ASSERT_TRUE(Play().SetSub(kPlaySubStateOverFinal));
  EXPECT_FALSE(SaveFileExists(kPlayModeDelivery));
  EXPECT_EQ(g_LastInsertedHighScore.bValid, GetParam().score != 0);
  if (GetParam().score != 0) {
    EXPECT_EQ(g_LastInsertedHighScore.row.gameGuid, std::string(g_sGameGuid));
    EXPECT_EQ(g_LastInsertedHighScore.row.score, GetParam().score);
  }
  m_pSim->RunFrames(1);
  EXPECT_TRUE(m_pSim->Saw(40010)) << "back to the title";
}

INSTANTIATE_TEST_SUITE_P(Scores, PlayFinalTest,
                         ::testing::Values(FinalCase{"no score", 0}, FinalCase{"a score", 1234}),
                         ZanNameFromLabel());

// A play state that is not the running one leaves the running one's belt controls alone.
TEST_F(PlayStateTest, AStrayResetMakesNoDumpButton) {
  for (int32_t frame = 1; frame <= 6; ++frame) {
    // The button's six frames are registered before the game starts, so that the running state can
    // make its dump button. The check after the start confirms that it did, which gives the later
    // absence its meaning.
    g_ZanKel.m_pImageMgr->AddEmptyImage(20, 20, "GAME_BELT_BUTTONS_DUMP", frame, 255);
  }
  ASSERT_TRUE(StartGame(kPlayModeRelax, 2));
  CZanGui& gui = Play().Gui();
  ASSERT_NE(gui.FindCtrl(kCmdBeltDump), nullptr);
  // With the button gone, a stray reset that reached the running screen's controls would show up
  // as a new one.
  gui.RemoveCtrl(gui.FindCtrl(kCmdBeltDump));
  CPlayState stray;
  stray.SetSub(kPlaySubStateReset);
  EXPECT_EQ(gui.FindCtrl(kCmdBeltDump), nullptr);
}

TEST_F(PlayStateTest, TheShipLoadTimingSwitchBuildsOneShipAndShowsItsTime) {
  // The message box count is global, so it is reset before exactly one box is expected.
  ResetMessageBoxForTests();
  // Lives outside the block so that the result can be checked after the switch's scope has ended.
  bool started = false;
  {
    const ScopedGlobal timeShipLoad(g_bTimeShipLoad, true);
    started = StartGame(kPlayModeDelivery, 3);
  }
  ASSERT_TRUE(started);
  EXPECT_EQ(g_ShipMgr.GetCache().GetCount(), 1);
  EXPECT_EQ(GetMessageBoxCount(), 1);
  EXPECT_EQ(GetLastMessageBoxCaption(), "Dev: Time Ship Load");
  // regex_match has to cover the whole text, so extra words or a missing final newline fail.
  EXPECT_TRUE(std::regex_match(GetLastMessageBoxText(),
                               std::regex("Loaded and rendered one ship in [0-9]+ milliseconds\n")))
      << GetLastMessageBoxText();
}

// A refused id makes SetSub return false and leaves the sub-state at 0, not at the one that was
// active before.
struct SwitchCase {
  int32_t nSubState;
  bool bEntered;
  const char* trace;
};

// SwitchCase has no name member, so the constrained PrintTo template above does not apply to it.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "sub-state " << c.nSubState; }

class PlaySubSwitchTest : public PlayStateTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PlaySubSwitchTest, OnlyAnIdWithAnEntryIsEntered) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 3));
  const SwitchCase& c = GetParam();
  // The time and the pause screen get values that a switch must change, so a refused id is seen to
  // reset them as well.
  Play().Fields().subStateTime = 500;
  g_bPauseScreen = true;
  TraceCapture log;
  EXPECT_EQ(Play().SetSub(c.nSubState), c.bEntered);
  EXPECT_EQ(Play().Fields().subState, c.bEntered ? c.nSubState : 0);
  EXPECT_EQ(g_PlaySubState, c.bEntered ? c.nSubState : 0)
      << "gameplay sees the sub-state entered, and none after a refused switch";
  EXPECT_EQ(Play().Fields().subStateTime, 0u);
  EXPECT_FALSE(g_bPauseScreen) << "every switch ends the pause screen";
  EXPECT_NE(log.Text().find(c.trace), std::string::npos) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Ids, PlaySubSwitchTest,
    ::testing::Values(SwitchCase{0, false, ""}, SwitchCase{3, false, ""},
                      SwitchCase{4, false, ""}, SwitchCase{6, false, ""},
                      SwitchCase{11, false, ""}, SwitchCase{14, false, ""},
                      SwitchCase{42, false, ""},
                      SwitchCase{12, true,
                                 "CPlayState::SetSub_Transition() - Enter\n"
                                 "CPlayState::SetSub_Transition() - EXIT\n"},
                      SwitchCase{99, true,
                                 "CPlayState::SetSub_Exiting() - Enter\n"
                                 "CPlayState::SetSub_Exiting() - EXIT\n"}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) {
      // gtest allows only letters, digits and underscores in these names, so id 42 becomes Sub42.
      return "Sub" + std::to_string(info.param.nSubState);
    });

// Accepts eleven groups of upper-case hex digits, joined by ten hyphens and put in braces. A group
// may have any length from one digit up, so the shape is checked but not the widths.
bool IsGameGuid(const std::string& text) {
  return std::regex_match(text, std::regex("\\{([0-9A-F]+-){10}[0-9A-F]+\\}"));
}

// How the play screen is entered.
enum class Entry { FromTitle, FromPlay, Resumed };

struct InitCase {
  const char* name;
  Entry entry;
  // The long slide; else the short cross-fade.
  bool slide;
  // Only a resume keeps the guid, because the guid is part of the save that is loaded. Both fresh
  // starts must produce a different one.
  bool sameGuid;
};

class PlayInitTest : public PlayStateTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(PlayInitTest, TheEntryPicksTheTransitionAndTheGameIdentity) {
  const InitCase& c = GetParam();
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  const std::string before = g_sGameGuid;
  // Drops the cues of the first start, so that those found below belong to the entry under test.
  m_pSim->Cues().Clear();
  if (c.entry == Entry::FromTitle) {
    ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1));
    ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  } else if (c.entry == Entry::FromPlay) {
    // The play command is sent while the play screen is already up, so the screen is replaced by a
    // new game without a stop in between.
    SendOverTransition(kCmdPlay);
  } else {
    ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1)) << "leaving writes the tween's save";
    SendOverTransition(40150);
  }
  ASSERT_NE(g_pPlayState, nullptr);
  EXPECT_EQ(Cued("GAME_TRANSITIONS_SLIDE"), c.slide) << "the slide sounds before it";
  EXPECT_EQ(Cued("GAME_TRANSITIONS_SLIDEEND"), c.slide) << "and after it";
  EXPECT_TRUE(IsGameGuid(g_sGameGuid)) << g_sGameGuid;
  EXPECT_EQ(before == g_sGameGuid, c.sameGuid);
}

INSTANTIATE_TEST_SUITE_P(Entries, PlayInitTest,
                         ::testing::Values(InitCase{"from the title", Entry::FromTitle, true,
                                                    false},
                                           InitCase{"from play", Entry::FromPlay, false, false},
                                           InitCase{"resumed", Entry::Resumed, false, true}),
                         ZanNameFromLabel());

// How the game stands when the play screen is left.
enum class Leaving { InTheTween, MidLevel, AtGameOver, AfterAFailedResume };

struct TermCase {
  const char* name;
  Leaving leaving;
  bool saves;
};

class PlayTermTest : public PlayStateTest, public ::testing::WithParamInterface<TermCase> {
protected:
  // The path follows g_PlayMode at the time of the call, so the marker and the later check meet in
  // one file only while the mode stays the same.
  static std::string SavePath() {
    std::string path;
    EXPECT_TRUE(BuildSaveFileName(g_PlayMode, &path));
    return path;
  }
  // Opening the stream truncates the save that is there. The temporary closes at the end of the
  // statement, so the marker is in the file before the play screen is left.
  static void WriteMarker() { std::ofstream(SavePath(), std::ios::binary) << "marker"; }
  // A file that cannot be opened reads as empty text, which also differs from the marker. The size
  // check at the end of the test tells a real save from that.
  static std::string FileText() {
    std::ifstream in(SavePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_P(PlayTermTest, LeavingWritesOnlyAGoodSnapshotOfARunningGame) {
  const TermCase& c = GetParam();
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  if (c.leaving == Leaving::MidLevel) {
    ASSERT_TRUE(PlayWithShip());
  } else if (c.leaving == Leaving::AtGameOver) {
    g_bGameOver = 1;
  } else if (c.leaving == Leaving::AfterAFailedResume) {
    ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1));
    // A save made of zeros cannot be resumed. The play screen still comes up, but in sub-state 0.
    g_SaveBuffer.fill(0);
    ASSERT_TRUE(WriteSaveFile());
    // Cleared so that a game-over flag cannot be the reason why nothing is saved in this case.
    g_bGameOver = 0;
    SendOverTransition(40150);
    ASSERT_NE(g_pPlayState, nullptr);
    ASSERT_EQ(Play().Fields().subState, 0) << "the resume failed";
  }
  // Comes after the setup, because starting and leaving a game write the save themselves. An
  // untouched marker then shows that the last leaving wrote nothing.
  WriteMarker();
  TraceCapture log;
  ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1));
  EXPECT_EQ(FileText() != "marker", c.saves);
  EXPECT_EQ(log.Text().find("CPlayState::Term() - Auto-saving the game data...\n") !=
                std::string::npos,
            c.saves);
  if (c.saves) {
    EXPECT_EQ(FileText().size(), kSaveBufferSize);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlayTermTest,
    ::testing::Values(TermCase{"in the tween", Leaving::InTheTween, true},
                      TermCase{"mid level", Leaving::MidLevel, true},
                      TermCase{"at game over", Leaving::AtGameOver, false},
                      TermCase{"after a failed resume", Leaving::AfterAFailedResume, false}),
    ZanNameFromLabel());

}  // namespace

namespace {

// Reads four bytes with the lowest first: hex 44 33 22 11 gives 0x11223344. The top byte is made
// unsigned before its shift, because 0x80 or more shifted by 24 does not fit a signed int.
int32_t IntAt(const uint8_t* at) {
  return static_cast<int32_t>(at[0] | (at[1] << 8) | (at[2] << 16) |
                              (static_cast<uint32_t>(at[3]) << 24));
}

// Every play field given a value of its own: the snapshot closes with all 57 at their offsets,
// and a load puts them back but the music track.
TEST_F(PlayStateTest, ThePlayFieldsKeepTheirOffsetsAndLoadBackButTheMusicTrack) {
  ASSERT_TRUE(StartGame(kPlayModeRelax, 2));
  const int32_t level = g_CurrentLevel;
  PlayStateFields& f = Play().Fields();
  g_StartLevel = 3;
  g_RelaxShipsLeft = 11;
  g_LevelStartTime = 12345;
  g_bCheatsUsed = 1;
  // Dev mode is set through its global and not through f, which is why the expected copy further
  // down sets bDevMode by hand.
  const ScopedGlobal devMode(g_bDevMode, true);
  f.bGameRunning = 1;
  f.bPrimaryClick = 1;
  f.bSecondaryClick = 0;
  f.bKeySeen = 1;
  g_bLevelDecided = 0;
  g_bLevelFailed = 1;
  g_bRetry = 0;
  g_bBackdropLoaded = 1;
  // This value must not reach the snapshot: 999 stands at no offset in the table, and the load is
  // expected to give 0.
  f.clickBlockTime = 999;
  g_GameStartTime = FILETIME{0x11223344, 0x55667788};
  std::snprintf(g_sGameGuid, kGameGuidSize, "{GAME-GUID}");
  g_LevelTimeLeft = 45000;
  g_LevelPlayTime = 6000;
  g_MusicTrack = 3;
  f.subState = kPlaySubStatePlay;
  f.subStateTime = 777;
  f.pendingSubState = kPlaySubStateLevelPrePass;
  f.pendingDueTime = 8888;
  f.delayedCommand = 40203;
  f.delayedCommandDueTime = 9999;
  f.clickSubState = kPlaySubStateIntroLevel;
  f.clickCommand = 40286;
  f.clickCommandParam = 4;
  f.spare = {21, 22, 23, 24, 25};
  f.goalMetShown = 1;
  f.hurrySignShown = 0;
  f.tenSecondSignShown = 1;
  f.lastMomentSignShown = 0;
  f.arrowsShown = 2;
  const uint8_t* end = Play().Save();
  ASSERT_NE(end, nullptr);
  // Save returns the end of the written data, so the block is found by stepping back 57 * 4 = 228
  // bytes. The guid text counts as 16 of the 57: it fills bytes 76 to 139, between 19 values
  // before it and 22 after it.
  const uint8_t* fields = end - 228;
  // The values are written out so that a moved field or a renumbered sub-state shows. The 2, 5 and
  // 10 at offsets 152, 160 and 176 are play, pre-pass and intro, and the low half of the FILETIME
  // at 68 precedes the high half at 72.
  const std::vector<std::pair<size_t, int32_t>> offsets = {
      {0, level},       {4, 3},         {8, 11},       {12, 1},       {16, 12345},
      {20, 1},          {24, 1},        {28, 0},       {32, 1},       {36, 1},
      {40, 0},          {44, 1},        {48, 0},       {52, 1},       {56, 0},
      {60, 1},          {64, 0},        {68, 0x11223344}, {72, 0x55667788},
      {140, 45000},     {144, 6000},    {148, 3},      {152, 2},      {156, 777},
      {160, 5},         {164, 8888},    {168, 40203},  {172, 9999},   {176, 10},
      {180, 40286},     {184, 4},       {188, 21},     {192, 22},     {196, 23},
      {200, 24},        {204, 25},      {208, 1},      {212, 0},      {216, 1},
      {220, 0},         {224, 2}};
  for (const auto& [offset, value] : offsets) {
    EXPECT_EQ(IntAt(fields + offset), value) << "offset " << offset;
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields + 76)), "{GAME-GUID}");
  // The tag's text starts 260 bytes before the first play field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields - 260)), "g_GoalMgr")
      << "the fields follow the last section's closing tag";

  // Copied before the wipe. The fields and several globals then get other values, so that a match
  // after the load can come only from the snapshot.
  const PlayStateFields saved = f;
  f = PlayStateFields{};
  g_bDevMode = false;
  g_StartLevel = 1;
  g_LevelTimeLeft = 0;
  g_MusicTrack = 1;
  g_sGameGuid[0] = 0;
  ASSERT_NE(Play().Load(), nullptr);
  PlayStateFields expected = saved;
  expected.bDevMode = 1;
  expected.clickBlockTime = 0;
  EXPECT_EQ(f, expected) << "every field read back, the click-block time as written";
  EXPECT_TRUE(g_bDevMode);
  EXPECT_EQ(g_StartLevel, 3);
  EXPECT_EQ(g_LevelTimeLeft, 45000u);
  EXPECT_EQ(std::string(g_sGameGuid), "{GAME-GUID}");
  EXPECT_EQ(g_PlaySubState, kPlaySubStatePlay);
  // The snapshot does hold track 3, at offset 148, yet the load must leave the 1 set above.
  EXPECT_EQ(g_MusicTrack, 1) << "the music goes on as it is";
}

}  // namespace
