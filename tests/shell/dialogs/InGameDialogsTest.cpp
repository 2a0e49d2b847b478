/*
 * Opens the dialogs of the running game, such as the menu, help, tips, mode selection and
 * destinations, and checks their contents and the answer they send. The usual path is to set the
 * globals a dialog looks at, open it, read g_DialogDesc for its layout, run to the open phase and
 * then click or press a key. Pictures are plain coloured images made by HelpArt, so a single pixel
 * tells which one was drawn. Play mode, sub-state and game strings are global and are reset in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/gui/ZanGuiCtrl.h"
#include "foundation/info/ZanInfo.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/dialogs/DialogHelpState.h"
#include "shell/dialogs/DialogTipState.h"
#include "shell/dialogs/StandardDialogs.h"
#include "shell/common/GameGlobals.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/settings/GameSettings.h"
#include "shell/users/UserProfiles.h"
#include "support/GameplayLinkDoubles.h"
#include "support/ScopedGlobal.h"
#include "support/ShellSim.h"

namespace {

using Command = ShellSim::Command;

// The help pictures: frame f of the pane set is the colour 0xFF0000f0 + f.
uint32_t HelpColour(int frame) { return 0xFF0000F0u + static_cast<uint32_t>(frame); }

ShellSim::Options HelpArt() {
  ShellSim::Options options;
  // Frame 14 gives 0xF0 + 14 = 0xFE in the lowest byte, so the fifteen colours stay distinct
  // without a carry into the next byte.
  for (int frame = 0; frame <= 14; ++frame) {
    options.items.push_back({"DIALOGS/HELP/IMAGES/PANES/" + std::to_string(frame) + ".png",
                             ShellSim::Png(490, 420, HelpColour(frame))});
  }
  for (const char* pane : {"DIALOGS/MODESELECT/IMAGES/PANES/1.png"}) {
    options.items.push_back({pane, ShellSim::Png(700, 520, ShellSim::kPaneColour)});
  }
  for (const char* folder :
       {"DIALOGS/DESTINATIONS/IMAGES/PANES/", "DIALOGS/DESTINATIONS/IMAGES/PANES/RELAX/"}) {
    // Both folders get the same colour for picture 3, so the pixel check proves the frame while
    // the pane set name tells the two modes apart.
    options.items.push_back(
        {std::string(folder) + "3.png", ShellSim::Png(600, 500, HelpColour(3))});
  }
  for (const char* button : {"DELIVERYNEW", "DELIVERYRESUME", "RELAXNEW", "RELAXRESUME"}) {
    options.items.push_back({std::string("DIALOGS/MODESELECT/IMAGES/BUTTONS/") + button + "/1.png",
                             ShellSim::Png(150, 60, ShellSim::kButtonColour)});
  }
  return options;
}

class InGameDialogsTest : public ::testing::Test {
protected:
  // The pictures are handed over at construction, so they are in place before Start runs.
  InGameDialogsTest() : m_Sim(HelpArt()) {}
  void SetUp() override {
    ASSERT_TRUE(m_Sim.Start()) << m_Sim.Error();
    g_GameInfo.Clear();
    // The defaults come after the clearing and before a test adds its own strings, so those are
    // not wiped again.
    g_GameInfo.InitDefaults();
  }
  void TearDown() override {
    g_GameInfo.Clear();
    // Tests assign these two globals directly, so they go back to 0 here for the next one.
    g_PlayMode = 0;
    g_PlaySubState = 0;
    m_Sim.Stop();
  }
  // Takes records as text, with a section line, an ID and a value, and fails the test if they do
  // not parse.
  void Strings(const std::string& records) {
    ASSERT_TRUE(
        g_GameInfo.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr));
  }
  // Reads the description and not the controls, so it can be used as soon as the dialog has been
  // accepted, before a frame has run.
  std::vector<int32_t> ButtonYs() const {
    std::vector<int32_t> ys;
    for (int32_t i = 0; i < g_DialogDesc.buttonCount; ++i) {
      ys.push_back(g_DialogDesc.buttons[static_cast<size_t>(i)].y);
    }
    return ys;
  }
  // Needs a dialog to be up; the result is null when that dialog has no control with the id, which
  // the menu test uses to show that a button is absent.
  CZanGuiCtrl* Control(int32_t id) { return m_Sim.Dialog()->GetGui().FindCtrl(id); }
  void ClickControl(int32_t id) {
    CZanGuiCtrl* control = Control(id);
    ASSERT_NE(control, nullptr) << id;
    m_Sim.Click(control->m_nCentreX, control->m_nCentreY);
  }

  ShellSim m_Sim;
};

TEST_F(InGameDialogsTest, TheMenuShowsTheButtonsOfThePlaySubState) {
  struct Case {
    int32_t subState;
    bool eyeDeder;
    std::vector<int32_t> ys;
    bool endGame;
  };
  // The spacing follows the number of buttons: six stand 56 apart from 122, five stand 60 apart
  // from 134 and four stand 68 apart from 144. Rows one and three differ only in bEyeDeder, which
  // adds the sixth button in sub-state 2 but not in sub-state 16. Sub-state 5 lacks the button
  // 53122.
  const Case cases[] = {
      {2, true, {122, 178, 234, 290, 346, 402}, true},
      {16, true, {134, 194, 254, 314, 374}, true},
      {2, false, {134, 194, 254, 314, 374}, true},
      {5, true, {144, 212, 280, 348}, false},
  };
  for (const Case& c : cases) {
    g_PlaySubState = c.subState;
    g_Options.bEyeDeder = c.eyeDeder;
    ASSERT_TRUE(OpenDialog(54, true));
    EXPECT_EQ(ButtonYs(), c.ys) << "sub-state " << c.subState;
    EXPECT_EQ(Control(53122) != nullptr, c.endGame);
    EXPECT_EQ(g_DialogDesc.buttons[0].commandId, 53113);
    EXPECT_EQ(g_DialogDesc.buttons[0].x, 141);
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
    ClickControl(kButtonOptions);
    // The dialog has to be gone before the next row, since a second one is refused while the first
    // is up.
    ASSERT_TRUE(m_Sim.RunUntilClosed());
    EXPECT_EQ(m_Sim.Commands().back(), (Command{40061, kButtonOptions}));
  }
}

TEST_F(InGameDialogsTest, EnterLeavesTheQuitDialogOpenAndEscapeCancelsIt) {
  ASSERT_TRUE(OpenDialog(60, true));
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  m_Sim.Key(VK_RETURN);
  // A few frames pass so that a closing started by Enter would show before the phase is checked.
  m_Sim.RunFrames(3);
  EXPECT_EQ(m_Sim.Phase(), CDialogBaseState::kPhaseOpen);
  m_Sim.Key(VK_ESCAPE);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(m_Sim.Commands().back(), (Command{40246, kButtonCancel}));
}

TEST_F(InGameDialogsTest, HelpTurnsThroughThePagesOfEachMode) {
  struct Case {
    int32_t mode;
    std::vector<int> frames;
  };
  // Each list gives the picture frame for pages 1, 2, 3 and so on: mode 0 has twelve pages and
  // mode 1 has seven, and page 2 shows frame 14 in both.
  const Case cases[] = {{0, {1, 14, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13}},
                        {1, {1, 14, 3, 6, 10, 11, 13}}};
  for (const Case& c : cases) {
    g_PlayMode = c.mode;
    // A page left over from earlier makes sure that opening really goes back to 1.
    g_nHelpPage = 5;
    ASSERT_TRUE(OpenHelpDialog());
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
    EXPECT_EQ(g_nHelpPage, 1) << "the help opens at its first page";
    EXPECT_TRUE(Control(kButtonPrev)->Has(CZanGuiCtrl::kDisabled));
    for (size_t page = 0; page < c.frames.size(); ++page) {
      // The current page is read from frame 0 of the set. Neither list contains frame 0, so its
      // own colour can never pass for a page.
      EXPECT_EQ(ShellSim::PixelOf("DIALOGS_HELP_PANES", 0, 5, 5), HelpColour(c.frames[page]))
          << "mode " << c.mode << " page " << page + 1;
      // Next and OK take turns to show that both move on by one page. The last round sends one
      // command too many, and the page number must then stay at the end, 12 or 7.
      m_Sim.Send(page % 2 == 0 ? kButtonNext : kButtonOk);
    }
    EXPECT_EQ(g_nHelpPage, static_cast<int32_t>(c.frames.size()));
    EXPECT_TRUE(Control(kButtonNext)->Has(CZanGuiCtrl::kDisabled));
    EXPECT_FALSE(Control(kButtonPrev)->Has(CZanGuiCtrl::kDisabled));
    EXPECT_EQ(m_Sim.Phase(), CDialogBaseState::kPhaseOpen) << "OK turns and does not close";
    m_Sim.Send(kButtonPrev);
    EXPECT_EQ(g_nHelpPage, static_cast<int32_t>(c.frames.size()) - 1);
    m_Sim.Key(VK_ESCAPE);
    ASSERT_TRUE(m_Sim.RunUntilClosed());
  }
}

TEST_F(InGameDialogsTest, ATipBlinksAfterTenSecondsAndCanSwitchTipsOff) {
  ASSERT_TRUE(AddUser("Ada"));
  // The current user is a copy of the list entry, which is why both are checked at the end when
  // tips are switched off.
  CopyUserProfile(g_Users.Users[0], &g_CurrentUser);
  Strings("[string]\nID=ZNS_TIP_TEST\nval=Drag the piece\n");
  // The refusal is tried first, with the same arguments that succeed once nothing is held.
  m_Sim.Links().bGrabberBusy = true;
  EXPECT_FALSE(ShowTipDialog("ZNS_TIP_TEST", nullptr, 512, 350)) << "not while a piece is held";
  m_Sim.Links().bGrabberBusy = false;
  ASSERT_TRUE(ShowTipDialog("ZNS_TIP_TEST", nullptr, 512, 350));
  EXPECT_EQ(g_DialogDesc.texts[0].text, "Drag the piece");
  EXPECT_FALSE(g_DialogDesc.darken);
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  EXPECT_EQ(g_DialogDesc.imageCount, 0) << "the gear is a sprite while open";
  // Nine seconds are still too early; the 1200 ms that follow bring the total to 10.2 seconds,
  // just past the limit.
  m_Sim.RunMs(9000);
  EXPECT_EQ(Control(kButtonTipsContinue)->m_nBlinkTimeLeft, 0u);
  m_Sim.RunMs(1200);
  EXPECT_GT(Control(kButtonTipsContinue)->m_nBlinkTimeLeft, 0u) << "blinking after 10 s";
  m_Sim.Cues().Clear();
  const int32_t left = m_Sim.Dialog()->GetX() - 180;
  // This click goes to a point away from the tip's position, 180 to the left and 90 up. It draws
  // the bad-click cue and is also recorded as a primary click by the gameplay links, and the tip
  // stays up for the next step.
  m_Sim.Click(left, m_Sim.Dialog()->GetY() - 90);
  m_Sim.RunFrames(1);
  EXPECT_EQ(m_Sim.Cues().Names(), std::vector<std::string>{"GAME_BADCLICK"});
  EXPECT_FALSE(m_Sim.Links().primaryClicks.empty());
  ClickControl(kButtonTipsDisable);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(m_Sim.Commands().back(), (Command{40298, kButtonTipsDisable}));
  EXPECT_EQ(g_CurrentUser.DisableTips, 1);
  EXPECT_EQ(g_Users.Users[0].DisableTips, 1);
}

TEST_F(InGameDialogsTest, ModeSelectionResumesExactlyTheModesWithASave) {
  ASSERT_TRUE(AddUser("Ada"));
  CopyUserProfile(g_Users.Users[0], &g_CurrentUser);
  {
    // The save is written as mode 1, the Relax mode, and the scope ends before the selection opens
    // so that the mode set for saving does not carry over.
    const ScopedGlobal playMode(g_PlayMode, 1);
    ASSERT_TRUE(WriteSaveFile());
  }
  ASSERT_TRUE(OpenModeSelectDialog());
  // One button per mode is expected, either new or resume, and not both side by side.
  ASSERT_EQ(g_DialogDesc.buttonCount, 2);
  EXPECT_EQ(g_DialogDesc.buttons[0].commandId, 40307) << "no Delivery save";
  EXPECT_EQ(g_DialogDesc.buttons[1].commandId, 40310) << "the Relax save resumes";
  EXPECT_EQ(g_DialogDesc.buttons[1].x, 185);
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  ClickControl(40310);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(m_Sim.Commands().back(), (Command{40306, 40310}));
}

TEST_F(InGameDialogsTest, ADestinationShowsItsPictureWithTheBigOkOfTheMode) {
  struct Case {
    int32_t mode;
    const char* pane;
    int32_t x;
    int32_t y;
  };
  // The picture is 600 by 500: the button's place is (297, 455) before the mode's move.
  for (const Case& c : {Case{0, "DIALOGS_DESTINATIONS_PANES", 557, 463},
                        Case{1, "DIALOGS_DESTINATIONS_PANES_RELAX", 297, 461}}) {
    g_PlayMode = c.mode;
    ASSERT_TRUE(OpenDestinationsDialog(3));
    EXPECT_EQ(g_DialogDesc.paneSet, c.pane);
    ASSERT_EQ(g_DialogDesc.buttonCount, 1);
    // From (297, 455), mode 0 moves the button by 260 and 8 to (557, 463), while mode 1 moves it
    // by 0 and 6 to (297, 461).
    EXPECT_EQ(g_DialogDesc.buttons[0].x, c.x);
    EXPECT_EQ(g_DialogDesc.buttons[0].y, c.y);
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
    EXPECT_EQ(ShellSim::PixelOf(c.pane, 3, 5, 5), HelpColour(3));
    ClickControl(kButtonBigOk);
    ASSERT_TRUE(m_Sim.RunUntilClosed());
    EXPECT_EQ(m_Sim.Commands().back(), (Command{kCmdDialogAnswered, kButtonBigOk}));
  }
}

TEST_F(InGameDialogsTest, TheAboutBoxShowsTheVersion) {
  Strings("[string]\nID=MSG_ABOUT\nval=Version {$Version}\n");
  // The version is set before the box opens, because {$Version} has already been replaced in the
  // text that the description holds.
  g_sVersion = "v1.25";
  ASSERT_TRUE(ShowAboutDialog());
  ASSERT_GE(g_DialogDesc.textCount, 1);
  // The about text is looked up as the last entry, so other texts may stand before it.
  EXPECT_EQ(g_DialogDesc.texts[g_DialogDesc.textCount - 1].text, "Version v1.25");
  EXPECT_EQ(g_DialogDesc.images[0].imageSet, "GAME_DIALOGS_HEADERS_LOGO");
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  m_Sim.Key(VK_RETURN);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(m_Sim.Commands().back(), (Command{kCmdDialogAnswered, kButtonOk}));
}

TEST_F(InGameDialogsTest, ALinkTheOpenerFailsOnShowsTheErrorMessage) {
  const std::string bin = m_Sim.UserDataFolder() + "bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
  const std::string record = bin + "/opened";
  {
    // The inner scope closes the script file before it is made executable and run. The script
    // notes its argument and ends with 3, which the caller must take as a failure.
    std::ofstream script(bin + "/xdg-open");
    script << "#!/bin/sh\necho \"$1\" >> '" << record << "'\nexit 3\n";
  }
  ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0700), 0);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  const bool opened = OpenWebLink("https://example.org/more");
  // PATH is restored before the checks, so a failed one cannot leave the changed value to later
  // tests.
  setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(opened);
  std::ifstream in(record);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "https://example.org/more") << "the link went to the opener as it was";
  ASSERT_NE(m_Sim.Dialog(), nullptr) << "the error message is up";
  EXPECT_EQ(g_DialogDesc.resultParam, 53011);
  EXPECT_EQ(g_DialogDesc.images[0].imageSet, "GAME_DIALOGS_HEADERS_LOGO");
  EXPECT_FALSE(OpenWebLink(""));
}

}  // namespace
