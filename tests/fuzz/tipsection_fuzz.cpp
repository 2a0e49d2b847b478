#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "presentation/tips/TipMgr.h"

// The input is loaded as the tips' saved section: what loads opens no tip, saves alike after a
// second load, and closes its tip without undefined behaviour; a refused load changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CTipMgr tips;
  std::vector<uint8_t> before(CTipMgr::kSectionSize);
  tips.Save(before.data(), before.data() + before.size());
  const uint8_t* end = tips.Load(data, data + size);
  std::vector<uint8_t> first(CTipMgr::kSectionSize);
  tips.Save(first.data(), first.data() + first.size());
  if (end == nullptr) {
    if (first != before) {
      std::abort();
    }
    return 0;
  }
  if (end != data + CTipMgr::kSectionSize || tips.GetCurrentTip() != 0) {
    std::abort();
  }
  std::vector<uint8_t> second(CTipMgr::kSectionSize);
  CTipMgr again;
  if (again.Load(first.data(), first.data() + first.size()) == nullptr ||
      again.Save(second.data(), second.data() + second.size()) == nullptr || first != second) {
    std::abort();
  }
  tips.CloseTip();
  return 0;
}
