/*
 * Wraps one texture with its size, hot spot and draw offset, and draws it for visuals. The create
 * functions get a texture through the root's texture manager and end in Attach, while the reload
 * functions free the old one first. Draw works out the placement, then either draws on the screen
 * target with scale and rotation or blits onto another page's texture, and records what was drawn.
 */
#include "app/kel/Image.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/Page.h"
#include "app/kel/Visual.h"
#include "app/kel/ZanKel.h"
#include "graphics/display/ZanDisplayRenderBase.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLoader.h"
#include "graphics/tex/ZanTexMgr.h"

ZAN_DEFINE_CLASS_NAME(CImage, "CImage")

CImage::~CImage() {
  // Queued tiles and sprites hold plain pointers to their images; none may draw this one after
  // it is gone.
  CFixedMgr::ForgetImageEverywhere(this);
  CDynamicMgr::ForgetImageEverywhere(this);
  CImage::Free();
}

CZanTexMgr* CImage::TexMgr() const { return m_pKel != nullptr ? m_pKel->GetTexMgr() : nullptr; }

void CImage::Free() {
  m_nWidth = m_nHeight = 0;
  if (m_pTex != nullptr) {
    if (CZanTexMgr* mgr = TexMgr()) {
      mgr->ReleaseTex(m_pTex);
    }
    m_pTex = nullptr;
  }
}

// Centres the hot spot and clears the draw offset, so values set earlier are lost on each reload.
// A 65 by 40 texture gets hot spot 32, 20. A null texture leaves the fields untouched.
bool CImage::Attach(CZanTex* tex) {
  if (tex == nullptr) {
    return false;
  }
  m_pTex = tex;
  m_nWidth = tex->GetXSizeInt();
  m_nHeight = tex->GetYSizeInt();
  m_nHotSpotX = m_nWidth >> 1;
  m_nHotSpotY = m_nHeight >> 1;
  m_nDrawOffsetX = m_nDrawOffsetY = 0;
  return true;
}

bool CImage::CreateEmpty(int32_t width, int32_t height, uint8_t alpha) {
  CZanTexMgr* mgr = TexMgr();
  // Only the value 1 selects the format with an alpha channel; any other value gives the one
  // without.
  const int format = alpha == 1 ? CZanTex::kFormatA8R8G8B8 : CZanTex::kFormatX8R8G8B8;
  return mgr != nullptr && Attach(mgr->CreateEmptyTex(width, height, format, 0));
}

bool CImage::CreateFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                              uint8_t flag) {
  CZanTexMgr* mgr = TexMgr();
  if (mgr == nullptr || loader == nullptr) {
    return false;
  }
  CZanTex* tex = mgr->NewTex();
  if (tex == nullptr) {
    return false;
  }
  // Until it is registered the texture belongs to this function, so either failure must delete it
  // here.
  if (!loader->LoadTex(&tex, data, size, -1, 0) || !mgr->RegisterTex(tex)) {
    delete tex;
    return false;
  }
  return Attach(tex);
}

bool CImage::CreateFromRezItem(CZanRezItem* item, uint8_t flag) {
  CZanTexMgr* mgr = TexMgr();
  return mgr != nullptr && Attach(mgr->CreateTexFromRezItem(item, 0, 0));
}

bool CImage::CreateFromFile(const char* path, uint8_t flag) {
  CZanTexMgr* mgr = TexMgr();
  return mgr != nullptr && path != nullptr && Attach(mgr->CreateTexFromFile(path, 0, 0));
}

// Drops the texture without releasing it, unlike Free, so whoever detaches it must see to its
// release.
int32_t CImage::Detach() {
  m_nWidth = m_nHeight = 0;
  m_pTex = nullptr;
  return 0;
}

bool CImage::ReloadFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                              uint8_t flag) {
  // Null data is refused before Free, so the image keeps its texture. A failure after Free leaves
  // it with none.
  if (data == nullptr) {
    return false;
  }
  Free();
  return CreateFromMemory(data, loader, size, flag);
}

bool CImage::ReloadFromFile(const char* path, uint8_t flag) {
  if (path == nullptr) {
    return false;
  }
  Free();
  return CreateFromFile(path, flag);
}

bool CImage::ReloadFromRezItem(CZanRezItem* item, uint8_t flag) {
  if (item == nullptr) {
    return false;
  }
  Free();
  return CreateFromRezItem(item, flag);
}

bool CImage::CopyFrom(CImage* source) {
  if (source == nullptr || m_pTex == nullptr || source->m_pTex == nullptr ||
      source->m_nWidth != m_nWidth || source->m_nHeight != m_nHeight) {
    return false;
  }
  m_pTex->CopyRect(source->m_pTex, nullptr, 0, 0, 0xFFFFFFFF, 0, false);
  // Every pixel is replaced: the texts printed here before are gone.
  ZanDrawReport::ForgetTexts(m_pTex);
  return true;
}

