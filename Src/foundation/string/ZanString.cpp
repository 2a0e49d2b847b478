/*
 * Implements a growable string of 32-bit code points with editing, searching, comparison and
 * output as UTF-8, UTF-16, Latin-1 or raw cells. Methods that lengthen the text get room through
 * EnsureCapacity or Reserve before they write, so a failed allocation leaves the text usable.
 * Positions are cell indexes, and ranges include both ends. An empty string may have no buffer at
 * all; otherwise a zero cell follows the last character, and each edit that changes the length
 * must put it back. Allocation does not throw: failures show in return values, or after
 * construction as an empty string.
 */
#include "foundation/string/ZanString.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/string/ZanStringLocalizer.h"
#include "foundation/string/ZanStringUtf.h"
#include "platform/file/FileSystem.h"

namespace {

constexpr int64_t kCapacityStep = 64;
// The largest capacity whose byte size still fits 32 bits.
constexpr int64_t kMaxCapacity = 0x3FFFFFC0;

// Grows s so that it holds at least cells cells; sizes are computed in 64 bits so that no sum
// of positions can wrap.
bool EnsureCapacity(CZanString& s, int64_t cells) {
  // The count includes the terminating zero, so callers pass the new text length plus one. Room
  // already there is kept, whereas calling Reserve directly can shrink the buffer.
  if (s.GetCapacity() >= cells) {
    return true;
  }
  return cells <= kMaxCapacity && s.Reserve(static_cast<int32_t>(cells));
}

int64_t ByteLength(const char* text) { return static_cast<int64_t>(std::strlen(text)); }

CZanStringLocalizer* OrDefault(CZanStringLocalizer* localizer) {
  return localizer != nullptr ? localizer : &g_LocalizerEnglish;
}

}  // namespace

ZAN_DEFINE_CLASS_NAME(CZanString, "CZanString")
ZAN_DEFINE_CLASS_NAME(CZanStringIgnoreCase, "CZanStringIgnoreCase")

CZanString::CZanString(int32_t reserve) { EnsureCapacity(*this, int64_t{reserve} + 1); }

CZanString::CZanString(const CZanString* src) {
  if (src != nullptr) {
    EnsureCapacity(*this, int64_t{src->m_nLength} + 1);
    Insert(src, kZanEnd, 0, kZanEnd);
  }
}

CZanString::CZanString(const CZanString& src) : CZanString(&src) {}

CZanString::CZanString(const char* utf8) {
  if (utf8 != nullptr) {
    EnsureCapacity(*this, ByteLength(utf8) + 1);
    InsertUtf8(utf8, kZanEnd);
  }
}

CZanString& CZanString::operator=(const CZanString& src) {
  // Set catches self-assignment, so no check is needed here.
  Set(&src);
  return *this;
}

CZanString::~CZanString() { delete[] m_pBuffer; }

CZanString* CZanString::ToString(CZanString* out, bool clearFirst) {
  // The caller owns the string made here; it is null when memory runs out.
  if (out == nullptr) {
    return new (std::nothrow) CZanString(this);
  }
  if (out == this) {
    // Clearing first and then appending itself leaves the text as it was.
    if (!clearFirst) {
      // Insert works from a copy in this case, so "ab" becomes "abab".
      Insert(this, kZanEnd, 0, kZanEnd);
    }
    return this;
  }
  if (clearFirst) {
    out->Clear();
  }
  out->Insert(this, kZanEnd, 0, kZanEnd);
  return out;
}

// Sums the code points with 32-bit wrap-around. Order does not count: "ab" and "ba" both give 195,
// so equal hashes still need a comparison.
uint32_t CZanString::GetHash() {
  uint32_t sum = 0;
  for (int32_t i = 0; i < m_nLength; ++i) {
    sum += m_pBuffer[i];
  }
  return sum;
}

int32_t CZanString::Compare(CZanObject* other) {
  if (other == nullptr) {
    return kZanCompareInvalid;
  }
  if (const auto* key = dynamic_cast<const CZanString*>(other)) {
    return CompareRange(key, 0, kZanEnd, 0);
  }
  // An object that is not a string takes part through its text form.
  CZanString text;
  other->ToString(&text, true);
  return CompareRange(&text, 0, kZanEnd, 0);
}

