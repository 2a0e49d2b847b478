/*
 * Keeps one fault per call name in a shared map, so injecting again for the same name replaces its
 * result and counts.
 */
#include "platform/gfx/GfxFaults.h"

#include <map>
#include <string>

namespace {

struct Fault {
  HRESULT result = D3D_OK;
  int times = 0;
  int skip = 0;
};

std::map<std::string, Fault>& Faults() {
  static std::map<std::string, Fault> s_Faults;
  return s_Faults;
}

}  // namespace

void GfxInjectFault(const char* call, HRESULT result, int times, int skip) {
  Faults()[call] = Fault{result, times, skip};
}

HRESULT GfxTakeFault(const char* call) {
  auto& faults = Faults();
  if (faults.empty()) {
    return D3D_OK;
  }
  const auto it = faults.find(call);
  if (it == faults.end() || it->second.times <= 0) {
    return D3D_OK;
  }
  // Skips are spent before times: with skip 2 and times 1, the third call alone fails.
  if (it->second.skip > 0) {
    --it->second.skip;
    return D3D_OK;
  }
  --it->second.times;
  return it->second.result;
}

void GfxClearFaults() { Faults().clear(); }
