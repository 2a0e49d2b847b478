/*
 * Keeps the running exchanges in one list and drives them from a worker thread. Create puts a
 * fresh exchange in the list, the worker's UpdateAll steps each one and then drops those that
 * ended or were cancelled, and Term stops the worker before it empties the list. The list is
 * guarded by m_Lock, the same recursive mutex the worker holds during a pass. Init has to succeed
 * before exchanges advance.
 */
#include "online/tellafriend/ZanTellAFriendMgr.h"

#include <new>

#include "foundation/log/ZanLogFile.h"
#include "online/tellafriend/ZanTellAFriend.h"

CZanTellAFriendMgr g_TellAFriendMgr;

namespace {

void LogTo(ZanLogFile* log, const char* text) {
  if (log != nullptr) {
    log->Printf("%s", text);
  }
}

}  // namespace

CZanTellAFriendMgr::~CZanTellAFriendMgr() {
  // Members are destroyed in reverse order, so m_List would go while the worker still ran; Term
  // stops the thread first.
  if (m_bInitialised.load()) {
    Term();
  }
}

bool CZanTellAFriendMgr::Init() {
  if (m_bInitialised.load()) {
    return true;
  }
  LogTo(&g_Log, "CZanTellAFriendMgr::Init : Enter\n");
  m_pLog = &g_Log;
  m_sHost = m_sServiceHost;
  m_sPath = "ZanTellAFriendServer/ZanTellAFriendServer";
  m_bInitialised = true;
  if (!m_Worker.Start(m_Lock, [this] { UpdateAll(); })) {
    m_bInitialised = false;
    LogTo(m_pLog, "CZanTellAFriendMgr::Init : Failed (CreateThread failed!)\n");
    return false;
  }
  LogTo(m_pLog, "CZanTellAFriendMgr::Init : Success\n");
  return true;
}

CZanTellAFriend* CZanTellAFriendMgr::Create() {
  LogTo(m_pLog, "CZanTellAFriendMgr::Create : Enter (before lock)\n");
  auto* exchange = new (std::nothrow) CZanTellAFriend(this);
  if (exchange != nullptr) {
    exchange->SetHeapOwned(true);
    std::lock_guard lock(m_Lock);
    const bool added = m_List.AddTail(exchange);
    // Drops the creator's reference and leaves the list's. After a failed AddTail this was the
    // last one, so the pointer is cleared below.
    exchange->Release();
    if (!added) {
      exchange = nullptr;
    }
  }
  LogTo(m_pLog, "CZanTellAFriendMgr::Create : Exit\n");
  return exchange;
}

// Removes the exchanges that have ended (all of them when asked); the list's release destroys each.
void CZanTellAFriendMgr::DiscardEnded(bool all) {
  CZanCollectionList::CElem* e = m_List.GetHeadElem();
  while (e != nullptr) {
    CZanCollectionList::CElem* next = e->GetNext();
    auto* exchange = static_cast<CZanTellAFriend*>(e->GetObject());
    const int32_t state = exchange->GetState();
    if (all || state == CZanTellAFriend::kStateEnded ||
        state == CZanTellAFriend::kStateCancelled) {
      exchange->Cancel();
      m_List.UnlinkElem(e);
    }
    e = next;
  }
}

void CZanTellAFriendMgr::UpdateAll() {
  std::lock_guard lock(m_Lock);
  for (CZanCollectionList::CElem* e = m_List.GetHeadElem(); e != nullptr; e = e->GetNext()) {
    static_cast<CZanTellAFriend*>(e->GetObject())->Update();
  }
  // Runs as a second walk, so the update loop above never steps on from an element that was just
  // unlinked.
  DiscardEnded(false);
}

int32_t CZanTellAFriendMgr::GetCount() {
  std::lock_guard lock(m_Lock);
  return m_List.GetCount();
}

void CZanTellAFriendMgr::Term() {
  LogTo(m_pLog, "CZanTellAFriendMgr::Term : Enter\n");
  if (!m_bInitialised.load()) {
    LogTo(m_pLog, "CZanTellAFriendMgr::Term : Exit not initialized\n");
    return;
  }
  // Must come before m_Lock is taken: Stop joins the worker, whose last pass needs that lock.
  m_Worker.Stop();
  std::lock_guard lock(m_Lock);
  DiscardEnded(true);
  m_bInitialised = false;
  LogTo(m_pLog, "CZanTellAFriendMgr::Term : Exit Complete\n");
}
