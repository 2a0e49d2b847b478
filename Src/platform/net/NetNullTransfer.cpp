/*
 * Replays a script of events as if they came from the network. Start takes the script for its
 * request from the backend. Each Poll then plays one entry of it through Deliver, which updates
 * the status code, receive buffer or error text before Notify calls the owner. A done or fail
 * event, or Stop, ends the run; polls after the last entry do nothing.
 */
#include "platform/net/NetNullTransfer.h"

#include "platform/net/NetTestHooks.h"
#include "platform/net/NetUrl.h"

CNetNullTransfer::~CNetNullTransfer() { m_pBackend->TransferGone(); }

bool CNetNullTransfer::SetStatusCallback(NetStatusCallback callback) {
  if (callback == nullptr || m_pBackend->TakeCallbackFailure()) {
    return false;
  }
  m_pCallback = callback;
  return true;
}

NetStartResult CNetNullTransfer::Start(const NetRequest& request) {
  // Checked before any state changes, so a refused start leaves the previous results in place.
  if (!NetIsUrlAccepted(NetBuildUrl(request.pszHost, request.pszPath, false))) {
    return NetStartResult::kUrlRefused;
  }
  m_Request = request;
  m_Receive.Reset(request.pReceive, request.nReceiveRoom);
  m_Script = m_pBackend->TakeScript(
      {request.pszHost, request.pszPath, std::string(request.pBody, request.nBodyLength)});
  m_nNextPoll = 0;
  m_nHttpStatus = 0;
  m_sError.clear();
  m_bRunning = true;
  return NetStartResult::kStarted;
}

void CNetNullTransfer::Poll() {
  if (!m_bRunning || m_nNextPoll >= m_Script.Polls.size()) {
    return;
  }
  const auto& events = m_Script.Polls[m_nNextPoll++];
  for (const NetScriptEvent& event : events) {
    // The callback may call Stop, and done and fail events clear the flag, so the events left in
    // this entry are dropped.
    if (!m_bRunning) {
      return;
    }
    Deliver(event);
  }
}

void CNetNullTransfer::Deliver(const NetScriptEvent& event) {
  using Kind = NetScriptEvent::Kind;
  // The success answer; a connect or fail event puts its own values in.
  INTERNET_ASYNC_RESULT result{1, 0};
  switch (event.eKind) {
    case Kind::kConnected:
      result.dwResult = reinterpret_cast<uintptr_t>(this);
      Notify(m_Request.nConnectContext, INTERNET_STATUS_HANDLE_CREATED, &result, sizeof result);
      break;
    case Kind::kRequestSent:
    case Kind::kBodyWritten:
      Notify(m_Request.nRequestContext, INTERNET_STATUS_REQUEST_COMPLETE, &result, sizeof result);
      break;
    case Kind::kStatusLine:
      m_nHttpStatus = event.nValue;
      Notify(m_Request.nRequestContext, INTERNET_STATUS_RECEIVING_RESPONSE, nullptr, 0);
      break;
    case Kind::kData: {
      // Only the bytes that fit are reported: with 3 bytes of room left, a 10-byte event gives 3.
      const uint32_t n = m_Receive.Put(event.sText.data(), event.sText.size());
      Notify(m_Request.nRequestContext, INTERNET_STATUS_RESPONSE_RECEIVED, &n, sizeof n);
      break;
    }
    case Kind::kDone:
      m_bRunning = false;
      Notify(m_Request.nRequestContext, NET_STATUS_TRANSFER_DONE, &result, sizeof result);
      break;
    case Kind::kFail:
      m_bRunning = false;
      // Stored before the notification, so the callback can already read it through GetErrorText.
      m_sError = event.sText;
      result = {0, static_cast<uint32_t>(event.nValue)};
      Notify(m_Request.nRequestContext, NET_STATUS_TRANSFER_DONE, &result, sizeof result);
      break;
  }
}

void CNetNullTransfer::Notify(uintptr_t context, uint32_t status, const void* info,
                              uint32_t length) {
  if (m_pCallback != nullptr) {
    m_pCallback(context, status, info, length);
  }
}
