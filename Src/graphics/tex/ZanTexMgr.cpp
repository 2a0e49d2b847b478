/*
 * Creates textures and keeps them and the image loaders in two lists. Init must come first: it
 * copies the display manager's pointers and adds the built-in loaders. The Create calls wrap their
 * input in a source object and let CreateTexFromSource run it; sources of encoded data come back
 * to FindLoader or FindLoaderStr for a decoder. AddTexNode stores a texture's list element in
 * m_pMgrElem, which lets ReleaseTex unlink it without a search.
 */
#include "graphics/tex/ZanTexMgr.h"

#include <string>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanString.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLoaderJP2.h"
#include "graphics/tex/ZanTexLoaderJPG.h"
#include "graphics/tex/ZanTexLoaderPNG.h"
#include "graphics/tex/ZanTexLoaderSourceFile.h"
#include "graphics/tex/ZanTexLoaderSourceMemory.h"
#include "graphics/tex/ZanTexLoaderSourcePicture.h"
#include "graphics/tex/ZanTexLoaderSourceRezItem.h"
#include "graphics/tex/ZanTexLoaderSourceSolid.h"
#include "graphics/tex/ZanTexLoaderZNM.h"

ZAN_DEFINE_CLASS_NAME(CZanTexMgr, "CZanTexMgr")

namespace {

// Init runs first, so the loader is ready when it enters the list. AddLoader takes over the
// reference from new, so nothing is released here.
template <class Loader>
void AddNewLoader(CZanTexMgr* mgr) {
  auto* loader = new Loader();
  loader->Init(mgr);
  mgr->AddLoader(loader);
}

}  // namespace

CZanTexMgr::~CZanTexMgr() {
  // FreeAll clears m_bInit, so a manager already emptied is not emptied again.
  if (m_bInit) {
    FreeAll();
  }
}

bool CZanTexMgr::Init(CZanDisplayMgrD3DWin* displayMgr, uint32_t flags) {
  if (displayMgr == nullptr) {
    return false;
  }
  // These pointers are borrowed: FreeAll does not release them.
  m_pRez = displayMgr->m_pRez;
  m_pText = displayMgr->m_pText;
  m_pLog = displayMgr->m_pLog;
  m_pDisplayMgr = displayMgr;
  m_nFlags = flags;
  m_bInit = true;
  // AddLoader refuses an extension already listed, so a second Init without FreeAll keeps the
  // first loaders.
  AddNewLoader<CZanTexLoaderZNM>(this);
  AddNewLoader<CZanTexLoaderJP2>(this);
  AddNewLoader<CZanTexLoaderJPG>(this);
  AddNewLoader<CZanTexLoaderPNG>(this);
  return true;
}

void CZanTexMgr::FreeAll() {
  while (CZanObject* obj = m_Loaders.TakeHead()) {
    // The element has left the list, so a loader that someone else still holds must not keep
    // pointing to it.
    static_cast<CZanTexLoader*>(obj)->m_pMgrElem = nullptr;
    obj->Release();
  }
  while (CZanObject* obj = m_Textures.TakeHead()) {
    // A texture that someone else still holds lives on, detached from this manager's list.
    // It also forgets the manager, which may be deleted before it.
    static_cast<CZanTex*>(obj)->m_pMgrElem = nullptr;
    static_cast<CZanTex*>(obj)->m_pMgr = nullptr;
    obj->Release();
  }
  m_bInit = false;
}

CZanTex* CZanTexMgr::CreateSolidTex(int width, int height, uint32_t argb, int format,
                                    uint32_t flags) {
  // Format 0 or -1 is refused, as a plain colour has no picture or loader to settle it.
  if (width <= 0 || height <= 0 || format <= 0) {
    return nullptr;
  }
  return CreateTexFromSource(new CZanTexLoaderSourceSolid(width, height, argb, format, flags));
}

CZanTex* CZanTexMgr::CreateEmptyTex(int width, int height, int format, uint32_t flags) {
  if (width <= 0 || height <= 0 || format <= 0) {
    return nullptr;
  }
  return CreateTexFromSource(new CZanTexLoaderSourceEmpty(width, height, format, flags));
}

CZanTex* CZanTexMgr::CreateTexFromSource(CZanTexLoaderSourceBase* source) {
  return source != nullptr ? source->CreateTex(this) : nullptr;
}

CZanTex* CZanTexMgr::CreateTexFromFileStr(const CZanString* path, int format, uint32_t flags) {
  if (path == nullptr) {
    return nullptr;
  }
  return CreateTexFromSource(new CZanTexLoaderSourceFile(*path, format, flags));
}

