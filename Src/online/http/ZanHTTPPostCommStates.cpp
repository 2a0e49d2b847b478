/*
 * Carries out the steps of a request. The connect step hands the whole exchange to the transfer in
 * one call; the later steps send nothing themselves but follow its progress through the counters
 * in the context blocks. They wait in turn for the created handle, the first completion, the
 * second completion when there is a body, the start of the response and the end of the transfer. A
 * step that has nothing to wait for calls Advance from its own Start, so several can pass within
 * one Update.
 */
#include "online/http/ZanHTTPPostCommStates.h"

#include <cinttypes>

#include "foundation/log/ZanLogFile.h"
#include "platform/net/NetTransfer.h"
#include "platform/win32/Clock.h"

void CZanHTTPPost::CommStateBase::LogStep(const char* name, const char* step) {
  if (ZanLogFile* log = m_pZanHTTPPost->m_pLog) {
    log->Printf("CZanHTTPPost::%s::%s m_pZanHTTPPost=%p time=%" PRIu64 "\n", name, step,
                static_cast<void*>(m_pZanHTTPPost), GetActiveClock().MonotonicMs());
  }
}

// The transfer is made at the first Post and kept: a repeated Post goes on with the same one.
void CZanHTTPPost::CommStateInternetOpen::Start() {
  LogStep("CommStateInternetOpen", "Start");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  if (post.m_pTransfer == nullptr) {
    std::unique_ptr<CNetTransfer> transfer = NetCreateTransfer();
    if (transfer == nullptr) {
      post.Fail(kZanHttpOpenFailed);
      return;
    }
    // The transfer is still held by the local pointer here. If the callback is refused it is
    // destroyed on return, and m_pTransfer stays null so that the next Post makes a new one.
    if (!transfer->SetStatusCallback(&ZanHTTPPostInternetCallback)) {
      post.Fail(kZanHttpCallbackFailed);
      return;
    }
    post.m_pTransfer = std::move(transfer);
  }
  post.Advance();
}

// Start either advances or fails, so this step is never left waiting.
void CZanHTTPPost::CommStateInternetOpen::Update() { LogStep("CommStateInternetOpen", "Update"); }

void CZanHTTPPost::CommStateInternetConnect::Start() {
  LogStep("CommStateInternetConnect", "Start");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  post.SetStatus(kZanHttpConnecting);
  // Must come before the transfer starts, or a notification that arrives at once would be wiped
  // and its step would wait for it until the time-out.
  post.ClearBlocks();
  NetRequest request;
  request.pszHost = post.m_sUrl.c_str();
  request.pszPath = post.m_sFile.c_str();
  request.pszContentType = post.m_sHeader.c_str();
  request.pszAccept = post.m_sAccept.c_str();
  request.pBody = post.m_pBody;
  request.nBodyLength = post.m_nBodyLength;
  request.pReceive = post.m_pResponse;
  // The last byte of the reply buffer is kept for the terminating zero.
  request.nReceiveRoom = post.m_nResponseSize > 0 ? post.m_nResponseSize - 1 : 0;
  request.nConnectContext = ZanHTTPPostContextValue(post.m_nConnectionContext);
  request.nRequestContext = ZanHTTPPostContextValue(post.m_nRequestContext);
  switch (post.m_pTransfer->Start(request)) {
    case NetStartResult::kStarted:
      break;
    case NetStartResult::kUrlRefused:
      // The address is the request's business: the next step reports it.
      post.m_bUrlRefused = true;
      // The open-request step sees the flag in its Start and fails there with its own code, within
      // this same call.
      post.Advance();
      break;
    case NetStartResult::kFailed:
      post.Fail(kZanHttpOpenFailed);
      break;
  }
}

// Waits on the connection context; the handle stays 0 until a notification has brought a result.
void CZanHTTPPost::CommStateInternetConnect::Update() {
  LogStep("CommStateInternetConnect", "Update");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  const ZanHTTPPostContextBlock connection = post.ReadBlock(post.m_nConnectionContext);
  post.m_hConnect = connection.nResult;
  post.AdvanceOrFail(connection.nCountHandleCreated > 0, kZanHttpOpenFailed);
}

// No second handle is opened: the connection's value stands for the request as well, and the step
// finishes inside Start.
void CZanHTTPPost::CommStateOpenRequest::Start() {
  LogStep("CommStateOpenRequest", "Start");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  if (post.m_bUrlRefused) {
    post.Fail(kZanHttpOpenRequestFailed);
    return;
  }
  post.SetStatus(kZanHttpOpeningRequest);
  post.m_hHttpRequest = post.m_hConnect;
  post.Advance();
}

