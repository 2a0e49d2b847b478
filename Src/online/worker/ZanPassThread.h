#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A worker that runs one pass every 50 ms while holding its owner's lock, letting go of it only
// while it waits. Stop wakes the wait at once, lets the worker make one last pass and joins it,
// so no thread is ever killed halfway through a pass.
class CZanPassThread {
public:
  CZanPassThread() = default;
  CZanPassThread(const CZanPassThread&) = delete;
  CZanPassThread& operator=(const CZanPassThread&) = delete;
  ~CZanPassThread() { Stop(); }

  // False when the thread cannot be started.
  bool Start(std::recursive_mutex& lock, std::function<void()> pass);
  void Stop();
  // True from Stop until the worker has been joined: its last pass sees it.
  bool IsStopping() const { return m_bStop.load(); }
  // True once the worker has made its last pass, until it has been joined.
  bool HasEnded() const { return m_bEnded.load(); }

private:
  void Run();

  std::recursive_mutex* m_pLock = nullptr;
  std::function<void()> m_Pass;
  std::condition_variable_any m_Wake;
  std::thread m_Thread;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bEnded{false};
};
