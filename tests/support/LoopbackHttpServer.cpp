/*
 * Runs a small HTTP/1.1 server inside the test process, with one accepting thread and one more for
 * each connection. A connection thread reads and parses a request, picks its answer, records the
 * request, then replies or cuts the connection as the answer asks. While these threads run, the
 * mutex guards the queue, handler, records, sockets and release flag, and one condition variable
 * wakes both held answers and waiting tests. Stop joins the threads before it closes the sockets.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "foundation/string/ZanAsciiCase.h"
#include "TestCertificates.h"

namespace {

constexpr size_t kMaxRequestBytes = 1 << 20;

// One accepted connection, over TLS or plain TCP.
class Connection {
public:
  // A null context means plain TCP. The TLS handshake runs here, on the connection's own thread,
  // so a slow client does not hold up accepting. A failed handshake only marks the connection
  // broken, so the caller must check IsBroken before reading.
  Connection(int fd, SSL_CTX* tls) : m_nFd(fd) {
    if (tls != nullptr) {
      m_pSsl = SSL_new(tls);
      if (m_pSsl == nullptr || SSL_set_fd(m_pSsl, fd) != 1 || SSL_accept(m_pSsl) != 1) {
        m_bBroken = true;
      }
    }
  }
  // The close notice is skipped on a broken session, since OpenSSL does not allow SSL_shutdown
  // after a fatal error. The descriptor stays open; Stop closes it.
  ~Connection() {
    if (m_pSsl != nullptr) {
      if (!m_bBroken) {
        SSL_shutdown(m_pSsl);
      }
      SSL_free(m_pSsl);
    }
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool IsBroken() const { return m_bBroken; }
  long Read(char* buffer, size_t size) {
    if (m_pSsl != nullptr) {
      const int n = SSL_read(m_pSsl, buffer, static_cast<int>(size));
      m_bBroken = m_bBroken || n <= 0;
      return n;
    }
    return recv(m_nFd, buffer, size, 0);
  }
  // One call may take only part of the data: if 1000 of 1500 bytes go out, the next call offers
  // the last 500.
  bool Write(const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      long n = 0;
      if (m_pSsl != nullptr) {
        n = SSL_write(m_pSsl, data.data() + sent, static_cast<int>(data.size() - sent));
      } else {
        n = send(m_nFd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      }
      if (n <= 0) {
        m_bBroken = true;
        return false;
      }
      sent += static_cast<size_t>(n);
    }
    return true;
  }

private:
  int m_nFd;
  SSL* m_pSsl = nullptr;
  bool m_bBroken = false;
};

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Parses the head (request line and header lines) of a request.
bool ParseHead(const std::string& head, LoopbackRequest* request) {
  size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  // For "GET /a HTTP/1.1", a is 3 and b is 6, so the path is the two characters from index 4.
  const size_t a = first.find(' ');
  const size_t b = first.find(' ', a + 1);
  if (a == std::string::npos || b == std::string::npos) {
    return false;
  }
  request->sMethod = first.substr(0, a);
  request->sPath = first.substr(a + 1, b - a - 1);
  while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
    const size_t start = lineEnd + 2;
    // The last header has no line end after it, so this gives npos, which takes the rest of the
    // text and then ends the loop.
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      return false;
    }
    size_t valueStart = colon + 1;
    while (valueStart < line.size() && line[valueStart] == ' ') {
      ++valueStart;
    }
    request->Headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
  }
  return true;
}

}  // namespace

std::string LoopbackRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : Headers) {
    if (ZanAsciiEqualNoCase(key, name)) {
      return value;
    }
  }
  return {};
}

bool LoopbackRequest::HasHeader(const std::string& name) const {
  for (const auto& header : Headers) {
    if (ZanAsciiEqualNoCase(header.first, name)) {
      return true;
    }
  }
  return false;
}

// On a failure the constructor returns with m_nListen still -1, so IsRunning is false and no
// thread starts.
LoopbackHttpServer::LoopbackHttpServer(const Options& options) : m_Options(options) {
  // A client that drops the connection must fail the server's write, not end the test program.
  std::signal(SIGPIPE, SIG_IGN);
  if (options.pTls != nullptr) {
    m_pTls = SSL_CTX_new(TLS_server_method());
    BIO* certBio = BIO_new_mem_buf(options.pTls->GetCertPem().data(), -1);
    BIO* keyBio = BIO_new_mem_buf(options.pTls->GetKeyPem().data(), -1);
    X509* cert =
        certBio != nullptr ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY* key =
        keyBio != nullptr ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
    const bool ok = m_pTls != nullptr && cert != nullptr && key != nullptr &&
                    SSL_CTX_use_certificate(m_pTls, cert) == 1 &&
                    SSL_CTX_use_PrivateKey(m_pTls, key) == 1;
    // The context holds its own references to the certificate and key, so these are released on
    // success and failure alike; each free function accepts null.
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    if (!ok) {
      return;
    }
  }
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in address is zero, so bind picks a free one and getsockname reads it back.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 64) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      pipe(m_WakePipe) != 0) {
    if (fd >= 0) {
      close(fd);
    }
    return;
  }
  m_nListen = fd;
  m_nPort = ntohs(address.sin_port);
  m_Acceptor = std::thread(&LoopbackHttpServer::AcceptLoop, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  Stop();
  if (m_pTls != nullptr) {
    SSL_CTX_free(m_pTls);
  }
}

void LoopbackHttpServer::Stop() {
  if (m_bStop.exchange(true)) {
    return;
  }
  // The byte wakes the accept loop from poll. The acceptor is joined first because it adds to
  // m_Workers and m_Sockets; after that both lists stay fixed.
  if (m_WakePipe[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = write(m_WakePipe[1], &byte, 1);
  }
  if (m_Acceptor.joinable()) {
    m_Acceptor.join();
  }
  {
    std::lock_guard lock(m_Mutex);
    m_Changed.notify_all();
    // This wakes workers blocked on a socket while keeping their descriptors valid.
    for (int fd : m_Sockets) {
      shutdown(fd, SHUT_RDWR);
    }
  }
  // Joined without the mutex, which workers may need in order to finish. Closing comes after, so
  // no worker can use a descriptor number that the system has handed out again.
  for (std::thread& worker : m_Workers) {
    worker.join();
  }
  for (int fd : m_Sockets) {
    close(fd);
  }
  m_Sockets.clear();
  for (int& fd : m_WakePipe) {
    if (fd >= 0) {
      close(fd);
      fd = -1;
    }
  }
  if (m_nListen >= 0) {
    close(m_nListen);
    m_nListen = -1;
  }
}

void LoopbackHttpServer::AcceptLoop() {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(m_Options.nMaxSeconds);
  while (!m_bStop.load() && std::chrono::steady_clock::now() < deadline) {
    pollfd fds[2] = {{m_nListen, POLLIN, 0}, {m_WakePipe[0], POLLIN, 0}};
    // The 100 ms timeout brings the loop back to its deadline test when no one connects. After a
    // wake byte, the loop condition sees m_bStop and ends.
    if (poll(fds, 2, 100) <= 0 || (fds[1].revents & POLLIN) != 0) {
      continue;
    }
    const int fd = accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    ++m_nConnections;
    std::lock_guard lock(m_Mutex);
    m_Sockets.push_back(fd);
    m_Workers.emplace_back(&LoopbackHttpServer::Serve, this, fd);
  }
  // Past the time limit every connection is cut, so nothing the test left waiting can hang.
  std::lock_guard lock(m_Mutex);
  // Workers waiting on held answers sleep on the condition variable, so a socket shutdown alone
  // would not wake them.
  m_bReleased = true;
  m_Changed.notify_all();
  for (int fd : m_Sockets) {
    shutdown(fd, SHUT_RDWR);
  }
}

void LoopbackHttpServer::Serve(int fd) {
  // The Connection is destroyed inside this call, so a TLS close notice can go out before the
  // socket is shut down.
  ServeConnection(fd);
  // The client sees the connection end as soon as the server is done with it.
  shutdown(fd, SHUT_RDWR);
}

void LoopbackHttpServer::ServeConnection(int fd) {
  if (m_Options.bSilent) {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_bStop.load(); });
    return;
  }
  Connection connection(fd, m_pTls);
  std::string buffered;
  char chunk[16384];
  while (!m_bStop.load() && !connection.IsBroken()) {
    // Bytes kept from the last read may already hold the next head, so the buffer is searched
    // before reading.
    size_t headEnd = buffered.find("\r\n\r\n");
    while (headEnd == std::string::npos) {
      const long n = connection.Read(chunk, sizeof chunk);
      if (n <= 0 || buffered.size() > kMaxRequestBytes) {
        return;
      }
      buffered.append(chunk, static_cast<size_t>(n));
      headEnd = buffered.find("\r\n\r\n");
    }
    LoopbackRequest request;
    if (!ParseHead(buffered.substr(0, headEnd), &request)) {
      return;
    }
    // A missing header gives an empty string, which strtoul turns into 0: no body.
    const size_t bodyLength = std::strtoul(request.Header("Content-Length").c_str(), nullptr, 10);
    if (bodyLength > kMaxRequestBytes) {
      return;
    }
    while (buffered.size() < headEnd + 4 + bodyLength) {
      const long n = connection.Read(chunk, sizeof chunk);
      if (n <= 0) {
        return;
      }
      buffered.append(chunk, static_cast<size_t>(n));
    }
    request.sBody = buffered.substr(headEnd + 4, bodyLength);
    // With the head ending at 60 and a 5-byte body, 69 bytes go, counting the 4 of the blank line;
    // the rest belongs to the next request.
    buffered.erase(0, headEnd + 4 + bodyLength);
    // A handler does not yet find its own request in Requests. Recording still comes before any
    // hold, so a test can wait for a held request to arrive.
    const LoopbackAnswer answer = NextAnswer(request);
    Record(request);
    // With the default limit of 5000, a request that finds 5001 on record, over all connections,
    // is kept but not answered.
    if (answer.eClose == LoopbackAnswer::Close::kAfterRequest ||
        RequestCount() > static_cast<size_t>(m_Options.nMaxRequests)) {
      return;
    }
    if (answer.bHold) {
      WaitWhileHeld();
    }
    std::string reply =
        "HTTP/1.1 " + std::to_string(answer.nStatus) + " " + Reason(answer.nStatus) +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(answer.sBody.size()) +
        "\r\n";
    if (answer.eClose == LoopbackAnswer::Close::kAfterAnswer) {
      reply += "Connection: close\r\n";
    }
    reply += "\r\n";
    // Content-Length still gives the full size, so the client is left short: a 10-byte body sends
    // 5.
    if (answer.eClose == LoopbackAnswer::Close::kMidBody) {
      connection.Write(reply + answer.sBody.substr(0, answer.sBody.size() / 2));
      return;
    }
    if (!connection.Write(reply + answer.sBody) ||
        answer.eClose == LoopbackAnswer::Close::kAfterAnswer) {
      return;
    }
  }
}

LoopbackAnswer LoopbackHttpServer::NextAnswer(const LoopbackRequest& request) {
  std::unique_lock lock(m_Mutex);
  if (!m_Queue.empty()) {
    LoopbackAnswer answer = std::move(m_Queue.front());
    m_Queue.pop_front();
    return answer;
  }
  // The handler is copied and called without the mutex, so it may call the server's own locking
  // methods without a deadlock.
  auto handler = m_Handler;
  lock.unlock();
  return handler ? handler(request) : LoopbackAnswer{};
}

void LoopbackHttpServer::Record(const LoopbackRequest& request) {
  std::lock_guard lock(m_Mutex);
  m_Requests.push_back(request);
  m_Changed.notify_all();
}

void LoopbackHttpServer::WaitWhileHeld() {
  std::unique_lock lock(m_Mutex);
  // The release flag is never set back, so after one release later held answers go out at once.
  m_Changed.wait(lock, [this] { return m_bReleased || m_bStop.load(); });
}

void LoopbackHttpServer::Queue(LoopbackAnswer answer) {
  std::lock_guard lock(m_Mutex);
  m_Queue.push_back(std::move(answer));
}

void LoopbackHttpServer::SetHandler(std::function<LoopbackAnswer(const LoopbackRequest&)> handler) {
  std::lock_guard lock(m_Mutex);
  m_Handler = std::move(handler);
}

void LoopbackHttpServer::ReleaseHeld() {
  std::lock_guard lock(m_Mutex);
  m_bReleased = true;
  m_Changed.notify_all();
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() {
  std::lock_guard lock(m_Mutex);
  return m_Requests;
}

size_t LoopbackHttpServer::RequestCount() {
  std::lock_guard lock(m_Mutex);
  return m_Requests.size();
}

bool LoopbackHttpServer::WaitForRequests(size_t n, int timeoutMs) {
  std::unique_lock lock(m_Mutex);
  return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return m_Requests.size() >= n; });
}

// Lets the kernel pick a port, then closes the socket without listening on it. The result is 0
// when a step fails.
uint16_t LoopbackHttpServer::ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) {
    close(fd);
  }
  return port;
}
