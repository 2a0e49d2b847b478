#pragma once

#include <cstdint>

#include "app/gui/ZanGui.h"
#include "shell/state/BaseState.h"

// The scores screen (state 20): the four high-score boards on a sliding strip, arrow buttons and
// keys to move it, a click on a board to bring it to the middle, and the main-menu button or
// Escape back to the title.
class CScoresState : public CBaseState {
public:
  static constexpr int32_t kCmdMainMenu = 40077;
  static constexpr int32_t kCmdLeftArrow = 40313;
  static constexpr int32_t kCmdRightArrow = 40312;
  static constexpr int32_t kButtonsAboveBottom = 25;
  static constexpr int32_t kButtonsY = 742;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  void Reset() override;
  bool Update() override;
  bool Resume(int32_t modalId) override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnScreenChange() override;
  bool OnRePaint(int) override;

  static void UpdateArrowButtons();
  static void PlaceScoresButtons();

private:
  static bool CreateButtons();
  static void DrawScreen();
  void Slide(int32_t step);
};

// The screen's own control manager for its three buttons.
extern CZanGui g_ScoresGui;
