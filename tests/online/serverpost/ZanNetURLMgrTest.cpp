/*
 * Checks which host name each try of a post is sent to. The manager picks a starting server from
 * the wall clock in Init, then GetURL answers a name built from a try number, a server number and
 * the suffix, given the hosts of the current and the previous try. MarkBad and MarkGood report how
 * a host did and steer later answers. The fixed manager at the end has the same calls but a single
 * host.
 */
#include "online/serverpost/ZanNetURLMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/serverpost/ZanNetURLMgrFixed.h"
#include "platform/win32/FakeClock.h"

namespace {

// Windows file time counts units of 100 nanoseconds from 1601; this is its value at the start of
// 1970.
constexpr uint64_t kUnixEpochFileTime = 116444736000000000u;

// Sets the fake clock's wall time to a second whose seed makes the manager start on server.
void StartOnServer(CFakeClock& clock, int32_t server) {
  for (uint32_t seconds = 1000000000u;; ++seconds) {
    // Repeats the first step of the C runtime's rand with the second as its seed, in wrapping
    // 32-bit arithmetic. Second 1000000000 gives 18686 after the shift and mask; 18686 % 12 + 1 =
    // 3, so it starts on server 3.
    const uint32_t state = seconds * 214013u + 2531011u;
    if (static_cast<int32_t>((state >> 16) & 0x7fff) % 12 + 1 == server) {
      // The seconds are widened to 64 bits first, since their product with ten million does not
      // fit into 32.
      clock.SetUtcFileTime(kUnixEpochFileTime + uint64_t{seconds} * 10000000u);
      return;
    }
  }
}

class ZanNetURLMgrTest : public testing::Test {
protected:
  void SetUp() override { SetActiveClock(&m_Clock); }
  void TearDown() override { ResetClockForTests(); }

  void InitOn(int32_t server) {
    // The clock has to be set before Init, which takes its seed from it.
    StartOnServer(m_Clock, server);
    m_Mgr.Init("mail.example.test");
    ASSERT_EQ(m_Mgr.GetServer(), server);
  }

  // Hosts of the tries of one post of n tries, each failing.
  std::vector<std::string> FailingTries(int n) {
    std::vector<std::string> hosts;
    std::string current;
    std::string previous;
    for (int i = 0; i < n; ++i) {
      const std::string host = m_Mgr.GetURL(current, previous);
      hosts.push_back(host);
      m_Mgr.MarkBad(host);
      // Shifts the history by one try. The older host has to be saved before the current one is
      // overwritten.
      previous = current;
      current = host;
    }
    return hosts;
  }

  CFakeClock m_Clock;
  CZanNetURLMgr m_Mgr;
};

TEST_F(ZanNetURLMgrTest, ThreeTriesOnAServerThenTheNextServer) {
  InitOn(5);
  EXPECT_EQ(FailingTries(3),
            (std::vector<std::string>{"try1.srv5.mail.example.test", "try2.srv5.mail.example.test",
                                      "try3.srv5.mail.example.test"}));
  EXPECT_EQ(m_Mgr.GetURL("", ""), "try1.srv6.mail.example.test");
}

TEST_F(ZanNetURLMgrTest, ServerTwelveIsFollowedByServerOne) {
  InitOn(12);
  FailingTries(1);
  // One bad host is enough for a new post to leave the server, and 12 % 12 + 1 wraps to 1.
  EXPECT_EQ(m_Mgr.GetURL("", ""), "try1.srv1.mail.example.test");
}

TEST_F(ZanNetURLMgrTest, BadTryOnTheServerIsSkipped) {
  InitOn(3);
  m_Mgr.MarkBad("try2.srv3.mail.example.test");
  // Try 1 is the current host and try 2 is marked bad, which leaves try 3. After that the server
  // has nothing left to offer and server 4 follows.
  EXPECT_EQ(m_Mgr.GetURL("try1.srv3.mail.example.test", ""), "try3.srv3.mail.example.test");
  EXPECT_EQ(m_Mgr.GetURL("try3.srv3.mail.example.test", "try1.srv3.mail.example.test"),
            "try1.srv4.mail.example.test");
}

TEST_F(ZanNetURLMgrTest, GoodHostIsKeptForTheNextPost) {
  InitOn(1);
  // The good host lies on server 7 while the manager started on server 1, so the answers show
  // which of the two is being followed.
  m_Mgr.MarkGood("try2.srv7.mail.example.test");
  EXPECT_EQ(m_Mgr.GetURL("", ""), "try2.srv7.mail.example.test");
  // A later try of that post goes elsewhere; the good host going bad is forgotten.
  EXPECT_EQ(m_Mgr.GetURL("try2.srv7.mail.example.test", ""), "try1.srv7.mail.example.test");
  m_Mgr.MarkBad("try2.srv7.mail.example.test");
  // With the good host forgotten, the choice returns to the manager's own server and does not stay
  // on 7.
  EXPECT_EQ(m_Mgr.GetURL("", ""), "try1.srv1.mail.example.test");
}

TEST_F(ZanNetURLMgrTest, HostNumbersAreTheFirstTwoRunsOfDigits) {
  int32_t tryNumber = -1;
  int32_t server = -1;
  // The third run of digits, the 9, is ignored. A name without digits has to write 0 over the
  // numbers from this call.
  ZanNetURLNumbers("try3.srv11.a9.test", &tryNumber, &server);
  EXPECT_EQ(tryNumber, 3);
  EXPECT_EQ(server, 11);
  ZanNetURLNumbers("nodigits.test", &tryNumber, &server);
  EXPECT_EQ(tryNumber, 0);
  EXPECT_EQ(server, 0);
}

TEST(ZanNetURLMgrFixed, AlwaysAnswersItsHost) {
  CZanNetURLMgrFixed mgr;
  mgr.Init("mail.example.test");
  // Has no effect here: with one host there is nothing to move on to.
  mgr.MarkBad("mail.example.test");
  EXPECT_EQ(mgr.GetURL("", ""), "mail.example.test");
  EXPECT_EQ(mgr.GetURL("mail.example.test", "mail.example.test"), "mail.example.test");
}

}  // namespace
