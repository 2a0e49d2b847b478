/*
 * Owns the Direct3D 9 device and the sprite through which pictures reach the screen or an
 * off-screen surface. CreateDevice makes both; BeginDrawing then opens a scene and a sprite batch,
 * the draw calls fill the batch, and EndDrawing submits it and presents the frame. ResetDevice and
 * Change wrap a device reset between the manager's OnLostDevice and OnResetDevice, which return
 * here after the surfaces have been told. Surfaces share this device, its projection and its
 * scissor, so they call SetProjection, ApplyClip and the DrawSprite methods directly. Results pass
 * through Check, which logs failures.
 */
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"

#include <cstdio>
#include <iterator>

#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/tex/ZanTexD3DWin.h"

ZAN_DEFINE_CLASS_NAME(CZanDisplayRenderViewD3DWin, "CZanDisplayRenderViewD3DWin")

namespace {

// An index into this table also selects the name in kRenderStateNames and the slot in
// m_Saved.renderStates, so a new state needs an entry at the same place in the names and room in
// the saved array.
constexpr D3DRENDERSTATETYPE kSavedRenderStates[] = {
    D3DRS_ZENABLE, D3DRS_WRAP0, D3DRS_CULLMODE, D3DRS_LIGHTING, D3DRS_ZWRITEENABLE,
    D3DRS_FILLMODE, D3DRS_AMBIENT};
constexpr const char* kRenderStateNames[] = {
    "D3DRS_ZENABLE", "D3DRS_WRAP0", "D3DRS_CULLMODE", "D3DRS_LIGHTING", "D3DRS_ZWRITEENABLE",
    "D3DRS_FILLMODE", "D3DRS_AMBIENT"};
constexpr D3DSAMPLERSTATETYPE kSavedSamplerStates[] = {
    D3DSAMP_MAXANISOTROPY, D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER};
constexpr D3DTEXTURESTAGESTATETYPE kSavedStageStates[] = {D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1,
                                                          D3DTSS_ALPHAARG2};

// Truncated to a whole pixel, with far-off values (and NaN) held where the cast is defined.
LONG ToPixel(float value) {
  // 2 to the power 30 is exact as a float and leaves room in a LONG for the 1 that FillRect adds
  // to the right and bottom edges. 12.7 becomes 12 and -0.5 becomes 0.
  constexpr float kLimit = 1 << 30;
  // Written as a negated comparison so that NaN, which compares false with everything, also takes
  // this branch and does not reach the cast.
  if (!(value > -kLimit)) {
    return static_cast<LONG>(-kLimit);
  }
  return value < kLimit ? static_cast<LONG>(value) : static_cast<LONG>(kLimit);
}

}  // namespace

// Both pointers start as the same manager. Check logs and counts through m_pDisplayMgrLog, while
// m_pDisplayMgr supplies the Direct3D object, the window and the loss and reset notices.
CZanDisplayRenderViewD3DWin::CZanDisplayRenderViewD3DWin(CZanDisplayMgrD3DWin* mgr)
    : m_pDisplayMgrLog(mgr), m_pDisplayMgr(mgr) {}

ZanLogFile* CZanDisplayRenderViewD3DWin::GetLog() const {
  return m_pDisplayMgr != nullptr ? m_pDisplayMgr->m_pLog : nullptr;
}

// Turns a device result into true or false, logging a failure and counting it in
// m_nDrawOutOfMemory if memory ran out. Callers that ignore the answer use it for the log and the
// count alone. The line is a parameter because __LINE__ in here would name this method instead of
// the caller.
bool CZanDisplayRenderViewD3DWin::Check(HRESULT hr, const char* call, unsigned line) {
  if (SUCCEEDED(hr)) {
    return true;
  }
  CZanDisplayMgrD3DWin::LogDxError(m_pDisplayMgrLog, hr, call, __FILE__, line);
  if (m_pDisplayMgrLog != nullptr && CZanDisplayMgrD3DWin::IsOutOfMemory(hr)) {
    ++m_pDisplayMgrLog->m_nDrawOutOfMemory;
  }
  return false;
}

