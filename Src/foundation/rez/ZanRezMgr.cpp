/*
 * Builds one directory tree from a main source and the overlays laid over it, each an archive
 * file, a memory image, an embedded resource or a plain folder. Opening drops the previous tree
 * first, while adding needs a root to exist. Archives pass through ReadArchive and MergeBlock,
 * folders through ScanFolder and ScanFile, and both routes fill the same tree. Its items read
 * through the sources held by m_Files and live in the pool blocks, so sources and blocks must
 * outlive the tree.
 */
#include "foundation/rez/ZanRezMgr.h"

#include <algorithm>
#include <ctime>
#include <new>

#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezBlockReader.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFile.h"
#include "foundation/rez/ZanRezFileDirectoryEmulation.h"
#include "foundation/rez/ZanRezFileMemory.h"
#include "foundation/rez/ZanRezFolderListing.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/file/FileSystem.h"
#include "platform/win32/EmbeddedResources.h"

namespace {

constexpr const char* kRezResourceType = "REZFILE";
// Takes the place of a path in log messages about a source that has none.
constexpr const char* kMemoryImageName = "a memory image";

uint32_t Now() { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace

CZanRezMgr::CZanRezMgr() = default;

CZanRezMgr::~CZanRezMgr() { Term(); }

char* CZanRezMgr::TypeToString(char* buffer, uint32_t code) {
  return ZanRezTypeToString(buffer, code);
}

// Hands out a pooled item and adds a block of kItemBlockSize items when the free list is empty;
// null when that block cannot be allocated. Blocks do not move as the pool grows, so item pointers
// stay valid until Term frees them.
CZanRezItem* CZanRezMgr::NewItem() {
  if (m_FreeItems.empty()) {
    std::unique_ptr<CZanRezItem[]> block(new (std::nothrow) CZanRezItem[kItemBlockSize]);
    if (block == nullptr) {
      return nullptr;
    }
    // Pushed from last to first, so pop_back hands the block out from element 0 upward.
    for (size_t i = kItemBlockSize; i-- > 0;) {
      m_FreeItems.push_back(&block[i]);
    }
    m_ItemBlocks.push_back(std::move(block));
  }
  CZanRezItem* item = m_FreeItems.back();
  m_FreeItems.pop_back();
  return item;
}

// The item becomes the next one handed out. Nothing is reset here, so it must arrive blank and
// unlinked, and releasing it twice would give it to two owners.
void CZanRezMgr::ReleaseItem(CZanRezItem* item) { m_FreeItems.push_back(item); }

void CZanRezMgr::RaiseMaxDirNameSize(uint32_t size) {
  m_Header.MaxDirNameSize = std::max(m_Header.MaxDirNameSize, size);
}

void CZanRezMgr::RaiseMaxItemNameSize(uint32_t size) {
  m_Header.MaxItemNameSize = std::max(m_Header.MaxItemNameSize, size);
}

// Takes ownership and puts the newest source in front. The returned pointer holds until the source
// is erased, since the container stores pointers and the file itself does not move.
CZanBaseRezFile* CZanRezMgr::LinkFile(std::unique_ptr<CZanBaseRezFile> file) {
  m_Files.insert(m_Files.begin(), std::move(file));
  return m_Files.front().get();
}

// No item may still read through the file. AddArchive meets this because an overlay that
// ReadArchive refuses has not been merged yet.
void CZanRezMgr::DropFile(CZanBaseRezFile* file) {
  auto found = std::find_if(m_Files.begin(), m_Files.end(),
                            [file](const auto& owned) { return owned.get() == file; });
  if (found != m_Files.end()) {
    (*found)->Close();
    m_Files.erase(found);
  }
}

bool CZanRezMgr::Open(const char* path) {
  // Closing comes before the null test, so even a null path ends the previous archive.
  Close();
  if (path == nullptr) {
    return false;
  }
  m_sPath = path;
  if (IsFolder(path)) {
    return OpenFolder(path);
  }
  auto file = std::make_unique<CZanRezFile>(this);
  if (!file->Open(path, true, false)) {
    g_Log.PrintfAndKeep("RezMgr: cannot open the archive \"%s\"\n", path);
    return false;
  }
  return OpenArchive(std::move(file), path);
}

bool CZanRezMgr::OpenFolder(const char* path) {
  auto* folder = new (std::nothrow) CZanRezFileDirectoryEmulation(this, m_nMaxOpenFiles);
  if (folder == nullptr) {
    return false;
  }
  // Linked before it is opened, so the failure branch below can release it through Close.
  m_pPrimary = LinkFile(std::unique_ptr<CZanBaseRezFile>(folder));
  m_bOpen = m_pPrimary->Open(path, true, false);
  m_pRoot.reset(new (std::nothrow) CZanRezDir(this, nullptr, "", 0, 0, Now()));
  // With replace false the first of two equal items stays: A.TXT and a.txt both become item A of
  // type TXT, and A.TXT sorts first.
  if (!m_bOpen || m_pRoot == nullptr || !ScanFolder(m_pRoot.get(), path, false, folder)) {
    Close();
    return false;
  }
  return true;
}

bool CZanRezMgr::OpenFromMemory(const void* image, size_t size) {
  Close();
  m_sPath.clear();
  auto file = std::make_unique<CZanRezFileMemory>(this);
  if (!file->SetBase(image, size)) {
    g_Log.PrintfAndKeep("RezMgr: no memory image to open\n");
    return false;
  }
  return OpenArchive(std::move(file), kMemoryImageName);
}

bool CZanRezMgr::OpenArchive(std::unique_ptr<CZanBaseRezFile> file, const char* what) {
  m_pPrimary = LinkFile(std::move(file));
  m_bOpen = true;
  if (!ReadArchive(m_pPrimary, what, true)) {
    Close();
    return false;
  }
  return true;
}

// Writes data and size only on success. The bytes are handed on without a copy, so the resource
// must stay loaded as long as a memory source uses it.
bool CZanRezMgr::FindRezResource(const char* name, const void** data, size_t* size) const {
  if (g_hInstance == nullptr || name == nullptr) {
    g_Log.PrintfAndKeep("RezMgr: no module or name to find a %s resource\n", kRezResourceType);
    return false;
  }
  HRSRC resource = FindResourceA(g_hInstance, name, kRezResourceType);
  // An empty resource has length 0 and skips the load, so it is reported just like a missing one.
  const DWORD length = SizeofResource(g_hInstance, resource);
  HGLOBAL loaded = length == 0 ? nullptr : LoadResource(g_hInstance, resource);
  const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
  if (bytes == nullptr) {
    g_Log.PrintfAndKeep("RezMgr: no %s resource \"%s\"\n", kRezResourceType, name);
    return false;
  }
  *data = bytes;
  *size = length;
  return true;
}

bool CZanRezMgr::OpenFromResource(const char* name) {
  const void* data = nullptr;
  size_t size = 0;
  if (!FindRezResource(name, &data, &size)) {
    // A failed lookup does not reach OpenFromMemory, which would close the old archive, so that is
    // done here.
    Close();
    return false;
  }
  return OpenFromMemory(data, size);
}

bool CZanRezMgr::AddRezFile(const char* path) {
  if (path == nullptr || m_pRoot == nullptr) {
    g_Log.PrintfAndKeep("RezMgr: no main archive is open to lay \"%s\" over\n", path ? path : "");
    return false;
  }
  // The flag and the path change before the overlay is opened, so they keep their new values even
  // when it fails.
  m_bHeaderFlag = false;
  m_sPath = path;
  if (IsFolder(path)) {
    return AddFolder(path);
  }
  auto file = std::make_unique<CZanRezFile>(this);
  if (!file->Open(path, true, false)) {
    g_Log.PrintfAndKeep("RezMgr: cannot open the archive \"%s\"\n", path);
    return false;
  }
  return AddArchive(std::move(file), path);
}

// A failure leaves the source linked, unlike in AddArchive: the scan may already have added items
// that read through it.
bool CZanRezMgr::AddFolder(const char* path) {
  auto* folder = new (std::nothrow) CZanRezFileDirectoryEmulation(this, m_nMaxOpenFiles);
  if (folder == nullptr) {
    return false;
  }
  LinkFile(std::unique_ptr<CZanBaseRezFile>(folder));
  return folder->Open(path, true, false) && ScanFolder(m_pRoot.get(), path, true, folder);
}

bool CZanRezMgr::AddRezFileFromMemory(const void* image, size_t size) {
  if (m_pRoot == nullptr) {
    g_Log.PrintfAndKeep("RezMgr: no main archive is open to lay %s over\n", kMemoryImageName);
    return false;
  }
  m_bHeaderFlag = false;
  m_sPath.clear();
  auto file = std::make_unique<CZanRezFileMemory>(this);
  if (!file->SetBase(image, size)) {
    g_Log.PrintfAndKeep("RezMgr: no memory image to lay over\n");
    return false;
  }
  return AddArchive(std::move(file), kMemoryImageName);
}

bool CZanRezMgr::AddRezFileFromResource(const char* name) {
  const void* data = nullptr;
  size_t size = 0;
  return FindRezResource(name, &data, &size) && AddRezFileFromMemory(data, size);
}

bool CZanRezMgr::AddArchive(std::unique_ptr<CZanBaseRezFile> file, const char* what) {
  CZanBaseRezFile* linked = LinkFile(std::move(file));
  if (!ReadArchive(linked, what, false)) {
    DropFile(linked);
    return false;
  }
  return true;
}

// Reads the whole directory tree into a separate ZanRezBlock before it touches the root or
// m_Header, so a refused archive leaves the existing tree as it was. The file must already be
// linked, because the merged items keep its pointer.
bool CZanRezMgr::ReadArchive(CZanBaseRezFile* file, const char* what, bool isMain) {
  uint8_t bytes[kRezHeaderSize];
  if (file->Read(0, 0, kRezHeaderSize, bytes) != kRezHeaderSize) {
    g_Log.PrintfAndKeep("RezMgr: \"%s\" is too short for an archive header\n", what);
    return false;
  }
  // Only the main archive's marks and version are checked; an overlay's header is taken as it
  // is, since the tree reader bounds every read it makes anyway.
  if (isMain && !ZanRezHeaderPassesCheck(bytes)) {
    g_Log.PrintfAndKeep("RezMgr: \"%s\" has no valid archive header\n", what);
    return false;
  }
  ZanRezHeader header;
  ZanRezDecodeHeader(bytes, &header);
  ZanRezBlock tree;
  ZanRezTreeReader reader(*file, m_bCaseSensitive);
  if (!reader.ReadTree(header.RootBlockPos, header.RootBlockSize, &tree)) {
    g_Log.PrintfAndKeep("RezMgr: refused \"%s\": %s\n", what, reader.GetError().c_str());
    return false;
  }
  if (isMain) {
    m_Header = header;
    m_bHeaderFlag = header.HeaderFlag == 1;
    m_pRoot.reset(new (std::nothrow) CZanRezDir(this, nullptr, "", header.RootBlockPos,
                                                header.RootBlockSize, header.RootBlockTime));
    if (m_pRoot == nullptr) {
      return false;
    }
  } else {
    // The maxima must cover every archive in the tree: 12 from the main archive and 20 from an
    // overlay give 20. The other header fields stay those of the main archive.
    m_Header.MaxValueCount = std::max(m_Header.MaxValueCount, header.MaxValueCount);
    RaiseMaxDirNameSize(header.MaxDirNameSize);
    RaiseMaxItemNameSize(header.MaxItemNameSize);
    m_Header.MaxNoteSize = std::max(m_Header.MaxNoteSize, header.MaxNoteSize);
  }
  // Skipping the merge for an empty root block also keeps the block positions of existing
  // directories, which MergeBlock would clear.
  if (header.RootBlockSize != 0) {
    MergeBlock(m_pRoot.get(), tree, file, !isMain);
  }
  return true;
}

// Merges one directory level, then descends into the directories it names. An existing directory
// is updated and not replaced, so items from earlier sources remain in it. Items equal in name and
// type follow replace: within one main archive the first duplicate stays, within an overlay the
// last one wins.
void CZanRezMgr::MergeBlock(CZanRezDir* dir, const ZanRezBlock& block, CZanBaseRezFile* file,
                            bool replace) {
  // Only the directories this block names have a block of their own in this archive.
  for (CZanRezDir* sub = dir->GetFirstDir(); sub != nullptr; sub = sub->GetNextInHash()) {
    // Only the position is cleared; size and time stay until the next loop sets new values for the
    // directories that are named.
    sub->SetBlock(0, sub->GetBlockSize(), sub->GetTime());
  }
  for (const ZanRezDirEntry& entry : block.Dirs) {
    CZanRezDir* sub = dir->FindSubDir(entry.sName.data(), entry.sName.size());
    if (sub != nullptr) {
      sub->SetBlock(entry.nPos, entry.nSize, entry.nTime);
    } else {
      dir->CreateDir(entry.sName, entry.nPos, entry.nSize, entry.nTime);
    }
  }
  for (const ZanRezItemEntry& entry : block.Items) {
    CZanRezType* type = dir->GetOrAddType(entry.nType);
    // An entry without a type node is left out, and the rest of the block is still merged.
    if (type == nullptr) {
      continue;
    }
    CZanRezItem* old = type->GetItems().FindByName(entry.sName.data(), entry.sName.size(), false);
    if (old != nullptr) {
      if (!replace) {
        continue;
      }
      // The old item goes before the new one is created, so the name is held once. The type node
      // must survive this removal, because CreateItem uses the same pointer.
      dir->RemoveItem(old, type);
    }
    dir->CreateItem(type, entry.sName, file, entry.nPos, entry.nSize, entry.nTime);
  }
  for (const ZanRezDirEntry& entry : block.Dirs) {
    CZanRezDir* sub = dir->FindSubDir(entry.sName.data(), entry.sName.size());
    if (entry.pBlock != nullptr && sub != nullptr) {
      MergeBlock(sub, *entry.pBlock, file, replace);
    }
  }
}

// Adds a folder's files and subfolders to dir, depth first and in sorted order. A failure makes
// the result false but does not stop the loop, so the remaining entries are still added.
bool CZanRezMgr::ScanFolder(CZanRezDir* dir, const std::string& folder, bool replace,
                            CZanRezFileDirectoryEmulation* source) {
  const std::string base = (!folder.empty() && folder.back() == '/') ? folder : folder + "/";
  std::vector<std::string> names;
  if (!ZanRezListFolder(base, &names)) {
    g_Log.PrintfAndKeep("RezMgr: cannot list the folder \"%s\"\n", base.c_str());
    return false;
  }
  bool ok = true;
  for (const std::string& name : names) {
    const std::string path = base + name;
    // Links are not followed: a link could lead out of the folder or back into it.
    const EPathKind kind = PathStatusNoFollow(path).kind;
    if (kind == EPathKind::Folder) {
      // Unless the manager is case-sensitive, Data and DATA on disk both become DATA and share one
      // directory node.
      const std::string dirName = m_bCaseSensitive ? name : ZanAsciiUpperCopy(name);
      CZanRezDir* sub = dir->FindSubDir(dirName.data(), dirName.size());
      if (sub == nullptr) {
        sub = dir->AddDir(dirName.c_str());
      }
      // The recursive call stands before ok, so an earlier failure does not short-circuit the scan
      // of this subfolder.
      ok = sub != nullptr && ScanFolder(sub, path, replace, source) && ok;
    } else if (kind == EPathKind::File) {
      ok = ScanFile(dir, path, name, replace, source) && ok;
    }
  }
  return ok;
}

// Adds one file as an item. Files that cannot be represented are skipped with true, so they do not
// fail the folder; false means that a type node, source or item could not be made.
bool CZanRezMgr::ScanFile(CZanRezDir* dir, const std::string& path, const std::string& fileName,
                          bool replace, CZanRezFileDirectoryEmulation* source) {
  const PathStatus status = PathStatusNoFollow(path);
  // Item sizes are 32-bit: 4294967295 bytes still fit and one more is skipped. The status is read
  // again here, so a file that has vanished since the folder scan is skipped too.
  if (status.kind == EPathKind::Missing || status.size > UINT32_MAX) {
    g_Log.PrintfAndKeep("RezMgr: skipped \"%s\": it cannot be an archive item\n", path.c_str());
    return true;
  }
  // The last dot splits the name: "map.old.dat" becomes item MAP.OLD of type DAT. Without a dot
  // the whole name is kept and the code stays 0.
  const size_t dot = fileName.rfind('.');
  const std::string name = ZanAsciiUpperCopy(fileName.substr(0, dot));
  uint32_t code = 0;
  if (dot != std::string::npos &&
      !ZanRezPackType(fileName.data() + dot + 1, fileName.size() - dot - 1, &code)) {
    g_Log.PrintfAndKeep("RezMgr: skipped \"%s\": its extension has no type code\n", path.c_str());
    return true;
  }
  CZanRezType* type = dir->GetOrAddType(code);
  if (type == nullptr) {
    return false;
  }
  if (CZanRezItem* old = dir->FindItem(code, name.c_str())) {
    if (!replace) {
      return true;
    }
    dir->RemoveItem(old, type);
  }
  // The source is made only once the file has won its place, so a file that loses to an existing
  // item adds none.
  CZanRezFileSingleFile* file = source->AddSingleFile(path);
  return file != nullptr &&
         dir->AddItem(type, name.c_str(), file, static_cast<uint32_t>(status.size),
                      static_cast<uint32_t>(status.modified)) != nullptr;
}

// Returns the primary source's own result, so closing with nothing open gives false. The primary
// is closed first and skipped in the loop, which keeps it from being closed twice.
bool CZanRezMgr::Close() {
  const bool closed = m_pPrimary != nullptr && m_pPrimary->Close();
  for (const auto& file : m_Files) {
    if (file.get() != m_pPrimary) {
      file->Close();
    }
  }
  // The tree goes before the sources, because its items hold pointers to them.
  m_pRoot.reset();
  m_Files.clear();
  m_pPrimary = nullptr;
  m_bOpen = false;
  m_bHeaderFlag = true;
  m_Header = ZanRezHeader();
  return closed;
}

// Close must come first: the tree's items live in m_ItemBlocks, and freeing the blocks earlier
// would leave the tree pointing at freed memory. The settings then return to their defaults.
void CZanRezMgr::Term() {
  Close();
  m_FreeItems.clear();
  m_ItemBlocks.clear();
  m_sPath.clear();
  m_bCaseSensitive = false;
  m_nMaxOpenFiles = kDefaultMaxOpenFiles;
}