CZanTex* CZanTexMgr::CreateTexFromFile(const char* path, int format, uint32_t flags) {
  if (path == nullptr) {
    return nullptr;
  }
  // A local is enough: CZanTexLoaderSourceFile makes its own CZanString from it.
  const CZanString text(path);
  return CreateTexFromFileStr(&text, format, flags);
}

CZanTex* CZanTexMgr::CreateTexFromRezPath(CZanRezMgr* rezMgr, const char* path, int format,
                                          uint32_t flags) {
  if (rezMgr == nullptr || path == nullptr) {
    return nullptr;
  }
  CZanRezDir* root = rezMgr->GetRoot();
  // A null item, as when there is no root, is passed on; the source accepts it and its Fill
  // returns false.
  CZanRezItem* item = root != nullptr ? root->FindItemByPath(path) : nullptr;
  return CreateTexFromSource(new CZanTexLoaderSourceRezItem(item, format, flags));
}

CZanTex* CZanTexMgr::CreateTexFromRezItem(CZanRezItem* item, int format, uint32_t flags) {
  return CreateTexFromSource(new CZanTexLoaderSourceRezItem(item, format, flags));
}

CZanTex* CZanTexMgr::CreateTexFromMemory(const uint8_t* data, uint32_t size, const char* ext,
                                         bool ownsData, int format, uint32_t flags) {
  if (data == nullptr || size == 0) {
    return nullptr;
  }
  return CreateTexFromSource(
      new CZanTexLoaderSourceMemory(data, size, ext, ownsData, format, flags));
}

CZanTex* CZanTexMgr::CreateTexFromPicture(CZanPicture* image, bool ownsImage, int format,
                                          uint32_t flags) {
  if (image == nullptr) {
    return nullptr;
  }
  return CreateTexFromSource(new CZanTexLoaderSourcePicture(image, ownsImage, format, flags));
}

bool CZanTexMgr::ReleaseTex(CZanTex* tex) {
  if (tex == nullptr) {
    return false;
  }
  // The pointer is cleared first, because the texture may be gone once its element is unlinked. A
  // texture without an element also gives true.
  CZanCollectionList::CElem* node = tex->m_pMgrElem;
  tex->m_pMgrElem = nullptr;
  if (node != nullptr) {
    m_Textures.UnlinkElem(node);
  }
  return true;
}

bool CZanTexMgr::AddTexNode(CZanTex* tex) {
  tex->m_pMgr = this;
  CZanCollectionList::CElem* node = nullptr;
  if (!m_Textures.AddTail(tex, &node)) {
    return false;
  }
  tex->m_pMgrElem = node;
  return true;
}

bool CZanTexMgr::AddTex(CZanTex* tex) { return tex != nullptr && AddTexNode(tex); }

// The list takes its reference before Release drops the caller's, so a new texture's count goes 1,
// 2, 1. The caller's reference is gone even when false is returned.
bool CZanTexMgr::RegisterTex(CZanTex* tex) {
  if (tex == nullptr) {
    return false;
  }
  const bool added = AddTexNode(tex);
  tex->SetHeapOwned(true);
  tex->Release();
  return added;
}

// Unlike AddLoader, this does not release the caller's reference, whether the loader is added or
// refused.
bool CZanTexMgr::AddLoaderUnique(CZanTexLoader* loader) {
  if (loader == nullptr || FindLoader(loader->GetExtension()) != nullptr) {
    return false;
  }
  return m_Loaders.AddTail(loader);
}

bool CZanTexMgr::AddLoader(CZanTexLoader* loader) {
  if (loader == nullptr) {
    return false;
  }
  if (FindLoader(loader->GetExtension()) != nullptr) {
    // The caller's reference was handed over; dropping it leaves any other holder's alive.
    loader->SetHeapOwned(true);
    loader->Release();
    return false;
  }
  return m_Loaders.AddOwned(loader);
}

CZanTexLoader* CZanTexMgr::FindLoaderStr(const CZanString* ext) {
  if (ext == nullptr) {
    return nullptr;
  }
  // Room for four UTF-8 bytes per character and the closing zero: ".png" gets 17 bytes.
  std::string text(static_cast<size_t>(ext->GetLength()) * 4 + 1, '\0');
  ext->GetUtf8(text.data(), static_cast<int32_t>(text.size()));
  return FindLoader(text.c_str());
}

CZanTexLoader* CZanTexMgr::FindLoader(const char* ext) {
  if (ext == nullptr) {
    return nullptr;
  }
  // The whole extension, dot included, must match apart from case: ".ZNM" finds the ".znm" loader,
  // "znm" does not.
  for (auto* node = m_Loaders.GetHeadElem(); node != nullptr; node = node->GetNext()) {
    auto* loader = static_cast<CZanTexLoader*>(node->GetObject());
    if (ZanAsciiEqualNoCase(loader->GetExtension(), ext)) {
      return loader;
    }
  }
  return nullptr;
}
