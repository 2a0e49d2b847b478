#pragma once

#include "shell/dialog/DialogBaseState.h"

// Quit to the title, quit to the desktop or cancel; Enter does nothing here. The answer (40246
// with the button) goes to the play screen.
class CDialogQuitState : public CDialogBaseState {
public:
  static constexpr int32_t kButtonQuitToTitle = 40188;
  static constexpr int32_t kButtonQuitToDesktop = 40189;

  const char* GetPaneName() override { return "GAME_DIALOGS_PANES_QUIT"; }
  int32_t GetDefaultCommand() override { return 40246; }
  void OnDescribe(DialogDesc* description) override;
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
};
