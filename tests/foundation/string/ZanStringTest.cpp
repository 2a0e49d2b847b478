/*
 * Pins down how a growable UTF-32 string behaves: buffer growth, range clamping, arguments that
 * alias the string itself, searching, comparing, hashing, number parsing and conversion to other
 * encodings and to files. Most tests run a table of cases, build a fresh string per row and read
 * it back through Utf8, or through Cells where the exact cells or the terminator matter. Ranges
 * include both ends, and kZanEnd means as far as the text goes. Make appends raw code points, so a
 * test can hold surrogates and huge values that valid UTF-8 cannot express. The tests share no
 * mutable state, so their order does not matter.
 */
#include "foundation/string/ZanString.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bypasses the UTF-8 decoder, which would reject or could not express cells such as 0xFFFFFFFF.
// Empty text never reaches AppendChar, so the result then has no buffer at all, unlike a string
// that was cleared.
CZanString Make(const std::u32string& text) {
  CZanString s;
  for (char32_t c : text) {
    s.AppendChar(c);
  }
  return s;
}

// A string without a buffer and one with an empty buffer both come back as empty text, so tests
// that care about the difference must look at GetBuffer themselves. Reading the cell at index
// GetLength also checks the terminator on each use.
std::u32string Cells(const CZanString& s) {
  if (s.GetBuffer() == nullptr) {
    return {};
  }
  EXPECT_EQ(s.GetBuffer()[s.GetLength()], 0u) << "terminator missing";
  return std::u32string(s.GetBuffer(), static_cast<size_t>(s.GetLength()));
}

// Use this only for text that can be encoded and fits in 511 bytes. GetUtf8 leaves the target
// untouched when it meets a surrogate, and buf starts uninitialised, so such strings have to be
// read with Cells.
std::string Utf8(const CZanString& s) {
  char buf[512];
  return s.GetUtf8(buf, sizeof(buf));
}

TEST(ZanStringTest, NewStringHasNoBufferWhileClearedOneKeepsIt) {
  CZanString s;
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_EQ(s.GetBuffer(), nullptr);
  char buf[4] = "zz";
  // With no buffer there is nothing to convert: the call reports failure and must not write even a
  // terminator. After Clear the buffer still exists, so the same call succeeds and yields empty
  // text.
  EXPECT_FALSE(s.ToUtf8(buf, sizeof(buf)));
  EXPECT_STREQ(buf, "zz");

  s.SetUtf8("abc");
  s.Clear();
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_EQ(s.GetCapacity(), 64);
  EXPECT_TRUE(s.ToUtf8(buf, sizeof(buf)));
  EXPECT_STREQ(buf, "");

  s.FreeBuffer();
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_EQ(s.GetBuffer(), nullptr);
}

TEST(ZanStringTest, CapacityGrowsInStepsOf64) {
  CZanString s;
  ASSERT_TRUE(s.InsertUtf8("abc", kZanEnd));
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetCapacity(), 64);
  // 63 characters plus the terminator use up exactly 64 cells. The next character needs 65, which
  // is what forces the step to 128.
  while (s.GetLength() < 63) {
    ASSERT_TRUE(s.AppendChar(U'x'));
  }
  EXPECT_EQ(s.GetCapacity(), 64);
  ASSERT_TRUE(s.AppendChar(U'y'));
  EXPECT_EQ(s.GetLength(), 64);
  EXPECT_EQ(s.GetCapacity(), 128);

  struct Case {
    int32_t reserve;
    int32_t capacity;
  };
  // The constructor takes a number of characters and adds the terminator itself: 63 + 1 still fits
  // in 64 cells, while 64 + 1 rounds up to 128.
  for (const Case& c : {Case{0, 64}, Case{62, 64}, Case{63, 64}, Case{64, 128}}) {
    EXPECT_EQ(CZanString(c.reserve).GetCapacity(), c.capacity) << c.reserve;
  }
}

