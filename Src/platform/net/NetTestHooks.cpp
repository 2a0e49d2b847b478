/*
 * Keeps the process-wide test settings. The routing holds a string, so it is copied in and out
 * under a mutex, while the backend is a plain atomic pointer that NetCreateTransfer reads for each
 * new transfer.
 */
#include "platform/net/NetTestHooks.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex g_RoutingMutex;
NetTestRouting g_Routing;
std::atomic<CNetNullBackend*> g_pNullBackend{nullptr};

}  // namespace

void NetSetTestRouting(const NetTestRouting& routing) {
  std::lock_guard lock(g_RoutingMutex);
  g_Routing = routing;
}

NetTestRouting NetGetTestRouting() {
  std::lock_guard lock(g_RoutingMutex);
  return g_Routing;
}

void NetSetNullBackend(CNetNullBackend* backend) { g_pNullBackend.store(backend); }

CNetNullBackend* NetGetNullBackend() { return g_pNullBackend.load(); }

void NetResetTestHooks() {
  NetSetTestRouting({});
  NetSetNullBackend(nullptr);
}
