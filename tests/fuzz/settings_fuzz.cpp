// Feeds arbitrary bytes to the private-profile reader as a whole settings file: reads of texts
// and numbers in sections that may or may not be there, then one write whose value must read
// back exactly while the rest of the file is kept.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/PrivateProfile.h"

namespace {

const std::string& ScratchFile() {
  static const std::string s_Path = "/tmp/settings_fuzz_" + std::to_string(getpid()) + ".ini";
  return s_Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x10000) {
    return 0;
  }
  const char* file = ScratchFile().c_str();
  FILE* out = std::fopen(file, "wb");
  if (out == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  char text[64];
  for (const char* section : {"Display", "Audio", "Misc", "User0", ""}) {
    for (const char* key : {"FullScreen", "AppGuid", "Name", ""}) {
      GetPrivateProfileStringA(section, key, "default", text, sizeof text, file);
      GetPrivateProfileIntA(section, key, 7, file);
    }
  }
  GetPrivateProfileStringA("Misc", "AppGuid", "", text, 1, file);
  if (WritePrivateProfileStringA("Fuzz", "Key", "value 1", file)) {
    GetPrivateProfileStringA("Fuzz", "Key", "", text, sizeof text, file);
    if (std::strcmp(text, "value 1") != 0) {
      std::abort();
    }
  }
  std::remove(file);
  return 0;
}
