/*
 * Answers Windows-style questions about the program, user and machine from Linux sources: the
 * /proc/self/exe link, the password database, /proc/meminfo and getrandom. Each query reads its
 * source afresh. The one piece of kept state is the available-memory override, which
 * GlobalMemoryStatus prefers to the real figure.
 */
#include "platform/win32/SystemInfo.h"

#include <pwd.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::optional<uint64_t>& MemoryOverride() {
  static std::optional<uint64_t> s_Bytes;
  return s_Bytes;
}

// All or nothing: a text that does not fit with its NUL is not cut but gives 0 and leaves the
// buffer untouched. A size of 5 takes at most 4 characters.
DWORD CopyOut(const std::string& text, char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0 || text.size() >= size) {
    return 0;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

// A /proc/meminfo field in bytes (its value is in kB); 0 when missing.
uint64_t MemInfoField(const char* name) {
  FILE* in = std::fopen("/proc/meminfo", "r");
  if (in == nullptr) {
    return 0;
  }
  char line[256];
  uint64_t bytes = 0;
  const size_t length = std::strlen(name);
  while (std::fgets(line, sizeof line, in) != nullptr) {
    // The colon must follow at once, so a name does not match a longer field that begins with it.
    // A value of 16 kB becomes 16384 bytes.
    if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
      bytes = std::strtoull(line + length + 1, nullptr, 10) * 1024;
      break;
    }
  }
  std::fclose(in);
  return bytes;
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
  if (module != nullptr) {
    return 0;
  }
  char path[4096];
  // readlink writes no NUL, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    return 0;
  }
  return CopyOut(std::string(path, static_cast<size_t>(length)), buffer, size);
}

BOOL GetUserNameA(char* buffer, DWORD* size) {
  if (buffer == nullptr || size == nullptr) {
    return FALSE;
  }
  std::string name;
  passwd entry{};
  passwd* found = nullptr;
  char scratch[4096];
  // getpwuid_r also returns 0 when the user has no entry, so found has to be checked too. pw_name
  // points into scratch and is copied out.
  if (getpwuid_r(getuid(), &entry, scratch, sizeof scratch, &found) == 0 && found != nullptr &&
      found->pw_name != nullptr) {
    name = found->pw_name;
  }
  if (name.empty()) {
    const char* user = std::getenv("USER");
    name = user != nullptr ? user : "";
  }
  // The terminator needs room as well: a four-letter name needs a size of at least 5 and sets it
  // to 5.
  if (name.empty() || name.size() >= *size) {
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size() + 1);
  return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (status == nullptr) {
    return;
  }
  *status = MEMORYSTATUS{};
  status->dwLength = sizeof(MEMORYSTATUS);
  status->dwTotalPhys = MemInfoField("MemTotal");
  // The test is whether an override is set, not its value, so an override of 0 bytes counts.
  status->dwAvailPhys = MemoryOverride() ? *MemoryOverride() : MemInfoField("MemAvailable");
}

void SetAvailableMemoryOverride(std::optional<uint64_t> bytes) { MemoryOverride() = bytes; }

HRESULT_GUID CoCreateGuid(GUID* guid) {
  if (guid == nullptr) {
    return -1;
  }
  uint8_t bytes[16];
  size_t got = 0;
  // getrandom may give fewer bytes than asked for, so the loop goes on from where it stopped.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) {
      return -1;
    }
    got += static_cast<size_t>(n);
  }
  // Puts version 4 in the high half of byte 6 and the variant bits 10 atop byte 8: 0xFF becomes
  // 0x4F and 0xBF.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  guid->Data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
  guid->Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
  guid->Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
  std::memcpy(guid->Data4, bytes + 8, 8);
  return 0;
}