int32_t CZanString::CompareUtf8(const char* text, int32_t from, int32_t to, int32_t offset) const {
  if (text == nullptr) {
    return kZanCompareInvalid;
  }
  const CZanString other(text);
  return CompareRange(&other, from, to, offset);
}

// Compares cells from to to of this string with the cells offset places further on in the other.
// When the shared cells agree, the full lengths decide, even for a narrower range: "cat" against
// "category" agrees in cells 0 to 2, and lengths 3 and 8 give -1. An empty string on this side has
// no valid start and yields kZanCompareInvalid.
int32_t CZanString::CompareRange(const CZanString* other, int32_t from, int32_t to,
                                 int32_t offset) const {
  // A negative start counts as 0 so that no place before either buffer is ever read.
  from = std::max(from, 0);
  if (from > to || other == nullptr || from >= m_nLength ||
      static_cast<int64_t>(from) + offset < 0) {
    return kZanCompareInvalid;
  }
  // Both texts limit the last index. It can fall below from, and then no cell is compared and only
  // the lengths count.
  int64_t last = std::min<int64_t>(to, m_nLength - 1);
  last = std::min<int64_t>(last, static_cast<int64_t>(other->m_nLength) - offset - 1);
  const char32_t* mine = m_pBuffer;
  const char32_t* theirs = other->m_pBuffer;
  // Equal ranges, the common case of name lookups, are settled by one block comparison.
  // The other's start is summed before it touches the pointer, which must stay inside its buffer.
  const bool same = last < from || std::memcmp(mine + from, theirs + (int64_t{from} + offset),
                                               sizeof(char32_t) *
                                                   static_cast<size_t>(last - from + 1)) == 0;
  // The block comparison settles equality only. Its byte order need not match the numeric order of
  // the cells, so the first difference is looked up cell by cell.
  for (int64_t i = from; !same && i <= last; ++i) {
    const char32_t a = mine[i];
    const char32_t b = theirs[i + offset];
    if (a != b) {
      return a > b ? 1 : -1;
    }
  }
  if (m_nLength == other->m_nLength) {
    return 0;
  }
  return m_nLength > other->m_nLength ? 1 : -1;
}

int32_t CZanString::CompareNoCaseUtf8(const char* text, int32_t from, int32_t to, int32_t offset,
                                      CZanStringLocalizer* localizer) const {
  if (text == nullptr) {
    return kZanCompareInvalid;
  }
  const CZanString other(text);
  return CompareNoCase(&other, from, to, offset, localizer);
}

int32_t CZanString::CompareNoCase(const CZanString* other, int32_t from, int32_t to,
                                  int32_t offset, CZanStringLocalizer* localizer) const {
  // What counts as the same letter is left to the localizer; a null one means g_LocalizerEnglish.
  return OrDefault(localizer)->CompareNoCase(this, other, from, to, offset);
}

bool CZanString::UpperCase(int32_t from, int32_t to, CZanStringLocalizer* localizer) {
  return OrDefault(localizer)->UpperCase(this, from, to);
}

bool CZanString::LowerCase(int32_t from, int32_t to, CZanStringLocalizer* localizer) {
  return OrDefault(localizer)->LowerCase(this, from, to);
}

bool CZanString::InsertUtf8(const char* text, int32_t pos) {
  if (text == nullptr) {
    return false;
  }
  const int64_t bytes = ByteLength(text);
  if (bytes == 0) {
    return true;
  }
  if (bytes + 1 > kMaxCapacity) {
    return false;
  }
  // A code point takes at least one byte in UTF-8, so the byte count plus one is enough for the
  // decoded cells and the terminator.
  const auto cells = static_cast<int32_t>(bytes + 1);
  // Decoding into a temporary keeps the present text unchanged when the new one cannot be decoded.
  if (m_nLength != 0) {
    CZanString decoded;
    return decoded.InsertUtf8(text, 0) && Insert(&decoded, pos, 0, kZanEnd) != 0;
  }
  // An empty string decodes straight into its own buffer.
  if (!Reserve(cells)) {
    return false;
  }
  const int32_t count = ZanDecodeUtf8(m_pBuffer, text, cells);
  if (count < 0) {
    // Whatever the decoder left behind, the zero makes the buffer agree with the length, which is
    // still 0.
    m_pBuffer[0] = 0;
    return false;
  }
  m_nLength = count;
  return true;
}

