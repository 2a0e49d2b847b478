/*
 * Serves items that are separate files on disk, opening their streams on demand. Each single file
 * sits on one of its owner's two lists, closed or open, and m_Place is its node there; a read or
 * write of a closed file opens it and moves the node to the front of the open list. Later
 * transfers do not reorder that list, so its back is the file opened longest ago, the one closed
 * to make room. The owner's Open only records the mode, so it has to come before the first
 * transfer.
 */
#include "foundation/rez/ZanRezFileDirectoryEmulation.h"

#include <new>

CZanRezFileSingleFile::CZanRezFileSingleFile(CZanRezFileDirectoryEmulation* owner,
                                             std::string path)
    : CZanBaseRezFile(owner->GetMgr()), m_sPath(std::move(path)), m_pOwner(owner) {
  m_Place = m_pOwner->m_ClosedFiles.insert(m_pOwner->m_ClosedFiles.begin(), this);
}

CZanRezFileSingleFile::~CZanRezFileSingleFile() {
  // Closing first moves the node back to the closed list, the one it is erased from below.
  CloseFile();
  m_pOwner->m_ClosedFiles.erase(m_Place);
}

bool CZanRezFileSingleFile::OpenOnDemand() {
  if (m_File.IsOpen()) {
    return true;
  }
  // If closing the file at the back fails, that file still counts as closed, but this open gives
  // up.
  if (m_pOwner->GetOpenCount() > m_pOwner->m_nMaxOpenFiles &&
      !m_pOwner->m_OpenFiles.back()->CloseFile()) {
    return false;
  }
  if (!ZanRezOpenStdio(&m_File, m_sPath.c_str(), m_pOwner->m_bReadOnly, m_pOwner->m_bCreate,
                       GetMgr())) {
    return false;
  }
  auto& owner = *m_pOwner;
  // Splicing relinks the node without copying it, so m_Place stays valid. It waits for a
  // successful open, so a failed one leaves the file listed as closed.
  owner.m_OpenFiles.splice(owner.m_OpenFiles.begin(), owner.m_ClosedFiles, m_Place);
  return true;
}

bool CZanRezFileSingleFile::CloseFile() {
  if (!m_File.IsOpen()) {
    return true;
  }
  // The stream is gone however the close ends; the file counts as closed either way.
  const bool closed = m_File.Close();
  auto& owner = *m_pOwner;
  owner.m_ClosedFiles.splice(owner.m_ClosedFiles.begin(), owner.m_OpenFiles, m_Place);
  return closed;
}

bool CZanRezFileSingleFile::SeekTo(uint64_t target) {
  if (target > INT64_MAX) {
    return false;
  }
  while (!m_File.Seek(target)) {
    if (!AskRetry()) {
      return false;
    }
  }
  return true;
}

uint32_t CZanRezFileSingleFile::Read(uint32_t position, uint32_t offset, uint32_t length,
                                     void* buffer) {
  if (length == 0 || buffer == nullptr || !OpenOnDemand()) {
    return 0;
  }
  const uint64_t target = static_cast<uint64_t>(position) + offset;
  // Seek and read are repeated together, so a retry after a short read starts again at the target
  // and overwrites the partial data.
  do {
    if (SeekTo(target) && m_File.Read(buffer, length) == length) {
      return length;
    }
  } while (AskRetry());
  return 0;
}

uint32_t CZanRezFileSingleFile::Write(uint32_t position, uint32_t offset, uint32_t length,
                                      const void* buffer) {
  if (length == 0 || buffer == nullptr || !OpenOnDemand()) {
    return 0;
  }
  const uint64_t target = static_cast<uint64_t>(position) + offset;
  do {
    if (SeekTo(target) && m_File.Write(buffer, length) == length) {
      return length;
    }
  } while (AskRetry());
  return 0;
}

bool CZanRezFileSingleFile::Open(const char*, bool, bool) { return false; }

bool CZanRezFileSingleFile::Close() { return false; }

bool CZanRezFileSingleFile::Flush() {
  // A closed file has nothing left to flush and is not opened for it.
  if (!m_File.IsOpen()) {
    return true;
  }
  while (!m_File.Flush()) {
    if (!AskRetry()) {
      return false;
    }
  }
  return true;
}

bool CZanRezFileSingleFile::IsOk() { return false; }

CZanRezFileDirectoryEmulation::CZanRezFileDirectoryEmulation(CZanRezMgr* mgr,
                                                             int32_t maxOpenFiles)
    : CZanBaseRezFile(mgr), m_nMaxOpenFiles(maxOpenFiles) {}

// Cleared by hand while both lists still exist, since each file's destructor takes itself off
// them.
CZanRezFileDirectoryEmulation::~CZanRezFileDirectoryEmulation() { m_Files.clear(); }

uint32_t CZanRezFileDirectoryEmulation::Read(uint32_t, uint32_t, uint32_t, void*) { return 0; }

uint32_t CZanRezFileDirectoryEmulation::Write(uint32_t, uint32_t, uint32_t, const void*) {
  return 0;
}

bool CZanRezFileDirectoryEmulation::Open(const char*, bool readOnly, bool create) {
  m_bReadOnly = readOnly;
  m_bCreate = create;
  return true;
}

bool CZanRezFileDirectoryEmulation::Close() {
  while (!m_OpenFiles.empty()) {
    // CloseFile takes the file off the open list even when the close fails, so the loop ends.
    m_OpenFiles.front()->CloseFile();
  }
  return true;
}

bool CZanRezFileDirectoryEmulation::Flush() { return true; }

bool CZanRezFileDirectoryEmulation::IsOk() { return true; }

CZanRezFileSingleFile* CZanRezFileDirectoryEmulation::AddSingleFile(std::string path) {
  auto* file = new (std::nothrow) CZanRezFileSingleFile(this, std::move(path));
  if (file == nullptr) {
    return nullptr;
  }
  // The owner keeps the file; the returned pointer is valid only while the owner holds it.
  m_Files.emplace_back(file);
  return file;
}
