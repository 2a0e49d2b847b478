/*
 * Keeps a table of image sets by name and fills it from archive folders or one image at a time.
 * The single-image calls find or make the set and leave the work to it; a null set runs through
 * them and comes out as a null image. Folder loads go depth first, name each set after its path
 * and drop a set that stays empty without lazy items. Restore and reload build the same names but
 * work only on sets that exist, so they need the prefix and separator the load was given.
 */
#include "app/kel/ImageMgr.h"

#include <cstring>
#include <vector>

#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "app/kel/KelFindByName.h"
#include "app/kel/KelNameMap.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/collection/ZanIteratorMapHash.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"

ZAN_DEFINE_CLASS_NAME(CImageMgr, "CImageMgr")

CImageMgr::~CImageMgr() { RemoveAll(); }

CImageSet* CImageMgr::FindImageSet(const char* name) {
  return static_cast<CImageSet*>(KelFindByName(name, m_Map));
}

CImageSet* KelFindByName(const char* name, CImageMgr* mgr) {
  return mgr != nullptr ? mgr->FindImageSet(name) : nullptr;
}

CImage* CImageMgr::GetImage(const char* setName, int32_t index) {
  CImageSet* set = FindImageSet(setName);
  return set != nullptr ? set->GetImage(index) : nullptr;
}

// The key is set before the map takes the set, because the map files the set under that key. When
// the map refuses it, the set is deleted here and the caller gets null.
CImageSet* CImageMgr::FindOrCreate(const char* name) {
  if (CImageSet* set = FindImageSet(name)) {
    return set;
  }
  auto* set = new CImageSet(m_pKel, m_Map.GetCount());
  set->SetName(name);
  if (!m_Map.Add(&set->m_Key, set)) {
    delete set;
    return nullptr;
  }
  return set;
}

CImage* CImageMgr::AddEmptyImage(int32_t width, int32_t height, const char* setName,
                                 int32_t index, uint8_t alpha) {
  return AddEmptyImageToSet(width, height, FindOrCreate(setName), index, alpha);
}

CImage* CImageMgr::AddEmptyImageToSet(int32_t width, int32_t height, CImageSet* set,
                                      int32_t index, uint8_t alpha) {
  return set != nullptr ? set->AddEmptyImage(width, height, index, alpha) : nullptr;
}

CImage* CImageMgr::AddImageFromMemoryByteToSet(const uint8_t* data, CZanTexLoader* loader,
                                               CImageSet* set, int32_t index, uint8_t value) {
  return set != nullptr ? set->AddImageFromMemoryByte(data, loader, index, value) : nullptr;
}

CImage* CImageMgr::AddImageFromMemoryByte(const uint8_t* data, CZanTexLoader* loader,
                                          const char* setName, int32_t index, uint8_t value) {
  return AddImageFromMemoryByteToSet(data, loader, FindOrCreate(setName), index, value);
}

CImage* CImageMgr::AddImageFromRezItemToSet(CZanRezItem* item, CImageSet* set, int32_t index,
                                            uint8_t flag) {
  return set != nullptr ? set->AddImageFromRezItem(item, index, flag) : nullptr;
}

CImage* CImageMgr::AddImageFromRezItem(CZanRezItem* item, const char* setName, int32_t index,
                                       uint8_t flag) {
  return AddImageFromRezItemToSet(item, FindOrCreate(setName), index, flag);
}

CImage* CImageMgr::AddImageFromFileToSet(const char* path, CImageSet* set, int32_t index,
                                         uint8_t flag) {
  return set != nullptr ? set->AddImageFromFile(path, index, flag) : nullptr;
}

CImage* CImageMgr::AddImageFromFile(const char* path, const char* setName, int32_t index,
                                    uint8_t flag) {
  return AddImageFromFileToSet(path, FindOrCreate(setName), index, flag);
}

CImage* CImageMgr::AddImageFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                                      const char* setName, int32_t index, uint8_t flag) {
  CImageSet* set = FindOrCreate(setName);
  return set != nullptr ? set->AddImageFromMemory(data, loader, size, index, flag) : nullptr;
}

