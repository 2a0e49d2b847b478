#include "foundation/info/ZanInfoTextStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"

namespace {

// A text of the given length whose characters say where they sit, so a copy overwritten by a
// later one is seen.
std::string Text(size_t length, char seed) {
  std::string text(length, ' ');
  for (size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char>('a' + (seed + i) % 26);
  }
  return text;
}

struct StoreCase {
  const char* name;
  std::vector<size_t> lengths;
};

// Lengths around every block size (1 KB doubling up to 64 KB, a quarter of that, and beyond),
// after stores that leave the block being filled empty, part-used, grown, or nearly full.
std::vector<StoreCase> Cases() {
  const std::vector<size_t> probes = {0,    1,     1022,  1023,  1024,  1025,  2047,  2048,
                                      2049, 4000,  4095,  4096,  4097,  8191,  8192,  8193,
                                      16383, 16384, 16385, 32767, 32768, 65535, 65536, 65537,
                                      100000};
  const std::vector<std::pair<const char*, std::vector<size_t>>> befores = {
      {"Fresh", {}},
      {"AfterOne", {10}},
      {"NearlyFull", {1000}},
      {"GrownTo8K", {1000, 2000, 4000, 8000}},
      {"GrownTo64K", {1000, 2000, 4000, 8000, 16000, 16000, 16000, 16000, 16000}},
      {"AfterOwnBlock", {10, 20000}},
  };
  std::vector<StoreCase> cases;
  for (const auto& [name, before] : befores) {
    StoreCase c{name, before};
    for (size_t probe : probes) {
      c.lengths.push_back(probe);
      c.lengths.push_back(3);
    }
    cases.push_back(c);
  }
  return cases;
}

class ZanInfoTextStoreTest : public testing::TestWithParam<StoreCase> {};

// Every text reads back whole after all the others were stored (an overrun shows as a changed
// text here and as a heap overflow under the address checker).
TEST_P(ZanInfoTextStoreTest, EveryTextFitsItsBlock) {
  ZanInfoTextStore store;
  std::vector<std::string> wanted;
  std::vector<const char*> stored;
  for (size_t length : GetParam().lengths) {
    wanted.push_back(Text(length, static_cast<char>(wanted.size())));
    stored.push_back(store.Store(wanted.back()));
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    ASSERT_EQ(std::strlen(stored[i]), wanted[i].size()) << "text " << i;
    EXPECT_EQ(std::string(stored[i]), wanted[i]) << "text " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ZanInfoTextStoreTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<StoreCase>& info) {
                           return std::string(info.param.name);
                         });

// A text-form value of a few thousand characters after a short one, as an override file may hold.
TEST(ZanInfoTextStoreFileTest, LongValueInTextFormReadsBackWhole) {
  const std::string value = Text(4000, 0);
  const std::string text = "[String]\nID=short\nval=" + value + "\n";
  CZanInfo info;
  info.InitDefaults();
  info.ParseText(text.data(), static_cast<int32_t>(text.size()), nullptr);
  const char* got = info.GetRecordString("ID", "String", "short", "val", nullptr);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::string(got), value);
}

}  // namespace
