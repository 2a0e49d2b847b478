#pragma once

#include <cstdint>

#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"

class CZanGuiKelRadioCtrl;
class CZanGuiKelSliderCtrl;

// The options: full screen, the 3D character and tips as checkboxes, the effects, music and
// ambient volumes as sliders heard while they move. OK keeps the volumes, applies the boxes and
// writes the settings (answering kCmdToggleScreen when the full-screen box changed); Cancel
// puts back the volumes the dialog opened with.
class CDialogOptionsState : public CDialogBaseState {
public:
  enum : int32_t {
    kFullScreenBox = 1,
    kEyeDederBox = 2,
    kTipsBox = 3,
    kEffectsSlider = 4,
    kMusicSlider = 5,
    kAmbientSlider = 6,
  };

  const char* GetPaneName() override { return "GAME_DIALOGS_PANES_OPTIONS"; }
  int32_t GetDefaultCommand() override { return kResultOptions; }
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  void OnOk() override;
  void OnCancel() override;
  // The full-screen toggle is answered with parameter 0, not the button.
  bool CloseWithButton(int32_t buttonId) override;

private:
  struct Snapshot {
    bool fullScreen = false;
    bool eyeDeder = false;
    bool tipsOn = false;
    int32_t effects = 0;
    int32_t music = 0;
    int32_t ambient = 0;
  };

  void AddCheckbox(int32_t id, int32_t y, int32_t onId, int32_t offId, int32_t widen, bool on);
  void AddSlider(int32_t id, int32_t y, int32_t pressId, int32_t dragId, int32_t releaseId,
                 int32_t value);
  CZanGuiKelRadioCtrl* Checkbox(int32_t id);
  CZanGuiKelSliderCtrl* Slider(int32_t id);
  // The three sliders, false when one is missing.
  bool SliderValues(int32_t* effects, int32_t* music, int32_t* ambient);
  bool SlidersMoved(int32_t effects, int32_t music, int32_t ambient) const;

  Snapshot m_Snapshot;
};
