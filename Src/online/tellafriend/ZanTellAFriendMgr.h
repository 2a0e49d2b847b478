#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "foundation/collection/ZanCollectionList.h"
#include "online/worker/ZanPassThread.h"

class CZanTellAFriend;
class ZanLogFile;

// Runs every tell-a-friend exchange to its end on a worker of its own and discards it. The
// service's domain is a build setting; while it is empty nothing is ever posted.
class CZanTellAFriendMgr {
public:
  CZanTellAFriendMgr() = default;
  CZanTellAFriendMgr(const CZanTellAFriendMgr&) = delete;
  CZanTellAFriendMgr& operator=(const CZanTellAFriendMgr&) = delete;
  ~CZanTellAFriendMgr();

  bool Init();
  // A new exchange in the manager's list, which holds its only reference; the caller uses it at
  // once and keeps nothing.
  CZanTellAFriend* Create();
  // One pass of the worker.
  void UpdateAll();
  void Term();

  // The service's domain (the build setting TELL_FRIEND_SERVER), taken by the next Init.
  void SetServiceHost(const char* host) { m_sServiceHost = host != nullptr ? host : ""; }
  const char* GetHost() const { return m_sHost.c_str(); }
  const char* GetPath() const { return m_sPath.c_str(); }
  ZanLogFile* GetLog() const { return m_pLog; }
  bool IsInitialised() const { return m_bInitialised.load(); }
  int32_t GetCount();

private:
  void DiscardEnded(bool all);

  std::atomic<bool> m_bInitialised{false};
  std::string m_sServiceHost;
  std::string m_sHost;
  std::string m_sPath;
  std::recursive_mutex m_Lock;
  CZanPassThread m_Worker;
  CZanCollectionList m_List;
  ZanLogFile* m_pLog = nullptr;
};

extern CZanTellAFriendMgr g_TellAFriendMgr;
