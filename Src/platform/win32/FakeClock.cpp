/*
 * Derives UTC from the monotonic reading plus a stored base, so one advance moves both.
 */
#include "platform/win32/FakeClock.h"

namespace {
constexpr uint64_t kFileTimeUnitsPerMs = 10000;
}  // namespace

uint64_t CFakeClock::UtcFileTime() {
  return m_nUtcAtZero.load() + m_nNowMs.load() * kFileTimeUnitsPerMs;
}

void CFakeClock::SetUtcFileTime(uint64_t units) {
  // At reading 5 ms the base becomes units - 50000.
  m_nUtcAtZero.store(units - m_nNowMs.load() * kFileTimeUnitsPerMs);
}
