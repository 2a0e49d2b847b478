/*
 * Owns at most one C stream and guards each operation on it, so that calls on a closed object
 * answer false, zero, EOF or nothing instead of handing a null stream to the C library. Opening,
 * move assignment and destruction all go through Close, which keeps a stream from being leaked or
 * closed twice.
 */
#include "platform/file/FileStream.h"

#include <utility>

#include "platform/file/FileSystem.h"

CFileStream::CFileStream(CFileStream&& other) noexcept
    : m_pFile(std::exchange(other.m_pFile, nullptr)) {}

CFileStream& CFileStream::operator=(CFileStream&& other) noexcept {
  // Without this test a self-move would close the stream it is meant to keep.
  if (this != &other) {
    Close();
    m_pFile = std::exchange(other.m_pFile, nullptr);
  }
  return *this;
}

CFileStream::~CFileStream() { Close(); }

bool CFileStream::Open(const std::string& path, const char* mode) {
  Close();
  m_pFile = mode != nullptr ? std::fopen(path.c_str(), mode) : nullptr;
  return m_pFile != nullptr;
}

bool CFileStream::Close() {
  if (m_pFile == nullptr) {
    return false;
  }
  // The member is cleared before fclose runs, since the stream is gone even when fclose fails.
  return std::fclose(std::exchange(m_pFile, nullptr)) == 0;
}

size_t CFileStream::Read(void* data, size_t size) {
  return m_pFile != nullptr && size > 0 ? std::fread(data, 1, size, m_pFile) : 0;
}

size_t CFileStream::Write(const void* data, size_t size) {
  return m_pFile != nullptr ? WriteStream(m_pFile, data, size) : 0;
}

int CFileStream::GetChar() { return m_pFile != nullptr ? std::fgetc(m_pFile) : EOF; }

bool CFileStream::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool ok = PrintV(format, args);
  va_end(args);
  return ok;
}

bool CFileStream::PrintV(const char* format, va_list args) {
  return m_pFile != nullptr && format != nullptr && std::vfprintf(m_pFile, format, args) >= 0;
}

bool CFileStream::Flush() { return m_pFile != nullptr && std::fflush(m_pFile) == 0; }

bool CFileStream::HasError() const { return m_pFile != nullptr && std::ferror(m_pFile) != 0; }

bool CFileStream::Seek(uint64_t position) {
  return m_pFile != nullptr && SeekStream(m_pFile, position);
}

bool CFileStream::SeekEnd() {
  return m_pFile != nullptr && std::fseek(m_pFile, 0, SEEK_END) == 0;
}

std::optional<uint64_t> CFileStream::Position() const {
  return m_pFile != nullptr ? StreamPosition(m_pFile) : std::nullopt;
}

// The size comes from the system, so written bytes still in the stream's buffer count only after
// Flush.
std::optional<uint64_t> CFileStream::FileSize() const {
  return m_pFile != nullptr ? StreamFileSize(m_pFile) : std::nullopt;
}
