#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/file/FileStream.h"

// The program's one log file. Every write is flushed and the file reopened after it, so the text
// on disk is complete even when the program dies. Writes may come from any thread; each holds the
// log's lock for the whole write and reopen. Lines written while the log is closed are dropped.
class ZanLogFile {
public:
  static constexpr int kMaxPathLength = 255;

  constexpr ZanLogFile() = default;
  ZanLogFile(const ZanLogFile&) = delete;
  ZanLogFile& operator=(const ZanLogFile&) = delete;
  ~ZanLogFile();

  // False when already open. Keeps the path (cut to 255 characters; null means no file) and opens
  // it for appending. A file that cannot be opened still leaves the log open: writes then succeed
  // and go nowhere, and each later write tries to open the file again.
  bool Open(const char* path);
  // Waits for a write in progress, then closes the file.
  void Close();
  // False when the log is not open or the format fails. The caller supplies the line break.
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The same; the engine and the game use it for error and warning lines.
  bool PrintfAndKeep(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Empties the file: closes it, deletes it from disk and opens it again. False when the log is
  // not open, has no file, or the file cannot be opened again.
  bool Restart();

  bool IsOpen();
  // The kept path; empty when the log was opened without one.
  const char* GetPath() const { return m_szPath; }

private:
  bool WriteV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  void CloseFile();

  bool m_bOpen = false;
  CFileStream m_File;
  std::mutex m_Mutex;
  bool m_bReopenAfterWrite = false;
  char m_szPath[kMaxPathLength + 1] = {};
};

extern ZanLogFile g_Log;

// Debug text for the developer: written to stderr when the environment variable
// ZAN_DEBUG_OUTPUT is set to something other than "" or "0", dropped otherwise. The text is cut
// to 511 bytes, or for a format of more than 128 characters to four times its length less one.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
