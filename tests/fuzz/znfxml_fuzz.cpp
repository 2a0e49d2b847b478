// Feeds arbitrary bytes to the XML-form reader as a normal file and as a meta file (with its
// aliases) whose block is then read, and queries what it built. The bytes sit in a buffer of
// their exact size, so any read past the length is caught.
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
  info.ParseXml(bytes.get(), length, nullptr);
  info.LoadFromMemory(nullptr, length, bytes.get());
  if (info.LoadMetaFile("meta.znf", bytes.get(), length)) {
    info.LoadFromMemory("game.znf", 0, nullptr);
  }
  for (const auto& type : info.GetTypes()) {
    info.GetRecordString("ID", type->GetName(), "a", "val", nullptr);
  }
  return 0;
}