// Built from the current size and mode, so those fields must be set first. The structure starts
// from zero because CreateDevice and Reset write the real back buffer values into it, and old ones
// must not carry over to a new mode.
void CZanDisplayRenderViewD3DWin::BuildPresentParameters() {
  m_D3DPP = D3DPRESENT_PARAMETERS{};
  m_D3DPP.BackBufferWidth = static_cast<UINT>(m_nWidth);
  m_D3DPP.BackBufferHeight = static_cast<UINT>(m_nHeight);
  // In a window D3DFMT_UNKNOWN takes the format of the desktop; full screen needs a definite
  // format.
  m_D3DPP.BackBufferFormat = m_bFullScreen ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
  m_D3DPP.BackBufferCount = 1;
  m_D3DPP.SwapEffect = D3DSWAPEFFECT_DISCARD;
  m_D3DPP.hDeviceWindow = m_pDisplayMgr->m_hWnd;
  m_D3DPP.Windowed = m_bFullScreen ? FALSE : TRUE;
  m_D3DPP.EnableAutoDepthStencil = TRUE;
  m_D3DPP.AutoDepthStencilFormat = D3DFMT_D24S8;
  m_D3DPP.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
}

// Returns true only for kCreated, and status, if given, receives the exact outcome. A second call
// with a device present fails with kHasDevice and changes nothing, so ReleaseDevice has to come
// first.
bool CZanDisplayRenderViewD3DWin::CreateDevice(bool fullScreen, int width, int height,
                                               UINT adapter, int* status) {
  const auto result = [status](int code) {
    if (status != nullptr) {
      *status = code;
    }
    return code == kCreated;
  };
  if (m_pD3DDevice) {
    return result(kHasDevice);
  }
  if (m_pDisplayMgr == nullptr) {
    return result(kNoDisplayMgr);
  }
  if (!m_pDisplayMgr->IsInit()) {
    return result(kDisplayMgrNotInit);
  }
  IDirect3D9* d3d = m_pDisplayMgr->m_pD3D.get();
  if (d3d == nullptr) {
    return result(kNoDirect3D);
  }
  m_nWidth = width;
  m_nHeight = height;
  m_bFullScreen = fullScreen;
  m_nAdapter = adapter;
  m_DevType = D3DDEVTYPE_HAL;
  m_rcClip = RECT{};
  // State saved on an earlier device must not be written to the new one, so the saved mark is
  // dropped. With m_bDrawing false as well, the SetClip below stores the rectangle without
  // touching a device.
  m_bDeviceStateSaved = false;
  m_bDrawing = false;
  SetClip(nullptr);
  // The adapter has to support X8R8G8B8 in hardware for a windowed device too, as this check does
  // not depend on fullScreen.
  if (!Check(d3d->CheckDeviceType(adapter, m_DevType, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE),
             "call to CheckDeviceType", __LINE__)) {
    return result(kDeviceTypeFailed);
  }
  D3DCAPS9 caps{};
  if (!Check(d3d->GetDeviceCaps(adapter, m_DevType, &caps), "call to GetDeviceCaps", __LINE__)) {
    return result(kCapsFailed);
  }
  BuildPresentParameters();
  // Vertices are processed on the graphics hardware if it reports transform and lighting support,
  // and by the processor otherwise.
  const DWORD vertexProcessing = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0
                                     ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                     : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  if (!Check(d3d->CreateDevice(adapter, m_DevType, m_pDisplayMgr->m_hWnd, vertexProcessing,
                               &m_D3DPP, &m_pD3DDevice),
             "call to CreateDevice", __LINE__)) {
    return result(kCreateDeviceFailed);
  }
  if (!Check(D3DXCreateSprite(m_pD3DDevice.get(), &m_pSprite), "call to D3DXCreateSprite",
             __LINE__)) {
    // Without its sprite the device is of no use here. Releasing it also lets a later CreateDevice
    // get past the kHasDevice test.
    m_pD3DDevice.reset();
    return result(kSpriteFailed);
  }
  // A windowed back buffer of size 0 took the client size.
  m_nWidth = static_cast<int>(m_D3DPP.BackBufferWidth);
  m_nHeight = static_cast<int>(m_D3DPP.BackBufferHeight);
  // The first SetClip worked from the requested size. With 0 by 0 asked for in an 800 by 600
  // client area, that gave 0, 0, -1, -1, and this call corrects it to 0, 0, 799, 599.
  SetClip(nullptr);
  // Reused for the first setup: a new device needs the same projection and render states as one
  // that has just been reset.
  OnResetDevice();
  m_bDeviceCreated = true;
  return result(kCreated);
}