bool CImage::BlitFrom(CImage* source, int32_t x, int32_t y) {
  if (source == nullptr || m_pTex == nullptr || source->m_pTex == nullptr) {
    return false;
  }
  // The given point is where the source's hot spot lands: x 100 with hot spot 32 starts at 68.
  m_pTex->BlitRect(source->m_pTex, nullptr, KelClamp32(int64_t{x} - source->m_nHotSpotX),
                   KelClamp32(int64_t{y} - source->m_nHotSpotY), 0xFFFFFF);
  return true;
}

void CImage::Draw(CVisual* visual, CPage* page) {
  if (visual == nullptr || !visual->PassesVisibility()) {
    return;
  }
  int64_t x = 0;
  int64_t y = 0;
  if ((visual->m_dwVisualFlags & CVisual::kFloatPlacement) != 0) {
    // Float placement takes neither the visual's integer offset nor the image's draw offset.
    x = KelTruncate(visual->m_fX + visual->m_fCenterX);
    y = KelTruncate(visual->m_fY + visual->m_fCenterY);
  } else {
    x = int64_t{visual->m_nX} + visual->m_nOffsetX + m_nDrawOffsetX;
    y = int64_t{visual->m_nY} + visual->m_nOffsetY + m_nDrawOffsetY;
  }
  const int32_t left = KelClamp32(x - m_nHotSpotX);
  const int32_t top = KelClamp32(y - m_nHotSpotY);
  // Right and bottom are inclusive: left 100 and width 64 give right 163.
  const RECT drawn{left, top, KelClamp32(int64_t{left} + m_nWidth - 1),
                   KelClamp32(int64_t{top} + m_nHeight - 1)};
  const RECT clamped = visual->ClampDrawn(drawn, page);
  if (page != nullptr && page->m_nId == CPage::kScreenPageId) {
    // When nothing was drawn under the clip, the function leaves early so that no record of a
    // drawing is written.
    const bool drew = visual->DrawUnderScreenClip(KelScreenTarget(m_pKel), [&] {
      DrawOnScreen(visual, KelClamp32(x), KelClamp32(y), clamped);
    });
    if (!drew) {
      return;
    }
  } else {
    // Turns the clamped box back into image coordinates: with left at 100 and the clamped left at
    // 110, the blit starts at column 10 of the image.
    const RECT source{KelClamp32(int64_t{clamped.left} - left),
                      KelClamp32(int64_t{clamped.top} - top),
                      KelClamp32(int64_t{clamped.right} - left),
                      KelClamp32(int64_t{clamped.bottom} - top)};
    BlitOntoPage(visual, page, source, clamped);
  }
  visual->WriteRecord(left, top, clamped);
}

void CImage::DrawOnScreen(CVisual* visual, int32_t x, int32_t y, const RECT& clamped) {
  CZanDisplayRenderBase* target = KelScreenTarget(m_pKel);
  if (target == nullptr || m_pTex == nullptr) {
    return;
  }
  float px = static_cast<float>(x);
  float py = static_cast<float>(y);
  // The centre is measured from the image's corner. Integer placement uses the hot spot, while
  // float placement below uses the exact middle: 32.5 for width 65, where the hot spot is 32.
  ZanRenderPoint centre{visual->m_fCenterX + static_cast<float>(m_nHotSpotX),
                        visual->m_fCenterY + static_cast<float>(m_nHotSpotY)};
  if ((visual->m_dwVisualFlags & CVisual::kFloatPlacement) != 0) {
    px = visual->m_fX;
    py = visual->m_fY;
    centre = {static_cast<float>(m_nWidth) * 0.5f + visual->m_fCenterX,
              static_cast<float>(m_nHeight) * 0.5f + visual->m_fCenterY};
  }
  target->DrawTexEx(m_pTex, px, py, visual->m_fScaleX, visual->m_fScaleY, visual->m_fRotation,
                    &centre, visual->ScreenColour(), nullptr);
}

void CImage::BlitOntoPage(CVisual* visual, CPage* page, const RECT& source, const RECT& clamped) {
  CZanTex* pageTex = page != nullptr ? page->GetTex() : nullptr;
  // An inverted box means nothing of the image is left to blit.
  if (pageTex == nullptr || m_pTex == nullptr || clamped.right < clamped.left ||
      clamped.bottom < clamped.top) {
    return;
  }
  uint32_t colour = 0xFFFFFFFF;
  if ((visual->m_dwVisualFlags & CVisual::kTransparent) != 0) {
    // Transparency becomes an even grey with full alpha: 55 gives 200, so the colour is
    // 0xFFC8C8C8. Scale and rotation play no part on this path.
    const uint32_t v = 255u - visual->m_nTransparency;
    colour = 0xFF000000 | (v * 0x010101);
  }
  pageTex->BlitRect(m_pTex, &source, clamped.left, clamped.top, colour);
}
