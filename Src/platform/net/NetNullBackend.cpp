/*
 * Holds the queued scripts, the log of sent requests and the transfer counts behind one mutex, so
 * that several threads can use them at once.
 */
#include "platform/net/NetNullBackend.h"

void CNetNullBackend::Push(NetScript script) {
  std::lock_guard lock(m_Mutex);
  m_Scripts.push_back(std::move(script));
}

void CNetNullBackend::FailNextCreate(bool fail) {
  std::lock_guard lock(m_Mutex);
  m_bFailCreate = fail;
}

void CNetNullBackend::FailNextCallback(bool fail) {
  std::lock_guard lock(m_Mutex);
  m_bFailCallback = fail;
}

int CNetNullBackend::GetTransfersMade() {
  std::lock_guard lock(m_Mutex);
  return m_nMade;
}

int CNetNullBackend::GetTransfersLive() {
  std::lock_guard lock(m_Mutex);
  return m_nLive;
}

std::vector<NetSentRequest> CNetNullBackend::GetSent() {
  std::lock_guard lock(m_Mutex);
  // Returns a copy made under the lock, so the caller can walk it while further requests are
  // logged.
  return m_Sent;
}

bool CNetNullBackend::TakeCreateFailure() {
  std::lock_guard lock(m_Mutex);
  // The flag stays set until FailNextCreate(false). A refused transfer is not counted, so
  // TransferGone must not be called for it.
  if (m_bFailCreate) {
    return true;
  }
  ++m_nMade;
  ++m_nLive;
  return false;
}

bool CNetNullBackend::TakeCallbackFailure() {
  std::lock_guard lock(m_Mutex);
  return m_bFailCallback;
}

NetScript CNetNullBackend::TakeScript(NetSentRequest sent) {
  std::lock_guard lock(m_Mutex);
  // Logged even when no script is left.
  m_Sent.push_back(std::move(sent));
  if (m_Scripts.empty()) {
    return {};
  }
  NetScript script = std::move(m_Scripts.front());
  m_Scripts.pop_front();
  return script;
}

void CNetNullBackend::TransferGone() {
  std::lock_guard lock(m_Mutex);
  --m_nLive;
}
