#include "shell/state/StateMgr.h"

#include <new>

#include "shell/cargo/CargoState.h"
#include "shell/game/PendingParts.h"
#include "shell/state/BareState.h"
#include "shell/state/StateTable.h"

CStateMgr g_StateMgr;

bool CStateMgr::ChangeState(int32_t id, int32_t a, int32_t b, int32_t c) {
  return CZanGameStateMgr::ChangeState(id, a, b, c);
}

CZanGameState* CStateMgr::CreateState(int32_t id) {
  if (m_pCreateState != nullptr) {
    return CZanGameStateMgr::CreateState(id);
  }
  if (id == kStateLogo || id == kStateLoading) {
    return new (std::nothrow) CBareState();
  }
  if (id == kStateCargo) {
    return new (std::nothrow) CCargoState();
  }
  return CreatePendingState(id);
}

int32_t GetCurrentStateId() {
  const CZanGameState* state = g_StateMgr.GetCurrentState();
  return state != nullptr ? state->GetId() : 0;
}
