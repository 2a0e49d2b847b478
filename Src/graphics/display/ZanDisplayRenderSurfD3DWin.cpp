/*
 * Draws into an off-screen texture by borrowing the view's device and sprite, and lets that
 * texture be drawn elsewhere afterwards. BeginDrawing checks the device, makes the D3DX helper and
 * the target surface if they are absent, opens the scene and then the sprite batch; the draw calls
 * forward to the view until EndDrawing closes both. Device, sprite, projection and scissor are
 * shared with the view, so BeginDrawing sets the projection and clip anew. The texture is dropped
 * on device loss and made again, empty, after a reset.
 */
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"

#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/tex/ZanTexD3DWin.h"

ZAN_DEFINE_CLASS_NAME(CZanDisplayRenderSurfD3DWin, "CZanDisplayRenderSurfD3DWin")

CZanDisplayRenderSurfD3DWin::CZanDisplayRenderSurfD3DWin(CZanDisplayMgrD3DWin* mgr, int width,
                                                         int height, int format,
                                                         std::unique_ptr<IDirect3DTexture9> texture)
    : m_pDisplayMgr(mgr),
      m_nFormat(format),
      m_rcClip{0, 0, width - 1, height - 1},
      m_nWidth(width),
      m_nHeight(height),
      m_pD3DTex(std::move(texture)) {}

// The target surface and the helper go before the texture, since the target is a level of that
// texture.
CZanDisplayRenderSurfD3DWin::~CZanDisplayRenderSurfD3DWin() {
  m_pRenderTargetSurf.reset();
  m_pRenderToSurface.reset();
  m_pD3DTex.reset();
}

// Looked up through the manager at each call rather than stored, so a view the manager has deleted
// and set to null is seen as absent.
CZanDisplayRenderViewD3DWin* CZanDisplayRenderSurfD3DWin::View() const {
  return m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetRenderView() : nullptr;
}

// Returns true only with both the scene and the sprite batch open, and EndDrawing must then
// follow. The failure paths leave m_bDrawing as it was on entry and close whatever had been
// opened.
bool CZanDisplayRenderSurfD3DWin::BeginDrawing(bool clear) {
  CZanDisplayRenderViewD3DWin* view = View();
  ZanLogFile* log = view != nullptr ? view->GetLog() : nullptr;
  const auto fail = [log](const char* text) {
    if (log != nullptr) {
      log->Printf("%s", text);
    }
    return false;
  };
  if (m_bDrawing) {
    return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! m_bDrawing == false.\n");
  }
  if (!m_pD3DTex) {
    return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! m_pD3DTex == null.\n");
  }
  if (view == nullptr || !view->m_pD3DDevice) {
    return false;
  }
  // A lost device cannot be reset yet, so drawing just fails and the caller may try again later.
  // D3DERR_DEVICENOTRESET means a reset can now be tried.
  const HRESULT level = view->m_pD3DDevice->TestCooperativeLevel();
  if (level == D3DERR_DEVICELOST) {
    return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! TestCooperativeLevel returned "
                "D3DERR_DEVICELOST.\n");
  }
  if (level == D3DERR_DEVICENOTRESET) {
    fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! D3DERR_DEVICENOTRESET received "
         "resetting device.\n");
    // ResetDevice reaches this same surface through the manager: OnLostDevice drops m_pD3DTex and
    // OnResetDevice replaces it, all before the call returns. Pointers to the texture or its level
    // taken earlier would be stale here.
    if (!view->ResetDevice("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! "
                           "pD3DDevice->Reset(pD3DPP) failed!.\n")) {
      return false;
    }
    // The reset made a new, empty texture for this surface; without one there is nothing to do.
    if (!m_pD3DTex) {
      return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! m_pD3DTex == null.\n");
    }
  }
  if (CreateRenderToSurface() == nullptr) {
    return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! m_pRenderToSurface == null.\n");
  }
  // Each failure below has to clear this again, or the next BeginDrawing would be refused as
  // already drawing.
  m_bDrawing = true;
  if (GetIDirect3DSurface9() == nullptr) {
    m_bDrawing = false;
    return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! m_pRenderTargetSurf == null.\n");
  }
  // The device has one projection for the screen and the surfaces, so it is set to this surface's
  // size here. The view's BeginDrawing sets its own size back.
  view->SetProjection(m_nWidth, m_nHeight);
  if (!view->Check(m_pRenderToSurface->BeginScene(m_pRenderTargetSurf.get(), nullptr),
                   "call to BeginScene", __LINE__)) {
    m_bDrawing = false;
    return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! Call to BeginScene failed.\n");
  }
  if (clear) {
    view->Check(view->m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0),
                "call to Clear", __LINE__);
  }
  // D3DXSPRITE_OBJECTSPACE makes the sprite leave the world, view and projection transforms alone,
  // so the projection set above applies. If the batch cannot start, the scene already begun must
  // be ended.
  if (!view->Check(view->m_pSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_OBJECTSPACE),
                   "call to Begin", __LINE__)) {
    view->Check(m_pRenderToSurface->EndScene(D3DX_FILTER_NONE), "call to EndScene", __LINE__);
    m_bDrawing = false;
    return fail("CZanDisplayRenderSurfD3DWin::BeginDrawing Failed! Call to pSprite->Begin "
                "failed.\n");
  }
  // The batch is still empty, so the clip is applied without a flush. A clip chosen by SetClip
  // between drawings takes effect here.
  view->ApplyClip(&m_rcClip, true);
  return true;
}

