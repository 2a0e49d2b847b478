/*
 * Tests loading a character map from text into the table that g_CharTranslationTable points to.
 * The fixture supplies an identity table, loads the text through a fake resource store and
 * collects the entries that changed, so a case lists just the mappings it expects.
 */
#include "foundation/string/ZanCharTranslation.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/rez/FakeRez.h"

namespace {

class ZanCharTranslationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Starting from the identity makes a mapping visible as an entry that differs from its index;
    // a line mapping a character to itself would not show up.
    for (int32_t i = 0; i < kCharTranslationEntries; ++i) {
      m_Table[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
    }
    g_CharTranslationTable = m_Table.data();
  }
  // The global points into this fixture's vector, so it must be cleared before the vector is
  // destroyed.
  void TearDown() override { g_CharTranslationTable = nullptr; }

  // Loads text and returns the entries that no longer map to themselves.
  std::vector<std::pair<uint16_t, uint16_t>> LoadChanges(const std::string& text) {
    m_Rez.Add("CHARS.TXT", text);
    EXPECT_TRUE(LoadCharTranslationTable("CHARS.TXT", m_Rez));
    std::vector<std::pair<uint16_t, uint16_t>> changes;
    for (int32_t i = 0; i < kCharTranslationEntries; ++i) {
      if (m_Table[static_cast<size_t>(i)] != i) {
        changes.emplace_back(static_cast<uint16_t>(i), m_Table[static_cast<size_t>(i)]);
      }
    }
    return changes;
  }

  std::vector<uint16_t> m_Table = std::vector<uint16_t>(kCharTranslationEntries);
  CFakeRez m_Rez;
};

using Changes = std::vector<std::pair<uint16_t, uint16_t>>;

struct TableCase {
  const char* text;
  Changes changes;
};

TEST_F(ZanCharTranslationTest, LinesTable) {
  // In "z0yx00g41,,0x0042" the z, y, g and second comma are passed over, which leaves
  // 0x0041,0x0042. A line break is different: it ends the line, so "0x0050,0x005" does not pick up
  // the 1 that follows.
  const TableCase cases[] = {
      {"0x00C4 , 0x0041\n", {{0x00C4, 0x0041}}},
      {"0X00e4,0X0061", {{0x00E4, 0x0061}}},
      {"0x00C5,0x0041 trailing text 0x0001,0x0002\n", {{0x00C5, 0x0041}}},
      {"\t0x00d6,\t0x004F\r\n0x00dc,0x0055\r\n", {{0x00D6, 0x004F}, {0x00DC, 0x0055}}},
      // Characters that do not fit their place are skipped.
      {"z0yx00g41,,0x0042", {{0x0041, 0x0042}}},
      {"0xffff,0x0000", {{0xFFFF, 0x0000}}},
      // A line cut short maps nothing, and the next line starts afresh.
      {"0x0050,0x005\n1,0x0052\n0x0060,0x0061", {{0x0060, 0x0061}}},
      // The last line may end without a line break but not in mid-number.
      {"0x0070,0x0071\n0x0072,0x00", {{0x0070, 0x0071}}},
      {"; comment\n\n", {}},
  };
  for (const auto& c : cases) {
    // The framework calls SetUp once per test, not per row. Without this reset the 0x00C4 entry
    // set by the first row would still be reported by the second.
    SetUp();
    EXPECT_EQ(LoadChanges(c.text), c.changes) << c.text;
  }
}

TEST_F(ZanCharTranslationTest, ReadsThroughOneAllocatingLoad) {
  LoadChanges("0x0041,0x0042\n");
  EXPECT_EQ(m_Rez.m_nLoads, 1);
}

TEST_F(ZanCharTranslationTest, FailuresAreClean) {
  EXPECT_FALSE(LoadCharTranslationTable("MISSING.TXT", m_Rez));
  EXPECT_FALSE(LoadCharTranslationTable(nullptr, m_Rez));
  m_Rez.Add("EMPTY.TXT", "");
  EXPECT_FALSE(LoadCharTranslationTable("EMPTY.TXT", m_Rez));
  m_Rez.Add("CHARS.TXT", "0x0041,0x0042\n");
  // With no table to fill, even well-formed text must fail.
  g_CharTranslationTable = nullptr;
  EXPECT_FALSE(LoadCharTranslationTable("CHARS.TXT", m_Rez));
  // Four calls fail but three loads are counted, so one call is turned away without a counted
  // load.
  EXPECT_EQ(m_Rez.m_nLoads, 3);
}

}  // namespace