// Opens a gap of n cells at pos and copies the source range into it. Inserting "cd" into "abef" at
// 2 moves the two tail cells from 2 to 4 and gives "abcdef".
int32_t CZanString::Insert(const CZanString* src, int32_t pos, int32_t from, int32_t to) {
  if (src == nullptr || src->m_nLength == 0) {
    return 0;
  }
  if (src == this) {
    // The move below would overwrite the source range: insert from a copy.
    const CZanString copy(this);
    // A copy that ran out of memory is empty; the length check turns that into a failure instead
    // of going on with the wrong text.
    return copy.m_nLength == m_nLength ? Insert(&copy, pos, from, to) : 0;
  }
  // A position past the end appends and a negative one inserts at the front.
  pos = std::clamp(pos, 0, m_nLength);
  from = std::max(from, 0);
  if (from > src->m_nLength || to < 0) {
    return src->m_nLength;
  }
  to = std::min(to, src->m_nLength - 1);
  if (to < from) {
    return src->m_nLength;
  }
  const int32_t n = to - from + 1;
  // Growth comes before any cell moves, so a failure leaves the text as it was.
  if (!EnsureCapacity(*this, int64_t{m_nLength} + n + 1)) {
    return 0;
  }
  // The tail's old and new places can overlap, which memcpy does not allow. The terminator is not
  // moved with it and is written anew below.
  std::memmove(m_pBuffer + pos + n, m_pBuffer + pos,
               sizeof(char32_t) * static_cast<size_t>(m_nLength - pos));
  std::memcpy(m_pBuffer + pos, src->m_pBuffer + from, sizeof(char32_t) * static_cast<size_t>(n));
  m_nLength += n;
  m_pBuffer[m_nLength] = 0;
  return m_nLength;
}

bool CZanString::AppendChar(char32_t codePoint) {
  // One cell for the new character and one for the terminator.
  if (!EnsureCapacity(*this, int64_t{m_nLength} + 2)) {
    return false;
  }
  m_pBuffer[m_nLength++] = codePoint;
  m_pBuffer[m_nLength] = 0;
  return true;
}

int32_t CZanString::InsertLatin1(const char* text, int32_t pos, int32_t from, int32_t to) {
  if (text == nullptr) {
    return 0;
  }
  const int64_t bytes = ByteLength(text);
  if (bytes == 0 || bytes + 1 > kMaxCapacity) {
    return 0;
  }
  CZanString source(static_cast<int32_t>(bytes));
  // The constructor cannot report failure; a missing buffer is the sign that the reservation did
  // not succeed.
  if (source.m_pBuffer == nullptr) {
    return 0;
  }
  for (int64_t i = 0; i < bytes; ++i) {
    // Latin-1 bytes equal their code points. Without the unsigned step, a signed char 0xE9 would
    // widen to 0xFFFFFFE9 instead of U+00E9.
    source.m_pBuffer[i] = static_cast<unsigned char>(text[i]);
  }
  source.m_nLength = static_cast<int32_t>(bytes);
  source.m_pBuffer[bytes] = 0;
  return Insert(&source, pos, from, to);
}

void CZanString::Delete(int32_t from, int32_t to) {
  // A range that starts past the end or ends before the start removes nothing.
  from = std::max(from, 0);
  if (from >= m_nLength || to < from) {
    return;
  }
  to = std::min(to, m_nLength - 1);
  // Pulls the tail over the removed range: deleting 1 to 3 from "abcdef" moves the two cells at 4
  // down to 1 and leaves "aef".
  std::memmove(m_pBuffer + from, m_pBuffer + to + 1,
               sizeof(char32_t) * static_cast<size_t>(m_nLength - to - 1));
  m_nLength -= to - from + 1;
  m_pBuffer[m_nLength] = 0;
}

