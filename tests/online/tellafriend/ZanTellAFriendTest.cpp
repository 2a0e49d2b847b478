/*
 * Drives the two-step exchange through its manager against a loopback server: a scrambled check
 * request whose reply names a send host, then a plain form post to that host. The fixture's
 * handler answers the check with m_sCheckReply, so a test steers the outcome by changing that
 * string before Start. An exchange leaves the manager once it ends, whether or not it sent
 * anything, so a count of zero is the signal to look at the results. The number of requests
 * received then tells whether the send took place.
 */
#include "online/tellafriend/ZanTellAFriend.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../OnlineFixtures.h"
#include "online/encoding/ZanPostEncoding.h"
#include "online/tellafriend/ZanTellAFriendMgr.h"
#include "online/tellafriend/ZanTellAFriendReply.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace {

constexpr const char* kDomain = "friends.example.test";
constexpr const char* kPath = "/ZanTellAFriendServer/ZanTellAFriendServer";
// 18 characters of answer, 9 skipped, then the send host.
constexpr const char* kCheckStart = "retval=ok&check=ok&mailsrv=";

using Fields = std::vector<std::pair<std::string, std::string>>;

// Turns '+' into a space and "%40" into '@'. An escape cut short at the end of the text is copied
// as it stands, because two characters must follow the '%'.
std::string FormDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits on '&' and the first '=' before decoding, so escaped separators stay inside their value:
// "name=Jo+%26+Co%3D1" gives {"name", "Jo & Co=1"}. Order and duplicates are kept, which lets a
// test notice a field sent twice.
Fields ParseForm(const std::string& body) {
  Fields fields;
  size_t start = 0;
  // With <=, a trailing '&' yields one more, empty field instead of passing unnoticed. After the
  // last field start becomes size + 1, which ends the loop.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    end = end == std::string::npos ? body.size() : end;
    const std::string field = body.substr(start, end - start);
    const size_t equals = field.find('=');
    fields.emplace_back(field.substr(0, equals),
                        equals == std::string::npos ? "" : FormDecode(field.substr(equals + 1)));
    start = end + 1;
  }
  return fields;
}

// Passes the whole body to the decoder, prefix included. The result is read as a C string, so it
// ends at the first zero in the output.
std::string Unscramble(const std::string& body) {
  std::vector<char> out(body.size() + 1);
  ZanDecodeText(static_cast<int32_t>(out.size()), body.c_str(), out.data());
  return out.data();
}

class ZanTellAFriendTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Server.IsRunning());
    // The reply string is read when a request arrives, not when the handler is set, so a test can
    // still replace it after SetUp. Only the scrambled check begins with "action=decrypt"; the
    // send begins with "action=tellfriend".
    m_Server.SetHandler([this](const LoopbackRequest& r) {
      const bool check = r.sBody.starts_with("action=decrypt");
      return LoopbackAnswer{200, check ? m_sCheckReply : "retval=ok"};
    });
    m_Mgr.SetServiceHost(kDomain);
  }
  void TearDown() override { m_Mgr.Term(); }

  // A filled-in exchange, started.
  bool Start(const char* senderName = "Jo Bloggs") {
    // The manager holds the exchange it creates, so the pointer is not deleted here.
    CZanTellAFriend* exchange = m_Mgr.Create();
    exchange->SetGameName("VirezaduVuvuziv");
    exchange->SetVersion("v1.0");
    exchange->SetInstallGuid("{1234-abcd}");
    exchange->SetLanguage("english");
    exchange->SetRegion("northamerica");
    exchange->SetSenderEmail("jo@example.test");
    exchange->SetSenderName(senderName);
    // The third address is empty on purpose: it must still go out as toemail3, so that the fourth
    // keeps its number.
    for (const char* to : {"a@example.test", "b@example.test", "", "d@example.test"}) {
      exchange->AddRecipient(to);
    }
    return exchange->StartComm();
  }

  bool WaitUntilDone() {
    return RunUntil([] {}, [this] { return m_Mgr.GetCount() == 0; });
  }

  // m_Route reads the port of m_Server while it is constructed, so the server has to be declared
  // first. Destruction runs in reverse, taking the manager down before the route and the server.
  LoopbackHttpServer m_Server;
  LoopbackRoute m_Route{m_Server.Port(), true};
  CZanTellAFriendMgr m_Mgr;
  std::string m_sCheckReply = std::string(kCheckStart) + "send.friends.example.test";
};

TEST_F(ZanTellAFriendTest, ChecksThenSendsEveryFieldOnce) {
  ASSERT_TRUE(m_Mgr.Init());
  // The name contains both form separators and would split into extra fields if it were sent
  // unescaped.
  ASSERT_TRUE(Start("Jo & Co=1"));
  ASSERT_TRUE(WaitUntilDone());
  const auto requests = m_Server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].sPath, kPath);
  EXPECT_TRUE(requests[0].Header("Host").ends_with(".friends.example.test"));
  // Compared before any form decoding, so the escaping of the braces is checked as well.
  EXPECT_EQ(Unscramble(requests[0].sBody),
            "action=check&version=v1.0&installguid=%7B1234-abcd%7D&language=english&"
            "region=northamerica");
  EXPECT_EQ(requests[1].Header("Host"), "send.friends.example.test");
  EXPECT_EQ(requests[1].sPath, kPath);
  const Fields expected = {{"action", "tellfriend"},
                           {"game", "VirezaduVuvuziv"},
                           {"name", "Jo & Co=1"},
                           {"fromemail", "jo@example.test"},
                           {"toemail1", "a@example.test"},
                           {"toemail2", "b@example.test"},
                           {"toemail3", ""},
                           {"toemail4", "d@example.test"},
                           {"version", "v1.0"},
                           {"installguid", "{1234-abcd}"},
                           {"language", "english"},
                           {"region", "northamerica"}};
  // Comparing the whole list checks order and values and also rules out extra or repeated fields.
  EXPECT_EQ(ParseForm(requests[1].sBody), expected);
}

