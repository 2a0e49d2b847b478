/*
 * Builds a REZ archive in memory from a tree of directories and items. Adding comes first:
 * AddFolder walks a disk folder and hands its contents to AddDir and AddItem, which check names
 * and lengths before they change the tree. Write then gives the tree to Emitter, which fixes all
 * positions before it stores a byte, because entries point at data and blocks elsewhere in the
 * archive. WriteFile puts the result on disk through a temporary file. Failures return false, with
 * a message if the caller wants one, and entries added earlier stay in the tree.
 */
#include "rezwriter/RezWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/rez/ZanRezFolderListing.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/string/ZanAsciiCase.h"

namespace {

constexpr const char* kBanner = "REZ resource archive";
// Paths must be shorter than this, so the longest one accepted has 1022 characters.
constexpr size_t kMaxPathLength = 1023;

// An empty text passes: CheckName tests for that by itself, and AddItem needs it for items without
// an extension.
bool IsNameText(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsRezNameChar(static_cast<unsigned char>(c)); });
}

// Returns false so that a caller can report and leave in one statement; a null error drops the
// message.
bool Refuse(std::string* error, std::string message) {
  if (error != nullptr) {
    *error = std::move(message);
  }
  return false;
}

// Messages start from the quoted name, as a text to append to: GCC 12 warns falsely (-Wrestrict)
// about a literal put in front of a temporary string.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The comparison includes the end, so empty parts are kept: "a/" gives "a" and "", and "" gives
  // one empty part. AddItem can therefore take the last part without a test, and CheckName refuses
  // the empty ones.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool CheckName(std::string_view name, std::string_view path, std::string* error) {
  if (name.empty()) {
    return Refuse(error, std::string("empty name in ").append(Quoted(path)));
  }
  if (!IsNameText(name)) {
    return Refuse(error, Quoted(path) + ": names may hold only space to '.', digits and letters");
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  bytes->clear();
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  // fread returns 0 at the end and on an error alike, so ferror has to tell them apart. After a
  // failure bytes may hold part of the file.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

void PutText(std::vector<uint8_t>* out, size_t at, std::string_view text, size_t width) {
  // Short text is padded with spaces and longer text is cut at width; the vector must already
  // reach at + width.
  for (size_t i = 0; i < width; ++i) {
    (*out)[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
  }
}

}  // namespace

// Walks down from the root, creating what is missing; no parts at all give the root itself.
// Directories made before a clash remain.
RezWriter::Dir* RezWriter::MakeDirs(const std::vector<std::string>& parts, std::string* error) {
  Dir* dir = &m_Root;
  for (const std::string& part : parts) {
    // The key ignores case but the first spelling is kept, so "Data" can be used again while
    // "DATA" after it is refused.
    const std::string key = ZanAsciiUpperCopy(part);
    auto [found, added] = dir->Dirs.try_emplace(key);
    if (added) {
      found->second.sName = part;
    } else if (found->second.sName != part) {
      return Refuse(error, std::string("directories ")
                               .append(Quoted(found->second.sName))
                               .append(" and ")
                               .append(Quoted(part))
                               .append(" are equal but for case")),
             nullptr;
    }
    dir = &found->second;
  }
  return dir;
}

bool RezWriter::AddDir(std::string_view path, std::string* error) {
  const std::vector<std::string> parts = SplitPath(path);
  // All names are checked before MakeDirs runs, so a bad one further down leaves no half-made path
  // behind.
  for (const std::string& part : parts) {
    if (!CheckName(part, path, error)) {
      return false;
    }
  }
  if (path.size() >= kMaxPathLength) {
    return Refuse(error, Quoted(path) + " is too long to be looked up");
  }
  return MakeDirs(parts, error) != nullptr;
}

bool RezWriter::AddItem(std::string_view path, std::vector<uint8_t> bytes, std::string* error) {
  return AddItem(path, std::move(bytes), ItemOptions(), error);
}

bool RezWriter::AddItem(std::string_view path, std::vector<uint8_t> bytes,
                        const ItemOptions& options, std::string* error) {
  std::vector<std::string> parts = SplitPath(path);
  const std::string fileName = parts.back();
  parts.pop_back();
  for (const std::string& part : parts) {
    if (!CheckName(part, path, error)) {
      return false;
    }
  }
  // The first dot divides name and extension: "A.B.TXT" gives "A" and "B.TXT", which the dot test
  // below refuses, and ".TXT" fails for its empty name.
  const size_t dot = fileName.find('.');
  const std::string name = fileName.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : fileName.substr(dot + 1);
  if (!CheckName(name, path, error)) {
    return false;
  }
  if (ext.find('.') != std::string::npos) {
    return Refuse(error, Quoted(path) + ": item names may not hold dots");
  }
  Item item;
  if (!IsNameText(ext) || !ZanRezPackType(ext.data(), ext.size(), &item.nType)) {
    return Refuse(error, Quoted(path) + ": the extension is no type of up to four "
                                                    "name characters");
  }
  if (path.size() >= kMaxPathLength) {
    return Refuse(error, Quoted(path) + " is too long to be looked up");
  }
  // An item's size is stored in a 32-bit field.
  if (bytes.size() > UINT32_MAX) {
    return Refuse(error, Quoted(path) + " is too large for an archive");
  }
  Dir* dir = MakeDirs(parts, error);
  if (dir == nullptr) {
    return false;
  }
  item.sName = name;
  item.sExt = ext;
  item.Bytes = std::move(bytes);
  item.Options = options;
  // Name and extension form the key together, so A.TXT and A.DAT can share a directory, while
  // a.txt and A.TXT clash.
  auto [found, added] =
      dir->Items.try_emplace({ZanAsciiUpperCopy(name), ZanAsciiUpperCopy(ext)}, std::move(item));
  if (!added) {
    return Refuse(error, Quoted(path) + " equals \"" + found->second.sName + "." +
                             found->second.sExt + "\" (but for case)");
  }
  return true;
}

// Adds one folder's entries and calls itself for subfolders, with prefix as the path inside the
// archive. The first error ends the whole walk.
bool RezWriter::AddFolderLevel(const std::string& folder, const std::string& prefix,
                               std::string* error) {
  std::vector<std::string> names;
  if (!ZanRezListFolder(folder, &names)) {
    return Refuse(error, std::string("cannot list the folder ").append(Quoted(folder)));
  }
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const std::string archivePath = prefix.empty() ? name : prefix + "/" + name;
    struct stat info {};
    // lstat looks at the link itself, so links are skipped and one that points back up cannot make
    // the walk endless. Entries whose state cannot be read are passed over as well.
    if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) {
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      // The directory is added before its contents, so an empty folder also gets an entry.
      if (!AddDir(archivePath, error) || !AddFolderLevel(path, archivePath, error)) {
        return false;
      }
    } else if (S_ISREG(info.st_mode)) {
      std::vector<uint8_t> bytes;
      if (!ReadWholeFile(path, &bytes)) {
        return Refuse(error, std::string("cannot read ").append(Quoted(path)));
      }
      if (!AddItem(archivePath, std::move(bytes), error)) {
        return false;
      }
    }
  }
  return true;
}

