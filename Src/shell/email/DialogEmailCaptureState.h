#pragma once

#include "shell/editfield/DialogEditBase.h"

// Asks the player once for an e-mail address. Submit (or Enter) with a valid address keeps it
// and closes with kCmdPostEmail, which has the game post it; an invalid one gets the bad-click
// sound and the dialog stays. No thanks (or Escape) closes with nothing kept.
class CDialogEmailCaptureState : public CDialogEditBase {
public:
  static constexpr int32_t kAddressField = 1;
  static constexpr size_t kMaxAddress = 255;

  const char* GetPaneName() override { return "DIALOGS_EMAILCAPTURE_PANES"; }
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;

private:
  bool Submit(int32_t buttonId);
};
