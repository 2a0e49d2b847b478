// Feeds arbitrary bytes to the character-table loader as the file's contents.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rez/FakeRez.h"
#include "foundation/string/ZanCharTranslation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint16_t> table(kCharTranslationEntries);
  g_CharTranslationTable = table.data();
  CFakeRez rez;
  rez.Add("CHARS.TXT", std::string(reinterpret_cast<const char*>(data), size));
  LoadCharTranslationTable("CHARS.TXT", rez);
  return 0;
}