// The surfaces let go of their textures and helpers first, then the sprite goes, and the device
// last, since they were all made on it. Without a device the call does nothing.
void CZanDisplayRenderViewD3DWin::ReleaseDevice() {
  if (!m_pD3DDevice) {
    return;
  }
  if (m_pDisplayMgr != nullptr) {
    m_pDisplayMgr->OnDeviceReleased();
  }
  m_pSprite.reset();
  m_pD3DDevice.reset();
  m_bDeviceCreated = false;
}

void CZanDisplayRenderViewD3DWin::OnLostDevice() {
  if (m_pSprite) {
    Check(m_pSprite->OnLostDevice(), "call to OnLostDevice", __LINE__);
  }
}

// A reset puts the device's transforms and render states back to their defaults, so they are set
// again here, along with waking the sprite.
void CZanDisplayRenderViewD3DWin::OnResetDevice() {
  SetDefaultStates();
  if (m_pSprite) {
    Check(m_pSprite->OnResetDevice(), "call to OnResetDevice", __LINE__);
  }
}

// Maps drawing coordinates to target pixels for the screen or for a surface of the given size. It
// changes the shared device, so each BeginDrawing calls it with its own size.
void CZanDisplayRenderViewD3DWin::SetProjection(int width, int height) {
  if (!m_pD3DDevice) {
    return;
  }
  D3DXMATRIX view{};
  D3DXMatrixIdentity(&view);
  Check(m_pD3DDevice->SetTransform(D3DTS_VIEW, &view), "call to SetTransform", __LINE__);
  D3DXMATRIX projection{};
  // Bottom is larger than top, so y grows downwards. The range is shifted by half a pixel because
  // Direct3D 9 puts pixel centres at whole coordinates: for a width of 800 it runs from 0.5 to
  // 800.5, and a picture at a whole position has its texels line up with the pixels.
  D3DXMatrixOrthoOffCenterLH(&projection, 0.5f, static_cast<float>(width) + 0.5f,
                             static_cast<float>(height) + 0.5f, 0.5f, 0.0f, 1.0f);
  Check(m_pD3DDevice->SetTransform(D3DTS_PROJECTION, &projection), "call to SetTransform",
        __LINE__);
  m_Viewport = D3DVIEWPORT9{0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0};
  Check(m_pD3DDevice->SetViewport(&m_Viewport), "call to SetViewport", __LINE__);
}

// With culling off, pictures mirrored by a negative scale still show. Depth testing and depth
// writes are off, so what is drawn later covers what was drawn before.
void CZanDisplayRenderViewD3DWin::SetDefaultStates() {
  SetProjection(m_nWidth, m_nHeight);
  if (!m_pD3DDevice) {
    return;
  }
  const std::pair<D3DRENDERSTATETYPE, DWORD> states[] = {
      {D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_LIGHTING, FALSE}, {D3DRS_ZENABLE, FALSE},
      {D3DRS_ZWRITEENABLE, FALSE},    {D3DRS_ALPHATESTENABLE, TRUE}};
  for (const auto& [state, value] : states) {
    Check(m_pD3DDevice->SetRenderState(state, value), "call to SetRenderState", __LINE__);
  }
}

bool CZanDisplayRenderViewD3DWin::ResetDevice(const char* failText) {
  // Reset fails while render targets or other default-pool resources exist, so the surfaces and
  // the sprite must let go of theirs first.
  m_pDisplayMgr->OnLostDevice();
  // Uses the parameters last built by CreateDevice or Change. On failure OnResetDevice is not
  // sent, so the surfaces stay without textures until a later reset succeeds.
  if (!Check(m_pD3DDevice->Reset(&m_D3DPP), "call to Reset", __LINE__)) {
    if (failText != nullptr && GetLog() != nullptr) {
      GetLog()->Printf("%s", failText);
    }
    return false;
  }
  m_pDisplayMgr->OnResetDevice();
  return true;
}

