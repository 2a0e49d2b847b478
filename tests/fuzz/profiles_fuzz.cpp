// Feeds arbitrary bytes to the profile loader as the whole settings file: the
// table must hold at most five profiles with every text within its length, the
// current player must be one of them (or nobody), and the table saved and
// loaded again must come back the same.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/common/GameGlobals.h"
#include "shell/users/UserProfiles.h"

namespace {

bool Within(const UserProfile& p) {
  return p.Name.size() <= kNameMax && p.ScoreName.size() <= kScoreNameMax &&
         p.SubmitName.size() <= kScoreNameMax && p.Guid.size() <= kGuidMax;
}

bool Same(const UserProfile& a, const UserProfile& b) {
  return a.Name == b.Name && a.ScoreName == b.ScoreName && a.SubmitName == b.SubmitName &&
         a.Guid == b.Guid && a.NumPlays == b.NumPlays && a.DisableTips == b.DisableTips &&
         std::equal(std::begin(a.AllTips), std::end(a.AllTips), std::begin(b.AllTips)) &&
         a.MusicMute == b.MusicMute && a.DidSaveGameWarning == b.DidSaveGameWarning &&
         a.HighestLevel == b.HighestLevel;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "profiles: %s\n", what);
    std::abort();
  }
}

// The file is replaced whole at every write: in memory when the system has such a folder.
std::string ScratchFolder() { return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"; }

// The table as the loader leaves it, then saved and loaded again.
UserTable SaveAndLoad(std::string* current) {
  SaveUsers(current->empty() ? nullptr : current->c_str());
  LoadUsers();
  *current = g_CurrentUser.Guid;
  return g_Users;
}

}  // namespace

// Texts are mended as they are read; whatever the first load found is saved, and from that save
// on the table must load back the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x10000) {
    return 0;
  }
  g_sIniFile = ScratchFolder() + "/profiles_fuzz_" + std::to_string(getpid()) + ".ini";
  FILE* out = std::fopen(g_sIniFile.c_str(), "wb");
  if (out == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  const int count = LoadUsers();
  Check(count >= 0 && count <= kMaxUsers && count == g_Users.Count, "count out of range");
  for (int i = 0; i < count; ++i) {
    Check(Within(g_Users.Users[i]), "a text past its length");
  }
  Check(g_CurrentUser.Guid.empty() || FindUserByGuid(g_CurrentUser.Guid.c_str()) != nullptr,
        "the current player is not in the table");
  std::string current = g_CurrentUser.Guid;
  const UserTable first = SaveAndLoad(&current);
  const std::string firstCurrent = current;
  const UserTable second = SaveAndLoad(&current);
  Check(second.Count == first.Count, "the saved table has another count");
  for (int i = 0; i < first.Count; ++i) {
    Check(Same(first.Users[i], second.Users[i]), "a saved profile loads back changed");
  }
  Check(current == firstCurrent, "the saved current player changed");
  UserProfile alone;
  LoadUserProfile(&alone, "User0");
  Check(Within(alone), "a text past its length");
  std::remove(g_sIniFile.c_str());
  return 0;
}
