/*
 * Runs queued posts in the background until they succeed, fail or are cancelled. Post fills a
 * ZanServerPostRequest and appends it to m_Active; DoUpdateThread then drives its HTTP tries,
 * judges replies, starts further tries and lets Recycle move settled records to m_Free for reuse.
 * Both lists are guarded by m_Lock, which is recursive, so a caller holding Lock may call Post.
 * Requests point at URL managers owned here, which is why those live until Term.
 */
#include "online/serverpost/ZanServerPost.h"

#include <cstring>
#include <new>
#include <string>

#include "foundation/log/ZanLogFile.h"
#include "foundation/string/ZanAsciiCase.h"
#include "online/encoding/ZanPostEncoding.h"
#include "online/serverpost/ZanNetURLMgrFixed.h"
#include "online/serverpost/ZanServerPostReply.h"

CZanServerPost g_ServerPost;

CZanServerPost::~CZanServerPost() { Term(); }

bool CZanServerPost::Init() { return Start(true); }

bool CZanServerPost::InitWithoutWorker() { return Start(false); }

bool CZanServerPost::Start(bool worker) {
  if (m_bInitialised.load()) {
    return false;
  }
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanServerPost::Init\n");
  }
  // Both flags are up before the worker can run and come down if it fails to start, so Init can be
  // tried again.
  m_bInitialised = true;
  m_bLockingOn = true;
  if (worker && !m_Worker.Start(m_Lock, [this] { DoUpdateThread(); })) {
    m_bInitialised = false;
    m_bLockingOn = false;
    return false;
  }
  return true;
}

void CZanServerPost::Lock() {
  if (!m_bLockingOn.load()) {
    return;
  }
  m_Lock.lock();
  // With the worker gone, locking is switched off and the mutex released. The matching Unlock then
  // does nothing, because it tests the same flag.
  if (m_Worker.HasEnded()) {
    m_bLockingOn = false;
    m_Lock.unlock();
  }
}

void CZanServerPost::Unlock() {
  if (m_bLockingOn.load()) {
    m_Lock.unlock();
  }
}

// Requests whose suffixes differ at most in case share a manager, so a host that failed for one
// can be avoided by the next. The lists hold pointers, so growing a list does not move a manager
// that a request points to.
CZanNetURLMgr* CZanServerPost::UrlMgrFor(const char* suffix, bool fixed) {
  auto& mgrs = fixed ? m_FixedUrlMgrs : m_UrlMgrs;
  for (const auto& mgr : mgrs) {
    if (ZanAsciiEqualNoCase(mgr->GetSuffix(), suffix)) {
      return mgr.get();
    }
  }
  std::unique_ptr<CZanNetURLMgr> mgr;
  if (fixed) {
    mgr = std::make_unique<CZanNetURLMgrFixed>();
  } else {
    mgr = std::make_unique<CZanNetURLMgr>();
  }
  mgr->Init(suffix);
  mgrs.push_back(std::move(mgr));
  return mgrs.back().get();
}

// Raw wins when the raw and binary flags are both set; neither means text encoding. The length
// must be above 0, which Post checks, since the raw case reads the last byte.
bool CZanServerPost::BuildBody(ZanServerPostRequest& request, const char* data, int32_t length) {
  const int32_t flags = request.nFlags;
  if ((flags & kZanPostRawBody) != 0) {
    // A length that counts the text's terminating zero must not put a NUL on the wire.
    const int32_t sent = data[length - 1] == '\0' ? length - 1 : length;
    request.Body.assign(data, data + sent);
    // Empty text is no data: nothing would go out but an empty form.
    return data[0] != '\0';
  }
  if ((flags & kZanPostBinary) != 0) {
    request.Body.assign(static_cast<size_t>(length) + 64, '\0');
    const int32_t bodyLength = ZanEncodeBinary(length, request.Body.data(), data);
    request.Body.resize(static_cast<size_t>(bodyLength));
    return bodyLength > 0;
  }
  const std::string text(data, strnlen(data, static_cast<size_t>(length)));
  request.Body.assign(2 * static_cast<size_t>(length) + 64, '\0');
  if (!ZanEncodeText(static_cast<int32_t>(request.Body.size()), request.Body.data(),
                     text.c_str())) {
    return false;
  }
  // For 10 bytes of data the buffer is 84 long, and its unused zeros must not be sent.
  request.Body.resize(std::strlen(request.Body.data()));
  return true;
}

