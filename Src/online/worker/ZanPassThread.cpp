/*
 * Runs a callback repeatedly on a thread under the owner's lock, which the wait releases between
 * passes, and once more after a stop is requested.
 */
#include "online/worker/ZanPassThread.h"

#include <chrono>
#include <system_error>

bool CZanPassThread::Start(std::recursive_mutex& lock, std::function<void()> pass) {
  Stop();
  m_pLock = &lock;
  m_Pass = std::move(pass);
  m_bStop = false;
  m_bEnded = false;
  try {
    m_Thread = std::thread(&CZanPassThread::Run, this);
  } catch (const std::system_error&) {
    m_bEnded = true;
    return false;
  }
  return true;
}

void CZanPassThread::Run() {
  std::unique_lock lock(*m_pLock);
  while (!m_bStop.load()) {
    m_Pass();
    m_Wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_bStop.load(); });
  }
  m_Pass();
  m_bEnded = true;
}

void CZanPassThread::Stop() {
  if (!m_Thread.joinable()) {
    return;
  }
  {
    // Setting the flag under the lock keeps the wake-up from falling between the worker's check
    // and its wait.
    std::lock_guard lock(*m_pLock);
    m_bStop = true;
  }
  m_Wake.notify_all();
  m_Thread.join();
  m_bStop = false;
  m_bEnded = false;
}