// Recovers a device that can be reset, then opens the scene and the sprite batch. True means both
// are open and EndDrawing must follow; on false nothing is left open.
bool CZanDisplayRenderViewD3DWin::BeginDrawing(bool clear) {
  ZanLogFile* log = GetLog();
  if (m_bDrawing) {
    if (log != nullptr) {
      log->Printf("CZanDisplayRenderViewD3DWin::BeginDrawing Failed! m_bDrawing == false.\n");
    }
    return false;
  }
  if (!m_pD3DDevice) {
    return false;
  }
  // D3DERR_DEVICELOST means the device cannot be reset yet, so this frame is given up.
  // D3DERR_DEVICENOTRESET means it can, and drawing goes on in the same call if the reset works.
  const HRESULT level = m_pD3DDevice->TestCooperativeLevel();
  if (level == D3DERR_DEVICELOST) {
    if (log != nullptr) {
      log->Printf("CZanDisplayRenderViewD3DWin::BeginDrawing Failed! TestCooperativeLevel "
                  "returned D3DERR_DEVICELOST.\n");
    }
    return false;
  }
  if (level == D3DERR_DEVICENOTRESET) {
    if (log != nullptr) {
      log->Printf("CZanDisplayRenderViewD3DWin::BeginDrawing Failed! D3DERR_DEVICENOTRESET "
                  "received resetting device.\n");
    }
    if (!ResetDevice("CZanDisplayRenderViewD3DWin::BeginDrawing Device reset failed our device "
                     "is not valid!!!\n")) {
      return false;
    }
  }
  // A surface drawn since the last frame has left its own size in the shared projection and
  // viewport.
  SetProjection(m_nWidth, m_nHeight);
  if (!Check(m_pD3DDevice->BeginScene(), "call to BeginScene", __LINE__)) {
    if (log != nullptr) {
      log->Printf("CZanDisplayRenderViewD3DWin::BeginDrawing Failed! Call to BeginScene failed.\n");
    }
    return false;
  }
  if (clear) {
    Check(m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0), "call to Clear",
          __LINE__);
  }
  if (!Check(m_pSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_OBJECTSPACE), "call to Begin",
             __LINE__)) {
    if (log != nullptr) {
      log->Printf("CZanDisplayRenderViewD3DWin::BeginDrawing Failed! Call to pSprite->Begin "
                  "failed.\n");
    }
    // The scene has already begun and must be closed, or the next BeginScene would fail.
    Check(m_pD3DDevice->EndScene(), "call to EndScene", __LINE__);
    return false;
  }
  ApplyClip(&m_rcClip, true);
  // Set last, so the failure paths above have nothing to undo.
  m_bDrawing = true;
  return true;
}

// The batch is submitted and ended inside the scene, and the frame is presented after the scene
// has closed. A failed Present is only logged; if the device was lost, the next BeginDrawing finds
// out through TestCooperativeLevel.
void CZanDisplayRenderViewD3DWin::EndDrawing() {
  if (!m_bDrawing) {
    if (GetLog() != nullptr) {
      GetLog()->Printf("CZanDisplayRenderViewD3DWin::EndDrawing Failed! m_bDrawing == false.\n");
    }
    return;
  }
  m_bDrawing = false;
  Check(m_pSprite->Flush(), "call to Flush", __LINE__);
  Check(m_pSprite->End(), "call to End", __LINE__);
  Check(m_pD3DDevice->EndScene(), "call to EndScene", __LINE__);
  Check(m_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr), "call to Present", __LINE__);
}

// Takes an inclusive rectangle, or null for the whole area, and returns true in either case. An
// unchanged rectangle returns early, which spares a flush of the sprite batch.
bool CZanDisplayRenderViewD3DWin::SetClip(const RECT* rect) {
  const RECT whole{0, 0, m_nWidth - 1, m_nHeight - 1};
  const RECT& wanted = rect != nullptr ? *rect : whole;
  if (wanted.left == m_rcClip.left && wanted.top == m_rcClip.top &&
      wanted.right == m_rcClip.right && wanted.bottom == m_rcClip.bottom) {
    return true;
  }
  m_rcClip = wanted;
  // Outside a drawing the clip is only stored, and BeginDrawing applies it. During one, a null
  // rect is passed on as null, which switches the scissor test off instead of setting a full-size
  // rectangle.
  if (m_bDrawing) {
    ApplyClip(rect, false);
  }
  return true;
}

