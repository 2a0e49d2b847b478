/*
 * Drives layout items through their whole life on a shared gameplay world. The first byte of the
 * input picks how items come into being, from a parsed info file or from saved blocks, and both
 * routes end in the same exercise. That moves an item through frames of game time, then aborts
 * unless its saved block survives a load and a second save unchanged.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/info/ZanInfo.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/layout/LayoutMgr.h"
#include "support/GameplayFuzzWorld.h"

namespace {

class CFuzzItem : public CLayoutItemBase {
public:
  void SetupSprite(CSprite*) override {}
};

constexpr RECT kFourByThree{0, 0, 1024, 768};
// Reaches 199 past the 4:3 rectangle on the left and right (1223 - 1024 = 199) and 20 below it.
constexpr RECT kWide{-199, 0, 1223, 788};

void OpenWorld() {
  OpenGameplayFuzzWorld();
  // The world is opened for every input, but the logic is registered just once per process.
  static bool registered = false;
  if (!registered) {
    g_ZanKel.m_pLogicMgr->Register(&LayoutItemLogic, CLayoutItemBase::kLogicName, 0);
    registered = true;
  }
}

// Thirty frames of toggles, then the item saved, loaded into another and saved alike.
void Exercise(CFuzzItem& item) {
  const LayoutPlacement& p = item.GetPlacement();
  for (const RECT* visible : {&kFourByThree, &kWide}) {
    AnchorLayoutPoint(p.nNormReference, p.nNormOnX, p.nNormOnY, visible);
    AnchorLayoutPoint(p.nWideReference, p.nWideOffX, p.nWideOffY, visible);
  }
  // Toggles fall on frames 0, 7, 14, 21 and 28, so the save below comes two updates after the last
  // one.
  for (int frame = 0; frame < 30; ++frame) {
    g_dwGameTime += 16;
    if (frame % 7 == 0) {
      item.Toggle();
    }
    item.Update();
  }
  // Both buffers start zeroed, so a byte that Save leaves unwritten compares equal.
  std::vector<uint8_t> first(CLayoutItemBase::kBlockSize);
  std::vector<uint8_t> second(CLayoutItemBase::kBlockSize);
  SaveWriter out(first.data(), first.data() + first.size());
  item.Save(out);
  CFuzzItem loaded;
  SaveReader in(first.data(), first.data() + first.size());
  if (!loaded.Load(in, item.GetId())) {
    std::abort();
  }
  SaveWriter again(second.data(), second.data() + second.size());
  loaded.Save(again);
  if (first != second) {
    std::abort();
  }
  loaded.Term();
}

}  // namespace

// The first byte chooses: a Layout info file (text or XML) whose items are built, placed,
// toggled, saved and loaded; or saved item blocks loaded for ids 1 to 20.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  OpenWorld();
  const auto* text = reinterpret_cast<const char*>(data + 1);
  const auto length = static_cast<int32_t>(size - 1);
  // Only the low bit counts: 0x02 picks the info file, 0x03 the saved blocks.
  if ((data[0] & 1) == 0) {
    CZanInfo info;
    info.InitDefaults();
    if (CZanInfo::IsXml(text, length) ? info.ParseXml(text, length, nullptr)
                                      : info.ParseText(text, length, nullptr)) {
      for (const LayoutItemRow& row : kLayoutItemRows) {
        CFuzzItem item;
        if (item.Create(row.nId, info, row.sName)) {
          Exercise(item);
        }
        item.Term();
      }
    }
  } else {
    // One reader serves all the ids, and the first block refused ends the run.
    SaveReader in(data + 1, data + size);
    for (int32_t id = 1; id <= 20; ++id) {
      CFuzzItem item;
      if (!item.Load(in, id)) {
        break;
      }
      Exercise(item);
      item.Term();
    }
  }
  g_ZanKel.m_pDynamicMgr->Update(true);
  return 0;
}
