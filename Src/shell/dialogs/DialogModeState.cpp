#include "shell/dialogs/DialogModeState.h"

#include "shell/dialog/DialogDesc.h"
#include "shell/game/GameMgr.h"

namespace {

constexpr int32_t kDeliveryNew = 40307;
constexpr int32_t kDeliveryResume = 40308;
constexpr int32_t kRelaxNew = 40309;
constexpr int32_t kRelaxResume = 40310;

}  // namespace

bool CDialogModeState::OnCreate() {
  const bool delivery = g_GameMgr.ExistValidSaveFile(0);
  const bool relax = g_GameMgr.ExistValidSaveFile(1);
  AddDialogButtonAt(516, delivery ? kDeliveryResume : kDeliveryNew,
                    delivery ? "DIALOGS_MODESELECT_BUTTONS_DELIVERYRESUME"
                             : "DIALOGS_MODESELECT_BUTTONS_DELIVERYNEW");
  AddDialogButtonAt(185, relax ? kRelaxResume : kRelaxNew,
                    relax ? "DIALOGS_MODESELECT_BUTTONS_RELAXRESUME"
                          : "DIALOGS_MODESELECT_BUTTONS_RELAXNEW");
  return true;
}

bool CDialogModeState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id >= kDeliveryNew && id <= kRelaxResume) {
    CloseWithButton(id);
    return true;
  }
  return CDialogBaseState::OnCommand(code, id, lParam);
}
