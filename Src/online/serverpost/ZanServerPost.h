#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "online/serverpost/ZanNetURLMgr.h"
#include "online/serverpost/ZanServerPostRequest.h"
#include "online/worker/ZanPassThread.h"

class ZanLogFile;

// Delivers form posts to the game's servers in the background. Callers queue a request and go
// on; a worker runs its HTTP posts, starts a further try on another server every stagger period,
// checks and decodes each reply and settles the request's state, which callers may poll.
//
// The worker holds the lock for its whole pass and lets go only while it waits between passes;
// callers hold the lock (Lock, Unlock) around Post.
class CZanServerPost {
public:
  CZanServerPost() = default;
  CZanServerPost(const CZanServerPost&) = delete;
  CZanServerPost& operator=(const CZanServerPost&) = delete;
  ~CZanServerPost();

  // False when already initialised or the worker cannot be started.
  bool Init();
  // The same without a worker: tests run the passes themselves with DoUpdateThread.
  bool InitWithoutWorker();
  void Lock();
  void Unlock();
  // Queues a request; a false handle when an argument is empty or not above 0, or the body
  // cannot be built.
  ZanServerPostHandle Post(const char* suffix, const char* file, const char* data,
                           int32_t dataLength, int32_t flags, char* reply, int32_t replySize,
                           int32_t timeOut, int32_t tries, int32_t stagger);
  // The request's state; 0 when not initialised, for a false handle, or for a handle whose record
  // has since been recycled.
  int32_t GetRequestState(ZanServerPostHandle handle);
  // Keeps the request until Term, so its state can be read later. The caller holds the lock.
  void KeepRequest(ZanServerPostHandle handle);
  // One pass of the worker.
  void DoUpdateThread();
  void Term();

  void SetLog(ZanLogFile* log) { m_pLog = log; }
  ZanLogFile* GetLog() const { return m_pLog; }
  bool IsInitialised() const { return m_bInitialised.load(); }
  int32_t GetActiveCount();
  int32_t GetFreeCount();

private:
  using RequestList = std::list<std::unique_ptr<ZanServerPostRequest>>;

  bool Start(bool worker);
  ZanServerPostRequest* Find(ZanServerPostRequest* request);
  CZanNetURLMgr* UrlMgrFor(const char* suffix, bool fixed);
  static bool BuildBody(ZanServerPostRequest& request, const char* data, int32_t length);
  static void PrepareTries(ZanServerPostRequest& request, int32_t tries);
  void ExamineTries(ZanServerPostRequest& request);
  void AcceptReply(ZanServerPostRequest& request, int32_t index);
  void RejectTry(ZanServerPostRequest& request, CZanHTTPPost& post);
  void Succeed(ZanServerPostRequest& request, int32_t index);
  void StartNextTry(ZanServerPostRequest& request, int64_t now);
  void Recycle();
  static bool AnyTryRunning(const ZanServerPostRequest& request);
  static void TermTries(ZanServerPostRequest& request);

  std::atomic<bool> m_bInitialised{false};
  std::atomic<bool> m_bLockingOn{false};
  std::recursive_mutex m_Lock;
  CZanPassThread m_Worker;
  std::vector<std::unique_ptr<CZanNetURLMgr>> m_UrlMgrs;
  std::vector<std::unique_ptr<CZanNetURLMgr>> m_FixedUrlMgrs;
  RequestList m_Active;
  RequestList m_Free;
  ZanLogFile* m_pLog = nullptr;
};

// The game's server post, for the captured e-mail address; set up and ended by the game manager.
extern CZanServerPost g_ServerPost;
