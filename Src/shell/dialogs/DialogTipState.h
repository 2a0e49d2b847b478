#pragma once

#include <array>
#include <cstdint>

#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"

// A tip over the play screen: its text, a live gear and the tip's arrows while open; the
// continue button blinks when the tip has been up for 10 s; a click beside the buttons is a bad
// click. Continue and "no more tips" close it, the second also switching tips off for the
// player. Its answer (kResultTip with the button) is taken by no screen.
class CDialogTipState : public CDialogBaseState {
public:
  static constexpr int32_t kGearSpriteId = 1701;
  static constexpr uint32_t kBlinkAfterMs = 10000;
  static constexpr uint32_t kBlinkForMs = 60000;
  static constexpr uint32_t kBlinkPeriodMs = 333;

  const char* GetPaneName() override { return "GAME_DIALOGS_PANES_TIPS"; }
  int32_t GetDefaultCommand() override { return kResultTip; }
  void OnDescribe(DialogDesc* description) override;
  bool OnCreate() override;
  bool SetPhase(int32_t phase) override;
  bool Update() override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;

  uint32_t GetElapsed() const { return m_nElapsed; }

private:
  uint32_t m_nElapsed = 0;
  bool m_bBlinkStarted = false;
  uint32_t m_nGearSprite = 0;
};

// The tip's arrow list as ShowTipDialog copied it, for the arrows the dialog spawns.
inline constexpr size_t kTipRecordSize = 900;
extern std::array<uint8_t, kTipRecordSize> g_TipDialogRecord;
