#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/special/SpecialMgr.h"
#include "presentation/pages/TabletPageMgr.h"
#include "support/PagesFixture.h"

namespace {

// Every page of the list is there, and a special page shows an order that exists.
void CheckList(int32_t count) {
  if (count != g_TabletPageMgr.GetLevelPageCount()) {
    std::abort();
  }
  for (int32_t i = 0; i < count; ++i) {
    const CTabletPage* page = g_TabletPageMgr.GetLevelPage(i);
    if (page == nullptr ||
        (page->m_bSpecialOrder && g_SpecialMgr.FindSpecial(g_TabletPageMgr.m_nCurrentSpecialId) ==
                                      nullptr)) {
      std::abort();
    }
  }
}

// The section read back writes the same bytes again.
void CheckSection() {
  const size_t size = 16 + 4 * static_cast<size_t>(g_TabletPageMgr.GetPageCount());
  std::vector<uint8_t> first(size);
  std::vector<uint8_t> again(size);
  uint8_t* end = g_TabletPageMgr.Save(first.data(), first.data() + size);
  const bool alike =
      end == first.data() + size && g_TabletPageMgr.Load(first.data(), end) == end &&
      g_TabletPageMgr.Save(again.data(), again.data() + size) == again.data() + size &&
      first == again;
  if (!alike) {
    std::abort();
  }
}

}  // namespace

// The input is the archive's "PAGES_PAGES" beside the test orders: read, then the lists of
// levels 1 to 6 built with and without a retry, and the section saved and loaded back alike;
// then the input is also read as a saved section.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> archive =
      pagesfix::Archive(std::string(reinterpret_cast<const char*>(data), size),
                        specialsfix::Text(pagesfix::StandardOrders()));
  g_TabletPageMgr.Clear();
  g_SpecialMgr.Clear();
  g_RezMgr.Term();
  ZanSeedRand(1);
  if (!g_RezMgr.OpenFromMemory(archive.data(), archive.size())) {
    return 0;
  }
  g_TabletPageMgr.StartPlay();
  if (g_SpecialMgr.LoadInfo()) {
    g_SpecialMgr.CreateSpecials();
  }
  g_StartLevel = 1;
  for (const uint8_t retry : {uint8_t{0}, uint8_t{1}}) {
    g_bRetry = retry;
    for (int32_t level = 1; level <= 6; ++level) {
      g_LevelMgr.m_nDestinationBonus = level % 2;
      CheckList(g_TabletPageMgr.BuildLevelPages(level, level, level % 3 != 0, level, 500));
    }
  }
  CheckSection();
  // The same bytes as a saved section: refused, or read within them.
  const uint8_t* end = g_TabletPageMgr.Load(data, data + size);
  if (end != nullptr && (end < data || end > data + size)) {
    std::abort();
  }
  CheckSection();
  g_bRetry = 0;
  g_StartLevel = 0;
  g_LevelMgr = CLevelMgr{};
  g_TabletPageMgr.Clear();
  g_SpecialMgr.Clear();
  g_RezMgr.Term();
  return 0;
}
