#pragma once

#include <cstdint>

class CZanGameState;

// Makes a new state for an id (and three integers), or null for an unknown id.
using ZanCreateStateFunc = CZanGameState* (*)(int32_t id, int32_t a, int32_t b, int32_t c);

// Holds the current state and at most one suspended state beneath it (a modal dialog over the
// screen it was opened from), and owns both. States come from the create callback or from a
// derived manager's CreateState.
class CZanGameStateMgr {
public:
  CZanGameStateMgr() = default;
  CZanGameStateMgr(const CZanGameStateMgr&) = delete;
  CZanGameStateMgr& operator=(const CZanGameStateMgr&) = delete;
  virtual ~CZanGameStateMgr();

  virtual bool Init(ZanCreateStateFunc createState);
  // Deletes both states without Exit calls.
  virtual void Term();
  virtual void Reset();
  virtual bool ChangeState(int32_t id, int32_t a, int32_t b, int32_t c);
  virtual bool PushState(int32_t id, int32_t a, int32_t b, int32_t c);
  virtual bool PopState();
  virtual CZanGameState* CreateState(int32_t id);
  // Term, then delete; forgets the state wherever the manager holds it.
  virtual void DeleteState(CZanGameState* state);

  CZanGameState* GetCurrentState() const { return m_pCurrentState; }
  CZanGameState* GetSuspendedState() const { return m_pSuspendedState; }
  int32_t GetPrevStateId() const { return m_nPrevStateId; }

protected:
  ZanCreateStateFunc m_pCreateState = nullptr;
  CZanGameState* m_pCurrentState = nullptr;
  CZanGameState* m_pSuspendedState = nullptr;
  int32_t m_nPrevStateId = -1;
};
