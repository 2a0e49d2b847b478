/*
 * Drives the options dialog through a simulated shell, with keys and mouse as a player would use
 * them, and checks what the settings hold afterwards. A test opens the dialog, works its controls,
 * closes it with OK or Cancel, and then reads the global options, the current user and the
 * commands the simulator recorded. Sliders change the volumes while they move, so Cancel has to
 * restore them, whereas the check boxes take effect on OK. Input is followed by at least one
 * frame, in which the shell handles it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/gui/ZanGuiKelRadioCtrl.h"
#include "app/gui/ZanGuiKelSliderCtrl.h"
#include "app/kel/Sound.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/common/GameCommands.h"
#include "shell/kel/KelRoot.h"
#include "shell/options/DialogOptionsState.h"
#include "shell/settings/GameSettings.h"
#include "shell/users/UserProfiles.h"
#include "support/GameplayLinkDoubles.h"
#include "support/ShellSim.h"

namespace {

using Command = ShellSim::Command;

class OptionsDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Sim.Start()) << m_Sim.Error();
    // Set after Start, so that nothing done during the start replaces them. The three volumes
    // differ, which shows up a slider tied to the wrong one.
    g_KelSoundVolume = 80;
    g_Options.nMusicVolume = 40;
    g_Options.nAmbientVolume = 30;
  }
  void TearDown() override { m_Sim.Stop(); }
  // Ctrl+O, as the player opens it, run until it takes input.
  void Open() {
    // Waiting for the open phase matters, because controls clicked earlier would not yet take
    // input. The function returns void because ASSERT macros leave it without a value.
    m_Sim.KeyWithCtrl('O');
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
    ASSERT_EQ(m_Sim.CurrentStateId(), 61);
  }
  CZanGuiCtrl* Control(int32_t id) { return m_Sim.Dialog()->GetGui().FindCtrl(id); }
  void ClickControl(int32_t id) {
    CZanGuiCtrl* control = Control(id);
    ASSERT_NE(control, nullptr) << id;
    m_Sim.Click(control->m_nCentreX, control->m_nCentreY);
    m_Sim.RunFrames(1);
  }
  // The slider's knob dragged to the end of its track.
  void DragToEnd(int32_t id) {
    auto* slider = dynamic_cast<CZanGuiKelSliderCtrl*>(Control(id));
    ASSERT_NE(slider, nullptr);
    m_Sim.MouseMove(slider->m_nKnobX, slider->m_nKnobY);
    // Press, move and release each get a frame of their own, so the slider sees a real drag. The
    // pointer goes 30 pixels beyond the end of the track, and the value must still stop at 100.
    m_Sim.MouseDown(slider->m_nKnobX, slider->m_nKnobY);
    m_Sim.RunFrames(1);
    m_Sim.MouseMove(slider->m_nEndX + 30, slider->m_nEndY);
    m_Sim.RunFrames(1);
    m_Sim.MouseUp(slider->m_nEndX + 30, slider->m_nEndY);
    m_Sim.RunFrames(1);
    EXPECT_EQ(slider->m_nValue, 100);
  }
  static int32_t State(CZanGuiCtrl* box) {
    return dynamic_cast<CZanGuiKelRadioCtrl*>(box)->m_nState;
  }

  ShellSim m_Sim;
};

TEST_F(OptionsDialogTest, TheControlsStartFromTheSettings) {
  g_Options.bEyeDeder = false;
  g_CurrentUser.DisableTips = 0;
  Open();
  EXPECT_EQ(State(Control(CDialogOptionsState::kFullScreenBox)), 0) << "the game runs in a window";
  EXPECT_EQ(State(Control(CDialogOptionsState::kEyeDederBox)), 0);
  // This box is the reverse of its setting: DisableTips 0 means that tips are shown, so the box is
  // ticked.
  EXPECT_EQ(State(Control(CDialogOptionsState::kTipsBox)), 1);
  // The sliders 4, 5 and 6 stand for effects, music and ambient sound, in that order.
  EXPECT_EQ(dynamic_cast<CZanGuiKelSliderCtrl*>(Control(4))->m_nValue, 80);
  EXPECT_EQ(dynamic_cast<CZanGuiKelSliderCtrl*>(Control(5))->m_nValue, 40);
  EXPECT_EQ(dynamic_cast<CZanGuiKelSliderCtrl*>(Control(6))->m_nValue, 30);
}

TEST_F(OptionsDialogTest, CancelPutsBackTheVolumesTheSlidersChanged) {
  Open();
  DragToEnd(CDialogOptionsState::kAmbientSlider);
  // The new volume is in force before any button is pressed, which is why Cancel needs the old
  // values.
  EXPECT_EQ(g_Options.nAmbientVolume, 100) << "heard while the slider moves";
  DragToEnd(CDialogOptionsState::kEffectsSlider);
  EXPECT_EQ(g_KelSoundVolume, 100);
  m_Sim.Key(VK_ESCAPE);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(g_Options.nAmbientVolume, 30);
  EXPECT_EQ(g_KelSoundVolume, 80);
  // The music slider was not touched, so this shows that restoring the other two leaves its volume
  // alone.
  EXPECT_EQ(g_Options.nMusicVolume, 40);
  // Closing reports command 40062 with the button that ended the dialog, here Cancel for the
  // Escape key.
  EXPECT_EQ(m_Sim.Commands().back(), (Command{40062, kButtonCancel}));
}

TEST_F(OptionsDialogTest, OkKeepsTheDraggedMusic) {
  Open();
  DragToEnd(CDialogOptionsState::kMusicSlider);
  m_Sim.Key(VK_RETURN);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(g_Options.nMusicVolume, 100);
  EXPECT_NE(m_Sim.SettingsText().find("100"), std::string::npos);
}

TEST_F(OptionsDialogTest, OnlyFullScreenChangedTogglesTheScreenAfterThePop) {
  Open();
  ClickControl(CDialogOptionsState::kFullScreenBox);
  EXPECT_EQ(State(Control(CDialogOptionsState::kFullScreenBox)), 1);
  // Drops the commands from opening and ticking, so that the list holds what OK causes.
  m_Sim.ClearCommands();
  ClickControl(kButtonOk);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  const auto& commands = m_Sim.Commands();
  ASSERT_GE(commands.size(), 2u);
  // The order is the point: the toggle comes last, after 53201, and so once the dialog has gone.
  // The tests that leave the full screen box alone end with 40062 instead.
  EXPECT_EQ(commands[commands.size() - 2], (Command{53201, 0}));
  EXPECT_EQ(commands.back(), (Command{kCmdToggleScreen, 0}));
  EXPECT_FALSE(IsKelWindowed()) << "the game manager toggled to full screen";
  EXPECT_FALSE(m_Sim.SettingsText().empty()) << "the settings were written";
}

TEST_F(OptionsDialogTest, TipsOffClosesTheTipAndThreeDOffKeepsNoDetail) {
  ASSERT_TRUE(AddUser("Ada"));
  // The current user is a copy of the stored one, so OK has to write the tips setting to both, as
  // the two checks below show.
  CopyUserProfile(g_Users.Users[0], &g_CurrentUser);
  g_Options.bDisable3D = true;
  g_Options.bEyeDeder = false;
  Open();
  ClickControl(CDialogOptionsState::kTipsBox);
  ClickControl(CDialogOptionsState::kEyeDederBox);
  ClickControl(kButtonOk);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(m_Sim.Links().nCloseTips, 1);
  EXPECT_EQ(g_CurrentUser.DisableTips, 1);
  EXPECT_EQ(g_Users.Users[0].DisableTips, 1);
  EXPECT_TRUE(g_Options.bEyeDeder);
  // Ticking the box stores true in bEyeDeder, but bDisable3D outweighs it and the detail level
  // stays 0.
  EXPECT_EQ(g_ZanKel.m_nDetailLevel, 0) << "3D is off";
  EXPECT_EQ(m_Sim.Commands().back(), (Command{40062, kButtonOk}));
}

TEST_F(OptionsDialogTest, OnlyTheEffectsReleasePops) {
  Open();
  struct Case {
    int32_t release;
    int sounds;
  };
  for (const Case& c : {Case{40111, 1}, Case{40114, 0}, Case{40122, 0}}) {
    const int before = m_Sim.SoundPlays();
    m_Sim.Send(c.release);
    // Opening the dialog may already have played sounds, so only the difference around each
    // command is compared.
    EXPECT_EQ(m_Sim.SoundPlays() - before, c.sounds) << c.release;
  }
}

TEST_F(OptionsDialogTest, TheClockStandsStillWhileTheOptionsAreOpen) {
  Open();
  const uint32_t atOpen = m_Sim.Dialog()->GetOpenTime();
  m_Sim.RunMs(3000);
  m_Sim.Key(VK_ESCAPE);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  // The dialog stayed open for 3000 ms, yet the game time is only one frame past the time of
  // opening. The time spent in the options is not counted.
  EXPECT_EQ(g_dwGameTime, atOpen + ShellSim::kFrameMs);
}

}  // namespace