void CZanServerPost::PrepareTries(ZanServerPostRequest& request, int32_t tries) {
  // With the same number of tries a reused record keeps its post objects, ended first. Otherwise
  // posts and reply buffers are rebuilt together, since a try uses the same index in both.
  if (static_cast<int32_t>(request.Posts.size()) == tries) {
    TermTries(request);
    return;
  }
  request.Posts.clear();
  request.Replies.clear();
  for (int32_t i = 0; i < tries; ++i) {
    request.Posts.push_back(std::make_unique<CZanHTTPPost>());
  }
  request.Replies.resize(static_cast<size_t>(tries));
}

// The data goes into the request's own body before this returns, but reply is filled later by a
// worker pass, so the caller's buffer must last until the request is settled. Running out of
// memory gives a false handle with nothing queued.
ZanServerPostHandle CZanServerPost::Post(const char* suffix, const char* file, const char* data,
                                         int32_t dataLength, int32_t flags, char* reply,
                                         int32_t replySize, int32_t timeOut, int32_t tries,
                                         int32_t stagger) {
  if (!m_bInitialised.load() || suffix == nullptr || suffix[0] == '\0' || file == nullptr ||
      file[0] == '\0' || data == nullptr || dataLength <= 0 || tries <= 0 || timeOut <= 0 ||
      stagger <= 0) {
    return {};
  }
  std::lock_guard lock(m_Lock);
  try {
    std::unique_ptr<ZanServerPostRequest> request;
    if (!m_Free.empty()) {
      request = std::move(m_Free.front());
      m_Free.pop_front();
    } else {
      request = std::make_unique<ZanServerPostRequest>();
    }
    request->nFlags = flags;
    const bool built = BuildBody(*request, data, dataLength);
    if (!built) {
      m_Free.push_front(std::move(request));
      return {};
    }
    request->pUrlMgr = UrlMgrFor(suffix, (flags & kZanPostFixedHost) != 0);
    request->sFile = file;
    PrepareTries(*request, tries);
    request->pReply = reply;
    // Size 0 without a buffer makes AcceptReply settle for the check alone, even for a scrambled
    // reply.
    request->nReplySize = reply != nullptr ? replySize : 0;
    request->nTimeOut = timeOut;
    request->nTries = tries;
    request->nStagger = stagger;
    request->bKeep = request->bCancel = request->bBadReply = false;
    request->nState = kZanRequestRunning;
    request->nTriesStarted = 0;
    request->sCurrentHost.clear();
    request->sPreviousHost.clear();
    request->nBytesReceived = 0;
    const int64_t now = ZanNetNowSeconds();
    // The first try is due at once. A time-out of 60 from second 100 gives the deadline 160, which
    // counts as passed at 161.
    request->nStartTime = request->nNextTryTime = now;
    request->nDeadline = now + timeOut;
    // Taken before the move, which leaves request null.
    const ZanServerPostHandle handle{request.get(), request->nGeneration};
    m_Active.push_back(std::move(request));
    return handle;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// Compares addresses without following the given pointer, so a handle may outlive its record. A
// recycled record is found in the free list, where its raised generation shows that the handle is
// stale.
ZanServerPostRequest* CZanServerPost::Find(ZanServerPostRequest* request) {
  for (const RequestList* list : {&m_Active, &m_Free}) {
    for (const auto& r : *list) {
      if (r.get() == request) {
        return r.get();
      }
    }
  }
  return nullptr;
}

int32_t CZanServerPost::GetRequestState(ZanServerPostHandle handle) {
  if (!m_bInitialised.load() || !handle) {
    return 0;
  }
  std::lock_guard lock(m_Lock);
  const ZanServerPostRequest* request = Find(handle.pRequest);
  if (request == nullptr || request->nGeneration != handle.nGeneration) {
    return 0;
  }
  return request->nState;
}

// Without bKeep a settled request is recycled in the same pass, and its handle then reads as 0. To
// see the outcome, call this under the same Lock as Post, before a pass can run.
void CZanServerPost::KeepRequest(ZanServerPostHandle handle) {
  std::lock_guard lock(m_Lock);
  ZanServerPostRequest* request = Find(handle.pRequest);
  if (request != nullptr && request->nGeneration == handle.nGeneration) {
    request->bKeep = true;
  }
}

int32_t CZanServerPost::GetActiveCount() {
  std::lock_guard lock(m_Lock);
  return static_cast<int32_t>(m_Active.size());
}

int32_t CZanServerPost::GetFreeCount() {
  std::lock_guard lock(m_Lock);
  return static_cast<int32_t>(m_Free.size());
}

bool CZanServerPost::AnyTryRunning(const ZanServerPostRequest& request) {
  for (int32_t i = 0; i < request.nTriesStarted; ++i) {
    if (request.Posts[i]->IsInitialised()) {
      return true;
    }
  }
  return false;
}

void CZanServerPost::TermTries(ZanServerPostRequest& request) {
  for (auto& post : request.Posts) {
    post->Term();
  }
}

void CZanServerPost::DoUpdateThread() {
  std::lock_guard lock(m_Lock);
  const int64_t now = ZanNetNowSeconds();
  for (auto& request : m_Active) {
    for (int32_t i = 0; i < request->nTriesStarted; ++i) {
      if (request->Posts[i]->IsInitialised()) {
        request->Posts[i]->Update();
      }
    }
  }
  for (auto& entry : m_Active) {
    ZanServerPostRequest& request = *entry;
    // The steps below test the state again, because the one before may have settled the request.
    // Replies are judged before the deadline, so one found complete in the last pass still counts.
    if (request.nState == kZanRequestRunning) {
      ExamineTries(request);
    }
    if (request.nState == kZanRequestRunning && request.nTriesStarted >= request.nTries &&
        !AnyTryRunning(request)) {
      // One bad reply outweighs plain failures. For a start at second 100, ending by 101 counts as
      // failed at once, and from 102 as failed.
      request.nState = request.bBadReply           ? kZanRequestBadReply
                       : now <= request.nStartTime + 1 ? kZanRequestFailedAtOnce
                                                       : kZanRequestFailed;
      TermTries(request);
    }
    if (request.nState == kZanRequestRunning &&
        (m_Worker.IsStopping() || request.bCancel || now > request.nDeadline)) {
      TermTries(request);
      request.nState = kZanRequestCancelled;
    }
    if (request.nState == kZanRequestRunning) {
      StartNextTry(request, now);
    }
  }
  Recycle();
}

void CZanServerPost::ExamineTries(ZanServerPostRequest& request) {
  for (int32_t i = 0; i < request.nTriesStarted; ++i) {
    // Tested again for each try, because a success ends the others and their slots must not be
    // judged after that.
    if (m_Worker.IsStopping() || request.bCancel || request.nState != kZanRequestRunning) {
      return;
    }
    CZanHTTPPost& post = *request.Posts[i];
    const int32_t status = post.GetStatus();
    if (!post.IsInitialised() || status == 0 || ZanHttpStatusClass(status) == 1 ||
        ZanHttpStatusClass(status) == 3) {
      continue;
    }
    if (ZanHttpIsFailed(status)) {
      request.pUrlMgr->MarkBad(post.GetHost());
      post.Term();
    } else if (status == kZanHttpDone) {
      AcceptReply(request, i);
    }
  }
}

void CZanServerPost::RejectTry(ZanServerPostRequest& request, CZanHTTPPost& post) {
  // Stays set for the rest of the request, so if the tries run out it ends as kZanRequestBadReply.
  request.bBadReply = true;
  request.pUrlMgr->MarkBad(post.GetHost());
  post.Term();
}

// A failed check or failed decoding rejects this try alone and leaves the request running, while
// success settles it. The caller's buffer is filled before the state changes to succeeded.
void CZanServerPost::AcceptReply(ZanServerPostRequest& request, int32_t index) {
  CZanHTTPPost& post = *request.Posts[index];
  const char* reply = request.Replies[index].data();
  const ZanReplyKind kind = ZanServerPostCheckReply(reply, request.nFlags);
  if (kind == ZanReplyKind::kFailed) {
    if (m_pLog != nullptr) {
      m_pLog->Printf("CZanServerPost::DoUpdateThread : Failed response check. sUrl=%s "
                     "response=%s flags=%i post=%p\n",
                     post.GetHost().c_str(), reply, request.nFlags, static_cast<void*>(&post));
    }
    RejectTry(request, post);
    return;
  }
  if (request.pReply == nullptr || request.nReplySize < 1) {
    Succeed(request, index);
    return;
  }
  if (kind != ZanReplyKind::kScrambled) {
    ZanServerPostCopyPlain(request.pReply, request.nReplySize, reply, post.GetBytesReceived());
    Succeed(request, index);
    return;
  }
  const bool decoded =
      (request.nFlags & kZanPostBinary) != 0
          ? ZanDecodeBinary(request.pReply, request.nReplySize, reply,
                            static_cast<int32_t>(post.GetBytesReceived()))
          : ZanDecodeText(request.nReplySize, reply, request.pReply);
  if (decoded) {
    Succeed(request, index);
    return;
  }
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanServerPost::DoUpdateThread : Decryption failed. sUrl=%s flags=%i "
                   "post=%p\n",
                   post.GetHost().c_str(), request.nFlags, static_cast<void*>(&post));
  }
  RejectTry(request, post);
}