void CZanDisplayRenderSurfD3DWin::EndDrawing() {
  CZanDisplayRenderViewD3DWin* view = View();
  if (!m_bDrawing) {
    if (view != nullptr && view->GetLog() != nullptr) {
      view->GetLog()->Printf("CZanDisplayRenderSurfD3DWin::EndDrawing Failed! m_bDrawing == "
                             "false.\n");
    }
    return;
  }
  // Cleared first, so the draw calls stop forwarding even if a step below fails. The sprites are
  // flushed and the batch ended while the scene is still open, as drawing has to happen inside it.
  m_bDrawing = false;
  view->Check(view->m_pSprite->Flush(), "call to Flush", __LINE__);
  view->Check(view->m_pSprite->End(), "call to End", __LINE__);
  view->Check(m_pRenderToSurface->EndScene(D3DX_FILTER_NONE), "call to EndScene", __LINE__);
}

// Outside BeginDrawing and EndDrawing, or with a texture that is null or does not exist, nothing
// is drawn and nothing is logged. View() is used unchecked because m_bDrawing is set only after
// BeginDrawing has found a view.
void CZanDisplayRenderSurfD3DWin::DrawTexEx(CZanTex* tex, float x, float y, float scaleX,
                                            float scaleY, float rotation,
                                            const ZanRenderPoint* center, uint32_t argb,
                                            const RECT* source) {
  // The view itself is not drawing while a surface is, so its own tests do not apply here.
  if (m_bDrawing && tex != nullptr && tex->Exists()) {
    View()->DrawSpriteEx(static_cast<CZanTexD3DWin*>(tex)->GetD3DTexture(), x, y, scaleX, scaleY,
                         rotation, center, argb, source);
  }
}

void CZanDisplayRenderSurfD3DWin::DrawTex(CZanTex* tex, float x, float y,
                                          const ZanRenderPoint* center, uint32_t argb,
                                          const RECT* source) {
  if (m_bDrawing && tex != nullptr && tex->Exists()) {
    View()->DrawSprite(static_cast<CZanTexD3DWin*>(tex)->GetD3DTexture(), x, y, center, argb,
                       source);
  }
}

// The source surface's texture is fetched at the time of the call, since a reset replaces it with
// another one.
void CZanDisplayRenderSurfD3DWin::DrawSurfEx(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                                             float scaleX, float scaleY, float rotation,
                                             const ZanRenderPoint* center, uint32_t argb,
                                             const RECT* source) {
  if (m_bDrawing && surf != nullptr) {
    View()->DrawSpriteEx(surf->GetD3DTexture(), x, y, scaleX, scaleY, rotation, center, argb,
                         source);
  }
}

void CZanDisplayRenderSurfD3DWin::DrawSurf(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                                           const ZanRenderPoint* center, uint32_t argb,
                                           const RECT* source) {
  if (m_bDrawing && surf != nullptr) {
    View()->DrawSprite(surf->GetD3DTexture(), x, y, center, argb, source);
  }
}

void CZanDisplayRenderSurfD3DWin::DrawPoint(float x, float y, uint32_t argb) {
  if (View() != nullptr) {
    View()->DrawPoint(x, y, argb);
  }
}

void CZanDisplayRenderSurfD3DWin::DrawLine(float x1, float y1, float x2, float y2,
                                           uint32_t argb) {
  if (View() != nullptr) {
    View()->DrawLine(x1, y1, x2, y2, argb);
  }
}

// The view fills with a device Clear on the current render target, so between BeginDrawing and
// EndDrawing the fill lands in this surface.
void CZanDisplayRenderSurfD3DWin::FillRect(float left, float top, float right, float bottom,
                                           uint32_t argb) {
  if (View() != nullptr) {
    View()->FillRect(left, top, right, bottom, argb);
  }
}

