#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// One open file, read and written as a standard C stream, closed when it goes. The modes are
// fopen's ("rb", "r+b", "w", "a+", ...), so text and binary, appending and creating behave as
// they always have; short reads and writes answer what was done and leave the choice to the
// caller. Nothing here logs or retries.
class CFileStream {
public:
  constexpr CFileStream() = default;
  CFileStream(const CFileStream&) = delete;
  CFileStream& operator=(const CFileStream&) = delete;
  CFileStream(CFileStream&& other) noexcept;
  CFileStream& operator=(CFileStream&& other) noexcept;
  ~CFileStream();

  // Closes what was open first; false when the file cannot be opened in that mode.
  bool Open(const std::string& path, const char* mode);
  bool IsOpen() const { return m_pFile != nullptr; }
  // False when nothing was open or the system reported a failure while closing (buffered bytes
  // may then be lost); the stream is closed either way.
  bool Close();

  // The bytes read or written, which is fewer than asked at the end of the file or on a failure.
  size_t Read(void* data, size_t size);
  size_t Write(const void* data, size_t size);
  // The next byte, or EOF at the end or on a failure.
  int GetChar();
  // False when the format fails or the text cannot be written.
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool PrintV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  bool Flush();
  // Whether a read or write has failed since the stream was opened.
  bool HasError() const;

  // Positions from the start, beyond 2 GB too.
  bool Seek(uint64_t position);
  bool SeekEnd();
  // Nothing when the system cannot say (the file under the stream has gone bad).
  std::optional<uint64_t> Position() const;
  // The size of the file under the stream, or nothing when the system cannot say.
  std::optional<uint64_t> FileSize() const;

private:
  FILE* m_pFile = nullptr;
};