bool RezWriter::AddFolder(const std::string& folder, std::string* error) {
  std::string base = folder;
  // Trailing slashes go, so "art//" becomes "art", but a lone "/" stays as the root folder.
  while (base.size() > 1 && base.back() == '/') {
    base.pop_back();
  }
  return AddFolderLevel(base, "", error);
}

// Lays the archive out in three passes: item bytes after the header in tree order, then every
// directory block in the same order, then the entries that point at both.
class RezWriter::Emitter {
public:
  Emitter(std::vector<uint8_t>* out, std::vector<LayoutEntry>* layout)
      : m_Out(*out), m_pLayout(layout) {}

  bool Run(const Dir& root, const std::string& title, std::string* error) {
    // The end is counted in 64 bits, so passing 4 GiB shows up as a large number and not as a
    // wrapped small one. Both placing passes must finish before the writing ones, which look
    // positions up.
    uint64_t end = kRezHeaderSize;
    PlaceData(root, &end);
    PlaceBlocks(root, &end);
    if (end > UINT32_MAX) {
      return Refuse(error, "the archive would pass 4 GiB");
    }
    // Zero filling gives header bytes that WriteHeader does not set a fixed value.
    m_Out.assign(static_cast<size_t>(end), 0);
    WriteHeader(root, title);
    WriteDir(root, "");
    return true;
  }

private:
  // Must match what WriteDir stores, or blocks would overlap. Ahead of the names WriteDir puts
  // four 32-bit fields for a directory and seven for an item; names and notes count their NUL, so
  // a subdirectory "ART" adds 4 bytes to the fixed part.
  static uint32_t BlockSize(const Dir& dir) {
    uint64_t size = 0;
    for (const auto& [key, sub] : dir.Dirs) {
      size += kRezDirEntryFixedSize + key.size() + 1;
    }
    for (const auto& [key, item] : dir.Items) {
      size += kRezItemEntryFixedSize + key.first.size() + 1 + item.Options.sNote.size() + 1 +
              4 * item.Options.Values.size();
    }
    return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
  }