// Reserve counts cells with the terminator included, unlike the constructor, which counts
// characters. A count too small for the current text is refused and the capacity stays as it was;
// otherwise the count is rounded to a step of 64, which may also shrink the buffer.
TEST(ZanStringTest, ReserveRoundsShrinksAndRefusesWhatWouldNotFit) {
  struct Case {
    int32_t length;
    int32_t count;
    bool ok;
    int32_t capacity;
  };
  const Case cases[] = {
      {3, 10, true, 64},      // the first step already holds it
      {3, 65, true, 128},     // rounded up
      {3, 0, false, 64},      // the text would not fit
      {0, 0, true, 0},        // an empty string may drop its buffer
      {0, -5, true, 0},       // negative counts round toward zero
      {3, -70, false, 64},    // ... and never fit any text
      {64, 1, false, 128},    // length 64 needs 65 cells
      {64, 64, false, 128},
      {64, 65, true, 128},
      {64, 129, true, 192},
      {64, kZanEnd, false, 128},  // no room for that many bytes
  };
  for (const Case& c : cases) {
    // Passing 0 still allocates 64 cells, so the rows of length 0 start with a real buffer and can
    // show it being dropped. A default-constructed string would have capacity 0 from the start and
    // prove nothing.
    CZanString s(0);
    for (int32_t i = 0; i < c.length; ++i) {
      s.AppendChar(U'q');
    }
    const std::u32string before = Cells(s);
    EXPECT_EQ(s.Reserve(c.count), c.ok) << c.length << " " << c.count;
    EXPECT_EQ(s.GetCapacity(), c.capacity) << c.length << " " << c.count;
    EXPECT_EQ(Cells(s), before);
  }
  // Room for 200 characters takes 201 cells, so the buffer starts at 256. Reserve(4) is the
  // smallest count "abc" allows, three characters and the terminator, and brings it down to 64
  // with the text intact.
  CZanString shrunk(200);
  shrunk.SetUtf8("abc");
  EXPECT_TRUE(shrunk.Reserve(4));
  EXPECT_EQ(shrunk.GetCapacity(), 64);
  EXPECT_EQ(Utf8(shrunk), "abc");
}

// The position is clamped to the target and the range to the source, each on its own. The result
// is the new length after an insertion but the source length when the range is empty, so a return
// of 2 here means that "abc" was left alone.
TEST(ZanStringTest, InsertClampsPositionAndRange) {
  struct Case {
    int32_t pos;
    int32_t from;
    int32_t to;
    int32_t result;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, kZanEnd, 5, "aXYbc"}, {0, 0, kZanEnd, 5, "XYabc"}, {99, 0, kZanEnd, 5, "abcXY"},
      {-4, 0, kZanEnd, 5, "XYabc"}, {1, 1, 1, 4, "aYbc"},      {1, -3, 0, 4, "aXbc"},
      // Empty ranges insert nothing and answer the source length.
      {1, 2, kZanEnd, 2, "abc"}, {1, 3, kZanEnd, 2, "abc"}, {1, 0, -1, 2, "abc"},
      {1, 1, 0, 2, "abc"},
  };
  const CZanString xy("XY");
  for (const Case& c : cases) {
    CZanString s("abc");
    EXPECT_EQ(s.Insert(&xy, c.pos, c.from, c.to), c.result) << c.pos << " " << c.from;
    EXPECT_EQ(Utf8(s), c.text) << c.pos << " " << c.from;
  }
  CZanString s("abc");
  const CZanString empty;
  EXPECT_EQ(s.Insert(nullptr, 0, 0, kZanEnd), 0);
  EXPECT_EQ(s.Insert(&empty, 0, 0, kZanEnd), 0);
  EXPECT_EQ(Utf8(s), "abc");
}

TEST(ZanStringTest, StringCanBeInsertedSetAndOverlaidOntoItself) {
  CZanString s("abc");
  // The source has to be read as it was before the call. Opening the gap at 1 moves "bc" within
  // the very buffer being copied from, and the result must still be a + abc + bc.
  EXPECT_EQ(s.Insert(&s, 1, 0, kZanEnd), 6);
  EXPECT_EQ(Utf8(s), "aabcbc");

  CZanString t("abc");
  EXPECT_EQ(t.Insert(&t, kZanEnd, 1, 1), 4);
  EXPECT_EQ(Utf8(t), "abcb");

  CZanString u("abc");
  const char32_t* buffer = u.GetBuffer();
  EXPECT_EQ(u.Set(&u), 3);
  EXPECT_EQ(Utf8(u), "abc");
  EXPECT_EQ(u.GetBuffer(), buffer);
  // Assigning through a reference performs a true self-assignment without the warning that
  // compilers give for a literal u = u.
  const CZanString& alias = u;
  u = alias;
  EXPECT_EQ(Utf8(u), "abc");

  CZanString v("abcdef");
  // Source cells 0 to 2 overlap target cells 2 to 4. A plain forward copy would overwrite cell 2
  // with 'a' before reading it and end in "ababaf", so the copy must cope with overlap.
  EXPECT_EQ(v.Overlay(&v, 0, 2, 2, false), 3);
  EXPECT_EQ(Utf8(v), "ababcf");

  CZanString w("ab");
  // Appending a string to itself doubles it once and must not chase its own growing end. Replacing
  // it with itself must not clear the text before it is read.
  EXPECT_EQ(w.ToString(&w, false), &w);
  EXPECT_EQ(Utf8(w), "abab");
  w.ToString(&w, true);
  EXPECT_EQ(Utf8(w), "abab");
}

