#pragma once

#include <cstdint>
#include <cstring>

// The caller's reply buffer as a transfer fills it: bytes past its room are dropped, never written.
class NetReceiveBuffer {
public:
  void Reset(char* buffer, uint32_t room) {
    m_pBuffer = buffer;
    m_nRoom = buffer != nullptr ? room : 0;
    m_nUsed = 0;
  }
  // Copies what fits and answers how many bytes that was.
  uint32_t Put(const char* data, size_t length) {
    const size_t left = m_nRoom - m_nUsed;
    const auto n = static_cast<uint32_t>(length < left ? length : left);
    if (n > 0) {
      std::memcpy(m_pBuffer + m_nUsed, data, n);
      m_nUsed += n;
    }
    return n;
  }

private:
  char* m_pBuffer = nullptr;
  uint32_t m_nRoom = 0;
  uint32_t m_nUsed = 0;
};
