#pragma once

#include <string>

// One running copy per user. The first copy holds an exclusive lock on "<name>.lock" in the
// folder and listens on the socket "<name>.sock" beside it; a later copy finds the lock taken,
// tells the first one through the socket to come to the front, and ends.
class CZanSingleInstance {
public:
  CZanSingleInstance() = default;
  CZanSingleInstance(const CZanSingleInstance&) = delete;
  CZanSingleInstance& operator=(const CZanSingleInstance&) = delete;
  ~CZanSingleInstance();

  // True when this copy is the first (it now holds the lock and listens); false when another
  // copy holds the lock (Busy) or the lock file cannot be made.
  bool Acquire(const std::string& folder, const char* name);
  // True when Acquire failed because another copy holds the lock.
  bool Busy() const { return m_bBusy; }
  // Sends "activate" to the copy that holds the lock; false when it cannot be reached.
  bool SignalOwner() const;
  // Never blocks: true when a later copy asked to be shown since the last call.
  bool PollActivate();
  // Stops listening, removes the socket and lets go of the lock.
  void Release();

  const std::string& GetSocketPath() const { return m_sSocketPath; }

private:
  int m_nLockFd = -1;
  int m_nListenFd = -1;
  bool m_bBusy = false;
  std::string m_sSocketPath;
};

// The folder for the lock: $XDG_RUNTIME_DIR when it is an absolute path, else the fallback.
std::string ZanRuntimeFolder(const std::string& fallback);
