/*
 * Looks up the two kinds of save once, at creation, so the labels and ids of both buttons are
 * settled before the dialog answers.
 */
#include "shell/dialogs/DialogModeState.h"

#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/game/GameMgr.h"

namespace {

}  // namespace

bool CDialogModeState::OnCreate() {
  const bool delivery = g_GameMgr.ExistValidSaveFile(0);
  const bool relax = g_GameMgr.ExistValidSaveFile(1);
  AddDialogButtonAt(516, delivery ? kButtonDeliveryResume : kButtonDeliveryNew,
                    delivery ? "DIALOGS_MODESELECT_BUTTONS_DELIVERYRESUME"
                             : "DIALOGS_MODESELECT_BUTTONS_DELIVERYNEW");
  AddDialogButtonAt(
      185, relax ? kButtonRelaxResume : kButtonRelaxNew,
      relax ? "DIALOGS_MODESELECT_BUTTONS_RELAXRESUME" : "DIALOGS_MODESELECT_BUTTONS_RELAXNEW");
  return true;
}

bool CDialogModeState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  // One range test covers the mode buttons, so their ids must stay consecutive from
  // kButtonDeliveryNew to kButtonRelaxResume; other ids go to the base.
  if (id >= kButtonDeliveryNew && id <= kButtonRelaxResume) {
    CloseWithButton(id);
    return true;
  }
  return CDialogBaseState::OnCommand(code, id, lParam);
}
