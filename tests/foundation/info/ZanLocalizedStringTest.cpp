/*
 * Checks the lookup of localized strings and the helpers that read typed values from a record or
 * fit a size to an aspect ratio. GetLocalizedString takes its table and its formatter from two
 * global pointers, which the fixture sets before each test and clears afterwards. Its buffer works
 * in both directions: it brings in the default text and carries away the result. The value tests
 * need neither global and work on a local database or on plain numbers.
 */
#include "foundation/info/ZanLocalizedString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanInfoTestFixtures.h"
#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanStringFormatter.h"

namespace {

class ZanLocalizedStringTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The second string is 7 bytes long, since two of its five letters take two bytes each. The
    // literal is split before the "e" because that letter would otherwise be read as another digit
    // of the hex escape.
    ASSERT_TRUE(m_Db.Text("[string]\nID=ZNS_HELLO\nval=Hello {$Name}, {$Count} left\n"
                          "[string]\nID=ZNS_UTF8\nval=Gr\xc3\xbc\xc3\x9f" "e\n"));
    g_pStringTableInfo = &m_Db.info;
    g_pStringFormatterContext = &m_Context;
  }
  // The globals point at members of the fixture, which are destroyed after each test, so they must
  // not keep those addresses.
  void TearDown() override {
    g_pStringTableInfo = nullptr;
    g_pStringFormatterContext = nullptr;
  }

  ZanInfoTestDb m_Db;
  ZanStringFormatterContext m_Context;
};

TEST_F(ZanLocalizedStringTest, FillsVariablesOrFormatsTheDefault) {
  CZanNamedVars vars;
  vars.AddInt32("Count", 3);
  const CZanString name("Ada");
  vars.AddString("Name", &name);
  char buf[64] = "unused";
  // The key is found although it has spaces around it and is in lower case. The default in buf is
  // then ignored.
  EXPECT_TRUE(GetLocalizedString(" zns_hello ", buf, &vars, sizeof buf));
  EXPECT_STREQ(buf, "Hello Ada, 3 left");
  // With an unknown key the buffer's own text is the format. The backslash and the n are two
  // characters here and come out as one newline.
  std::strcpy(buf, "Missing: {$Count}\\n");
  EXPECT_TRUE(GetLocalizedString("ZNS_NONE", buf, &vars, sizeof buf));
  EXPECT_STREQ(buf, "Missing: 3\n");
}

// The size includes the terminator, so 8 is just enough for the 7 bytes. Size 6 leaves room for 5
// bytes, which would split the second two-byte letter, so the text stops after 4. Size 4 likewise
// drops back from 3 bytes to "Gr".
TEST_F(ZanLocalizedStringTest, ShortBufferIsCutAtACharacterAndTerminated) {
  struct Case { int32_t size; const char* want; } cases[] = {
      {9, "Gr\xc3\xbc\xc3\x9f" "e"}, {8, "Gr\xc3\xbc\xc3\x9f" "e"}, {7, "Gr\xc3\xbc\xc3\x9f"},
      {6, "Gr\xc3\xbc"}, {5, "Gr\xc3\xbc"}, {4, "Gr"}, {1, ""}};
  for (const auto& c : cases) {
    char buf[16];
    // The filler shows an overrun: the byte at index size must still be '#' after the call.
    std::memset(buf, '#', sizeof buf);
    buf[0] = '\0';
    EXPECT_TRUE(GetLocalizedString("ZNS_UTF8", buf, nullptr, c.size)) << c.size;
    EXPECT_STREQ(buf, c.want) << c.size;
    EXPECT_EQ(buf[c.size], '#') << c.size;
  }
}

TEST_F(ZanLocalizedStringTest, FailsWithoutTablesOrBuffer) {
  char buf[8] = "x";
  EXPECT_FALSE(GetLocalizedString("ZNS_UTF8", buf, nullptr, 0));
  EXPECT_FALSE(GetLocalizedString("ZNS_UTF8", nullptr, nullptr, 8));
  g_pStringFormatterContext = nullptr;
  EXPECT_FALSE(GetLocalizedString("ZNS_UTF8", buf, nullptr, sizeof buf));
  // The refused calls must leave the caller's text as it was.
  EXPECT_STREQ(buf, "x");
}

