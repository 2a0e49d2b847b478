/*
 * Carries one HTTP POST at a time over a libcurl easy handle and turns libcurl's callbacks into
 * status notifications for the owner. Start prepares the request and adds the easy handle to the
 * multi handle, but data moves only as Poll is called, and the static callbacks report progress
 * from there. Finish reports the end with its result; Stop drops a transfer without any
 * notification. The body is read through the request's pointer as the transfer goes on, not copied
 * at the start.
 */
#include "platform/net/NetCurlTransfer.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/net/NetUrl.h"

namespace {

// libcurl's global set-up is not safe to race; every transfer goes through this first. Transfers
// run without signals (several threads post at once), so a write to a connection the server has
// closed must not raise SIGPIPE and end the program: the write fails and the transfer with it.
bool InitCurlOnce() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    struct sigaction action {};
    // Only the default action is replaced, so a handler the program has installed itself stays in
    // force.
    if (sigaction(SIGPIPE, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) {
      std::signal(SIGPIPE, SIG_IGN);
    }
    ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return ok;
}

bool SameRouting(const NetTestRouting& a, const NetTestRouting& b) {
  return a.nLoopbackPort == b.nLoopbackPort && a.bPlainHttp == b.bPlainHttp &&
         a.sExtraCaFile == b.sExtraCaFile;
}

}  // namespace

std::unique_ptr<CNetCurlTransfer> CNetCurlTransfer::Create() {
  if (!InitCurlOnce()) {
    return nullptr;
  }
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  // The object owns both handles before they are checked, so its destructor frees whichever was
  // made when the other is null or an option fails.
  std::unique_ptr<CNetCurlTransfer> transfer(new CNetCurlTransfer(easy, multi));
  if (easy == nullptr || multi == nullptr || !transfer->ApplyOptions(NetGetTestRouting())) {
    return nullptr;
  }
  return transfer;
}

CNetCurlTransfer::~CNetCurlTransfer() {
  // The easy handle has to leave the multi handle before either is cleaned up. The lists go last
  // because the easy handle points to them.
  Stop();
  if (m_pMulti != nullptr) {
    curl_multi_cleanup(m_pMulti);
  }
  if (m_pEasy != nullptr) {
    curl_easy_cleanup(m_pEasy);
  }
  curl_slist_free_all(m_pHeaders);
  curl_slist_free_all(m_pConnectTo);
}

// Expects a new or freshly reset easy handle: it sets the loopback target and CA file only when
// the routing asks for them, and does not clear earlier ones. The reset also ensures that the
// handle no longer points to the list freed here.
bool CNetCurlTransfer::ApplyOptions(const NetTestRouting& routing) {
  m_Applied = routing;
  curl_slist_free_all(m_pConnectTo);
  m_pConnectTo = nullptr;
  const char* protocols = routing.bPlainHttp ? "http" : "https";
  bool ok = curl_easy_setopt(m_pEasy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_USERAGENT, "ZAN") == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_POST, 1L) == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1) == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            curl_easy_setopt(m_pEasy, CURLOPT_ERRORBUFFER, m_szCurlError) == CURLE_OK &&
            // A name lookup still running must not hold up a cancel or Term until it ends.
            curl_easy_setopt(m_pEasy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
  if (ok && routing.nLoopbackPort != 0) {
    const std::string target = "::127.0.0.1:" + std::to_string(routing.nLoopbackPort);
    m_pConnectTo = curl_slist_append(nullptr, target.c_str());
    ok = m_pConnectTo != nullptr &&
         curl_easy_setopt(m_pEasy, CURLOPT_CONNECT_TO, m_pConnectTo) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_PROXY, "") == CURLE_OK;
  }
  if (ok && !routing.sExtraCaFile.empty()) {
    ok = curl_easy_setopt(m_pEasy, CURLOPT_CAINFO, routing.sExtraCaFile.c_str()) == CURLE_OK;
  }
  return ok;
}

// Needed again after each curl_easy_reset, which drops the callbacks with the other options.
// libcurl keeps the raw object pointer, so the object must stay at its address.
bool CNetCurlTransfer::InstallCallbacks() {
  return curl_easy_setopt(m_pEasy, CURLOPT_READFUNCTION, &OnRead) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_READDATA, this) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_SEEKFUNCTION, &OnSeek) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_SEEKDATA, this) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_HEADERFUNCTION, &OnHeader) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_HEADERDATA, this) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_WRITEFUNCTION, &OnWrite) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_WRITEDATA, this) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_PREREQFUNCTION, &OnPrereq) == CURLE_OK &&
         curl_easy_setopt(m_pEasy, CURLOPT_PREREQDATA, this) == CURLE_OK;
}

bool CNetCurlTransfer::SetStatusCallback(NetStatusCallback callback) {
  if (callback == nullptr || !InstallCallbacks()) {
    return false;
  }
  // Stored only once libcurl has taken its callbacks, so a failed call leaves the former one in
  // place.
  m_pCallback = callback;
  return true;
}

