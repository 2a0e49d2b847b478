#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/net/NetReceiveBuffer.h"
#include "platform/net/NetTestHooks.h"
#include "platform/net/NetTransfer.h"

// A transfer over one libcurl easy handle in a multi handle of its own. Both are made once and
// kept for every later request of the owner, so a connection to the same host is used again.
class CNetCurlTransfer : public CNetTransfer {
public:
  // Null when libcurl cannot make or set up its handles.
  static std::unique_ptr<CNetCurlTransfer> Create();
  ~CNetCurlTransfer() override;
  CNetCurlTransfer(const CNetCurlTransfer&) = delete;
  CNetCurlTransfer& operator=(const CNetCurlTransfer&) = delete;

  bool SetStatusCallback(NetStatusCallback callback) override;
  NetStartResult Start(const NetRequest& request) override;
  void Poll() override;
  void Stop() override;
  void Wait(int ms) override;
  long GetHttpStatus() const override { return m_nHttpStatus; }
  const char* GetErrorText() const override { return m_sError.c_str(); }

private:
  CNetCurlTransfer(CURL* easy, CURLM* multi) : m_pEasy(easy), m_pMulti(multi) {}

  bool ApplyOptions(const NetTestRouting& routing);
  bool InstallCallbacks();
  bool SetHeaders(const NetRequest& request);
  void Notify(uintptr_t context, uint32_t status, const void* info, uint32_t length);
  void NotifyRequestComplete();
  void Finish(CURLcode code);

  static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
  static int OnSeek(void* self, curl_off_t offset, int origin);
  static size_t OnHeader(char* buffer, size_t size, size_t count, void* self);
  static size_t OnWrite(char* buffer, size_t size, size_t count, void* self);
  static int OnPrereq(void* self, char* remoteIp, char* localIp, int remotePort, int localPort);

  CURL* m_pEasy;
  CURLM* m_pMulti;
  curl_slist* m_pHeaders = nullptr;
  curl_slist* m_pConnectTo = nullptr;
  NetTestRouting m_Applied;
  // The address and header lines now set on the easy handle.
  std::string m_sUrl;
  std::string m_sHeaderLines;
  NetStatusCallback m_pCallback = nullptr;
  NetRequest m_Request;
  NetReceiveBuffer m_Receive;
  uint32_t m_nBodySent = 0;
  int m_nRequestCompletes = 0;
  bool m_bAdded = false;
  bool m_bRunning = false;
  long m_nHttpStatus = 0;
  char m_szCurlError[CURL_ERROR_SIZE] = {};
  std::string m_sError;
};