  // Items come before subdirectories. Positions that were capped at the 32-bit limit are not
  // written, since Run refuses such an archive.
  void PlaceData(const Dir& dir, uint64_t* end) {
    for (const auto& [key, item] : dir.Items) {
      m_DataPos[&item] = static_cast<uint32_t>(std::min<uint64_t>(*end, UINT32_MAX));
      *end += item.Bytes.size();
    }
    for (const auto& [key, sub] : dir.Dirs) {
      PlaceData(sub, end);
    }
  }

  // A directory's block comes ahead of those of its subdirectories, and its size is needed here
  // because the next block starts right behind it.
  void PlaceBlocks(const Dir& dir, uint64_t* end) {
    const uint32_t size = BlockSize(dir);
    // An empty directory has no block at all.
    m_BlockPos[&dir] = size == 0 ? 0 : static_cast<uint32_t>(std::min<uint64_t>(*end, UINT32_MAX));
    *end += size;
    for (const auto& [key, sub] : dir.Dirs) {
      PlaceBlocks(sub, end);
    }
  }

  void Note(bool isDir, const std::string& path, uint32_t at, uint32_t block, uint32_t pos,
            uint32_t size) {
    if (m_pLayout != nullptr) {
      m_pLayout->push_back({isDir, path, at, block, pos, size});
    }
  }

  void WriteHeader(const Dir& root, const std::string& title) {
    // 13 and 10 are CR and LF, which put the banner and the title on text lines of their own; 26
    // is control-Z, the DOS end-of-text mark.
    m_Out[0] = 13;
    m_Out[1] = 10;
    PutText(&m_Out, kRezBannerOffset, kBanner, kRezTextFieldSize);
    m_Out[62] = 13;
    m_Out[63] = 10;
    PutText(&m_Out, kRezTitleOffset, title, kRezTextFieldSize);
    m_Out[124] = 13;
    m_Out[125] = 10;
    m_Out[126] = 26;
    uint8_t* h = m_Out.data();
    ZanStoreLe32(h + kRezFormatVersionOffset, kRezFormatVersion);
    ZanStoreLe32(h + kRezRootBlockPosOffset, m_BlockPos[&root]);
    ZanStoreLe32(h + kRezRootBlockSizeOffset, BlockSize(root));
    ZanStoreLe32(h + kRezRootBlockTimeOffset, kFixedTime);
    // The header carries the largest name, note and value count found anywhere in the tree; an
    // empty tree leaves them at 0.
    Maxima maxima;
    Measure(root, &maxima);
    ZanStoreLe32(h + kRezMaxValueCountOffset, maxima.nValues);
    ZanStoreLe32(h + kRezMaxDirNameSizeOffset, maxima.nDirName);
    ZanStoreLe32(h + kRezMaxItemNameSizeOffset, maxima.nItemName);
    ZanStoreLe32(h + kRezMaxNoteSizeOffset, maxima.nNote);
    h[kRezHeaderFlagOffset] = 1;
  }

  struct Maxima {
    uint32_t nValues = 0;
    uint32_t nDirName = 0;
    uint32_t nItemName = 0;
    uint32_t nNote = 0;
  };

