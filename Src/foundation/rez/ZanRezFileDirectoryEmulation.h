#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rez/ZanRezFile.h"

class CZanRezFileDirectoryEmulation;

// The source of one item of an emulated folder: one plain file, opened when it is read.
class CZanRezFileSingleFile final : public CZanBaseRezFile {
public:
  CZanRezFileSingleFile(CZanRezFileDirectoryEmulation* owner, std::string path);
  ~CZanRezFileSingleFile() override;

  uint32_t Read(uint32_t position, uint32_t offset, uint32_t length, void* buffer) override;
  uint32_t Write(uint32_t position, uint32_t offset, uint32_t length,
                 const void* buffer) override;
  // A single file is opened and closed only by its own reads.
  bool Open(const char* path, bool readOnly, bool create) override;
  bool Close() override;
  bool Flush() override;
  bool IsOk() override;

  bool OpenOnDemand();
  bool CloseFile();
  bool IsFileOpen() const { return m_File.IsOpen(); }
  const std::string& GetPath() const { return m_sPath; }

private:
  bool SeekTo(uint64_t target);

  std::string m_sPath;
  CFileStream m_File;
  CZanRezFileDirectoryEmulation* m_pOwner;
  // Its place in the owner's open or closed list, so moving between them costs nothing.
  std::list<CZanRezFileSingleFile*>::iterator m_Place;
};

// A folder on disk seen as an archive. It keeps a handful of its files open (the open-file
// limit plus one), closing the one opened earliest, so large folders do not exhaust handles.
class CZanRezFileDirectoryEmulation final : public CZanBaseRezFile {
public:
  CZanRezFileDirectoryEmulation(CZanRezMgr* mgr, int32_t maxOpenFiles);
  ~CZanRezFileDirectoryEmulation() override;

  uint32_t Read(uint32_t position, uint32_t offset, uint32_t length, void* buffer) override;
  uint32_t Write(uint32_t position, uint32_t offset, uint32_t length,
                 const void* buffer) override;
  bool Open(const char* path, bool readOnly, bool create) override;
  bool Close() override;
  bool Flush() override;
  bool IsOk() override;

  // A new source for one file of the folder, closed until read; null when memory runs out.
  CZanRezFileSingleFile* AddSingleFile(std::string path);

  int32_t GetOpenCount() const { return static_cast<int32_t>(m_OpenFiles.size()); }
  int32_t GetMaxOpenFiles() const { return m_nMaxOpenFiles; }
  bool IsReadOnly() const { return m_bReadOnly; }
  bool IsCreate() const { return m_bCreate; }

private:
  friend class CZanRezFileSingleFile;

  // Open files, the most recently opened first; closed files likewise by closing.
  std::list<CZanRezFileSingleFile*> m_OpenFiles;
  std::list<CZanRezFileSingleFile*> m_ClosedFiles;
  std::vector<std::unique_ptr<CZanRezFileSingleFile>> m_Files;
  int32_t m_nMaxOpenFiles;
  bool m_bReadOnly = true;
  bool m_bCreate = false;
};