void CZanHTTPPost::CommStateOpenRequest::Update() { LogStep("CommStateOpenRequest", "Update"); }

void CZanHTTPPost::CommStateSendRequest::Start() {
  LogStep("CommStateSendRequest", "Start");
  m_pZanHTTPPost->SetStatus(kZanHttpSending);
}

// The first completion on the request context ends the sending step.
void CZanHTTPPost::CommStateSendRequest::Update() {
  LogStep("CommStateSendRequest", "Update");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  post.AdvanceOrFail(post.ReadBlock(post.m_nRequestContext).nCountRequestCompleted >= 1,
                     kZanHttpSendFailed);
}

// Without a body the step is passed over, since it would otherwise wait for a second completion.
void CZanHTTPPost::CommStateWriteFile::Start() {
  LogStep("CommStateWriteFile", "Start");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  if (post.m_nBodyLength == 0) {
    post.Advance();
  }
}

// The completion counter is not cleared between steps, so this one needs 2 where sending needed 1.
// When both completions arrive in one poll, the count of 2 lets both steps pass in the same
// Update.
void CZanHTTPPost::CommStateWriteFile::Update() {
  LogStep("CommStateWriteFile", "Update");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  post.AdvanceOrFail(post.ReadBlock(post.m_nRequestContext).nCountRequestCompleted >= 2,
                     kZanHttpWriteFailed);
}

void CZanHTTPPost::CommStateEndRequest::Start() {
  LogStep("CommStateEndRequest", "Start");
  m_pZanHTTPPost->SetStatus(kZanHttpEndingRequest);
}

void CZanHTTPPost::CommStateEndRequest::Update() {
  LogStep("CommStateEndRequest", "Update");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  post.AdvanceOrFail(post.ReadBlock(post.m_nRequestContext).nCountReceivingResponse >= 1,
                     kZanHttpEndFailed);
}

void CZanHTTPPost::CommStateReadFile::Start() {
  LogStep("CommStateReadFile", "Start");
  m_pZanHTTPPost->m_nBytesReceived = 0;
  m_pZanHTTPPost->SetStatus(kZanHttpReading);
}

// Bytes are published in m_nBytesReceived on each call, so an owner can follow the progress. A
// transfer that ends with result 0 before the buffer is full fails the request.
void CZanHTTPPost::CommStateReadFile::Update() {
  LogStep("CommStateReadFile", "Update");
  CZanHTTPPost& post = *m_pZanHTTPPost;
  const ZanHTTPPostContextBlock request = post.ReadBlock(post.m_nRequestContext);
  // Computed as for the transfer's receive room. A buffer of 1024 gives 1023, so a count of 5000
  // is cut to 1023 and ends the reading. A buffer of 1 has room 0 and counts as full at once; with
  // no buffer, only the end of the transfer finishes the step.
  const uint32_t room = post.m_nResponseSize > 0 ? post.m_nResponseSize - 1 : 0;
  const uint32_t bytes = request.nBytesReceived < room ? request.nBytesReceived : room;
  post.m_nBytesReceived = bytes;
  // A full buffer ends the reading at once: the rest of the reply is not wanted.
  const bool full = post.m_nResponseSize > 0 && bytes == room;
  if (full || (request.nCountDone > 0 && request.nDoneResult != 0)) {
    Finish(bytes);
  } else if (request.nCountDone > 0) {
    post.Fail(kZanHttpReadFailed);
  }
}

// The HTTP status is read before the cleanup stops the transfer, and the zero is written after it.
// A reply with a bad status is also left terminated in the buffer.
void CZanHTTPPost::CommStateReadFile::Finish(uint32_t bytes) {
  CZanHTTPPost& post = *m_pZanHTTPPost;
  const long httpStatus = post.m_pTransfer->GetHttpStatus();
  if (ZanLogFile* log = post.m_pLog) {
    log->Printf("CZanHTTPPost::CommStateReadFile::Update m_pZanHTTPPost=%p httpStatus=%ld "
                "bytesReceived=%u\n",
                static_cast<void*>(&post), httpStatus, bytes);
  }
  post.SessionCleanup();
  if (post.m_nResponseSize > 0) {
    post.m_pResponse[bytes] = '\0';
  }
  // Only a success status is a reply; an error page must not count as delivered.
  post.SetStatus(httpStatus >= 200 && httpStatus <= 299 ? kZanHttpDone : kZanHttpBadStatus);
}
