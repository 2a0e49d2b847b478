/*
 * Gives handles small numbers from their position in a growing table. Entries are never removed
 * singly, so a number keeps its meaning until the reset clears them all.
 */
#include "platform/win32/Handle32.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<const void*>& Handles() {
  static std::vector<const void*> s_Handles;
  return s_Handles;
}

}  // namespace

uint32_t ZanHandleTo32(const void* handle) {
  if (handle == nullptr) {
    return 0;
  }
  auto& handles = Handles();
  const auto found = std::find(handles.begin(), handles.end(), handle);
  if (found != handles.end()) {
    // Position plus one, which leaves 0 for null: the first handle gets 1.
    return static_cast<uint32_t>(found - handles.begin()) + 1;
  }
  handles.push_back(handle);
  return static_cast<uint32_t>(handles.size());
}

void* ZanHandleFrom32(uint32_t value) {
  const auto& handles = Handles();
  if (value == 0 || value > handles.size()) {
    return nullptr;
  }
  return const_cast<void*>(handles[value - 1]);
}

void ResetHandle32ForTests() { Handles().clear(); }
