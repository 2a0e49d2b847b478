/*
 * Checks loading one info item by name from the global resource manager into a CZanInfo. Each
 * parameterised case opens a one-item archive built in memory, gives the info an old record, loads
 * the item and then looks at the result, the records and the captured log. A separate test covers
 * a manager without an archive and an archive without the item. The manager is shared state, so
 * what one test opens must be closed before the next.
 */
#include "foundation/info/ZanInfoRezItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRezMgr.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

struct ItemCase {
  const char* name;
  const char* bytes;
  bool loads;
  const char* line;
};

class ZanInfoRezItemTest : public ::testing::TestWithParam<ItemCase> {
protected:
  // Without this the archive of one case would still be open in the global manager when the next
  // case opens its own.
  void TearDown() override { g_RezMgr.Term(); }
};

// The info starts empty each time: what an earlier read left is gone.
TEST_P(ZanInfoRezItemTest, ReadsTheItemInEitherFormOrSaysWhyNot) {
  // The item is stored as DATA/NOTES.ZNF but asked for as DATA_NOTES.
  const std::vector<uint8_t> archive = rezfix::Archive({{"DATA/NOTES.ZNF", GetParam().bytes}});
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(archive.data(), archive.size()));
  CZanInfo info;
  info.InitDefaults();
  const std::string old = "[old]\nkey=1\n";
  ASSERT_TRUE(info.LoadFromMemory(nullptr, static_cast<int32_t>(old.size()), old.c_str()));
  LogCapture log;
  EXPECT_EQ(ZanLoadInfoRezItem(&info, "DATA_NOTES", "Owner"), GetParam().loads);
  // This holds for the broken XML too: the old records go even when the new ones do not parse.
  EXPECT_EQ(info.FindType("old"), nullptr);
  if (GetParam().loads) {
    EXPECT_STREQ(info.GetRecordString(nullptr, "note", nullptr, "text", ""), "hi");
  }
  // A case that loads has an empty line, which find meets at position 0, so only the failing case
  // really tests the log.
  EXPECT_NE(log.Text().find(GetParam().line), std::string::npos) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Items, ZanInfoRezItemTest,
    ::testing::Values(
        ItemCase{"text", "[note]\ntext=hi\n", true, ""},
        ItemCase{"xml", "<?xml version=\"1.0\"?><zaninfo><note text=\"hi\"/></zaninfo>", true, ""},
        ItemCase{"broken xml", "<?xml version=\"1.0\"?><zaninfo><note text=", false,
                 "Owner: DATA_NOTES does not parse"}),
    ZanNameFromLabel{});

TEST(ZanInfoRezItemMissingTest, WithoutTheArchiveOrTheItem) {
  CZanInfo info;
  LogCapture log;
  g_RezMgr.Term();
  EXPECT_FALSE(ZanLoadInfoRezItem(&info, "DATA_NOTES", "Owner"));
  const std::vector<uint8_t> archive = rezfix::Archive({{"DATA/OTHER.ZNF", "[note]\n"}});
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(archive.data(), archive.size()));
  EXPECT_FALSE(ZanLoadInfoRezItem(&info, "DATA_NOTES", "Owner"));
  g_RezMgr.Term();
  const std::string text = log.Text();
  const std::string line = "Owner: no readable DATA_NOTES";
  // The second search starts one past the first hit, so it succeeds only if both failed loads
  // wrote their own line.
  const size_t first = text.find(line);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find(line, first + 1), std::string::npos) << "a line for each";
}

}  // namespace
