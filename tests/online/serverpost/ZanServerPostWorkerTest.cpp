/*
 * Runs the post manager's background worker against a loopback HTTP server and checks what arrives
 * there and what is left after Term. Each test starts a server and a LoopbackRoute on its port
 * before calling Init, queues its posts while holding the manager's lock, and then polls until the
 * worker has acted. Three tests own a local manager, and one uses the global g_ServerPost. The
 * last two call Term with a request still in progress and expect the count of live HTTP posts to
 * fall to zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "../OnlineFixtures.h"
#include "foundation/log/ZanLogFile.h"
#include "online/serverpost/ZanServerPost.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

namespace {

constexpr const char* kSuffix = "mail.example.test";

// Posts and marks the request as kept within one Lock, so the worker cannot finish it between the
// two calls. The length 4 is the three characters of "a=1" and the terminating zero. The reply
// buffer stays the caller's and must outlive the request or the Term call.
ZanServerPostHandle QueueKept(CZanServerPost& post, char* reply, int32_t size) {
  post.Lock();
  const ZanServerPostHandle handle =
      post.Post(kSuffix, "p", "a=1", 4, 0, reply, size, 60, 3, 60);
  post.KeepRequest(handle);
  post.Unlock();
  return handle;
}

// The step function is empty, so the condition can only come true through work done on another
// thread.
bool WaitFor(const std::function<bool()>& done) {
  return RunUntil([] {}, done);
}

TEST(ZanServerPostWorker, DeliversInTheBackground) {
  LogCapture capture;
  LoopbackHttpServer server;
  server.Queue({200, "retval=ok&done"});
  LoopbackRoute route(server.Port(), true);
  CZanServerPost post;
  post.SetLog(&g_Log);
  ASSERT_TRUE(post.Init());
  EXPECT_FALSE(post.Init());
  char reply[64] = {};
  const ZanServerPostHandle handle = QueueKept(post, reply, sizeof reply);
  ASSERT_TRUE(WaitFor([&] { return post.GetRequestState(handle) == kZanRequestSucceeded; }));
  // The worker fills the reply from its own thread, so the buffer is read under the lock.
  post.Lock();
  EXPECT_STREQ(reply, "retval=ok&done");
  post.Unlock();
  post.Term();
  // Term drops kept requests too, so the handle no longer matches one and its state reads 0.
  EXPECT_EQ(post.GetRequestState(handle), 0);
  const std::string log = capture.Text();
  for (const char* line : {"CZanServerPost::Init\n", "CZanHTTPPost::Init sUrl=try1.srv",
                           "CZanServerPost::Term start\n", "CZanServerPost::Term end\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

// The captured e-mail post as the game queues it on its own server post: under the caller's lock,
// logged first, the text with its zero counted, no reply buffer, a 60 s stagger; nothing kept.
TEST(ZanServerPostWorker, GameServerPostTakesTheCapturedAddressPosts) {
  LogCapture capture;
  LoopbackHttpServer server;
  LoopbackRoute route(server.Port(), true);
  g_ServerPost.SetLog(&g_Log);
  ASSERT_TRUE(g_ServerPost.Init());
  const char* body = "email=jo%40example.test";
  struct Call {
    int32_t flags;
    int32_t timeOut;
    int32_t tries;
  };
  // Flags 0 selects the rotating host, as in the test above, and flags 15 the fixed one.
  for (const Call& call : {Call{0, 180, 3}, Call{15, 60, 1}}) {
    ASSERT_TRUE(g_ServerPost.IsInitialised());
    g_ServerPost.Lock();
    if (ZanLogFile* log = g_ServerPost.GetLog()) {
      log->Printf("CZanServerPost::Post sURLSuffix=%s sFileName=%s, sData=%s flags=%i\n", kSuffix,
                  "cgi/mail.php", body, call.flags);
    }
    EXPECT_TRUE(g_ServerPost.Post(kSuffix, "cgi/mail.php", body,
                                  static_cast<int32_t>(std::strlen(body) + 1), call.flags, nullptr,
                                  0, call.timeOut, call.tries, 60));
    g_ServerPost.Unlock();
  }
  ASSERT_TRUE(server.WaitForRequests(2, 10000));
  // A request that has arrived may still be waiting for its answer, so the queue must drain before
  // Term.
  ASSERT_TRUE(WaitFor([] { return g_ServerPost.GetActiveCount() == 0; }));
  g_ServerPost.Term();
  g_ServerPost.SetLog(nullptr);
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Both go out in the same pass, so either may arrive first.
  if (requests[0].Header("Host") == kSuffix) {
    std::swap(requests[0], requests[1]);
  }
  // The rotating host carries the scrambled text, the fixed host the text itself.
  EXPECT_EQ(requests[0].Header("Host").substr(0, 8), "try1.srv");
  EXPECT_TRUE(requests[0].sBody.starts_with("action=decrypt&type=zanenc1&"));
  EXPECT_EQ(requests[1].Header("Host"), kSuffix);
  // The length given was 24 for 23 characters, but the body must equal the bare text, so the zero
  // is not sent.
  EXPECT_EQ(requests[1].sBody, body);
  EXPECT_NE(capture.Text().find("sURLSuffix=mail.example.test sFileName=cgi/mail.php, "
                                "sData=email=jo%40example.test flags=15\n"),
            std::string::npos);
}

TEST(ZanServerPostWorker, TermWithAReplyHeld) {
  LoopbackHttpServer server;
  // The answer is held back and the connection left open, so the request is still waiting when
  // Term runs.
  server.SetHandler([](const LoopbackRequest&) {
    return LoopbackAnswer{200, "ok", LoopbackAnswer::Close::kNever, true};
  });
  LoopbackRoute route(server.Port(), true);
  CZanServerPost post;
  ASSERT_TRUE(post.Init());
  char reply[64];
  QueueKept(post, reply, sizeof reply);
  ASSERT_TRUE(server.WaitForRequests(1, 10000));
  post.Term();
  EXPECT_FALSE(post.IsInitialised());
  EXPECT_EQ(ZanHTTPPostLiveCount(), 0);
}

TEST(ZanServerPostWorker, TermWhileTheConnectionIsStillBeingMade) {
  TestCertificates certs({"try1.srv1.mail.example.test"});
  LoopbackHttpServer::Options options;
  options.pTls = &certs;
  // The server accepts the connection but stays silent, so the TLS handshake cannot complete and
  // no request arrives. That is why the test waits for a connection and not for a request.
  options.bSilent = true;
  LoopbackHttpServer server(options);
  LoopbackRoute route(server.Port(), false, certs.GetCaFile());
  CZanServerPost post;
  ASSERT_TRUE(post.Init());
  char reply[64];
  QueueKept(post, reply, sizeof reply);
  ASSERT_TRUE(WaitFor([&] { return server.ConnectionCount() >= 1; }));
  post.Term();
  EXPECT_EQ(ZanHTTPPostLiveCount(), 0);
}

}  // namespace
