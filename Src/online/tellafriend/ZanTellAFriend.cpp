/*
 * Sends an invitation to friends in two exchanges with the server. StartComm posts a check through
 * m_ServerPost; repeated calls of Update wait for its reply, take the send host from it and post
 * the sender's and recipients' details there with m_HTTPPost. m_nState picks the step. Both
 * exchanges use m_szReply in turn, so the first has to be over before the second starts.
 */
#include "online/tellafriend/ZanTellAFriend.h"

#include <cstring>

#include "foundation/log/ZanLogFile.h"
#include "foundation/string/ZanUtf8Buffer.h"
#include "online/encoding/ZanFormEncode.h"
#include "online/tellafriend/ZanTellAFriendMgr.h"
#include "online/tellafriend/ZanTellAFriendReply.h"

ZAN_DEFINE_CLASS_NAME(CZanTellAFriend, "CZanTellAFriend")

namespace {

// The name brings its own "&" and "=", so the value alone is encoded.
void AppendField(std::string& body, const char* name, const CZanString& value) {
  body += name;
  const ZanUtf8Buffer utf8(&value);
  body += ZanFormEncode(utf8.GetText());
}

// Copies a body into its buffer; a body that does not fit is never sent cut.
bool StoreBody(const std::string& body, char* buffer, size_t size) {
  // The terminating zero needs a place too: 255 characters fit a buffer of 256, but 256 do not.
  if (body.size() >= size) {
    buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, body.c_str(), body.size() + 1);
  return true;
}

}  // namespace

CZanTellAFriend::~CZanTellAFriend() {
  Cancel();
  m_HTTPPost.Term();
  m_ServerPost.Term();
}

void CZanTellAFriend::SetText(CZanString& field, const char* text) {
  std::lock_guard lock(m_Lock);
  field.SetUtf8(text != nullptr ? text : "");
}

void CZanTellAFriend::AddRecipient(const char* address) {
  auto* recipient = new (std::nothrow) CZanString(address != nullptr ? address : "");
  if (recipient == nullptr) {
    return;
  }
  recipient->SetHeapOwned(true);
  std::lock_guard lock(m_Lock);
  m_Recipients.AddTail(recipient);
  recipient->Release();
}

int32_t CZanTellAFriend::GetState() {
  std::lock_guard lock(m_Lock);
  return m_nState;
}

void CZanTellAFriend::Log(const char* text) {
  if (ZanLogFile* log = m_pMgr->GetLog()) {
    // The text goes through "%s" so that a percent sign in it is printed, not read as a format.
    log->Printf("%s", text);
  }
}

void CZanTellAFriend::AppendGameDetails(std::string& body) const {
  AppendField(body, "&version=", m_sVersion);
  AppendField(body, "&installguid=", m_sInstallGuid);
  AppendField(body, "&language=", m_sLanguage);
  AppendField(body, "&region=", m_sRegion);
}

bool CZanTellAFriend::BuildCheckBody() {
  std::string body = "action=check";
  AppendGameDetails(body);
  return StoreBody(body, m_szCheckBody, sizeof m_szCheckBody);
}

// Recipients are numbered from 1 in list order: toemail1, toemail2. One too many for the buffer
// fails the whole body.
bool CZanTellAFriend::BuildSendBody() {
  std::string body = "action=tellfriend";
  AppendField(body, "&game=", m_sGameName);
  AppendField(body, "&name=", m_sSenderName);
  AppendField(body, "&fromemail=", m_sSenderEmail);
  int32_t number = 1;
  for (CZanCollectionList::CElem* e = m_Recipients.GetHeadElem(); e != nullptr;
       e = e->GetNext()) {
    const std::string field = "&toemail" + std::to_string(number++) + "=";
    AppendField(body, field.c_str(), *static_cast<CZanString*>(e->GetObject()));
  }
  AppendGameDetails(body);
  return StoreBody(body, m_szSendBody, sizeof m_szSendBody);
}

