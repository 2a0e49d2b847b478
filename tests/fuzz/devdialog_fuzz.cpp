// Splits the input at NULs into the texts of the developer dialogs' fields (level, aspect,
// maximum width and height) and reads them as the dialogs do: every answer stays in its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/string/ZanParseInt.h"
#include "shell/devdialogs/DevFieldReaders.h"
#include "shell/devdialogs/StartupOptions.h"

namespace {

// Cuts at the first three NULs only, so the fourth text keeps later NULs as data. The result is
// exactly four strings whatever the input: the bytes "5", NUL, "4" give "5", "4" and two empty
// texts.
std::vector<std::string> Fields(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && fields.size() < 4) {
      fields.emplace_back();
    } else {
      fields.back() += static_cast<char>(data[i]);
    }
  }
  // Pads short input with empty texts, so the fixed indices 0 to 3 used by the caller exist.
  fields.resize(4);
  return fields;
}

void Check(bool ok) {
  if (!ok) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> fields = Fields(data, size);
  const int32_t level = ReadGotoLevel(fields[0]);
  Check(level >= 1 && level <= 999);
  float ratio = 0;
  // The ratio is checked only when the reader accepts the text; a refused text promises nothing
  // about it.
  if (ReadAspectRatio(fields[1], &ratio)) {
    Check(std::isfinite(ratio) && ratio > 0);
  }
  const int32_t maxWidth = ZanParseIntSaturated(fields[2]);
  const int32_t maxHeight = ZanParseIntSaturated(fields[3]);
  int32_t width = -1;
  int32_t height = -1;
  CalculateAspectSize(fields[1], maxWidth, maxHeight, &width, &height);
  // Both sides start at -1, which neither case allows, so a call that leaves them unwritten
  // aborts. With a maximum below 1, only 0 by 0 can pass.
  Check((width == 0 && height == 0) ||
        (width >= 1 && height >= 1 && width <= maxWidth && height <= maxHeight));
  StartupOptions options;
  options.FullScreen = false;
  options.WindowedCustom = true;
  // The same two numbers, however extreme, serve as the custom window size, which must come back
  // within the limits.
  options.WindowedCustomWidth = maxWidth;
  options.WindowedCustomHeight = maxHeight;
  NormalizeStartupOptions(&options);
  Check(options.WindowedCustomWidth >= kMinCustomWindowSide &&
        options.WindowedCustomWidth <= kMaxCustomWindowSide &&
        options.WindowedCustomHeight >= kMinCustomWindowSide &&
        options.WindowedCustomHeight <= kMaxCustomWindowSide);
  return 0;
}