void CZanServerPost::Succeed(ZanServerPostRequest& request, int32_t index) {
  CZanHTTPPost& post = *request.Posts[index];
  request.nState = kZanRequestSucceeded;
  // The count is of the reply as received, before decoding. It and the host are read before
  // TermTries ends this post along with the rest.
  request.nBytesReceived = post.GetBytesReceived();
  request.pUrlMgr->MarkGood(post.GetHost());
  TermTries(request);
}

void CZanServerPost::StartNextTry(ZanServerPostRequest& request, int64_t now) {
  // With no try in flight there is nothing to wait for, so the stagger is cut short.
  if (!AnyTryRunning(request)) {
    request.nNextTryTime = now;
  }
  if (now < request.nNextTryTime || request.nTriesStarted >= request.nTries) {
    return;
  }
  // Added to the due time, not to now, so a late pass causes no drift: with a stagger of 5, a try
  // due at 105 but started at 106 puts the next at 110.
  request.nNextTryTime += request.nStagger;
  // Counted before anything can fail, so a try that cannot start is still used up and the request
  // comes to an end.
  const int32_t index = request.nTriesStarted++;
  const std::string host = request.pUrlMgr->GetURL(request.sCurrentHost, request.sPreviousHost);
  if (host.empty()) {
    return;
  }
  // An unsized reply gets twice the caller's size plus 50, as the scrambled form may be longer
  // than its text: 100 gives 250. With no caller's buffer that is 50, or 64 for a sized reply.
  int32_t size = (request.nFlags & kZanPostReplySized) != 0 ? request.nReplySize
                                                             : 2 * request.nReplySize + 50;
  if (size < 16) {
    size = 64;
  }
  std::vector<char>& buffer = request.Replies[index];
  buffer.assign(static_cast<size_t>(size), '\0');
  CZanHTTPPost& post = *request.Posts[index];
  post.SetLog(m_pLog);
  if (post.Init(host.c_str(), request.sFile.c_str(), request.nTimeOut + 1) != kZanHttpReady) {
    return;
  }
  request.sPreviousHost = request.sCurrentHost;
  request.sCurrentHost = host;
  // The post gets pointers into Body and the reply buffer. Each way of settling a request calls
  // TermTries before Recycle clears the body.
  post.Post(static_cast<uint32_t>(size), request.Body.data(),
            static_cast<uint32_t>(request.Body.size()), buffer.data());
}

