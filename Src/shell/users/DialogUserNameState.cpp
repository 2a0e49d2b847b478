/*
 * Asks for a player name and turns it into the current player, by finding a profile or adding one
 * to the table. Touch input shortly before opening changes both the dialog's position and the
 * field's first text.
 */
#include "shell/users/DialogUserNameState.h"

#include <string>

#include "app/touch/ZanTouchMgrWin.h"
#include "gameplay/cue/SoundCues.h"
#include "platform/win32/Clock.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/common/GameGlobals.h"
#include "shell/users/UserProfiles.h"

namespace {
constexpr int32_t kTouchLift = 180;

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

bool TouchedRecently() {
  if (g_TouchMgr == nullptr || g_TouchMgr->GetLastTouchTime() == 0) {
    return false;
  }
  // Unsigned subtraction keeps the age right even when the millisecond clock wraps past zero.
  return timeGetTime() - g_TouchMgr->GetLastTouchTime() < CDialogUserNameState::kRecentTouchMs;
}

void CDialogUserNameState::OnDescribe(DialogDesc* description) {
  if (TouchedRecently()) {
    description->y -= kTouchLift;
  }
}

bool CDialogUserNameState::OnCreate() {
  AddDialogButtons(&g_DialogDesc, kButtonOk, kButtonCancel, 0);
  // Stays empty without recent touch, or when no free guest name is found.
  std::string guest;
  if (TouchedRecently()) {
    MakeGuestUserName(&guest);
  }
  return AddField(251, 174, kNameField, guest.c_str()) != nullptr;
}

void CDialogUserNameState::OnOk() {
  EditField* field = FindFieldById(kNameField);
  // A missing field counts as a blank name and takes the same refusal.
  const std::string name = field != nullptr ? field->text : "";
  if (IsBlank(name)) {
    PlayCue("GAME_BADCLICK");
    SetResult(kResultUserName, kUserNameNone);
    return;
  }
  if (UserProfile* existing = FindUserByName(name.c_str())) {
    CopyUserProfile(*existing, &g_CurrentUser);
  } else {
    // AddUser also copies the new profile into g_CurrentUser, so both branches select the player.
    AddUser(name.c_str());
  }
  SetResult(kResultUserName, kUserNameTaken);
}

void CDialogUserNameState::OnCancel() { SetResult(kResultUserName, kUserNameNone); }
