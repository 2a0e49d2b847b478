#include "foundation/string/ZanStringFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "foundation/log/ZanLogFile.h"
#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanStringLocalizer.h"

namespace {

std::u32string Cells(const CZanString& s) {
  return std::u32string(s.GetBuffer() != nullptr ? s.GetBuffer() : U"",
                        static_cast<size_t>(s.GetLength()));
}

// The UTF-32 form of a UTF-8 format.
CZanString Utf32(const std::u32string& text) {
  CZanString s;
  for (char32_t c : text) {
    s.AppendChar(c);
  }
  return s;
}

struct FormatCase {
  std::u32string format;
  std::u32string expected;
};

// Names the case in test listings: printable ASCII as it is, anything else as a hex escape.
void PrintTo(const FormatCase& c, std::ostream* os) {
  for (char32_t ch : c.format) {
    if (ch >= 0x21 && ch <= 0x7E) {
      *os << static_cast<char>(ch);
    } else {
      *os << "<" << std::hex << static_cast<uint32_t>(ch) << std::dec << ">";
    }
  }
}

class FormatterTable : public ::testing::TestWithParam<FormatCase> {
protected:
  void SetUp() override {
    const CZanString name("Zed");
    m_Vars.AddInt32("Count", 3);
    m_Vars.AddInt32("Neg", -12);
    m_Vars.AddString("Name", &name);
    m_Vars.AddInt32("Count", 99);
  }

  CZanNamedVars m_Vars;
};

TEST_P(FormatterTable, Expands) {
  const FormatCase& c = GetParam();
  const CZanString format = Utf32(c.format);
  const ZanStringFormatterContext context;
  CZanString out;
  EXPECT_EQ(ZanStringFormatter::Format(&format, &m_Vars, &context, &out), &out);
  EXPECT_EQ(Cells(out), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatterTable,
    ::testing::Values(FormatCase{U"{$Count} left", U"3 left"},
                      FormatCase{U"{$ Count } left", U"3 left"},
                      FormatCase{U"{$Count ignored words} left", U"3 left"},
                      FormatCase{U"{$\tCount\n}", U"3"},
                      FormatCase{U"{$Name}/{$Neg}", U"Zed/-12"},
                      FormatCase{U"{$Count}{$Count}", U"33"},
                      FormatCase{U"[{$Missing}]", U"[]"},
                      FormatCase{U"[{$count}]", U"[]"},
                      FormatCase{U"[{$}]", U"[]"},
                      FormatCase{U"{#Count}x", U"x"},
                      FormatCase{U"{{$Count}x", U"x"},
                      FormatCase{U"a}b", U"a}b"},
                      FormatCase{U"ab{", U"ab"},
                      FormatCase{U"ab{$", U"ab"},
                      FormatCase{U"ab{$Count", U"ab"},
                      // Escapes inside braces go to the output; the name goes on after them.
                      FormatCase{U"{$Co\\nunt}", U"\n3"},
                      FormatCase{U"{$Count\\}x}", U"}"},
                      FormatCase{U"{#a\\tb}", U"\t"}));

INSTANTIATE_TEST_SUITE_P(
    Escapes, FormatterTable,
    ::testing::Values(FormatCase{U"\\n\\N", U"\n\n"},
                      FormatCase{U"\\a\\b\\f\\r\\t\\v", U"\a\b\f\r\t\v"},
                      FormatCase{U"\\A\\B\\F\\R\\T\\V", U"\a\b\f\r\t\v"},
                      FormatCase{U"\\q\\\\\\{\\\"\\}", U"q\\{\"}"},
                      FormatCase{U"ab\\", U"ab"},
                      FormatCase{U"\\x41;", U"A;"},
                      FormatCase{U"\\x4a ", U"J "},
                      FormatCase{U"\\X4A\\x4az", U"JJz"},
                      FormatCase{U"\\x20AC!", U"\u20AC!"},
                      FormatCase{U"\\x41", U""},
                      FormatCase{U"\\xg", U"g"},
                      FormatCase{U"\\x0;", U";"},
                      FormatCase{U"\\x\\n", U"\n"},
                      FormatCase{U"\\x41{$Count}", U"A3"}));

INSTANTIATE_TEST_SUITE_P(
    Octal, FormatterTable,
    ::testing::Values(FormatCase{U"\\101;", U"A;"},
                      FormatCase{U"\\12x", U"\nx"},
                      FormatCase{U"\\0101x", U"Ax"},
                      FormatCase{U"\\1019", U"A9"},
                      // The value 0 appends nothing, so later text stays reachable.
                      FormatCase{U"\\0;after", U";after"},
                      FormatCase{U"\\000x", U"x"},
                      // 8 and 9 start the escape but are no octal digits.
                      FormatCase{U"\\8x", U"x"},
                      FormatCase{U"\\9101x", U"Ax"},
                      FormatCase{U"\\101", U""},
                      // A long run saturates instead of wrapping round to 0.
                      FormatCase{U"\\100000000000x", U"\xFFFFFFFFx"}));

INSTANTIATE_TEST_SUITE_P(
    WideCharacters, FormatterTable,
    ::testing::Values(FormatCase{U"\u00E9t\u00E9", U"\u00E9t\u00E9"},
                      // Above 0x7F goes out at once, even inside an escape or braces.
                      FormatCase{U"\\\u00E9n", U"\u00E9\n"},
                      FormatCase{U"\\x4\u00E91;", U"\u00E9A;"},
                      FormatCase{U"\\1\u00E901;", U"\u00E9A;"},
                      FormatCase{U"{$Co\u00E9unt}", U"\u00E93"},
                      FormatCase{U"{#\u00E4b}", U"\u00E4"}));

TEST(ZanStringFormatter, NullVarsExpandToNothing) {
  const CZanString format("[{$Count}]");
  const ZanStringFormatterContext context;
  CZanString out;
  ZanStringFormatter::Format(&format, nullptr, &context, &out);
  EXPECT_EQ(Cells(out), U"[]");
}

TEST(ZanStringFormatter, EmptyFormatClearsNonEmptyAppends) {
  const ZanStringFormatterContext context;
  CZanString out("abc");
  const CZanString more("d");
  ZanStringFormatter::Format(&more, nullptr, &context, &out);
  EXPECT_EQ(Cells(out), U"abcd");
  const CZanString empty;
  ZanStringFormatter::Format(&empty, nullptr, &context, &out);
  EXPECT_EQ(out.GetLength(), 0);
  out.SetUtf8("kept");
  EXPECT_EQ(ZanStringFormatter::Format(nullptr, nullptr, &context, &out), &out);
  EXPECT_EQ(Cells(out), U"kept");
}

TEST(ZanStringFormatter, NewOutputString) {
  const ZanStringFormatterContext context;
  const CZanString format("0123456789012345678901234567890123456789{$x}");
  CZanString* out = ZanStringFormatter::Format(&format, nullptr, &context, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLength(), 40);
  EXPECT_GE(out->GetCapacity(), 2 * format.GetLength() + 17);
  delete out;
  EXPECT_EQ(ZanStringFormatter::Format(nullptr, nullptr, &context, nullptr), nullptr);
}

TEST(ZanStringFormatter, ContextReferencesItsLocalizer) {
  const int32_t before = g_LocalizerEnglish.GetRefCount();
  {
    ZanStringFormatterContext context;
    EXPECT_EQ(context.m_pLocalizer, &g_LocalizerEnglish);
    EXPECT_EQ(g_LocalizerEnglish.GetRefCount(), before + 1);
    context.Release();
    EXPECT_EQ(context.m_pLocalizer, nullptr);
    EXPECT_EQ(g_LocalizerEnglish.GetRefCount(), before);
  }
  EXPECT_EQ(g_LocalizerEnglish.GetRefCount(), before);
}

TEST(ZanStringFormatter, InsertFormatted) {
  CZanNamedVars vars;
  vars.AddInt32("Count", 3);
  const int32_t before = g_LocalizerEnglish.GetRefCount();

  CZanString text("abc");
  EXPECT_TRUE(text.InsertFormattedUtf8("<{$Count}>", &vars, 1));
  EXPECT_EQ(Cells(text), U"a<3>bc");
  EXPECT_TRUE(text.InsertFormattedUtf8("!", &vars, kZanEnd));
  EXPECT_EQ(Cells(text), U"a<3>bc!");
  EXPECT_TRUE(text.InsertFormattedUtf8("^", &vars, -5));
  EXPECT_EQ(Cells(text), U"^a<3>bc!");
  EXPECT_TRUE(text.InsertFormattedUtf8(nullptr, &vars, 0));
  EXPECT_TRUE(text.InsertFormatted(nullptr, &vars, 0));
  EXPECT_EQ(Cells(text), U"^a<3>bc!");

  CZanString empty;
  const CZanString format("n={$Count}");
  EXPECT_TRUE(empty.InsertFormatted(&format, &vars, 7, &g_LocalizerEnglish));
  EXPECT_EQ(Cells(empty), U"n=3");

  EXPECT_EQ(g_LocalizerEnglish.GetRefCount(), before);
}

// A log file in a folder of its own, read back after the log is closed.
class FormatterWarning : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zanfmtXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
    ASSERT_TRUE(m_Log.Open((m_Dir / "log.txt").string().c_str()));
  }
  void TearDown() override {
    m_Log.Close();
    std::filesystem::remove_all(m_Dir);
  }

