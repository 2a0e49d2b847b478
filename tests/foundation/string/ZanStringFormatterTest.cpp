/*
 * Drives a formatter that copies text to an output string, replaces {$name} with the value found
 * in a CZanNamedVars and decodes backslash escapes. Four tables, run through one fixture, cover
 * placeholders, escapes, octal values and characters above 0x7F. Single tests then cover who owns
 * the output, the references held on the localizer, and insertion into an existing string. The
 * last fixture gives the context a log file and reads the warnings back from it.
 */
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
#include "support/TestNames.h"

namespace {

std::u32string Cells(const CZanString& s) {
  // A string may have no buffer, and std::u32string must not be built from a null pointer, so an
  // empty literal stands in.
  return std::u32string(s.GetBuffer() != nullptr ? s.GetBuffer() : U"",
                        static_cast<size_t>(s.GetLength()));
}

// The UTF-32 form of a UTF-8 format.
CZanString Utf32(const std::u32string& text) {
  CZanString s;
  for (char32_t c : text) {
    // Appending by code point lets a case hold characters without going through UTF-8 decoding.
    s.AppendChar(c);
  }
  return s;
}

struct FormatCase {
  const char* name;
  std::u32string format;
  std::u32string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatterTable : public ::testing::TestWithParam<FormatCase> {
protected:
  void SetUp() override {
    const CZanString name("Zed");
    m_Vars.AddInt32("Count", 3);
    m_Vars.AddInt32("Neg", -12);
    m_Vars.AddString("Name", &name);
    // A second Count that must never show: lookup takes the first, so the tables expect 3 and not
    // 99.
    m_Vars.AddInt32("Count", 99);
  }

  CZanNamedVars m_Vars;
};

TEST_P(FormatterTable, Expands) {
  const FormatCase& c = GetParam();
  const CZanString format = Utf32(c.format);
  const ZanStringFormatterContext context;
  CZanString out;
  // The given output string is also the return value, which lets calls be chained.
  EXPECT_EQ(ZanStringFormatter::Format(&format, &m_Vars, &context, &out), &out);
  EXPECT_EQ(Cells(out), c.expected);
}

// An open brace swallows text up to the next close brace, and just the $ form yields a value, so
// "{{$Count}x" gives "x". Escapes are decoded first: in "{$Count\\}x}" the escaped brace goes to
// the output and does not close the name, which becomes Countx, is not found and adds nothing. A
// name that never closes is dropped with all that follows the brace.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatterTable,
    ::testing::Values(FormatCase{"plain", U"{$Count} left", U"3 left"},
                      FormatCase{"blanks round name", U"{$ Count } left", U"3 left"},
                      FormatCase{"words after name", U"{$Count ignored words} left", U"3 left"},
                      FormatCase{"tab and newline round name", U"{$\tCount\n}", U"3"},
                      FormatCase{"string and negative", U"{$Name}/{$Neg}", U"Zed/-12"},
                      FormatCase{"twice", U"{$Count}{$Count}", U"33"},
                      FormatCase{"missing", U"[{$Missing}]", U"[]"},
                      FormatCase{"name case matters", U"[{$count}]", U"[]"},
                      FormatCase{"empty name", U"[{$}]", U"[]"},
                      FormatCase{"hash form", U"{#Count}x", U"x"},
                      FormatCase{"unclosed brace before", U"{{$Count}x", U"x"},
                      FormatCase{"lone close brace", U"a}b", U"a}b"},
                      FormatCase{"open at end", U"ab{", U"ab"},
                      FormatCase{"dollar at end", U"ab{$", U"ab"},
                      FormatCase{"unclosed name", U"ab{$Count", U"ab"},
                      // Escapes inside braces go to the output; the name goes on after them.
                      FormatCase{"escape inside name", U"{$Co\\nunt}", U"\n3"},
                      FormatCase{"escaped close brace", U"{$Count\\}x}", U"}"},
                      FormatCase{"escape inside hash", U"{#a\\tb}", U"\t"}),
    ZanNameFromLabel());

// The character that ends a hex number is not used up: "\\x41;" gives "A;", and in "\\X4A\\x4az"
// the second backslash ends the first J and begins the next escape. A number is written when
// something ends it, so "\\x41" at the very end of the format gives nothing. A value of 0 also
// writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Escapes, FormatterTable,
    ::testing::Values(FormatCase{"newline both cases", U"\\n\\N", U"\n\n"},
                      FormatCase{"control letters", U"\\a\\b\\f\\r\\t\\v", U"\a\b\f\r\t\v"},
                      FormatCase{"control letters upper", U"\\A\\B\\F\\R\\T\\V", U"\a\b\f\r\t\v"},
                      FormatCase{"others stand for themselves", U"\\q\\\\\\{\\\"\\}", U"q\\{\"}"},
                      FormatCase{"backslash at end", U"ab\\", U"ab"},
                      FormatCase{"hex ends at semicolon", U"\\x41;", U"A;"},
                      FormatCase{"hex ends at blank", U"\\x4a ", U"J "},
                      FormatCase{"hex both cases", U"\\X4A\\x4az", U"JJz"},
                      FormatCase{"hex above ascii", U"\\x20AC!", U"\u20AC!"},
                      FormatCase{"hex at end", U"\\x41", U""},
                      FormatCase{"hex without digits", U"\\xg", U"g"},
                      FormatCase{"hex zero", U"\\x0;", U";"},
                      FormatCase{"hex then escape", U"\\x\\n", U"\n"},
                      FormatCase{"hex then placeholder", U"\\x41{$Count}", U"A3"}),
    ZanNameFromLabel());

