// Feeds arbitrary bytes to the control-file parser, and to the fixup rules built on it, whose
// passes then run over a small grid.
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/control/ControlFileMgr.h"
#include "foundation/control/ZanFixup.h"

namespace {

void RunPasses(const char* text, size_t size, const ControlFileSectionList& sections) {
  CZanFixup fixup;
  if (!fixup.Load(text, size)) {
    return;
  }
  const ControlFileSection* rules = ControlFileFindSection(sections, "FIXUP");
  if (rules == nullptr) {
    return;
  }
  std::array<int32_t, 5 * 4> cells = {0, 1, 2, 3, -1, 5, 6, 7, 8, 9, 1, 1, 0, 0, 2, 3, 4, 5, 1, 0};
  for (const ControlFileLine& line : rules->m_Lines) {
    if (!line.m_Values.empty()) {
      fixup.Apply(5, 4, line.m_Values.front().c_str(), cells);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  CControlFileBufferMgr mgr(text, size);
  mgr.AddDefine("DEBUG");
  if (mgr.Load()) {
    for (const ControlFileSection& section : mgr.GetSections()) {
      ControlFileFindLine(&section, nullptr);
    }
    RunPasses(text, size, mgr.GetSections());
  }
  return 0;
}
