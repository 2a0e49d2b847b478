/*
 * One atomic switch, off at the start, decides whether failed lookups are logged to g_Log. Reading
 * the environment does not set it: a caller must pass that answer to ZanSetMissingItemReport.
 */
#include "foundation/log/ZanMissingItems.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "foundation/log/ZanLogFile.h"

namespace {

std::atomic<bool> s_bReportOn{false};

}  // namespace

void ZanSetMissingItemReport(bool on) { s_bReportOn = on; }

bool ZanMissingItemReportOn() { return s_bReportOn; }

bool ZanMissingItemReportWanted() {
  const char* value = std::getenv("ZAN_REPORT_MISSING_ITEMS");
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

void ZanReportMissingItem(const char* kind, const char* name) {
  if (s_bReportOn) {
    // Only name may be null; kind is printed unchecked.
    g_Log.Printf("Missing item: %s %s\n", kind, name != nullptr ? name : "(none)");
  }
}

void ZanReportMissingFrame(const char* setName, int32_t frame) {
  if (s_bReportOn) {
    g_Log.Printf("Missing item: frame %s %d\n", setName != nullptr ? setName : "(none)", frame);
  }
}
