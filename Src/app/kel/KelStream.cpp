/*
 * Stores 32-bit words as four little-endian bytes through the virtual Read and Write, and keeps a
 * memory stream in one byte vector. Writes append at the end while reads advance a position of
 * their own, so bytes come back in the order they were written.
 */
#include "app/kel/KelStream.h"

#include <cstring>

#include "foundation/util/ZanByteOrder.h"

bool CKelStream::WriteWord(uint32_t value) {
  uint8_t bytes[4];
  ZanStoreLe32(bytes, value);
  return Write(bytes, 4);
}

bool CKelStream::ReadWord(uint32_t* value) {
  uint8_t bytes[4];
  // A failed read leaves the caller's value as it was.
  if (!Read(bytes, 4)) {
    return false;
  }
  *value = ZanLoadLe32(bytes);
  return true;
}

bool CKelStream::ReadWord(int32_t* value) {
  uint32_t word = 0;
  if (!ReadWord(&word)) {
    return false;
  }
  *value = static_cast<int32_t>(word);
  return true;
}

bool CKelMemoryStream::Write(const void* bytes, uint32_t count) {
  if (count == 0) {
    return true;
  }
  if (bytes == nullptr) {
    return false;
  }
  const auto* first = static_cast<const uint8_t*>(bytes);
  m_Bytes.insert(m_Bytes.end(), first, first + count);
  return true;
}

bool CKelMemoryStream::Read(void* bytes, uint32_t count) {
  // m_nReadPos never exceeds the size, so the subtraction cannot wrap. With 10 bytes and position
  // 8, a count of 3 fails and the position stays 8.
  if (count > m_Bytes.size() - m_nReadPos) {
    return false;
  }
  if (count == 0) {
    return true;
  }
  if (bytes == nullptr) {
    return false;
  }
  std::memcpy(bytes, m_Bytes.data() + m_nReadPos, count);
  m_nReadPos += count;
  return true;
}
