/*
 * Holds one process-wide record of test settings: a failure hook, a start hook and an output
 * choice with its manual rate. Setters replace single fields, and calls with no hook installed
 * fall through harmlessly.
 */
#include "platform/audio/DsTestHooks.h"

namespace {
struct HookState {
  ZanDsFailHook failHook;
  ZanDsStartHook startHook;
  ZanAudioBackend backend = ZanAudioBackend::Sdl;
  uint32_t manualRate = 44100;
};

// Constructed on first use, so a caller running during static initialisation still finds it ready.
HookState& State() {
  static HookState s_State;
  return s_State;
}
}  // namespace

void ZanDsSetFailHook(ZanDsFailHook hook) { State().failHook = std::move(hook); }

HRESULT ZanDsInjectedFailure(ZanDsCall call) {
  const ZanDsFailHook& hook = State().failHook;
  return hook ? hook(call) : DS_OK;
}

void ZanDsSetStartHook(ZanDsStartHook hook) { State().startHook = std::move(hook); }

void ZanDsReportStart(IDirectSoundBuffer* buffer) {
  if (const ZanDsStartHook& hook = State().startHook) {
    hook(buffer);
  }
}

void ZanAudioSetBackend(ZanAudioBackend backend, uint32_t manualRate) {
  State().backend = backend;
  State().manualRate = manualRate;
}

ZanAudioBackend ZanAudioGetBackend() { return State().backend; }

uint32_t ZanAudioGetManualRate() { return State().manualRate; }

// Assigning a fresh record restores every default at once.
void ZanAudioResetForTests() { State() = HookState{}; }
