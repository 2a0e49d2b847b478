/*
 * Drives a post against a scripted network and checks the status it answers after each step. Init
 * checks the address and takes contexts from a pool shared by all posts, Post merely accepts the
 * request, and repeated Update calls start the transfer and move it along until it ends in a final
 * code. The scripts in NullNet's backend decide which events each poll delivers, so a test can
 * stop a request at a chosen step. The contexts and the active clock are global, so a test has to
 * leave both as it found them.
 */
#include "online/http/ZanHTTPPost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../OnlineFixtures.h"
#include "foundation/log/ZanLogFile.h"
#include "platform/win32/FakeClock.h"
#include "support/LogCapture.h"

namespace {

using E = NetScriptEvent;

// The closing zero is part of this size, so a reply can keep at most 63 bytes.
constexpr uint32_t kReplySize = 64;

struct InitCase {
  const char* name;
  const char* host;
  const char* path;
  int64_t timeOut;
  int32_t expected;
};

// GoogleTest finds this overload by the argument's type and shows the case's name in messages, in
// place of the raw bytes of the struct.
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

class ZanHTTPPostInit : public testing::TestWithParam<InitCase> {};

TEST_P(ZanHTTPPostInit, AnswersItsStatus) {
  const InitCase& c = GetParam();
  CZanHTTPPost post;
  EXPECT_EQ(post.Init(c.host, c.path, c.timeOut), c.expected);
  // A refused Init has to leave the post uninitialised, not half set up.
  EXPECT_EQ(post.IsInitialised(), c.expected == kZanHttpReady);
}

// A host has to be a bare name: a port, a path, a user part or a numeric address is refused just
// as an empty or null string is. A time limit of zero is refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, ZanHTTPPostInit,
    testing::Values(InitCase{"Plain", "mail.example.test", "a/b.php", 5, kZanHttpReady},
                    InitCase{"EmptyHost", "", "a", 5, kZanHttpBadArguments},
                    InitCase{"NoHost", nullptr, "a", 5, kZanHttpBadArguments},
                    InitCase{"EmptyPath", "h.test", "", 5, kZanHttpBadArguments},
                    InitCase{"ZeroTimeOut", "h.test", "a", 0, kZanHttpBadArguments},
                    InitCase{"AddressLiteral", "127.0.0.1", "a", 5, kZanHttpBadArguments},
                    InitCase{"HostWithPort", "h.test:8080", "a", 5, kZanHttpBadArguments},
                    InitCase{"HostWithSlash", "h.test/x", "a", 5, kZanHttpBadArguments},
                    InitCase{"HostWithAt", "user@h.test", "a", 5, kZanHttpBadArguments}),
    [](const testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

TEST(ZanHTTPPost, SecondInitAndCallsBeforeInit) {
  CZanHTTPPost post;
  char reply[8];
  // An uninitialised post holds no contexts: cancelling it must not touch the pool.
  post.DoCancel();
  EXPECT_EQ(ZanHTTPPostFreeContextCount(), kZanHttpContextCount);
  EXPECT_EQ(post.Post(sizeof reply, "x", 1, reply), kZanHttpNotInitialised);
  EXPECT_EQ(post.Update(), kZanHttpNotInitialised);
  EXPECT_EQ(post.GetStatus(), kZanHttpNotInitialised);
  // The calls refused above leave no trace: the same object can still be initialised.
  EXPECT_EQ(post.Init("h.test", "p", 5), kZanHttpReady);
  EXPECT_EQ(post.Init("h.test", "p", 5), kZanHttpAlreadyInitialised);
}

struct StepCase {
  const char* name;
  NetScript script;
  int32_t expected;
  // Has a default so that the cases about network steps can leave it out.
  const char* path = "p";
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// Each inner list holds the events that one poll delivers, so events in separate lists arrive in
// separate passes.
NetScript Steps(std::vector<std::vector<E>> polls) { return {std::move(polls)}; }

class ZanHTTPPostSteps : public testing::TestWithParam<StepCase> {};

TEST_P(ZanHTTPPostSteps, EndsWithItsCode) {
  const StepCase& c = GetParam();
  NullNet net;
  // Queued ahead of Post, so the script is waiting when the first Update starts the transfer.
  net.Backend.Push(c.script);
  CZanHTTPPost post;
  ASSERT_EQ(post.Init("h.test", c.path, 30), kZanHttpReady);
  char reply[kReplySize];
  ASSERT_EQ(post.Post(sizeof reply, "a=1", 3, reply), kZanHttpPosted);
  int32_t status = kZanHttpPosted;
  // The posted status is named beside the busy check because the loop begins with it, before an
  // Update has run. The limit of 20 passes makes a request that does not end fail the test instead
  // of hanging it.
  for (int i = 0; i < 20 && (ZanHttpIsBusy(status) || status == kZanHttpPosted); ++i) {
    status = post.Update();
  }
  EXPECT_EQ(status, c.expected);
  // The buffer starts uninitialised, so it is read just when the post reports a complete reply.
  if (c.expected == kZanHttpDone) {
    EXPECT_STREQ(reply, "retval=ok");
  }
}

// The code of a broken transfer follows from the last event that came before the failure. With
// none it is the open code, after Connected the send code, after RequestSent the write code, after
// BodyWritten the end code and after StatusLine the read code. A complete reply with status 500
// fails on its status although its text reads retval=ok. The path with a space fails although a
// good reply is scripted for it.
INSTANTIATE_TEST_SUITE_P(
    Table, ZanHTTPPostSteps,
    testing::Values(
        StepCase{"Success", ReplyScript(200, "retval=ok"), kZanHttpDone},
        StepCase{"EndedBeforeConnecting", Steps({{E::Fail(7, "refused")}}), kZanHttpOpenFailed},
        StepCase{"EndedBeforeTheBody", Steps({{E::Connected()}, {E::Fail(55, "send")}}),
                 kZanHttpSendFailed},
        StepCase{"EndedDuringTheBody",
                 Steps({{E::Connected(), E::RequestSent()}, {E::Fail(55, "send")}}),
                 kZanHttpWriteFailed},
        StepCase{"EndedBeforeTheStatusLine",
                 Steps({{E::Connected(), E::RequestSent(), E::BodyWritten()},
                        {E::Fail(52, "empty reply")}}),
                 kZanHttpEndFailed},
        StepCase{"EndedDuringTheReply",
                 Steps({{E::Connected(), E::RequestSent(), E::BodyWritten(), E::StatusLine(200)},
                        {E::Data("ret"), E::Fail(18, "partial")}}),
                 kZanHttpReadFailed},
        StepCase{"ServerError", ReplyScript(500, "retval=ok"), kZanHttpBadStatus},
        StepCase{"NotFound", ReplyScript(404, ""), kZanHttpBadStatus},
        StepCase{"RefusedAddress", ReplyScript(200, "x"), kZanHttpOpenRequestFailed, "a b"}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(ZanHTTPPost, TransferThatCannotBeMadeOrTakeItsCallback) {
  NullNet net;
  char reply[kReplySize];
  CZanHTTPPost post;
  ASSERT_EQ(post.Init("h.test", "p", 30), kZanHttpReady);
  // Post cannot report this failure, since the transfer is made in Update; the open code therefore
  // comes from the call after it.
  net.Backend.FailNextCreate(true);
  post.Post(sizeof reply, "a", 1, reply);
  EXPECT_EQ(post.Update(), kZanHttpOpenFailed);
  net.Backend.FailNextCreate(false);
  net.Backend.FailNextCallback(true);
  // The same object takes a new request after a failed one, without a second Init.
  post.Post(sizeof reply, "a", 1, reply);
  EXPECT_EQ(post.Update(), kZanHttpCallbackFailed);
  // The transfer that refused its callback has to be released at once, while the post itself is
  // still alive.
  EXPECT_EQ(net.Backend.GetTransfersLive(), 0);
}

TEST(ZanHTTPPost, PostAgainBeforeUpdateButNotWhileBusy) {
  NullNet net;
  // With nothing scripted after the connection, the request stalls in the sending state, and so
  // counts as busy for the last Post.
  net.Backend.Push(Steps({{E::Connected()}}));
  CZanHTTPPost post;
  ASSERT_EQ(post.Init("h.test", "p", 30), kZanHttpReady);
  char reply[kReplySize];
  EXPECT_EQ(post.Post(sizeof reply, "a", 1, reply), kZanHttpPosted);
  EXPECT_EQ(post.Post(sizeof reply, "a", 1, reply), kZanHttpPosted);
  post.Update();
  EXPECT_EQ(post.Update(), kZanHttpSending);
  EXPECT_EQ(post.Post(sizeof reply, "a", 1, reply), kZanHttpBusy);
}

TEST(ZanHTTPPost, ReplyOfExactlyTheRoomEndsWithoutWaitingAndALongerOneIsCut) {
  // 63 characters fill the buffer exactly once the zero is added. The second body has 71, of which
  // the last eight have to be dropped.
  const std::string exact(kReplySize - 1, 'k');
  for (const std::string& body : {exact, exact + "overflow"}) {
    NullNet net;
    // No end of transfer is scripted: the full buffer alone must finish the request.
    net.Backend.Push(Steps({{E::Connected(), E::RequestSent(), E::BodyWritten()},
                            {E::StatusLine(200), E::Data(body)}}));
    CZanHTTPPost post;
    ASSERT_EQ(post.Init("h.test", "p", 30), kZanHttpReady);
    // Sixteen bytes of 'X' follow the size given to Post, so a missing zero would make the
    // compared string longer.
    std::vector<char> reply(kReplySize + 16, 'X');
    post.Post(kReplySize, "a", 1, reply.data());
    post.Update();
    EXPECT_EQ(post.Update(), kZanHttpDone);
    EXPECT_EQ(std::string(reply.data()), exact);
    // Counts the bytes kept, not the bytes sent: 63 for the body of 71 as well.
    EXPECT_EQ(post.GetBytesReceived(), kReplySize - 1);
  }
}

TEST(ZanHTTPPost, TimesOutInWholeSecondsOfTheMonotonicClock) {
  CFakeClock clock;
  clock.SetNowMs(500);
  // The active clock is global and this one is a local object, so it has to be put back before the
  // test returns.
  SetActiveClock(&clock);
  NullNet net;
  net.Backend.Push(Steps({{E::Connected()}}));
  CZanHTTPPost post;
  ASSERT_EQ(post.Init("h.test", "p", 60), kZanHttpReady);
  char reply[kReplySize];
  post.Post(sizeof reply, "a", 1, reply);
  EXPECT_TRUE(ZanHttpIsBusy(post.Update()));
  // The wall clock jumping back or forth changes nothing.
  clock.SetUtcFileTime(0);
  // Times are cut to whole seconds before they are compared. The start at 500 ms is second 0 and
  // 60999 ms is second 60, which reaches the limit of 60 without passing it. At 61000 ms the
  // difference is 61 and the post times out, though just 60.5 seconds have gone by.
  clock.SetNowMs(60999);
  EXPECT_TRUE(ZanHttpIsBusy(post.Update()));
  clock.SetNowMs(61000);
  EXPECT_EQ(post.Update(), kZanHttpTimedOut);
  ResetClockForTests();
}

TEST(ZanHTTPPost, ThirtyThirdLivePostFindsNoContext) {
  std::vector<std::unique_ptr<CZanHTTPPost>> posts;
  for (int i = 0; i < 32; ++i) {
    // An initialised post holds its contexts for as long as it lives, even with no request
    // running, so 32 of them empty the pool.
    posts.push_back(std::make_unique<CZanHTTPPost>());
    ASSERT_EQ(posts.back()->Init("h.test", "p", 5), kZanHttpReady) << i;
  }
  CZanHTTPPost extra;
  EXPECT_EQ(extra.Init("h.test", "p", 5), kZanHttpNoContext);
  EXPECT_EQ(ZanHTTPPostFreeContextCount(), 0);
  // Destroying one post gives its contexts back. The Init that was refused can then succeed on the
  // same object, which shows that the refusal left it usable.
  posts.pop_back();
  EXPECT_EQ(extra.Init("h.test", "p", 5), kZanHttpReady);
}

TEST(ZanHTTPPost, HundredPostsOnOneObjectKeepOneTransfer) {
  NullNet net;
  CZanHTTPPost post;
  ASSERT_EQ(post.Init("h.test", "p", 30), kZanHttpReady);
  // Read after Init, when the post already holds its contexts, so a difference at the end would
  // mean that a request had kept or lost some.
  const int32_t freeContexts = ZanHTTPPostFreeContextCount();
  const CNetTransfer* first = nullptr;
  for (int i = 0; i < 100; ++i) {
    // The text changes with each pass, so a reply left over from the pass before would be noticed.
    net.Backend.Push(ReplyScript(200, "ok " + std::to_string(i)));
    char reply[kReplySize];
    ASSERT_EQ(post.Post(sizeof reply, "a", 1, reply), kZanHttpPosted);
    int32_t status = kZanHttpPosted;
    for (int step = 0; step < 10 && status != kZanHttpDone; ++step) {
      status = post.Update();
    }
    ASSERT_EQ(status, kZanHttpDone) << i;
    EXPECT_EQ(std::string(reply), "ok " + std::to_string(i));
    // Remembers the transfer of the first pass; the later passes have to show the same pointer.
    first = first == nullptr ? post.GetTransfer() : first;
    EXPECT_EQ(post.GetTransfer(), first);
  }
  EXPECT_EQ(net.Backend.GetTransfersMade(), 1);
  EXPECT_EQ(ZanHTTPPostFreeContextCount(), freeContexts);
  post.Term();
  // The transfer is kept between requests and let go in Term.
  EXPECT_EQ(net.Backend.GetTransfersLive(), 0);
}

TEST(ZanHTTPPost, NotificationForAnEarlierUserOfAContextIsDropped) {
  CZanHTTPPost owner;
  const int32_t index = ZanHTTPPostTakeContext(&owner, kZanHttpContextRequest);
  ASSERT_GE(index, 0);
  // The value has to name this particular use of the context and not just its place in the pool.
  // It is read while the context is still held, and goes stale when the context is given back.
  const uintptr_t stale = ZanHTTPPostContextValue(index);
  ZanHTTPPostGiveContext(index);
  // Takes contexts from the pool again, possibly the very one just returned, which is the
  // situation the stale value must not be able to disturb.
  ASSERT_EQ(owner.Init("h.test", "p", 5), kZanHttpReady);
  const INTERNET_ASYNC_RESULT result{1, 0};
  for (int32_t i = 0; i < kZanHttpContextCount; ++i) {
    ZanHTTPPostInternetCallback(stale, INTERNET_STATUS_REQUEST_COMPLETE, &result, sizeof result);
  }
  for (int32_t i = 0; i < kZanHttpContextCount; ++i) {
    // The whole pool is looked through, because the test does not know which contexts Init picked.
    ZanHTTPPostContext& ctx = ZanHTTPPostGetContext(i);
    std::lock_guard lock(ctx.Lock);
    EXPECT_EQ(ctx.Block.nCountRequestCompleted, 0) << i;
  }
}

TEST(ZanHTTPPost, LogsItsSteps) {
  LogCapture capture;
  NullNet net;
  net.Backend.Push(ReplyScript(500, "no"));
  CZanHTTPPost post;
  // Set before Init, because the line that Init writes is among those looked for.
  post.SetLog(&g_Log);
  ASSERT_EQ(post.Init("h.test", "p/q", 30), kZanHttpReady);
  char reply[kReplySize];
  post.Post(sizeof reply, "a", 1, reply);
  // The status is not watched: Update goes on being called after the request has ended.
  for (int i = 0; i < 10; ++i) {
    post.Update();
  }
  // Has to come before the log is read, since the closing lines are written here.
  post.Term();
  const std::string log = capture.Text();
  // Object addresses differ from run to run, so the texts looked for stop right before an address
  // or begin right after it.
  for (const char* line :
       {"CZanHTTPPost::Init sUrl=h.test sFile=p/q nMode=2 nTimeOut=30\n",
        "CZanHTTPPost::CommStateInternetOpen::Start m_pZanHTTPPost=",
        "CZanHTTPPost::CommStateReadFile::Update m_pZanHTTPPost=", "httpStatus=500",
        "ZanHTTPPostInternetCallback type=1 countHandleCreated=1 ", "CZanHTTPPost::Term this=",
        " middle 1\n", " middle 2\n", " middle 3\n", "CZanHTTPPost::SessionCleanup  this=",
        "CZanHTTPPost::Post m_sUrl=h.test m_sFile=p/q m_nMode=2 m_nTimeOut=30 sData=",
        " dwResponseSize=64\n", " m_nState=131092 start\n", " m_nState=131092 middle\n",
        " m_nState=131092 end\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

// Cancelling names the handles it closes: none while connecting, both once the reply is read.
TEST(ZanHTTPPost, CancelLogsTheHandlesOfTheStepReached) {
  struct Case {
    NetScript script;
    int32_t status;
    bool handles;
  };
  // One Update is enough for both cases. An empty script leaves the post connecting, while four
  // events in a single poll carry it through to reading.
  for (const Case& c :
       {Case{Steps({}), kZanHttpConnecting, false},
        Case{Steps({{E::Connected(), E::RequestSent(), E::BodyWritten(), E::StatusLine(200)}}),
             kZanHttpReading, true}}) {
    LogCapture capture;
    NullNet net;
    net.Backend.Push(c.script);
    CZanHTTPPost post;
    post.SetLog(&g_Log);
    ASSERT_EQ(post.Init("h.test", "p", 30), kZanHttpReady);
    char reply[kReplySize];
    post.Post(sizeof reply, "a", 1, reply);
    ASSERT_EQ(post.Update(), c.status);
    // Ending the post while its request is still running is what cancels it and writes the lines
    // checked below.
    post.Term();
    const std::string state = " m_nState=" + std::to_string(c.status);
    const std::string log = capture.Text();
    // The state is part of the text looked for, so a handle line logged in another state does not
    // count.
    EXPECT_EQ(log.find(state + " m_hHttpRequest=") != std::string::npos, c.handles) << log;
    EXPECT_EQ(log.find(state + " m_hConnect=") != std::string::npos, c.handles) << log;
    EXPECT_LT(log.find(state + " start\n"), log.find(state + " end\n"));
  }
}

}  // namespace
