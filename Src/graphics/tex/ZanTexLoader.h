#pragma once

#include <cstdint>

#include "foundation/collection/ZanCollectionList.h"

class CZanPicture;
class CZanRez;
class CZanRezItem;
class CZanString;
class CZanTex;
class CZanTexMgr;

// Reads a whole file into a new buffer (new uint8_t[], freed by the caller with delete[]). '\'
// separates folders as '/' does, and a path that does not exist as written is looked up again
// without regard to case, as the Windows file system would. False (and no buffer) when the file
// is missing, empty or cannot be read whole.
bool ZanTexReadFile(const char* path, uint8_t** data, uint32_t* size);
bool ZanTexReadFileStr(const CZanString* path, uint8_t** data, uint32_t* size);
// The text from the path's last '.' to its end, when that dot is not the first character;
// empty otherwise. False only for a null path.
bool ZanTexGetExtension(CZanString* out, const CZanString* path);

// Decodes one kind of encoded image, chosen by its extension, and loads textures from it.
// The texture arguments point to the caller's texture pointer, which is read, never replaced.
class CZanTexLoader : public CZanObject {
public:
  ZAN_DECLARE_CLASS_NAME();

  virtual bool Init(CZanTexMgr* mgr);
  virtual void Term() { m_bInit = false; }
  virtual bool Decode(CZanPicture** image, const uint8_t* data, uint32_t size) = 0;
  virtual bool DecodeFileToImage(CZanPicture** image, const char* path);
  virtual bool DecodeFileToImageStr(CZanPicture** image, const CZanString* path);
  // Format 0 or -1: A8R8G8B8 when the picture has alpha, else X8R8G8B8.
  virtual bool LoadTex(CZanTex** tex, const uint8_t* data, uint32_t size, int format,
                       uint32_t flags);
  virtual bool LoadTexFromFile(CZanTex** tex, const char* path, int format, uint32_t flags);
  virtual bool LoadTexFromFileStr(CZanTex** tex, const CZanString* path, int format,
                                  uint32_t flags);
  // A null rez means the manager's.
  virtual bool LoadTexFromRezPath(CZanTex** tex, CZanRez* rez, const char* path, int format,
                                  uint32_t flags);
  virtual bool LoadTexFromRezPathStr(CZanTex** tex, CZanRez* rez, const CZanString* path,
                                     int format, uint32_t flags);
  // The item's cached bytes are freed afterwards, whatever the load gave.
  virtual bool LoadTexFromRezItem(CZanTex** tex, CZanRezItem* item, int format, uint32_t flags);
  virtual const char* GetExtension() = 0;

  CZanTexMgr* m_pMgr = nullptr;
  bool m_bInit = false;
  CZanCollectionList::CElem* m_pMgrElem = nullptr;

protected:
  // The shared decode of the picture loaders.
  bool DecodePicture(CZanPicture** image, const uint8_t* data, uint32_t size, uint32_t type);
};
