// Formats arbitrary texts (as info files supply them) with a small variable set: nothing may
// crash, and the result never holds a 0 cell before its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) {
    return 0;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  CZanString format;
  format.InsertLatin1(text.c_str(), kZanEnd, 0, kZanEnd);

  CZanNamedVars vars;
  const CZanString name("Name");
  vars.AddInt32("Count", -12345);
  vars.AddString("Who", &name);

  CZanString out;
  const ZanStringFormatterContext context;
  ZanStringFormatter::Format(&format, &vars, &context, &out);
  for (int32_t i = 0; i < out.GetLength(); ++i) {
    if (out.GetAt(i) == 0) {
      std::abort();
    }
  }
  return 0;
}