bool CNetCurlTransfer::SetHeaders(const NetRequest& request) {
  const std::string lines = std::string(request.pszContentType) + '\n' + request.pszAccept;
  if (lines == m_sHeaderLines) {
    return true;
  }
  // Forgotten before the list is freed and recorded only after libcurl accepts the new one, so a
  // failure in between makes the next call rebuild it. libcurl does not copy the list, which is
  // why the member keeps it alive.
  m_sHeaderLines.clear();
  curl_slist_free_all(m_pHeaders);
  m_pHeaders = nullptr;
  // An empty "Expect:" keeps libcurl from waiting for a "100 Continue" before the body.
  for (const char* line : {request.pszContentType, request.pszAccept, "Expect:"}) {
    // A failed append returns null but leaves the old list intact, so m_pHeaders still owns what
    // was built so far.
    curl_slist* grown = curl_slist_append(m_pHeaders, line);
    if (grown == nullptr) {
      return false;
    }
    m_pHeaders = grown;
  }
  if (curl_easy_setopt(m_pEasy, CURLOPT_HTTPHEADER, m_pHeaders) != CURLE_OK) {
    return false;
  }
  m_sHeaderLines = lines;
  return true;
}

NetStartResult CNetCurlTransfer::Start(const NetRequest& request) {
  // Even a finished transfer stays in the multi handle until this call, and libcurl refuses to add
  // an easy handle twice.
  Stop();
  const NetTestRouting routing = NetGetTestRouting();
  if (!SameRouting(routing, m_Applied)) {
    curl_easy_reset(m_pEasy);
    // The reset wiped the address and headers from the handle; without forgetting them here, the
    // comparisons below would skip setting them again.
    m_sUrl.clear();
    m_sHeaderLines.clear();
    if (!ApplyOptions(routing) || !InstallCallbacks()) {
      return NetStartResult::kFailed;
    }
  }
  // A request to the address of the one before keeps what was set up for it.
  const std::string url = NetBuildUrl(request.pszHost, request.pszPath, routing.bPlainHttp);
  if (url != m_sUrl) {
    // Cleared first, so that a refused or failed address is not taken for the one in place next
    // time.
    m_sUrl.clear();
    if (!NetIsUrlAccepted(url)) {
      return NetStartResult::kUrlRefused;
    }
    if (curl_easy_setopt(m_pEasy, CURLOPT_URL, url.c_str()) != CURLE_OK) {
      return NetStartResult::kFailed;
    }
    m_sUrl = url;
  }
  if (curl_easy_setopt(m_pEasy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.nBodyLength)) != CURLE_OK ||
      !SetHeaders(request)) {
    return NetStartResult::kFailed;
  }
  m_Request = request;
  m_Receive.Reset(request.pReceive, request.nReceiveRoom);
  m_nBodySent = 0;
  m_nRequestCompletes = 0;
  m_nHttpStatus = 0;
  // Finish prefers this buffer whenever it holds text, so a message from an earlier failure must
  // not survive.
  m_szCurlError[0] = '\0';
  m_sError.clear();
  if (curl_multi_add_handle(m_pMulti, m_pEasy) != CURLM_OK) {
    return NetStartResult::kFailed;
  }
  // m_bAdded says the handle sits in the multi handle, m_bRunning that the end is still to come.
  // Finish clears only the second, Stop both.
  m_bAdded = true;
  m_bRunning = true;
  return NetStartResult::kStarted;
}

void CNetCurlTransfer::Poll() {
  if (!m_bRunning) {
    return;
  }
  int running = 0;
  const CURLMcode code = curl_multi_perform(m_pMulti, &running);
  if (code != CURLM_OK) {
    // A failure of the multi handle brings a CURLMcode, not a CURLcode, so it is reported under
    // this general code.
    Finish(CURLE_FAILED_INIT);
    m_sError = curl_multi_strerror(code);
    return;
  }
  int left = 0;
  while (m_bRunning) {
    const CURLMsg* msg = curl_multi_info_read(m_pMulti, &left);
    if (msg == nullptr) {
      break;
    }
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == m_pEasy) {
      Finish(msg->data.result);
    }
  }
}

void CNetCurlTransfer::Finish(CURLcode code) {
  m_bRunning = false;
  // The pair holds success and error code: {1, 0} when all went well, {0, 7} when the connection
  // could not be made (CURLE_COULDNT_CONNECT).
  INTERNET_ASYNC_RESULT result{1, 0};
  if (code != CURLE_OK) {
    m_sError = m_szCurlError[0] != '\0' ? m_szCurlError : curl_easy_strerror(code);
    result = {0, static_cast<uint32_t>(code)};
  }
  Notify(m_Request.nRequestContext, NET_STATUS_TRANSFER_DONE, &result, sizeof result);
}

void CNetCurlTransfer::Stop() {
  if (m_bAdded) {
    curl_multi_remove_handle(m_pMulti, m_pEasy);
  }
  m_bAdded = false;
  m_bRunning = false;
}

