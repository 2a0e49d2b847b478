/*
 * Generates each content family twice from the same manifest and compares the results file by
 * file. The list of families is read from the manifest when gtest registers the parameterized
 * tests, so a family added there gets its own test without a change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentPackFixture.h"
#include "contentgen/ContentFamily.h"
#include "support/TestNames.h"

namespace {

// The checked-in and absent families are left out, since the test runs the generator on each name
// returned. EXPECT is used because ASSERT cannot appear in a function that returns a value.
std::vector<std::string> GeneratedFamilies() {
  ContentManifest manifest;
  std::string error;
  EXPECT_TRUE(manifest.Load(ContentPack::SourcePath("content/manifest.znf"), &error)) << error;
  std::vector<std::string> families;
  for (const std::string& family : manifest.Families()) {
    if (family != kContentCheckedInFamily && family != kContentAbsentFamily) {
      families.push_back(family);
    }
  }
  return families;
}

class ContentPackDeterminismTest : public ::testing::TestWithParam<std::string> {};

// A family made twice in one process gives the same files byte for byte: no clock, no
// addresses, no state carried from one run to the next.
TEST_P(ContentPackDeterminismTest, AFamilyMadeTwiceIsTheSameBytes) {
  ContentManifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.Load(ContentPack::SourcePath("content/manifest.znf"), &error)) << error;
  ContentContext context;
  context.sMainDir = ContentPack::SourcePath("content/main");
  context.sSrcDir = ContentPack::SourcePath("content/src");
  ASSERT_TRUE(context.Text.Init(context.sMainDir + "/info/game.znf", &error)) << error;
  ContentFiles first, second;
  ASSERT_TRUE(ContentMakeFamily(manifest, GetParam(), context, first, &error)) << error;
  ASSERT_TRUE(ContentMakeFamily(manifest, GetParam(), context, second, &error)) << error;
  ASSERT_FALSE(first.empty());
  // With equal counts, finding each path of the first run in the second proves that the two sets
  // of paths are the same.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [path, bytes] : first) {
    EXPECT_TRUE(second.count(path) == 1 && second.at(path) == bytes) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(, ContentPackDeterminismTest, ::testing::ValuesIn(GeneratedFamilies()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return ZanTestName(info.param);
                         });

}  // namespace