TEST(ZanStringTest, CopiesOwnTheirBuffers) {
  CZanString a("abc");
  CZanString b(a);
  CZanString c;
  c = a;
  EXPECT_NE(b.GetBuffer(), a.GetBuffer());
  EXPECT_NE(c.GetBuffer(), a.GetBuffer());
  // Overwriting the source after both kinds of copy would show through b or c if either still
  // shared its cells.
  a.Fill(U'z', 0, kZanEnd);
  EXPECT_EQ(Utf8(b), "abc");
  EXPECT_EQ(Utf8(c), "abc");
  // The casts choose between the two pointer constructors, for which a bare nullptr would be
  // ambiguous. Null yields an empty string from both.
  EXPECT_EQ(CZanString(static_cast<const CZanString*>(nullptr)).GetLength(), 0);
  EXPECT_EQ(CZanString(static_cast<const char*>(nullptr)).GetLength(), 0);
}

TEST(ZanStringTest, InvalidUtf8IsDroppedWhole) {
  // One input ends in a lead byte that is never legal, one is cut off in mid-sequence, and one has
  // a lead byte beyond the Unicode range. Two of them begin with valid characters, which must not
  // survive either.
  for (const char* bad : {"ab\xC0", "\xE2\x82", "x\xF5\x80\x80\x80"}) {
    CZanString empty;
    EXPECT_FALSE(empty.InsertUtf8(bad, kZanEnd)) << bad;
    EXPECT_EQ(empty.GetLength(), 0);
    // The failed insertion has already allocated a buffer, and decoding may have stored 'a' and
    // 'b' before the fault. Length 0 alone would hide that, so cell 0 is checked directly.
    ASSERT_NE(empty.GetBuffer(), nullptr);
    EXPECT_EQ(empty.GetBuffer()[0], 0u) << "failed decode left cells behind";
    EXPECT_EQ(Utf8(empty), "");

    CZanString text("xy");
    EXPECT_FALSE(text.InsertUtf8(bad, 1));
    EXPECT_EQ(Utf8(text), "xy");

    // A failed SetUtf8 differs from a failed InsertUtf8: the old text is gone and the string ends
    // up empty, where the insertion kept "xy".
    EXPECT_FALSE(text.SetUtf8(bad));
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_EQ(CZanString(bad).GetLength(), 0);
  }
  CZanString s("ab");
  // Empty text counts as a successful insertion of nothing, while null is a failure. Neither
  // changes "ab", so the euro sign still lands between the two letters.
  EXPECT_TRUE(s.InsertUtf8("", 1));
  EXPECT_FALSE(s.InsertUtf8(nullptr, 1));
  EXPECT_TRUE(s.InsertUtf8("\xE2\x82\xAC", 1));
  EXPECT_EQ(Cells(s), U"a\u20ACb");
}

// Both ends are included, so {0, 0} removes one character. A negative start is raised to 0, making
// {-3, 1} remove "ab", but a start past the text or an end before the start removes nothing.
TEST(ZanStringTest, DeleteRemovesOnlyThePartOfTheRangeInsideTheText) {
  struct Case {
    int32_t from;
    int32_t to;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "bcdef"}, {2, 3, "abef"},     {4, kZanEnd, "abcd"}, {-3, 1, "cdef"},
      {5, 2, "abcdef"}, {6, 9, "abcdef"}, {kZanEnd, kZanEnd, "abcdef"}, {0, -1, "abcdef"},
  };
  for (const Case& c : cases) {
    CZanString s("abcdef");
    s.Delete(c.from, c.to);
    EXPECT_EQ(Utf8(s), c.text) << c.from << " " << c.to;
  }
  CZanString empty;
  // Deleting from a string without a buffer must not allocate one.
  empty.Delete(0, 0);
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_EQ(empty.GetBuffer(), nullptr);
}

// A null target makes Substring return a new string that the caller owns, hence the unique_ptr.
// With a target it fills and returns that object. An empty range returns null in both forms and
// leaves the target's old text in place.
TEST(ZanStringTest, SubstringClampsAndIsNullForAnEmptyRange) {
  struct Case {
    int32_t from;
    int32_t to;
    const char* text;  // null: no substring
  };
  const Case cases[] = {{5, 9, nullptr}, {1, kZanEnd, "bc"}, {-2, 0, "a"}, {2, 1, nullptr},
                        {0, 2, "abc"}};
  const CZanString s("abc");
  for (const Case& c : cases) {
    std::unique_ptr<CZanString> made(s.Substring(c.from, c.to, nullptr));
    CZanString out("keep");
    CZanString* given = s.Substring(c.from, c.to, &out);
    if (c.text == nullptr) {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(given, nullptr);
      EXPECT_EQ(Utf8(out), "keep");
    } else {
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(Utf8(*made), c.text);
      EXPECT_EQ(given, &out);
      EXPECT_EQ(Utf8(out), c.text);
    }
  }
  CZanString self("abcd");
  // The target is also the source, so "bc" must be read before the old text is discarded.
  EXPECT_EQ(self.Substring(1, 2, &self), &self);
  EXPECT_EQ(Utf8(self), "bc");
}

