/*
 * Runs the post over real sockets against a small HTTP server on the loopback interface. A
 * LoopbackRoute leads the test host names to the server's port while it exists, so the server is
 * made first and the route has to outlive the post's requests. PostOnce hands over a request and
 * drives it to its final status. The tests then compare that status with what the server saw, its
 * requests and connections.
 */
#include <gtest/gtest.h>

#include <string>

#include "../OnlineFixtures.h"
#include "online/http/ZanHTTPPost.h"
#include "platform/win32/FakeClock.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

namespace {

constexpr const char* kHost = "mail.example.test";

// Returns after the request has been driven to its end, so a temporary string passed as the body
// lives long enough.
int32_t PostOnce(CZanHTTPPost& post, const std::string& body, char* reply, uint32_t size) {
  EXPECT_EQ(post.Post(size, body.data(), static_cast<uint32_t>(body.size()), reply),
            kZanHttpPosted);
  return DriveHttpPost(post);
}

TEST(ZanHTTPPostWire, SendsOnePlainFormPostAndReadsTheReply) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.IsRunning());
  server.Queue({200, "retval=ok&id=7"});
  LoopbackRoute route(server.Port(), true);
  CZanHTTPPost post;
  ASSERT_EQ(post.Init(kHost, "cgi/post.php", 30), kZanHttpReady);
  char reply[64];
  EXPECT_EQ(PostOnce(post, "a=1&b=two", reply, sizeof reply), kZanHttpDone);
  EXPECT_STREQ(reply, "retval=ok&id=7");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const LoopbackRequest& r = requests[0];
  EXPECT_EQ(r.sMethod, "POST");
  // The path was given to Init without its leading slash; the post adds it.
  EXPECT_EQ(r.sPath, "/cgi/post.php");
  EXPECT_EQ(r.Header("Host"), kHost);
  EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.Header("Accept"), "*/*");
  EXPECT_EQ(r.Header("User-Agent"), "ZAN");
  // The body a=1&b=two is nine bytes long.
  EXPECT_EQ(r.Header("Content-Length"), "9");
  // An Expect header would bring an interim answer into the exchange, and Transfer-Encoding would
  // mean a chunked body in place of one with a stated length.
  for (const char* absent : {"Expect", "Transfer-Encoding", "Cookie"}) {
    EXPECT_FALSE(r.HasHeader(absent)) << absent;
  }
  EXPECT_EQ(r.sBody, "a=1&b=two");
}

TEST(ZanHTTPPostWire, LaterPostsUseTheSameConnection) {
  LoopbackHttpServer server;
  LoopbackRoute route(server.Port(), true);
  CZanHTTPPost post;
  ASSERT_EQ(post.Init(kHost, "p", 30), kZanHttpReady);
  char reply[64];
  // No answer is queued, so these posts rely on the server's default answer being a success.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PostOnce(post, "n=" + std::to_string(i), reply, sizeof reply), kZanHttpDone);
  }
  EXPECT_EQ(server.RequestCount(), 3u);
  // The connection stays open between requests of one post object: three requests, one connection.
  EXPECT_EQ(server.ConnectionCount(), 1);
}

struct WireFailure {
  const char* name;
  LoopbackAnswer answer;
  int32_t expected;
};

void PrintTo(const WireFailure& c, std::ostream* os) { *os << c.name; }

class ZanHTTPPostWireFailures : public testing::TestWithParam<WireFailure> {};

TEST_P(ZanHTTPPostWireFailures, EndWithTheirCode) {
  LoopbackHttpServer server;
  server.Queue(GetParam().answer);
  LoopbackRoute route(server.Port(), true);
  CZanHTTPPost post;
  ASSERT_EQ(post.Init(kHost, "p", 30), kZanHttpReady);
  char reply[64];
  EXPECT_EQ(PostOnce(post, "a=1", reply, sizeof reply), GetParam().expected);
}

