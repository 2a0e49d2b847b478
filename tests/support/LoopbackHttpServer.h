#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class TestCertificates;
struct ssl_ctx_st;

// One request as the server read it.
struct LoopbackRequest {
  std::string sMethod;
  std::string sPath;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string sBody;
  // The value of the first header of that name (any case), "" when there is none.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

// How the server answers one request.
struct LoopbackAnswer {
  enum class Close {
    kNever,         // keep the connection for the next request
    kAfterAnswer,   // answer, then close
    kAfterRequest,  // read the request and close without a word
    kMidBody,       // send the status, the headers and half the body, then close
  };
  int nStatus = 200;
  std::string sBody = "OK";
  Close eClose = Close::kNever;
  // Wait for ReleaseHeld (or the server's end) before answering.
  bool bHold = false;
};

// An HTTP/1.1 server on 127.0.0.1 at a port the kernel picks, over plain TCP or TLS, for tests of
// the program's posts. It answers each request from a queue of scripted answers, then from its
// handler, and records every request. It ends by itself after its request or time limit.
class LoopbackHttpServer {
public:
  struct Options {
    const TestCertificates* pTls = nullptr;
    int nMaxRequests = 5000;
    int nMaxSeconds = 120;
    // Accept connections and never read from them (a TLS handshake that never finishes).
    bool bSilent = false;
  };

  LoopbackHttpServer() : LoopbackHttpServer(Options{}) {}
  explicit LoopbackHttpServer(const Options& options);
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer();

  bool IsRunning() const { return m_nListen >= 0; }
  uint16_t Port() const { return m_nPort; }
  void Queue(LoopbackAnswer answer);
  void SetHandler(std::function<LoopbackAnswer(const LoopbackRequest&)> handler);
  void ReleaseHeld();
  std::vector<LoopbackRequest> Requests();
  size_t RequestCount();
  int ConnectionCount() const { return m_nConnections.load(); }
  // True once n requests have come, false after timeoutMs without them.
  bool WaitForRequests(size_t n, int timeoutMs);
  void Stop();

  // A loopback port where nothing listens, so a connection there is refused.
  static uint16_t ClosedPort();

private:
  void AcceptLoop();
  void Serve(int fd);
  void ServeConnection(int fd);
  LoopbackAnswer NextAnswer(const LoopbackRequest& request);
  void Record(const LoopbackRequest& request);
  void WaitWhileHeld();

  Options m_Options;
  ssl_ctx_st* m_pTls = nullptr;
  int m_nListen = -1;
  int m_WakePipe[2] = {-1, -1};
  uint16_t m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::atomic<int> m_nConnections{0};
  std::thread m_Acceptor;
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::vector<std::thread> m_Workers;
  std::vector<int> m_Sockets;
  std::deque<LoopbackAnswer> m_Queue;
  std::function<LoopbackAnswer(const LoopbackRequest&)> m_Handler;
  std::vector<LoopbackRequest> m_Requests;
  bool m_bReleased = false;
};