bool CZanDisplayRenderSurfD3DWin::SetClip(const RECT* rect) {
  // Clip edges are inclusive: a 100 by 50 surface has the whole area 0, 0, 99, 49.
  const RECT whole{0, 0, m_nWidth - 1, m_nHeight - 1};
  const RECT& wanted = rect != nullptr ? *rect : whole;
  if (wanted.left == m_rcClip.left && wanted.top == m_rcClip.top &&
      wanted.right == m_rcClip.right && wanted.bottom == m_rcClip.bottom) {
    return true;
  }
  m_rcClip = wanted;
  // Outside a drawing the rectangle is only remembered, and BeginDrawing applies it. During one,
  // rect is passed on rather than wanted, so a null turns the scissor test off.
  if (m_bDrawing && View() != nullptr) {
    View()->ApplyClip(rect, false);
  }
  return true;
}

// The helper object is kept and told of the loss, while the target surface is dropped along with
// the texture. GetIDirect3DSurface9 then has to fetch the level of the new texture after the
// reset.
void CZanDisplayRenderSurfD3DWin::OnLostDevice() {
  m_pRenderTargetSurf.reset();
  if (m_pRenderToSurface) {
    m_pRenderToSurface->OnLostDevice();
  }
  // A render target must be gone before the device can be reset.
  m_pD3DTex.reset();
}

// Unlike a loss, this also drops the helper and ends a drawing in progress. Draw calls for
// textures and surfaces then do nothing, and BeginDrawing stops at the missing texture.
void CZanDisplayRenderSurfD3DWin::OnDeviceReleased() {
  m_bDrawing = false;
  m_pRenderTargetSurf.reset();
  m_pRenderToSurface.reset();
  m_pD3DTex.reset();
}

// Recreates the texture with the stored size and format. A failure leaves m_pD3DTex null, the
// state BeginDrawing and GetIDirect3DSurface9 test for, and running out of memory is counted in
// the same counter as in CreateRenderSurface.
void CZanDisplayRenderSurfD3DWin::OnResetDevice() {
  CZanDisplayRenderViewD3DWin* view = View();
  IDirect3DDevice9* device = view != nullptr ? view->m_pD3DDevice.get() : nullptr;
  const HRESULT hr = D3DXCreateTexture(device, static_cast<UINT>(m_nWidth),
                                       static_cast<UINT>(m_nHeight), 1, D3DUSAGE_RENDERTARGET,
                                       D3DFormat(), D3DPOOL_DEFAULT, &m_pD3DTex);
  if (FAILED(hr)) {
    CZanDisplayMgrD3DWin::LogDxError(m_pDisplayMgr, hr,
                                     "call to CZanDisplayRenderSurfD3DWin::OnResetDevice",
                                     __FILE__, __LINE__);
    if (m_pDisplayMgr != nullptr && CZanDisplayMgrD3DWin::IsOutOfMemory(hr)) {
      ++m_pDisplayMgr->m_nSurfOutOfMemory;
    }
    m_pD3DTex.reset();
  }
  if (m_pRenderToSurface) {
    m_pRenderToSurface->OnResetDevice();
  }
}

// Made on first use and kept until the device is lost or released. The cached level belongs to the
// current m_pD3DTex, so it must be dropped whenever that texture is replaced.
IDirect3DSurface9* CZanDisplayRenderSurfD3DWin::GetIDirect3DSurface9() {
  if (m_pRenderTargetSurf) {
    return m_pRenderTargetSurf.get();
  }
  if (!m_pD3DTex) {
    CZanDisplayRenderViewD3DWin* view = View();
    if (view != nullptr && view->GetLog() != nullptr) {
      view->GetLog()->Printf("CZanDisplayRenderSurfD3DWin::GetIDirect3DSurface9: m_pD3DTex is "
                             "null!!!\n");
    }
    return nullptr;
  }
  m_pRenderTargetSurf = std::make_unique<IDirect3DSurface9>(m_pD3DTex.get());
  return m_pRenderTargetSurf.get();
}

ID3DXRenderToSurface* CZanDisplayRenderSurfD3DWin::CreateRenderToSurface() {
  if (!m_pD3DTex) {
    return nullptr;
  }
  if (m_pRenderToSurface) {
    return m_pRenderToSurface.get();
  }
  CZanDisplayRenderViewD3DWin* view = View();
  // Size and format come from the texture itself, because D3DXCreateTexture may adjust what was
  // asked for to suit the device, and the helper has to match the real target.
  D3DSURFACE_DESC desc{};
  if (view == nullptr ||
      !view->Check(m_pD3DTex->GetLevelDesc(0, &desc), "call to GetLevelDesc", __LINE__)) {
    return nullptr;
  }
  if (!view->Check(D3DXCreateRenderToSurface(view->m_pD3DDevice.get(), desc.Width, desc.Height,
                                             desc.Format, TRUE, D3DFMT_D24S8,
                                             &m_pRenderToSurface),
                   "call to D3DXCreateRenderToSurface", __LINE__)) {
    return nullptr;
  }
  return m_pRenderToSurface.get();
}
