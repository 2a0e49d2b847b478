// Feeds arbitrary bytes to the text-form reader as a whole file, as a meta file's block and as a
// cached meta file, then queries what it built. The bytes sit in a buffer of their exact size,
// so any read past the length is caught.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/info/ZanInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) {
    return 0;
  }
  const auto length = static_cast<int32_t>(size);
  auto bytes = std::make_unique<char[]>(size);
  std::copy(data, data + size, bytes.get());
  CZanInfo info;
  info.InitDefaults();
  info.ParseText(bytes.get(), length, nullptr);
  info.ParseText(bytes.get(), length, "game.znf");
  info.ParseText(bytes.get(), length, "");
  if (info.LoadMetaFile("meta.znf", bytes.get(), length)) {
    info.LoadFromMemory("a", 0, nullptr);
  }
  for (const auto& type : info.GetTypes()) {
    info.GetRecordString("ID", type->GetName(), "a", "val", nullptr);
    if (const ZanInfoRecord* record = info.FindRecord(type->GetName(), nullptr, nullptr)) {
      record->GetInt("n", 0);
      record->GetFloat("f", 0.0f);
      record->GetBool("b", false);
    }
  }
  return 0;
}
