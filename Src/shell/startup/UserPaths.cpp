/*
 * Builds and creates the folder paths that start-up settles on. Paths use '/' and folder results
 * end in it, so callers can append a file name directly.
 */
#include "shell/startup/UserPaths.h"

#include <cstdlib>

#include "shell/common/GameGlobals.h"
#include "platform/file/FileSystem.h"

std::string FolderOfPath(const std::string& programPath) {
  const size_t slash = programPath.find_last_of('/');
  // The slash is kept: "/opt/game/run" gives "/opt/game/", and a bare "run" gives "./".
  return slash == std::string::npos ? std::string("./") : programPath.substr(0, slash + 1);
}

bool IsUsableFolderName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

std::string UserDataFolder(const std::string& makerFolder) {
  std::string base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    base = dataHome;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  return base + "/" + makerFolder + "/" + kGameName + "/";
}

bool MakeFolders(const std::string& folder) {
  // Makes one level at each '/' and at the end: "/a/b/" gives "/a", "/a/b", then "/a/b/". Starting
  // at 1 skips the root.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') {
      continue;
    }
    const std::string part = folder.substr(0, at);
    if (!MakeFolder(part)) {
      return false;
    }
  }
  return IsFolder(folder);
}