// Digits build the value in base 8: "\\12x" is 1 * 8 + 2 = 10, a newline, followed by the x. In
// "\\1019" the 9 is no octal digit, so it ends 101, which is 65 or A, and is then copied itself.
// In the long run the low 32 bits of the true value are all 0, so wrapping would make the
// character vanish; it stays at the largest 32-bit value instead.
INSTANTIATE_TEST_SUITE_P(
    Octal, FormatterTable,
    ::testing::Values(FormatCase{"octal ends at semicolon", U"\\101;", U"A;"},
                      FormatCase{"octal ends at letter", U"\\12x", U"\nx"},
                      FormatCase{"leading zero", U"\\0101x", U"Ax"},
                      FormatCase{"ends at nine", U"\\1019", U"A9"},
                      // The value 0 appends nothing, so later text stays reachable.
                      FormatCase{"zero appends nothing", U"\\0;after", U";after"},
                      FormatCase{"zeros", U"\\000x", U"x"},
                      // 8 and 9 start the escape but are no octal digits.
                      FormatCase{"eight starts escape", U"\\8x", U"x"},
                      FormatCase{"nine then octal", U"\\9101x", U"Ax"},
                      FormatCase{"octal at end", U"\\101", U""},
                      // A long run saturates instead of wrapping round to 0.
                      FormatCase{"long run saturates", U"\\100000000000x", U"\xFFFFFFFFx"}),
    ZanNameFromLabel());

INSTANTIATE_TEST_SUITE_P(
    WideCharacters, FormatterTable,
    ::testing::Values(FormatCase{"wide text", U"\u00E9t\u00E9", U"\u00E9t\u00E9"},
                      // Above 0x7F goes out at once, even inside an escape or braces.
                      FormatCase{"wide after backslash", U"\\\u00E9n", U"\u00E9\n"},
                      FormatCase{"wide inside hex", U"\\x4\u00E91;", U"\u00E9A;"},
                      FormatCase{"wide inside octal", U"\\1\u00E901;", U"\u00E9A;"},
                      FormatCase{"wide inside name", U"{$Co\u00E9unt}", U"\u00E93"},
                      FormatCase{"wide inside hash", U"{#\u00E4b}", U"\u00E4"}),
    ZanNameFromLabel());

TEST(ZanStringFormatter, NullVarsExpandToNothing) {
  const CZanString format("[{$Count}]");
  const ZanStringFormatterContext context;
  CZanString out;
  // A null set of variables is allowed: the placeholder is removed just as for an unknown name,
  // and the text round it stays.
  ZanStringFormatter::Format(&format, nullptr, &context, &out);
  EXPECT_EQ(Cells(out), U"[]");
}

TEST(ZanStringFormatter, EmptyFormatClearsNonEmptyAppends) {
  const ZanStringFormatterContext context;
  CZanString out("abc");
  const CZanString more("d");
  // A format with text is added to what the output already holds.
  ZanStringFormatter::Format(&more, nullptr, &context, &out);
  EXPECT_EQ(Cells(out), U"abcd");
  const CZanString empty;
  // An empty format is the exception: it wipes the output instead of adding nothing to it. A null
  // format, tried below, leaves the output as it was.
  ZanStringFormatter::Format(&empty, nullptr, &context, &out);
  EXPECT_EQ(out.GetLength(), 0);
  out.SetUtf8("kept");
  EXPECT_EQ(ZanStringFormatter::Format(nullptr, nullptr, &context, &out), &out);
  EXPECT_EQ(Cells(out), U"kept");
}

TEST(ZanStringFormatter, NewOutputString) {
  const ZanStringFormatterContext context;
  const CZanString format("0123456789012345678901234567890123456789{$x}");
  // With no output string given, the formatter makes one and the caller must delete it.
  CZanString* out = ZanStringFormatter::Format(&format, nullptr, &context, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLength(), 40);
  // The format has 40 digits and 4 characters of placeholder, 44 in all, so the new string must
  // have room for at least 2 * 44 + 17 = 105 characters.
  EXPECT_GE(out->GetCapacity(), 2 * format.GetLength() + 17);
  delete out;
  // A null format and a null output leave nothing to return, so no string is created.
  EXPECT_EQ(ZanStringFormatter::Format(nullptr, nullptr, &context, nullptr), nullptr);
}

