#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the save events of dynamics and logics write to and read from. Both calls move the whole
// count or fail.
class CKelStream {
public:
  virtual ~CKelStream() = default;
  virtual bool Write(const void* bytes, uint32_t count) = 0;
  virtual bool Read(void* bytes, uint32_t count) = 0;

  // One little-endian 32-bit word.
  bool WriteWord(uint32_t value);
  bool ReadWord(uint32_t* value);
  bool WriteWord(int32_t value) { return WriteWord(static_cast<uint32_t>(value)); }
  bool ReadWord(int32_t* value);
};

// A stream over a growing byte buffer; reads start at the beginning and never pass the end.
class CKelMemoryStream : public CKelStream {
public:
  CKelMemoryStream() = default;
  explicit CKelMemoryStream(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

  bool Write(const void* bytes, uint32_t count) override;
  bool Read(void* bytes, uint32_t count) override;

  const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

private:
  std::vector<uint8_t> m_Bytes;
  size_t m_nReadPos = 0;
};