// The empty prefix means the named folder itself makes no set; only folders below it do. With a
// sub-folder TILES that holds GRASS, the sets are TILES and TILES_GRASS.
int32_t CImageMgr::LoadFromRezPath(CZanRezMgr* rezMgr, const char* folderName) {
  if (rezMgr == nullptr || folderName == nullptr || rezMgr->GetRoot() == nullptr) {
    return 0;
  }
  CZanRezDir* folder = rezMgr->GetRoot()->GetDirs().FindByName(folderName,
                                                               rezMgr->IsCaseSensitive());
  return folder != nullptr ? LoadFromRezDir(folder, "", "_") : 0;
}

// The separator goes in only after a non-empty prefix, so the first level is TILES and not _TILES.
// The longest name accepted has 255 characters.
bool CImageMgr::ComposeName(const char* prefix, const char* separator,
                            const std::string& folder, std::string* out) {
  *out = prefix;
  if (!out->empty()) {
    *out += separator;
  }
  *out += folder;
  return out->size() < kMaxComposedName;
}

void CImageMgr::FinishFolder() {
  if (m_pKel == nullptr) {
    return;
  }
  if (m_pKel->m_pfnLoadProgress != nullptr) {
    // A null item tells the callback that a folder has ended; the per-image calls in
    // CImageSet::LoadFromRezDir set the item instead.
    m_pKel->m_pLoadItem = nullptr;
    m_pKel->m_pfnLoadProgress(m_pKel);
  }
  // Music fades go on during long loads.
  if (m_pKel->m_pSoundMgr != nullptr && m_pKel->m_pSoundMgr->m_pDirectSoundMgr != nullptr) {
    m_pKel->m_pSoundMgr->m_pDirectSoundMgr->UpdateEffects();
  }
}

template <class Visit>
int32_t CImageMgr::SumSubFolders(CZanRezDir* dir, const char* prefix, const char* separator,
                                 Visit visit) {
  int32_t total = 0;
  for (CZanRezDir* sub = dir->GetFirstDir(); sub != nullptr; sub = sub->GetNextInHash()) {
    std::string name;
    // A folder whose name does not fit is left out with everything below it, without failing the
    // rest.
    if (!ComposeName(prefix, separator, sub->GetName(), &name)) {
      continue;
    }
    const int32_t result = visit(sub, name.c_str());
    if (result < 0) {
      return -1;
    }
    total += result;
  }
  return total;
}

int32_t CImageMgr::LoadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator) {
  if (dir == nullptr) {
    return 0;
  }
  const char* pre = prefix != nullptr ? prefix : "";
  const char* sep = separator != nullptr ? separator : "";
  int32_t total = SumSubFolders(dir, pre, sep, [&](CZanRezDir* sub, const char* name) {
    return LoadFromRezDir(sub, name, sep);
  });
  // Without a prefix there is no name for this folder's own set, so its direct items are not
  // loaded and only the sub-folders count.
  if (*pre == 0) {
    return total;
  }
  CImageSet* set = FindOrCreate(pre);
  if (set != nullptr) {
    set->LoadFromRezDir(dir);
    // A lazy set is kept though it holds no image, because LoadLazyImage looks it up by name and
    // does not make one.
    if (!set->IsEmpty() || set->m_bLazy) {
      ++total;
    } else {
      RemoveSetByName(pre);
    }
  }
  FinishFolder();
  return total;
}

// Takes this one folder without its sub-folders and answers the number of images added, where
// LoadFromRezDir answers sets.
int32_t CImageMgr::LoadSetFromRezDir(CZanRezDir* dir, const char* setName) {
  CImageSet* set = FindOrCreate(setName);
  if (set == nullptr) {
    return 0;
  }
  const int32_t added = set->LoadFromRezDir(dir);
  if (set->IsEmpty() && !set->m_bLazy) {
    RemoveSetByName(setName);
  }
  return added;
}

