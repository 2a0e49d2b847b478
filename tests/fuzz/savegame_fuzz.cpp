// Feeds arbitrary bytes to the saved-game loader as the current player's save file. The first
// byte chooses whether the bytes stand alone or are repeated to the full file size, so both the
// size check and the version check see varied input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/common/GameGlobals.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/users/UserProfiles.h"

namespace {

bool SetUpOnce() {
  g_sUserDataPath = "/tmp/savegame_fuzz_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(g_sUserDataPath);
  g_CurrentUser.Name = "Fuzz";
  g_CurrentUser.Guid = "0-1-2-3-4-5-6-7-8-9-A";
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  if (!s_bReady || size == 0 || size > 0x10000) {
    return 0;
  }
  std::string path;
  if (!BuildSaveFileName(g_PlayMode, &path)) {
    return 0;
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    return 0;
  }
  const bool repeat = (data[0] & 1) != 0 && size > 1;
  const size_t total = repeat ? kSaveBufferSize : size - 1;
  for (size_t written = 0; written < total;) {
    const size_t chunk = std::min(size - 1, total - written);
    if (chunk == 0) {
      break;
    }
    std::fwrite(data + 1, 1, chunk, out);
    written += chunk;
  }
  std::fclose(out);
  ReadSaveFile();
  SaveFileExists(g_PlayMode);
  return 0;
}
