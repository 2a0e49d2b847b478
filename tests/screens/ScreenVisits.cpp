#include "ScreenVisits.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "ScreenDriver.h"
#include "ScreenJudge.h"

namespace {

// Generous: under the whole test run the sanitized program may take long over each step.
constexpr int kStartMs = 180000;
constexpr int kArriveMs = 60000;
constexpr int kSkipEveryMs = 3000;

using Reach = std::function<bool(CScreenDriver&)>;

constexpr int kTries = 3;

// Clicks the control once it shows, then waits for the item that shows the next screen. On a
// loaded machine a click may come while a dialog still fades in and be dropped: while the control
// still shows and the next screen has not come, it is clicked again.
Reach ClickTo(const char* control, const char* role, const char* arrives) {
  return [=](CScreenDriver& d) {
    if (!d.WaitFor("control", control, kArriveMs)) {
      return false;
    }
    for (int tries = 0; tries < kTries; ++tries) {
      if (!d.Click("control", control)) {
        return d.WaitFor(role, arrives, kArriveMs);
      }
      if (d.WaitFor(role, arrives, kArriveMs / kTries)) {
        return true;
      }
    }
    return false;
  };
}

// Leaves a dialog by the control, back to the screen under it (clicked again as above).
Reach Close(const char* control, const char* panel) {
  return [=](CScreenDriver& d) {
    // A dialog shown again after one over it closed comes back before its controls do.
    if (!d.WaitFor("control", control, kArriveMs)) {
      return false;
    }
    for (int tries = 0; tries < kTries; ++tries) {
      if (!d.Click("control", control)) {
        return d.WaitGone("panel", panel, kArriveMs);
      }
      if (d.WaitGone("panel", panel, kArriveMs / kTries)) {
        return true;
      }
    }
    return false;
  };
}

Reach Then(Reach first, Reach second) {
  return [=](CScreenDriver& d) { return first(d) && second(d); };
}

constexpr const char* kNextPage = "GAME_LAYOUT_ITEMS_TWEEN_TABLET_NAV_RIGHTARROW";
constexpr const char* kStart = "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_START";
constexpr int kMostPages = 8;

// Turns the tablet's pages until the level's START shows with the last one.
bool PagesToStart(CScreenDriver& d) {
  for (int page = 0; page < kMostPages; ++page) {
    if (d.Settled().Find("control", kStart) != nullptr) {
      return true;
    }
    d.Click("control", kNextPage);
  }
  return false;
}

// A click skips the logo; one that comes while the logo still loads is dropped, so it is clicked
// again until the title's last button has come in.
bool SkipLogo(CScreenDriver& d) {
  for (int waited = 0; waited < kStartMs; waited += kSkipEveryMs) {
    d.ClickAt(5, 5);
    if (d.WaitFor("control", "TITLE_BUTTONS_EXIT", kSkipEveryMs)) {
      return true;
    }
  }
  return false;
}

constexpr const char* kMenuButton = "GAME_LAYOUT_ITEMS_MENU_BUTTON";
constexpr const char* kTip = "GAME_DIALOGS_PANES_TIPS";
constexpr const char* kTipContinue = "GAME_DIALOGS_BUTTONS_TIPS_CONTINUE";
constexpr const char* kRetry = "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_RETRYLEVEL";
constexpr const char* kGameOver = "GAME_LAYOUT_ITEMS_TWEEN_GAMEOVER";
// The codes a player types in play: one passes the level at once, one turns the developer keys
// on (among them Shift+S, 500 points, and Shift+A, ten seconds off the level's clock).
constexpr const char* kPassCode = "drumbalek";
constexpr const char* kDeveloperCode = "yarbledovn";
constexpr const char* kDeveloperShift = "shift";
constexpr const char* kAddPoints = "s";
constexpr const char* kSkipTime = "a";
// From the longest level clock, five minutes, down to its last second.
constexpr int kSkipsToTimeUp = 40;
// The presses count only while a ship stands ready: they go on in rounds until the level fails
// (on a loaded machine many presses fall between two ships, so there are rounds to spare).
constexpr int kSkipRounds = 16;
constexpr int kSkipRoundMs = 3000;
// Once: the game gets a score, so that ending it puts a row into the high-score table, and the
// points stay short of the level's goal, which would pass the level when its time is up.
constexpr int kPointPresses = 1;

// Types the pass code once play has begun, then waits for the next level's tablet. A code typed
// while the level still starts is not read, so it is typed again while the tablet has not come.
bool PassLevel(CScreenDriver& d) {
  if (!d.WaitFor("control", kMenuButton, kArriveMs)) {
    return false;
  }
  for (int tries = 0; tries < kTries; ++tries) {
    d.Type(kPassCode);
    if (d.WaitFor("control", kStart, kArriveMs / kTries)) {
      return true;
    }
  }
  return false;
}

// The edge items as drawn: where each stands, in the order drawn.
std::string EdgePlaces(const DrawReport& r) {
  std::string places;
  for (const ReportItem& item : r.items) {
    if (item.role == "edge") {
      places += item.name + " " + Describe(item.drawn) + "\n";
    }
  }
  return places;
}

// Play's HUD items start to slide in between 2.1 and 4 seconds into play, each at a time of its
// own, so no two starts lie further apart than this.
constexpr int kHudStillMs = 3000;
// The game plays at most 100 ms of its time a frame: on a machine too slow for that, the same
// stillness must also span this many frames.
constexpr long kHudStillFrames = kHudStillMs / 100;

// Play has begun and its HUD has come in. Its items slide in over play's first seconds, and a
// dialog opened before they stand (the menu, a tip) stills them half in for as long as it is open.
// An item yet to start waits wholly off the screen, where nothing shows it is still due: the HUD
// stands once no edge item is cut and none has moved for longer than the gap between two starts.
bool HudIn(CScreenDriver& d) {
  if (!d.WaitFor("control", kMenuButton, kArriveMs)) {
    return false;
  }
  using Clock = std::chrono::steady_clock;
  std::string places;
  Clock::time_point since = Clock::now();
  long sinceFrame = 0;
  return d.WaitUntil(
      [&](const DrawReport& r) {
        std::string now = EdgePlaces(r);
        if (now != places || std::any_of(r.items.begin(), r.items.end(),
                                         [&r](const ReportItem& item) {
                                           return item.role == "edge" && IsCut(item, r);
                                         })) {
          places = std::move(now);
          since = Clock::now();
          sinceFrame = r.frame;
          return false;
        }
        return Clock::now() - since >= std::chrono::milliseconds(kHudStillMs) &&
               r.frame - sinceFrame >= kHudStillFrames;
      },
      kArriveMs);
}

// Starts the level from its tablet and waits for what shows it has begun.
Reach StartLevel(const char* role, const char* arrives) {
  return Then(PagesToStart, ClickTo(kStart, role, arrives));
}

// The level's first tip stops play until answered.
Reach StartToTip() { return StartLevel("panel", kTip); }

// A text of digits only: an amount drawn in picture digits.
bool IsAmount(const ReportItem& item) {
  return item.role == "text" && !item.name.empty() && !item.visible.Empty() &&
         std::all_of(item.name.begin(), item.name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Waits for an amount: the awards the tablet counts out after a passed level, a ranked row of
// the high-score table.
bool AmountShows(CScreenDriver& d) {
  return d.WaitUntil(
      [](const DrawReport& r) { return std::any_of(r.items.begin(), r.items.end(), IsAmount); },
      kArriveMs);
}

Reach PassToAwards() { return Then(PassLevel, AmountShows); }

// Lets the level's clock run out, as a player who packs nothing sees it: the developer keys give
// the game a score and take the clock down ten seconds a press, and the failed level ends in the
// Game Over panel.
bool RunOutOfTime(CScreenDriver& d) {
  if (!d.WaitFor("control", kMenuButton, kArriveMs)) {
    return false;
  }
  d.Type(kDeveloperCode);
  // The code takes effect once the game has read it, by a later frame.
  d.Settled();
  d.PressHeld(kDeveloperShift, kAddPoints, kPointPresses);
  for (int round = 0; round < kSkipRounds; ++round) {
    // A tip that comes up meanwhile (the hole a ship arrived with) stills the clock until it is
    // answered.
    if (d.Settled().Find("panel", kTip) != nullptr && !Close(kTipContinue, kTip)(d)) {
      return false;
    }
    d.PressHeld(kDeveloperShift, kSkipTime, kSkipsToTimeUp);
    if (d.WaitFor("panel", kGameOver, kSkipRoundMs)) {
      break;
    }
  }
  return d.WaitFor("control", kRetry, kArriveMs);
}

// The logo, then the title once a click has skipped the logo.
bool ReachTitle(CScreenDriver& d) { return d.WaitForLogo(kStartMs) && SkipLogo(d); }

// A new Delivery game from the title, in play on its first level.
Reach NewDeliveryInPlay() {
  return Then(Then(ClickTo("TITLE_BUTTONS_PLAY", "panel", "DIALOGS_MODESELECT_PANES"),
                   ClickTo("DIALOGS_MODESELECT_BUTTONS_DELIVERYNEW", "panel",
                           "GAME_LAYOUT_ITEMS_TWEEN_TABLET")),
              StartLevel("control", kMenuButton));
}

// The first minutes: every screen and dialog the title leads to, the first level in both modes
// and the in-game menu with its questions.
std::vector<ScreenVisit> FirstMinutes() {
  return {
      {"logo", [](CScreenDriver& d) { return d.WaitForLogo(kStartMs); }},
      {"title", SkipLogo},
      {"options", ClickTo("TITLE_BUTTONS_OPTIONS", "panel", "GAME_DIALOGS_PANES_OPTIONS")},
      {"change-player",
       Then(Close("GAME_DIALOGS_BUTTONS_CANCEL", "GAME_DIALOGS_PANES_OPTIONS"),
            ClickTo("TITLE_BUTTONS_CHANGEPLAYER", "panel", "DIALOGS_USERLIST_PANE"))},
      {"new-player", ClickTo("DIALOGS_USERLIST_BUTTONS_NEW", "panel", "DIALOGS_USERNAME_PANE")},
      {"delete-player",
       Then(Close("GAME_DIALOGS_BUTTONS_CANCEL", "DIALOGS_USERNAME_PANE"),
            ClickTo("DIALOGS_USERLIST_BUTTONS_DELETE", "panel", "GAME_DIALOGS_PANES_GENERIC"))},
      {"high-scores",
       Then(Then(Close("GAME_DIALOGS_BUTTONS_OK", "GAME_DIALOGS_PANES_GENERIC"),
                 Close("DIALOGS_USERLIST_BUTTONS_OK", "DIALOGS_USERLIST_PANE")),
            ClickTo("TITLE_BUTTONS_HIGHSCORES", "control", "SCORES_BUTTONS_MAINMENU"))},
      {"mode-select", Then(ClickTo("SCORES_BUTTONS_MAINMENU", "control", "TITLE_BUTTONS_PLAY"),
                           ClickTo("TITLE_BUTTONS_PLAY", "panel", "DIALOGS_MODESELECT_PANES"))},
      {"tablet", ClickTo("DIALOGS_MODESELECT_BUTTONS_DELIVERYNEW", "panel",
                         "GAME_LAYOUT_ITEMS_TWEEN_TABLET")},
      {"tablet-next-page", ClickTo(kNextPage, "panel", "GAME_LAYOUT_ITEMS_TWEEN_TABLET")},
      {"tablet-start", PagesToStart},
      {"play-delivery", Then(ClickTo(kStart, "control", kMenuButton), HudIn)},
      {"menu", ClickTo(kMenuButton, "panel", "GAME_DIALOGS_PANES_INGAMEMENU")},
      {"menu-options",
       ClickTo("GAME_DIALOGS_BUTTONS_OPTIONS", "panel", "GAME_DIALOGS_PANES_OPTIONS")},
      {"play-again", Close("GAME_DIALOGS_BUTTONS_CANCEL", "GAME_DIALOGS_PANES_OPTIONS")},
      {"end-game-question",
       Then(ClickTo(kMenuButton, "panel", "GAME_DIALOGS_PANES_INGAMEMENU"),
            ClickTo("GAME_DIALOGS_BUTTONS_ENDGAME", "panel", "GAME_DIALOGS_PANES_GENERIC"))},
      {"play-after-no", Close("GAME_DIALOGS_BUTTONS_NO", "GAME_DIALOGS_PANES_GENERIC")},
      {"quit-question",
       Then(ClickTo(kMenuButton, "panel", "GAME_DIALOGS_PANES_INGAMEMENU"),
            ClickTo("GAME_DIALOGS_BUTTONS_QUIT", "control", "GAME_DIALOGS_BUTTONS_QUITTOTITLE"))},
      {"quit-to-title",
       ClickTo("GAME_DIALOGS_BUTTONS_QUITTOTITLE", "control", "TITLE_BUTTONS_EXIT")},
      // The game left in play is kept: the mode select offers to resume it.
      {"mode-select-resume",
       ClickTo("TITLE_BUTTONS_PLAY", "control", "DIALOGS_MODESELECT_BUTTONS_DELIVERYRESUME")},
      {"relax-tablet",
       ClickTo("DIALOGS_MODESELECT_BUTTONS_RELAXNEW", "panel", "GAME_LAYOUT_ITEMS_TWEEN")},
      {"play-relax",
       Then(ClickTo("GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_CONTINUE", "control", kMenuButton), HudIn)},
  };
}

// A Delivery game played on: passed levels, their tips and the shop, a level whose clock runs
// out, its retry, the game ended with a score, and the destination map of a player who has come
// that far.
std::vector<ScreenVisit> Progress() {
  return {
      {"level-passed", Then(Then(ReachTitle, NewDeliveryInPlay()), PassToAwards())},
      {"play-level-2", Then(StartLevel("control", kMenuButton), HudIn)},
      {"belt-speed-tip", Then(PassLevel, StartToTip())},
      {"shop", Then(Close(kTipContinue, kTip), PassToAwards())},
      {"launch-tip", StartToTip()},
      {"play-level-4", Close(kTipContinue, kTip)},
      {"game-over", RunOutOfTime},
      {"retry", ClickTo(kRetry, "control", kStart)},
      {"tablet-menu", ClickTo("GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_MENU", "panel",
                              "GAME_DIALOGS_PANES_INGAMEMENU")},
      {"game-ended",
       Then(ClickTo("GAME_DIALOGS_BUTTONS_ENDGAME", "panel", "GAME_DIALOGS_PANES_GENERIC"),
            ClickTo("GAME_DIALOGS_BUTTONS_YES", "control", "TITLE_BUTTONS_EXIT"))},
      {"high-scores-ranked",
       Then(ClickTo("TITLE_BUTTONS_HIGHSCORES", "control", "SCORES_BUTTONS_MAINMENU"),
            AmountShows)},
      // A player who has reached the fourth level chooses where to start a new game.
      {"destination-map",
       Then(Then(ClickTo("SCORES_BUTTONS_MAINMENU", "control", "TITLE_BUTTONS_PLAY"),
                 ClickTo("TITLE_BUTTONS_PLAY", "panel", "DIALOGS_MODESELECT_PANES")),
            ClickTo("DIALOGS_MODESELECT_BUTTONS_DELIVERYNEW", "panel", "PATCH_DESTINATIONS_"))},
  };
}

}  // namespace

const std::vector<ScreenVisit>* ScreenWalk(const std::string& name) {
  static const std::map<std::string, std::vector<ScreenVisit>> walks = {
      {"start", FirstMinutes()}, {"progress", Progress()}};
  const auto found = walks.find(name);
  return found != walks.end() ? &found->second : nullptr;
}
