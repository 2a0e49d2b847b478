/*
 * Switches between game states and allows one modal state over the current one. A new state is
 * created, initialised, made current and then entered, in that order, so Enter already finds
 * itself current. A state's removal goes through DeleteState, which also clears the pointers to
 * it.
 */
#include "app/game/ZanGameStateMgr.h"

#include "app/game/ZanGameState.h"

CZanGameStateMgr::~CZanGameStateMgr() {
  DeleteState(m_pCurrentState);
  DeleteState(m_pSuspendedState);
  CZanGameStateMgr::Reset();
}

bool CZanGameStateMgr::Init(ZanCreateStateFunc createState) {
  // Drops any states still held without deleting them; call Term before a second Init.
  Reset();
  m_pCreateState = createState;
  return true;
}

void CZanGameStateMgr::Term() {
  DeleteState(m_pCurrentState);
  DeleteState(m_pSuspendedState);
  Reset();
}

void CZanGameStateMgr::Reset() {
  m_pCreateState = nullptr;
  m_pCurrentState = nullptr;
  m_pSuspendedState = nullptr;
  m_nPrevStateId = -1;
}

bool CZanGameStateMgr::ChangeState(int32_t id, int32_t a, int32_t b, int32_t c) {
  if (id == -1) {
    return false;
  }
  // Created before the old state is touched, so an unknown id leaves the current state running.
  CZanGameState* next = CreateState(id);
  if (next == nullptr) {
    return false;
  }
  int32_t oldId = -1;
  // Only the current state is replaced. If it is a modal one, the suspended state stays beneath
  // and PopState can still return to it.
  if (CZanGameState* old = m_pCurrentState) {
    oldId = old->GetId();
    old->Exit(id);
    DeleteState(old);
    m_pCurrentState = nullptr;
  }
  m_nPrevStateId = oldId;
  // The old state is already gone here, so a failed Init leaves no current state.
  if (!next->Init(id, a, b, c)) {
    // Nothing refers to a state that failed to start; it must not leak.
    DeleteState(next);
    return false;
  }
  m_pCurrentState = next;
  next->Enter(oldId);
  return true;
}

bool CZanGameStateMgr::PushState(int32_t id, int32_t a, int32_t b, int32_t c) {
  // One level only: a second modal state is refused while one is open.
  if (id == -1 || m_pSuspendedState != nullptr) {
    return false;
  }
  CZanGameState* modal = CreateState(id);
  if (modal == nullptr) {
    return false;
  }
  CZanGameState* covered = m_pCurrentState;
  if (covered != nullptr) {
    m_pSuspendedState = covered;
    m_pCurrentState = nullptr;
    covered->Pause(id);
  }
  if (!modal->Init(id, a, b, c)) {
    // The modal state never opened: drop it and give the covered state its place back, resumed
    // from the pause it was given.
    DeleteState(modal);
    m_pSuspendedState = nullptr;
    m_pCurrentState = covered;
    if (covered != nullptr) {
      covered->Resume(id);
    }
    return false;
  }
  m_pCurrentState = modal;
  modal->Enter(-1);
  return true;
}

bool CZanGameStateMgr::PopState() {
  if (m_pSuspendedState == nullptr) {
    return false;
  }
  // Stays -1 when no state is current above the suspended one.
  int32_t closedId = -1;
  if (CZanGameState* modal = m_pCurrentState) {
    closedId = modal->GetId();
    modal->Exit(m_pSuspendedState->GetId());
    DeleteState(modal);
  }
  CZanGameState* uncovered = m_pSuspendedState;
  m_pCurrentState = uncovered;
  m_pSuspendedState = nullptr;
  uncovered->Resume(closedId);
  // The uncovered state gets Enter again after Resume, so a state's Enter can run several times in
  // its life.
  uncovered->Enter(closedId);
  return true;
}

CZanGameState* CZanGameStateMgr::CreateState(int32_t id) {
  // The callback gets zeros; the real parameters arrive through the state's Init.
  return m_pCreateState != nullptr ? m_pCreateState(id, 0, 0, 0) : nullptr;
}

void CZanGameStateMgr::DeleteState(CZanGameState* state) {
  if (state == nullptr) {
    return;
  }
  // Forgotten before Term runs, so the manager no longer hands out a state that is shutting down.
  if (m_pCurrentState == state) {
    m_pCurrentState = nullptr;
  }
  if (m_pSuspendedState == state) {
    m_pSuspendedState = nullptr;
  }
  state->Term();
  delete state;
}
