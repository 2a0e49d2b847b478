#pragma once

#include <cstdint>
#include <string_view>

#include "app/kel/KelObj.h"
#include "foundation/collection/ZanCollectionArray.h"
#include "foundation/string/ZanString.h"

class CImage;
class CZanRezDir;
class CZanRezItem;
class CZanRezMgr;
class CZanTexLoader;

// The frame number of an item name: the first run of digits (PIECE07 gives 7, LOGO 0); -1 for a
// number above the largest frame a set can hold, so that no name grows a set without bound.
int32_t KelFrameNumber(std::string_view name);
// Whether the item's type is one the sets load as images (ZNM, JP2, JPG, PNG).
bool KelIsImageItem(const CZanRezItem* item);

// Numbered frames of one name. Frames are addressed only inside min..max; the set owns its
// images.
class CImageSet : public CKelObj {
public:
  static constexpr int32_t kEmptyMin = 99999;
  static constexpr int32_t kMaxFrame = kEmptyMin - 1;
  static constexpr int kNameSize = 64;

  CImageSet(CZanKel* kel, int32_t id) : CKelObj(kel, id) {}
  ~CImageSet() override;

  ZAN_DECLARE_CLASS_NAME();

  void Free() override;
  int32_t TypeId() override { return kTypeImageSet; }

  virtual bool SetName(const char* name);
  virtual int32_t LoadFromRezDir(CZanRezDir* dir);
  virtual CImage* LoadIndexFromRezDir(CZanRezDir* dir, int32_t index, uint8_t flag);
  virtual CImage* AddEmptyImage(int32_t width, int32_t height, int32_t index, uint8_t alpha);
  // The one-byte value becomes the image's size argument; nothing in the engine calls it.
  virtual CImage* AddImageFromMemoryByte(const uint8_t* data, CZanTexLoader* loader,
                                         int32_t index, uint8_t value);
  virtual CImage* AddImageFromFile(const char* path, int32_t index, uint8_t flag);
  virtual CImage* AddImageFromRezItem(CZanRezItem* item, int32_t index, uint8_t flag);
  virtual CImage* AddImageFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                                     int32_t index, uint8_t flag);
  virtual CImage* LoadLazyImage(int32_t index, CZanRezMgr* rezMgr, const char* folderPath);
  virtual int32_t RestoreFromRezDir(CZanRezDir* dir);
  virtual bool RestoreImageFromFile(const char* path, int32_t index, uint8_t flag);
  virtual bool RestoreImageFromRezItem(CZanRezItem* item, int32_t index, uint8_t flag);
  virtual int32_t ReloadFromRezDir(CZanRezDir* dir);
  virtual bool ReloadImageFromFile(const char* path, int32_t index, uint8_t flag);
  virtual bool ReloadImageFromRezItem(CZanRezItem* item, int32_t index, uint8_t flag);

  CImage* GetImage(int32_t index);
  // GetImage after growing the array to hold the index (the lookup of sprites and tiles).
  CImage* FrameLookup(int32_t index);
  int32_t CountImages();
  CImage* GetFirstImage();
  void SetImage(int32_t index, CImage* image);
  void DeleteAllImages();
  bool IsEmpty() const { return m_Images.GetCount() == 0; }

  CZanCollectionArray m_Images;
  char m_szName[kNameSize] = {};
  CZanStringIgnoreCase m_Key;
  int32_t m_nMinIndex = kEmptyMin;
  int32_t m_nMaxIndex = 0;
  bool m_bLazy = false;

private:
  bool InRange(int32_t index) const { return index >= m_nMinIndex && index <= m_nMaxIndex; }
  CImage* Slot(int32_t index, bool grow);
  // The add rule: an occupied frame is never replaced; a failed create leaves the set as it was.
  template <class Create>
  CImage* Add(int32_t index, Create create);
  template <class Step>
  int32_t DeviceLossPass(CZanRezDir* dir, Step step);
};
