/*
 * Stacks three buttons in one column, 56 apart, and closes with the pressed id for the two quit
 * choices. Cancel is left to the base class, so its handling there decides how the dialog goes
 * away.
 */
#include "shell/dialogs/DialogQuitState.h"

#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"

void CDialogQuitState::OnDescribe(DialogDesc* description) { description->noEnter = true; }

bool CDialogQuitState::OnCreate() {
  AddDialogButtonAtXY(242, 184, kButtonQuitToTitle, "GAME_DIALOGS_BUTTONS_QUITTOTITLE");
  AddDialogButtonAtXY(242, 240, kButtonQuitToDesktop, "GAME_DIALOGS_BUTTONS_QUITTODESKTOP");
  AddDialogButtonAtXY(242, 296, kButtonCancel, "GAME_DIALOGS_BUTTONS_QUITCANCEL");
  return true;
}

bool CDialogQuitState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id == kButtonQuitToTitle || id == kButtonQuitToDesktop) {
    CloseWithButton(id);
    return true;
  }
  return CDialogBaseState::OnCommand(code, id, lParam);
}
