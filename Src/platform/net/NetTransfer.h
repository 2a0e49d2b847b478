#pragma once

#include <cstdint>
#include <memory>

// One HTTP POST transfer at a time, driven by polls from its owner's thread. The transfer tells
// its owner what happened through a status callback with the numbers the engine's request
// machine was written against; the callback runs only inside Poll, on the polling thread.
inline constexpr uint32_t INTERNET_STATUS_RECEIVING_RESPONSE = 40;
inline constexpr uint32_t INTERNET_STATUS_RESPONSE_RECEIVED = 41;
inline constexpr uint32_t INTERNET_STATUS_HANDLE_CREATED = 60;
inline constexpr uint32_t INTERNET_STATUS_REQUEST_COMPLETE = 100;
// The transfer has ended, well or badly; the last notification of every started transfer.
inline constexpr uint32_t NET_STATUS_TRANSFER_DONE = 200;

// The information of HANDLE_CREATED, REQUEST_COMPLETE and TRANSFER_DONE.
struct INTERNET_ASYNC_RESULT {
  uintptr_t dwResult;
  uint32_t dwError;
};

// HANDLE_CREATED: the connection is up (and its certificate checked); sent to the connection
// context. REQUEST_COMPLETE: first when the request starts going out, again at the last body
// byte. RECEIVING_RESPONSE: a status line came. RESPONSE_RECEIVED: the info is a uint32_t count of
// body bytes just put into the receive buffer. TRANSFER_DONE: dwResult 1 for a finished exchange,
// 0 with dwError set for a failed one. All but HANDLE_CREATED go to the request context.
using NetStatusCallback = void (*)(uintptr_t context, uint32_t status, const void* info,
                                   uint32_t infoLength);

struct NetRequest {
  const char* pszHost = nullptr;
  const char* pszPath = nullptr;
  // Whole header lines ("Name: value").
  const char* pszContentType = nullptr;
  const char* pszAccept = nullptr;
  const char* pBody = nullptr;
  uint32_t nBodyLength = 0;
  // Body bytes of the reply go here, at most nReceiveRoom of them; the rest is dropped.
  char* pReceive = nullptr;
  uint32_t nReceiveRoom = 0;
  uintptr_t nConnectContext = 0;
  uintptr_t nRequestContext = 0;
};

enum class NetStartResult { kStarted, kUrlRefused, kFailed };

class CNetTransfer {
public:
  virtual ~CNetTransfer() = default;
  // False when the callbacks cannot be installed.
  virtual bool SetStatusCallback(NetStatusCallback callback) = 0;
  // Begins sending; nothing happens before the next Poll.
  virtual NetStartResult Start(const NetRequest& request) = 0;
  // Moves the transfer on without blocking and delivers what happened.
  virtual void Poll() = 0;
  // Takes the transfer off the wire; the connection may be kept for the next Start.
  virtual void Stop() = 0;
  // Waits up to ms milliseconds for activity on the transfer's sockets.
  virtual void Wait(int ms) = 0;
  // The status code of the last status line, 0 before one came.
  virtual long GetHttpStatus() const = 0;
  // Why the last transfer failed, "" when it did not.
  virtual const char* GetErrorText() const = 0;
};

// A new transfer over libcurl, or over the null backend while one is installed (NetTestHooks.h);
// null when one cannot be made.
std::unique_ptr<CNetTransfer> NetCreateTransfer();
