/*
 * Plays the shell's dialogs 58 and 59 through ShellSim with typed text and key presses, and checks
 * what arrives at a loopback HTTP server. Dialog 58 puts an address into g_Options.sEmail, which
 * PostCapturedEmail turns into a post on g_ServerPost. Dialog 59 fills a TellFriendForm that goes
 * out through g_TellAFriendMgr, with the sender kept in g_TellFriendSender. The build parameters
 * set by the fixture decide the hosts and the form body. Tests have to start g_ServerPost
 * themselves before an address can be queued, while SendTellAFriendForm brings its own service up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "online/OnlineFixtures.h"
#include "online/serverpost/ZanServerPost.h"
#include "online/tellafriend/ZanTellAFriendMgr.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/build/BuildParameters.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/editfield/DialogEditBase.h"
#include "shell/email/CapturedEmailPost.h"
#include "shell/email/DialogEmailCaptureState.h"
#include "shell/email/DialogTellFriendState.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/settings/GameSettings.h"
#include "support/GameplayLinkDoubles.h"
#include "support/LoopbackHttpServer.h"
#include "support/ShellSim.h"

namespace {

constexpr const char* kMailHost = "mail.example.test";
constexpr const char* kFriendsHost = "friends.example.test";

// Makes the art as PNG data in memory, named folder/frame.png, for example
// GAME/IMAGES/DIALOGS/BUTTONS/SEND/4.png. The panes get frames 0 and 1, the buttons frames 1 to 4.
std::vector<rezfix::Item> EmailArt() {
  std::vector<rezfix::Item> items;
  const auto add = [&](const std::string& folder, std::initializer_list<int> frames, uint32_t w,
                       uint32_t h) {
    for (const int frame : frames) {
      items.push_back({folder + "/" + std::to_string(frame) + ".png",
                       ShellSim::Png(w, h, ShellSim::kPaneColour)});
    }
  };
  add("DIALOGS/EMAILCAPTURE/IMAGES/PANES", {0, 1}, 490, 340);
  add("DIALOGS/TELLFRIEND/IMAGES/PANES", {0, 1}, 870, 440);
  for (const char* button : {"SUBMIT", "NOTHANKS", "SEND"}) {
    add(std::string("GAME/IMAGES/DIALOGS/BUTTONS/") + button, {1, 2, 3, 4}, 120, 40);
  }
  return items;
}

// The value of one field of a form body, decoded; "?" when the body has no such field.
std::string FormField(const std::string& body, const std::string& key) {
  // The added '&' gives the first field the same "&key=" start as the others, so a search for "x"
  // cannot match the end of a longer name such as "max=".
  const std::string fields = "&" + body;
  size_t at = fields.find("&" + key + "=");
  if (at == std::string::npos) {
    return "?";
  }
  at += key.size() + 2;
  // For the last field the search for '&' gives npos, and npos minus the start is still longer
  // than the rest, so substr runs to the end.
  const std::string value = fields.substr(at, fields.find('&', at) - at);
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // Needs two more characters after the '%': "%26" at the very end still decodes, a cut-off "%2"
    // is copied as it stands.
    if (value[i] == '%' && i + 2 < value.size()) {
      out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += value[i] == '+' ? ' ' : value[i];
    }
  }
  return out;
}

// The dialogs over the recording screen, with every host reached at a loopback server.
class EmailDialogsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ShellSim::Options options;
    options.items = EmailArt();
    m_pSim = std::make_unique<ShellSim>(options);
    ASSERT_TRUE(m_pSim->Start()) << m_pSim->Error();
    g_BuildParams.bDoEmailCapture = true;
    g_BuildParams.sEmailServer = kMailHost;
    g_BuildParams.sEmailFile = "cgi/mail.php";
    g_BuildParams.sEmailPostString = "action=add&email=%s";
    g_BuildParams.sTellFriendServer = kFriendsHost;
    // A sender kept from an earlier form would be filled into dialog 59 when it opens, so each
    // test begins and ends with an empty one.
    g_TellFriendSender = TellFriendForm{};
    m_sVersionStamped = g_sVersionStamped;
  }
  // Runs before the fixture's members are destroyed, so both services end while the loopback
  // server and its route still exist.
  void TearDown() override {
    g_sVersionStamped = m_sVersionStamped;
    g_ServerPost.Term();
    g_TellAFriendMgr.Term();
    m_pSim->Stop();
    g_TellFriendSender = TellFriendForm{};
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on and
  // fails again at its next step.
  void Open(int32_t id) {
    ASSERT_TRUE(OpenDialog(id, true));
    ASSERT_TRUE(m_pSim->RunUntilPhase(CDialogBaseState::kPhaseOpen));
  }
  // A frame runs after the input, so the next key or check sees its effect.
  void TypeAndRun(const char* text) {
    m_pSim->Type(text);
    m_pSim->RunFrames(1);
  }
  void Press(int vk) {
    m_pSim->Key(vk);
    m_pSim->RunFrames(1);
  }
  bool Cued(const char* name) const {
    const std::vector<std::string>& cues = m_pSim->Cues().Names();
    return std::find(cues.begin(), cues.end(), name) != cues.end();
  }
  // Null when the current dialog is not an edit dialog, so callers check it before use.
  auto* EditDialog() { return dynamic_cast<CDialogEditBase*>(m_pSim->Dialog()); }

  // Has to stand before m_Route, which takes its port: members are built in this order and
  // destroyed in reverse, so the route goes before the server.
  LoopbackHttpServer m_Server;
  LoopbackRoute m_Route{m_Server.Port(), true};
  std::unique_ptr<ShellSim> m_pSim;
  std::string m_sVersionStamped;
};

// A refused address gives the bad-click cue and is not stored. Escape then closes the dialog
// without the post command ever being sent.
TEST_F(EmailDialogsTest, AnInvalidAddressKeepsTheDialogOpen) {
  Open(58);
  TypeAndRun("a@b.c");
  Press(VK_RETURN);
  EXPECT_EQ(m_pSim->Phase(), CDialogBaseState::kPhaseOpen);
  EXPECT_TRUE(Cued("GAME_BADCLICK"));
  EXPECT_TRUE(g_Options.sEmail.empty());
  Press(VK_ESCAPE);
  ASSERT_TRUE(m_pSim->RunUntilClosed());
  EXPECT_TRUE(g_Options.sEmail.empty());
  EXPECT_FALSE(m_pSim->Saw(kCmdPostEmail));
}

TEST_F(EmailDialogsTest, ATypedAddressArrivesOnceEncodedAtTheFixedHost) {
  // A failing answer is queued so that a retry, if the plain post made one, would show up in the
  // request count.
  m_Server.Queue({500, "no"});
  ASSERT_TRUE(g_ServerPost.Init());
  Open(58);
  TypeAndRun("jo&x=1@example.test");
  Press(VK_RETURN);
  ASSERT_TRUE(m_pSim->RunUntilClosed());
  EXPECT_EQ(g_Options.sEmail, "jo&x=1@example.test");
  EXPECT_TRUE(m_pSim->Saw(kCmdPostEmail));
  EXPECT_TRUE(g_Options.bEmailPosted);
  ASSERT_TRUE(m_Server.WaitForRequests(1, 10000));
  // The first post has to be finished before the command is sent again, otherwise the count below
  // would not show that the second command posts nothing.
  ASSERT_TRUE(RunUntil([] {}, [] { return g_ServerPost.GetActiveCount() == 0; }));
  m_pSim->Send(kCmdPostEmail);
  g_ServerPost.Term();
  const std::vector<LoopbackRequest> requests = m_Server.Requests();
  ASSERT_EQ(requests.size(), 1u) << "one try, and a second 40087 posts nothing";
  EXPECT_EQ(requests[0].Header("Host"), kMailHost);
  // '&' becomes %26, '=' becomes %3D and '@' becomes %40.
  EXPECT_EQ(requests[0].sBody, "action=add&email=jo%26x%3D1%40example.test");
  EXPECT_EQ(FormField(requests[0].sBody, "email"), "jo&x=1@example.test");
  EXPECT_EQ(FormField(requests[0].sBody, "x"), "?") << "the address adds no field";
}

TEST_F(EmailDialogsTest, TheRedundantPostGoesScrambledToTheRotatingHosts) {
  g_BuildParams.bRedundantEmailPost = true;
  ASSERT_TRUE(g_ServerPost.Init());
  g_Options.sEmail = "jo@example.test";
  EXPECT_TRUE(PostCapturedEmail());
  ASSERT_TRUE(m_Server.WaitForRequests(1, 10000));
  g_ServerPost.Term();
  const std::vector<LoopbackRequest> requests = m_Server.Requests();
  // Further tries may arrive before Term, so only the first request is fixed; the body is checked
  // just up to its scrambled part.
  ASSERT_GE(requests.size(), 1u);
  EXPECT_TRUE(requests[0].Header("Host").starts_with("try1.srv"));
  EXPECT_TRUE(requests[0].sBody.starts_with("action=decrypt&type=zanenc1&"));
}

// The requests field is the number of tries expected when every one of them fails.
struct ServerErrorCase {
  const char* name;
  bool redundant;
  size_t requests;
};

// GoogleTest finds this by its name and shows the case as "Redundant" or "Plain" instead of as raw
// bytes.
void PrintTo(const ServerErrorCase& c, std::ostream* os) { *os << c.name; }

// A server that answers 500 to everything: the redundant post tries three times, the plain post
// once, and no try follows once the stagger and the deadline have passed.
class EmailServerErrors : public EmailDialogsTest,
                          public ::testing::WithParamInterface<ServerErrorCase> {};

TEST_P(EmailServerErrors, EachTryIsAnsweredAndNoMoreFollow) {
  m_Server.SetHandler([](const LoopbackRequest&) { return LoopbackAnswer{500, "no"}; });
  // Time now moves only through Advance, so the tries cannot owe their turn to a delay running
  // out.
  m_pSim->SetClockStepping(false);
  g_BuildParams.bRedundantEmailPost = GetParam().redundant;
  // Without a worker thread the test makes the calls to DoUpdateThread itself and decides when
  // tries may go out.
  ASSERT_TRUE(g_ServerPost.InitWithoutWorker());
  g_Options.sEmail = "jo@example.test";
  ASSERT_TRUE(PostCapturedEmail());
  // The clock stands still: a failed try is followed at once, not a stagger later.
  ASSERT_TRUE(RunUntil([] { g_ServerPost.DoUpdateThread(); },
                       [] { return g_ServerPost.GetActiveCount() == 0; }));
  // Moves the clock on by 240000 in four steps with an update after each, so a try still waiting
  // for its time would go out and be counted.
  for (int step = 0; step < 4; ++step) {
    m_pSim->Clock().Advance(60000);
    g_ServerPost.DoUpdateThread();
  }
  EXPECT_EQ(g_ServerPost.GetActiveCount(), 0);
  const std::vector<LoopbackRequest> requests = m_Server.Requests();
  ASSERT_EQ(requests.size(), GetParam().requests);
  std::vector<std::string> hosts;
  for (const LoopbackRequest& request : requests) {
    const std::string host = request.Header("Host");
    if (GetParam().redundant) {
      EXPECT_TRUE(host.starts_with("try")) << host;
      EXPECT_TRUE(host.ends_with(std::string(".") + kMailHost)) << host;
      EXPECT_TRUE(request.sBody.starts_with("action=decrypt&type=zanenc1&"));
    } else {
      EXPECT_EQ(host, kMailHost);
      EXPECT_EQ(request.sBody, "action=add&email=jo%40example.test");
    }
    // Compares with the hosts seen so far, so the three redundant tries must reach three different
    // hosts.
    EXPECT_EQ(std::find(hosts.begin(), hosts.end(), host), hosts.end()) << "again at " << host;
    hosts.push_back(host);
  }
}

INSTANTIATE_TEST_SUITE_P(Email, EmailServerErrors,
                         ::testing::Values(ServerErrorCase{"Redundant", true, 3},
                                           ServerErrorCase{"Plain", false, 1}),
                         [](const ::testing::TestParamInfo<ServerErrorCase>& info) {
                           // Becomes the end of the test's name, so it has to be unique and made
                           // of letters and digits.
                           return std::string(info.param.name);
                         });

// Goes through the refusals in turn: no service running, then no server name. Neither may set
// bEmailPosted, since that flag blocks any further post, as the last call shows.
TEST_F(EmailDialogsTest, AnAddressNotQueuedStaysForALaterTry) {
  g_Options.sEmail = "jo@example.test";
  EXPECT_FALSE(PostCapturedEmail()) << "no server post running";
  EXPECT_FALSE(g_Options.bEmailPosted);
  ASSERT_TRUE(g_ServerPost.Init());
  g_BuildParams.sEmailServer.clear();
  EXPECT_FALSE(PostCapturedEmail());
  EXPECT_FALSE(g_Options.bEmailPosted);
  g_BuildParams.sEmailServer = kMailHost;
  EXPECT_TRUE(PostCapturedEmail());
  EXPECT_TRUE(g_Options.bEmailPosted);
  EXPECT_FALSE(PostCapturedEmail()) << "posted once";
}

TEST_F(EmailDialogsTest, TellAFriendSendsTheFormAndRemembersTheSender) {
  // Answers the two steps of a send: the check, whose body starts with "action=decrypt", is told a
  // mail server, and the form that follows gets a plain ok. The form is therefore the second
  // request.
  m_Server.SetHandler([](const LoopbackRequest& r) {
    const bool check = r.sBody.starts_with("action=decrypt");
    return LoopbackAnswer{200, check ? "retval=ok&check=ok&mailsrv=send.friends.example.test"
                                     : "retval=ok"};
  });
  g_sVersionStamped = "v1.0 (Mon Jan 02 10:00:00 2012)";
  Open(59);
  TypeAndRun("Jo");
  Press(VK_TAB);
  TypeAndRun("jo@example.test");
  Press(VK_TAB);
  TypeAndRun("a@example.test");
  // Two Tabs in a row skip the second recipient, so the next address lands in toemail3.
  Press(VK_TAB);
  Press(VK_TAB);
  TypeAndRun("c@example.test");
  Press(VK_RETURN);
  ASSERT_TRUE(m_pSim->RunUntilClosed());
  EXPECT_TRUE(m_pSim->Saw(kResultTellFriendSent));
  ASSERT_TRUE(m_Server.WaitForRequests(2, 10000));
  const std::vector<LoopbackRequest> requests = m_Server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::string& sent = requests[1].sBody;
  EXPECT_EQ(FormField(sent, "name"), "Jo");
  EXPECT_EQ(FormField(sent, "fromemail"), "jo@example.test");
  EXPECT_EQ(FormField(sent, "toemail1"), "a@example.test");
  // An empty recipient is still sent as a field: a missing one would give "?" here.
  EXPECT_EQ(FormField(sent, "toemail2"), "");
  EXPECT_EQ(FormField(sent, "toemail3"), "c@example.test");
  EXPECT_EQ(FormField(sent, "toemail4"), "");
  EXPECT_EQ(FormField(sent, "game"), "VirezaduVuvuziv");
  EXPECT_EQ(FormField(sent, "version"), "v1.0 (Mon Jan 02 10:00:00 2012)") << "with its stamp";

  // Opened again, the dialog shows the sender's name and address, while the field with id 2 comes
  // up empty.
  Open(59);
  ASSERT_NE(EditDialog(), nullptr);
  EXPECT_EQ(EditDialog()->FindFieldById(CDialogTellFriendState::kSenderNameField)->text, "Jo");
  EXPECT_EQ(EditDialog()->FindFieldById(CDialogTellFriendState::kSenderEmailField)->text,
            "jo@example.test");
  EXPECT_EQ(EditDialog()->FindFieldById(2)->text, "");
}

TEST_F(EmailDialogsTest, AnIncompleteFormSendsNothingAndBlocksNoLaterForm) {
  m_Server.SetHandler([](const LoopbackRequest& r) {
    const bool check = r.sBody.starts_with("action=decrypt");
    return LoopbackAnswer{200, check ? "retval=ok&check=ok&mailsrv=send.friends.example.test"
                                     : "retval=ok"};
  });
  TellFriendForm form;
  form.senderName = "Jo";
  form.senderEmail = "jo@example.test";
  // This entry is not an address and the others are empty, so the form has no usable recipient and
  // is refused, yet the sender is remembered.
  form.recipients = {"no address", "", "", ""};
  EXPECT_FALSE(SendTellAFriendForm(form));
  EXPECT_TRUE(g_TellAFriendMgr.IsInitialised()) << "the service comes up all the same";
  EXPECT_EQ(g_TellAFriendMgr.GetCount(), 0) << "nothing was started";
  EXPECT_EQ(g_TellFriendSender.senderName, "Jo");
  form.recipients[3] = "d@example.test";
  EXPECT_TRUE(SendTellAFriendForm(form));
  // Two requests are one check and one form. The refused form added none, so index 1 holds the
  // good form.
  ASSERT_TRUE(m_Server.WaitForRequests(2, 10000));
  EXPECT_EQ(FormField(m_Server.Requests()[1].sBody, "toemail4"), "d@example.test");
}

TEST_F(EmailDialogsTest, LongSenderTextsAreCutBetweenCharacters) {
  Open(59);
  // 98 letters and a two-byte character make 100 bytes. Cutting at 99 would leave half a
  // character, so the whole character goes and 98 letters remain.
  std::string name(98, 'n');
  name += "\xC3\xA9";  // a two-byte character across the 99-byte limit
  TypeAndRun(name.c_str());
  Press(VK_RETURN);
  ASSERT_TRUE(m_pSim->RunUntilClosed());
  EXPECT_EQ(g_TellFriendSender.senderName, std::string(98, 'n'));
}

}  // namespace
