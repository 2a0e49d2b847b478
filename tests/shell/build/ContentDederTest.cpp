#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "contentgen/ContentManifest.h"
#include "foundation/info/ZanInfo.h"
#include "presentation/deder/DederMgr.h"

namespace {

// Each eye-deder set of the content tree, read as the game reads it: every record a kind the
// game makes, every picture a set the manifest packs, every named path one the set's paths
// file holds, every planet small enough for the camera to see whole.
class ContentDederTest : public ::testing::TestWithParam<const char*> {
protected:
  static void Read(const std::string& file, CZanInfo* info) {
    std::string text;
    const std::string path = std::string(ZAN_SOURCE_DIR) + "/content/main/DEDER/" + file;
    ASSERT_TRUE(ZanReadWholeFile(path.c_str(), text)) << file;
    info->InitDefaults();
    ASSERT_TRUE(info->LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.c_str()))
        << file;
  }
};

TEST_P(ContentDederTest, EveryRecordIsOneTheGameShows) {
  ContentManifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.Load(std::string(ZAN_SOURCE_DIR) + "/content/manifest.znf", &error))
      << error;
  std::set<std::string> sets;
  for (const ContentItem& item : manifest.Items()) {
    if (item.sKind == "set") {
      sets.insert(item.sName);
    }
  }
  CZanInfo paths;
  Read(std::string(GetParam()) + "/PATHS.znf", &paths);
  CZanInfo deder;
  Read(std::string(GetParam()) + "/DEDER.znf", &deder);
  CDederMgr mgr;
  int records = 0;
  for (const auto& type : deder.GetTypes()) {
    std::unique_ptr<CDederBase> made(mgr.CreateDeder(type->GetName()));
    EXPECT_NE(made, nullptr) << type->GetName();
    for (const ZanInfoRecord* record : type->GetRecords()) {
      ++records;
      for (const char* key : {"ImageSet", "PreDraw", "PostDraw"}) {
        std::string value = record->GetString(key, "");
        value = value.substr(0, value.find(' '));
        EXPECT_TRUE(value.empty() || sets.count(value) == 1) << key << " " << value;
      }
      const char* path = record->GetString("Path", nullptr);
      EXPECT_TRUE(path == nullptr || paths.FindType(path) != nullptr) << path;
      EXPECT_LE(record->GetFloat("SphereRadius", 0.0f), 2.5f);
    }
  }
  EXPECT_GT(records, 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, ContentDederTest,
                         ::testing::Values("MOON", "MARS", "JUPITER", "SATURN", "NEPTUNE",
                                           "PLUTO", "BLACKHOLE", "ZANDREX"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