// Fill never lengthens the text: {4, 99} writes cells 4 and 5 and stops, and a range starting at
// the length changes nothing.
TEST(ZanStringTest, FillOverwritesTheClampedRange) {
  struct Case {
    int32_t from;
    int32_t to;
    const char* text;
  };
  const Case cases[] = {{2, 3, "abxxef"}, {4, 99, "abcdxx"}, {-1, 0, "xbcdef"},
                        {6, 9, "abcdef"}, {3, 2, "abcdef"}};
  for (const Case& c : cases) {
    CZanString s("abcdef");
    s.Fill(U'x', c.from, c.to);
    EXPECT_EQ(Utf8(s), c.text) << c.from << " " << c.to;
  }
}

TEST(ZanStringTest, OverlayCopiesGrowsWithSpacesOrStopsAtTheEnd) {
  struct Case {
    int32_t from;
    int32_t to;
    // Source cell i lands on target cell i + offset, counted from the start of the source and not
    // from the range. With from = 1 and offset 8, Y goes to cell 9 and blanks fill 6 to 8. With
    // offset -1, X would land on -1 and is dropped, while Y lands on 0.
    int32_t offset;
    bool noGrow;
    // Counts the cells really written, not the length of the range: with noGrow and offset 4, X
    // and Y fill cells 4 and 5, Z is dropped, and the answer is 2.
    int32_t copied;
    const char* text;
  };
  const Case cases[] = {
      {0, kZanEnd, 1, false, 3, "aXYZef"},
      {0, kZanEnd, 3, false, 3, "abcXYZ"},
      {0, kZanEnd, 4, true, 2, "abcdXY"},
      {0, kZanEnd, 4, false, 3, "abcdXYZ"},
      {0, kZanEnd, 8, false, 3, "abcdef  XYZ"},  // the gap is blank, never stale cells
      {1, kZanEnd, 8, false, 2, "abcdef   YZ"},
      {0, kZanEnd, 7, true, 0, "abcdef"},
      {3, kZanEnd, 0, false, 0, "abcdef"},
      {2, 1, 0, false, 0, "abcdef"},
      {-5, 0, 0, false, 1, "Xbcdef"},
      {0, kZanEnd, -1, false, 2, "YZcdef"},  // places before the start are not written
      {0, kZanEnd, -9, false, 0, "abcdef"},
  };
  const CZanString src("XYZ");
  for (const Case& c : cases) {
    CZanString s("abcdef");
    EXPECT_EQ(s.Overlay(&src, c.from, c.to, c.offset, c.noGrow), c.copied)
        << c.from << " " << c.offset;
    EXPECT_EQ(Utf8(s), c.text) << c.from << " " << c.offset;
  }
  CZanString s("ab");
  EXPECT_EQ(s.Overlay(nullptr, 0, kZanEnd, 0, false), 0);
  // Growth is allowed here, yet an offset this close to kZanEnd copies nothing and leaves the text
  // alone instead of trying to extend it that far.
  EXPECT_EQ(s.Overlay(&src, 0, kZanEnd, kZanEnd - 1, false), 0);
  EXPECT_EQ(Utf8(s), "ab");
}

TEST(ZanStringTest, CountReplaceAndFindCharacters) {
  const CZanString s("abcabc");
  struct Case {
    char32_t c;
    int32_t from;
    int32_t to;
    int32_t count;
    // Index of the first match counted from the start of the text, not of the range: searching for
    // 'a' from 1 gives 3. No match gives -1.
    int32_t first;
  };
  const Case cases[] = {
      {U'a', 0, kZanEnd, 2, 0}, {U'a', 1, kZanEnd, 1, 3}, {U'a', 3, 2, 0, -1},
      {U'a', 6, kZanEnd, 0, -1}, {U'a', -5, 0, 1, 0},    {U'c', 0, 1, 0, -1},
      {U'c', 3, kZanEnd, 1, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.CountChar(c.c, c.from, c.to), c.count) << c.from << " " << c.to;
    EXPECT_EQ(s.FindChar(c.c, c.from, c.to), c.first) << c.from << " " << c.to;
    // A fresh copy per row keeps s unchanged for the next one. Since '_' does not occur in the
    // source, counting it afterwards gives exactly the number of cells replaced, which must agree
    // with CountChar.
    CZanString copy(s);
    EXPECT_EQ(copy.ReplaceChar(c.c, U'_', c.from, c.to), c.count);
    EXPECT_EQ(copy.CountChar(U'_', 0, kZanEnd), c.count);
  }
  // The search runs downward from start to stop, both included. {2, 1} looks at 'c' and 'b' and
  // finds nothing, {2, 0} reaches the 'a' at 0, and a stop above the clamped start is an empty
  // range.
  struct Reverse {
    int32_t start;
    int32_t stop;
    int32_t found;
  };
  for (const Reverse& r : {Reverse{kZanEnd, 0, 3}, Reverse{2, 0, 0}, Reverse{2, 1, -1},
                           Reverse{0, 1, -1}, Reverse{kZanEnd, 6, -1}, Reverse{5, -3, 3}}) {
    EXPECT_EQ(s.ReverseFindChar(U'a', r.start, r.stop), r.found) << r.start << " " << r.stop;
  }
  const CZanString empty;
  EXPECT_EQ(empty.CountChar(U'a', 0, kZanEnd), 0);
  EXPECT_EQ(empty.FindChar(U'a', 0, kZanEnd), -1);
  EXPECT_EQ(empty.ReverseFindChar(U'a', kZanEnd, 0), -1);
}

