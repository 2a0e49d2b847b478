/*
 * Checks the static readers of ZanZnm that turn script bytes into lines, lines into tokens, and
 * tokens into integers, flags, colours, rectangles and keywords. The two helpers drain a reader
 * into a vector by handing the same position back until it reports false. Tests with many inputs
 * walk a table and print the input on a mismatch. The last test covers how a file name selects a
 * decoder and a fallback name.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "graphics/picture/ZanPicture.h"
#include "graphics/znm/ZanZnm.h"

namespace {

// ReadLine moves pos past what it consumed, and the loop relies on it returning false at the end
// of the data. Blank and comment-only lines yield nothing, so "#" alone gives an empty vector and
// not one empty string.
std::vector<std::string> Lines(const std::string& data) {
  std::vector<std::string> lines;
  size_t pos = 0;
  char line[ZanZnm::kLineCapacity];
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  while (ZanZnm::ReadLine(bytes, data.size(), &pos, line)) {
    lines.emplace_back(line);
  }
  return lines;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  size_t pos = 0;
  char token[ZanZnm::kLineCapacity];
  while (ZanZnm::ReadToken(line.c_str(), &pos, token)) {
    tokens.emplace_back(token);
  }
  return tokens;
}

using Strings = std::vector<std::string>;

TEST(ZanZnmReadTest, DataToCommandLines) {
  struct Case {
    std::string data;
    Strings lines;
  };
  // An overlong line is split, not cut: 1030 characters come back as a piece of 1023 and a piece
  // of 7.
  const std::string longLine(1030, 'x');
  // The explicit length 3 keeps the embedded zero byte, which ends a line as a line break does. A
  // comment mark cuts the line even between quotes, and the blank before it stays, as in "next ".
  const Case cases[] = {
      {"fill 1\r\nfill 2\rfill 3\nfill 4", {"fill 1", "fill 2", "fill 3", "fill 4"}},
      {std::string("a\0b", 3), {"a", "b"}},
      {"  \t lead\n\n\n", {"lead"}},
      {"# only a comment\nnext", {"next"}},
      {"   # indented comment\n  next # trailing", {"next "}},
      {"fill \"a # b\"", {"fill \"a "}},
      {"a\\b # c", {"a\\b # c"}},
      {"#", {}},
      {longLine, {std::string(1023, 'x'), std::string(7, 'x')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.data), c.lines) << c.data.substr(0, 40);
  }
}

TEST(ZanZnmReadTest, LineToTokens) {
  struct Case {
    std::string line;
    Strings tokens;
  };
  // A closing quote ends the token, so "a b"c gives two, while an opening quote inside a word does
  // not, so ab"c d" gives one. A backslash takes the next character as it is, without C escapes:
  // \n is the letter n.
  const Case cases[] = {
      {"a  b\tc", {"a", "b", "c"}},
      {"\"a b\"c", {"a b", "c"}},
      {"ab\"c d\"", {"abc d"}},
      {"a\\ b \\\"q\\\\", {"a b", "\"q\\"}},
      {"a\\#b", {"a#b"}},
      {"\\n", {"n"}},
      {"\"\" x", {"", "x"}},
      {"tail\\", {"tail"}},
      {"   ", {}},
      {"\"open to the end", {"open to the end"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
  }
}

TEST(ZanZnmReadTest, IntegersFollowAtoiAndSaturate) {
  struct Case {
    const char* token;
    int32_t value;
  };
  // 2147483648 is one past INT32_MAX and holds at the limit instead of wrapping to a negative
  // number. Text without leading digits gives 0.
  const Case cases[] = {{"12", 12},
                        {"-7", -7},
                        {"+3", 3},
                        {" 5", 5},
                        {"12abc", 12},
                        {"abc", 0},
                        {"", 0},
                        {"-", 0},
                        {"2147483647", INT32_MAX},
                        {"2147483648", INT32_MAX},
                        {"99999999999999999999", INT32_MAX},
                        {"-2147483648", INT32_MIN},
                        {"-99999999999999999999", INT32_MIN}};
  for (const Case& c : cases) {
    EXPECT_EQ(ZanZnm::ParseInt(c.token), c.value) << c.token;
  }
}

TEST(ZanZnmReadTest, ScalarReaders) {
  size_t pos = 0;
  int32_t i = 0;
  uint8_t byte = 0;
  bool flag = false;
  const char* line = "300 -4 TRUE fAlSe yes 7";
  // One position runs through the calls, so the reads must follow the order of the words. 300 is
  // held to 255 and -4 to 0.
  ASSERT_TRUE(ZanZnm::ReadByte(line, &pos, &byte));
  EXPECT_EQ(byte, 255);
  ASSERT_TRUE(ZanZnm::ReadByte(line, &pos, &byte));
  EXPECT_EQ(byte, 0);
  ASSERT_TRUE(ZanZnm::ReadBool(line, &pos, &flag));
  EXPECT_TRUE(flag);
  ASSERT_TRUE(ZanZnm::ReadBool(line, &pos, &flag));
  EXPECT_FALSE(flag);
  // A word that is no bool fails and is still consumed.
  EXPECT_FALSE(ZanZnm::ReadBool(line, &pos, &flag));
  ASSERT_TRUE(ZanZnm::ReadInt(line, &pos, &i));
  EXPECT_EQ(i, 7);
  // The line is used up: the read fails and leaves the earlier 7 in place.
  EXPECT_FALSE(ZanZnm::ReadInt(line, &pos, &i));
  EXPECT_EQ(i, 7);
}

TEST(ZanZnmReadTest, ColourReadersClampEachComponent) {
  size_t pos = 0;
  int32_t r = 0;
  int32_t g = 0;
  int32_t b = 0;
  uint8_t rb = 0;
  uint8_t gb = 0;
  uint8_t bb = 0;
  const char* line = "300 -4 128 1 2 3 9 9";
  ASSERT_TRUE(ZanZnm::ReadRgb(line, &pos, &r, &g, &b));
  EXPECT_EQ((std::vector<int32_t>{r, g, b}), (std::vector<int32_t>{255, 0, 128}));
  ASSERT_TRUE(ZanZnm::ReadRgbBytes(line, &pos, &rb, &gb, &bb));
  EXPECT_EQ((std::vector<int>{rb, gb, bb}), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(ZanZnm::ReadRgb(line, &pos, &r, &g, &b));
}

TEST(ZanZnmReadTest, RectanglesAreOrderedThenClamped) {
  struct Case {
    const char* line;
    bool ok;
    int32_t x1, y1, x2, y2;
  };
  // Ordering comes first: 50 40 10 5 becomes 10 5 50 40, and then the far corner is held to 31.
  // The near corner is only raised to 0, so 40 40 50 50 ends as 40 40 31 31, with its near corner
  // beyond the far one.
  const Case cases[] = {
      {"50 40 10 5", true, 10, 5, 31, 31},
      {"-5 -6 3 4", true, 0, 0, 3, 4},
      {"40 40 50 50", true, 40, 40, 31, 31},
      {"1 2 3", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    int32_t v[4] = {};
    ASSERT_EQ(ZanZnm::ReadRect(c.line, &pos, 31, 31, &v[0], &v[1], &v[2], &v[3]), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ((std::vector<int32_t>(v, v + 4)), (std::vector<int32_t>{c.x1, c.y1, c.x2, c.y2}))
          << c.line;
    }
  }
}

TEST(ZanZnmReadTest, OverflowAndInterpolationKeywords) {
  struct Case {
    const char* word;
    bool overflow;
    int32_t value;  // -1: the word fails
  };
  const Case cases[] = {{"color", true, 1},       {"Background", true, 2},
                        {"TRANSPARENT", true, 3}, {"wrap", true, 4},
                        {"REPEAT", true, 5},      {"mirror", true, 6},
                        {"bilinear", true, -1},   {"nearest_neighbour", false, 1},
                        {"BICUBIC2", false, 5},   {"catrom", false, 16},
                        {"Gaussian", false, 13},  {"wrap", false, -1}};
  for (const Case& c : cases) {
    size_t pos = 0;
    // The -1 must survive a failed read, since the value is compared in that case too.
    int32_t value = -1;
    const bool ok = c.overflow ? ZanZnm::ReadOverflow(c.word, &pos, &value)
                               : ZanZnm::ReadInterpolation(c.word, &pos, &value);
    EXPECT_EQ(ok, c.value >= 0) << c.word;
    EXPECT_EQ(value, c.value) << c.word;
  }
}

TEST(ZanZnmReadTest, FileNamesDecideTheDecoding) {
  struct Case {
    const char* name;
    uint32_t type;
    bool script;
    const char* anyType;  // null: no retry
  };
  // A leading dot gives ".png" a type but is no extension for the retry name, so ".*" is appended.
  // The dot is sought in the whole path: "A.b/C" is cut to "A.*".
  const Case cases[] = {
      {"ART/A.PNG", CZanPicture::kTypePng, false, "ART/A.*"},
      {"art/a.Jpg", CZanPicture::kTypeJpg, false, "art/a.*"},
      {"X.tga", CZanPicture::kTypeTga, false, "X.*"},
      {"X.JP2", CZanPicture::kTypeJp2, false, "X.*"},
      {"X.pcx", CZanPicture::kTypePcx, false, "X.*"},
      {"A/B.ZnM", CZanPicture::kTypeUnknown, true, "A/B.*"},
      {"znm", CZanPicture::kTypeUnknown, false, "znm.*"},
      {".png", CZanPicture::kTypePng, false, ".png.*"},
      {"A.b/C", CZanPicture::kTypeUnknown, false, "A.*"},
      {"", CZanPicture::kTypeUnknown, false, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZanZnm::ImageTypeFromName(c.name), c.type) << c.name;
    EXPECT_EQ(ZanZnm::IsZnmName(c.name), c.script) << c.name;
    char retry[ZanZnm::kLineCapacity] = {};
    ASSERT_EQ(ZanZnm::MakeAnyTypeName(c.name, retry), c.anyType != nullptr) << c.name;
    if (c.anyType != nullptr) {
      EXPECT_STREQ(retry, c.anyType);
    }
  }
  // With ".*" this makes 1023 characters. One more and the call refuses instead of shortening the
  // name.
  const std::string longest(1021, 'n');
  char retry[ZanZnm::kLineCapacity] = {};
  EXPECT_TRUE(ZanZnm::MakeAnyTypeName(longest.c_str(), retry));
  EXPECT_FALSE(ZanZnm::MakeAnyTypeName((longest + "n").c_str(), retry));
}

}  // namespace