bool CZanString::SetUtf8(const char* text) {
  // The old text is gone even if the new one turns out to be null or undecodable.
  Clear();
  return InsertUtf8(text, kZanEnd);
}

int32_t CZanString::Set(const CZanString* src) {
  // Clearing first would wipe the source, so setting a string to itself must stop here.
  if (src == this) {
    return m_nLength;
  }
  Clear();
  return Insert(src, kZanEnd, 0, kZanEnd);
}

CZanString* CZanString::Substring(int32_t from, int32_t to, CZanString* out) const {
  from = std::max(from, 0);
  to = std::min(to, m_nLength - 1);
  // An empty range gives null rather than an empty string, and out keeps its old text.
  if (to < from) {
    return nullptr;
  }
  const int32_t n = to - from + 1;
  // Holds a string made here so that the failure return frees it. The release at the end passes it
  // to the caller, and does nothing when out was supplied.
  std::unique_ptr<CZanString> made;
  if (out == nullptr) {
    made.reset(new (std::nothrow) CZanString(n));
    out = made.get();
  }
  // If out is this string, its buffer already has room for the shorter text, so the cells about to
  // be read are not replaced.
  if (out == nullptr || !EnsureCapacity(*out, int64_t{n} + 1)) {
    return nullptr;
  }
  // memmove: out may be this string.
  std::memmove(out->m_pBuffer, m_pBuffer + from, sizeof(char32_t) * static_cast<size_t>(n));
  out->m_nLength = n;
  out->m_pBuffer[n] = 0;
  made.release();
  return out;
}

// Overwrites existing cells only; the range is cut at the end of the text, whose length stays the
// same.
void CZanString::Fill(char32_t codePoint, int32_t from, int32_t to) {
  if (m_pBuffer == nullptr || m_nLength <= 0) {
    return;
  }
  from = std::max(from, 0);
  if (from >= m_nLength || to < from) {
    return;
  }
  to = std::min(to, m_nLength - 1);
  std::fill(m_pBuffer + from, m_pBuffer + to + 1, codePoint);
}

// Writes source cell i over cell offset + i of this text and returns how many cells were written.
// With offset -1, "xyz" over "abcd" loses its x, puts y and z in cells 0 and 1, and returns 2 for
// "yzcd".
int32_t CZanString::Overlay(const CZanString* src, int32_t from, int32_t to, int32_t offset,
                            bool noGrow) {
  if (src == nullptr || src->m_nLength == 0) {
    return 0;
  }
  if (src == this) {
    const CZanString copy(this);
    return copy.m_nLength == m_nLength ? Overlay(&copy, from, to, offset, noGrow) : 0;
  }
  from = std::max(from, 0);
  if (from >= src->m_nLength || to < from) {
    return 0;
  }
  to = std::min(to, src->m_nLength - 1);
  // Places before the start of this string are not written.
  const int64_t first = std::max<int64_t>(from, -int64_t{offset});
  int64_t last = to;
  const int64_t end = int64_t{offset} + to + 1;
  if (end > m_nLength) {
    if (noGrow) {
      // Cuts the copy at the present end: on a 4-cell text with offset 2, last is at most 1, so
      // only cells 2 and 3 are written.
      last = int64_t{m_nLength} - offset - 1;
    } else {
      // Laying "x" over "ab" at offset 4 gives an end of 5; cells 2 and 3 become spaces and the x
      // lands in cell 4.
      if (!EnsureCapacity(*this, end + 1)) {
        return 0;
      }
      // The gap between the old end and the first copied place holds spaces, not stale cells.
      std::fill(m_pBuffer + m_nLength, m_pBuffer + std::max<int64_t>(m_nLength, offset + first),
                U' ');
      m_nLength = static_cast<int32_t>(end);
      m_pBuffer[m_nLength] = 0;
    }
  }
  // Reached when the range falls wholly before the start of this text or, with noGrow, wholly past
  // its end.
  if (last < first) {
    return 0;
  }
  std::copy(src->m_pBuffer + first, src->m_pBuffer + last + 1, m_pBuffer + offset + first);
  return static_cast<int32_t>(last - first + 1);
}

