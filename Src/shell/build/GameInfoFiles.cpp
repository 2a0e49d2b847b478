/*
 * Fills g_GameInfo in three steps: the fixed list of info files, the texts of the chosen language,
 * and the character translation table. LoadGameInfoFiles has to run first, because the other two
 * take the language name and the table's version range and file from records in that store.
 * Nothing is returned to the caller; failures show only in the log.
 */
#include "shell/build/GameInfoFiles.h"

#include <string>

#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanCharTranslation.h"
#include "shell/common/ShellLog.h"

std::string g_sLanguage = "english";
bool g_bEnglish = true;

namespace {

constexpr const char* kInfoFiles[] = {"game.znf",     "build.znf",    "config.znf",  "partner.znf",
                                      "localize.znf", "ingamead.znf", "language.znf"};
// With a longer exePath the second disk try for partner.znf is skipped and the archive is used.
constexpr size_t kMaxPartnerPathBase = 240;

void LogParseFailure(const std::string& name) {
  LogPrintf("CZanInfo::Load : ERROR!!! Failed to process data! file name = %s pRez = %p "
            "sMetaFile = %s\n",
            name.c_str(), static_cast<void*>(nullptr), "(null)");
}

// True when the disk file was read with some length and parsed; a read file that does not
// parse is logged.
bool LoadDiskFile(const std::string& path) {
  std::string text;
  // An empty file is treated like a missing one: nothing is logged and the caller goes on to its
  // next source.
  if (!ZanReadWholeFile(path.c_str(), text) || text.empty()) {
    return false;
  }
  if (g_GameInfo.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.c_str())) {
    return true;
  }
  LogParseFailure(path);
  return false;
}

bool LoadArchiveFile(const std::string& name, const char* metaFile) {
  return g_GameInfo.Load(("info\\" + name).c_str(), &g_RezWrap, metaFile);
}

// Whether the archives hold an item with some bytes. A language's meta file is optional, and
// asking the info store for a missing one would log a parse failure on every start.
bool ArchivesHold(const std::string& item) {
  // No buffer is passed, as only the size matters. It starts at -1, so a size that was never
  // filled in fails the test.
  int32_t size = -1;
  return g_RezWrap.Load(item.c_str(), nullptr, &size, nullptr, nullptr) && size > 0;
}

// The language names the files "lang-<name>.znf" on disk and in the archives, so it must not
// reach into another folder.
bool IsPlainLanguageName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

void LoadInfoFile(const std::string& name, const std::string& exePath) {
  bool fromDisk = LoadDiskFile(name);
  // Only partner.znf gets a second disk try, in the executable's folder.
  if (!fromDisk && name == "partner.znf" && exePath.size() <= kMaxPartnerPathBase) {
    fromDisk = LoadDiskFile(exePath + name);
  }
  if (name == "language.znf" && fromDisk) {
    LogPrintf("loaded info\\language.znf from file in exe directory\n");
  }
  if (fromDisk) {
    return;
  }
  const bool loaded = LoadArchiveFile(name, nullptr);
  if (name == "language.znf") {
    LogPrintf(loaded ? "loaded info\\language.znf\n" : "failed to load info\\language.znf\n");
  }
}

}  // namespace

void LoadGameInfoFiles(const std::string& exePath) {
  for (const char* name : kInfoFiles) {
    LoadInfoFile(name, exePath);
  }
}

// Tries four sources and stops at the first that loads. For "french" these are meta-french.znf on
// disk, lang-french.znf on disk, info\meta-french.znf in the archives, and last
// info\lang-french.znf without a meta file.
void LoadGameLanguageFiles() {
  g_sLanguage = std::string(g_GameInfo.GetRecordString(nullptr, "language", nullptr, "default",
                                                       "english"))
                    .substr(0, 1023);
  // Checked before g_bEnglish and the file names are derived, so that the fallback reaches all of
  // them.
  if (!IsPlainLanguageName(g_sLanguage)) {
    LogPrintf("The language name (%s) is not a plain file name; english is used.\n",
              g_sLanguage.c_str());
    g_sLanguage = "english";
  }
  // Case is ignored here but kept in the file names: "English" sets the flag and still looks for
  // lang-English.znf.
  g_bEnglish = ZanAsciiEqualNoCase(g_sLanguage, "english");
  const std::string file = "lang-" + g_sLanguage + ".znf";
  const std::string infoFile = "info\\" + file;
  const std::string diskMeta = "meta-" + g_sLanguage + ".znf";
  std::string text;
  // The text read here only proves that the meta file exists and is not empty; Load gets the
  // file's name, not this text.
  if (ZanReadWholeFile(diskMeta.c_str(), text) && !text.empty() &&
      g_GameInfo.Load(infoFile.c_str(), nullptr, diskMeta.c_str())) {
    LogPrintf("loaded %s section from meta file %s in exe directory\n", infoFile.c_str(),
              diskMeta.c_str());
    return;
  }
  if (LoadDiskFile(file)) {
    LogPrintf("loaded %s from file in exe directory\n", file.c_str());
    return;
  }
  const std::string meta = "info\\meta-" + g_sLanguage + ".znf";
  if (ArchivesHold(meta) && LoadArchiveFile(file, meta.c_str())) {
    LogPrintf("loaded %s section from meta file %s\n", infoFile.c_str(), meta.c_str());
    return;
  }
  const bool loaded = LoadArchiveFile(file, nullptr);
  LogPrintf(loaded ? "loaded %s\n" : "failed to load %s\n", infoFile.c_str());
}

void LoadGameTranslationTable(int osVersion) {
  const int32_t low =
      g_GameInfo.GetRecordInt("TRANSLATIONTABLE", nullptr, nullptr, "VERSION_LOW", 0);
  const int32_t high =
      g_GameInfo.GetRecordInt("TRANSLATIONTABLE", nullptr, nullptr, "VERSION_HIGH", 0);
  const std::string file =
      std::string(g_GameInfo.GetRecordString(nullptr, "TRANSLATIONTABLE", nullptr, "FILE", ""))
          .substr(0, 1022);
  LogPrintf("translation table low = %i high = %i file = %s\n", low, high, file.c_str());
  // Both ends of the range count: with low 4 and high 5, version 5 goes on and version 6 returns.
  // Without an entry the file name is empty, which ends it as well.
  if (osVersion < low || osVersion > high || file.empty()) {
    return;
  }
  // Static because g_CharTranslationTable keeps pointing at it after the return. Each code first
  // maps to itself, so the table changes no character before the file is loaded.
  static uint16_t s_Table[kCharTranslationEntries];
  for (int32_t i = 0; i < kCharTranslationEntries; ++i) {
    s_Table[i] = static_cast<uint16_t>(i);
  }
  // Set before the load and not taken back here when the load fails; a failure is only logged.
  g_CharTranslationTable = s_Table;
  LogPrintf(LoadCharTranslationTable(file.c_str()) ? "Translation table loaded successfully.\n"
                                                   : "Translation table failed to load!\n");
}
