/*
 * Runs the address prompt: OK and Submit both lead to Submit, and other commands go to the base
 * dialog. Only a valid address sets the result, is stored in the options and closes the dialog, in
 * that order.
 */
#include "shell/email/DialogEmailCaptureState.h"

#include <string>

#include "gameplay/cue/SoundCues.h"
#include "presentation/util/ShellText.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/common/GameCommands.h"
#include "shell/settings/GameSettings.h"
#include "shell/util/ShellFormat.h"

bool CDialogEmailCaptureState::OnCreate() {
  AddDialogButtons(&g_DialogDesc, kButtonSubmit, kButtonNoThanks, 0);
  return AddField(243, 225, kAddressField, "") != nullptr;
}

bool CDialogEmailCaptureState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id == kButtonOk || id == kButtonSubmit) {
    return Submit(id);
  }
  return CDialogEditBase::OnCommand(code, id, lParam);
}

bool CDialogEmailCaptureState::Submit(int32_t buttonId) {
  // A command that arrives once the dialog is no longer open is swallowed, so the address is not
  // stored twice.
  if (!IsOpen()) {
    return true;
  }
  const EditField* field = FindFieldById(kAddressField);
  // A missing field reads as empty text, which then goes through the same validity check.
  const std::string text = field != nullptr ? field->text : std::string();
  if (!IsValidEmailAddress(text.c_str())) {
    PlayCue("GAME_BADCLICK");
    return true;
  }
  SetResult(kCmdPostEmail, 0);
  g_Options.sEmail = std::string(CutUtf8(text, kMaxAddress));
  CloseWithButton(buttonId);
  return true;
}
