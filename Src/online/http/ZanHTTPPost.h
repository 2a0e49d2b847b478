#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "online/http/ZanHTTPPostContext.h"
#include "online/http/ZanHTTPPostStatus.h"
#include "platform/net/NetTransfer.h"

class ZanLogFile;

// One HTTP POST at a time, never blocking its caller: the owner calls Update again and again and
// reads the status word. The request runs through seven states, one per step of the exchange;
// the network's notifications are recorded in two callback contexts from a process-wide pool.
// The transfer (and with it the connection) is made at the first Post and kept until Term.
class CZanHTTPPost {
public:
  class CommStateBase {
  public:
    explicit CommStateBase(CZanHTTPPost* post) : m_pZanHTTPPost(post) {}
    virtual ~CommStateBase() = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void End() {}

  protected:
    void LogStep(const char* name, const char* step);
    CZanHTTPPost* m_pZanHTTPPost;
  };
  class CommStateInternetOpen;
  class CommStateInternetConnect;
  class CommStateOpenRequest;
  class CommStateSendRequest;
  class CommStateWriteFile;
  class CommStateEndRequest;
  class CommStateReadFile;

  static constexpr int32_t kStateCount = 7;

  CZanHTTPPost() = default;
  CZanHTTPPost(const CZanHTTPPost&) = delete;
  CZanHTTPPost& operator=(const CZanHTTPPost&) = delete;
  ~CZanHTTPPost();

  int32_t Init(const char* host, const char* path, int64_t timeOutSeconds);
  int32_t Post(uint32_t responseSize, const char* body, uint32_t bodyLength, char* response);
  int32_t Update();
  int32_t GetStatus() const { return m_bInitialised ? m_nStatus : kZanHttpNotInitialised; }
  void DoCancel();
  void Term();
  void SessionCleanup();
  // Releases the context pool at program exit.
  static void TermContextPool();

  void SetLog(ZanLogFile* log) { m_pLog = log; }
  ZanLogFile* GetLog() const { return m_pLog; }
  bool IsInitialised() const { return m_bInitialised; }
  const std::string& GetHost() const { return m_sUrl; }
  uint32_t GetBytesReceived() const { return m_nBytesReceived; }
  // Waits up to ms milliseconds for network activity of a running request.
  void WaitForActivity(int ms);
  // The transfer in use, for tests that check it is kept.
  const CNetTransfer* GetTransfer() const { return m_pTransfer.get(); }

private:
  void Advance();
  void SetStatus(int32_t status) { m_nStatus = status; }
  void Fail(int32_t status);
  // Moves on once the step's notification has come; fails with failure when the transfer ended
  // before it.
  void AdvanceOrFail(bool reached, int32_t failure);
  ZanHTTPPostContextBlock ReadBlock(int32_t context);
  void ClearBlocks();
  void DetachContexts();
  void LogCancel(const char* what);
  bool BuildStates();

  bool m_bInitialised = false;
  int32_t m_nMode = 0;
  int32_t m_nState = -1;
  std::array<std::unique_ptr<CommStateBase>, kStateCount> m_States;
  std::string m_sUrl;
  std::string m_sFile;
  std::string m_sHeader;
  std::string m_sAccept;
  int64_t m_nTimeOut = 0;
  std::unique_ptr<CNetTransfer> m_pTransfer;
  uintptr_t m_hConnect = 0;
  uintptr_t m_hHttpRequest = 0;
  bool m_bUrlRefused = false;
  // Monotonic whole seconds.
  int64_t m_nStartTime = 0;
  const char* m_pBody = nullptr;
  uint32_t m_nBodyLength = 0;
  char* m_pResponse = nullptr;
  uint32_t m_nResponseSize = 0;
  int32_t m_nConnectionContext = -1;
  int32_t m_nRequestContext = -1;
  int32_t m_nStatus = 0;
  ZanLogFile* m_pLog = nullptr;
  uint32_t m_nBytesReceived = 0;
};

// Whole seconds of the monotonic clock: request time-outs must not jump with the wall clock.
int64_t ZanNetNowSeconds();
