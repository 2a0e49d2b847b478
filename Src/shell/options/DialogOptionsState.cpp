/*
 * Runs the options dialog: three checkboxes and three volume sliders, filled from a snapshot of
 * the settings taken in OnCreate. Slider moves take effect at once so the player can hear them,
 * while the checkboxes are read when OnOk runs. OnOk applies the choices and saves them; OnCancel
 * uses the snapshot to put moved volumes back. A change between full screen and window is not made
 * here but handed out as the dialog's result.
 */
#include "shell/options/DialogOptionsState.h"

#include "app/gui/ZanGuiKelRadioCtrl.h"
#include "app/gui/ZanGuiKelSliderCtrl.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/common/GameCommands.h"
#include "shell/game/GameMgr.h"
#include "shell/kel/KelRoot.h"
#include "shell/sound/KelSounds.h"
#include "shell/settings/GameSettings.h"
#include "shell/users/UserProfiles.h"

namespace {

constexpr int32_t kBoxX = 78;
constexpr int32_t kTrackLeft = 75;
constexpr int32_t kTrackRight = 341;

void PlayTick(int32_t volume) {
  if (g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->PlayEx("GAME_TICK", volume, 0, 0);
  }
}

}  // namespace

void CDialogOptionsState::AddCheckbox(int32_t id, int32_t y, int32_t onId, int32_t offId,
                                      int32_t widen, bool on) {
  auto* box = new CZanGuiKelRadioCtrl();
  // Until AddCtrl accepts the box it belongs to this method, so both failure paths delete it.
  // After that it must not be deleted here. AddSlider follows the same rule.
  if (!box->CreateFromImageSetName(id, kBoxX, y, kButtonLayer, offId, onId, &GetKel(),
                                   "GAME_DIALOGS_CHECKBOXES", CZanGuiCtrl::kOwned)) {
    delete box;
    return;
  }
  box->AddWidth(widen);
  box->m_nState = on ? 1 : 0;
  box->SetTargetWindow(g_hWnd);
  if (!GetGui().AddCtrl(box)) {
    delete box;
  }
}

void CDialogOptionsState::AddSlider(int32_t id, int32_t y, int32_t pressId, int32_t dragId,
                                    int32_t releaseId, int32_t value) {
  auto* slider = new CZanGuiKelSliderCtrl();
  // Both track ends share the same y, so the slider runs level from x 75 to 341, over values 0 to
  // 100.
  if (!slider->CreateFromImageSetName(id, pressId, dragId, releaseId, &GetKel(),
                                      "GAME_DIALOGS_SLIDERS", kTrackLeft, y, kTrackRight, y, 0,
                                      100, value, kButtonLayer, g_hWnd, 0, CZanGuiCtrl::kOwned)) {
    delete slider;
    return;
  }
  slider->SetValueImageSetByName("GAME_DIALOGS_SLIDERS_RANGE");
  slider->SetTargetWindow(g_hWnd);
  if (!GetGui().AddCtrl(slider)) {
    delete slider;
  }
}

bool CDialogOptionsState::OnCreate() {
  AddDialogButtons(&g_DialogDesc, kButtonOk, kButtonCancel, 0);
  // Taken before the controls are made, since they start from these values and OnOk and OnCancel
  // compare against them later. The tips entry is the reverse of the stored setting: DisableTips 0
  // gives a ticked box.
  m_Snapshot = Snapshot{IsKelUp() && !IsKelWindowed(), g_Options.bEyeDeder,
                        g_CurrentUser.DisableTips == 0, g_KelSoundVolume,
                        g_Options.nMusicVolume, g_Options.nAmbientVolume};
  AddCheckbox(kFullScreenBox, 112, kBoxFullScreenOn, kBoxFullScreenOff, 205, m_Snapshot.fullScreen);
  AddCheckbox(kEyeDederBox, 141, kBoxEyeDederOn, kBoxEyeDederOff, 220, m_Snapshot.eyeDeder);
  AddCheckbox(kTipsBox, 170, kBoxTipsOn, kBoxTipsOff, 220, m_Snapshot.tipsOn);
  AddSlider(kEffectsSlider, 225, kSliderEffectsPress, kSliderEffectsDrag, kSliderEffectsRelease,
            m_Snapshot.effects);
  AddSlider(kMusicSlider, 292, kSliderMusicPress, kSliderMusicDrag, kSliderMusicRelease,
            m_Snapshot.music);
  AddSlider(kAmbientSlider, 359, kSliderAmbientPress, kSliderAmbientDrag, kSliderAmbientRelease,
            m_Snapshot.ambient);
  return true;
}

// Gives null both when the id is not found and when the control is of another type, so callers
// test the result. Slider does the same.
CZanGuiKelRadioCtrl* CDialogOptionsState::Checkbox(int32_t id) {
  return dynamic_cast<CZanGuiKelRadioCtrl*>(GetGui().FindCtrl(id));
}

CZanGuiKelSliderCtrl* CDialogOptionsState::Slider(int32_t id) {
  return dynamic_cast<CZanGuiKelSliderCtrl*>(GetGui().FindCtrl(id));
}

