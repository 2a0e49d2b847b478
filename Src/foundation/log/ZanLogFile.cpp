/*
 * Keeps a log file whose state is guarded by one mutex. Printf and PrintfAndKeep both end in
 * WriteV, which takes the lock, reopens a missing file if it can, writes, and then closes and
 * reopens the file. Helpers such as CloseFile and OpenForAppend take no lock, because their
 * callers already hold it and std::mutex can't be locked twice by one thread.
 */
#include "foundation/log/ZanLogFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/file/AtomicFile.h"
#include "platform/file/FileSystem.h"

// Constant initialization makes the log usable from constructors of other static objects, whatever
// their order.
constinit ZanLogFile g_Log;

namespace {

constexpr const char* kAppendMode = "a+";

bool OpenForAppend(CFileStream& file, const char* path) {
  if (!file.Open(path, kAppendMode)) {
    return false;
  }
  file.SeekEnd();
  return true;
}

// Reports go to g_Log, whichever ZanLogFile object registered this listener.
void LogWriteFailure(const FileWriteFailure& failure) {
  g_Log.PrintfAndKeep("%s\n", DescribeFileWriteFailure(failure).c_str());
}

}  // namespace

ZanLogFile::~ZanLogFile() { Close(); }

bool ZanLogFile::Open(const char* path) {
  std::lock_guard lock(m_Mutex);
  if (m_bOpen) {
    return false;
  }
  m_szPath[0] = '\0';
  if (path != nullptr) {
    // strncat adds a NUL after at most 255 characters, which exactly fits the 256-byte array.
    std::strncat(m_szPath, path, kMaxPathLength);
  }
  m_bReopenAfterWrite = true;
  if (m_szPath[0] != '\0') {
    OpenForAppend(m_File, m_szPath);
  }
  m_bOpen = true;
  SetFileWriteListener(LogWriteFailure);
  return true;
}

void ZanLogFile::Close() {
  std::lock_guard lock(m_Mutex);
  if (!m_bOpen) {
    return;
  }
  m_bOpen = false;
  CloseFile();
}

void ZanLogFile::CloseFile() { m_File.Close(); }

bool ZanLogFile::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool ok = WriteV(format, args);
  va_end(args);
  return ok;
}

bool ZanLogFile::PrintfAndKeep(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool ok = WriteV(format, args);
  va_end(args);
  return ok;
}

bool ZanLogFile::WriteV(const char* format, va_list args) {
  if (format == nullptr) {
    return false;
  }
  std::lock_guard lock(m_Mutex);
  if (!m_bOpen) {
    return false;
  }
  // A file that failed to open or to reopen is tried again, so a passing fault does not end
  // logging for good; until then the write goes nowhere.
  if (!m_File.IsOpen() && m_szPath[0] != '\0') {
    OpenForAppend(m_File, m_szPath);
  }
  if (!m_File.IsOpen()) {
    // With no buffer, vsnprintf only measures, so a bad format is still reported as a failure.
    return std::vsnprintf(nullptr, 0, format, args) >= 0;
  }
  const bool ok = m_File.PrintV(format, args);
  if (m_bReopenAfterWrite) {
    m_File.Flush();
    CloseFile();
    OpenForAppend(m_File, m_szPath);
  }
  // This is the result of the write alone; a failed reopen shows up in the next call, which tries
  // again.
  return ok;
}

bool ZanLogFile::Restart() {
  std::lock_guard lock(m_Mutex);
  if (!m_bOpen || !m_File.IsOpen()) {
    return false;
  }
  CloseFile();
  RemoveFile(m_szPath);
  return OpenForAppend(m_File, m_szPath);
}

bool ZanLogFile::IsOpen() {
  std::lock_guard lock(m_Mutex);
  return m_bOpen;
}

namespace {

bool DebugOutputWanted() {
  const char* value = std::getenv("ZAN_DEBUG_OUTPUT");
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

constexpr size_t kDebugBufferSize = 512;
constexpr size_t kLongFormatLength = 128;

}  // namespace

void DebugPrintf(const char* format, ...) {
  if (format == nullptr || !DebugOutputWanted()) {
    return;
  }
  const size_t formatLength = std::strlen(format);
  // A format of 128 characters gets 512 bytes, one of 200 gets 800.
  std::vector<char> buffer(formatLength <= kLongFormatLength ? kDebugBufferSize : formatLength * 4);
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  if (written >= 0) {
    std::fputs(buffer.data(), stderr);
  }
}
