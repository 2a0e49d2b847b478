#include "platform/win32/Registry.h"

#include <cstring>

#include "platform/win32/PrivateProfile.h"

namespace {

std::string& RegistryFile() {
  static std::string s_File;
  return s_File;
}

// An open key: its path below HKEY_CURRENT_USER.
struct OpenKey {
  std::string path;
};

// Whether the file already holds exactly this non-empty value. The game sets the same values at
// every save; each write replaces the whole file and flushes it to disk, so unchanged ones are
// skipped. An empty value is always written, since a missing key reads back empty too.
bool IsStored(const std::string& path, const char* valueName, const std::string& value) {
  if (value.empty()) {
    return false;
  }
  // One byte more than the value, so a longer stored value reads back longer.
  std::string stored(value.size() + 2, '\0');
  const DWORD length =
      GetPrivateProfileStringA(path.c_str(), valueName, "", stored.data(),
                               static_cast<DWORD>(stored.size()), RegistryFile().c_str());
  return length == value.size() && stored.compare(0, length, value) == 0;
}

}  // namespace

struct HKEY__ {
  OpenKey key;
};

void SetRegistryFile(const char* path) { RegistryFile() = path != nullptr ? path : ""; }

const std::string& GetRegistryFile() { return RegistryFile(); }

LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, DWORD, void*,
                        HKEY* result, DWORD* disposition) {
  if (result == nullptr || subKey == nullptr || subKey[0] == '\0' || key != HKEY_CURRENT_USER) {
    return ERROR_INVALID_PARAMETER;
  }
  if (RegistryFile().empty()) {
    return ERROR_ACCESS_DENIED;
  }
  *result = new HKEY__{OpenKey{subKey}};
  if (disposition != nullptr) {
    *disposition = REG_OPENED_EXISTING_KEY;
  }
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD size) {
  if (key == nullptr || key == HKEY_CURRENT_USER || type != REG_SZ || data == nullptr ||
      valueName == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  // The text ends at its terminator or at the size, whichever comes first.
  const char* text = reinterpret_cast<const char*>(data);
  const std::string value(text, strnlen(text, size));
  if (RegistryFile().empty()) {
    return ERROR_ACCESS_DENIED;
  }
  if (IsStored(key->key.path, valueName, value)) {
    return ERROR_SUCCESS;
  }
  if (!WritePrivateProfileStringA(key->key.path.c_str(), valueName, value.c_str(),
                                  RegistryFile().c_str())) {
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  if (key == nullptr || key == HKEY_CURRENT_USER) {
    return ERROR_INVALID_PARAMETER;
  }
  delete key;
  return ERROR_SUCCESS;
}
