#pragma once

#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"

// The in-game menu: resume, quit, end game (in play and between levels), options, screensaver
// (in play with the 3D character on) and help, in a column; its answer (kResultInGameMenu with the
// button) goes to the play screen.
class CDialogInGameMenuState : public CDialogBaseState {
public:
  const char* GetPaneName() override { return "GAME_DIALOGS_PANES_INGAMEMENU"; }
  int32_t GetDefaultCommand() override { return kResultInGameMenu; }
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
};
