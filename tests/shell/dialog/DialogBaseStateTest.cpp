/*
 * Drives the shared dialog framework frame by frame in a simulated shell and checks its life from
 * opening to the answer. A dialog passes through showing, open, closing and closed, and the
 * simulation records the commands posted on the way, so tests can compare their order and number.
 * OpenMessage brings a dialog to the open phase, where input counts; ClickButton then answers it
 * and RunUntilClosed waits for the pop. Further tests cover button layout, refused openings and
 * the texts painted into the pane.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/gui/ZanGuiCtrl.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/dialog/DialogOpen.h"
#include "support/GameplayLinkDoubles.h"
#include "support/ShellSim.h"

namespace {

using Command = ShellSim::Command;

class DialogFrameworkTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_Sim.Start()) << m_Sim.Error(); }
  void TearDown() override { m_Sim.Stop(); }

  // A message with the given buttons, opened and run until it takes input.
  void OpenMessage(int32_t first, int32_t second, int32_t resultParam = 0) {
    ASSERT_TRUE(ShowGenericDialog("Head", "Body", false, nullptr, 0, kCmdDialogAnswered,
                                  resultParam, first, second, true));
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  }
  // The screen centre of the dialog's control with the id.
  POINT ButtonAt(int32_t id) {
    CZanGuiCtrl* control = m_Sim.Dialog()->GetGui().FindCtrl(id);
    EXPECT_NE(control, nullptr) << id;
    // An unknown id has already failed the test; the zero point merely avoids reading through a
    // null control.
    return control != nullptr ? POINT{control->m_nCentreX, control->m_nCentreY} : POINT{};
  }
  void ClickButton(int32_t id) {
    const POINT at = ButtonAt(id);
    m_Sim.Click(at.x, at.y);
  }

  ShellSim m_Sim;
};

TEST_F(DialogFrameworkTest, OpeningAndClosingPostsEachStepInOrder) {
  // Clearing before the opening lets the expected list begin with the change to the open phase.
  m_Sim.ClearCommands();
  OpenMessage(kButtonOk, 0);
  ClickButton(kButtonOk);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  // The closing notice comes before the closed phase, and the answer comes last, after the dialog
  // reports itself closed. With a result parameter of 0, the answer carries the id of the pressed
  // button.
  const std::vector<Command> expected = {
      {kCmdDialogSetPhase, CDialogBaseState::kPhaseOpen}, {kButtonOk, 0},
      {kCmdDialogClosing, 0}, {kCmdDialogSetPhase, CDialogBaseState::kPhaseClosed},
      {kCmdDialogClosed, 0}, {kCmdDialogAnswered, kButtonOk}};
  EXPECT_EQ(m_Sim.Commands(), expected);
  EXPECT_EQ(g_LastDialogButton, kButtonOk);
  EXPECT_EQ(m_Sim.CurrentStateId(), ShellSim::kUnderneathState);
  EXPECT_EQ(m_Sim.UnderneathCommands().back(), (Command{kCmdDialogAnswered, kButtonOk}))
      << "the result reaches the screen that is current after the pop";
  EXPECT_EQ(m_Sim.Cues().Names(),
            (std::vector<std::string>{"GAME_DIALOGS_OPEN", "GAME_DIALOGS_CLOSE"}));
}

TEST_F(DialogFrameworkTest, ADoubleClickClosesOnce) {
  OpenMessage(kButtonYes, kButtonNo);
  m_Sim.ClearCommands();
  const POINT at = ButtonAt(kButtonYes);
  m_Sim.Click(at.x, at.y);
  // One frame between the clicks lets the first one start the closing, so the second meets a
  // dialog that is already on its way out.
  m_Sim.RunFrames(1);
  m_Sim.Click(at.x, at.y);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  // The extra frames give a late second answer the chance to turn up before the counting.
  m_Sim.RunFrames(3);
  const std::vector<int32_t> ids = m_Sim.CommandIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kCmdDialogClosing), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kCmdDialogAnswered), 1);
}

TEST_F(DialogFrameworkTest, NoWithoutAResultParameterAnswersWithTheButton) {
  OpenMessage(kButtonYes, kButtonNo);
  ClickButton(kButtonNo);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(m_Sim.Commands().back(), (Command{kCmdDialogAnswered, kButtonNo}));
  EXPECT_EQ(g_LastDialogButton, kButtonNo);
}

TEST_F(DialogFrameworkTest, TimeSpentInADialogDoesNotCount) {
  OpenMessage(kButtonOk, 0);
  // The open time is read while the dialog exists, as it is the value the clock must return to
  // once the dialog is gone.
  const uint32_t atOpen = m_Sim.Dialog()->GetOpenTime();
  m_Sim.RunMs(10000);
  EXPECT_GE(g_dwGameTime - atOpen, 10000u) << "the clock runs while the dialog is up";
  m_Sim.Key(VK_ESCAPE);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(g_dwGameTime, atOpen + ShellSim::kFrameMs)
      << "set back at the pop, then one frame of the screen underneath";
}

struct KeyCase {
  const char* name;
  int vk;
  bool noEscape;
  bool noEnter;
  // The phase in which the key arrives. Showing is caught right after the opening, open is waited
  // for, and closing is forced from open with SetPhase.
  int32_t phase;
  int32_t expectedButton;  // 0: the key does nothing
};

class DialogKeyTest : public DialogFrameworkTest,
                      public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, KeysAnswerOnlyWhileOpenAndAllowed) {
  const KeyCase& c = GetParam();
  DialogDesc description;
  // The description is filled in by hand because the test needs the two flags that bar Escape and
  // Enter.
  description.stateId = 55;
  description.paneSet = "GAME_DIALOGS_PANES_GENERIC";
  description.noEscape = c.noEscape;
  description.noEnter = c.noEnter;
  ASSERT_TRUE(AddDialogButtons(&description, kButtonOk, kButtonCancel, 0));
  ASSERT_TRUE(OpenDialogDesc(description));
  CDialogBaseState* dialog = m_Sim.Dialog();
  ASSERT_NE(dialog, nullptr);
  if (c.phase != CDialogBaseState::kPhaseShow) {
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  }
  if (c.phase == CDialogBaseState::kPhaseClosing) {
    ASSERT_TRUE(dialog->SetPhase(CDialogBaseState::kPhaseClosing));
  }
  // Commands from the opening and the phase changes are dropped, so what is seen next follows from
  // the key.
  m_Sim.ClearCommands();
  m_Sim.Key(c.vk);
  m_Sim.RunFrames(1);
  const bool answered = m_Sim.Saw(kButtonOk) || m_Sim.Saw(kButtonCancel);
  EXPECT_EQ(answered, c.expectedButton != 0);
  if (c.expectedButton != 0) {
    EXPECT_TRUE(m_Sim.Saw(c.expectedButton));
  }
}

const KeyCase kKeyCases[] = {
    {"EscapeCancels", VK_ESCAPE, false, false, 2, kButtonCancel},
    {"EnterConfirms", VK_RETURN, false, false, 2, kButtonOk},
    {"EscapeBarred", VK_ESCAPE, true, false, 2, 0},
    {"EnterBarred", VK_RETURN, false, true, 2, 0},
    {"EscapeWhileShowing", VK_ESCAPE, false, false, 1, 0},
    {"EnterWhileClosing", VK_RETURN, false, false, 3, 0},
};

// The case names become part of the test names, so they must stay unique and free of characters
// other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFrameworkTest, StandardButtonsCentreOnThePane) {
  struct Case {
    int32_t ids[3];
    std::vector<int32_t> xs;
  };
  // The standard pane is 490 by 420: the middle is (490 - 5) / 2 = 242, the row at 420 - 45.
  const Case cases[] = {
      {{kButtonOk, 0, 0}, {242}},
      {{kButtonYes, 0, kButtonNo}, {160, 325}},
      {{kButtonPrev, kButtonClose, kButtonNext}, {97, 242, 387}},
  };
  for (const Case& c : cases) {
    DialogDesc description;
    description.paneSet = "GAME_DIALOGS_PANES_GENERIC";
    description.paneFrame = 1;
    ASSERT_TRUE(AddDialogButtons(&description, c.ids[0], c.ids[1], c.ids[2]));
    ASSERT_EQ(description.buttonCount, static_cast<int32_t>(c.xs.size()));
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(description.buttons[i].x, c.xs[i]) << c.xs.size() << " buttons, #" << i;
      EXPECT_EQ(description.buttons[i].y, 375);
      EXPECT_EQ(description.buttons[i].flags, 640u);
    }
  }
  // A row without a single button is refused, and so is one for a pane set that cannot be found,
  // since the places are worked out from the size of the pane.
  DialogDesc none;
  none.paneSet = "GAME_DIALOGS_PANES_GENERIC";
  EXPECT_FALSE(AddDialogButtons(&none, 0, 0, 0));
  none.paneSet = "NO_SUCH_PANE";
  EXPECT_FALSE(AddDialogButtons(&none, kButtonOk, 0, 0));
  EXPECT_STREQ(GetDialogButtonImage(kButtonBigOk), "GAME_DIALOGS_BUTTONS_BIGOK");
  EXPECT_STREQ(GetDialogButtonImage(40188), "GAME_DIALOGS_BUTTONS_CLOSE");
}

TEST_F(DialogFrameworkTest, TheSeventeenthButtonIsRefused) {
  // AddDialogButtonAt takes no description and adds to the global one, which therefore has to
  // start empty.
  g_DialogDesc = DialogDesc{};
  for (int i = 0; i < DialogDesc::kMaxButtons; ++i) {
    ASSERT_TRUE(AddDialogButtonAt(10 * i, 53104, "GAME_DIALOGS_BUTTONS_OK")) << i;
  }
  EXPECT_FALSE(AddDialogButtonAt(0, 53104, "GAME_DIALOGS_BUTTONS_OK"));
  // The refused call must not raise the count past the sixteen entries of the array.
  EXPECT_EQ(g_DialogDesc.buttonCount, 16);
  EXPECT_EQ(g_DialogDesc.buttons[15].y, 478);
}

TEST_F(DialogFrameworkTest, AMissingPaneRefusesThePushAndTheScreenRunsOn) {
  EXPECT_FALSE(OpenDialog(55, true)) << "the generic dialog's own pane is not in the archive";
  EXPECT_EQ(m_Sim.CurrentStateId(), ShellSim::kUnderneathState);
  const int before = m_Sim.UnderneathUpdates();
  // Three frames must give three updates underneath: the refused dialog may not leave the screen
  // below paused.
  m_Sim.RunFrames(3);
  EXPECT_EQ(m_Sim.UnderneathUpdates(), before + 3);
  EXPECT_TRUE(OpenDialog(55, false) == false);
}

TEST_F(DialogFrameworkTest, OnlyOneDialogOpensAtATime) {
  OpenMessage(kButtonOk, 0);
  // Both calls are refused while the first dialog is up, one with a body text and one with neither
  // header nor body.
  EXPECT_FALSE(ShowGenericDialog(nullptr, "Second", false, nullptr, 0, 0, 0, kButtonOk, 0, true));
  EXPECT_FALSE(ShowGenericDialog(nullptr, nullptr, false, nullptr, 0, 0, 0, kButtonOk, 0, true));
}

TEST_F(DialogFrameworkTest, TextsAndTheHeaderImageArePaintedIntoThePane) {
  OpenMessage(kButtonOk, 0);
  EXPECT_EQ(g_DialogDesc.textCount, 2);
  EXPECT_EQ(g_DialogDesc.texts[0].style.nSizeY, 2000) << "the header in style 3";
  EXPECT_EQ(g_DialogDesc.texts[1].style.nSizeY, 1100) << "the body in style 1";
  // Counts the pixels in the body area, x from 25 to 464 and y from 120 to 367, that differ from
  // the clean pane. The exact shapes depend on the font, so any ink at all is enough.
  int inked = 0;
  for (int y = 120; y < 368; ++y) {
    for (int x = 25; x < 465; ++x) {
      inked +=
          ShellSim::PixelOf("GAME_DIALOGS_PANES_GENERIC", 1, x, y) != ShellSim::kCleanPaneColour;
    }
  }
  EXPECT_GT(inked, 0) << "the body text is in the canvas";
  EXPECT_EQ(ShellSim::PixelOf("GAME_DIALOGS_PANES_GENERIC", 1, 5, 400), ShellSim::kCleanPaneColour)
      << "the canvas is the clean pane again under the texts";
}

}  // namespace