// Also used by the surfaces on the shared device. justBegun says that the batch is still empty and
// needs no flush.
void CZanDisplayRenderViewD3DWin::ApplyClip(const RECT* rect, bool justBegun) {
  if (!m_pD3DDevice) {
    return;
  }
  if (!justBegun && m_pSprite) {
    // What was drawn under the old clip is submitted with it.
    Check(m_pSprite->Flush(), "call to Flush", __LINE__);
  }
  if (rect != nullptr) {
    // Scissor rectangles exclude their right and bottom edges while clips include them, hence the
    // added 1: a clip of 0, 0, 799, 599 becomes 0, 0, 800, 600.
    const RECT scissor{rect->left, rect->top, rect->right + 1, rect->bottom + 1};
    Check(m_pD3DDevice->SetScissorRect(&scissor), "call to SetScissorRect", __LINE__);
    Check(m_pD3DDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE), "call to SetRenderState",
          __LINE__);
  } else {
    Check(m_pD3DDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE), "call to SetRenderState",
          __LINE__);
  }
}

// The sprite puts the centre point of the picture on the origin and the transform moves the origin
// to (x, y). A 32 by 32 picture with centre (16, 16) drawn at (100, 50) has its top left corner at
// (84, 34). A null centre means the top left corner itself. Callers must have the sprite batch
// open.
void CZanDisplayRenderViewD3DWin::DrawSprite(IDirect3DTexture9* texture, float x, float y,
                                             const ZanRenderPoint* center, uint32_t argb,
                                             const RECT* source) {
  D3DXMATRIX transform{};
  D3DXMatrixTranslation(&transform, x, y, 0);
  Check(m_pSprite->SetTransform(&transform), "call to SetTransform", __LINE__);
  const D3DXVECTOR3 centre{center != nullptr ? center->x : 0, center != nullptr ? center->y : 0, 0};
  Check(m_pSprite->Draw(texture, source, &centre, nullptr, argb), "call to Draw", __LINE__);
}

// Like DrawSprite, with scaling and rotation about the centre point. With centre (16, 16), a scale
// of 2 and no rotation, drawing at (100, 50) puts the top left corner at (100 - 32, 50 - 32),
// which is (68, 18).
void CZanDisplayRenderViewD3DWin::DrawSpriteEx(IDirect3DTexture9* texture, float x, float y,
                                               float scaleX, float scaleY, float rotation,
                                               const ZanRenderPoint* center, uint32_t argb,
                                               const RECT* source) {
  D3DXMATRIX scaling{};
  D3DXMATRIX turn{};
  D3DXMATRIX move{};
  D3DXMatrixScaling(&scaling, scaleX, scaleY, 1);
  D3DXMatrixRotationZ(&turn, rotation);
  D3DXMatrixTranslation(&move, x, y, 0);
  D3DXMATRIX transform{};
  // Direct3D multiplies row vectors, so the leftmost matrix acts first: scale, then turn, then
  // move. With the move earlier, the position would be scaled and rotated as well.
  D3DXMatrixMultiply(&transform, &scaling, &turn);
  D3DXMatrixMultiply(&transform, &transform, &move);
  Check(m_pSprite->SetTransform(&transform), "call to SetTransform", __LINE__);
  const D3DXVECTOR3 centre{center != nullptr ? center->x : 0, center != nullptr ? center->y : 0, 0};
  Check(m_pSprite->Draw(texture, source, &centre, nullptr, argb), "call to Draw", __LINE__);
}

void CZanDisplayRenderViewD3DWin::DrawTexEx(CZanTex* tex, float x, float y, float scaleX,
                                            float scaleY, float rotation,
                                            const ZanRenderPoint* center, uint32_t argb,
                                            const RECT* source) {
  // Draws nothing unless this view itself is drawing. Surfaces pass this test by, calling
  // DrawSpriteEx directly under their own m_bDrawing.
  if (m_bDrawing && tex != nullptr && tex->Exists()) {
    DrawSpriteEx(static_cast<CZanTexD3DWin*>(tex)->GetD3DTexture(), x, y, scaleX, scaleY,
                 rotation, center, argb, source);
  }
}

