/*
 * Provides the English localizer: one object in static storage that compares and recases strings
 * by ASCII rules and hands out its own words and format objects. ToString, GetHash, Compare and
 * the getters for names and bool words call FillTexts first, which writes the strings once; a
 * static initialiser makes such a call at startup. CompareNoCase, UpperCase and LowerCase work
 * straight on the caller's code points and need no texts.
 */
#include "foundation/string/ZanStringLocalizer.h"

#include <algorithm>

namespace {

// Keeps the localizer alive for the whole run: constant-initialised storage whose destructor
// leaves the object alone, so no order of static construction or destruction can reach it dead.
union LocalizerStorage {
  constexpr LocalizerStorage() : localizer() {}
  ~LocalizerStorage() {}
  CZanStringLocalizerEnglish localizer;
};

// constinit stops the build if the localizer can no longer be constructed at compile time, for
// instance after a member gains a constructor that has to run at startup.
constinit LocalizerStorage s_Storage;

bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }

// Clamps a case-change range; false when there is nothing to change (done reports true for an
// empty string, which counts as success).
bool ClampCaseRange(const CZanString* str, int32_t& from, int32_t& to, bool& done) {
  done = false;
  if (str == nullptr) {
    return false;
  }
  from = std::max(from, 0);
  if (str->GetLength() == 0) {
    done = true;
    return false;
  }
  // With length 5, a range of -3..99 becomes 0..4, while 7..99 becomes 7..4 and is reported as
  // empty.
  to = std::min(to, str->GetLength() - 1);
  return to >= from && str->GetBuffer() != nullptr;
}

}  // namespace

constinit CZanStringLocalizerEnglish& g_LocalizerEnglish = s_Storage.localizer;

// Fills the texts before main, so that threads started later never race to fill them.
[[maybe_unused]] const bool s_bTextsReady = g_LocalizerEnglish.GetName() != nullptr;

ZAN_DEFINE_CLASS_NAME(CZanStringLocalizer, "CZanStringLocalizer")
ZAN_DEFINE_CLASS_NAME(CZanStringLocalizerEnglish, "CZanStringLocalizerEnglish")

void CZanStringLocalizerEnglish::FillTexts() {
  if (m_bTextsFilled) {
    return;
  }
  m_bTextsFilled = true;
  for (CZanString& name : m_Names) {
    name.SetUtf8("English");
  }
  m_TextForm.SetUtf8("CZanStringLocalizerEnglish");
  // The slots follow the index GetBoolWord works out from the style: 0 is capitalised, 1 and 2 are
  // lower case.
  m_TrueWords[0].SetUtf8("True");
  m_TrueWords[1].SetUtf8("true");
  m_TrueWords[2].SetUtf8("true");
  m_FalseWords[0].SetUtf8("False");
  m_FalseWords[1].SetUtf8("false");
  m_FalseWords[2].SetUtf8("false");
}

CZanString* CZanStringLocalizerEnglish::ToString(CZanString* out, bool clearFirst) {
  FillTexts();
  return m_TextForm.ToString(out, clearFirst);
}

uint32_t CZanStringLocalizerEnglish::GetHash() {
  FillTexts();
  return m_TextForm.GetHash();
}

int32_t CZanStringLocalizerEnglish::Compare(CZanObject* other) {
  FillTexts();
  return m_TextForm.Compare(other);
}

CZanString* CZanStringLocalizerEnglish::GetName() {
  FillTexts();
  return &m_Names[0];
}

CZanString* CZanStringLocalizerEnglish::GetDisplayName() {
  FillTexts();
  return &m_Names[1];
}

CZanString* CZanStringLocalizerEnglish::GetNativeName() {
  FillTexts();
  return &m_Names[2];
}

int32_t CZanStringLocalizerEnglish::CompareNoCase(const CZanString* a, const CZanString* b,
                                                  int32_t from, int32_t to, int32_t offset) {
  if (a == nullptr || b == nullptr) {
    return kZanCompareInvalid;
  }
  from = std::max(from, 0);
  // Summed in 64 bits because from + offset can overflow int32_t; a negative sum would start
  // before b.
  if (static_cast<int64_t>(from) + offset < 0) {
    return kZanCompareInvalid;
  }
  // Noted before the clamping below loses it: the lengths decide only a comparison that runs to
  // the end.
  const bool whole = to == kZanEnd;
  int64_t last = std::min<int64_t>(to, a->GetLength() - 1);
  // Keeps i + offset inside b. With a of 3 and b of 4 code points, offset 2 and to at least 2,
  // last drops from 2 to 1, which pairs a[0..1] with b[2..3].
  last = std::min<int64_t>(last, static_cast<int64_t>(b->GetLength()) - offset - 1);
  // Two empty strings end here as well, since last is then below 0, so they give
  // kZanCompareInvalid rather than 0.
  if (last < from || a->GetBuffer() == nullptr || b->GetBuffer() == nullptr) {
    return kZanCompareInvalid;
  }
  const char32_t* x = a->GetBuffer();
  // Indexed, not offset first: a negative offset would point before b's buffer.
  const char32_t* y = b->GetBuffer();
  for (int64_t i = from; i <= last; ++i) {
    char32_t cx = x[i];
    char32_t cy = y[i + offset];
    if (IsUpper(cx) && IsLower(cy)) {
      cx += 32;
    } else if (IsUpper(cy) && IsLower(cx)) {
      cy += 32;
    }
    if (cy != cx) {
      return cy < cx ? 1 : -1;
    }
  }
  if (!whole || a->GetLength() == b->GetLength()) {
    return 0;
  }
  // The common part is equal, so the shorter string orders first: "abc" against "ABCD" gives -1.
  return b->GetLength() < a->GetLength() ? 1 : -1;
}

bool CZanStringLocalizerEnglish::UpperCase(CZanString* str, int32_t from, int32_t to) {
  bool done = false;
  if (!ClampCaseRange(str, from, to, done)) {
    return done;
  }
  char32_t* cells = str->GetBuffer();
  for (int32_t i = from; i <= to; ++i) {
    if (IsLower(cells[i])) {
      cells[i] -= 32;
    }
  }
  return true;
}

bool CZanStringLocalizerEnglish::LowerCase(CZanString* str, int32_t from, int32_t to) {
  bool done = false;
  if (!ClampCaseRange(str, from, to, done)) {
    return done;
  }
  char32_t* cells = str->GetBuffer();
  for (int32_t i = from; i <= to; ++i) {
    if (IsUpper(cells[i])) {
      cells[i] += 32;
    }
  }
  return true;
}

CZanString* CZanStringLocalizerEnglish::GetBoolWord(int32_t value, int32_t style) {
  FillTexts();
  // Styles 0 and 3 share the first slot, 1 takes the second, and any other value, negative ones
  // included, the third.
  const int index = (style == 0 || style == 3) ? 0 : (style == 1 ? 1 : 2);
  return value == 1 ? &m_TrueWords[index] : &m_FalseWords[index];
}

CZanStringNumberFormatInfoNormal* CZanStringLocalizerEnglish::GetNumberFormatNormal(int32_t,
                                                                                   int32_t) {
  return &m_Normal;
}

CZanStringNumberFormatInfoNormal* CZanStringLocalizerEnglish::GetNumberFormatNormalAlt(int32_t,
                                                                                      int32_t) {
  return &m_NormalAlt;
}

CZanStringNumberFormatInfoNormal* CZanStringLocalizerEnglish::GetNumberFormatNormalAlt2(int32_t,
                                                                                       int32_t) {
  return &m_NormalAlt2;
}