struct CheckCase {
  const char* name;
  std::string reply;
  bool sends;
};

// GoogleTest finds this by name and prints the case name where it would otherwise dump the raw
// bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ZanTellAFriendChecks : public ZanTellAFriendTest,
                             public testing::WithParamInterface<CheckCase> {};

// The check request goes out in every case, so one request means the reply was turned down and two
// mean the send followed.
TEST_P(ZanTellAFriendChecks, DecideWhetherASendFollows) {
  m_sCheckReply = GetParam().reply;
  ASSERT_TRUE(m_Mgr.Init());
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitUntilDone());
  EXPECT_EQ(m_Server.RequestCount(), GetParam().sends ? 2u : 1u);
}

// A std::string, because kCheckStart is a bare pointer and could not be joined to a literal with
// +.
const std::string kStart = kCheckStart;

// A host passes when it is the domain itself or ends in a dot and the domain, after trailing
// blanks are removed. "evilfriends.example.test" ends in the same letters but has no dot before
// them, and "friends.example.test.example.org" has the domain only in the middle. The answer part
// is compared with case.
INSTANTIATE_TEST_SUITE_P(
    Table, ZanTellAFriendChecks,
    testing::Values(
        CheckCase{"HostWithTrailingBlanks", kStart + "send.friends.example.test \r\n", true},
        CheckCase{"TheDomainItself", kStart + "friends.example.test", true},
        CheckCase{"NoHostAfterTwentySevenCharacters", kStart, false},
        CheckCase{"AnswerInCapitals", "RETVAL=OK&CHECK=OK&mailsrv=send.friends.example.test",
                  false},
        CheckCase{"HostOutsideTheDomain", kStart + "send.example.org", false},
        CheckCase{"DomainAsAMiddlePart", kStart + "friends.example.test.example.org", false},
        CheckCase{"DomainWithoutADot", kStart + "evilfriends.example.test", false},
        CheckCase{"NotAHostName", kStart + "send.friends.example.test/x?y", false},
        CheckCase{"CheckRefused", "retval=ok&check=no", false}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(ZanTellAFriendTest, NothingIsPostedWithoutADomain) {
  m_Mgr.SetServiceHost("");
  ASSERT_TRUE(m_Mgr.Init());
  // StartComm fails, but the exchange was already created, so the wait below checks that it leaves
  // the manager too.
  EXPECT_FALSE(Start());
  ASSERT_TRUE(WaitUntilDone());
  EXPECT_EQ(m_Server.RequestCount(), 0u);
}

TEST_F(ZanTellAFriendTest, SendBodyOverItsBufferIsNeverSentCut) {
  LogCapture capture;
  ASSERT_TRUE(m_Mgr.Init());
  // The name is not part of the check body, so the check still goes out. Only the send body
  // overflows, which leaves one request in all.
  ASSERT_TRUE(Start(std::string(5000, 'n').c_str()));
  ASSERT_TRUE(WaitUntilDone());
  EXPECT_EQ(m_Server.RequestCount(), 1u);
  EXPECT_NE(capture.Text().find("CZanTellAFriend::Update : Send body does not fit\n"),
            std::string::npos);
}

TEST_F(ZanTellAFriendTest, TermWhileCheckingLeavesNothing) {
  LogCapture capture;
  m_Server.SetHandler([](const LoopbackRequest&) {
    return LoopbackAnswer{200, "ok", LoopbackAnswer::Close::kNever, true};
  });
  ASSERT_TRUE(m_Mgr.Init());
  ASSERT_TRUE(Start());
  // Waiting for the check to arrive makes sure Term meets an exchange that is still expecting its
  // reply.
  ASSERT_TRUE(m_Server.WaitForRequests(1, 10000));
  EXPECT_EQ(m_Mgr.GetCount(), 1);
  m_Mgr.Term();
  EXPECT_EQ(m_Mgr.GetCount(), 0);
  EXPECT_FALSE(m_Mgr.IsInitialised());
  EXPECT_EQ(ZanHTTPPostLiveCount(), 0);
  const std::string log = capture.Text();
  for (const char* line : {"CZanTellAFriendMgr::Init : Success\n",
                           "CZanTellAFriend::StartComm : Exit Success\n",
                           "CZanTellAFriendMgr::Term : Exit Complete\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  // Released only after the checks, so Term had to finish without ever getting the answer.
  m_Server.ReleaseHeld();
}

TEST(ZanTellAFriendReply, ReadsWithinTheBufferOnly) {
  std::string reply = std::string(kCheckStart) + "send.friends.example.test";
  std::string host;
  // Without its terminator in range the reply is read only as far as the size given.
  EXPECT_TRUE(ZanTellAFriendParseCheckReply(reply.c_str(), reply.size(), kDomain, &host));
  EXPECT_EQ(host, "send.friends.example.test");
  // 27 is the exact length of kCheckStart, 18 + 9, so no character of the host is in range. The
  // host left by the successful call above must be cleared on failure.
  EXPECT_FALSE(ZanTellAFriendParseCheckReply(reply.c_str(), 27, kDomain, &host));
  EXPECT_TRUE(host.empty());
}

}  // namespace