void CZanDisplayRenderViewD3DWin::DrawTex(CZanTex* tex, float x, float y,
                                          const ZanRenderPoint* center, uint32_t argb,
                                          const RECT* source) {
  if (m_bDrawing && tex != nullptr && tex->Exists()) {
    DrawSprite(static_cast<CZanTexD3DWin*>(tex)->GetD3DTexture(), x, y, center, argb, source);
  }
}

void CZanDisplayRenderViewD3DWin::DrawSurfEx(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                                             float scaleX, float scaleY, float rotation,
                                             const ZanRenderPoint* center, uint32_t argb,
                                             const RECT* source) {
  if (m_bDrawing && surf != nullptr) {
    DrawSpriteEx(surf->GetD3DTexture(), x, y, scaleX, scaleY, rotation, center, argb, source);
  }
}

void CZanDisplayRenderViewD3DWin::DrawSurf(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                                           const ZanRenderPoint* center, uint32_t argb,
                                           const RECT* source) {
  if (m_bDrawing && surf != nullptr) {
    DrawSprite(surf->GetD3DTexture(), x, y, center, argb, source);
  }
}

void CZanDisplayRenderViewD3DWin::FillRect(float left, float top, float right, float bottom,
                                           uint32_t argb) {
  if (!m_pD3DDevice) {
    return;
  }
  // Sprites drawn before the fill stay below it.
  if (m_pSprite) {
    Check(m_pSprite->Flush(), "call to Flush", __LINE__);
  }
  // Edges are cut to whole pixels and made exclusive for the device. Filling from 10.7, 5 to 19.2,
  // 5 gives 10, 5, 20, 6, which is ten pixels wide and one high.
  const D3DRECT rect{ToPixel(left), ToPixel(top), ToPixel(right) + 1, ToPixel(bottom) + 1};
  // Clear writes the colour straight to the current render target, without blending and outside
  // the sprite batch.
  Check(m_pD3DDevice->Clear(1, &rect, D3DCLEAR_TARGET, argb, 1.0f, 0), "call to Clear", __LINE__);
}

// Switches size or mode by resetting the existing device. A request that matches the current state
// returns true without a reset, even if there is no device; a real change needs one.
bool CZanDisplayRenderViewD3DWin::Change(bool fullScreen, int width, int height) {
  const bool sameWidth = width <= 0 || width == m_nWidth;
  const bool sameHeight = height <= 0 || height == m_nHeight;
  if (fullScreen == m_bFullScreen && sameWidth && sameHeight) {
    return true;
  }
  if (!m_pD3DDevice) {
    return false;
  }
  // Kept for the log line alone; a failed reset does not bring them back.
  const int oldWidth = m_nWidth;
  const int oldHeight = m_nHeight;
  const bool wasFullScreen = m_bFullScreen;
  // A size of 0 keeps the current one.
  if (width > 0) {
    m_nWidth = width;
  }
  if (height > 0) {
    m_nHeight = height;
  }
  m_bFullScreen = fullScreen;
  // Must follow the field updates above, from which the parameters are built.
  BuildPresentParameters();
  m_pDisplayMgr->OnLostDevice();
  if (ZanLogFile* log = GetLog()) {
    // Logs the size as it was asked for, so a 0 here means that the old value was kept.
    log->Printf("CZanDisplayRenderViewD3DWin::Change Resetting D3D Device nWidth=%i nHeight=%i "
                "nOldWidth=%i nOldHeight=%i bWasFullScreen=",
                width, height, oldWidth, oldHeight);
    log->Printf("%s", wasFullScreen ? "true" : " false");
    log->Printf(" bFullScreen=");
    log->Printf("%s", fullScreen ? "true" : " false");
    log->Printf("\n");
  }
  // After a failure the new size and mode stay in the fields and in m_D3DPP, so a later
  // ResetDevice tries the same parameters. The surfaces have no textures until then.
  if (!Check(m_pD3DDevice->Reset(&m_D3DPP), "call to Reset", __LINE__)) {
    return false;
  }
  // Read back before OnResetDevice, because SetDefaultStates builds the projection from these two
  // fields.
  m_nWidth = static_cast<int>(m_D3DPP.BackBufferWidth);
  m_nHeight = static_cast<int>(m_D3DPP.BackBufferHeight);
  m_pDisplayMgr->OnResetDevice();
  // A clip made for the old size may not fit the new one, so it returns to the whole area.
  SetClip(nullptr);
  return true;
}