// The whole match has to lie inside the range, not just its first character: "world" covers 6 to
// 10, so an end of 9 misses it and 10 finds it. An empty pattern is never found.
TEST(ZanStringTest, FindKeepsTheMatchInsideTheRange) {
  struct Case {
    const char* sub;
    int32_t from;
    int32_t to;
    int32_t found;
  };
  const Case cases[] = {
      {"o", 0, kZanEnd, 4},     {"o", 5, kZanEnd, 7}, {"world", 0, kZanEnd, 6},
      {"world", 0, 9, -1},      {"world", 0, 10, 6},  {"xyz", 0, kZanEnd, -1},
      {"", 0, kZanEnd, -1},     {"hello world!", 0, kZanEnd, -1}, {"l", 3, 3, 3},
      {"l", 11, kZanEnd, -1},   {"l", 4, 3, -1},      {"h", -9, kZanEnd, 0},
  };
  const CZanString s("hello world");
  for (const Case& c : cases) {
    EXPECT_EQ(s.FindUtf8(c.sub, c.from, c.to), c.found) << c.sub << " " << c.from;
    // The same row goes through both overloads, so the UTF-8 and the string form cannot drift
    // apart.
    const CZanString sub(c.sub);
    EXPECT_EQ(s.Find(&sub, c.from, c.to), c.found) << c.sub << " " << c.from;
  }
  EXPECT_EQ(s.FindUtf8(nullptr, 0, kZanEnd), -1);
  EXPECT_EQ(s.Find(nullptr, 0, kZanEnd), -1);
  EXPECT_EQ(CZanString().FindUtf8("a", 0, kZanEnd), -1);
}

TEST(ZanStringTest, CompareRangeOrdersByCodePointThenLength) {
  struct Case {
    std::u32string a;
    std::u32string b;
    int32_t from;
    int32_t to;
    // Cell i is compared with cell i + offset of the other string, so "bc" at offset 1 matches the
    // tail of "abc" and the shorter length then gives -1. The first index, from + offset, must not
    // be negative. An offset past the other's end is accepted and leaves the lengths to decide.
    int32_t offset;
    int32_t result;
  };
  const Case cases[] = {
      {U"abc", U"abd", 0, kZanEnd, 0, -1},
      {U"abd", U"abc", 0, kZanEnd, 0, 1},
      {U"abc", U"abc", 0, kZanEnd, 0, 0},
      {U"abc", U"abcd", 0, 2, 0, -1},  // lengths decide whatever the range
      {U"abcd", U"abc", 0, 1, 0, 1},
      {U"", U"x", 0, kZanEnd, 0, kZanCompareInvalid},
      {U"", U"", 0, kZanEnd, 0, kZanCompareInvalid},
      {U"x", U"", 0, kZanEnd, 0, 1},
      {U"abc", U"abc", 2, 1, 0, kZanCompareInvalid},
      {U"abc", U"abc", 3, kZanEnd, 0, kZanCompareInvalid},
      {U"abc", U"abc", 0, kZanEnd, -1, kZanCompareInvalid},
      {U"bc", U"abc", 0, kZanEnd, 1, -1},
      {U"xab", U"abz", 1, kZanEnd, -1, 0},  // a negative offset reads the other from its start
      {std::u32string(99, U'x') + U"a", U"ab", 99, kZanEnd, -99, 1},
      {U"abc", U"xbc", 1, kZanEnd, 0, 0},
      {U"abc", U"abc", -4, kZanEnd, 0, 0},
      {U"abc", U"abc", 0, kZanEnd, kZanEnd, 0},
      {U"\U0010FFFF", U"a", 0, kZanEnd, 0, 1},
      {std::u32string(1, 0xFFFFFFFF), U"a", 0, kZanEnd, 0, 1},  // unsigned order
      {U"a", std::u32string(1, 0x80000000), 0, kZanEnd, 0, -1},
  };
  for (const Case& c : cases) {
    const CZanString a = Make(c.a);
    const CZanString b = Make(c.b);
    EXPECT_EQ(a.CompareRange(&b, c.from, c.to, c.offset), c.result)
        << c.a.size() << " " << c.from << " " << c.offset;
  }
  // The value is the lowest int32_t, so it cannot be confused with -1, 0 or 1. It is still
  // negative, though: a caller that tests only for less than zero would take an invalid comparison
  // for a smaller string.
  EXPECT_EQ(kZanCompareInvalid, static_cast<int32_t>(0x80000000));
  const CZanString abc("abc");
  EXPECT_EQ(abc.CompareRange(nullptr, 0, kZanEnd, 0), kZanCompareInvalid);
  EXPECT_EQ(abc.CompareUtf8("abd", 0, kZanEnd, 0), -1);
  EXPECT_EQ(abc.CompareUtf8(nullptr, 0, kZanEnd, 0), kZanCompareInvalid);
  EXPECT_EQ(abc.CompareNoCaseUtf8("ABC", 0, kZanEnd, 0), 0);
  EXPECT_EQ(abc.CompareNoCaseUtf8(nullptr, 0, kZanEnd, 0), kZanCompareInvalid);
}