// Sleeps until the transfer has socket activity or ms milliseconds pass. It moves no data, so a
// Poll has to follow.
void CNetCurlTransfer::Wait(int ms) {
  if (m_bRunning) {
    curl_multi_poll(m_pMulti, nullptr, 0, ms, nullptr);
  }
}

void CNetCurlTransfer::Notify(uintptr_t context, uint32_t status, const void* info,
                              uint32_t length) {
  if (m_pCallback != nullptr) {
    m_pCallback(context, status, info, length);
  }
}

// The first one says the request is going out, the second that its last body byte has.
void CNetCurlTransfer::NotifyRequestComplete() {
  // After a rewind OnRead reaches the end of the body again; this limit keeps that from raising a
  // third notice.
  if (m_nRequestCompletes >= 2) {
    return;
  }
  ++m_nRequestCompletes;
  const INTERNET_ASYNC_RESULT result{1, 0};
  Notify(m_Request.nRequestContext, INTERNET_STATUS_REQUEST_COMPLETE, &result, sizeof result);
}

// Hands out the body in pieces. With 100000 bytes and room for 65536, the first call raises the
// first notice and copies 65536, the second copies 34464 and raises the second. A body that fits
// in one piece raises both in the same call.
size_t CNetCurlTransfer::OnRead(char* buffer, size_t size, size_t count, void* self) {
  auto* t = static_cast<CNetCurlTransfer*>(self);
  if (t->m_nRequestCompletes == 0) {
    t->NotifyRequestComplete();
  }
  const size_t room = size * count;
  const size_t left = t->m_Request.nBodyLength - t->m_nBodySent;
  const size_t n = left < room ? left : room;
  if (n > 0) {
    std::memcpy(buffer, t->m_Request.pBody + t->m_nBodySent, n);
    t->m_nBodySent += static_cast<uint32_t>(n);
  }
  if (t->m_nBodySent == t->m_Request.nBodyLength) {
    t->NotifyRequestComplete();
  }
  return n;
}

// libcurl rewinds the body when it must send the request again on a fresh connection.
int CNetCurlTransfer::OnSeek(void* self, curl_off_t offset, int origin) {
  auto* t = static_cast<CNetCurlTransfer*>(self);
  // Only absolute offsets within the body can be met; its very end counts as within.
  if (origin != SEEK_SET || offset < 0 || offset > t->m_Request.nBodyLength) {
    return CURL_SEEKFUNC_CANTSEEK;
  }
  t->m_nBodySent = static_cast<uint32_t>(offset);
  return CURL_SEEKFUNC_OK;
}

size_t CNetCurlTransfer::OnHeader(char* buffer, size_t size, size_t count, void* self) {
  auto* t = static_cast<CNetCurlTransfer*>(self);
  const size_t n = size * count;
  const std::string_view line(buffer, n);
  if (line.starts_with("HTTP/")) {
    const auto space = line.find(' ');
    long status = 0;
    // For "HTTP/1.1 200 OK" this reads the digits after the first space and stops at the next one,
    // giving 200. A line without a space gives 0, and the 999 test ends the reading after four
    // digits at most, so the number cannot overflow.
    for (size_t i = space == std::string_view::npos ? n : space + 1; i < n; ++i) {
      if (line[i] < '0' || line[i] > '9' || status > 999) {
        break;
      }
      status = status * 10 + (line[i] - '0');
    }
    t->m_nHttpStatus = status;
    t->Notify(t->m_Request.nRequestContext, INTERNET_STATUS_RECEIVING_RESPONSE, nullptr, 0);
  }
  return n;
}

size_t CNetCurlTransfer::OnWrite(char* buffer, size_t size, size_t count, void* self) {
  auto* t = static_cast<CNetCurlTransfer*>(self);
  const uint32_t n = t->m_Receive.Put(buffer, size * count);
  if (n > 0) {
    t->Notify(t->m_Request.nRequestContext, INTERNET_STATUS_RESPONSE_RECEIVED, &n, sizeof n);
  }
  // Any smaller count would make libcurl abort the transfer, so the full size is returned whatever
  // Put took.
  return size * count;
}

// Runs once a connection is ready, before the request goes out, and reports to the connect context
// rather than the request context. An empty body leaves OnRead nothing to send, so both completion
// notices are raised here.
int CNetCurlTransfer::OnPrereq(void* self, char* remoteIp, char* localIp, int remotePort,
                               int localPort) {
  auto* t = static_cast<CNetCurlTransfer*>(self);
  const INTERNET_ASYNC_RESULT result{reinterpret_cast<uintptr_t>(t->m_pEasy), 0};
  t->Notify(t->m_Request.nConnectContext, INTERNET_STATUS_HANDLE_CREATED, &result, sizeof result);
  if (t->m_Request.nBodyLength == 0) {
    t->NotifyRequestComplete();
    t->NotifyRequestComplete();
  }
  return CURL_PREREQFUNC_OK;
}
