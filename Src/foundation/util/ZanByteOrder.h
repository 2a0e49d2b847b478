#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Little-endian fields of the file formats and save records, whatever the host's byte order. On a
// little-endian host a field is one plain copy, which the compiler turns into a single move; the
// play snapshot stores tens of thousands of them.
inline uint16_t ZanLoadLe16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline uint32_t ZanLoadLe32(const uint8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  } else {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  }
}

inline void ZanStoreLe32(uint8_t* bytes, uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, &value, sizeof value);
  } else {
    for (int i = 0; i < 4; ++i) {
      bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
  }
}
