/*
 * Runs the queued server post from end to end: a request is queued, its body scrambled and sent to
 * a chosen host, and the reply decoded and checked before it counts as a success. No worker thread
 * is started; the tests call DoUpdateThread themselves, and each call is one pass over the
 * requests. Time comes from a fake clock that moves just when a test moves it, while the network
 * traffic is real and goes to a loopback server. Results are read through the handle that Post
 * returned, for which a request has to be kept.
 */
#include "online/serverpost/ZanServerPost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../OnlineFixtures.h"
#include "foundation/log/ZanLogFile.h"
#include "online/encoding/ZanPostEncoding.h"
#include "platform/win32/FakeClock.h"
#include "support/LogCapture.h"

namespace {

constexpr const char* kSuffix = "mail.example.test";
constexpr const char* kFile = "cgi/post.php";

// Two letters make one byte, so a buffer of the body's length is more than enough. A body that was
// sent plain gives the marker.
std::string DecodeBody(const std::string& body) {
  std::vector<char> out(body.size() + 1);
  if (!ZanDecodeText(static_cast<int32_t>(out.size()), body.c_str(), out.data())) {
    return "<not scrambled>";
  }
  return out.data();
}

std::string ScrambledReply(const std::string& text) {
  // The encoder asks for the 39-character prefix, two letters per character and 4 bytes more, so
  // 64 spare bytes are enough.
  std::vector<char> out(2 * text.size() + 64);
  return ZanEncodeText(static_cast<int32_t>(out.size()), out.data(), text.c_str()) ? out.data()
                                                                                    : "";
}

// The server number of a rotating host, -1 for any other.
int ServerOf(const std::string& host) {
  std::smatch match;
  // Made once and shared by later calls, as building a regex is slow. Group 2 is the server
  // number; the try number has to be 1 to 3 for a match.
  static const std::regex pattern(R"(try([123])\.srv([0-9]+)\.mail\.example\.test)");
  return std::regex_match(host, match, pattern) ? std::stoi(match[2]) : -1;
}

// A server post run pass by pass on the fake clock, against a loopback server.
class ZanServerPostTest : public testing::Test {
protected:
  void SetUp() override {
    SetActiveClock(&m_Clock);
    ASSERT_TRUE(m_Server.IsRunning());
    m_Route = std::make_unique<LoopbackRoute>(m_Server.Port(), true);
    // Without a worker, requests move just when a test runs a pass, which makes the states between
    // passes observable.
    ASSERT_TRUE(m_Post.InitWithoutWorker());
  }
  void TearDown() override {
    // The post ends first, while the route and the clock its requests use are still in place.
    m_Post.Term();
    m_Route.reset();
    ResetClockForTests();
  }

  // Queues a post that is kept, so its end state can be read.
  ZanServerPostHandle Queue(const std::string& data, int32_t flags, int32_t tries = 1,
                            int32_t timeOut = 60, int32_t stagger = 5, bool keep = true) {
    // The lock spans both calls. With a worker running, the request could otherwise finish and be
    // recycled before it was marked as kept.
    m_Post.Lock();
    // The size counts the closing zero of the text, and the reply goes to the fixture's one shared
    // buffer.
    const ZanServerPostHandle handle =
        m_Post.Post(kSuffix, kFile, data.c_str(), static_cast<int32_t>(data.size() + 1), flags,
                    m_Reply, sizeof m_Reply, timeOut, tries, stagger);
    if (keep) {
      m_Post.KeepRequest(handle);
    }
    m_Post.Unlock();
    EXPECT_TRUE(handle);
    return handle;
  }

  bool PassUntil(const std::function<bool()>& done) {
    return RunUntil([this] { m_Post.DoUpdateThread(); }, done);
  }

  // The result of the wait is not looked at: if the request is still running when the wait gives
  // up, that state is returned and fails the caller's comparison. A recycled request ends the wait
  // as well, since it no longer reads as running.
  int32_t RunToEnd(ZanServerPostHandle handle) {
    PassUntil([&] { return m_Post.GetRequestState(handle) != kZanRequestRunning; });
    return m_Post.GetRequestState(handle);
  }