TEST(ZanStringFormatter, ContextReferencesItsLocalizer) {
  const int32_t before = g_LocalizerEnglish.GetRefCount();
  {
    ZanStringFormatterContext context;
    EXPECT_EQ(context.m_pLocalizer, &g_LocalizerEnglish);
    // Creating a context takes one reference on the default localizer.
    EXPECT_EQ(g_LocalizerEnglish.GetRefCount(), before + 1);
    // Releasing early drops the reference and clears the pointer. The destructor still runs at the
    // end of the block, and the last check shows that it does not release a second time.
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
  // The format is expanded first and the result goes in before index 1, so "abc" becomes "a<3>bc".
  EXPECT_TRUE(text.InsertFormattedUtf8("<{$Count}>", &vars, 1));
  EXPECT_EQ(Cells(text), U"a<3>bc");
  EXPECT_TRUE(text.InsertFormattedUtf8("!", &vars, kZanEnd));
  EXPECT_EQ(Cells(text), U"a<3>bc!");
  // A position below 0 counts as the start.
  EXPECT_TRUE(text.InsertFormattedUtf8("^", &vars, -5));
  EXPECT_EQ(Cells(text), U"^a<3>bc!");
  // A null format counts as success and changes nothing, in both the UTF-8 and the CZanString
  // form.
  EXPECT_TRUE(text.InsertFormattedUtf8(nullptr, &vars, 0));
  EXPECT_TRUE(text.InsertFormatted(nullptr, &vars, 0));
  EXPECT_EQ(Cells(text), U"^a<3>bc!");

  CZanString empty;
  const CZanString format("n={$Count}");
  // Position 7 lies past the end of an empty string and is brought back to its end.
  EXPECT_TRUE(empty.InsertFormatted(&format, &vars, 7, &g_LocalizerEnglish));
  EXPECT_EQ(Cells(empty), U"n=3");

  // The insertions, with or without a localizer passed in, must give back the references they
  // take.
  EXPECT_EQ(g_LocalizerEnglish.GetRefCount(), before);
}

// A log file in a folder of its own, read back after the log is closed.
class FormatterWarning : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zanfmtXXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the folder's
    // real name is known only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
    ASSERT_TRUE(m_Log.Open((m_Dir / "log.txt").string().c_str()));
  }
  void TearDown() override {
    m_Log.Close();
    std::filesystem::remove_all(m_Dir);
  }

  std::string ReadLog() {
    // The log is not opened again, so call this after the last Format. TearDown then closes the
    // log a second time.
    m_Log.Close();
    std::ifstream file(m_Dir / "log.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string Format(const char* format, CZanNamedVars* vars) {
    const CZanString sFormat(format);
    // The null localizer leaves the choice to the context; the log is what these tests are after.
    const ZanStringFormatterContext context(nullptr, &m_Log);
    CZanString out;
    ZanStringFormatter::Format(&sFormat, vars, &context, &out);
    std::string result(static_cast<size_t>(out.GetLength()) * 4 + 1, '\0');
    out.GetUtf8(result.data(), static_cast<int32_t>(result.size()));
    // The buffer is larger than the text. Returning c_str() builds a new string that stops at the
    // first zero byte; returning result itself would keep the padding and fail every comparison.
    return result.c_str();
  }

  std::filesystem::path m_Dir;
  ZanLogFile m_Log;
};

TEST_F(FormatterWarning, OneLineForAMissingVariable) {
  CZanNamedVars vars;
  vars.AddInt32("Count", 3);
  // The %s has to come through unchanged here and in the log line, which shows that the format is
  // never itself used as a printf pattern. Count is found, so it adds no line to the log.
  EXPECT_EQ(Format("{$Missing} and {$Count} %s", &vars), " and 3 %s");
  EXPECT_EQ(ReadLog(),
            "ZanStringFormatter::Format : Warning, variable not found! variable name = Missing "
            "format string = {$Missing} and {$Count} %s\n");
}

TEST_F(FormatterWarning, NoVarsNoWarning) {
  EXPECT_EQ(Format("{$Missing}x", nullptr), "x");
  // Without a set there is no lookup that could fail, so nothing is logged, although the
  // placeholder is still removed.
  EXPECT_EQ(ReadLog(), "");
}

TEST_F(FormatterWarning, LongNameAndFormatAreCut) {
  CZanNamedVars vars;
  const std::string name(300, 'n');
  const std::string format = "{$" + name + "}" + std::string(1000, 'f');
  // The cuts affect the log line alone; the output still has all 1000 characters.
  EXPECT_EQ(Format(format.c_str(), &vars), std::string(1000, 'f'));
  // The name is cut to 255 characters and the format to 1023. The placeholder takes 2 + 300 + 1 =
  // 303 of those, so 720 of the f characters are logged.
  EXPECT_EQ(ReadLog(),
            "ZanStringFormatter::Format : Warning, variable not found! variable name = " +
                std::string(255, 'n') + " format string = " + format.substr(0, 1023) + "\n");
}

}  // namespace
