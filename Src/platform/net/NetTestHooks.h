#pragma once

#include <cstdint>
#include <string>

class CNetNullBackend;

// Settings that let tests reach only a server of their own on the loopback address. They apply
// to transfers started after they are set.
struct NetTestRouting {
  // Every host is connected to 127.0.0.1 at this port (0: no routing, the real address).
  uint16_t nLoopbackPort = 0;
  // http:// instead of https://.
  bool bPlainHttp = false;
  // A certificate authority trusted besides the system's ("" for none).
  std::string sExtraCaFile;
};

void NetSetTestRouting(const NetTestRouting& routing);
NetTestRouting NetGetTestRouting();
// New transfers are scripted by backend until it is taken away (null); the caller keeps it alive.
void NetSetNullBackend(CNetNullBackend* backend);
CNetNullBackend* NetGetNullBackend();
// No routing and the real backend.
void NetResetTestHooks();
