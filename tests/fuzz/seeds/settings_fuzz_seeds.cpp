// Writes the seeds of the profile and options loaders' fuzz targets: settings files as the game
// writes them, with one profile and with five (one with tips counted and a high level), and the
// options with their defaults and with every flag turned and an e-mail kept:
//   build/test/settings_fuzz_seeds tests/fuzz/corpus
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/common/GameGlobals.h"
#include "shell/settings/GameSettings.h"
#include "shell/users/UserProfiles.h"
#include "support/SeedFile.h"

namespace {

std::vector<uint8_t> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The settings file after the profiles are added and saved, from an empty file.
std::vector<uint8_t> Profiles(const std::vector<const char*>& names) {
  std::remove(g_sIniFile.c_str());
  ClearUsers();
  for (const char* name : names) {
    AddUser(name);
  }
  g_Users.Users[0].NumPlays = 12;
  g_Users.Users[0].HighestLevel = 7;
  g_Users.Users[0].AllTips[3] = 2;
  g_Users.Users[0].ScoreName = "Ann B.";
  SaveUsers(g_CurrentUser.Guid.c_str());
  return ReadWhole(g_sIniFile);
}

std::vector<uint8_t> Options(const GameOptions& options) {
  std::remove(g_sIniFile.c_str());
  SaveGameOptions(g_sIniFile, options, OptionsSaveContext{});
  return ReadWhole(g_sIniFile);
}

GameOptions Turned() {
  GameOptions o;
  o.nAmbientVolume = 0;
  o.nMusicVolume = 100;
  o.nEffectsVolume = 35;
  o.bDisableAllAudio = o.bDisable3D = o.bForceAspect4By3 = true;
  o.bStartFullScreen = o.bEyeDeder = false;
  o.bEmailPosted = o.bDidEmailDlg = true;
  o.sEmail = "player@example.org";
  o.sAppGuid = "{1A2B3C4D-5E6F-7081-92-A3-B4-C5-D6-E7-F8-9}";
  o.nAppLifeTime = 3600000;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  g_sIniFile = "/tmp/settings_fuzz_seeds_" + std::to_string(getpid()) + ".ini";
  const std::string profiles = std::string(argv[1]) + "/profiles_fuzz";
  const std::string options = std::string(argv[1]) + "/options_fuzz";
  const bool ok =
      WriteSeedFile(profiles, "one.ini", Profiles({"Ann"})) &&
      WriteSeedFile(profiles, "five.ini",
                    Profiles({"Ann", "Bob", "\xC3\x89lodie", "Guest 2", "Zed Ypsilon"})) &&
      WriteSeedFile(options, "defaults.ini", Options(GameOptions{})) &&
      WriteSeedFile(options, "turned.ini", Options(Turned()));
  std::remove(g_sIniFile.c_str());
  return ok ? 0 : 1;
}