// Records the listed states so that other code may change the device and RestoreDeviceState can
// put them back. Saves do not nest: a second call before a restore keeps the first values and
// returns true.
bool CZanDisplayRenderViewD3DWin::SaveDeviceState() {
  if (m_bDeviceStateSaved) {
    return true;
  }
  if (!m_pD3DDevice) {
    return false;
  }
  bool ok = true;
  IDirect3DDevice9& device = *m_pD3DDevice;
  for (size_t i = 0; i < std::size(kSavedRenderStates); ++i) {
    // Names the state in the log message. The longest text, with D3DRS_ZWRITEENABLE, has 41
    // characters and fits.
    char call[64];
    std::snprintf(call, sizeof call, "call to GetRenderState %s", kRenderStateNames[i]);
    // The &= form does not short-circuit, so the remaining states are still read and each failure
    // gets its own log entry.
    ok &= Check(device.GetRenderState(kSavedRenderStates[i], &m_Saved.renderStates[i]), call,
                __LINE__);
  }
  for (size_t i = 0; i < std::size(kSavedSamplerStates); ++i) {
    ok &= Check(device.GetSamplerState(0, kSavedSamplerStates[i], &m_Saved.samplerStates[i]),
                "call to GetSamplerState", __LINE__);
  }
  ok &= Check(device.GetMaterial(&m_Saved.material), "call to GetMaterial", __LINE__);
  ok &= Check(device.GetFVF(&m_Saved.fvf), "call to GetFVF", __LINE__);
  ok &= Check(device.GetTransform(D3DTS_WORLD, &m_Saved.world), "call to GetTransform", __LINE__);
  for (size_t i = 0; i < std::size(kSavedStageStates); ++i) {
    ok &= Check(device.GetTextureStageState(0, kSavedStageStates[i], &m_Saved.stageStates[i]),
                "call to GetTextureStageState", __LINE__);
  }
  ok &= Check(device.GetTexture(0, &m_Saved.texture), "call to GetTexture", __LINE__);
  // Set before ok is tested, because RestoreDeviceState does nothing without it. After a failed
  // save the restore clears it again, and the next call starts afresh.
  m_bDeviceStateSaved = true;
  if (!ok) {
    RestoreDeviceState();
    return false;
  }
  return true;
}

// Returns true whether or not there was anything to restore; setters that fail are logged and the
// rest still run.
bool CZanDisplayRenderViewD3DWin::RestoreDeviceState() {
  if (!m_bDeviceStateSaved) {
    return true;
  }
  // Cleared before the device test, so values saved on a device that has since gone are forgotten
  // rather than applied to a later one.
  m_bDeviceStateSaved = false;
  if (!m_pD3DDevice) {
    return true;
  }
  IDirect3DDevice9& device = *m_pD3DDevice;
  Check(device.SetTexture(0, m_Saved.texture), "call to SetTexture", __LINE__);
  Check(device.SetTransform(D3DTS_WORLD, &m_Saved.world), "call to SetTransform", __LINE__);
  Check(device.SetFVF(m_Saved.fvf), "call to SetFVF", __LINE__);
  for (size_t i = 0; i < std::size(kSavedStageStates); ++i) {
    Check(device.SetTextureStageState(0, kSavedStageStates[i], m_Saved.stageStates[i]),
          "call to SetTextureStageState", __LINE__);
  }
  Check(device.SetMaterial(&m_Saved.material), "call to SetMaterial", __LINE__);
  for (size_t i = 0; i < std::size(kSavedSamplerStates); ++i) {
    Check(device.SetSamplerState(0, kSavedSamplerStates[i], m_Saved.samplerStates[i]),
          "call to SetSamplerState", __LINE__);
  }
  for (size_t i = 0; i < std::size(kSavedRenderStates); ++i) {
    char call[64];
    std::snprintf(call, sizeof call, "call to SetRenderState %s", kRenderStateNames[i]);
    Check(device.SetRenderState(kSavedRenderStates[i], m_Saved.renderStates[i]), call, __LINE__);
  }
  // The pointer has served its purpose and is not kept past the restore.
  m_Saved.texture = nullptr;
  return true;
}
