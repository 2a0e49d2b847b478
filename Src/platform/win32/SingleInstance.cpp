/*
 * Decides which copy is the first through a file lock and carries a later copy's request to it
 * over a Unix socket. Acquire takes the lock, then replaces the socket file and listens; when the
 * lock is held elsewhere, it has still stored the socket path that SignalOwner connects to. The
 * owner picks the request up in PollActivate, and Release or the destructor gives everything back.
 * The lock alone settles ownership; the socket only carries the message.
 */
#include "platform/win32/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kActivate[] = "activate";

// The path must fit with its NUL, so one exactly as long as sun_path is refused: with Linux's 108
// bytes, 107 are the most.
bool FillAddress(const std::string& path, sockaddr_un* address) {
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof address->sun_path) {
    return false;
  }
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

CZanSingleInstance::~CZanSingleInstance() { Release(); }

bool CZanSingleInstance::Acquire(const std::string& folder, const char* name) {
  Release();
  m_bBusy = false;
  const std::string base = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
  m_sSocketPath = base + ".sock";
  // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would hold
  // the lock after this copy has ended.
  m_nLockFd = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_nLockFd < 0) {
    return false;
  }
  if (flock(m_nLockFd, LOCK_EX | LOCK_NB) != 0) {
    m_bBusy = errno == EWOULDBLOCK;
    close(m_nLockFd);
    m_nLockFd = -1;
    return false;
  }
  sockaddr_un address{};
  // Without a usable socket this copy is still the first; it only cannot be signalled, and
  // PollActivate then answers false.
  if (!FillAddress(m_sSocketPath, &address)) {
    return true;
  }
  // A socket file left by a copy that died is stale: the lock says no one listens on it.
  unlink(m_sSocketPath.c_str());
  m_nListenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (m_nListenFd >= 0 &&
      (bind(m_nListenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
       listen(m_nListenFd, 4) != 0)) {
    close(m_nListenFd);
    m_nListenFd = -1;
  }
  return true;
}

bool CZanSingleInstance::SignalOwner() const {
  sockaddr_un address{};
  if (!FillAddress(m_sSocketPath, &address)) {
    return false;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  // MSG_NOSIGNAL makes a peer that has already closed a failed send instead of a SIGPIPE that
  // would end this process.
  const bool sent =
      connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, kActivate, sizeof kActivate - 1, MSG_NOSIGNAL) ==
          static_cast<ssize_t>(sizeof kActivate - 1);
  close(fd);
  return sent;
}

bool CZanSingleInstance::PollActivate() {
  if (m_nListenFd < 0) {
    return false;
  }
  bool asked = false;
  for (;;) {
    const int peer = accept4(m_nListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    // The listener is non-blocking, so an empty queue ends the loop here; several waiting requests
    // merge into one true.
    if (peer < 0) {
      return asked;
    }
    // The sender writes right after it connects; a peer silent for longer is dropped.
    timeval wait{0, 100000};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char text[sizeof kActivate] = {};
    const ssize_t got = recv(peer, text, sizeof text - 1, 0);
    close(peer);
    if (got == static_cast<ssize_t>(sizeof kActivate - 1) && std::strcmp(text, kActivate) == 0) {
      asked = true;
    }
  }
}

void CZanSingleInstance::Release() {
  // The socket file is removed only by a copy that listens on it, and before the lock is let go,
  // so a next owner's new socket cannot be deleted.
  if (m_nListenFd >= 0) {
    close(m_nListenFd);
    m_nListenFd = -1;
    unlink(m_sSocketPath.c_str());
  }
  if (m_nLockFd >= 0) {
    close(m_nLockFd);
    m_nLockFd = -1;
  }
}

std::string ZanRuntimeFolder(const std::string& fallback) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    return runtime;
  }
  return fallback;
}