void CZanServerPost::Recycle() {
  for (auto it = m_Active.begin(); it != m_Active.end();) {
    ZanServerPostRequest& request = **it;
    if (request.nState == kZanRequestFree || request.nState == kZanRequestRunning ||
        request.bKeep) {
      ++it;
      continue;
    }
    request.sFile.clear();
    request.Body.clear();
    request.sCurrentHost.clear();
    request.sPreviousHost.clear();
    request.nState = kZanRequestFree;
    // Handles to the finished use stop matching here: one queued in generation 1 finds 2 and reads
    // as 0.
    ++request.nGeneration;
    // Taken before the splice, after which the iterator belongs to m_Free. Splicing relinks the
    // node, so the record keeps its address.
    auto next = std::next(it);
    m_Free.splice(m_Free.begin(), m_Active, it);
    it = next;
  }
}

void CZanServerPost::Term() {
  if (!m_bInitialised.load()) {
    return;
  }
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanServerPost::Term start\n");
  }
  // The worker is stopped before the lock is taken, because a pass needs that lock to finish.
  m_Worker.Stop();
  {
    std::lock_guard lock(m_Lock);
    // Requests, kept ones included, go before the managers they point to.
    m_Active.clear();
    m_Free.clear();
    for (auto& mgr : m_UrlMgrs) {
      mgr->Term();
    }
    for (auto& mgr : m_FixedUrlMgrs) {
      mgr->Term();
    }
    m_UrlMgrs.clear();
    m_FixedUrlMgrs.clear();
    m_bInitialised = false;
    m_bLockingOn = false;
  }
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanServerPost::Term end\n");
  }
}