// All or nothing: with one slider missing it answers false and leaves the outputs untouched.
bool CDialogOptionsState::SliderValues(int32_t* effects, int32_t* music, int32_t* ambient) {
  CZanGuiKelSliderCtrl* e = Slider(kEffectsSlider);
  CZanGuiKelSliderCtrl* m = Slider(kMusicSlider);
  CZanGuiKelSliderCtrl* a = Slider(kAmbientSlider);
  if (e == nullptr || m == nullptr || a == nullptr) {
    return false;
  }
  *effects = e->m_nValue;
  *music = m->m_nValue;
  *ambient = a->m_nValue;
  return true;
}

bool CDialogOptionsState::SlidersMoved(int32_t effects, int32_t music, int32_t ambient) const {
  return effects != m_Snapshot.effects || music != m_Snapshot.music ||
         ambient != m_Snapshot.ambient;
}

bool CDialogOptionsState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  // A missing slider reads as 0, which the cases below would then set as the volume.
  const auto value = [this](int32_t slider) {
    CZanGuiKelSliderCtrl* control = Slider(slider);
    return control != nullptr ? control->m_nValue : 0;
  };
  switch (id) {
    case kSliderEffectsPress:
    case kSliderEffectsDrag:
      g_KelSoundVolume = value(kEffectsSlider);
      // Pressing and dragging both set the volume, but only a drag ticks. The tick is played at
      // the new value, so the player hears the level chosen; the music and ambient sliders do the
      // same with their own values.
      if (id == kSliderEffectsDrag) {
        PlayTick(g_KelSoundVolume);
      }
      return true;
    case kSliderEffectsRelease:
      if (g_ZanKel.m_pSoundMgr != nullptr) {
        g_ZanKel.m_pSoundMgr->Play("GAME_POP");
      }
      return true;
    case kSliderMusicPress:
    case kSliderMusicDrag:
      SetKelMusicVolume(value(kMusicSlider));
      if (id == kSliderMusicDrag) {
        PlayTick(value(kMusicSlider));
      }
      return true;
    case kSliderAmbientPress:
    case kSliderAmbientDrag:
      // The ambient track's volume: the value the ambient player reads.
      g_Options.nAmbientVolume = value(kAmbientSlider);
      if (id == kSliderAmbientDrag) {
        PlayTick(value(kAmbientSlider));
      }
      return true;
    case kSliderMusicRelease:
    case kSliderAmbientRelease:
      return true;
    case kButtonResume:
    case kButtonQuit:
      CloseWithButton(id);
      return true;
    default:
      // Ids not listed above, the checkbox commands among them, go to the base dialog. The boxes
      // keep their own state until OnOk reads it.
      return CDialogBaseState::OnCommand(code, id, lParam);
  }
}

void CDialogOptionsState::OnOk() {
  int32_t effects = 0;
  int32_t music = 0;
  int32_t ambient = 0;
  if (!SliderValues(&effects, &music, &ambient)) {
    return;
  }
  // Any one slider that differs sends all three values to ApplyVolumes.
  if (SlidersMoved(effects, music, ambient)) {
    ApplyVolumes(effects, music, ambient);
  }
  CZanGuiKelRadioCtrl* eyeDeder = Checkbox(kEyeDederBox);
  // A missing control ends the method here and at the two checks below. What was applied before
  // then stays in force, and SaveOptions is not reached.
  if (eyeDeder == nullptr) {
    return;
  }
  g_Options.bEyeDeder = eyeDeder->m_nState != 0;
  // The level is 1000 when the eye deder is on and 3D is not disabled; either one failing gives 0.
  g_ZanKel.SetDetailLevel(g_Options.bEyeDeder && !g_Options.bDisable3D ? 1000 : 0);
  CZanGuiKelRadioCtrl* tips = Checkbox(kTipsBox);
  if (tips == nullptr) {
    return;
  }
  // The box says tips on, the setting says tips off, so the state is reversed. Unticking also
  // closes a tip that may be showing.
  SetCurrentUserDisableTips(tips->m_nState == 0);
  if (tips->m_nState == 0) {
    g_GameplayLinks.tips->CloseTip();
  }
  CZanGuiKelRadioCtrl* fullScreen = Checkbox(kFullScreenBox);
  if (fullScreen == nullptr) {
    return;
  }
  // Compared with the mode at opening, because the command is a toggle: sending it with the box
  // unchanged would switch the screen away from what the player chose.
  if ((fullScreen->m_nState != 0) != m_Snapshot.fullScreen) {
    SetResult(kCmdToggleScreen, 0);
  }
  g_GameMgr.SaveOptions();
}

void CDialogOptionsState::OnCancel() {
  int32_t effects = 0;
  int32_t music = 0;
  int32_t ambient = 0;
  // The sliders have already changed the live volumes, so cancelling has to write the old ones
  // back. If none differs from the snapshot, nothing is applied.
  if (SliderValues(&effects, &music, &ambient) && SlidersMoved(effects, music, ambient)) {
    ApplyVolumes(m_Snapshot.effects, m_Snapshot.music, m_Snapshot.ambient);
  }
}

bool CDialogOptionsState::CloseWithButton(int32_t buttonId) {
  const bool closing = CDialogBaseState::CloseWithButton(buttonId);
  // Checked after the base close has run, so a toggle request leaves with parameter 0 whatever the
  // base stored there. The base's answer is passed on unchanged.
  if (g_DialogDesc.resultCommand == kCmdToggleScreen) {
    g_DialogDesc.resultParam = 0;
  }
  return closing;
}
