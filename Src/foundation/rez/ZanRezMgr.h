#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object/ZanObject.h"
#include "foundation/rez/ZanRezFormat.h"

class CZanBaseRezFile;
class CZanRezDir;
class CZanRezFileDirectoryEmulation;
class CZanRezItem;
struct ZanRezBlock;

// The resource-archive manager: one main archive (a REZ file, a folder seen as an archive, a
// memory image or an embedded "REZFILE" resource) with overlays laid over it, merged into one
// tree. An overlay item replaces the item of equal type and name; later overlays win.
//
// Damaged archives are refused whole with a log line: nothing of them is merged. A failed Open
// leaves the manager closed and clean.
class CZanRezMgr : public CZanObject {
public:
  static constexpr int32_t kDefaultMaxOpenFiles = 3;
  static constexpr size_t kItemBlockSize = 100;

  CZanRezMgr();
  CZanRezMgr(const CZanRezMgr&) = delete;
  CZanRezMgr& operator=(const CZanRezMgr&) = delete;
  ~CZanRezMgr() override;

  // Asked after every failed stdio call of an archive file: never retry.
  bool AskRetry() const { return false; }

  // Opens the main archive from a file or folder, first closing whatever was open.
  bool Open(const char* path);
  // The image is not copied and must outlive the manager's use of it.
  bool OpenFromMemory(const void* image, size_t size);
  // The program's "REZFILE" resource of that name, through g_hInstance.
  bool OpenFromResource(const char* name);
  bool AddRezFile(const char* path);
  bool AddRezFileFromMemory(const void* image, size_t size);
  bool AddRezFileFromResource(const char* name);
  // Closes every archive file and drops the tree; the primary file's close result.
  bool Close();
  // Close, then free the item pool and return every field to its constructed value.
  void Term();

  // The code as text (buffer of 5 bytes or more); empty for 0.
  static char* TypeToString(char* buffer, uint32_t code);
  // An item from the pool, which grows by blocks of 100; null when memory runs out.
  CZanRezItem* NewItem();

  CZanRezDir* GetRoot() const { return m_pRoot.get(); }
  bool IsOpen() const { return m_bOpen; }
  // The main archive's flag byte was 1 and nothing has been laid over or replaced since.
  bool GetHeaderFlag() const { return m_bHeaderFlag; }
  // The main archive's header; the four maxima are raised by overlays and added names.
  const ZanRezHeader& GetHeader() const { return m_Header; }
  const char* GetTitle() const { return m_Header.Title; }
  const std::string& GetPath() const { return m_sPath; }
  bool IsCaseSensitive() const { return m_bCaseSensitive; }
  void SetCaseSensitive(bool caseSensitive) { m_bCaseSensitive = caseSensitive; }
  int32_t GetMaxOpenFiles() const { return m_nMaxOpenFiles; }

private:
  friend class CZanRezDir;

  void ReleaseItem(CZanRezItem* item);
  void ClearHeaderFlag() { m_bHeaderFlag = false; }
  void RaiseMaxDirNameSize(uint32_t size);
  void RaiseMaxItemNameSize(uint32_t size);

  bool OpenFolder(const char* path);
  bool OpenArchive(std::unique_ptr<CZanBaseRezFile> file, const char* what);
  bool AddFolder(const char* path);
  bool AddArchive(std::unique_ptr<CZanBaseRezFile> file, const char* what);
  // Checks the header, reads the whole block tree and only then merges it.
  bool ReadArchive(CZanBaseRezFile* file, const char* what, bool isMain);
  void MergeBlock(CZanRezDir* dir, const ZanRezBlock& block, CZanBaseRezFile* file, bool replace);
  bool ScanFolder(CZanRezDir* dir, const std::string& folder, bool replace,
                  CZanRezFileDirectoryEmulation* source);
  bool ScanFile(CZanRezDir* dir, const std::string& path, const std::string& fileName,
                bool replace, CZanRezFileDirectoryEmulation* source);
  // Locks the "REZFILE" resource of that name; false with a log line when it is missing.
  bool FindRezResource(const char* name, const void** data, size_t* size) const;
  CZanBaseRezFile* LinkFile(std::unique_ptr<CZanBaseRezFile> file);
  void DropFile(CZanBaseRezFile* file);

  // Archive files, the newest first.
  std::vector<std::unique_ptr<CZanBaseRezFile>> m_Files;
  CZanBaseRezFile* m_pPrimary = nullptr;
  bool m_bHeaderFlag = true;
  bool m_bOpen = false;
  ZanRezHeader m_Header;
  std::unique_ptr<CZanRezDir> m_pRoot;
  std::string m_sPath;
  bool m_bCaseSensitive = false;
  int32_t m_nMaxOpenFiles = kDefaultMaxOpenFiles;
  std::vector<CZanRezItem*> m_FreeItems;
  std::vector<std::unique_ptr<CZanRezItem[]>> m_ItemBlocks;
};

// The program's one archive manager.
extern CZanRezMgr g_RezMgr;
