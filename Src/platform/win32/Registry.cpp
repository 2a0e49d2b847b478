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
  if (RegistryFile().empty() ||
      !WritePrivateProfileStringA(key->key.path.c_str(), valueName, value.c_str(),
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
