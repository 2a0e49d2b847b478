#pragma once

#include <cstdint>

#include "shell/state/BaseState.h"

// The destination map: the seven destinations in a sliding row, browsed with the arrows, keys
// or a click on a marker; the start button begins a new game at the first level of the
// selected destination when it is unlocked.
class CPatchState : public CBaseState {
public:
  static constexpr int32_t kUnlockPresses = 6;
  static constexpr int32_t kBlackholeUnlockEntry = 74;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  bool Update() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnScreenChange() override;

private:
  void SetUpProgress();
  void ComposeBackground();
  void RunEntryTransition();
  bool Browse(float speed, int32_t destination);
  bool StartSelected();
  bool CountUnlockPress();
};

// The map's module values, kept from one visit to the next.
int32_t GetPatchTime();
int32_t GetPatchUnlockPressCount();
bool WasPatchHintShown();
// The module values as at program start, for tests.
void ResetPatchForTests();
