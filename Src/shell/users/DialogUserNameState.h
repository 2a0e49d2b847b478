#pragma once

#include "shell/editfield/DialogEditBase.h"

// The entry of a new player's name. OK with a name makes the profile of that name (compared
// without case) the current player, or adds one; OK without a name, or Cancel, answers that no
// profile was made (kResultUserName with kUserNameNone, else kUserNameTaken). After recent touch
// input it opens higher, above the on-screen keyboard, with a guest name filled in.
class CDialogUserNameState : public CDialogEditBase {
public:
  static constexpr int32_t kNameField = 1;
  static constexpr uint32_t kRecentTouchMs = 1000;

  const char* GetPaneName() override { return "DIALOGS_USERNAME_PANE"; }
  void OnDescribe(DialogDesc* description) override;
  bool OnCreate() override;
  void OnOk() override;
  void OnCancel() override;
};

// Touch input within the last second.
bool TouchedRecently();