TEST(ZanStringTest, HashesSumCodePoints) {
  CZanString ab("AB");
  CZanStringIgnoreCase upper("AB");
  CZanStringIgnoreCase lower("ab");
  CZanStringIgnoreCase mixed("Abc");
  CZanStringIgnoreCase other("aBC");
  // 'A' + 'B' is 65 + 66 = 131. The case-ignoring class sums the lower-case forms, 97 + 98 = 195,
  // so that keys it treats as equal also hash alike.
  EXPECT_EQ(ab.GetHash(), 131u);
  EXPECT_EQ(upper.GetHash(), 195u);
  EXPECT_EQ(lower.GetHash(), 195u);
  EXPECT_EQ(mixed.GetHash(), other.GetHash());
  EXPECT_EQ(CZanString().GetHash(), 0u);
  // The sum wraps modulo 2^32: 0xFFFFFFFF + 2 leaves 1.
  CZanString wraps = Make(std::u32string{0xFFFFFFFF, 2});
  EXPECT_EQ(wraps.GetHash(), 1u);
}

TEST(ZanStringTest, CompareUsesTheOtherObjectsTextForm) {
  CZanString abc("abc");
  CZanString same("abc");
  CZanString upper("ABC");
  CZanStringIgnoreCase key("ABC");
  CZanObject object;
  CZanString rootName("CZanObject");
  EXPECT_EQ(abc.Compare(&same), 0);
  EXPECT_EQ(abc.Compare(&upper), 1);
  // The left operand decides whether case matters: key ignores it, while abc above treats "ABC" as
  // smaller because 'a' is 97 and 'A' is 65.
  EXPECT_EQ(key.Compare(&abc), 0);
  EXPECT_EQ(key.Compare(&same), 0);
  // A plain CZanObject gives its class name as text, which is what the string is compared with.
  EXPECT_EQ(rootName.Compare(&object), 0);
  EXPECT_EQ(abc.Compare(nullptr), kZanCompareInvalid);
  CZanStringIgnoreCase prefix("AB");
  EXPECT_EQ(prefix.Compare(&abc), -1);
}

