#pragma once

#include "foundation/rez/ZanRezFile.h"

// A REZ archive image in memory (an embedded resource). The image is not copied: it must outlive
// the source. Reads stay within the image's size.
class CZanRezFileMemory final : public CZanBaseRezFile {
public:
  using CZanBaseRezFile::CZanBaseRezFile;

  // A read that would pass the end of the image delivers nothing.
  uint32_t Read(uint32_t position, uint32_t offset, uint32_t length, void* buffer) override;
  uint32_t Write(uint32_t position, uint32_t offset, uint32_t length,
                 const void* buffer) override;
  bool Open(const char* path, bool readOnly, bool create) override;
  bool Close() override;
  bool Flush() override;
  bool IsOk() override;
  uint64_t GetSize() override { return m_nSize; }

  // False for a null image.
  bool SetBase(const void* base, uint64_t size);

private:
  const uint8_t* m_pBase = nullptr;
  uint64_t m_nSize = 0;
};