// A bad status decides before the text does, so retval=ok does not rescue a 500. A connection
// closed before an answer gives the end code, and one closed within the body gives the read code
// even though the status line was good.
INSTANTIATE_TEST_SUITE_P(
    Table, ZanHTTPPostWireFailures,
    testing::Values(
        WireFailure{"ServerError", {500, "retval=ok"}, kZanHttpBadStatus},
        WireFailure{"NotFound", {404, "missing"}, kZanHttpBadStatus},
        WireFailure{"ClosedWithoutAnswer",
                    {200, "", LoopbackAnswer::Close::kAfterRequest},
                    kZanHttpEndFailed},
        WireFailure{"ClosedMidBody",
                    {200, "retval=ok and a long tail", LoopbackAnswer::Close::kMidBody},
                    kZanHttpReadFailed}),
    [](const testing::TestParamInfo<WireFailure>& info) { return std::string(info.param.name); });

TEST(ZanHTTPPostWire, RefusedConnectionFailsTheConnectStep) {
  // Nothing listens on this port, so the connection itself is refused.
  LoopbackRoute route(LoopbackHttpServer::ClosedPort(), true);
  CZanHTTPPost post;
  ASSERT_EQ(post.Init(kHost, "p", 30), kZanHttpReady);
  char reply[64];
  EXPECT_EQ(PostOnce(post, "a=1", reply, sizeof reply), kZanHttpOpenFailed);
}

TEST(ZanHTTPPostWire, HeldReplyTimesOut) {
  CFakeClock clock;
  // The fake clock stands still while the real sockets do their work, so a slow machine cannot use
  // up the five seconds.
  SetActiveClock(&clock);
  LoopbackHttpServer server;
  server.Queue({200, "late", LoopbackAnswer::Close::kNever, true});
  LoopbackRoute route(server.Port(), true);
  CZanHTTPPost post;
  ASSERT_EQ(post.Init(kHost, "p", 5), kZanHttpReady);
  char reply[64];
  post.Post(sizeof reply, "a", 1, reply);
  // Keeps updating until the server has counted the request. From then on the post can do nothing
  // but wait for the answer, hence the ending state below.
  EXPECT_TRUE(RunUntil([&] { post.Update(); }, [&] { return server.RequestCount() == 1; }));
  EXPECT_EQ(post.Update(), kZanHttpEndingRequest);
  // The limit has to be passed, not just reached: after exactly five seconds the post would still
  // be waiting.
  clock.Advance(6000);
  EXPECT_EQ(post.Update(), kZanHttpTimedOut);
  ResetClockForTests();
}

TEST(ZanHTTPPostWire, TlsNeedsTheTrustedAuthorityAndTheRightName) {
  TestCertificates certs({"secure.example.test"});
  ASSERT_TRUE(certs.IsValid());
  LoopbackHttpServer::Options options;
  options.pTls = &certs;
  LoopbackHttpServer server(options);
  ASSERT_TRUE(server.IsRunning());
  struct Case {
    const char* host;
    std::string ca;
    int32_t expected;
  };
  // The certificate carries one name. The first case has both the matching name and the test
  // authority; the others each lack one of them and fail while connecting.
  for (const Case& c : {Case{"secure.example.test", certs.GetCaFile(), kZanHttpDone},
                        Case{"secure.example.test", "", kZanHttpOpenFailed},
                        Case{"other.example.test", certs.GetCaFile(), kZanHttpOpenFailed}}) {
    // The second argument is false here, unlike in the plain tests, and the third names the
    // authority file for this case.
    LoopbackRoute route(server.Port(), false, c.ca);
    CZanHTTPPost post;
    ASSERT_EQ(post.Init(c.host, "p", 30), kZanHttpReady);
    char reply[64];
    EXPECT_EQ(PostOnce(post, "a=1", reply, sizeof reply), c.expected) << c.host << " " << c.ca;
  }
  // The two failed handshakes ended before a request was sent, so the server counted just the
  // first case.
  EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace
