/*
 * Lays out the in-game menu as one column whose entries depend on the play substate and the
 * options. Commands listed in kClosingIds close the dialog with that button as its answer, and the
 * rest go to the base class.
 */
#include "shell/dialogs/DialogInGameMenuState.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/settings/GameSettings.h"

namespace {

constexpr int32_t kColumnX = 141;

struct MenuButton {
  int32_t commandId;
  const char* imageSet;
};

constexpr int32_t kClosingIds[] = {kButtonResume,    kButtonOptions,   kButtonHelp,
                                   kButtonQuit,      kButtonMenuSpare, kButtonRetry,
                                   kButtonMenuRetry, kButtonEndGame,   kButtonScreensaver};

}  // namespace

bool CDialogInGameMenuState::OnCreate() {
  const bool inPlay = g_PlaySubState == kPlaySubStatePlay;
  // The button with the resume picture carries kButtonClose, which is not in kClosingIds, so the
  // base class handles it.
  std::vector<MenuButton> buttons = {{kButtonClose, "GAME_DIALOGS_BUTTONS_RESUME"},
                                     {kButtonQuit, "GAME_DIALOGS_BUTTONS_QUIT"}};
  if (inPlay || g_PlaySubState == kPlaySubStateLevelTween) {
    buttons.push_back({kButtonEndGame, "GAME_DIALOGS_BUTTONS_ENDGAME"});
  }
  buttons.push_back({kButtonOptions, "GAME_DIALOGS_BUTTONS_OPTIONS"});
  if (inPlay && g_Options.bEyeDeder) {
    buttons.push_back({kButtonScreensaver, "GAME_DIALOGS_BUTTONS_SCREENSAVER"});
  }
  buttons.push_back({kButtonHelp, "GAME_DIALOGS_BUTTONS_HELP"});
  const size_t n = buttons.size();
  // The list has four to six entries, and a longer one starts higher with a smaller step: four
  // buttons stand at y 144 to 348, five at 134 to 374, six at 122 to 402. Another optional button
  // would need its own values here.
  const int32_t top = n == 4 ? 144 : n == 5 ? 134 : 122;
  const int32_t step = n == 4 ? 68 : n == 5 ? 60 : 56;
  for (size_t i = 0; i < n; ++i) {
    AddDialogButtonAtXY(kColumnX, top + step * static_cast<int32_t>(i), buttons[i].commandId,
                        buttons[i].imageSet);
  }
  return true;
}

bool CDialogInGameMenuState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (std::find(std::begin(kClosingIds), std::end(kClosingIds), id) != std::end(kClosingIds)) {
    CloseWithButton(id);
    return true;
  }
  return CDialogBaseState::OnCommand(code, id, lParam);
}
