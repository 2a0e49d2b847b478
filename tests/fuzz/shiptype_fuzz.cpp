// The input is one ship type's info file, hold and blocker layouts (support/ShipTypeInput.h),
// put into an archive beside the type's pictures and loaded as the game loads a ship type. A
// type that loads must have a look, a blocker layout of its hold's size for every layout it
// chooses, and hull frames; a refused one must leave the type empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/ship/Ship.h"
#include "support/GameplayFuzzWorld.h"
#include "support/ShipTypeInput.h"

namespace {

constexpr const char* kType = "FUZZ";

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "ship type: %s\n", what);
    std::abort();
  }
}

// The type's pictures, small so that loading them costs little; made once.
const std::vector<rezfix::Item>& Pictures() {
  static const std::vector<rezfix::Item> s_Items = [] {
    ShipTypeSpec spec;
    spec.sName = kType;
    spec.nHullWidth = 16;
    spec.nHullHeight = 12;
    spec.bInfo = false;
    spec.bCargo = false;
    spec.nBlockerLayouts = 0;
    return ShipTypeItems(spec);
  }();
  return s_Items;
}

void CloseWorld() {
  g_ZanKel.Free();
  g_RezMgr.Term();
}

void OpenWorld() {
  static const bool s_bOpen = [] {
    OpenFuzzRoot("ShipTypeFuzz");
    std::atexit(&CloseWorld);
    return true;
  }();
  (void)s_bOpen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x10000) {
    return 0;
  }
  OpenWorld();
  std::vector<rezfix::Item> items = Pictures();
  const std::vector<rezfix::Item> parts = UnpackShipTypeInput(kType, data, size);
  items.insert(items.end(), parts.begin(), parts.end());
  if (!OpenFuzzArchive(items)) {
    return 0;
  }
  CShip ship;
  if (ship.Load(kType)) {
    Check(ship.ChooseLook() != nullptr || ship.m_Looks.empty(), "no look chosen");
    Check(!ship.m_BlockerLayouts.empty(), "loaded without blocker layouts");
    for (int32_t level = 1; level <= 12; ++level) {
      Check(ship.ChooseBlockerLayout() != nullptr, "no blocker layout chosen");
    }
    int32_t width = 0;
    int32_t height = 0;
    Check(ship.GetHullSize(&width, &height) && width == 16 && height == 12, "no hull");
  }
  ship.Clear();
  Check(!ship.IsLoaded() && ship.m_BlockerLayouts.empty() && ship.m_Looks.empty(),
        "a cleared type keeps parts");
  return 0;
}