int32_t CZanString::CountChar(char32_t codePoint, int32_t from, int32_t to) const {
  if (m_pBuffer == nullptr || m_nLength <= 0) {
    return 0;
  }
  from = std::max(from, 0);
  if (from >= m_nLength || to < from) {
    return 0;
  }
  to = std::min(to, m_nLength - 1);
  return static_cast<int32_t>(std::count(m_pBuffer + from, m_pBuffer + to + 1, codePoint));
}

// Replaces in place and returns the number of cells changed; the length stays the same.
int32_t CZanString::ReplaceChar(char32_t find, char32_t with, int32_t from, int32_t to) {
  if (m_pBuffer == nullptr || m_nLength <= 0) {
    return 0;
  }
  from = std::max(from, 0);
  if (from >= m_nLength || to < from) {
    return 0;
  }
  to = std::min(to, m_nLength - 1);
  int32_t count = 0;
  for (int32_t i = from; i <= to; ++i) {
    if (m_pBuffer[i] == find) {
      m_pBuffer[i] = with;
      ++count;
    }
  }
  return count;
}

int32_t CZanString::FindChar(char32_t codePoint, int32_t from, int32_t to) const {
  if (m_pBuffer == nullptr || m_nLength <= 0) {
    return -1;
  }
  from = std::max(from, 0);
  if (from >= m_nLength || to < from) {
    return -1;
  }
  to = std::min(to, m_nLength - 1);
  const char32_t* end = m_pBuffer + to + 1;
  const char32_t* cells = m_pBuffer;
  const char32_t* hit = std::find(cells + from, end, codePoint);
  // The index counts from the start of the text, not from the start of the range.
  return hit == end ? -1 : static_cast<int32_t>(hit - cells);
}

// Searches downwards, so start is the higher index and stop the lower; both are examined.
int32_t CZanString::ReverseFindChar(char32_t codePoint, int32_t start, int32_t stop) const {
  stop = std::max(stop, 0);
  // An empty text leaves here because stop is at least 0, so a null buffer is not read.
  if (stop >= m_nLength || start < stop) {
    return -1;
  }
  start = std::min(start, m_nLength - 1);
  for (int32_t i = start; i >= stop; --i) {
    if (m_pBuffer[i] == codePoint) {
      return i;
    }
  }
  return -1;
}

int32_t CZanString::FindUtf8(const char* text, int32_t from, int32_t to) const {
  if (text == nullptr) {
    return -1;
  }
  const CZanString sub(text);
  return Find(&sub, from, to);
}

int32_t CZanString::Find(const CZanString* sub, int32_t from, int32_t to) const {
  if (m_pBuffer == nullptr || m_nLength == 0 || sub == nullptr || sub->m_nLength == 0) {
    return -1;
  }
  from = std::max(from, 0);
  if (from >= m_nLength || to < from) {
    return -1;
  }
  // The whole of sub must fit inside the range. In "abcabc" with the range 1 to 4, "abc" could
  // start no later than 2, so the match at 3 is not found.
  const int32_t lastStart = std::min(to, m_nLength - 1) - sub->m_nLength + 1;
  if (lastStart < from) {
    return -1;
  }
  const char32_t* cells = m_pBuffer;
  const char32_t* const stop = cells + lastStart + 1;
  const char32_t first = sub->m_pBuffer[0];
  const auto rest = sizeof(char32_t) * static_cast<size_t>(sub->m_nLength - 1);
  // Jumps between places where the first character matches. Because stop bounds the starting
  // places, comparing the rest cannot run past the text; for a single-character sub the rest is 0
  // bytes and counts as equal.
  for (const char32_t* at = std::find(cells + from, stop, first); at != stop;
       at = std::find(at + 1, stop, first)) {
    if (std::memcmp(at + 1, sub->m_pBuffer + 1, rest) == 0) {
      return static_cast<int32_t>(at - cells);
    }
  }
  return -1;
}

