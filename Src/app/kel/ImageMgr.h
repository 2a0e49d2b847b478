#pragma once

#include <cstdint>
#include <string>

#include "app/kel/KelObj.h"
#include "foundation/collection/ZanCollectionMapHash.h"

class CImage;
class CImageSet;
class CZanRezDir;
class CZanString;
class CZanRezItem;
class CZanRezMgr;
class CZanTexLoader;

// The image sets of a root by name, without regard to case; the manager owns its sets. Sets
// are filled from archive folders: each folder a set named after its path, each image item the
// frame its name's number gives.
class CImageMgr : public CKelObj {
public:
  // Composed set names this long or longer are refused: a shortened one could meet another's.
  static constexpr size_t kMaxComposedName = 256;

  explicit CImageMgr(CZanKel* kel) : CKelObj(kel, 0) {}
  ~CImageMgr() override;

  ZAN_DECLARE_CLASS_NAME();

  void Free() override { RemoveAll(); }
  int32_t TypeId() override { return kTypeImageMgr; }

  virtual CImage* AddEmptyImage(int32_t width, int32_t height, const char* setName,
                                int32_t index, uint8_t alpha);
  virtual CImage* AddEmptyImageToSet(int32_t width, int32_t height, CImageSet* set,
                                     int32_t index, uint8_t alpha);
  virtual CImage* AddImageFromMemoryByteToSet(const uint8_t* data, CZanTexLoader* loader,
                                              CImageSet* set, int32_t index, uint8_t value);
  virtual CImage* AddImageFromMemoryByte(const uint8_t* data, CZanTexLoader* loader,
                                         const char* setName, int32_t index, uint8_t value);
  virtual CImage* AddImageFromRezItemToSet(CZanRezItem* item, CImageSet* set, int32_t index,
                                           uint8_t flag);
  virtual CImage* AddImageFromRezItem(CZanRezItem* item, const char* setName, int32_t index,
                                      uint8_t flag);
  virtual CImage* AddImageFromFileToSet(const char* path, CImageSet* set, int32_t index,
                                        uint8_t flag);
  virtual CImage* AddImageFromFile(const char* path, const char* setName, int32_t index,
                                   uint8_t flag);
  virtual CImage* AddImageFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                                     const char* setName, int32_t index, uint8_t flag);
  // The root directory's direct sub-folder of that name, loaded as a tree without a prefix.
  virtual int32_t LoadFromRezPath(CZanRezMgr* rezMgr, const char* folderName);
  // Loads a folder tree into sets; the number of sets kept.
  virtual int32_t LoadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator);
  virtual int32_t LoadSetFromRezDir(CZanRezDir* dir, const char* setName);
  virtual CImage* LoadLazyImage(const char* setName, int32_t index, CZanRezMgr* rezMgr,
                                const char* folderPath);
  virtual int32_t RestoreFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator);
  virtual int32_t ReloadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator);
  virtual void RemoveSet(CImageSet* set);
  virtual void RemoveSetByName(const char* name);
  virtual void RemoveAll();

  CImageSet* FindImageSet(const char* name);
  CImage* GetImage(const char* setName, int32_t index);
  bool HasTitleLogo2() { return FindImageSet("TITLE_LOGO2") != nullptr; }
  // Removes every set named like prefix + "_", or like the start of it; the number removed.
  int32_t RemoveByPrefix(const char* prefix);
  int32_t GetCount() const { return m_Map.GetCount(); }

  CZanCollectionMapHash m_Map;

private:
  CImageSet* FindOrCreate(const char* name);
  // The set name of a sub-folder; false when it would be too long.
  static bool ComposeName(const char* prefix, const char* separator, const std::string& folder,
                          std::string* out);
  // Runs visit(sub-folder, its set name) over the sub-folders whose names fit and adds up the
  // results; -1 as soon as one answers -1.
  template <class Visit>
  static int32_t SumSubFolders(CZanRezDir* dir, const char* prefix, const char* separator,
                               Visit visit);
  template <class Pass>
  int32_t DeviceLossTree(CZanRezDir* dir, const char* prefix, const char* separator, Pass pass);
  void FinishFolder();
  // The key begins with the prefix, or is the beginning of it, without regard to ASCII case.
  static bool KeyMatchesPrefix(const CZanString& key, const std::string& prefix);
};

CImageSet* KelFindByName(const char* name, CImageMgr* mgr);