CImage* CImageMgr::LoadLazyImage(const char* setName, int32_t index, CZanRezMgr* rezMgr,
                                 const char* folderPath) {
  if (setName == nullptr || rezMgr == nullptr || folderPath == nullptr) {
    return nullptr;
  }
  CImageSet* set = FindImageSet(setName);
  return set != nullptr ? set->LoadLazyImage(index, rezMgr, folderPath) : nullptr;
}

// Shared walk of restore and reload, sub-folders first. One failure gives -1 and skips the folders
// still to come; sets already handled stay as the pass left them. Folders without a set are passed
// over, and an empty set, such as a lazy one with nothing loaded, adds 0.
template <class Pass>
int32_t CImageMgr::DeviceLossTree(CZanRezDir* dir, const char* prefix, const char* separator,
                                  Pass pass) {
  if (dir == nullptr) {
    return 0;
  }
  const char* pre = prefix != nullptr ? prefix : "";
  const char* sep = separator != nullptr ? separator : "";
  int32_t total = SumSubFolders(dir, pre, sep, [&](CZanRezDir* sub, const char* name) {
    return DeviceLossTree(sub, name, sep, pass);
  });
  if (total < 0) {
    return -1;
  }
  CImageSet* set = *pre != 0 ? FindImageSet(pre) : nullptr;
  if (set != nullptr) {
    if (pass(set, dir) < 0) {
      return -1;
    }
    total += set->IsEmpty() ? 0 : 1;
  }
  return total;
}

int32_t CImageMgr::RestoreFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator) {
  return DeviceLossTree(dir, prefix, separator,
                        [](CImageSet* set, CZanRezDir* d) { return set->RestoreFromRezDir(d); });
}

int32_t CImageMgr::ReloadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator) {
  return DeviceLossTree(dir, prefix, separator,
                        [](CImageSet* set, CZanRezDir* d) { return set->ReloadFromRezDir(d); });
}

// The key is a member of the set and is cleared when the set dies, so the map must let go of it
// before the delete.
void CImageMgr::RemoveSet(CImageSet* set) {
  if (set == nullptr) {
    return;
  }
  m_Map.Remove(&set->m_Key);
  delete set;
}

void CImageMgr::RemoveSetByName(const char* name) {
  CImageSet* set = FindImageSet(name);
  if (set != nullptr && m_Map.Remove(&set->m_Key)) {
    delete set;
  }
}

void CImageMgr::RemoveAll() {
  KelTakeAll(m_Map, [](CZanObject* set) { delete static_cast<CImageSet*>(set); });
}

int32_t CImageMgr::RemoveByPrefix(const char* prefix) {
  // The matches are gathered first because RemoveSet changes the map, which must not happen while
  // walking it.
  const std::vector<CZanObject*> matching = KelValuesByPrefix(m_Map, prefix);
  for (CZanObject* set : matching) {
    RemoveSet(static_cast<CImageSet*>(set));
  }
  return static_cast<int32_t>(matching.size());
}

bool CImageMgr::KeyMatchesPrefix(const CZanString& key, const std::string& prefix) {
  // Only the shorter length is compared: with prefix GAME_, key game_tiles matches on five
  // characters and key GAM on three, while GAMES fails at its S against the underscore. An empty
  // key would pass the loop for every prefix, so it is refused first.
  const int32_t n = std::min(key.GetLength(), static_cast<int32_t>(prefix.size()));
  if (key.GetLength() == 0) {
    return false;
  }
  for (int32_t i = 0; i < n; ++i) {
    const char32_t c = key.GetAt(i);
    // Going through unsigned char keeps a byte of 128 or more from turning negative and widening
    // to a huge char32_t.
    const auto p = static_cast<unsigned char>(prefix[static_cast<size_t>(i)]);
    const char32_t folded =
        c < 128 ? static_cast<unsigned char>(ZanAsciiLower(static_cast<char>(c))) : c;
    if (folded != static_cast<unsigned char>(ZanAsciiLower(static_cast<char>(p)))) {
      return false;
    }
  }
  return true;
}
