#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "online/http/ZanHTTPPost.h"
#include "platform/net/NetNullBackend.h"
#include "platform/net/NetTestHooks.h"
#include "support/LoopbackHttpServer.h"

// The scripted network for the life of the object.
struct NullNet {
  CNetNullBackend Backend;
  NullNet() { NetSetNullBackend(&Backend); }
  ~NullNet() { NetResetTestHooks(); }
  NullNet(const NullNet&) = delete;
  NullNet& operator=(const NullNet&) = delete;
};

// Every host reached at a loopback server for the life of the object.
struct LoopbackRoute {
  LoopbackRoute(uint16_t port, bool plainHttp, std::string caFile = {}) {
    NetSetTestRouting({port, plainHttp, std::move(caFile)});
  }
  ~LoopbackRoute() { NetResetTestHooks(); }
  LoopbackRoute(const LoopbackRoute&) = delete;
  LoopbackRoute& operator=(const LoopbackRoute&) = delete;
};

// A whole exchange that answers status with body, one step per poll.
inline NetScript ReplyScript(long status, std::string body) {
  using E = NetScriptEvent;
  return {{{E::Connected()},
           {E::RequestSent(), E::BodyWritten()},
           {E::StatusLine(status)},
           {E::Data(std::move(body)), E::Done()}}};
}

// Updates until the request is no longer busy, waiting on its sockets in between; bounded.
inline int32_t DriveHttpPost(CZanHTTPPost& post, int maxMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  int32_t status = post.Update();
  while ((ZanHttpIsBusy(status) || status == kZanHttpPosted) &&
         std::chrono::steady_clock::now() < end) {
    post.WaitForActivity(10);
    status = post.Update();
  }
  return status;
}

// Calls pass until done answers true, sleeping 2 ms between calls; false after maxMs.
inline bool RunUntil(const std::function<void()>& pass, const std::function<bool()>& done,
                     int maxMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (std::chrono::steady_clock::now() < end) {
    pass();
    if (done()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// The lower-case letters and digits of a case name for a parameterised suite.
inline std::string CaseName(const std::string& text) {
  std::string name;
  for (char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += keep ? c : '_';
  }
  return name;
}
