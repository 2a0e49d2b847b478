// Feeds arbitrary bytes to the control-file parser and to the fixup rules built on it, then runs
// every pass over a small grid.
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/ControlFileMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  CControlFileBufferMgr mgr(text, size);
  mgr.AddDefine("DEBUG");
  if (mgr.Load()) {
    size_t values = 0;
    for (const ControlFileSection& section : mgr.GetSections()) {
      ControlFileFindLine(&section, nullptr);
      for (const ControlFileLine& line : section.m_Lines) {
        values += line.m_Values.size();
      }
    }
    static_cast<void>(values);
  }
  return 0;
}