  // In the order the server recorded the requests, so the index follows the tries.
  std::vector<std::string> Hosts() {
    std::vector<std::string> hosts;
    for (const LoopbackRequest& r : m_Server.Requests()) {
      hosts.push_back(r.Header("Host"));
    }
    return hosts;
  }

  CFakeClock m_Clock;
  LoopbackHttpServer m_Server;
  std::unique_ptr<LoopbackRoute> m_Route;
  CZanServerPost m_Post;
  // Shared by the posts made through Queue: a later reply overwrites an earlier one, so a test
  // reads it before queueing the next.
  char m_Reply[256] = {};
};

TEST_F(ZanServerPostTest, PlainReplySucceedsAndTheBodyCarriesTheData) {
  m_Server.Queue({200, "retval=ok&thanks"});
  const ZanServerPostHandle handle = Queue("email=jo%40example.test", 0);
  EXPECT_EQ(RunToEnd(handle), kZanRequestSucceeded);
  EXPECT_STREQ(m_Reply, "retval=ok&thanks");
  const auto requests = m_Server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].sPath, "/cgi/post.php");
  // With flags 0 the post goes to a rotating host and not to the bare suffix.
  EXPECT_GT(ServerOf(requests[0].Header("Host")), 0) << requests[0].Header("Host");
  EXPECT_EQ(requests[0].Header("Host").substr(0, 5), "try1.");
  EXPECT_EQ(DecodeBody(requests[0].sBody), "email=jo%40example.test");
}

TEST_F(ZanServerPostTest, ScrambledRepliesAreDecoded) {
  m_Server.Queue({200, ScrambledReply("retval=ok&secret=1")});
  EXPECT_EQ(RunToEnd(Queue("a=1", 0)), kZanRequestSucceeded);
  EXPECT_STREQ(m_Reply, "retval=ok&secret=1");

  // Binary bodies: the server unscrambles what came and sends it back scrambled.
  m_Server.SetHandler([](const LoopbackRequest& r) {
    // The decoded data is shorter than the body by the length of the prefix, which leaves room for
    // its closing zero.
    std::vector<char> data(r.sBody.size());
    ZanDecodeBinary(data.data(), static_cast<int32_t>(data.size()), r.sBody.data(),
                    static_cast<int32_t>(r.sBody.size()));
    std::vector<char> reply(r.sBody.size() + 64);
    // Measures up to the first zero, so the echo leaves out the closing zero; the test data has no
    // zero inside it.
    const int32_t n = ZanEncodeBinary(static_cast<int32_t>(std::strlen(data.data())),
                                      reply.data(), data.data());
    return LoopbackAnswer{200, std::string(reply.data(), static_cast<size_t>(n))};
  });
  // Clears away the first reply, so the text and its end found below have to come from the second
  // one.
  std::memset(m_Reply, 'X', sizeof m_Reply);
  EXPECT_EQ(RunToEnd(Queue("bin=\x01\x02\xff", kZanPostBinary)), kZanRequestSucceeded);
  EXPECT_STREQ(m_Reply, "bin=\x01\x02\xff");
}

