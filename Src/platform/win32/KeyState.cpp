/*
 * Routes key queries to the installed backend. The pointer is never null, because a null backend
 * is swapped for one that reports each key as up.
 */
#include "platform/win32/KeyState.h"

#include <atomic>

namespace {

class CNullKeyState : public CKeyState {
public:
  int16_t GetAsyncKeyState(int) override { return 0; }
};

// Initialised at compile time, so even a static constructor can query keys.
constinit CNullKeyState g_NullKeyState;
constinit std::atomic<CKeyState*> g_pKeyState{&g_NullKeyState};

}  // namespace

void SetKeyStateBackend(CKeyState* backend) {
  g_pKeyState.store(backend != nullptr ? backend : &g_NullKeyState);
}

void ResetKeyStateForTests() { SetKeyStateBackend(nullptr); }

int16_t GetAsyncKeyState(int vk) { return g_pKeyState.load()->GetAsyncKeyState(vk); }
