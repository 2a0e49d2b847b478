#include <gtest/gtest.h>

#include <string>

#include "../OnlineFixtures.h"
#include "foundation/log/ZanLogFile.h"
#include "online/serverpost/ZanServerPost.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

namespace {

constexpr const char* kSuffix = "mail.example.test";

ZanServerPostHandle QueueKept(CZanServerPost& post, char* reply, int32_t size) {
  post.Lock();
  const ZanServerPostHandle handle =
      post.Post(kSuffix, "p", "a=1", 4, 0, reply, size, 60, 3, 60);
  post.KeepRequest(handle);
  post.Unlock();
  return handle;
}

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
  post.Lock();
  EXPECT_STREQ(reply, "retval=ok&done");
  post.Unlock();
  post.Term();
  EXPECT_EQ(post.GetRequestState(handle), 0);
  const std::string log = capture.Text();
  for (const char* line : {"CZanServerPost::Init\n", "CZanHTTPPost::Init sUrl=try1.srv",
                           "CZanServerPost::Term start\n", "CZanServerPost::Term end\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

TEST(ZanServerPostWorker, TermWithAReplyHeld) {
  LoopbackHttpServer server;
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