  static uint32_t Size32(size_t size) {
    return static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX));
  }

  static void Measure(const Dir& dir, Maxima* maxima) {
    for (const auto& [key, sub] : dir.Dirs) {
      // Sizes include the NUL, so a five-letter name counts 6 and an empty note still counts 1.
      maxima->nDirName = std::max(maxima->nDirName, Size32(key.size() + 1));
      Measure(sub, maxima);
    }
    for (const auto& [key, item] : dir.Items) {
      maxima->nItemName = std::max(maxima->nItemName, Size32(key.first.size() + 1));
      maxima->nNote = std::max(maxima->nNote, Size32(item.Options.sNote.size() + 1));
      maxima->nValues = std::max(maxima->nValues, Size32(item.Options.Values.size()));
    }
  }

  void PutBytes(size_t* at, const void* bytes, size_t size) {
    std::memcpy(m_Out.data() + *at, bytes, size);
    *at += size;
  }

  void PutName(size_t* at, const std::string& name) { PutBytes(at, name.c_str(), name.size() + 1); }

  void Put32(size_t* at, uint32_t value) {
    ZanStoreLe32(m_Out.data() + *at, value);
    *at += 4;
  }

  // Writes the whole block of this directory before going down, as its entries must lie together;
  // the positions of the children are known already. An empty directory has position 0 but stores
  // nothing there.
  void WriteDir(const Dir& dir, const std::string& path) {
    const uint32_t blockPos = m_BlockPos[&dir];
    size_t at = blockPos;
    // The layout paths join names with backslashes, unlike the slashes that AddDir and AddItem
    // take.
    const std::string prefix = path.empty() ? "" : path + "\\";
    for (const auto& [key, sub] : dir.Dirs) {
      const uint32_t entry = static_cast<uint32_t>(at);
      Put32(&at, kRezKindDir);
      Put32(&at, m_BlockPos[&sub]);
      Put32(&at, BlockSize(sub));
      Put32(&at, kFixedTime);
      PutName(&at, key);
      Note(true, prefix + key, entry, blockPos, m_BlockPos[&sub], BlockSize(sub));
    }
    for (const auto& [key, item] : dir.Items) {
      const uint32_t entry = static_cast<uint32_t>(at);
      const uint32_t size = static_cast<uint32_t>(item.Bytes.size());
      // An item with the directory kind would be read as a directory entry, so it is stored as 0.
      Put32(&at, item.Options.nKind == kRezKindDir ? 0 : item.Options.nKind);
      Put32(&at, m_DataPos[&item]);
      Put32(&at, size);
      Put32(&at, kFixedTime);
      Put32(&at, 0);
      Put32(&at, item.nType);
      Put32(&at, static_cast<uint32_t>(item.Options.Values.size()));
      PutName(&at, key.first);
      PutName(&at, item.Options.sNote);
      for (uint32_t value : item.Options.Values) {
        Put32(&at, value);
      }
      // An empty vector may return a null pointer, which memcpy must not be given even for a size
      // of 0.
      if (size != 0) {
        std::memcpy(m_Out.data() + m_DataPos[&item], item.Bytes.data(), size);
      }
      Note(false, prefix + key.first + (key.second.empty() ? "" : "." + key.second), entry,
           blockPos, m_DataPos[&item], size);
    }
    for (const auto& [key, sub] : dir.Dirs) {
      WriteDir(sub, prefix + key);
    }
  }

  std::vector<uint8_t>& m_Out;
  std::vector<LayoutEntry>* m_pLayout;
  // Both maps are keyed by address, which holds because the tree stays unchanged while Run works
  // on it.
  std::map<const Item*, uint32_t> m_DataPos;
  std::map<const Dir*, uint32_t> m_BlockPos;
};

bool RezWriter::Write(std::vector<uint8_t>* out, std::string* error,
                      std::vector<LayoutEntry>* layout) const {
  // PutText would cut a longer title without a word, so it is refused before out is touched.
  if (m_sTitle.size() > kRezTextFieldSize) {
    return Refuse(error, "the title is longer than 60 characters");
  }
  if (layout != nullptr) {
    layout->clear();
  }
  return Emitter(out, layout).Run(m_Root, m_sTitle, error);
}

bool RezWriter::WriteFile(const std::string& path, std::string* error) const {
  std::vector<uint8_t> bytes;
  if (!Write(&bytes, error)) {
    return false;
  }
  // The bytes go to a neighbouring file that is renamed at the end, so a failed write leaves an
  // existing archive at path as it was.
  const std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    return Refuse(error, std::string("cannot create ").append(Quoted(temporary)));
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing writes out what is still buffered, so a full disk may show up here first. It runs
  // after a short write too, so the file does not stay open.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return Refuse(error, std::string("cannot write ").append(Quoted(path)));
  }
  return true;
}
