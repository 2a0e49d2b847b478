/*
 * Notes SIGTERM and SIGINT in one flag that TakeTerminationRequest reads and clears, so several
 * signals between two calls count as a single request.
 */
#include "platform/win32/TerminationSignals.h"

#include <signal.h>


namespace {

volatile sig_atomic_t g_nRequests = 0;

void OnSignal(int) { g_nRequests = 1; }

}  // namespace

void InstallTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool TakeTerminationRequest() {
  if (g_nRequests == 0) {
    return false;
  }
  g_nRequests = 0;
  return true;
}
