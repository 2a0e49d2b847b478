/*
 * Opens the main resource archive and adds the optional ones to the same g_RezMgr. Each function
 * walks its candidates in order and stops at the first that works.
 */
#include "shell/build/GameArchives.h"

#include "foundation/rez/ZanRezMgr.h"
#include "platform/file/FileSystem.h"

namespace {

constexpr const char* kResName = "VIREZADUVUVUZIV";

bool AddFile(const std::string& path) {
  return RegularFileSize(path).has_value() && g_RezMgr.AddRezFile(path.c_str());
}

// The || chain stops at the first success, so no more than one candidate is added. A null resource
// ends the search after the two files.
bool AddFirst(const std::string& first, const std::string& second, const char* resource) {
  return AddFile(first) || AddFile(second) ||
         (resource != nullptr && g_RezMgr.AddRezFileFromResource(resource));
}

}  // namespace

// The names are appended directly to exePath, so it must end with a separator.
bool OpenMainArchive(const std::string& exePath) {
  for (const std::string& path :
       {exePath + kResName + ".rez", exePath + "MAIN.REZ" + ".rez"}) {
    if (RegularFileSize(path).has_value() && g_RezMgr.Open(path.c_str())) {
      return true;
    }
  }
  return false;
}

bool OpenPartnerArchive(const std::string& exePath) {
  return AddFirst(exePath + kResName + "p.rez", exePath + "partner.rez", "PARTNER");
}

bool OpenLocalizeArchive(const std::string& exePath) {
  return AddFirst(exePath + kResName + "l.rez", exePath + "localize.rez", "VirezaduVuvuzivL");
}

bool OpenExtraArchive(const std::string& exePath) {
  return AddFirst(exePath + kResName + "e.rez", exePath + "extra.rez", "EXTRA");
}
