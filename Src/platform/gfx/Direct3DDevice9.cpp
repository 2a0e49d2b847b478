/*
 * Implements a Direct3D 9 style device over a CGfxBackend. Most setters just store state, which
 * FixedState gathers when indexed triangles are drawn; GfxFixedFunctionTriangles turns them into
 * plain vertices, and DrawTriangleList passes those to the backend. The core, held in m_pCore,
 * carries the backend, the list of textures, the current target and the bound texture. Loss is a
 * small state machine: Ok, Lost, NeedsReset, and back to Ok through a successful Reset. Open must
 * succeed before the device is used, since it creates the back buffer.
 */
#include "platform/gfx/Direct3DDevice9.h"

#include <algorithm>

#include "platform/gfx/GfxFaults.h"

namespace {

// Puts the stage or sampler index in the upper 32 bits and the state type in the lower, so one map
// serves all stages: index 1 with type 5 becomes 0x100000005.
uint64_t StateKey(DWORD index, uint32_t type) { return (uint64_t{index} << 32) | type; }

RECT WholeOf(const D3DSURFACE_DESC& desc) {
  return RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
}

// What GetTransform answers for a transform that was not set since the last ApplyParameters.
constexpr D3DXMATRIX kIdentity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The light LightEnable puts in place when its index has had no SetLight: directional, white
// diffuse, shining along +z.
constexpr D3DLIGHT9 kDefaultLight{D3DLIGHT_DIRECTIONAL, {1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
                                  {0, 0, 0},            {0, 0, 1},    0, 0, 0, 0, 0, 0, 0};

DWORD DefaultSamplerState(D3DSAMPLERSTATETYPE type) {
  switch (type) {
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER:
    case D3DSAMP_MAXANISOTROPY:
      return 1;
    case D3DSAMP_MIPFILTER:
      break;
  }
  return 0;
}

}  // namespace

// Stored values win and the defaults are computed on demand, so clearing m_RenderStates is enough
// to bring them back. The lookup uses find, which keeps a query from adding an entry.
DWORD IDirect3DDevice9::RenderState(D3DRENDERSTATETYPE state) const {
  if (const auto it = m_RenderStates.find(state); it != m_RenderStates.end()) {
    return it->second;
  }
  switch (state) {
    case D3DRS_ZENABLE:
      // The depth test starts on or off according to the parameters of the last ApplyParameters.
      return m_Params.EnableAutoDepthStencil != FALSE ? 1 : 0;
    case D3DRS_FILLMODE:
      return D3DFILL_SOLID;
    case D3DRS_ZWRITEENABLE:
    case D3DRS_LIGHTING:
      return 1;
    case D3DRS_CULLMODE:
      return D3DCULL_CCW;
    default:
      return 0;
  }
}

DWORD IDirect3DDevice9::StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const {
  if (const auto it = m_StageStates.find(StateKey(stage, type)); it != m_StageStates.end()) {
    return it->second;
  }
  switch (type) {
    case D3DTSS_ALPHAOP:
      // Stage 0 starts by selecting its first argument, the texture's alpha; later stages start
      // disabled.
      return stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    case D3DTSS_ALPHAARG1:
      return D3DTA_TEXTURE;
    case D3DTSS_ALPHAARG2:
      return D3DTA_CURRENT;
  }
  return 0;
}

namespace {

}  // namespace

// Only stores the backend and the window; nothing is opened until Open runs.
IDirect3DDevice9::IDirect3DDevice9(std::unique_ptr<CGfxBackend> backend, HWND window)
    : m_pCore(std::make_shared<ZanGfxCore>()), m_hWnd(window) {
  m_pCore->backend = std::move(backend);
}

IDirect3DDevice9::~IDirect3DDevice9() {
  // The back buffer is released while the backend is still open, ahead of Close.
  m_pBackBuffer.reset();
  m_pCore->backend->Close();
}

HRESULT IDirect3DDevice9::Open(D3DPRESENT_PARAMETERS* params) {
  // Vertical sync is on for every presentation interval except the immediate one.
  const bool vsync = params->PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
  if (!m_pCore->backend->Open(m_hWnd, vsync)) {
    return D3DERR_NOTAVAILABLE;
  }
  return ApplyParameters(params);
}

// Shared by Open and Reset: settles the window mode and back-buffer size, creates the back buffer
// and returns the device state to its defaults. The chosen size and format are written into the
// caller's parameters. On failure some of this may already have happened, which is why Reset then
// marks the device as needing another reset.
HRESULT IDirect3DDevice9::ApplyParameters(D3DPRESENT_PARAMETERS* params) {
  CGfxBackend& backend = *m_pCore->backend;
  if (!backend.SetFullScreen(params->Windowed == FALSE)) {
    return D3DERR_NOTAVAILABLE;
  }
  int width = static_cast<int>(params->BackBufferWidth);
  int height = static_cast<int>(params->BackBufferHeight);
  int fullWidth = 0;
  int fullHeight = 0;
  // In full screen the backend's size replaces the requested one: a request for 640x480 on a
  // 1920x1080 screen yields 1920x1080. The request stands if the backend gives no usable size.
  if (params->Windowed == FALSE && backend.GetFullScreenSize(&fullWidth, &fullHeight) &&
      fullWidth > 0 && fullHeight > 0) {
    width = fullWidth;
    height = fullHeight;
  }
  if ((width == 0 || height == 0) && params->Windowed != FALSE) {
    int clientWidth = 0;
    int clientHeight = 0;
    backend.GetClientSize(&clientWidth, &clientHeight);
    // Each side is filled in separately: a request of 0x600 in a window with an 800x500 client
    // area becomes 800x600.
    width = width == 0 ? clientWidth : width;
    height = height == 0 ? clientHeight : height;
  }
  if (width <= 0 || height <= 0) {
    return D3DERR_INVALIDCALL;
  }
  params->BackBufferWidth = static_cast<UINT>(width);
  params->BackBufferHeight = static_cast<UINT>(height);
  if (params->BackBufferFormat == D3DFMT_UNKNOWN) {
    params->BackBufferFormat = D3DFMT_X8R8G8B8;
  }
  m_Params = *params;
  // The old back buffer is let go before its successor is made, so the two do not exist side by
  // side.
  m_pBackBuffer.reset();
  // The surface is X8R8G8B8 whatever format the parameters name.
  const D3DSURFACE_DESC desc{D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT,
                             params->BackBufferWidth, params->BackBufferHeight};
  m_pBackBuffer.reset(new IDirect3DTexture9(m_pCore, desc, false));
  if (!m_pBackBuffer->CreateNative(backend)) {
    m_pBackBuffer.reset();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  // Present, ReadPixels and SetRenderTarget use this handle for the back buffer, so it has to be
  // replaced together with the texture.
  m_pCore->backBuffer = m_pBackBuffer->m_nNative;
  m_pCore->target = nullptr;
  m_bScissor = false;
  // Empty maps mean default values, because the getters fall back when they find no entry.
  m_RenderStates.clear();
  m_SamplerStates.clear();
  m_StageStates.clear();
  m_Transforms.clear();
  m_Lights.clear();
  m_Material = D3DMATERIAL9{};
  m_Viewport = D3DVIEWPORT9{0, 0, params->BackBufferWidth, params->BackBufferHeight, 0.0f, 1.0f};
  backend.SetTarget(m_pCore->backBuffer);
  return D3D_OK;
}

void IDirect3DDevice9::PollLoss() {
  // The backend is asked in every state, but an event that comes while the device is already lost
  // or waiting for a reset does not start a new loss.
  if (m_pCore->backend->TakeResetEvent() && m_eState == EZanDeviceState::Ok) {
    SimulateDeviceLoss(1);
  }
}

// The argument is how many times TestCooperativeLevel answers lost before it asks for a reset; 0
// or less goes straight to NeedsReset. The open scene is dropped, so an EndScene after the loss
// fails and BeginScene can work again after the reset.
void IDirect3DDevice9::SimulateDeviceLoss(int lostAnswers) {
  m_nLostAnswers = std::max(lostAnswers, 0);
  m_eState = m_nLostAnswers > 0 ? EZanDeviceState::Lost : EZanDeviceState::NeedsReset;
  m_bInScene = false;
}

HRESULT IDirect3DDevice9::CheckUsable() {
  PollLoss();
  // Lost and NeedsReset both read as lost here; TestCooperativeLevel is the call that tells them
  // apart.
  return m_eState == EZanDeviceState::Ok ? D3D_OK : D3DERR_DEVICELOST;
}

HRESULT IDirect3DDevice9::TestCooperativeLevel() {
  PollLoss();
  switch (m_eState) {
    case EZanDeviceState::Ok:
      return D3D_OK;
    case EZanDeviceState::Lost:
      // The state moves on with the last lost answer. After SimulateDeviceLoss(1) the first call
      // returns D3DERR_DEVICELOST and the next D3DERR_DEVICENOTRESET, which repeats until a Reset
      // succeeds.
      if (--m_nLostAnswers <= 0) {
        m_eState = EZanDeviceState::NeedsReset;
      }
      return D3DERR_DEVICELOST;
    case EZanDeviceState::NeedsReset:
      break;
  }
  return D3DERR_DEVICENOTRESET;
}

// Allowed from Ok as well as NeedsReset, but refused while Lost, so callers poll
// TestCooperativeLevel until it asks for the reset. Failures past the argument check leave the
// device in NeedsReset, even if it was working before, and Reset can then be tried again.
HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* params) {
  if (const HRESULT fault = GfxTakeFault("Reset"); FAILED(fault)) {
    m_eState = EZanDeviceState::NeedsReset;
    return fault;
  }
  if (params == nullptr || m_eState == EZanDeviceState::Lost) {
    return D3DERR_INVALIDCALL;
  }
  // Render targets cannot keep their pixels across a reset; their owners must let them go first.
  const bool targetHeld = std::ranges::any_of(m_pCore->textures, [this](IDirect3DTexture9* t) {
    return t->IsRenderTarget() && t != m_pBackBuffer.get();
  });
  if (targetHeld) {
    m_eState = EZanDeviceState::NeedsReset;
    return D3DERR_INVALIDCALL;
  }
  m_bInScene = false;
  if (const HRESULT hr = ApplyParameters(params); FAILED(hr)) {
    m_eState = EZanDeviceState::NeedsReset;
    return hr;
  }
  // The surviving textures are not render targets, and each needs a new native texture in the
  // backend before drawing resumes.
  for (IDirect3DTexture9* texture : m_pCore->textures) {
    if (texture != m_pBackBuffer.get() && !texture->CreateNative(*m_pCore->backend)) {
      m_eState = EZanDeviceState::NeedsReset;
      return D3DERR_OUTOFVIDEOMEMORY;
    }
  }
  // Set last, so CheckUsable lets draws through only once the back buffer and all textures exist.
  m_eState = EZanDeviceState::Ok;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::BeginScene() {
  if (const HRESULT fault = GfxTakeFault("BeginScene"); FAILED(fault)) {
    return fault;
  }
  if (const HRESULT hr = CheckUsable(); FAILED(hr)) {
    return hr;
  }
  if (m_bInScene) {
    return D3DERR_INVALIDCALL;
  }
  m_bInScene = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
  if (const HRESULT fault = GfxTakeFault("EndScene"); FAILED(fault)) {
    return fault;
  }
  // Loss is not polled here; a loss already noticed has cleared m_bInScene, so the call fails as
  // unpaired.
  if (!m_bInScene) {
    return D3DERR_INVALIDCALL;
  }
  m_bInScene = false;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::Clear(DWORD count, const D3DRECT* rects, DWORD flags, uint32_t color,
                                float z, DWORD stencil) {
  if (const HRESULT fault = GfxTakeFault("Clear"); FAILED(fault)) {
    return fault;
  }
  if (const HRESULT hr = CheckUsable(); FAILED(hr)) {
    return hr;
  }
  // The depth value and stencil are not used: a clear without the target flag succeeds and does
  // nothing.
  if ((flags & D3DCLEAR_TARGET) == 0) {
    return D3D_OK;
  }
  IDirect3DTexture9* target = m_pCore->target != nullptr ? m_pCore->target : m_pBackBuffer.get();
  const RECT whole = WholeOf(target->m_Desc);
  if (count == 0 || rects == nullptr) {
    return m_pCore->backend->Fill(whole, color) ? D3D_OK : D3DERR_INVALIDCALL;
  }
  // Stops at the first rectangle the backend refuses; those before it stay filled.
  for (DWORD i = 0; i < count; ++i) {
    const RECT rect{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2};
    if (!m_pCore->backend->Fill(rect, color)) {
      return D3DERR_INVALIDCALL;
    }
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice9::Present(const RECT* source, const RECT* dest, HWND window,
                                  const void* dirtyRegion) {
  if (const HRESULT fault = GfxTakeFault("Present"); FAILED(fault)) {
    return fault;
  }
  if (const HRESULT hr = CheckUsable(); FAILED(hr)) {
    return hr;
  }
  // Only the whole back buffer can be presented, to the device's own window, and not between
  // BeginScene and EndScene.
  if (source != nullptr || dest != nullptr || window != nullptr || dirtyRegion != nullptr ||
      m_bInScene) {
    return D3DERR_INVALIDCALL;
  }
  return m_pCore->backend->Present(m_pCore->backBuffer) ? D3D_OK : D3DERR_DRIVERINTERNALERROR;
}

// Clipping needs both a rectangle from SetScissorRect and the scissor test switched on. The two
// can arrive in either order, so both setters end up here.
void IDirect3DDevice9::ApplyScissor() {
  if (!m_bScissor || m_RenderStates[D3DRS_SCISSORTESTENABLE] == 0) {
    m_pCore->backend->SetClip(nullptr);
    return;
  }
  m_pCore->backend->SetClip(&m_Scissor);
}

HRESULT IDirect3DDevice9::SetScissorRect(const RECT* rect) {
  if (const HRESULT fault = GfxTakeFault("SetScissorRect"); FAILED(fault)) {
    return fault;
  }
  // Reversed edges are refused, while an empty rectangle with equal edges is accepted.
  if (rect == nullptr || rect->left > rect->right || rect->top > rect->bottom) {
    return D3DERR_INVALIDCALL;
  }
  m_Scissor = *rect;
  m_bScissor = true;
  ApplyScissor();
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetScissorRect(RECT* rect) const {
  if (rect == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *rect = m_bScissor ? m_Scissor : WholeOf(m_pBackBuffer->m_Desc);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (const HRESULT fault = GfxTakeFault("SetRenderState"); FAILED(fault)) {
    return fault;
  }
  m_RenderStates[state] = value;
  // Other render states are only stored and read at draw time; this one has to reach the backend's
  // clip at once.
  if (state == D3DRS_SCISSORTESTENABLE) {
    ApplyScissor();
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (const HRESULT fault = GfxTakeFault("GetRenderState"); FAILED(fault)) {
    return fault;
  }
  if (value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *value = RenderState(state);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  m_SamplerStates[StateKey(sampler, type)] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
  if (value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  const auto it = m_SamplerStates.find(StateKey(sampler, type));
  *value = it == m_SamplerStates.end() ? DefaultSamplerState(type) : it->second;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                               DWORD value) {
  m_StageStates[StateKey(stage, type)] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                               DWORD* value) {
  if (value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *value = StageState(stage, type);
  return D3D_OK;
}

// The matrix is copied, so the caller may change its own afterwards without affecting later draws.
HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX* matrix) {
  if (const HRESULT fault = GfxTakeFault("SetTransform"); FAILED(fault)) {
    return fault;
  }
  if (matrix == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  m_Transforms[state] = *matrix;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DXMATRIX* matrix) {
  if (matrix == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  const auto it = m_Transforms.find(state);
  *matrix = it == m_Transforms.end() ? kIdentity : it->second;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetLight(DWORD index, const D3DLIGHT9* light) {
  if (const HRESULT fault = GfxTakeFault("SetLight"); FAILED(fault)) {
    return fault;
  }
  if (light == nullptr || light->Type != D3DLIGHT_DIRECTIONAL) {
    return D3DERR_INVALIDCALL;
  }
  // Replaces the light's data alone: an index that is already enabled stays enabled.
  m_Lights[index].light = *light;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetLight(DWORD index, D3DLIGHT9* light) {
  const auto it = m_Lights.find(index);
  if (light == nullptr || it == m_Lights.end()) {
    return D3DERR_INVALIDCALL;
  }
  *light = it->second.light;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::LightEnable(DWORD index, BOOL enable) {
  if (const HRESULT fault = GfxTakeFault("LightEnable"); FAILED(fault)) {
    return fault;
  }
  // An index without a light gets the default one; try_emplace leaves an existing light as it is,
  // so only the flag below changes.
  const auto [it, made] = m_Lights.try_emplace(index, Light{kDefaultLight, false});
  it->second.enabled = enable != FALSE;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetLightEnable(DWORD index, BOOL* enable) {
  const auto it = m_Lights.find(index);
  if (enable == nullptr || it == m_Lights.end()) {
    return D3DERR_INVALIDCALL;
  }
  *enable = it->second.enabled ? TRUE : FALSE;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetMaterial(const D3DMATERIAL9* material) {
  if (const HRESULT fault = GfxTakeFault("SetMaterial"); FAILED(fault)) {
    return fault;
  }
  if (material == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  m_Material = *material;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetMaterial(D3DMATERIAL9* material) {
  if (material == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *material = m_Material;
  return D3D_OK;
}

// Stored for GetFVF; DrawIndexedTriangles takes the vertex format from the mesh view instead.
HRESULT IDirect3DDevice9::SetFVF(DWORD fvf) {
  if (const HRESULT fault = GfxTakeFault("SetFVF"); FAILED(fault)) {
    return fault;
  }
  m_dwFVF = fvf;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetFVF(DWORD* fvf) {
  if (fvf == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *fvf = m_dwFVF;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTexture(DWORD stage, IDirect3DTexture9* texture) {
  if (const HRESULT fault = GfxTakeFault("SetTexture"); FAILED(fault)) {
    return fault;
  }
  // There is a single texture stage to bind to. Null unbinds, and later mesh draws are then
  // untextured.
  if (stage != 0) {
    return D3DERR_INVALIDCALL;
  }
  m_pCore->stageTexture = texture;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTexture(DWORD stage, IDirect3DTexture9** texture) {
  if (stage != 0 || texture == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *texture = m_pCore->stageTexture;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport) {
  if (const HRESULT fault = GfxTakeFault("SetViewport"); FAILED(fault)) {
    return fault;
  }
  if (viewport == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  m_Viewport = *viewport;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* viewport) {
  if (viewport == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *viewport = m_Viewport;
  return D3D_OK;
}

// Creates either a render target or a managed texture. Managed ones may be created while the
// device is lost; their native part then follows at the reset unless the backend shares their
// pixels.
HRESULT IDirect3DDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                        D3DFORMAT format, D3DPOOL pool,
                                        std::unique_ptr<IDirect3DTexture9>* texture) {
  if (const HRESULT fault = GfxTakeFault("CreateTexture"); FAILED(fault)) {
    return fault;
  }
  constexpr UINT kMaxSide = 16384;
  const bool target = (usage & D3DUSAGE_RENDERTARGET) != 0;
  // Levels may be 0 or 1, as there are no mip chains. The last test ties usage to pool: render
  // targets must be in the default pool and other textures must not be.
  if (texture == nullptr || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      levels > 1 || (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) ||
      target != (pool == D3DPOOL_DEFAULT)) {
    return D3DERR_INVALIDCALL;
  }
  // A render target cannot wait for the reset, because Reset refuses to run while one exists.
  if (m_eState != EZanDeviceState::Ok && target) {
    return D3DERR_DEVICELOST;
  }
  const bool shared = !target && m_pCore->backend->KeepsTexturePixels();
  std::unique_ptr<IDirect3DTexture9> made(new IDirect3DTexture9(
      m_pCore, D3DSURFACE_DESC{format, usage, pool, width, height}, shared));
  if (!made->HasPixels()) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  // A lost device makes its managed textures when it is reset; a shared one holds its pixels
  // from the start.
  if ((m_eState == EZanDeviceState::Ok || shared) && !made->CreateNative(*m_pCore->backend)) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  // Registered only after everything has succeeded, so Reset, which walks this list, does not meet
  // a half-made texture. The list does not own it; the caller does.
  m_pCore->textures.push_back(made.get());
  *texture = std::move(made);
  return D3D_OK;
}

// Null returns to the back buffer. Either way the viewport becomes the whole target, for example
// 0, 0, 256, 256 for a 256x256 texture, so a smaller viewport must be set after this call.
HRESULT IDirect3DDevice9::SetRenderTarget(IDirect3DTexture9* target) {
  if (const HRESULT fault = GfxTakeFault("SetRenderTarget"); FAILED(fault)) {
    return fault;
  }
  if (target != nullptr && (!target->IsRenderTarget() || target->IsDead())) {
    return D3DERR_INVALIDCALL;
  }
  m_pCore->target = target;
  m_pCore->backend->SetTarget(target != nullptr ? target->m_nNative : m_pCore->backBuffer);
  const D3DSURFACE_DESC& desc = target != nullptr ? target->m_Desc : m_pBackBuffer->m_Desc;
  m_Viewport = D3DVIEWPORT9{0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
  // SDL forgets the clip rectangle when the target changes.
  ApplyScissor();
  return D3D_OK;
}

// Compares addresses without following the pointer.
bool IDirect3DDevice9::HoldsTexture(const IDirect3DTexture9* texture) const {
  return std::ranges::find(m_pCore->textures, texture) != m_pCore->textures.end();
}

HRESULT IDirect3DDevice9::DrawTriangleList(IDirect3DTexture9* texture,
                                           const ZanGfxVertex* vertices, UINT count) {
  if (const HRESULT fault = GfxTakeFault("Draw"); FAILED(fault)) {
    return fault;
  }
  if (const HRESULT hr = CheckUsable(); FAILED(hr)) {
    return hr;
  }
  // The count is in vertices, three a triangle: 6 draws two triangles and 4 is refused.
  if (vertices == nullptr || count % 3 != 0 || (texture != nullptr && texture->IsDead())) {
    return D3DERR_INVALIDCALL;
  }
  CGfxBackend& backend = *m_pCore->backend;
  // The texture goes through Upload before its native handle is read and drawn with. A draw
  // without a texture uses handle 0.
  if (texture != nullptr && !texture->Upload(backend)) {
    return D3DERR_DRIVERINTERNALERROR;
  }
  const ZanGfxNativeTex native = texture != nullptr ? texture->m_nNative : 0;
  return backend.DrawTriangles(native, vertices, static_cast<int>(count))
             ? D3D_OK
             : D3DERR_DRIVERINTERNALERROR;
}

// Takes a snapshot of the state for one draw, with defaults filled in by GetTransform, RenderState
// and StageState. Disabled lights are left out.
ZanGfxFixedState IDirect3DDevice9::FixedState() {
  ZanGfxFixedState state;
  GetTransform(D3DTS_WORLD, &state.world);
  GetTransform(D3DTS_VIEW, &state.view);
  GetTransform(D3DTS_PROJECTION, &state.projection);
  state.viewport = m_Viewport;
  state.lighting = RenderState(D3DRS_LIGHTING) != 0;
  state.depth = RenderState(D3DRS_ZENABLE) != 0;
  state.cull = RenderState(D3DRS_CULLMODE);
  state.wrapU = (RenderState(D3DRS_WRAP0) & D3DWRAPCOORD_0) != 0;
  state.ambient = RenderState(D3DRS_AMBIENT);
  state.material = m_Material;
  for (const auto& [index, light] : m_Lights) {
    if (light.enabled) {
      state.lights.push_back(light.light);
    }
  }
  // At stage 0 the current colour is the lit (diffuse) one.
  const DWORD op = StageState(0, D3DTSS_ALPHAOP);
  // Only D3DTOP_SELECTARG2 reads the second argument; any other operation reads the first. By
  // default that is the texture, so alphaFromTexture is true; selecting the second, which defaults
  // to the current colour, makes it false.
  const DWORD arg = StageState(0, op == D3DTOP_SELECTARG2 ? D3DTSS_ALPHAARG2 : D3DTSS_ALPHAARG1);
  state.alphaFromTexture = arg == D3DTA_TEXTURE;
  return state;
}

HRESULT IDirect3DDevice9::DrawIndexedTriangles(const ZanGfxMeshView& mesh) {
  if (const HRESULT hr = CheckUsable(); FAILED(hr)) {
    return hr;
  }
  if (mesh.vertices == nullptr || mesh.indices == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // m_FixedScratch is a member so that its storage can be reused between draws; the triangles in
  // it are valid until the next call overwrites them.
  GfxFixedFunctionTriangles(FixedState(), mesh, &m_FixedScratch);
  const std::vector<ZanGfxVertex>& triangles = m_FixedScratch.triangles;
  // Nothing left to draw counts as success and does not reach the backend.
  if (triangles.empty()) {
    return D3D_OK;
  }
  IDirect3DTexture9* texture = m_pCore->stageTexture;
  // A bound texture that is dead is treated as no texture here, since DrawTriangleList would
  // refuse the whole draw.
  return DrawTriangleList(texture != nullptr && !texture->IsDead() ? texture : nullptr,
                          triangles.data(), static_cast<UINT>(triangles.size()));
}

// Null reads the back buffer; any other texture must be a live render target. The pitch is the
// distance between output rows in bytes, not pixels.
HRESULT IDirect3DDevice9::ReadPixels(IDirect3DTexture9* target, const RECT& rect, uint32_t* out,
                                     int pitchBytes) {
  if (out == nullptr || (target != nullptr && (!target->IsRenderTarget() || target->IsDead()))) {
    return D3DERR_INVALIDCALL;
  }
  const ZanGfxNativeTex native = target != nullptr ? target->m_nNative : m_pCore->backBuffer;
  return m_pCore->backend->ReadPixels(native, rect, out, pitchBytes) ? D3D_OK
                                                                     : D3DERR_INVALIDCALL;
}