char* CZanString::AppendUtf8To(char* buf, int32_t size) const {
  if (buf == nullptr || size < 1 || m_nLength == 0) {
    return buf;
  }
  // Without a NUL inside the given size there is no end to append at, and the buffer is left
  // alone.
  const size_t used = strnlen(buf, static_cast<size_t>(size));
  if (used >= static_cast<size_t>(size) || ZanUtf8Size(m_pBuffer, m_nLength) < 0) {
    return buf;
  }
  // One byte is held back for the NUL: a buffer of 8 that holds "abc" has room for 4 more bytes.
  const int64_t room = int64_t{size} - 1 - static_cast<int64_t>(used);
  const int64_t written = ZanEncodeUtf8(m_pBuffer, m_nLength, buf + used, room);
  buf[static_cast<int64_t>(used) + written] = '\0';
  return buf;
}

char* CZanString::GetUtf8(char* buf, int32_t size) const {
  if (buf == nullptr || size < 1) {
    return nullptr;
  }
  if (m_nLength == 0) {
    buf[0] = '\0';
    return buf;
  }
  if (ZanUtf8Size(m_pBuffer, m_nLength) < 0) {
    return buf;
  }
  const int64_t written = ZanEncodeUtf8(m_pBuffer, m_nLength, buf, int64_t{size} - 1);
  buf[written] = '\0';
  return buf;
}

char* CZanString::AppendLatin1To(char* buf, int32_t size) const {
  if (buf == nullptr || size < 1 || m_nLength == 0) {
    return buf;
  }
  const size_t used = strnlen(buf, static_cast<size_t>(size));
  if (used >= static_cast<size_t>(size)) {
    return buf;
  }
  const int64_t count =
      std::min<int64_t>(m_nLength, int64_t{size} - 1 - static_cast<int64_t>(used));
  char* out = buf + used;
  for (int64_t i = 0; i < count; ++i) {
    // Only the low 8 bits survive, so U+0141 comes out as 0x41, the letter A.
    out[i] = static_cast<char>(static_cast<unsigned char>(m_pBuffer[i] & 0xFF));
  }
  out[count] = '\0';
  return buf;
}

char* CZanString::GetLatin1(char* buf, int32_t size) const {
  if (buf == nullptr || size < 1) {
    return nullptr;
  }
  if (m_nLength == 0) {
    return buf;
  }
  buf[0] = '\0';
  return AppendLatin1To(buf, size);
}

char32_t CZanString::GetAt(int32_t index) const {
  // An index outside the text, negative ones included, reads as 0.
  return index >= 0 && index < m_nLength ? m_pBuffer[index] : 0;
}

// Keeps the buffer for reuse; FreeBuffer is what gives the memory back.
void CZanString::Clear() {
  m_nLength = 0;
  if (m_pBuffer != nullptr) {
    m_pBuffer[0] = 0;
  }
}

bool CZanString::ToUtf8(char* buf, int32_t size) const {
  if (buf == nullptr || size <= 0 || m_pBuffer == nullptr) {
    return false;
  }
  // No length is passed, so the end of the text has to be found from its terminating zero cell.
  return Utf32ToUtf8(m_pBuffer, buf, size);
}

bool CZanString::ToUtf16(char16_t* buf, int32_t size) const {
  if (buf == nullptr || size <= 0 || m_pBuffer == nullptr) {
    return false;
  }
  return Utf32ToUtf16(m_pBuffer, buf, size);
}

bool CZanString::WriteUtf32(FILE* file, uint32_t* written, char32_t terminator,
                            bool writeTerminator) const {
  uint64_t bytes = 0;
  bool ok = file != nullptr;
  if (ok && m_nLength > 0) {
    const size_t size = static_cast<size_t>(m_nLength) * sizeof(char32_t);
    // The cells are passed on as they lie in memory, so they are in the machine's byte order.
    const size_t done = WriteStream(file, m_pBuffer, size);
    bytes += done;
    ok = done == size;
  }
  if (ok && writeTerminator) {
    const size_t done = WriteStream(file, &terminator, sizeof terminator);
    bytes += done;
    ok = done == sizeof terminator;
  }
  // Set after a failed write too, to the number of bytes that did go out, terminator included.
  if (written != nullptr) {
    *written = static_cast<uint32_t>(bytes);
  }
  return ok;
}

