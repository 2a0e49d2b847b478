/*
 * Opens the user list (dialog 63) and the name dialog (dialog 62) in a simulated shell and drives
 * them with clicks, keys and typed text. A dialog test fills the profile table with AddUser, opens
 * the dialog, waits for its open phase, sends input and runs frames until it closes. Results are
 * read from shared state: g_Users, g_CurrentUser, the pixels of the profile buttons and the last
 * command, which pairs a number for the dialog with its answer. The last test opens no dialog and
 * checks the table against the saved settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ZanKel.h"
#include "app/touch/ZanTouchMgrWin.h"
#include "platform/win32/Clock.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/common/GameGlobals.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/editfield/DialogEditBase.h"
#include "shell/users/DialogUserListState.h"
#include "shell/users/DialogUserNameState.h"
#include "shell/users/UserProfiles.h"
#include "support/GameplayLinkDoubles.h"
#include "support/ScopedGlobal.h"
#include "support/ShellSim.h"

namespace {

using Command = ShellSim::Command;

class UserDialogsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_Sim.Start()) << m_Sim.Error(); }
  void TearDown() override { m_Sim.Stop(); }
  // The profile added last becomes the current player, so the order of the names matters to tests
  // that check g_CurrentUser.
  void AddUsers(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      ASSERT_TRUE(AddUser(name.c_str())) << name;
    }
  }
  CZanGuiCtrl* Control(int32_t id) { return m_Sim.Dialog()->GetGui().FindCtrl(id); }
  // Looks the control up by id on each call, because the list makes its buttons again after a pick
  // and an older pointer would be stale. A missing control fails the test but returns only from
  // this helper, so the calling test runs on.
  void ClickControl(int32_t id) {
    CZanGuiCtrl* control = Control(id);
    ASSERT_NE(control, nullptr) << id;
    m_Sim.Click(control->m_nCentreX, control->m_nCentreY);
  }
  // The name dialog with the text typed into its field, then OK.
  void EnterName(const char* typed) {
    ASSERT_TRUE(OpenDialog(62, true));
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
    m_Sim.Type(typed);
    // Keeps the typed text and the confirming key in separate frames.
    m_Sim.RunFrames(1);
    m_Sim.Key(VK_RETURN);
    ASSERT_TRUE(m_Sim.RunUntilClosed());
  }

  ShellSim m_Sim;
};

TEST_F(UserDialogsTest, ProfileButtonsCarryTheNames) {
  AddUsers({"Ada", "Grace"});
  ASSERT_TRUE(OpenDialog(63, true));
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  for (int i = 0; i < 2; ++i) {
    const std::string set = "DIALOGS_USERLIST_BUTTONS_USER" + std::to_string(i);
    for (int frame : {1, 2, 4}) {
      int inked = 0;
      for (int y = 4; y < 45; ++y) {
        for (int x = 4; x < 295; ++x) {
          inked += ShellSim::PixelOf(set.c_str(), frame, x, y) != ShellSim::kProfileColour;
        }
      }
      EXPECT_GT(inked, 0) << set << " frame " << frame;
      EXPECT_EQ(ShellSim::PixelOf(set.c_str(), frame, 1, 1), ShellSim::kProfileColour)
          << "outside the name's rectangle the clean picture stays";
    }
  }
  // Button ids count up from 37501 in table order, so two profiles end at 37502 and an empty slot
  // has no button.
  EXPECT_NE(Control(37501), nullptr);
  EXPECT_NE(Control(37502), nullptr);
  EXPECT_EQ(Control(37503), nullptr);
}

TEST_F(UserDialogsTest, OnlyThePressedPictureShowsTheNameMoved) {
  AddUsers({"Ada", "Grace"});
  ASSERT_TRUE(OpenDialog(63, true));
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  // Frames 2 and 4 come from the same clean picture with the same style: the hover picture
  // holds the name where the pressed one has it 2 right and 1 down.
  for (const char* set : {"DIALOGS_USERLIST_BUTTONS_USER0", "DIALOGS_USERLIST_BUTTONS_USER1"}) {
    CImage* hover = g_ZanKel.m_pImageMgr->GetImage(set, 4);
    ASSERT_NE(hover, nullptr) << set;
    int inked = 0;
    int differing = 0;
    // The bounds leave room for the shift: at the last column, width - 5, the pressed picture is
    // read at width - 3, still inside it. A hover pixel at (10, 10) is compared with the pressed
    // one at (12, 11).
    for (int y = 4; y <= hover->m_nHeight - 5; ++y) {
      for (int x = 4; x <= hover->m_nWidth - 5; ++x) {
        const uint32_t shown = ShellSim::PixelOf(set, 4, x, y);
        inked += shown != ShellSim::kProfileColour;
        differing += shown != ShellSim::PixelOf(set, 2, x + 2, y + 1);
      }
    }
    EXPECT_GT(inked, 0) << set;
    EXPECT_EQ(differing, 0) << set;
  }
}

// The rows of a button frame that carry ink of the name: the height the name is drawn at.
int InkedRows(const std::string& set, int frame) {
  int rows = 0;
  for (int y = 0; y < 50; ++y) {
    bool inked = false;
    for (int x = 0; x < 300 && !inked; ++x) {
      const uint32_t pixel = ShellSim::PixelOf(set.c_str(), frame, x, y);
      // A pixel of 0 is left out as well as the plain profile colour, so a row counts only when
      // something was drawn over the picture. The inner loop stops at the first such pixel.
      inked = pixel != 0 && pixel != ShellSim::kProfileColour;
    }
    rows += inked ? 1 : 0;
  }
  return rows;
}

// The limit counts characters, not bytes: 21 letters and one two-byte letter make 22 characters in
// 23 bytes and keep the normal height, while 23 letters shrink. Zed is added last to take the
// place of the current player.
TEST_F(UserDialogsTest, NamesOfTwentyThreeCharactersAreDrawnSmaller) {
  // Neither of the first three is the current player, so all share one style but for length.
  AddUsers({std::string(22, 'W'), std::string(21, 'W') + "\xC3\xA9", std::string(23, 'W'),
            "Zed"});
  ASSERT_TRUE(OpenDialog(63, true));
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  const int normal = InkedRows("DIALOGS_USERLIST_BUTTONS_USER0", 1);
  EXPECT_GT(normal, 0);
  EXPECT_EQ(InkedRows("DIALOGS_USERLIST_BUTTONS_USER1", 1), normal)
      << "22 characters in 23 bytes are not a long name";
  EXPECT_LT(InkedRows("DIALOGS_USERLIST_BUTTONS_USER2", 1), normal);
}

TEST_F(UserDialogsTest, ADoubleClickSelectsAndConfirms) {
  AddUsers({"Ada", "Grace", "Linus"});
  EXPECT_EQ(g_CurrentUser.Name, "Linus");
  ASSERT_TRUE(OpenDialog(63, true));
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  ClickControl(37502);
  // The frame lets the list handle the first click; so little time passes that the next click on
  // the same profile still counts as a double click.
  m_Sim.RunFrames(1);
  EXPECT_EQ(g_CurrentUser.Name, "Grace");
  EXPECT_GT(Control(kButtonOk)->m_nBlinkTimeLeft, 0u) << "OK blinks after the first pick";
  ASSERT_NE(Control(37502), nullptr) << "the buttons were made again";
  EXPECT_FALSE(Control(37502)->Has(CZanGuiCtrl::kHidden));
  ClickControl(37502);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  // The double click gives the same answer as the OK button, though OK itself was never pressed.
  EXPECT_EQ(m_Sim.Commands().back(), (Command{40184, kButtonOk}));
}

TEST(UserListWrapTest, ADoubleClickAcrossTheClockWrapStillConfirms) {
  ShellSim::Options options;
  // Starts the clock 0x1000 = 4096 ms before the 32-bit wrap, which leaves time to open the dialog
  // first. The fixture's simulator has default options, so this test makes its own.
  options.startMs = 0xFFFFF000ull;
  ShellSim sim(options);
  ASSERT_TRUE(sim.Start()) << sim.Error();
  ASSERT_TRUE(AddUser("Ada"));
  ASSERT_TRUE(OpenDialog(63, true));
  ASSERT_TRUE(sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  // The first click lands just before the 32-bit millisecond clock wraps, the second after.
  while (timeGetTime() < 0xFFFFFFF0u) {
    sim.RunFrames(1);
  }
  CZanGuiCtrl* button = sim.Dialog()->GetGui().FindCtrl(37501);
  ASSERT_NE(button, nullptr);
  // The position is copied before the first click, since that click makes the buttons again and
  // the pointer must not be used afterwards.
  const POINT at{button->m_nCentreX, button->m_nCentreY};
  sim.Click(at.x, at.y);
  // The time between the clicks must come out right across the wrap: from 0xFFFFFFF0 to 0x10,
  // unsigned 32-bit subtraction gives 0x20, or 32 ms, where a plain comparison would see time run
  // backwards.
  sim.RunFrames(2);
  EXPECT_LT(timeGetTime(), 0x1000u) << "the clock has wrapped";
  sim.Click(at.x, at.y);
  ASSERT_TRUE(sim.RunUntilClosed());
  EXPECT_EQ(sim.Commands().back(), (Command{40184, kButtonOk}));
}

TEST_F(UserDialogsTest, TwoSlowClicksOnlySelect) {
  AddUsers({"Ada", "Grace"});
  ASSERT_TRUE(OpenDialog(63, true));
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  ClickControl(37501);
  // The pause of 400 ms is too long for a double click, so the second click only moves the
  // selection and the list stays open.
  m_Sim.RunMs(400);
  ClickControl(37502);
  m_Sim.RunFrames(2);
  EXPECT_EQ(m_Sim.Phase(), CDialogBaseState::kPhaseOpen);
  EXPECT_EQ(g_CurrentUser.Name, "Grace");
}

TEST_F(UserDialogsTest, NewAndDeleteAnswerTheTitleScreen) {
  AddUsers({"Ada"});
  struct Case {
    int32_t button;
    int32_t answer;
  };
  // Each button closes the list, so it is opened afresh for each case. The answer is a number of
  // its own and not the button's id, unlike OK.
  for (const Case& c : {Case{kButtonNew, 40183}, Case{kButtonDelete, 40182}}) {
    ASSERT_TRUE(OpenDialog(63, true));
    ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
    m_Sim.Key(VK_RETURN);
    m_Sim.RunFrames(2);
    EXPECT_EQ(m_Sim.Phase(), CDialogBaseState::kPhaseOpen) << "Enter does not close the list";
    ClickControl(c.button);
    ASSERT_TRUE(m_Sim.RunUntilClosed());
    EXPECT_EQ(m_Sim.Commands().back(), (Command{40184, c.answer}));
  }
}

TEST_F(UserDialogsTest, TheNameDialogsOutcomes) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    const char* typed;
    int32_t answer;
    int count;
    const char* current;
  };
  // A known name selects the stored profile and keeps its spelling, so "aDA" gives "Ada" and adds
  // nothing. A full table still answers 40180, but the count stays at 5 and the current player is
  // unchanged. Blanks answer 40042, the same as a cancel.
  const Case cases[] = {
      {"new", {"Ada"}, "Grace", 40180, 2, "Grace"},
      {"existing in other case", {"Ada", "Grace"}, "aDA", 40180, 2, "Ada"},
      {"blanks", {"Ada"}, "   ", 40042, 1, "Ada"},
      {"full table", {"A", "B", "C", "D", "E"}, "Fay", 40180, 5, "E"},
  };
  for (const Case& c : cases) {
    // The cases share one simulator, so both the table and the current player are reset before
    // each one. The cues are cleared last, so that only those of the dialog are counted.
    ClearUsers();
    ResetUserProfile(&g_CurrentUser);
    AddUsers(c.before);
    m_Sim.Cues().Clear();
    EnterName(c.typed);
    EXPECT_EQ(m_Sim.Commands().back(), (Command{40179, c.answer})) << c.name;
    EXPECT_EQ(g_Users.Count, c.count) << c.name;
    EXPECT_EQ(g_CurrentUser.Name, c.current) << c.name;
    const bool badClick = c.answer == 40042;
    EXPECT_EQ(m_Sim.Cues().Names().size() == 3, badClick) << c.name << ": open, bad click, close";
  }
}

TEST_F(UserDialogsTest, AfterATouchTheNameDialogOpensHigherWithAGuestName) {
  AddUsers({"Ada"});
  CZanTouchMgrWin touch;
  bool opened = false;
  {
    const ScopedGlobal touchMgr(g_TouchMgr, &touch);
    // The stamp and the age check go by the simulated clock: 500 ms later the touch still counts
    // and the dialog opens at 350 - 180 = 170.
    touch.StampTouchTime();
    m_Sim.RunMs(500);
    opened = OpenDialog(62, true);
  }
  ASSERT_TRUE(opened);
  EXPECT_EQ(g_DialogDesc.y, 350 - 180);
  auto* dialog = dynamic_cast<CDialogEditBase*>(m_Sim.Dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetField(0)->text, "Player 2");
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  m_Sim.Key(VK_ESCAPE);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  // The touch manager is out of the global here but keeps its own stamp, which is 1100 ms old when
  // the dialog opens again.
  touch.StampTouchTime();
  m_Sim.RunMs(1100);
  {
    const ScopedGlobal touchMgr(g_TouchMgr, &touch);
    ASSERT_TRUE(OpenDialog(62, true));
  }
  EXPECT_EQ(g_DialogDesc.y, 350) << "a touch more than a second ago does not count";
}

TEST_F(UserDialogsTest, CancelMakesNoProfile) {
  AddUsers({"Ada"});
  ASSERT_TRUE(OpenDialog(62, true));
  ASSERT_TRUE(m_Sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  m_Sim.Type("Grace");
  m_Sim.Key(VK_ESCAPE);
  ASSERT_TRUE(m_Sim.RunUntilClosed());
  EXPECT_EQ(m_Sim.Commands().back(), (Command{40179, 40042}));
  EXPECT_EQ(g_Users.Count, 1);
}

TEST_F(UserDialogsTest, DeletingTheMiddleProfileMovesTheLastUp) {
  AddUsers({"Ada", "Grace", "Linus"});
  // This first save puts three sections in the file. Without it the check that [User2] is gone
  // would pass with nothing to remove.
  SaveUsers(g_CurrentUser.Guid.c_str());
  // A copy is needed, because deleting moves Linus into slot 1 and a reference into the table
  // would then show his Guid.
  const std::string graceGuid = g_Users.Users[1].Guid;
  ASSERT_TRUE(DeleteUserByGuid(graceGuid.c_str()));
  EXPECT_EQ(g_Users.Count, 2);
  EXPECT_EQ(g_Users.Users[1].Name, "Linus");
  SaveUsers(g_CurrentUser.Guid.c_str());
  ClearUsers();
  EXPECT_EQ(LoadUsers(), 2);
  EXPECT_EQ(g_Users.Users[0].Name, "Ada");
  EXPECT_EQ(g_Users.Users[1].Name, "Linus");
  const std::string text = m_Sim.SettingsText();
  EXPECT_NE(text.find("NumUsers=2"), std::string::npos);
  EXPECT_EQ(text.find("[User2]"), std::string::npos)
      << "the old third section goes, so it cannot come back as a player";
  EXPECT_EQ(g_CurrentUser.Name, "Linus");
}

}  // namespace