// Components missing from the record come from the default. "10 20 30" gives 0a141e and keeps the
// default's top byte 80, while the single number 1 replaces just the first component and leaves
// ffff. In the same way v=7 sets x and takes z from def.
TEST(ZanInfoValueTest, ColorsAndVectorsComeFromTheRecordOrTheDefault) {
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Text("[look]\ncolor=10 20 30\nshort=1\nDirLightDir=0.5 -1 2\nv=7\n"));
  const ZanInfoRecord* r = db.info.FindRecord("look", nullptr, nullptr);
  EXPECT_EQ(ReadInfoColor("color", 0x80ffffffu, r), 0x800a141eu);
  EXPECT_EQ(ReadInfoColor("short", 0x80ffffffu, r), 0x8001ffffu);
  EXPECT_EQ(ReadInfoColor("missing", 0x12345678u, r), 0x12345678u);
  EXPECT_EQ(ReadInfoColor("color", 0x12345678u, nullptr), 0x12345678u);
  ZanVector3 v;
  ReadInfoDirLightDir(&v, nullptr, r);
  EXPECT_EQ(v.x, 0.5f);
  EXPECT_EQ(v.y, -1.0f);
  EXPECT_EQ(v.z, 2.0f);
  const ZanVector3 def{1, 2, 3};
  ReadInfoVector3("v", &v, &def, r);
  EXPECT_EQ(v.x, 7.0f);
  EXPECT_EQ(v.z, 3.0f);
  // Without a default the vector is set to zero, so the 7 left in x by the previous call must go.
  ReadInfoVector3("missing", &v, nullptr, r);
  EXPECT_EQ(v.x, 0.0f);
}

TEST(ZanInfoValueTest, FitSizeToAspectRatioInFloat) {
  // As a float this is slightly more than 4/3, so 1280 divided by it falls just short of 960, and
  // the expected height is 959.
  const float fourThirds = 4.0f / 3.0f;
  struct Case { int32_t w, h; float ratio; bool ok; int32_t wantW, wantH; } cases[] = {
      {1024, 768, 2.0f, true, 1024, 512},
      {1024, 768, 1.0f, true, 768, 768},
      {1280, 1024, fourThirds, true, 1280, 959},
      {1920, 1200, fourThirds, true, 1600, 1200},
      {1024, 768, 0.01f, false, -1, -1},
      {0, 768, 1.0f, false, -1, -1},
      {1024, -1, 1.0f, false, -1, -1},
      {1000, 1, 2.0f, true, 2, 1},
      {1000, 1, 1.0f, false, -1, -1},
      {1024, 768, 200.0f, true, 1024, 5},
      {1024, 768, 900.0f, false, -1, -1},
      {2147483647, 2147483647, 1.0f, false, -1, -1},
      // Sides that floats round up: the answer stays inside the area.
      {33554435, 33554435, 1.0f, true, 33554435, 33554435},
      {16777217, 16777217, 1.0f, true, 16777216, 16777217},
      {33554435, 33554433, 1.0f, true, 33554432, 33554433},
      {1073741823, 1073741823, 1.0f, true, 1073741823, 1073741823},
      {2147483520, 1073741760, 4.0f, true, 2147483520, 536870880},
  };
  for (const auto& c : cases) {
    // Starting both at -1 lets the refused cases prove that a failed call leaves its outputs
    // untouched.
    int32_t w = -1;
    int32_t h = -1;
    EXPECT_EQ(FitSizeToAspectRatio(&w, &h, c.w, c.h, c.ratio, 0.0f, 1000.0f), c.ok)
        << c.w << "x" << c.h << " " << c.ratio;
    EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h << " " << c.ratio;
    EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h << " " << c.ratio;
  }
  int32_t w = 0;
  int32_t h = 0;
  EXPECT_FALSE(FitSizeToAspectRatio(&w, &h, 1024, 768, 0.5f, 0.6f, 3.0f));
  EXPECT_FALSE(FitSizeToAspectRatio(&w, &h, 1024, 768, 3.5f, 0.6f, 3.0f));
  // NaN compares false with both bounds, so a test that only asks "too small or too large?" would
  // let it pass.
  EXPECT_FALSE(FitSizeToAspectRatio(&w, &h, 1024, 768, std::nanf(""), 0.0f, 3.0f));
}

}  // namespace