bool CZanTellAFriend::StartComm() {
  ZanLogFile* log = m_pMgr->GetLog();
  Log("CZanTellAFriend::StartComm : Enter\n");
  std::unique_lock lock(m_Lock);
  m_ServerPost.SetLog(log);
  // The result is not used: Init is also false when already initialised, so IsInitialised is
  // tested below instead.
  m_ServerPost.Init();
  std::memset(m_szReply, 0, sizeof m_szReply);
  const bool built = BuildCheckBody();
  const char* host = m_pMgr->GetHost();
  const char* path = m_pMgr->GetPath();
  if (built && m_ServerPost.IsInitialised() && host[0] != '\0' && path[0] != '\0' &&
      m_szCheckBody[0] != '\0') {
    // Held over both calls, so that no pass can settle and recycle the request before KeepRequest
    // marks it. Its state would then read as 0, which UpdateChecking takes for a failure.
    m_ServerPost.Lock();
    // Up to three tries, started 5 seconds apart while earlier ones are still running, within 60
    // seconds. Flags of 0 mean computed hosts, a text-encoded body and a checked reply.
    m_hCheckRequest = m_ServerPost.Post(
        host, path, m_szCheckBody, static_cast<int32_t>(std::strlen(m_szCheckBody) + 1), 0,
        m_szReply, static_cast<int32_t>(sizeof m_szReply), 60, 3, 5);
    if (m_hCheckRequest) {
      m_ServerPost.KeepRequest(m_hCheckRequest);
    }
    m_ServerPost.Unlock();
  }
  const bool started = static_cast<bool>(m_hCheckRequest);
  if (started) {
    m_nState = kStateChecking;
  } else {
    m_ServerPost.Term();
    m_nState = kStateEnded;
  }
  lock.unlock();
  // Once unlocked, the worker may discard this exchange: only the log is touched from here on.
  if (log != nullptr) {
    log->Printf(started ? "CZanTellAFriend::StartComm : Exit Success\n"
                        : "CZanTellAFriend::StartComm : Exit Fail\n");
  }
  return started;
}

// True means go on calling, with one exception: a successful send also gives true once, and the
// next call then gives false.
bool CZanTellAFriend::Update() {
  std::lock_guard lock(m_Lock);
  switch (m_nState) {
    case kStateChecking:
      return UpdateChecking();
    case kStateSending:
      return UpdateSending();
    default:
      return false;
  }
}

void CZanTellAFriend::EndChecking() {
  m_ServerPost.Term();
  m_hCheckRequest = {};
  m_nState = kStateEnded;
}

bool CZanTellAFriend::UpdateChecking() {
  const int32_t state = m_ServerPost.GetRequestState(m_hCheckRequest);
  if (state == kZanRequestRunning) {
    return true;
  }
  if (state != kZanRequestSucceeded) {
    EndChecking();
    return false;
  }
  if (!ZanTellAFriendParseCheckReply(m_szReply, sizeof m_szReply, m_pMgr->GetHost(),
                                     &m_sSendHost)) {
    Log("CZanTellAFriend::Update : Check reply refused, no usable send host\n");
    EndChecking();
    return false;
  }
  // Ending the server post stops its worker from writing to m_szReply, which the send is about to
  // reuse. The send host has already been parsed out of it.
  m_ServerPost.Term();
  m_hCheckRequest = {};
  m_nState = kStateSending;
  return StartSending();
}

bool CZanTellAFriend::StartSending() {
  m_HTTPPost.SetLog(m_pMgr->GetLog());
  bool ok = m_HTTPPost.Init(m_sSendHost.c_str(), m_pMgr->GetPath(), 60) == kZanHttpReady;
  if (ok && !BuildSendBody()) {
    Log("CZanTellAFriend::Update : Send body does not fit\n");
    ok = false;
  }
  // A "retval=ok" left from the check could otherwise be taken by UpdateSending for the answer to
  // the send.
  std::memset(m_szReply, 0, sizeof m_szReply);
  ok = ok && m_HTTPPost.Post(static_cast<uint32_t>(sizeof m_szReply), m_szSendBody,
                             static_cast<uint32_t>(std::strlen(m_szSendBody)),
                             m_szReply) == kZanHttpPosted;
  if (!ok) {
    m_HTTPPost.Term();
    m_nState = kStateEnded;
  }
  return ok;
}

bool CZanTellAFriend::UpdateSending() {
  const int32_t status = m_HTTPPost.Update();
  if (ZanHttpIsBusy(status) || status == kZanHttpPosted) {
    return true;
  }
  m_nState = kStateEnded;
  if (status != kZanHttpDone) {
    m_HTTPPost.Term();
    return false;
  }
  // Case matters here, unlike in ZanServerPostCheckReply, and further text may follow the 9
  // characters.
  if (std::strncmp(m_szReply, "retval=ok", 9) == 0) {
    m_HTTPPost.Term();
    return true;
  }
  return false;
}

// Ends the exchange under way and marks the state cancelled whatever it was, even ended, so a
// later Update does nothing.
void CZanTellAFriend::Cancel() {
  std::lock_guard lock(m_Lock);
  if (m_nState == kStateChecking) {
    m_ServerPost.Term();
  } else if (m_nState == kStateSending) {
    m_HTTPPost.Term();
  }
  m_nState = kStateCancelled;
}
