/*
 * Splits command lines into tokens and checks the readers that pick switches out of them, along
 * with the parsers for colours and number lists. Most readers report success in their return value
 * and write the result through a pointer. The resolution and aspect ratio readers write to the
 * global window size instead, so the tests set it before each row and reset it at the end.
 */
#include "foundation/info/ZanCommandLine.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/string/ZanParser.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "foundation/string/ZanString.h"

namespace {

// Tokens of one command line, parsed as the game's start-up parses them.
struct CommandLine {
  explicit CommandLine(const char* text) : line(text) {
    tokens = TokenizeCommandLine(&parser, &line);
  }
  CZanString line;
  CZanParserToZanCollectionList parser;
  CZanCollectionList* tokens = nullptr;
};

std::string Utf8(const CZanString& s) {
  char buf[256];
  return s.GetUtf8(buf, sizeof buf);
}

TEST(ZanCommandLineTest, JoinsArgumentsAfterTheProgramName) {
  const char* argv[] = {"quorvane", "-RESOLUTION=800x600", "/crudeznms"};
  EXPECT_EQ(ZanJoinCommandLine(3, argv), "-RESOLUTION=800x600 /crudeznms");
  EXPECT_EQ(ZanJoinCommandLine(1, argv), "");
  EXPECT_EQ(TokenizeCommandLine(nullptr, nullptr), nullptr);
  CommandLine cmd("  a\tbc\n");
  EXPECT_EQ(cmd.tokens->GetCount(), 2);
}

// A switch starts with one dash or slash, and its value follows the first colon or equals sign, so
// "v=w" stays whole. "-NAM:1" is another name and the search goes on, but a matching "-NAME:"
// without a value ends it, and the later token is not used.
TEST(ZanCommandLineTest, SwitchValueIsDecidedByTheFirstMatchingToken) {
  struct Case { const char* line; bool found; const char* value; } cases[] = {
      {"-NAME:value", true, "value"},      {"x /name=v=w", true, "v=w"},
      {"-NAME: -NAME:later", false, ""},   {"-NAMEX:1", false, ""},
      {"-NAM:1 -NAME=2", true, "2"},       {"NAME:1", false, ""},
      {"-NAME", false, ""},                {"--NAME:1", false, ""},
  };
  for (const auto& c : cases) {
    CommandLine cmd(c.line);
    CZanString value;
    EXPECT_EQ(GetCmdLineSwitchValue("NAME", cmd.tokens, &value), c.found) << c.line;
    EXPECT_EQ(Utf8(value), c.value) << c.line;
  }
}

// The switch readers on their edge cases, one row each: the line, the reader, what it returns
// and the window size it leaves (from a start of 1 x 1).
TEST(ZanCommandLineTest, SwitchReadersEdgeCases) {
  enum Reader { kIntWidth, kResolution, kAspect, kCrude };
  // For the width reader, a is the number it leaves; for the two window readers, a and b are width
  // and height. A width of 100 is raised to 128 and 4000 is lowered to the limit 1600. For 4:3 in
  // 1920 x 1200 the full width would need a height of 1440, so the height limit decides and gives
  // 1600 x 1200. A ratio of 2 fits the full width and gives 1920 x 960.
  struct Case { const char* line; Reader reader; bool ok; int32_t a; int32_t b; } cases[] = {
      {"-ASPECTMAXWIDTH:100", kIntWidth, true, 128, 0},
      {"/aspectmaxwidth=4000", kIntWidth, true, 1600, 0},
      {"-ASPECTMAXWIDTH:", kIntWidth, false, 7, 0},
      {"-ASPECTMAXWIDTH:1000", kIntWidth, true, 1000, 0},
      {"-RESOLUTION=1024X768", kResolution, true, 1024, 768},
      {"-RESOLUTION:5000x-3", kResolution, true, 1920, 0},
      {"-RESOLUTION:800", kResolution, false, 1, 1},
      {"-RESOLUTION:8x6x4", kResolution, false, 1, 1},
      {"-ASPECTRATIO:4:3", kAspect, true, 1600, 1200},
      {"-ASPECTRATIO=2", kAspect, true, 1920, 960},
      {"-ASPECTRATIO=0.2", kAspect, false, 1, 1},
      {"-ASPECTRATIO=4:0", kAspect, false, 1, 1},
      {"-ASPECTRATIO=3.5", kAspect, false, 1, 1},
      {"-CRUDEZNMS", kCrude, true, 0, 0},
      {"/crudeznms", kCrude, true, 0, 0},
      {"-C", kCrude, false, 0, 0},
      {"-CRUDEZNMSX", kCrude, false, 0, 0},
  };
  for (const auto& c : cases) {
    CommandLine cmd(c.line);
    g_nWindowWidth = 1;
    g_nWindowHeight = 1;
    // The 7 is a marker: it must still be there when the switch has no usable value.
    int32_t number = 7;
    switch (c.reader) {
      case kIntWidth:
        EXPECT_EQ(GetCmdLineIntSwitch("ASPECTMAXWIDTH", cmd.tokens, &number, 1600), c.ok);
        EXPECT_EQ(number, c.a) << c.line;
        break;
      case kResolution:
        EXPECT_EQ(ReadResolutionSwitch(cmd.tokens, 1920, 1080), c.ok) << c.line;
        EXPECT_EQ(g_nWindowWidth, c.a) << c.line;
        EXPECT_EQ(g_nWindowHeight, c.b) << c.line;
        break;
      case kAspect:
        EXPECT_EQ(ReadAspectRatioSwitch(cmd.tokens, 1920, 1200, 0.33333f, 3.0f), c.ok) << c.line;
        EXPECT_EQ(g_nWindowWidth, c.a) << c.line;
        EXPECT_EQ(g_nWindowHeight, c.b) << c.line;
        break;
      case kCrude:
        EXPECT_EQ(HasCrudeZnmsSwitch(cmd.tokens), c.ok) << c.line;
        break;
    }
  }
  // These switches are well formed, so the failures come from the limits passed in. A maximum of
  // 127 lies below the smallest width of 128.
  CommandLine cmd("-ASPECTMAXWIDTH:200 -RESOLUTION:10x10 -ASPECTRATIO:1");
  int32_t number = 7;
  EXPECT_FALSE(GetCmdLineIntSwitch("ASPECTMAXWIDTH", cmd.tokens, &number, 127));
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(ReadResolutionSwitch(cmd.tokens, -1, 100));
  EXPECT_FALSE(ReadAspectRatioSwitch(cmd.tokens, 19, 1200, 0.3f, 3.0f));
  // The window size is global, so it is put back for tests that run later in the same process.
  ZanResetStartupGlobals();
}

TEST(ZanCommandLineTest, NumberListsReplaceTheDefaultsTheyReach) {
  uint32_t color = 0;
  const CZanString two("10 20");
  // Two numbers replace red and green, 10 as 0a and 20 as 14, while blue and alpha keep the
  // default. The result is written even though false reports that fewer than three were found.
  EXPECT_FALSE(ParseColor(&two, 0x80ffffffu, &color));
  EXPECT_EQ(color, 0x800a14ffu);
  const CZanString three("300\t-5 7 99");
  // 300 is held at ff and -5 at 00, and the fourth number is ignored, so alpha still comes from
  // the default.
  EXPECT_TRUE(ParseColor(&three, 0x11000000u, &color));
  EXPECT_EQ(color, 0x11ff0007u);

  const ZanVector3 def{1.0f, 2.0f, 3.0f};
  ZanVector3 v;
  const CZanString partial("0.5");
  EXPECT_FALSE(ParseVector3(&def, &partial, &v));
  EXPECT_EQ(v.x, 0.5f);
  EXPECT_EQ(v.y, 2.0f);
  EXPECT_EQ(v.z, 3.0f);
  const CZanString full("-1 0.25 8 9");
  EXPECT_TRUE(ParseVector3(nullptr, &full, &v));
  EXPECT_EQ(v.z, 8.0f);
  // With neither text nor default the vector becomes zero, replacing the -1 left in x by the call
  // before.
  EXPECT_FALSE(ParseVector3(nullptr, nullptr, &v));
  EXPECT_EQ(v.x, 0.0f);

  float four[4];
  const float def4[4] = {1, 2, 3, 4};
  EXPECT_TRUE(ParseFloat4(def4, &full, four));
  EXPECT_EQ(four[3], 9.0f);
  // The single number replaces the first element and the others return to the defaults, so the 9
  // from the previous call is gone.
  EXPECT_FALSE(ParseFloat4(def4, &partial, four));
  EXPECT_EQ(four[0], 0.5f);
  EXPECT_EQ(four[3], 4.0f);
}

}  // namespace