bool CZanString::WriteUtf8(FILE* file, uint32_t* written) const {
  return WriteUtf8(file, written, '\n', false);
}

bool CZanString::WriteUtf8(FILE* file, uint32_t* written, char terminator,
                           bool writeTerminator) const {
  if (file == nullptr) {
    return false;
  }
  if (m_nLength == 0) {
    return true;
  }
  const int64_t size = ZanUtf8Size(m_pBuffer, m_nLength);
  if (size < 0) {
    return false;
  }
  // The extra byte lets the terminator go out in the same write as the text.
  std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
  if (bytes == nullptr) {
    return false;
  }
  ZanEncodeUtf8(m_pBuffer, m_nLength, bytes.get(), size);
  if (writeTerminator) {
    bytes[size] = terminator;
  }
  const size_t total = static_cast<size_t>(size) + (writeTerminator ? 1 : 0);
  const size_t done = WriteStream(file, bytes.get(), total);
  if (written != nullptr) {
    *written = static_cast<uint32_t>(done);
  }
  return done == total;
}

void CZanString::FreeBuffer() {
  delete[] m_pBuffer;
  m_pBuffer = nullptr;
  m_nLength = 0;
  m_nCapacity = 0;
}

bool CZanString::Reserve(int32_t count) {
  // Rounded up to the step; a negative count rounds toward zero and so never fits any text.
  const int64_t wide = count;
  // Requests of 1 to 64 cells give 64, and 65 gives 128.
  const int64_t capacity =
      wide >= 0 ? (wide + kCapacityStep - 1) / kCapacityStep * kCapacityStep
                : -(-wide / kCapacityStep * kCapacityStep);
  if (capacity == m_nCapacity) {
    return true;
  }
  // Reserving 0 on an empty string is the way to give its buffer back.
  if (capacity == 0 && m_nLength == 0) {
    FreeBuffer();
    return true;
  }
  // Shrinking is allowed down to the text and its terminator: with 100 characters, a request for
  // 64 is refused, while 101 gives 128.
  if (capacity < int64_t{m_nLength} + 1 || capacity > kMaxCapacity) {
    return false;
  }
  // The old buffer is freed only after the new one is filled, so a failed allocation changes
  // nothing.
  auto* cells = new (std::nothrow) char32_t[static_cast<size_t>(capacity)];
  if (cells == nullptr) {
    return false;
  }
  if (m_pBuffer != nullptr) {
    std::memcpy(cells, m_pBuffer, sizeof(char32_t) * static_cast<size_t>(m_nLength));
  }
  cells[m_nLength] = 0;
  delete[] m_pBuffer;
  m_pBuffer = cells;
  m_nCapacity = static_cast<int32_t>(capacity);
  return true;
}

// Adds A to Z as their lower-case forms, so "Ab" and "aB" both give 195. Letters beyond ASCII are
// added unchanged.
uint32_t CZanStringIgnoreCase::GetHash() {
  uint32_t sum = 0;
  const char32_t* cells = GetBuffer();
  for (int32_t i = 0; i < GetLength(); ++i) {
    const char32_t c = cells[i];
    sum += (c >= 'A' && c <= 'Z') ? c + 32 : c;
  }
  return sum;
}

// A string key, what every name lookup compares with, is read in place: a copy of it for each
// stored key a lookup passes made name lookups mostly allocation.
int32_t CZanStringIgnoreCase::Compare(CZanObject* other) {
  if (other == nullptr) {
    return kZanCompareInvalid;
  }
  if (const auto* key = dynamic_cast<const CZanString*>(other)) {
    return CompareNoCase(key, 0, kZanEnd, 0, nullptr);
  }
  CZanString text;
  other->ToString(&text, true);
  return CompareNoCase(&text, 0, kZanEnd, 0, nullptr);
}
