/*
 * Turns the stored e-mail address into one queued server post. PostCapturedEmail checks that there
 * is something to send and somewhere to send it, PostBody builds the text, and QueuePost hands it
 * over under the server post's lock. An empty body stands for failure throughout, and the posted
 * flag is set only after a valid handle came back.
 */
#include "shell/email/CapturedEmailPost.h"

#include <cstdio>
#include <string>

#include "foundation/log/ZanLogFile.h"
#include "online/encoding/ZanFormEncode.h"
#include "online/serverpost/ZanServerPost.h"
#include "online/serverpost/ZanServerPostRequest.h"
#include "platform/win32/WinCursor.h"
#include "shell/build/BuildParameters.h"
#include "shell/settings/GameSettings.h"
#include "shell/common/ShellLog.h"

namespace {

constexpr size_t kBodySize = 512;
constexpr int32_t kStaggerSeconds = 60;

struct PostParameters {
  int32_t flags;
  int32_t timeOutSeconds;
  int32_t tries;
};

constexpr PostParameters kRedundantPost{0, 180, 3};
constexpr PostParameters kSinglePost{kZanPostFixedHost | kZanPostRawBody | kZanPostReplySized |
                                         kZanPostNoReplyCheck,
                                     60, 1};

// The build's post text with the encoded address; empty when the text is unusable or the body
// would not fit.
std::string PostBody(const BuildParameters& build, const std::string& address) {
  if (build.sEmailPostString.empty() || !IsSafeEmailPostFormat(build.sEmailPostString)) {
    return {};
  }
  // The address is encoded before it goes into the text, so characters such as '&' or '=' in it
  // cannot break up the form data.
  const std::string encoded = ZanFormEncode(address);
  char body[kBodySize];
  // The text was checked to hold one %s and nothing else that converts.
  const int length = std::snprintf(body, sizeof body, build.sEmailPostString.c_str(),
                                   encoded.c_str());
  // snprintf answers the length it wanted to write, without the terminator: 511 just fits the 512
  // bytes, while 512 means the text was cut.
  if (length < 0 || static_cast<size_t>(length) >= sizeof body) {
    LogPrintf("The e-mail post does not fit its %zu bytes; it is not sent.\n", kBodySize);
    return {};
  }
  return body;
}

bool QueuePost(const BuildParameters& build, const std::string& body) {
  const PostParameters& p = build.bRedundantEmailPost ? kRedundantPost : kSinglePost;
  // The lock spans the log line and the post, so both are done as one step.
  g_ServerPost.Lock();
  if (ZanLogFile* log = g_ServerPost.GetLog()) {
    log->Printf("CZanServerPost::Post sURLSuffix=%s sFileName=%s, sData=%s flags=%i\n",
                build.sEmailServer.c_str(), build.sEmailFile.c_str(), body.c_str(), p.flags);
  }
  // The size passed counts the terminating zero: a body of 20 characters is posted as 21 bytes.
  const ZanServerPostHandle handle = g_ServerPost.Post(
      build.sEmailServer.c_str(), build.sEmailFile.c_str(), body.c_str(),
      static_cast<int32_t>(body.size() + 1), p.flags, nullptr, 0, p.timeOutSeconds, p.tries,
      kStaggerSeconds);
  g_ServerPost.Unlock();
  return static_cast<bool>(handle);
}

}  // namespace

bool PostCapturedEmail() {
  if (g_Options.bEmailPosted || g_Options.sEmail.empty()) {
    return false;
  }
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const BuildParameters& build = g_BuildParams;
  bool queued = false;
  if (g_ServerPost.IsInitialised() && !build.sEmailServer.empty() && !build.sEmailFile.empty()) {
    const std::string body = PostBody(build, g_Options.sEmail);
    queued = !body.empty() && QueuePost(build, body);
  }
  if (queued) {
    // From here on the check at the top turns further calls away.
    g_Options.bEmailPosted = true;
  } else {
    LogPrintf("The captured e-mail address was not posted; it is kept for a later try.\n");
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return queued;
}
