/*
 * Tests the one global English localizer: comparing and changing case, the words for true and
 * false, its names, and its number format objects. The tests share g_LocalizerEnglish, so they
 * read from it and change strings of their own. It has to work before main starts and outlive
 * unbalanced releases. Words, names and formats come back as pointers to objects the localizer
 * keeps; a new string comes just from ToString without an output.
 */
#include "foundation/string/ZanStringLocalizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs during static initialisation of this program, before main: the localizer must already
// answer then.
const bool kAnsweredBeforeMain =
    g_LocalizerEnglish.GetBoolWord(1, 0)->CompareUtf8("True", 0, kZanEnd, 0) == 0;

CZanString Make(const std::u32string& text) {
  // Begins with CZanString(0) and not the default constructor, so that an empty text stays apart
  // from the string without a buffer that is tried separately below.
  CZanString s(0);
  for (char32_t c : text) {
    s.AppendChar(c);
  }
  return s;
}

std::string Utf8(const CZanString* s) {
  // Enough for the short names and words here; the returned std::string is a copy, so the local
  // buffer may go.
  char buf[128];
  return s->GetUtf8(buf, sizeof(buf));
}

// C++ does not fix the order in which globals of different source files are initialised, so the
// localizer must not depend on its own turn having come.
TEST(ZanStringLocalizerTest, IsUsableFromStaticInitialisers) { EXPECT_TRUE(kAnsweredBeforeMain); }

TEST(ZanStringLocalizerTest, CompareNoCaseFoldsOnlyACaseDifference) {
  struct Case {
    std::u32string a;
    std::u32string b;
    int32_t from;
    int32_t to;
    int32_t offset;
    int32_t result;
  };
  // The offset is added to an index in a to get the one in b, and both range ends are included.
  // When the range runs to kZanEnd, the full lengths decide a tie: "bc" matches "ABC" from offset
  // 1, yet 2 against 3 gives -1. Two letters are compared folded, so Z is above a. A letter
  // against another character keeps its own code point: A (0x41) is below _ (0x5F), a (0x61) above
  // it. The 0x80000000 row shows that code points compare as unsigned.
  const Case cases[] = {
      {U"Hello", U"hELLO", 0, kZanEnd, 0, 0},
      {U"abc", U"ABD", 0, kZanEnd, 0, -1},
      {U"abc", U"ab", 0, kZanEnd, 0, 1},
      {U"abc", U"ABCdef", 0, 2, 0, 0},  // a part comparison ignores the lengths
      {U"abc", U"ABCdef", 0, kZanEnd, 0, -1},
      {U"", U"", 0, kZanEnd, 0, kZanCompareInvalid},
      {U"a", U"", 0, kZanEnd, 0, kZanCompareInvalid},
      {U"abc", U"abc", 5, kZanEnd, 0, kZanCompareInvalid},
      {U"abc", U"abc", 2, 1, 0, kZanCompareInvalid},
      {U"abc", U"ABC", -5, kZanEnd, 0, 0},
      {U"abc", U"abc", 0, kZanEnd, -1, kZanCompareInvalid},
      {U"bc", U"ABC", 0, kZanEnd, 1, -1},
      {U"bc", U"xBC", 0, 1, 1, 0},
      {U"xab", U"ABz", 1, kZanEnd, -1, 0},  // a negative offset reads b from its start
      {U"xab", U"AC", 1, 2, -1, -1},
      {U"abc", U"abc", 0, kZanEnd, kZanEnd, kZanCompareInvalid},
      // The order is that of the code points wherever no case difference folds.
      {U"A", U"_", 0, kZanEnd, 0, -1},
      {U"a", U"_", 0, kZanEnd, 0, 1},
      {U"_", U"A", 0, kZanEnd, 0, 1},
      {U"_", U"a", 0, kZanEnd, 0, -1},
      {U"Z", U"a", 0, kZanEnd, 0, 1},
      {U"[", U"a", 0, kZanEnd, 0, -1},
      {U"[", U"A", 0, kZanEnd, 0, 1},
      {U"\u00E9", U"\u00C9", 0, kZanEnd, 0, 1},  // only ASCII has case
      {U"a", std::u32string(1, 0x80000000), 0, kZanEnd, 0, -1},
  };
  for (const Case& c : cases) {
    const CZanString a = Make(c.a);
    const CZanString b = Make(c.b);
    EXPECT_EQ(g_LocalizerEnglish.CompareNoCase(&a, &b, c.from, c.to, c.offset), c.result)
        << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b) << " " << c.from;
    // The string's own method, called without a localizer, must agree with the English one in each
    // row.
    EXPECT_EQ(a.CompareNoCase(&b, c.from, c.to, c.offset), c.result);
  }
  const CZanString abc("abc");
  // A string that never got a buffer gives the invalid result, as a null pointer does, and not an
  // order.
  const CZanString noBuffer;
  EXPECT_EQ(g_LocalizerEnglish.CompareNoCase(nullptr, &abc, 0, kZanEnd, 0), kZanCompareInvalid);
  EXPECT_EQ(g_LocalizerEnglish.CompareNoCase(&abc, nullptr, 0, kZanEnd, 0), kZanCompareInvalid);
  EXPECT_EQ(g_LocalizerEnglish.CompareNoCase(&abc, &noBuffer, 0, kZanEnd, 0), kZanCompareInvalid);
}

