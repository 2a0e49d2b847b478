#include "ScreenVisits.h"

#include "ScreenDriver.h"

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

}  // namespace

const std::vector<ScreenVisit>& ScreenVisits() {
  static const std::vector<ScreenVisit> visits = {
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
      {"play-delivery", ClickTo(kStart, "control", "GAME_LAYOUT_ITEMS_MENU_BUTTON")},
      {"menu", ClickTo("GAME_LAYOUT_ITEMS_MENU_BUTTON", "panel", "GAME_DIALOGS_PANES_INGAMEMENU")},
      {"menu-options",
       ClickTo("GAME_DIALOGS_BUTTONS_OPTIONS", "panel", "GAME_DIALOGS_PANES_OPTIONS")},
      {"play-again", Close("GAME_DIALOGS_BUTTONS_CANCEL", "GAME_DIALOGS_PANES_OPTIONS")},
      {"end-game-question",
       Then(ClickTo("GAME_LAYOUT_ITEMS_MENU_BUTTON", "panel", "GAME_DIALOGS_PANES_INGAMEMENU"),
            ClickTo("GAME_DIALOGS_BUTTONS_ENDGAME", "panel", "GAME_DIALOGS_PANES_GENERIC"))},
      {"play-after-no", Close("GAME_DIALOGS_BUTTONS_NO", "GAME_DIALOGS_PANES_GENERIC")},
      {"quit-question",
       Then(ClickTo("GAME_LAYOUT_ITEMS_MENU_BUTTON", "panel", "GAME_DIALOGS_PANES_INGAMEMENU"),
            ClickTo("GAME_DIALOGS_BUTTONS_QUIT", "control", "GAME_DIALOGS_BUTTONS_QUITTOTITLE"))},
      {"quit-to-title",
       ClickTo("GAME_DIALOGS_BUTTONS_QUITTOTITLE", "control", "TITLE_BUTTONS_EXIT")},
      {"relax-tablet",
       Then(ClickTo("TITLE_BUTTONS_PLAY", "panel", "DIALOGS_MODESELECT_PANES"),
            ClickTo("DIALOGS_MODESELECT_BUTTONS_RELAXNEW", "panel", "GAME_LAYOUT_ITEMS_TWEEN"))},
      {"play-relax", ClickTo("GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_CONTINUE", "control",
                             "GAME_LAYOUT_ITEMS_MENU_BUTTON")},
  };
  return visits;
}
