#pragma once

#include <cstdint>

#include "shell/state/BaseState.h"

// The title screen: the animated logo scene, the welcome bar, the drifting pieces, the buttons
// on the right and the links on the left. It routes the buttons and the results of the dialogs
// opened from it, starts the title music when the ship lands and fades it out on leaving.
class CTitleState : public CBaseState {
public:
  static constexpr int32_t kUnlockPresses = 6;
  static constexpr int32_t kUnlockLevel = 200;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  bool Exit(int32_t nextId) override;
  bool Update() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnScreenChange() override;
  bool ReloadImages() override;

private:
  void ComposeBackground();
  bool OnDialogResult(int32_t param);
  bool OnModeSelected(int32_t param);
  bool OnUserChoice(int32_t param);
};

// The title's module values, kept from one visit to the next.
int32_t GetTitleTime();
int32_t GetUnlockPressCount();
bool WasTitleHintShown();
// Resets the player's counters after a player change and slides the welcome bar in again.
void RefreshTitleUser();
bool LoadExternalTitleScreen();
// The module values as at program start, for tests.
void ResetTitleForTests();