  std::string ReadLog() {
    m_Log.Close();
    std::ifstream file(m_Dir / "log.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string Format(const char* format, CZanNamedVars* vars) {
    const CZanString sFormat(format);
    const ZanStringFormatterContext context(nullptr, &m_Log);
    CZanString out;
    ZanStringFormatter::Format(&sFormat, vars, &context, &out);
    std::string result(static_cast<size_t>(out.GetLength()) * 4 + 1, '\0');
    out.GetUtf8(result.data(), static_cast<int32_t>(result.size()));
    return result.c_str();
  }

  std::filesystem::path m_Dir;
  ZanLogFile m_Log;
};

TEST_F(FormatterWarning, OneLineForAMissingVariable) {
  CZanNamedVars vars;
  vars.AddInt32("Count", 3);
  EXPECT_EQ(Format("{$Missing} and {$Count} %s", &vars), " and 3 %s");
  EXPECT_EQ(ReadLog(),
            "ZanStringFormatter::Format : Warning, variable not found! variable name = Missing "
            "format string = {$Missing} and {$Count} %s\n");
}

TEST_F(FormatterWarning, NoVarsNoWarning) {
  EXPECT_EQ(Format("{$Missing}x", nullptr), "x");
  EXPECT_EQ(ReadLog(), "");
}

TEST_F(FormatterWarning, LongNameAndFormatAreCut) {
  CZanNamedVars vars;
  const std::string name(300, 'n');
  const std::string format = "{$" + name + "}" + std::string(1000, 'f');
  EXPECT_EQ(Format(format.c_str(), &vars), std::string(1000, 'f'));
  EXPECT_EQ(ReadLog(), "ZanStringFormatter::Format : Warning, variable not found! variable name = " +
                           std::string(255, 'n') + " format string = " + format.substr(0, 1023) +
                           "\n");
}

}  // namespace