TEST(ZanStringTest, ToStringAppendsOrCopies) {
  CZanString s("ab");
  CZanString out("x:");
  EXPECT_EQ(s.ToString(&out, false), &out);
  EXPECT_EQ(Utf8(out), "x:ab");
  s.ToString(&out, true);
  EXPECT_EQ(Utf8(out), "ab");
  // Without a target a new string is returned and the caller must delete it. It has its own
  // buffer.
  std::unique_ptr<CZanString> copy(s.ToString(nullptr, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetBuffer(), s.GetBuffer());
  EXPECT_EQ(Utf8(*copy), "ab");
}

TEST(ZanStringTest, CaseChangesAreAsciiOnly) {
  CZanString s = Make(U"a1b2_z\u00E9");
  EXPECT_TRUE(s.UpperCase(0, kZanEnd));
  EXPECT_EQ(Cells(s), U"A1B2_Z\u00E9");
  // The range covers '1', 'B' and '2', so 'B' is the one letter that changes; the 'Z' further on
  // stays upper case.
  EXPECT_TRUE(s.LowerCase(1, 3));
  EXPECT_EQ(Cells(s), U"A1b2_Z\u00E9");
}

TEST(ZanStringTest, GetAtIsZeroOutsideTheText) {
  const CZanString s("ab");
  EXPECT_EQ(s.GetAt(0), U'a');
  EXPECT_EQ(s.GetAt(1), U'b');
  EXPECT_EQ(s.GetAt(2), 0u);
  EXPECT_EQ(s.GetAt(-1), 0u);
  EXPECT_EQ(CZanString().GetAt(0), 0u);
}

TEST(ZanStringTest, Utf8BufferFormsCutAtSequenceBoundaries) {
  // a (1 byte), e-acute (2), euro (3), U+1F600 (4).
  const CZanString s = Make(U"a\u00E9\u20AC\U0001F600");
  const std::string full = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  // Bytes of text expected for each buffer size, indexed by size. The sequences end at 1, 3, 6 and
  // 10 bytes and one byte goes to the terminator: size 10 leaves room for 9, which cuts before the
  // four-byte sequence and keeps 6, while size 11 holds everything.
  const size_t keep[] = {0, 0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
  for (int32_t size = 1; size <= 12; ++size) {
    char buf[16];
    // The '#' filler makes a missing terminator visible, since the string read back would run on
    // into it.
    std::memset(buf, '#', sizeof(buf));
    EXPECT_EQ(s.GetUtf8(buf, size), buf);
    EXPECT_EQ(std::string(buf), full.substr(0, keep[size])) << size;
  }
  char appended[8] = "xy";
  // The size is that of the whole buffer, existing text included: "xy", one byte for a, two for
  // e-acute and the terminator make 6.
  EXPECT_EQ(s.AppendUtf8To(appended, 6), appended);
  EXPECT_STREQ(appended, "xya\xC3\xA9");
  char full8[8] = "xy";
  s.AppendUtf8To(full8, 3);
  EXPECT_STREQ(full8, "xy");

  char buf[8] = "keep";
  EXPECT_EQ(s.GetUtf8(nullptr, 8), nullptr);
  EXPECT_EQ(s.GetUtf8(buf, 0), nullptr);
  // Running out of room cuts the text, but a surrogate rejects it entirely: not even the leading
  // 'a' is written, and the buffer keeps its old content although its address is still returned.
  const CZanString surrogate = Make(U"a\xD800");
  EXPECT_EQ(surrogate.GetUtf8(buf, sizeof(buf)), buf);
  EXPECT_STREQ(buf, "keep");
  surrogate.AppendUtf8To(buf, sizeof(buf));
  EXPECT_STREQ(buf, "keep");
  CZanString().AppendUtf8To(buf, sizeof(buf));
  EXPECT_STREQ(buf, "keep");
  EXPECT_STREQ(CZanString().GetUtf8(buf, sizeof(buf)), "");
}

TEST(ZanStringTest, Latin1FormsKeepTheLowByte) {
  const CZanString s = Make(U"A\u00E9\u0141z");
  char buf[8] = "keep";
  // Unlike GetUtf8, which writes an empty string in this case, GetLatin1 leaves the buffer as it
  // was when there is no text buffer.
  EXPECT_STREQ(CZanString().GetLatin1(buf, sizeof(buf)), "keep");
  // U+0141 is reduced to its low byte 0x41, so it comes out as an ordinary 'A'.
  EXPECT_STREQ(s.GetLatin1(buf, sizeof(buf)), "A\xE9\x41z");
  EXPECT_STREQ(s.GetLatin1(buf, 3), "A\xE9");
  EXPECT_EQ(s.GetLatin1(nullptr, 3), nullptr);
  char appended[8] = "xy";
  EXPECT_STREQ(s.AppendLatin1To(appended, 5), "xyA\xE9");

  CZanString latin;
  EXPECT_EQ(latin.InsertLatin1("h\xE9llo", 0, 1, 2), 2);
  EXPECT_EQ(Cells(latin), U"\u00E9l");
  EXPECT_EQ(latin.InsertLatin1(nullptr, 0, 0, kZanEnd), 0);
  EXPECT_EQ(latin.InsertLatin1("", 0, 0, kZanEnd), 0);
}

TEST(ZanStringTest, ConvertsIntoCallerUtf16Buffers) {
  const CZanString s = Make(U"A\U0001F600");
  char16_t buf[4];
  // The code point above U+FFFF takes two units, so 'A', the pair and the terminator need exactly
  // 4. With 3 the call fails instead of reporting a shortened text as success.
  ASSERT_TRUE(s.ToUtf16(buf, 4));
  EXPECT_EQ(std::u16string(buf), u"A\U0001F600");
  EXPECT_FALSE(s.ToUtf16(buf, 3));
  EXPECT_FALSE(s.ToUtf16(nullptr, 4));
  EXPECT_FALSE(CZanString().ToUtf16(buf, 4));
}

// Takes the size from the current position, so call it right after writing, while the stream still
// stands at its end. The rewind is also what C requires between writing to a stream and reading
// from it.
std::vector<unsigned char> WrittenBytes(FILE* file) {
  std::vector<unsigned char> bytes(static_cast<size_t>(std::ftell(file)));
  std::rewind(file);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  return bytes;
}

TEST(ZanStringTest, WritesUtf32AndUtf8ToFiles) {
  const CZanString s = Make(U"a\u00E9");
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), std::fclose);
  ASSERT_NE(file, nullptr);
  uint32_t written = 99;
  EXPECT_TRUE(s.WriteUtf32(file.get(), &written, U'\n', true));
  // The count is in bytes, not cells: two characters and the newline at 4 bytes each.
  EXPECT_EQ(written, 12u);
  EXPECT_EQ(WrittenBytes(file.get()),
            (std::vector<unsigned char>{'a', 0, 0, 0, 0xE9, 0, 0, 0, '\n', 0, 0, 0}));

  std::unique_ptr<FILE, int (*)(FILE*)> utf8(std::tmpfile(), std::fclose);
  EXPECT_TRUE(s.WriteUtf8(utf8.get(), &written, '!', true));
  // One byte for 'a', two for e-acute and one for the trailing '!'. Without the last two arguments
  // the next call writes 3.
  EXPECT_EQ(written, 4u);
  EXPECT_TRUE(s.WriteUtf8(utf8.get(), &written));
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(WrittenBytes(utf8.get()),
            (std::vector<unsigned char>{'a', 0xC3, 0xA9, '!', 'a', 0xC3, 0xA9}));

  written = 7;
  EXPECT_TRUE(CZanString().WriteUtf8(utf8.get(), &written));
  // Writing a string without a buffer succeeds but does not touch the counter, so a caller must
  // set it beforehand.
  EXPECT_EQ(written, 7u);
  EXPECT_FALSE(Make(U"\xDC00").WriteUtf8(utf8.get(), &written));
  EXPECT_FALSE(s.WriteUtf8(nullptr, &written));
  EXPECT_FALSE(s.WriteUtf32(nullptr, &written, 0, false));
}

