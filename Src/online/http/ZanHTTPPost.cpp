/*
 * Drives one POST as a polled state machine. Init takes two callback contexts and builds the state
 * objects, Post only records the caller's pointers and rewinds, and the request itself runs inside
 * Update. Each Update polls the transfer, whose notifications land in the context blocks, then
 * lets the current state read them and call Advance or Fail. The index m_nState says which step is
 * current, while m_nStatus says whether the request still runs. Body and reply buffer are kept as
 * bare pointers, so the caller must leave both in place until the request has ended.
 */
#include "online/http/ZanHTTPPost.h"

#include <cinttypes>
#include <new>

#include "foundation/log/ZanLogFile.h"
#include "online/http/ZanHTTPPostCommStates.h"
#include "platform/net/NetHostName.h"
#include "platform/net/NetTransfer.h"
#include "platform/win32/Clock.h"

int64_t ZanNetNowSeconds() { return static_cast<int64_t>(GetActiveClock().MonotonicMs() / 1000); }

// Term returns at once when Init never succeeded or Term has already run, so an owner may also
// call it earlier itself.
CZanHTTPPost::~CZanHTTPPost() { Term(); }

// A failed Init answers its code without storing it in m_nStatus. The object stays uninitialised,
// so Init can be tried again.
int32_t CZanHTTPPost::Init(const char* host, const char* path, int64_t timeOutSeconds) {
  if (m_bInitialised) {
    return kZanHttpAlreadyInitialised;
  }
  if (host == nullptr || path == nullptr || host[0] == '\0' || path[0] == '\0' ||
      timeOutSeconds <= 0 || !NetIsPlainHostName(host)) {
    return kZanHttpBadArguments;
  }
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanHTTPPost::Init sUrl=%s sFile=%s nMode=%i nTimeOut=%i\n", host, path, 2,
                   static_cast<int>(timeOutSeconds));
  }
  try {
    m_sUrl = host;
    m_sFile = path;
    m_sHeader = "Content-Type: application/x-www-form-urlencoded";
    m_sAccept = "Accept: */*";
  } catch (const std::bad_alloc&) {
    m_sUrl.clear();
    m_sFile.clear();
    return kZanHttpOutOfMemory;
  }
  // Both contexts are asked for even when the first is refused. A refused one is -1, which
  // ZanHTTPPostGiveContext ignores, so the failure path can hand back both without asking which
  // was taken.
  m_nConnectionContext = ZanHTTPPostTakeContext(this, kZanHttpContextConnection);
  m_nRequestContext = ZanHTTPPostTakeContext(this, kZanHttpContextRequest);
  const bool haveContexts = m_nConnectionContext >= 0 && m_nRequestContext >= 0;
  if (!haveContexts || !BuildStates()) {
    ZanHTTPPostGiveContext(m_nConnectionContext);
    ZanHTTPPostGiveContext(m_nRequestContext);
    m_nConnectionContext = m_nRequestContext = -1;
    m_sUrl.clear();
    m_sFile.clear();
    return haveContexts ? kZanHttpOutOfMemory : kZanHttpNoContext;
  }
  m_nMode = 2;
  m_nTimeOut = timeOutSeconds;
  m_nStartTime = ZanNetNowSeconds();
  // Matched by the -1 in Term, which runs only when m_bInitialised is set, so a failed Init must
  // not reach this line.
  ZanHTTPPostCountLive(1);
  m_bInitialised = true;
  m_nState = -1;
  m_nStatus = kZanHttpReady;
  return m_nStatus;
}

