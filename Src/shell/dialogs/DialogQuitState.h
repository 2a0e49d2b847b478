#pragma once

#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"

// Quit to the title, quit to the desktop or cancel; Enter does nothing here. The answer
// (kResultQuitDialog with the button) goes to the play screen.
class CDialogQuitState : public CDialogBaseState {
public:
  const char* GetPaneName() override { return "GAME_DIALOGS_PANES_QUIT"; }
  int32_t GetDefaultCommand() override { return kResultQuitDialog; }
  void OnDescribe(DialogDesc* description) override;
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
};
