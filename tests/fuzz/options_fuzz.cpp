// Feeds arbitrary bytes to the options loader as the whole settings file: the
// texts read must stay within their lengths, and the options saved and loaded
// again must come back the same. (Volumes are read as written; they are held to
// 0..100 where they are applied.)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/settings/GameSettings.h"

namespace {

bool Same(const GameOptions& a, const GameOptions& b) {
  return a.nAmbientVolume == b.nAmbientVolume && a.nMusicVolume == b.nMusicVolume &&
         a.nEffectsVolume == b.nEffectsVolume && a.bDisableAllAudio == b.bDisableAllAudio &&
         a.bDisable3D == b.bDisable3D && a.bForceAspect4By3 == b.bForceAspect4By3 &&
         a.bStartFullScreen == b.bStartFullScreen && a.bEyeDeder == b.bEyeDeder &&
         a.sEmail == b.sEmail && a.sAppGuid == b.sAppGuid && a.nAppLifeTime == b.nAppLifeTime;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "options: %s\n", what);
    std::abort();
  }
}

// The file is replaced whole at every write: in memory when the system has such a folder.
std::string ScratchFolder() { return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"; }

// Saves the options and loads them back; false when they were not saved.
bool SaveAndLoad(const std::string& file, GameOptions* options) {
  OptionsSaveContext context;
  context.nSoundVolume = options->nEffectsVolume;
  if (!SaveGameOptions(file, *options, context)) {
    return false;
  }
  *options = GameOptions{};
  LoadGameOptions(file, options);
  return true;
}

}  // namespace

// Texts are mended as they are read, but the first save may add what the file lacked (a new
// AppGuid for an empty one), so the options must be the same from the first save on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x10000) {
    return 0;
  }
  const std::string file = ScratchFolder() + "/options_fuzz_" + std::to_string(getpid()) + ".ini";
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  GameOptions options;
  LoadGameOptions(file, &options);
  Check(options.sEmail.size() <= 255 && options.sAppGuid.size() <= 63, "a text past its length");
  if (SaveAndLoad(file, &options)) {
    GameOptions again = options;
    Check(SaveAndLoad(file, &again) && Same(options, again), "saved options load back changed");
  }
  std::remove(file.c_str());
  return 0;
}
