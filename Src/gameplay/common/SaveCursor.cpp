/*
 * Moves values between memory and a save buffer in little-endian order, each step checked against
 * the space left. A failed check sticks, so callers may run through a whole section and test once
 * at the end.
 */
#include "gameplay/common/SaveCursor.h"

#include <bit>
#include <cstring>

#include "foundation/util/ZanByteOrder.h"

void SaveWriter::Float(float value) { Int(std::bit_cast<int32_t>(value)); }

void SaveWriter::Bytes(const void* bytes, size_t size) {
  if (Room(size)) {
    std::memcpy(m_pPtr, bytes, size);
    m_pPtr += size;
  }
}

bool SaveReader::Room(size_t size) {
  m_bOk = m_bOk && static_cast<size_t>(m_pEnd - m_pPtr) >= size;
  return m_bOk;
}

int32_t SaveReader::Int() {
  if (!Room(4)) {
    return 0;
  }
  const auto value = static_cast<int32_t>(ZanLoadLe32(m_pPtr));
  m_pPtr += 4;
  return value;
}

float SaveReader::Float() { return std::bit_cast<float>(Int()); }

// On failure the output is zeroed, so the caller never reads leftovers.
void SaveReader::Bytes(void* out, size_t size) {
  if (Room(size)) {
    std::memcpy(out, m_pPtr, size);
    m_pPtr += size;
  } else {
    std::memset(out, 0, size);
  }
}

// Dividing avoids an overflowing product; size must not be 0. With 10 bytes left and size 4, a
// count of 2 fits and 3 does not.
bool SaveReader::Holds(int32_t count, size_t size) const {
  return m_bOk && count >= 0 &&
         static_cast<size_t>(count) <= static_cast<size_t>(m_pEnd - m_pPtr) / size;
}
