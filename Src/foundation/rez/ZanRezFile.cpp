#include "foundation/rez/ZanRezFile.h"

#include "foundation/rez/ZanRezMgr.h"
#include "platform/file/FileSystem.h"

bool CZanBaseRezFile::AskRetry() const { return m_pMgr != nullptr && m_pMgr->AskRetry(); }

FILE* ZanRezOpenStdio(const char* path, bool readOnly, bool create, const CZanRezMgr* mgr) {
  if (path == nullptr || (readOnly && create)) {
    return nullptr;
  }
  const char* mode = create ? "w+b" : (readOnly ? "rb" : "r+b");
  FILE* file = nullptr;
  while ((file = std::fopen(path, mode)) == nullptr) {
    if (mgr == nullptr || !mgr->AskRetry()) {
      return nullptr;
    }
  }
  return file;
}

CZanRezFile::~CZanRezFile() { Close(); }

bool CZanRezFile::SeekTo(uint64_t target) {
  if (target > INT64_MAX) {
    return false;
  }
  ++m_nSeekCount;
  while (!SeekStream(m_pFile, target)) {
    if (!AskRetry()) {
      return false;
    }
  }
  return true;
}

uint32_t CZanRezFile::Read(uint32_t position, uint32_t offset, uint32_t length, void* buffer) {
  if (length == 0 || m_pFile == nullptr || buffer == nullptr) {
    return 0;
  }
  const uint64_t target = static_cast<uint64_t>(position) + offset;
  if (static_cast<int64_t>(target) != m_nPosition && !SeekTo(target)) {
    m_nPosition = -1;
    return 0;
  }
  while (std::fread(buffer, 1, length, m_pFile) != length) {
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
  if (length == 0 || m_pFile == nullptr || buffer == nullptr) {
    return 0;
  }
  m_nPosition = -1;
  const uint64_t target = static_cast<uint64_t>(position) + offset;
  if (!SeekTo(target)) {
    return 0;
  }
  while (std::fwrite(buffer, 1, length, m_pFile) != length) {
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
  Close();
  m_pFile = ZanRezOpenStdio(path, readOnly, create, GetMgr());
  if (m_pFile == nullptr) {
    return false;
  }
  m_sPath = path;
  m_bReadOnly = readOnly;
  return true;
}

bool CZanRezFile::Close() {
  m_nPosition = -1;
  if (m_pFile == nullptr) {
    return false;
  }
  // The stream is gone whatever fclose reports, so a failed close is not retried.
  const bool closed = std::fclose(m_pFile) == 0;
  m_pFile = nullptr;
  m_sPath.clear();
  return closed;
}

bool CZanRezFile::Flush() {
  m_nPosition = -1;
  if (m_pFile == nullptr) {
    return false;
  }
  while (std::fflush(m_pFile) != 0) {
    if (!AskRetry()) {
      return false;
    }
  }
  return true;
}

bool CZanRezFile::Reopen() {
  const std::string path = m_sPath;
  // Reopening an archive that was created must not empty it again.
  return Open(path.c_str(), m_bReadOnly, false);
}

bool CZanRezFile::IsOk() {
  m_nPosition = -1;
  if (m_pFile == nullptr) {
    return false;
  }
  if (IsStreamPositionKnown(m_pFile)) {
    return true;
  }
  return Reopen();
}

uint64_t CZanRezFile::GetSize() {
  return m_pFile != nullptr ? StreamFileSize(m_pFile).value_or(0) : 0;
}