// The order of the array is the order of the request, because m_nState indexes it. The new set is
// complete before it is assigned, so running out of memory leaves m_States as it was.
bool CZanHTTPPost::BuildStates() {
  try {
    m_States = {std::make_unique<CommStateInternetOpen>(this),
                std::make_unique<CommStateInternetConnect>(this),
                std::make_unique<CommStateOpenRequest>(this),
                std::make_unique<CommStateSendRequest>(this),
                std::make_unique<CommStateWriteFile>(this),
                std::make_unique<CommStateEndRequest>(this),
                std::make_unique<CommStateReadFile>(this)};
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int32_t CZanHTTPPost::Post(uint32_t responseSize, const char* body, uint32_t bodyLength,
                           char* response) {
  if (!m_bInitialised) {
    return kZanHttpNotInitialised;
  }
  // A posted request that no Update has started yet is not busy, so a second Post replaces it.
  if (ZanHttpIsBusy(m_nStatus)) {
    return kZanHttpBusy;
  }
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanHTTPPost::Post m_sUrl=%s m_sFile=%s m_nMode=%i m_nTimeOut=%" PRIi64
                   " sData=%p sResponse=%p dwResponseSize=%u\n",
                   m_sUrl.c_str(), m_sFile.c_str(), m_nMode, m_nTimeOut,
                   static_cast<const void*>(body), static_cast<void*>(response), responseSize);
  }
  if (m_pTransfer != nullptr) {
    m_pTransfer->Stop();
  }
  m_pBody = body;
  // A missing body gets length 0, which makes the write step pass without waiting.
  m_nBodyLength = body != nullptr ? bodyLength : 0;
  m_pResponse = response;
  m_nResponseSize = response != nullptr ? responseSize : 0;
  // With -1 the next Update enters the first state through Advance.
  m_nState = -1;
  m_hConnect = 0;
  m_hHttpRequest = 0;
  m_bUrlRefused = false;
  m_nBytesReceived = 0;
  m_nStatus = kZanHttpPosted;
  m_nStartTime = ZanNetNowSeconds();
  return m_nStatus;
}

int32_t CZanHTTPPost::Update() {
  if (!m_bInitialised) {
    return kZanHttpNotInitialised;
  }
  // A final status is answered unchanged until the next Post, so calling Update after the end does
  // no harm.
  if (!ZanHttpIsBusy(m_nStatus) && m_nStatus != kZanHttpPosted) {
    return m_nStatus;
  }
  // Time runs from Post, in whole seconds. With a limit of 5 and a start at 1000 ms, the test
  // first holds when the clock reads 7, 6 seconds later; from 1999 ms it holds after just over 5.
  if (ZanNetNowSeconds() > m_nStartTime + m_nTimeOut) {
    SessionCleanup();
    m_nStatus = kZanHttpTimedOut;
    return m_nStatus;
  }
  if (m_nState < 0) {
    Advance();
  }
  if (m_pTransfer != nullptr) {
    m_pTransfer->Poll();
  }
  // A state that completes starts the next one, whose Update runs at once: notifications that
  // came together in one poll are all taken in the same call.
  for (int32_t guard = 0; guard < kStateCount; ++guard) {
    // Tested again in every round because entering a state can itself end the request, as when the
    // open-request step finds the address refused.
    const bool running = ZanHttpIsBusy(m_nStatus) || m_nStatus == kZanHttpPosted;
    if (!running || m_nState < 0 || m_nState >= kStateCount) {
      break;
    }
    const int32_t before = m_nState;
    m_States[m_nState]->Update();
    if (m_nState == before) {
      break;
    }
  }
  return m_nStatus;
}

// The index moves before Start runs because a Start may call Advance itself. The first Update of a
// request thus goes from -1 through 0 to 1 in one nested call.
void CZanHTTPPost::Advance() {
  if (m_nState >= 0 && m_nState < kStateCount) {
    m_States[m_nState]->End();
  }
  ++m_nState;
  if (m_nState < kStateCount) {
    m_States[m_nState]->Start();
  }
}

// The notification is tested before the end of the transfer. Both can arrive in one poll, and a
// finished exchange must still pass through its remaining steps. With neither, the state waits for
// the next Update.
void CZanHTTPPost::AdvanceOrFail(bool reached, int32_t failure) {
  if (reached) {
    Advance();
  } else if (ReadBlock(m_nRequestContext).nCountDone > 0) {
    Fail(failure);
  }
}

// The error text is logged before SessionCleanup stops the transfer. m_nState stays at the failed
// step, and the status alone keeps Update from running it again.
void CZanHTTPPost::Fail(int32_t status) {
  if (m_pLog != nullptr && m_pTransfer != nullptr && m_pTransfer->GetErrorText()[0] != '\0') {
    m_pLog->Printf("CZanHTTPPost::Fail this=%p status=0x%x reason=%s\n", static_cast<void*>(this),
                   static_cast<unsigned>(status), m_pTransfer->GetErrorText());
  }
  SessionCleanup();
  m_nStatus = status;
}

// Copies the block under its lock, so a state judges one consistent set of counters. The index
// must come from a successful Init.
ZanHTTPPostContextBlock CZanHTTPPost::ReadBlock(int32_t context) {
  ZanHTTPPostContext& ctx = ZanHTTPPostGetContext(context);
  std::lock_guard lock(ctx.Lock);
  return ctx.Block;
}

