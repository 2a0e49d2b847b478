#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/util/ZanByteOrder.h"

// Saved sections are written and read through these cursors: every field is checked against the
// end of the buffer, and once one does not fit the cursor fails and End answers null.
class SaveWriter {
public:
  SaveWriter(uint8_t* ptr, uint8_t* end)
      : m_pPtr(ptr), m_pEnd(end), m_bOk(ptr != nullptr && end >= ptr) {}
  // Inline: a saved section is mostly ints, and the play snapshot writes about 30,000 of them.
  void Int(int32_t value) {
    if (Room(4)) {
      ZanStoreLe32(m_pPtr, static_cast<uint32_t>(value));
      m_pPtr += 4;
    }
  }
  void Float(float value);
  void Bytes(const void* bytes, size_t size);
  // Grids and other records that write themselves: write(ptr, end) -> new ptr or null.
  template <class Item>
  void Record(const Item& record) {
    Run([&record](uint8_t* ptr, uint8_t* end) { return record.Write(ptr, end); });
  }
  // write(ptr, end) -> the end of what it wrote, or null.
  template <class Write>
  void Run(Write write) {
    if (m_bOk) {
      m_pPtr = write(m_pPtr, m_pEnd);
      m_bOk = m_pPtr != nullptr;
    }
  }
  uint8_t* End() const { return m_bOk ? m_pPtr : nullptr; }

private:
  bool Room(size_t size) {
    m_bOk = m_bOk && static_cast<size_t>(m_pEnd - m_pPtr) >= size;
    return m_bOk;
  }

  uint8_t* m_pPtr;
  uint8_t* m_pEnd;
  bool m_bOk;
};

class SaveReader {
public:
  SaveReader(const uint8_t* ptr, const uint8_t* end)
      : m_pPtr(ptr), m_pEnd(end), m_bOk(ptr != nullptr && end >= ptr) {}
  // 0 once the reader has failed.
  int32_t Int();
  float Float();
  bool Flag() { return Int() != 0; }
  void Bytes(void* out, size_t size);
  template <class Item>
  void Record(Item& record) {
    Run([&record](const uint8_t* ptr, const uint8_t* end) { return record.Read(ptr, end); });
  }
  // read(ptr, end) -> the end of what it read, or null.
  template <class Read>
  void Run(Read read) {
    if (m_bOk) {
      m_pPtr = read(m_pPtr, m_pEnd);
      m_bOk = m_pPtr != nullptr;
    }
  }
  // Whether count items of size bytes each can still follow.
  bool Holds(int32_t count, size_t size) const;
  void Fail() { m_bOk = false; }
  bool Ok() const { return m_bOk; }
  const uint8_t* End() const { return m_bOk ? m_pPtr : nullptr; }

private:
  bool Room(size_t size);

  const uint8_t* m_pPtr;
  const uint8_t* m_pEnd;
  bool m_bOk;
};
