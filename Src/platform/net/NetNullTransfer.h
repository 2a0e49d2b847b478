/*
 * Declares the scripted transfer and the state one run needs: the request, the reply buffer, the
 * script and the position in it.
 */
#pragma once

#include <string>

#include "platform/net/NetNullBackend.h"
#include "platform/net/NetReceiveBuffer.h"
#include "platform/net/NetTransfer.h"

// A transfer that plays its backend's script instead of touching the network.
class CNetNullTransfer : public CNetTransfer {
public:
  explicit CNetNullTransfer(CNetNullBackend* backend) : m_pBackend(backend) {}
  ~CNetNullTransfer() override;

  bool SetStatusCallback(NetStatusCallback callback) override;
  NetStartResult Start(const NetRequest& request) override;
  void Poll() override;
  void Stop() override { m_bRunning = false; }
  // Returns at once, since the events come from the script and there are no sockets to wait for.
  void Wait(int ms) override {}
  long GetHttpStatus() const override { return m_nHttpStatus; }
  const char* GetErrorText() const override { return m_sError.c_str(); }

private:
  void Deliver(const NetScriptEvent& event);
  void Notify(uintptr_t context, uint32_t status, const void* info, uint32_t length);

  // Not owned; the destructor still calls it, so it must outlive the transfer.
  CNetNullBackend* m_pBackend;
  NetStatusCallback m_pCallback = nullptr;
  NetRequest m_Request;
  NetReceiveBuffer m_Receive;
  NetScript m_Script;
  size_t m_nNextPoll = 0;
  bool m_bRunning = false;
  long m_nHttpStatus = 0;
  std::string m_sError;
};
