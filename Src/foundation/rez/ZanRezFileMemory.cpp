/*
 * Serves archive reads straight from a caller's memory block, which SetBase attaches and Close
 * lets go; writing and opening by path are refused.
 */
#include "foundation/rez/ZanRezFileMemory.h"

#include <cstring>

uint32_t CZanRezFileMemory::Read(uint32_t position, uint32_t offset, uint32_t length,
                                 void* buffer) {
  // The 64-bit sum cannot wrap for two large 32-bit values. Length is then compared with what is
  // left after start: with size 100 and start 90, length 10 passes and 11 delivers 0.
  const uint64_t start = static_cast<uint64_t>(position) + offset;
  if (length == 0 || m_pBase == nullptr || buffer == nullptr || start > m_nSize ||
      length > m_nSize - start) {
    return 0;
  }
  std::memcpy(buffer, m_pBase + start, length);
  return length;
}

uint32_t CZanRezFileMemory::Write(uint32_t, uint32_t, uint32_t, const void*) { return 0; }

bool CZanRezFileMemory::Open(const char*, bool, bool) { return false; }

bool CZanRezFileMemory::Close() {
  m_pBase = nullptr;
  m_nSize = 0;
  return true;
}

bool CZanRezFileMemory::Flush() { return true; }

bool CZanRezFileMemory::IsOk() { return m_pBase != nullptr; }

bool CZanRezFileMemory::SetBase(const void* base, uint64_t size) {
  if (base == nullptr) {
    return false;
  }
  m_pBase = static_cast<const uint8_t*>(base);
  m_nSize = size;
  return true;
}
