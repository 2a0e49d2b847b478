#pragma once

#include <cstdint>

#include "foundation/collection/ZanCollectionList.h"

class CZanDisplayMgrD3DWin;
class CZanPicture;
class CZanRez;
class CZanRezItem;
class CZanRezMgr;
class CZanString;
class CZanTex;
class CZanTexLoader;
class CZanTexLoaderSourceBase;
class CZanText;
class ZanLogFile;

// Makes and owns every texture (each made from a source) and the image loaders, chosen by
// extension without regard to case. Returned textures belong to the manager: give them back
// with ReleaseTex. Format 0 or -1, where a loader or picture decides, means A8R8G8B8 for
// pictures with alpha and X8R8G8B8 for the others.
class CZanTexMgr : public CZanObject {
public:
  CZanTexMgr() = default;
  CZanTexMgr(const CZanTexMgr&) = delete;
  CZanTexMgr& operator=(const CZanTexMgr&) = delete;
  ~CZanTexMgr() override;

  ZAN_DECLARE_CLASS_NAME();

  virtual void FreeAll();
  virtual bool Init(CZanDisplayMgrD3DWin* displayMgr, uint32_t flags);
  virtual CZanTex* CreateSolidTex(int width, int height, uint32_t argb, int format,
                                  uint32_t flags);
  virtual CZanTex* CreateEmptyTex(int width, int height, int format, uint32_t flags);
  virtual CZanTex* CreateTexFromSource(CZanTexLoaderSourceBase* source);
  virtual CZanTex* CreateTexFromFileStr(const CZanString* path, int format, uint32_t flags);
  virtual CZanTex* CreateTexFromFile(const char* path, int format, uint32_t flags);
  virtual CZanTex* CreateTexFromRezPath(CZanRezMgr* rezMgr, const char* path, int format,
                                        uint32_t flags);
  virtual CZanTex* CreateTexFromRezItem(CZanRezItem* item, int format, uint32_t flags);
  // Owned data (made with new uint8_t[]) passes to the texture's source.
  virtual CZanTex* CreateTexFromMemory(const uint8_t* data, uint32_t size, const char* ext,
                                       bool ownsData, int format, uint32_t flags);
  virtual CZanTex* CreateTexFromPicture(CZanPicture* image, bool ownsImage, int format,
                                        uint32_t flags);
  // A new texture of the manager's kind with one reference, no device texture and not yet
  // listed.
  virtual CZanTex* NewTex() = 0;
  virtual bool ReleaseTex(CZanTex* tex);
  // The list takes a reference of its own.
  virtual bool AddTex(CZanTex* tex);
  // The list takes over the caller's reference and the texture becomes heap-owned.
  virtual bool RegisterTex(CZanTex* tex);
  virtual bool AddLoaderUnique(CZanTexLoader* loader);
  virtual bool AddLoader(CZanTexLoader* loader);
  virtual CZanTexLoader* FindLoaderStr(const CZanString* ext);
  virtual CZanTexLoader* FindLoader(const char* ext);

  bool m_bInit = false;
  CZanDisplayMgrD3DWin* m_pDisplayMgr = nullptr;
  uint32_t m_nFlags = 0;
  CZanRez* m_pRez = nullptr;
  CZanText* m_pText = nullptr;
  ZanLogFile* m_pLog = nullptr;
  CZanCollectionList m_Textures;
  CZanCollectionList m_Loaders;

private:
  bool AddTexNode(CZanTex* tex);
};
