/*
 * Drives a CNetTransfer against a loopback HTTP server and checks what it reports through its
 * status callback. The fixture routes requests to the server's port and registers Record, which
 * gathers events, byte counts and the final result in globals. Run starts a request and polls
 * until Record has seen the final status; the tests then compare the globals, the receive buffer
 * and the server's log. A test queues its answer before it calls Run.
 */
#include "platform/net/NetTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/NetTestHooks.h"
#include "support/LoopbackHttpServer.h"

namespace {

constexpr uintptr_t kConnect = 11;
constexpr uintptr_t kRequest = 22;

// What the transfer reported, in order: the context and the status, and the byte counts.
std::vector<std::pair<uintptr_t, uint32_t>> g_Events;
uint32_t g_nBytes = 0;
// 99 stands for not done yet; the tests expect 1 for success and 0 for failure, so neither can be
// mistaken for it.
uintptr_t g_nDoneResult = 99;

void Record(uintptr_t context, uint32_t status, const void* info, uint32_t length) {
  g_Events.emplace_back(context, status);
  // What info points to depends on the status: a byte count here, a result structure at the end.
  // It must not be read before the status is known.
  if (status == INTERNET_STATUS_RESPONSE_RECEIVED) {
    g_nBytes += *static_cast<const uint32_t*>(info);
  }
  if (status == NET_STATUS_TRANSFER_DONE) {
    g_nDoneResult = static_cast<const INTERNET_ASYNC_RESULT*>(info)->dwResult;
  }
}

class NetTransferTest : public testing::Test {
protected:
  void SetUp() override {
    // The globals outlive each fixture, so a result left by the test before would end the polling
    // loop at once.
    g_Events.clear();
    g_nBytes = 0;
    g_nDoneResult = 99;
    NetSetTestRouting({m_Server.Port(), true, {}});
    m_pTransfer = NetCreateTransfer();
    ASSERT_NE(m_pTransfer, nullptr);
    ASSERT_TRUE(m_pTransfer->SetStatusCallback(&Record));
  }
  void TearDown() override { NetResetTestHooks(); }

  // Starts a request and polls until it is done; bounded in time.
  void Run(const std::string& body, char* receive, uint32_t room) {
    NetRequest request;
    request.pszHost = "net.example.test";
    request.pszPath = "x";
    request.pszContentType = "Content-Type: application/x-www-form-urlencoded";
    request.pszAccept = "Accept: */*";
    request.pBody = body.data();
    request.nBodyLength = static_cast<uint32_t>(body.size());
    request.pReceive = receive;
    request.nReceiveRoom = room;
    request.nConnectContext = kConnect;
    request.nRequestContext = kRequest;
    // The request holds bare pointers into body and receive, so both have to live until Stop
    // below.
    ASSERT_EQ(m_pTransfer->Start(request), NetStartResult::kStarted);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_nDoneResult == 99 && std::chrono::steady_clock::now() < end) {
      m_pTransfer->Wait(10);
      m_pTransfer->Poll();
    }
    // Reached after a timeout too. The tests read the HTTP status and error text after this, so
    // Stop must keep them.
    m_pTransfer->Stop();
  }

  LoopbackHttpServer m_Server;
  std::unique_ptr<CNetTransfer> m_pTransfer;
};

TEST_F(NetTransferTest, ReportsEachStepInOrder) {
  m_Server.Queue({200, "retval=ok"});
  char receive[64] = {};
  // One byte is held back so the zeroed buffer still ends in a null for the string comparison.
  Run("a=1", receive, sizeof receive - 1);
  const std::vector<std::pair<uintptr_t, uint32_t>> expected = {
      {kConnect, INTERNET_STATUS_HANDLE_CREATED},
      {kRequest, INTERNET_STATUS_REQUEST_COMPLETE},
      {kRequest, INTERNET_STATUS_REQUEST_COMPLETE},
      {kRequest, INTERNET_STATUS_RECEIVING_RESPONSE},
      {kRequest, INTERNET_STATUS_RESPONSE_RECEIVED},
      {kRequest, NET_STATUS_TRANSFER_DONE}};
  EXPECT_EQ(g_Events, expected);
  EXPECT_EQ(g_nDoneResult, 1u);
  EXPECT_EQ(m_pTransfer->GetHttpStatus(), 200);
  EXPECT_STREQ(receive, "retval=ok");
}

// Of the 100 bytes sent, 16 fit and 16 are counted. The buffer has 40 zeroed bytes, so a write
// past the room would lengthen the string read back.
TEST_F(NetTransferTest, EmptyBodyAndAReplyLargerThanTheRoom) {
  m_Server.Queue({404, std::string(100, 'r')});
  std::vector<char> receive(40, '\0');
  Run("", receive.data(), 16);
  EXPECT_EQ(g_Events.at(1), std::make_pair(kRequest, INTERNET_STATUS_REQUEST_COMPLETE));
  EXPECT_EQ(g_Events.at(2), std::make_pair(kRequest, INTERNET_STATUS_REQUEST_COMPLETE));
  EXPECT_EQ(g_nBytes, 16u);
  EXPECT_EQ(std::string(receive.data()), std::string(16, 'r'));
  EXPECT_EQ(m_pTransfer->GetHttpStatus(), 404);
  EXPECT_EQ(m_Server.Requests().at(0).Header("Content-Length"), "0");
}

TEST_F(NetTransferTest, FailureCarriesCurlsReason) {
  m_Server.Queue({200, "", LoopbackAnswer::Close::kAfterRequest});
  char receive[16];
  Run("a=1", receive, sizeof receive);
  EXPECT_EQ(g_nDoneResult, 0u);
  EXPECT_NE(std::string(m_pTransfer->GetErrorText()), "");
}

// Start itself gives the refusal, so nothing is queued or polled.
TEST_F(NetTransferTest, RefusesAnAddressWithSpaces) {
  NetRequest request;
  request.pszHost = "net.example.test";
  request.pszPath = "a path";
  request.pszContentType = "Content-Type: text/plain";
  request.pszAccept = "Accept: */*";
  EXPECT_EQ(m_pTransfer->Start(request), NetStartResult::kUrlRefused);
}

}  // namespace
