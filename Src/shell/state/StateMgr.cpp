/*
 * Defines the one global state manager, whose state changes go straight to the base class, and the
 * current-state query.
 */
#include "shell/state/StateMgr.h"

#include "app/game/ZanGameState.h"

CStateMgr g_StateMgr;

bool CStateMgr::ChangeState(int32_t id, int32_t a, int32_t b, int32_t c) {
  return CZanGameStateMgr::ChangeState(id, a, b, c);
}

int32_t GetCurrentStateId() {
  const CZanGameState* state = g_StateMgr.GetCurrentState();
  return state != nullptr ? state->GetId() : 0;
}
