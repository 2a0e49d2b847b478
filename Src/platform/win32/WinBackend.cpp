/*
 * Owns the one SDL and the one null backend and directs the window layer to the chosen kind. Both
 * are static locals, built when first asked for. The kind is read at every GetWindowBackend call,
 * so a change shows on the next one.
 */
#include "platform/win32/WinBackend.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32/WinAccelerators.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinNullBackend.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSdlBackend.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTouch.h"
#include "platform/win32/WinWindowTable.h"

namespace {

EWinBackend KindFromEnvironment() {
  const char* chosen = std::getenv("ZAN_WINDOW_BACKEND");
  return chosen != nullptr && std::strcmp(chosen, "null") == 0 ? EWinBackend::Null
                                                               : EWinBackend::Sdl;
}

// The environment is read once, at first use; later changes to the variable have no effect.
EWinBackend& Kind() {
  static EWinBackend s_Kind = KindFromEnvironment();
  return s_Kind;
}

CWinSdlBackend& SdlBackend() {
  static CWinSdlBackend s_Sdl;
  return s_Sdl;
}

}  // namespace

CWinNullBackend& GetNullWindowBackend() {
  static CWinNullBackend s_Null;
  return s_Null;
}

CWinBackend& GetWindowBackend() {
  if (Kind() == EWinBackend::Null) {
    return GetNullWindowBackend();
  }
  return SdlBackend();
}

// Shuts down both, whichever is selected, since the kind may have changed after windows were
// opened.
void ShutdownWindowBackends() {
  SdlBackend().Shutdown();
  GetNullWindowBackend().Shutdown();
}

EWinBackend GetWindowBackendKind() { return Kind(); }

void SetWindowBackendKind(EWinBackend kind) { Kind() = kind; }

void* GetNativeWindowOf(HWND hwnd) { return GetWindowBackend().GetNativeWindow(hwnd); }

// The new kind is set last, so until then GetWindowBackend still answers with the backend used so
// far.
void ResetWindowLayerForTests(EWinBackend kind) {
  ResetWindowTableForTests();
  ShutdownWindowBackends();
  ResetMessageQueueForTests();
  ResetInputForTests();
  ResetAcceleratorsForTests();
  ResetTouchForTests();
  ResetCursorForTests();
  ResetMessageBoxForTests();
  ResetDialogsForTests();
  ClearSystemMetricOverrides();
  GetNullWindowBackend().Reset();
  SetWindowBackendKind(kind);
}
