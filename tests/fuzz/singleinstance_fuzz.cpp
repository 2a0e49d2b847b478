// The input is what later copies send to the running one: its first byte says how many copies
// (0 to 3) connect, and the rest is shared out among them in order as their messages. The
// running copy must come to the front exactly when one of them sent "activate" first, and must
// be left listening for the next.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/win32/SingleInstance.h"

namespace {

constexpr std::string_view kActivate = "activate";

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "single instance: %s\n", what);
    std::abort();
  }
}

// The running copy, holding the lock in a folder of its own for the whole run.
CZanSingleInstance& Owner() {
  static CZanSingleInstance* s_pOwner = [] {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("singleinstance_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto* owner = new CZanSingleInstance;
    Check(owner->Acquire(folder.string(), "fuzz"), "the first copy does not get the lock");
    std::atexit([] {
      const std::filesystem::path socket = Owner().GetSocketPath();
      Owner().Release();
      std::filesystem::remove_all(socket.parent_path());
    });
    return owner;
  }();
  return *s_pOwner;
}

// A later copy's message, sent whole before it hangs up.
void Send(const std::string& path, std::string_view message) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Check(fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
        "a later copy cannot connect");
  if (!message.empty()) {
    Check(send(fd, message.data(), message.size(), MSG_NOSIGNAL) ==
              static_cast<ssize_t>(message.size()),
          "a later copy cannot send");
  }
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) {
    return 0;
  }
  CZanSingleInstance& owner = Owner();
  const size_t copies = data[0] % 4;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  bool activate = false;
  for (size_t i = 0; i < copies; ++i) {
    const size_t from = rest.size() * i / copies;
    const std::string_view message = rest.substr(from, rest.size() * (i + 1) / copies - from);
    activate = activate || message.substr(0, kActivate.size()) == kActivate;
    Send(owner.GetSocketPath(), message);
  }
  Check(owner.PollActivate() == activate, "the answer to the messages is wrong");
  Check(!owner.PollActivate(), "an answered message is answered again");
  return 0;
}