TEST(ZanStringLocalizerTest, CaseChangesTouchOnlyAsciiLettersInTheRange) {
  struct Case {
    std::u32string text;
    bool upper;
    int32_t from;
    int32_t to;
    bool ok;
    std::u32string result;
  };
  // Both ends of the range are included, so 1 to 2 turns "abcd" into "aBCd", and a start below 0
  // is moved to 0. A range that is reversed or starts past the end fails and leaves the text
  // alone, while an empty text succeeds. The characters [ and @ sit directly beside Z and A, where
  // a wrong bound would show.
  const Case cases[] = {
      {U"a1b2_z", true, 0, kZanEnd, true, U"A1B2_Z"},
      {U"\u00E9a\u00FF", true, 0, kZanEnd, true, U"\u00E9A\u00FF"},
      {U"abcd", true, 1, 2, true, U"aBCd"},
      {U"ABC", false, -1, 0, true, U"aBC"},
      {U"AZ[@", false, 0, kZanEnd, true, U"az[@"},
      {U"abc", true, 2, 1, false, U"abc"},
      {U"abc", true, 5, kZanEnd, false, U"abc"},
      {U"", true, 0, kZanEnd, true, U""},
  };
  for (const Case& c : cases) {
    CZanString s = Make(c.text);
    const bool ok = c.upper ? g_LocalizerEnglish.UpperCase(&s, c.from, c.to)
                            : g_LocalizerEnglish.LowerCase(&s, c.from, c.to);
    EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.text) << " " << c.from;
    EXPECT_EQ(std::u32string(s.GetBuffer(), static_cast<size_t>(s.GetLength())), c.result);
  }
  CZanString never;
  // A string with nothing to change is a success; just a null pointer is a failure.
  EXPECT_TRUE(g_LocalizerEnglish.UpperCase(&never, 0, kZanEnd));
  EXPECT_FALSE(g_LocalizerEnglish.UpperCase(nullptr, 0, kZanEnd));
  EXPECT_FALSE(g_LocalizerEnglish.LowerCase(nullptr, 0, kZanEnd));
}

TEST(ZanStringLocalizerTest, BoolWordsByValueAndStyle) {
  struct Case {
    int32_t value;
    int32_t style;
    const char* word;
  };
  // Only the value 1 counts as true: 2 and -1 give the word for false. Styles 0 and 3 start with a
  // capital, while 1, 2 and 7 are all lower case.
  const Case cases[] = {
      {1, 0, "True"}, {0, 0, "False"}, {1, 3, "True"},  {0, 3, "False"}, {1, 1, "true"},
      {0, 1, "false"}, {1, 2, "true"}, {0, 7, "false"}, {2, 0, "False"}, {-1, 1, "false"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(g_LocalizerEnglish.GetBoolWord(c.value, c.style)), c.word)
        << c.value << " " << c.style;
  }
  // The same request returns the same string object, so callers share it and must not change or
  // delete it.
  EXPECT_EQ(g_LocalizerEnglish.GetBoolWord(1, 0), g_LocalizerEnglish.GetBoolWord(1, 0));
  // Styles 1 and 2 read the same but are separate string objects.
  EXPECT_NE(g_LocalizerEnglish.GetBoolWord(1, 1), g_LocalizerEnglish.GetBoolWord(1, 2));
}