// The states compare running totals, so counts left from an earlier request would let the steps of
// a new one pass at once.
void CZanHTTPPost::ClearBlocks() {
  for (int32_t index : {m_nConnectionContext, m_nRequestContext}) {
    ZanHTTPPostContext& ctx = ZanHTTPPostGetContext(index);
    std::lock_guard lock(ctx.Lock);
    ctx.Block = {};
  }
}

// The slots stay in use without an owner: the callback drops their notifications, yet no other
// post can take them until Term gives them back.
void CZanHTTPPost::DetachContexts() {
  for (int32_t index : {m_nConnectionContext, m_nRequestContext}) {
    // A post that was never initialised, or has been terminated, holds no context.
    if (index < 0) {
      continue;
    }
    ZanHTTPPostContext& ctx = ZanHTTPPostGetContext(index);
    std::lock_guard lock(ctx.Lock);
    ctx.pOwner = nullptr;
  }
}

void CZanHTTPPost::LogCancel(const char* what) {
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanHTTPPost::DoCancel this=%p m_nState=%i %s\n", static_cast<void*>(this),
                   m_nStatus, what);
  }
}

// Owners are detached before the transfer is stopped, so a notification raised by the stopping
// finds no owner.
void CZanHTTPPost::DoCancel() {
  LogCancel("start");
  DetachContexts();
  LogCancel("middle");
  if (ZanHttpIsBusy(m_nStatus) && m_pLog != nullptr) {
    // Relies on the busy codes rising with the steps: at kZanHttpSending both handles are logged,
    // at kZanHttpOpeningRequest only the connection.
    if (m_nStatus >= kZanHttpSending) {
      m_pLog->Printf("CZanHTTPPost::DoCancel this=%p m_nState=%i m_hHttpRequest=%p\n",
                     static_cast<void*>(this), m_nStatus, reinterpret_cast<void*>(m_hHttpRequest));
    }
    if (m_nStatus >= kZanHttpOpeningRequest) {
      m_pLog->Printf("CZanHTTPPost::DoCancel this=%p m_nState=%i m_hConnect=%p\n",
                     static_cast<void*>(this), m_nStatus, reinterpret_cast<void*>(m_hConnect));
    }
  }
  // A transfer still connecting is taken off the wire too: nothing may reach a detached owner.
  if (m_pTransfer != nullptr) {
    m_pTransfer->Stop();
  }
  m_hHttpRequest = 0;
  m_hConnect = 0;
  LogCancel("end");
}

void CZanHTTPPost::Term() {
  if (!m_bInitialised) {
    return;
  }
  auto log = [this](const char* what) {
    if (m_pLog != nullptr) {
      m_pLog->Printf("CZanHTTPPost::Term this=%p %s\n", static_cast<void*>(this), what);
    }
  };
  log("start");
  DoCancel();
  log("middle 1");
  // The transfer goes before its contexts return to the pool, so it cannot outlive its claim on
  // the slots.
  m_pTransfer.reset();
  m_sUrl.clear();
  m_sFile.clear();
  m_sHeader.clear();
  m_sAccept.clear();
  log("middle 2");
  for (auto& state : m_States) {
    state.reset();
  }
  ZanHTTPPostCountLive(-1);
  log("middle 3");
  ZanHTTPPostGiveContext(m_nConnectionContext);
  ZanHTTPPostGiveContext(m_nRequestContext);
  m_nConnectionContext = m_nRequestContext = -1;
  m_bInitialised = false;
  log("end");
}

// Keeps the transfer object for the next Post and leaves the status alone; the caller sets the
// final status afterwards.
void CZanHTTPPost::SessionCleanup() {
  if (m_pLog != nullptr) {
    m_pLog->Printf("CZanHTTPPost::SessionCleanup  this=%p time=%" PRIu64 "\n",
                   static_cast<void*>(this), GetActiveClock().MonotonicMs());
  }
  if (m_pTransfer != nullptr) {
    m_pTransfer->Stop();
  }
  m_hHttpRequest = 0;
  m_hConnect = 0;
}

// Returns at once while no transfer exists, which is the case until an Update has followed the
// first Post.
void CZanHTTPPost::WaitForActivity(int ms) {
  if (m_pTransfer != nullptr) {
    m_pTransfer->Wait(ms);
  }
}

void CZanHTTPPost::TermContextPool() { ZanHTTPPostResetContextPool(); }
