#pragma once

#include <cstdint>
#include <string>

#include "platform/file/FileStream.h"

class CZanRezMgr;

// Where an archive's bytes come from. The manager never touches a file itself; every read goes
// through one of these, and every failed stdio call asks the manager whether to retry.
class CZanBaseRezFile {
public:
  explicit CZanBaseRezFile(CZanRezMgr* mgr) : m_pMgr(mgr) {}
  CZanBaseRezFile(const CZanBaseRezFile&) = delete;
  CZanBaseRezFile& operator=(const CZanBaseRezFile&) = delete;
  virtual ~CZanBaseRezFile() = default;

  // Reads length bytes found at position + offset; the bytes read, 0 on failure or for length 0.
  virtual uint32_t Read(uint32_t position, uint32_t offset, uint32_t length, void* buffer) = 0;
  // Writes length bytes at position + offset; the bytes written, 0 on failure.
  virtual uint32_t Write(uint32_t position, uint32_t offset, uint32_t length,
                         const void* buffer) = 0;
  virtual bool Open(const char* path, bool readOnly, bool create) = 0;
  virtual bool Close() = 0;
  virtual bool Flush() = 0;
  virtual bool IsOk() = 0;
  // The bytes an archive source holds, so that no entry can point past them; 0 for sources that
  // hold no archive image.
  virtual uint64_t GetSize() { return 0; }

  CZanRezMgr* GetMgr() const { return m_pMgr; }

protected:
  // The manager's answer after a failed stdio call; no manager means no retry.
  bool AskRetry() const;

private:
  CZanRezMgr* m_pMgr;
};

// A REZ archive on disk.
class CZanRezFile final : public CZanBaseRezFile {
public:
  using CZanBaseRezFile::CZanBaseRezFile;
  ~CZanRezFile() override;

  uint32_t Read(uint32_t position, uint32_t offset, uint32_t length, void* buffer) override;
  uint32_t Write(uint32_t position, uint32_t offset, uint32_t length,
                 const void* buffer) override;
  // Create and read-only together are refused; create gives "w+b", read-only "rb", else "r+b".
  bool Open(const char* path, bool readOnly, bool create) override;
  bool Close() override;
  bool Flush() override;
  // False when not open; when the file no longer reports its position, it is reopened.
  bool IsOk() override;
  uint64_t GetSize() override;

  // Seeks performed so far: a read that continues where the last one ended needs none.
  uint32_t GetSeekCount() const { return m_nSeekCount; }

private:
  bool SeekTo(uint64_t target);
  bool Reopen();

  CFileStream m_File;
  std::string m_sPath;
  bool m_bReadOnly = false;
  // Where the stdio position stands, -1 when unknown.
  int64_t m_nPosition = -1;
  uint32_t m_nSeekCount = 0;
};

// Opens a file in the mode the flags give, asking whether to retry on failure; false when not.
bool ZanRezOpenStdio(CFileStream* file, const char* path, bool readOnly, bool create,
                     const CZanRezMgr* mgr);