struct ReplyCase {
  const char* name;
  std::string reply;
  int32_t state;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ZanServerPostReplies : public ZanServerPostTest,
                             public testing::WithParamInterface<ReplyCase> {};

TEST_P(ZanServerPostReplies, AreCheckedBeforeTheyCount) {
  LogCapture capture;
  m_Post.SetLog(&g_Log);
  m_Server.Queue({200, GetParam().reply});
  EXPECT_EQ(RunToEnd(Queue("a=1", 0)), GetParam().state);
  const std::string log = capture.Text();
  if (GetParam().state == kZanRequestBadReply) {
    // A bad reply can fail at either of two points, in decoding or in the check of the text, and
    // each has its own message.
    const bool logged = log.find("Failed response check.") != std::string::npos ||
                        log.find("Decryption failed.") != std::string::npos;
    EXPECT_TRUE(logged) << log;
  }
  // The capture ends with this function while the post lives until TearDown, so the log is taken
  // away from it first.
  m_Post.SetLog(nullptr);
}

std::string DamagedScrambledReply() {
  std::string reply = ScrambledReply("retval=ok");
  // Changes the second letter of the last data pair, leaving the two check letters behind it
  // alone, so the prefix is intact but the check byte no longer fits.
  reply[reply.size() - 3] = reply[reply.size() - 3] == 'r' ? 's' : 'r';
  return reply;
}

// Capitals are accepted for retval=ok, and a reply that begins with ok passes whatever comes
// after. An empty reply counts as bad even though its status was 200.
INSTANTIATE_TEST_SUITE_P(
    Table, ZanServerPostReplies,
    testing::Values(ReplyCase{"Error", "error", kZanRequestBadReply},
                    ReplyCase{"RetvalInCapitals", "RETVAL=OK", kZanRequestSucceeded},
                    ReplyCase{"OkFollowedByAnything", "ok, whatever follows", kZanRequestSucceeded},
                    ReplyCase{"Empty", "", kZanRequestBadReply},
                    ReplyCase{"DecryptionFails", DamagedScrambledReply(), kZanRequestBadReply}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(ZanServerPostTest, ServerErrorFailsTheTryAndMarksTheHostBad) {
  m_Server.Queue({500, "retval=ok"});
  // One try is allowed and nothing moves the clock, so the failed status ends the request in the
  // state for an immediate failure.
  EXPECT_EQ(RunToEnd(Queue("a=1", 0)), kZanRequestFailedAtOnce);
  EXPECT_EQ(RunToEnd(Queue("a=2", 0)), kZanRequestSucceeded);
  const auto hosts = Hosts();
  ASSERT_EQ(hosts.size(), 2u);
  // The second post starts one server further on, with 12 followed by 1.
  EXPECT_EQ(ServerOf(hosts[1]), ServerOf(hosts[0]) % 12 + 1) << hosts[0] << " " << hosts[1];
}

TEST_F(ZanServerPostTest, BadRepliesRotateOverTheTriesOfAServerThenTheNext) {
  m_Server.SetHandler([](const LoopbackRequest&) { return LoopbackAnswer{200, "error"}; });
  // The clock does not move during this run, so the second and third tries do not wait for the
  // stagger: with no try left running, the next one starts straight away.
  EXPECT_EQ(RunToEnd(Queue("a=1", 0, 3)), kZanRequestBadReply);
  // An empty handler brings back the server's default answer, which is a success.
  m_Server.SetHandler({});
  EXPECT_EQ(RunToEnd(Queue("a=2", 0, 3)), kZanRequestSucceeded);
  const auto hosts = Hosts();
  ASSERT_EQ(hosts.size(), 4u);
  const int server = ServerOf(hosts[0]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hosts[i], "try" + std::to_string(i + 1) + ".srv" + std::to_string(server) +
                            ".mail.example.test");
  }
  // Three bad hosts used up the first server, so the new post begins with try 1 of the next.
  EXPECT_EQ(hosts[3], "try1.srv" + std::to_string(server % 12 + 1) + ".mail.example.test");
}

TEST_F(ZanServerPostTest, DeadlineCancelsAHeldTry) {
  m_Server.Queue({200, "ok", LoopbackAnswer::Close::kNever, true});
  const ZanServerPostHandle handle = Queue("a=1", 0, 1, 10);
  ASSERT_TRUE(PassUntil([&] { return m_Server.RequestCount() == 1; }));
  // One more pass with the clock unmoved shows that waiting alone does not end the request.
  m_Post.DoUpdateThread();
  EXPECT_EQ(m_Post.GetRequestState(handle), kZanRequestRunning);
  // Eleven seconds is past the limit of ten given to Queue.
  m_Clock.Advance(11000);
  m_Post.DoUpdateThread();
  EXPECT_EQ(m_Post.GetRequestState(handle), kZanRequestCancelled);
  m_Server.ReleaseHeld();
}

TEST_F(ZanServerPostTest, RefusedTriesEndTheRequestAtOnceOrLater) {
  // From here on the hosts lead to a port where nothing listens, so each connection is refused.
  m_Route = std::make_unique<LoopbackRoute>(LoopbackHttpServer::ClosedPort(), true);
  EXPECT_EQ(RunToEnd(Queue("a=1", 0, 3, 60, 60)), kZanRequestFailedAtOnce);
  const ZanServerPostHandle handle = Queue("a=2", 0, 3, 60, 60);
  // The same refusals give a different state once time has passed. In the first request the clock
  // still stands at the moment of queueing when the last try fails; here it is two seconds further
  // on.
  m_Clock.Advance(2000);
  EXPECT_EQ(RunToEnd(handle), kZanRequestFailed);
}

TEST_F(ZanServerPostTest, NextTryWaitsForTheStaggerWhileOneRuns) {
  m_Server.SetHandler([](const LoopbackRequest&) {
    return LoopbackAnswer{200, "ok", LoopbackAnswer::Close::kNever, true};
  });
  // Three tries, 180 seconds in all and 60 between starts, with answers held back so that the
  // first try stays open.
  const ZanServerPostHandle handle = Queue("a=1", 0, 3, 180, 60);
  ASSERT_TRUE(PassUntil([&] { return m_Server.RequestCount() == 1; }));
  m_Clock.Advance(59000);
  // Repeated passes give a second try ample chance to start too early; at 59 of 60 seconds it must
  // not.
  for (int i = 0; i < 20; ++i) {
    m_Post.DoUpdateThread();
  }
  EXPECT_EQ(m_Server.RequestCount(), 1u);
  // Brings the total to 59 + 1 = 60 seconds, and reaching the stagger is enough to start the
  // second try.
  m_Clock.Advance(1000);
  ASSERT_TRUE(PassUntil([&] { return m_Server.RequestCount() == 2; }));
  // Two tries are now open at once within one request, and either answer can complete it.
  EXPECT_EQ(m_Post.GetRequestState(handle), kZanRequestRunning);
  m_Server.ReleaseHeld();
  EXPECT_EQ(RunToEnd(handle), kZanRequestSucceeded);
}

TEST_F(ZanServerPostTest, FinishedRequestsAreRecycledAndTheirHandlesGoStale) {
  const ZanServerPostHandle first = Queue("a=1", 0, 1, 60, 5, false);
  // A request that is not kept goes back to the free list when it ends, so its success is not
  // visible through the handle, just that it is free.
  ASSERT_TRUE(PassUntil([&] { return m_Post.GetRequestState(first) == kZanRequestFree; }));
  EXPECT_EQ(m_Post.GetFreeCount(), 1);
  const ZanServerPostHandle second = Queue("a=2", 0, 1, 60, 5, false);
  // The same object is used again, so the pointer alone cannot tell the two requests apart. The
  // old handle still has to read as free while the new one reads as running.
  EXPECT_EQ(second.pRequest, first.pRequest);
  EXPECT_EQ(m_Post.GetRequestState(first), kZanRequestFree);
  EXPECT_EQ(m_Post.GetRequestState(second), kZanRequestRunning);

  const ZanServerPostHandle kept = Queue("a=3", 0);
  EXPECT_EQ(RunToEnd(kept), kZanRequestSucceeded);
  // Further passes would recycle a finished request; being kept is what preserves its state.
  for (int i = 0; i < 5; ++i) {
    m_Post.DoUpdateThread();
  }
  EXPECT_EQ(m_Post.GetRequestState(kept), kZanRequestSucceeded);
}

TEST_F(ZanServerPostTest, RefusesEmptyOrNonPositiveArguments) {
  const char* data = "a=1";
  // Each call spoils one argument of an otherwise good post: an empty suffix or file, null or
  // zero-length data, then a time limit, try count and stagger of zero.
  EXPECT_FALSE(m_Post.Post("", kFile, data, 4, 0, nullptr, 0, 60, 1, 5));
  EXPECT_FALSE(m_Post.Post(kSuffix, "", data, 4, 0, nullptr, 0, 60, 1, 5));
  EXPECT_FALSE(m_Post.Post(kSuffix, kFile, nullptr, 4, 0, nullptr, 0, 60, 1, 5));
  EXPECT_FALSE(m_Post.Post(kSuffix, kFile, data, 0, 0, nullptr, 0, 60, 1, 5));
  EXPECT_FALSE(m_Post.Post(kSuffix, kFile, data, 4, 0, nullptr, 0, 0, 1, 5));
  EXPECT_FALSE(m_Post.Post(kSuffix, kFile, data, 4, 0, nullptr, 0, 60, 0, 5));
  EXPECT_FALSE(m_Post.Post(kSuffix, kFile, data, 4, 0, nullptr, 0, 60, 1, 0));
  // Empty text is no data, whether it goes as given or scrambled.
  for (int32_t flags : {0, kZanPostRawBody, 15}) {
    EXPECT_FALSE(m_Post.Post(kSuffix, kFile, "", 1, flags, nullptr, 0, 60, 1, 5)) << flags;
  }
  // A refused post leaves no request behind, and the empty handle it returns reads as state 0.
  EXPECT_EQ(m_Post.GetActiveCount(), 0);
  EXPECT_EQ(m_Post.GetRequestState({}), 0);
}

// The captured e-mail post, queued as the game queues it: the text with its zero counted, no
// reply buffer, stagger 60 s.
TEST_F(ZanServerPostTest, CapturedAddressPostsReachTheirHostsWithoutAZero) {
  const std::string body = "email=jo%40example.test";
  struct Call {
    int32_t flags;
    int32_t timeOut;
    int32_t tries;
  };
  // Flags 0 gives a scrambled body sent to a rotating host; flags 15 gives the plain text sent to
  // the suffix itself. The limits differ as well: three tries in 180 seconds against one try in
  // 60.
  for (const Call& call : {Call{0, 180, 3}, Call{15, 60, 1}}) {
    m_Post.Lock();
    const ZanServerPostHandle handle =
        m_Post.Post(kSuffix, kFile, body.c_str(), static_cast<int32_t>(body.size() + 1),
                    call.flags, nullptr, 0, call.timeOut, call.tries, 60);
    // With no reply buffer, the state is the one sign of success, so the request has to be kept.
    m_Post.KeepRequest(handle);
    m_Post.Unlock();
    EXPECT_EQ(RunToEnd(handle), kZanRequestSucceeded) << call.flags;
  }
  const auto requests = m_Server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_GT(ServerOf(requests[0].Header("Host")), 0);
  EXPECT_EQ(DecodeBody(requests[0].sBody), body);
  EXPECT_EQ(requests[1].Header("Host"), kSuffix);
  EXPECT_EQ(requests[1].sBody, body);
  // The size given to Post was one more than the text, yet the counted zero must not reach the
  // server.
  EXPECT_EQ(requests[1].sBody.find('\0'), std::string::npos);
}

TEST_F(ZanServerPostTest, UncheckedPostStillNeedsASuccessStatus) {
  // The text would fail the reply check, but it is the status that decides: a post with flags 15
  // still fails on a 500.
  m_Server.Queue({500, "server trouble"});
  m_Post.Lock();
  const ZanServerPostHandle handle =
      m_Post.Post(kSuffix, kFile, "a=1", 4, 15, nullptr, 0, 60, 1, 60);
  m_Post.KeepRequest(handle);
  m_Post.Unlock();
  EXPECT_EQ(RunToEnd(handle), kZanRequestFailedAtOnce);
}

}  // namespace
