#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/ambient/AmbientMgr.h"
#include "shell/doors/DoorMgr.h"
#include "support/GameplayFuzzWorld.h"

namespace {

// The ambient manager's saved section: what loads saves names that are terminated and no
// longer than 63 bytes, and the manager's steps after it stay sound.
void FuzzAmbientSection(const uint8_t* data, size_t size) {
  g_AmbientMgr.Reset();
  const uint8_t* end = g_AmbientMgr.Load(data, data + size);
  if (end == nullptr) {
    if (size >= CAmbientMgr::kSaveSize) {
      std::abort();
    }
    return;
  }
  std::vector<uint8_t> out(CAmbientMgr::kSaveSize);
  if (g_AmbientMgr.Save(out.data(), out.data() + out.size()) != out.data() + out.size() ||
      out[CAmbientMgr::kNameSize - 1] != 0 || out[2 * CAmbientMgr::kNameSize - 1] != 0) {
    std::abort();
  }
  g_AmbientMgr.Toggle();
  g_AmbientMgr.Update();
  g_AmbientMgr.Stop(0);
  g_AmbientMgr.Reset();
}

// The doors' saved section: a whole block with a known state loads and saves back the same
// bytes, anything else is refused, and moves over any loaded times and positions stay sound.
void FuzzDoorSection(const uint8_t* data, size_t size) {
  g_DoorMgr.Reset();
  const uint8_t* end = g_DoorMgr.Load(data, data + size);
  if (end == nullptr) {
    const bool known = size >= 4 && data[1] == 0 && data[2] == 0 && data[3] == 0 && data[0] <= 3;
    if (size >= CDoorMgr::kSaveSize && known) {
      std::abort();
    }
    return;
  }
  std::vector<uint8_t> out(CDoorMgr::kSaveSize);
  if (g_DoorMgr.Save(out.data(), out.data() + out.size()) != out.data() + out.size() ||
      std::memcmp(out.data(), data, out.size()) != 0) {
    std::abort();
  }
  g_DoorMgr.Update();
  g_DoorMgr.Open();
  g_DoorMgr.Update();
  g_DoorMgr.Close();
  g_DoorMgr.Update();
  g_DoorMgr.Reset();
}

}  // namespace

// The input is read as each screen's saved section over the sprite library's sound table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  FuzzAmbientSection(data, size);
  FuzzDoorSection(data, size);
  return 0;
}
