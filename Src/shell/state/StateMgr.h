#pragma once

#include "app/game/ZanGameStateMgr.h"

// The game's state manager: its factory turns a state id into a state object; ids without a
// class give null, which makes the change or push fail. A create callback given to Init takes
// the place of the factory. The factory (CreateState) is defined with the list of screens in
// shell/factory, above every screen it makes, so this manager and everything that changes
// states through it sit below the screens.
class CStateMgr : public CZanGameStateMgr {
public:
  bool ChangeState(int32_t id, int32_t a, int32_t b, int32_t c) override;
  CZanGameState* CreateState(int32_t id) override;
};

extern CStateMgr g_StateMgr;

// The current state's id, 0 when none.
int32_t GetCurrentStateId();
