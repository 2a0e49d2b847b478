/*
 * Fills the character translation table from a text file loaded through a resource provider.
 * LoadCharTranslationTable feeds the bytes one at a time to a CLineReader, which walks the fixed
 * line form, gathers two hex numbers and reports when the second is complete; only then is a table
 * entry written. A line that ends early therefore changes nothing.
 */
#include "foundation/string/ZanCharTranslation.h"

#include <memory>

#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRez.h"

uint16_t* g_CharTranslationTable = nullptr;

namespace {

// The shape every line shares: "0x" four hex digits "," "0x" four hex digits.
constexpr const char kLineForm[] = "0x____,0x____";
constexpr int kLineFormLength = sizeof kLineForm - 1;

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

bool FitsLiteral(char want, char c) { return want == 'x' ? (c == 'x' || c == 'X') : c == want; }

// Collects one line's characters against the form, skipping those that do not fit.
class CLineReader {
public:
  void NewLine() {
    m_nPos = 0;
    m_anValue[0] = 0;
    m_anValue[1] = 0;
  }

  // Takes one character; true when it completed the line's mapping.
  bool Take(char c) {
    if (m_nPos >= kLineFormLength) {
      return false;
    }
    const char want = kLineForm[m_nPos];
    if (want == '_') {
      const int digit = HexValue(c);
      if (digit < 0) {
        return false;
      }
      // Form positions 2 to 5 belong to the first number and 9 to 12 to the second. Digits shift
      // in from the right: "00C4" passes through 0, 0, 0xC and 0xC4.
      uint32_t& value = m_anValue[m_nPos < 6 ? 0 : 1];
      value = (value << 4) | static_cast<uint32_t>(digit);
    } else if (!FitsLiteral(want, c)) {
      return false;
    }
    return ++m_nPos == kLineFormLength;
  }

  uint16_t From() const { return static_cast<uint16_t>(m_anValue[0]); }
  uint16_t To() const { return static_cast<uint16_t>(m_anValue[1]); }

private:
  int m_nPos = 0;
  uint32_t m_anValue[2] = {};
};

}  // namespace

bool LoadCharTranslationTable(const char* path, CZanRez& rez) {
  if (path == nullptr) {
    path = "";
  }
  if (g_CharTranslationTable == nullptr) {
    g_Log.PrintfAndKeep("LoadCharTranslationTable: no table for %s\n", path);
    return false;
  }
  uint8_t* bytes = nullptr;
  // With a null buffer and a negative size, Load allocates and reads the whole file; owned then
  // frees it on each return below.
  int32_t size = -1;
  const bool loaded = rez.Load(path, &bytes, &size, nullptr, nullptr);
  const std::unique_ptr<uint8_t[]> owned(bytes);
  if (!loaded || bytes == nullptr || size <= 0) {
    g_Log.PrintfAndKeep("LoadCharTranslationTable: cannot read %s\n", path);
    return false;
  }
  CLineReader line;
  for (int32_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\r' || c == '\n') {
      line.NewLine();
    } else if (c != ' ' && c != '\t' && line.Take(c)) {
      // From() has 16 bits, so the index cannot pass the last of the 65536 entries.
      g_CharTranslationTable[line.From()] = line.To();
    }
  }
  return true;
}