TEST(ZanStringTest, ParsesDecimalNumbersClampedToTheTarget) {
  struct Case {
    const char* text;
    int32_t i32;
    uint8_t u8;
    int64_t i64;
  };
  // Parsing skips leading blanks and stops at the first character that cannot continue a decimal
  // number, so "0x10" gives 0. Values outside the target type stick to its nearest limit: "300"
  // becomes 255 and "-4" becomes 0 as uint8_t.
  const Case cases[] = {
      {"42", 42, 42, 42},
      {"  -17xyz", -17, 0, -17},
      {"300", 300, 255, 300},
      {"-4", -4, 0, -4},
      {"3000000000", INT32_MAX, 255, 3000000000LL},
      {"-3000000000", INT32_MIN, 0, -3000000000LL},
      {"99999999999999999999", INT32_MAX, 255, INT64_MAX},
      {"-99999999999999999999", INT32_MIN, 0, INT64_MIN},
      {"0x10", 0, 0, 0},
      {"", 0, 0, 0},
      {"abc", 0, 0, 0},
      {"+7", 7, 7, 7},
  };
  for (const Case& c : cases) {
    const CZanString s(c.text);
    EXPECT_EQ(s.ToInt32(), c.i32) << c.text;
    EXPECT_EQ(s.ToUInt8(), c.u8) << c.text;
    EXPECT_EQ(s.ToInt64(), c.i64) << c.text;
  }
  struct Real {
    const char* text;
    float f;
    double d;
  };
  // 1e39 is beyond float but not double, so one clamps and the other keeps the value. A comma ends
  // the number. The fractions are exact in binary, which allows EXPECT_EQ.
  const Real reals[] = {
      {"2.5", 2.5f, 2.5},       {"1e39", FLT_MAX, 1e39},   {"-1e39", -FLT_MAX, -1e39},
      {"1,5", 1.0f, 1.0},       {" .25x", 0.25f, 0.25},    {"nope", 0.0f, 0.0},
  };
  for (const Real& r : reals) {
    const CZanString s(r.text);
    EXPECT_EQ(s.ToFloat(), r.f) << r.text;
    EXPECT_EQ(s.ToDouble(), r.d) << r.text;
  }
  EXPECT_EQ(CZanString("1e39").ToFloat(), 3.4028235e38f);
}

TEST(ZanStringTest, ParsesOnlyTheFirstBytesAndNothingFromUnconvertibleText) {
  // ToInt64 reads 94 bytes, the 92 blanks and "12", and loses the 3. ToInt32 stops after 62, so it
  // sees blanks alone here and "12" in the string with 60 blanks.
  const CZanString padded((std::string(92, ' ') + "123").c_str());
  EXPECT_EQ(padded.ToInt64(), 12);
  EXPECT_EQ(padded.ToInt32(), 0);
  const CZanString padded32((std::string(60, ' ') + "123").c_str());
  EXPECT_EQ(padded32.ToInt32(), 12);
  // The surrogate makes the conversion fail as a whole, so the valid digits in front of it are not
  // parsed.
  EXPECT_EQ(Make(U"12\xD800").ToInt32(), 0);
}

TEST(ZanStringTest, InsertsDecimalIntegers) {
  struct Case {
    int32_t value;
    int32_t pos;
    const char* text;
  };
  // INT32_MIN has no positive counterpart in int32_t, so formatting it by negating first would
  // overflow.
  for (const Case& c : {Case{INT32_MIN, kZanEnd, "ab-2147483648"}, Case{7, 1, "a7b"},
                        Case{0, 0, "0ab"}}) {
    CZanString s("ab");
    EXPECT_TRUE(s.InsertInt32(c.value, c.pos));
    EXPECT_EQ(Utf8(s), c.text);
  }
}

}  // namespace
