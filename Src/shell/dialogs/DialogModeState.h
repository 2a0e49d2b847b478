#pragma once

#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"

// The choice of play mode from the title screen: each mode's button resumes when the current
// player has a valid saved game of that mode, and starts a new game otherwise. The answer
// (kResultMode with the button) goes to the title screen.
class CDialogModeState : public CDialogBaseState {
public:
  const char* GetPaneName() override { return "DIALOGS_MODESELECT_PANES"; }
  int32_t GetDefaultCommand() override { return kResultMode; }
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
};
