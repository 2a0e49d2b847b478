/*
 * Moves archive bytes through one stdio stream and remembers where it stands, so that consecutive
 * reads need no seek. The remembered position is set only by a complete read; writes, flushes,
 * closes and state checks reset it to unknown, which makes the next read seek. Failed opens,
 * seeks, transfers and flushes are repeated for as long as the manager agrees, while a close is
 * tried once.
 */
#include "foundation/rez/ZanRezFile.h"

#include "foundation/rez/ZanRezMgr.h"

bool CZanBaseRezFile::AskRetry() const { return m_pMgr != nullptr && m_pMgr->AskRetry(); }

bool ZanRezOpenStdio(CFileStream* file, const char* path, bool readOnly, bool create,
                     const CZanRezMgr* mgr) {
  if (path == nullptr || (readOnly && create)) {
    return false;
  }
  const char* mode = create ? "w+b" : (readOnly ? "rb" : "r+b");
  while (!file->Open(path, mode)) {
    if (mgr == nullptr || !mgr->AskRetry()) {
      return false;
    }
  }
  return true;
}

CZanRezFile::~CZanRezFile() { Close(); }

bool CZanRezFile::SeekTo(uint64_t target) {
  if (target > INT64_MAX) {
    return false;
  }
  ++m_nSeekCount;
  while (!m_File.Seek(target)) {
    if (!AskRetry()) {
      return false;
    }
  }
  return true;
}

uint32_t CZanRezFile::Read(uint32_t position, uint32_t offset, uint32_t length, void* buffer) {
  if (length == 0 || !m_File.IsOpen() || buffer == nullptr) {
    return 0;
  }
  const uint64_t target = static_cast<uint64_t>(position) + offset;
  // A read of 100 bytes at 500 leaves the position at 600, so a following read at 600 needs no
  // seek; -1 matches no target.
  if (static_cast<int64_t>(target) != m_nPosition && !SeekTo(target)) {
    m_nPosition = -1;
    return 0;
  }
  while (m_File.Read(buffer, length) != length) {
    // A retry starts the read over from where it was meant to begin.
    if (!AskRetry() || !SeekTo(target)) {
      m_nPosition = -1;
      return 0;
    }
  }
  m_nPosition = static_cast<int64_t>(target + length);
  return length;
}

uint32_t CZanRezFile::Write(uint32_t position, uint32_t offset, uint32_t length,
                            const void* buffer) {
  if (length == 0 || !m_File.IsOpen() || buffer == nullptr) {
    return 0;
  }
  // Reset before anything can fail. Stdio also needs a reposition between reading and writing on
  // one stream, which the seek here and the one in the next read provide.
  m_nPosition = -1;
  const uint64_t target = static_cast<uint64_t>(position) + offset;
  if (!SeekTo(target)) {
    return 0;
  }
  while (m_File.Write(buffer, length) != length) {
    if (!AskRetry() || !SeekTo(target)) {
      return 0;
    }
  }
  return length;
}

bool CZanRezFile::Open(const char* path, bool readOnly, bool create) {
  if (path == nullptr || (readOnly && create)) {
    return false;
  }
  // Refused arguments return above and leave the current file open; from here on, a failed open
  // leaves none.
  Close();
  if (!ZanRezOpenStdio(&m_File, path, readOnly, create, GetMgr())) {
    return false;
  }
  m_sPath = path;
  m_bReadOnly = readOnly;
  return true;
}

bool CZanRezFile::Close() {
  m_nPosition = -1;
  if (!m_File.IsOpen()) {
    return false;
  }
  // The stream is gone however the close ends, so a failed close is not retried.
  const bool closed = m_File.Close();
  m_sPath.clear();
  return closed;
}

bool CZanRezFile::Flush() {
  m_nPosition = -1;
  if (!m_File.IsOpen()) {
    return false;
  }
  while (!m_File.Flush()) {
    if (!AskRetry()) {
      return false;
    }
  }
  return true;
}

bool CZanRezFile::Reopen() {
  // Copied, because Open closes the stream first and that clears m_sPath.
  const std::string path = m_sPath;
  // Reopening an archive that was created must not empty it again.
  return Open(path.c_str(), m_bReadOnly, false);
}

bool CZanRezFile::IsOk() {
  m_nPosition = -1;
  if (!m_File.IsOpen()) {
    return false;
  }
  if (m_File.Position().has_value()) {
    return true;
  }
  return Reopen();
}

uint64_t CZanRezFile::GetSize() {
  // An unknown size becomes 0, which makes ZanRezTreeReader refuse every block that is not empty.
  return m_File.FileSize().value_or(0);
}