TEST(ZanStringLocalizerTest, NamesTextFormHashAndCompare) {
  for (CZanString* name : {g_LocalizerEnglish.GetName(), g_LocalizerEnglish.GetDisplayName(),
                           g_LocalizerEnglish.GetNativeName()}) {
    EXPECT_EQ(Utf8(name), "English");
  }
  CZanString out("x:");
  // With false the name is added after "x:"; the later call with true replaces the whole text.
  EXPECT_EQ(g_LocalizerEnglish.ToString(&out, false), &out);
  EXPECT_EQ(Utf8(&out), "x:CZanStringLocalizerEnglish");
  std::unique_ptr<CZanString> copy(g_LocalizerEnglish.ToString(nullptr, false));
  ASSERT_NE(copy, nullptr);
  // Emptying the returned copy must not touch the localizer's own name, which the next call reads
  // again.
  copy->Clear();
  EXPECT_EQ(Utf8(g_LocalizerEnglish.ToString(&out, true)), "CZanStringLocalizerEnglish");

  CZanString text("CZanStringLocalizerEnglish");
  // Hash and comparison go by the text form, so a plain string with the same text is equal from
  // either side.
  EXPECT_EQ(g_LocalizerEnglish.GetHash(), text.GetHash());
  EXPECT_EQ(g_LocalizerEnglish.Compare(&text), 0);
  EXPECT_EQ(text.Compare(&g_LocalizerEnglish), 0);
}

TEST(ZanStringLocalizerTest, ReleasesNeverDeleteTheGlobal) {
  g_LocalizerEnglish.AddRef();
  g_LocalizerEnglish.Release();
  // One release more than was added would take an ordinary object's count from 1 to 0 and delete
  // it. Here the count stays at 1 and the names can still be read.
  g_LocalizerEnglish.Release();
  EXPECT_EQ(g_LocalizerEnglish.GetRefCount(), 1);
  EXPECT_EQ(Utf8(g_LocalizerEnglish.GetName()), "English");
}

TEST(ZanStringLocalizerTest, NumberFormatsAreEmptyAndEqualToEverything) {
  CZanStringNumberFormatInfoNormal* normal = g_LocalizerEnglish.GetNumberFormatNormal(1, 2);
  CZanStringNumberFormatInfoNormal* alt = g_LocalizerEnglish.GetNumberFormatNormalAlt(0, 0);
  CZanStringNumberFormatInfoNormal* alt2 = g_LocalizerEnglish.GetNumberFormatNormalAlt2(0, 0);
  // The normal and alternative formats are separate objects, although they behave alike.
  EXPECT_NE(normal, alt);
  EXPECT_NE(alt, alt2);
  CZanString out("keep");
  CZanString other("anything");
  CZanStringNumberFormatInfoCurrency currency;
  CZanStringNumberFormatInfoHex hex;
  struct Case {
    CZanObject* info;
    const char* name;
  };
  for (const Case& c : {Case{normal, "CZanStringNumberFormatInfoNormal"},
                        Case{&currency, "CZanStringNumberFormatInfoCurrency"},
                        Case{&hex, "CZanStringNumberFormatInfoHex"}}) {
    // There is no text form: the result is null and the output keeps its text, even though true
    // asks for it to be replaced.
    EXPECT_EQ(c.info->ToString(&out, true), nullptr);
    EXPECT_EQ(Utf8(&out), "keep");
    EXPECT_EQ(c.info->GetHash(), 0u);
    // Comparing with an unrelated string gives 0, so a result of 0 from these objects does not
    // mean equal content.
    EXPECT_EQ(c.info->Compare(&other), 0);
    EXPECT_EQ(Utf8(c.info->GetClassName()), c.name);
  }
  EXPECT_EQ(Utf8(CZanStringNumberFormatInfo::ClassNameString()), "CZanStringNumberFormatInfo");
  EXPECT_EQ(Utf8(CZanStringLocalizer::ClassNameString()), "CZanStringLocalizer");
}

}  // namespace
