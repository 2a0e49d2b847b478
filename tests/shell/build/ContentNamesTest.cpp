#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentPackFixture.h"
#include "foundation/string/ZanAsciiCase.h"

namespace {

// Every name the program's sources spell out for an archive item, image set, sound, animation,
// string, state folder or layout type, as a literal or a format.
std::set<std::string> NamesInSources() {
  static const std::regex kLiteral(
      "\"((?:GAME|TITLE|LOGO|LOGO2|LOADING|PLAY|PATCH|SCORES|DIALOGS|WIDESCREEN|MUSIC|CARGO|SHIPS|"
      "DEDER|AMBIENTS|INFO|SPECIALS|PAGES|ZNS|MSG)_[A-Za-z0-9_%]*)\"");
  std::set<std::string> names;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(ContentPack::SourcePath("Src"))) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
      continue;
    }
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), kLiteral), end; it != end; ++it) {
      names.insert((*it)[1].str());
    }
  }
  return names;
}

// A format's conversions as the texts they may stand for.
std::regex FormatPattern(const std::string& format) {
  static const std::regex kConversion("%0?[0-9]*[sid]");
  std::string pattern;
  std::sregex_token_iterator it(format.begin(), format.end(), kConversion, {-1, 0});
  for (std::sregex_token_iterator end; it != end; ++it) {
    const std::string part = *it;
    if (part.empty()) {
      continue;
    }
    if (part[0] == '%') {
      pattern += part.back() == 's' ? "[A-Za-z0-9_]+" : "[0-9]+";
    } else {
      pattern += part;
    }
  }
  return std::regex(pattern, std::regex::icase);
}

// What a name may be: an item of the manifest, a numbered frame item of a folder, or a folder
// that holds some item (the global and state roots the game loads whole).
std::vector<std::string> KnownNames(const ContentManifest& manifest) {
  std::vector<std::string> known;
  std::set<std::string> folders;
  for (const ContentItem& item : manifest.Items()) {
    known.push_back(item.sName);
    for (int32_t frame : item.Frames) {
      if (item.sKind == "folder") {
        char number[16];
        std::snprintf(number, sizeof(number), "%02d", frame);
        known.push_back(item.sName + "_" + item.Param("item") + number);
      }
    }
    if (item.sKind == "string" || item.sKind == "font" || item.sKind == "key" ||
        item.sKind == "state") {
      continue;
    }
    // An image set is itself a folder of frames, which the lazy loaders open by name.
    std::string path = ContentArchivePath(item) + (item.sKind == "set" ? "/" : "");
    for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
      std::string folder = path.substr(0, at);
      for (char& c : folder) {
        c = c == '/' ? '_' : c;
      }
      folders.insert(folder);
    }
  }
  known.insert(known.end(), folders.begin(), folders.end());
  return known;
}

TEST(ContentNamesTest, EveryNameTheSourcesLoadIsInTheManifest) {
  ContentManifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.Load(ContentPack::SourcePath("content/manifest.znf"), &error)) << error;
  const std::vector<std::string> known = KnownNames(manifest);
  const std::set<std::string> names = NamesInSources();
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    bool found = false;
    if (name.find('%') == std::string::npos) {
      for (const std::string& k : known) {
        found = found || ZanAsciiEqualNoCase(k, name);
      }
    } else {
      const std::regex pattern = FormatPattern(name);
      for (const std::string& k : known) {
        found = found || std::regex_match(k, pattern);
      }
    }
    EXPECT_TRUE(found) << name << " is named in Src/ but not in content/manifest.znf";
  }
}

}  // namespace
