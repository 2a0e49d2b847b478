// The planet's device work: building the mesh within the device's limits and drawing it into
// the render sprite's surface.
#include <cmath>
#include <numbers>

#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/tex/ZanTexD3DWin.h"
#include "platform/gfx/D3DX.h"
#include "presentation/sphere/DederSphere.h"

namespace {

// Eight floats a vertex: position at 0 to 2, normal at 3 to 5, texture coordinates at 6 and 7.
// MapTexture indexes by these places, so the two must change together.
constexpr DWORD kSphereFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr float kPi = std::numbers::pi_v<float>;

CZanDisplayMgrD3DWin* DisplayMgr() {
  return dynamic_cast<CZanDisplayMgrD3DWin*>(g_ZanKel.m_pDisplayMgr);
}

IDirect3DDevice9* Device(CZanDisplayMgrD3DWin* mgr) {
  CZanDisplayRenderViewD3DWin* view = mgr != nullptr ? mgr->m_pRenderView : nullptr;
  return view != nullptr ? view->m_pD3DDevice.get() : nullptr;
}

HRESULT GetCaps(CZanDisplayMgrD3DWin* mgr, D3DCAPS9* caps) {
  if (mgr == nullptr || !mgr->m_pD3D || mgr->m_pRenderView == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  return mgr->m_pD3D->GetDeviceCaps(mgr->m_pRenderView->m_nAdapter,
                                    mgr->m_pRenderView->m_DevType, caps);
}

D3DCOLORVALUE ColourOf(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          1.0f};
}

// Separates an outage that passes once the device is reset from a real error: the first skips the
// frame, the second turns the planet off.
bool IsLoss(HRESULT hr) { return hr == D3DERR_DEVICELOST || hr == D3DERR_DEVICENOTRESET; }

IDirect3DTexture9* PlanetTexture(CImageSet* set, int32_t frame) {
  CImage* image = set != nullptr ? set->GetImage(frame) : nullptr;
  auto* tex = image != nullptr ? dynamic_cast<CZanTexD3DWin*>(image->m_pTex) : nullptr;
  return tex != nullptr ? tex->GetD3DTexture() : nullptr;
}

// One frame's calls: each failure is reported with its text and counted; a lost device only
// ends the frame.
class FrameCalls {
public:
  explicit FrameCalls(CZanDisplayMgrD3DWin* mgr) : m_pMgr(mgr) {}
  bool Ok(HRESULT hr, const char* text, unsigned line) {
    if (SUCCEEDED(hr)) {
      return true;
    }
    CZanDisplayMgrD3DWin::LogDxError(m_pMgr, hr, text, __FILE__, line);
    m_bLost = m_bLost || IsLoss(hr);
    ++m_nErrors;
    return false;
  }
  bool Lost() const { return m_bLost; }
  int Errors() const { return m_nErrors; }

private:
  CZanDisplayMgrD3DWin* m_pMgr;
  bool m_bLost = false;
  int m_nErrors = 0;
};

// Both passes: the first lays down the lit planet with its alpha from the light, the second
// draws the picture over it under the scene's own ambient light. Ends at the first lost call.
void DrawScene(const CDederSphere& sphere, IDirect3DDevice9* device, IDirect3DTexture9* planet,
               const CZanDisplayRenderSurfD3DWin* surface, FrameCalls& calls) {
  const CDederSphere::Settings& s = sphere.m_Settings;
  ID3DXMesh* mesh = sphere.GetMesh();
  // ReadRgb leaves the top byte 0, so pixels around the sphere start with alpha 0.
  calls.Ok(device->Clear(0, nullptr, D3DCLEAR_TARGET, s.dwBackground, 1.0f, 0),
           "CDederSphere::RenderSphereDirect3D: Clear D3DCLEAR_TARGET failed!", __LINE__);
  calls.Ok(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0),
           "CDederSphere::RenderSphereDirect3D: Clear D3DCLEAR_ZBUFFER failed!", __LINE__);
  calls.Ok(device->SetFVF(kSphereFvf), "CDederSphere::RenderSphereDirect3D: SetFVF failed!",
           __LINE__);
  const D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &s.CameraPos, &s.CameraLook, &up);
  D3DXMATRIX projection;
  // A 45 degree view whose aspect follows the surface: 200 by 100 gives 2. Parts of the planet
  // nearer than 1 or farther than 100 along the view are clipped.
  D3DXMatrixPerspectiveFovLH(&projection, kPi / 4.0f,
                             static_cast<float>(surface->GetWidth()) /
                                 static_cast<float>(surface->GetHeight()),
                             1.0f, 100.0f);
  const D3DXMATRIX world = sphere.WorldMatrix();
  calls.Ok(device->SetTransform(D3DTS_VIEW, &view),
           "CDederSphere::RenderSphereDirect3D: SetTransform D3DTS_VIEW failed!", __LINE__);
  calls.Ok(device->SetTransform(D3DTS_PROJECTION, &projection),
           "CDederSphere::RenderSphereDirect3D: SetTransform D3DTS_PROJECTION failed!", __LINE__);
  calls.Ok(device->SetTransform(D3DTS_WORLD, &world),
           "CDederSphere::RenderSphereDirect3D: SetTransform D3DTS_WORLD failed!", __LINE__);
  if (calls.Lost()) {
    return;
  }
  // First pass: alpha is taken from argument 2, the interpolated vertex colour, under full white
  // ambient light.
  device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  // The picture is bound for both passes, so no texture of an earlier frame is drawn.
  calls.Ok(device->SetTexture(0, planet), "CDederSphere::RenderSphereDirect3D: SetTexture failed!",
           __LINE__);
  calls.Ok(mesh->DrawSubset(0), "CDederSphere::RenderSphereDirect3D: DrawSubset for alpha failed!",
           __LINE__);
  if (calls.Lost()) {
    return;
  }
  // Argument 1 is still the texture, so the alpha now comes from the picture. Both passes give the
  // same depths, so the second relies on a depth test that lets equal values pass, as Direct3D 9's
  // default does.
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  calls.Ok(device->SetRenderState(D3DRS_AMBIENT, s.dwAmbient),
           "CDederSphere::RenderSphereDirect3D: SetRenderState D3DRS_AMBIENT failed!", __LINE__);
  calls.Ok(mesh->DrawSubset(0), "CDederSphere::RenderSphereDirect3D: DrawSubset for draw failed!",
           __LINE__);
}

}  // namespace

// The limits are unsigned and the sizes signed, so both are compared in 64 bits. Sizes of 0 or
// less pass here; SetupSphere rules them out itself. When the device limits cannot be had the
// answer is no, and no surface is made.
bool CDederSphere::SurfaceFits() const {
  D3DCAPS9 caps{};
  return SUCCEEDED(GetCaps(DisplayMgr(), &caps)) &&
         static_cast<int64_t>(caps.MaxTextureWidth) >= m_Settings.nImageSizeX &&
         static_cast<int64_t>(caps.MaxTextureHeight) >= m_Settings.nImageSizeY;
}

// D3DX matrices act on row vectors, so each later factor applies after the earlier ones. The mesh
// has its poles on z, and the quarter turn sends +z to -y, which stands the picture upright, since
// MapTexture puts its last row at +z. The turn then runs about the pole axis; were the tilts
// applied before it, the poles would swing around with the turn.
D3DXMATRIX CDederSphere::WorldMatrix() const {
  D3DXMATRIX world;
  D3DXMATRIX step;
  D3DXMatrixScaling(&world, m_fScale, m_fScale, m_fScale);
  D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationX(&step, kPi / 2.0f));
  D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationY(&step, m_fRotation));
  D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationX(&step, m_Settings.fForwardTilt));
  D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationZ(&step, m_Settings.fRightTilt));
  return world;
}

// The vertices are rings of nSlices between two single poles: 100 by 100 needs 100 * 99 + 2 =
// 9902. InitSphereDirect3D has already refused counts below 2, so neither the unsigned casts nor
// the minus 1 can wrap.
bool CDederSphere::CheckDevice(IDirect3DDevice9* device, CZanDisplayMgrD3DWin* mgr) {
  D3DCAPS9 caps{};
  const HRESULT hr = device != nullptr ? GetCaps(mgr, &caps) : D3DERR_INVALIDCALL;
  if (FAILED(hr)) {
    CZanDisplayMgrD3DWin::LogDxError(
        mgr, hr,
        "CDederSphere::InitSphereDirect3D : GetDeviceCaps call failed!!! Sphere not created.",
        __FILE__, __LINE__);
    return false;
  }
  // Counted in 64 bits: large slices and stacks would overflow 32.
  const uint64_t needed =
      uint64_t{static_cast<uint32_t>(m_Settings.nSlices)} *
          (uint64_t{static_cast<uint32_t>(m_Settings.nStacks)} - 1) +
      2;
  if (uint64_t{caps.MaxVertexIndex} <= needed) {
    g_Log.Printf("CDederSphere::InitSphereDirect3D : device MaxVertexIndex is too low!!! Sphere "
                 "not created. MaxVertexIndex=%lu nNumVertsNeeded=%llu\n",
                 static_cast<unsigned long>(caps.MaxVertexIndex),
                 static_cast<unsigned long long>(needed));
    return false;
  }
  if (static_cast<int64_t>(caps.MaxTextureWidth) < m_Settings.nImageSizeX ||
      static_cast<int64_t>(caps.MaxTextureHeight) < m_Settings.nImageSizeY) {
    g_Log.Printf("CDederSphere::InitSphereDirect3D : device MaxTextureHeight and/or "
                 "MaxTextureWidth is too low!!! Sphere not created. MaxTextureHeight=%lu "
                 "MaxTextureWidth=%lu\n",
                 static_cast<unsigned long>(caps.MaxTextureHeight),
                 static_cast<unsigned long>(caps.MaxTextureWidth));
    return false;
  }
  return true;
}

// D3DXCreateSphere makes positions and normals only. The clone into kSphereFvf adds room for the
// texture coordinates that MapTexture fills, and the first mesh is dropped. A failed clone leaves
// m_pMesh null.
bool CDederSphere::BuildMesh(IDirect3DDevice9* device, CZanDisplayMgrD3DWin* mgr) {
  std::unique_ptr<ID3DXMesh> sphere;
  if (FAILED(D3DXCreateSphere(device, m_Settings.fRadius, static_cast<UINT>(m_Settings.nSlices),
                              static_cast<UINT>(m_Settings.nStacks), &sphere, nullptr)) ||
      sphere == nullptr) {
    g_Log.Printf("CDederSphere::InitSphereDirect3D : finished with error!!! : unable to create "
                 "mesh!!!\n");
    return false;
  }
  const HRESULT hr = sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, kSphereFvf, device, &m_pMesh);
  sphere.reset();
  if (FAILED(hr) || m_pMesh == nullptr) {
    CZanDisplayMgrD3DWin::LogDxError(
        mgr, hr,
        "CDederSphere::InitSphereDirect3D : CloneMeshFVF returned error!!! : unable to clone "
        "mesh!!!",
        __FILE__, __LINE__);
    m_pMesh.reset();
    return false;
  }
  D3DXComputeNormals(m_pMesh.get(), nullptr);
  return true;
}

// Wraps the picture round the sphere from the direction of each normal, so the normals must be
// final by now: u is the angle about z, v the angle from the -z pole.
void CDederSphere::MapTexture() {
  void* data = nullptr;
  if (FAILED(m_pMesh->LockVertexBuffer(0, &data)) || data == nullptr) {
    return;
  }
  const DWORD count = m_pMesh->GetNumVertices();
  g_Log.Printf("CDederSphere::InitSphereDirect3D : nNumVerts=%i m_nSphereSlices=%i "
               "m_nSphereStacks=%i\n",
               static_cast<int>(count), m_Settings.nSlices, m_Settings.nStacks);
  auto* vertex = static_cast<float*>(data);
  const UINT stride = m_pMesh->GetNumBytesPerVertex() / 4;
  for (DWORD i = 0; i < count; ++i, vertex += stride) {
    const float nx = vertex[3];
    const float ny = vertex[4];
    const float nz = vertex[5];
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Written this way round so that a NaN length is skipped too, along with zero normals.
    if (!(length > 0.0f)) {
      continue;
    }
    // Normal +x gives atan2 = pi/2 and u = 0.25, +y gives 0.5, -x gives 0.75. At the poles x and y
    // are both 0 and there is no direction, so u is set to 0. Length cancels out in atan2, so the
    // raw normal will do.
    const float u = nx == 0.0f && ny == 0.0f ? 0.0f : 0.5f * (1.0f - std::atan2(nx, ny) / kPi);
    const float c = nz / length;
    // The bounds keep acos inside its domain, since rounding can push c just past 1 and give NaN.
    // A c of -1, 0 and 1 maps to v of 0, 0.5 and 1.
    const float v = c <= -1.0f ? 0.0f : c >= 1.0f ? 1.0f : 1.0f - std::acos(c) / kPi;
    vertex[6] = u;
    vertex[7] = v;
  }
  m_pMesh->UnlockVertexBuffer();
}

void CDederSphere::MakeLightAndMaterial() {
  // Cleared first, so no field of an earlier set-up stays. The light brings no ambient of its own;
  // DrawScene sets that as a render state for each pass.
  m_Light = D3DLIGHT9{};
  m_Light.Type = D3DLIGHT_DIRECTIONAL;
  m_Light.Diffuse = ColourOf(m_Settings.dwDirLight);
  m_Light.Direction = m_Settings.LightDir;
  m_Material = D3DMATERIAL9{};
  m_Material.Diffuse = {1, 1, 1, 1};
  m_Material.Ambient = {1, 1, 1, 1};
  m_Material.Power = m_Settings.fMaterialPower;
}

// The settings are checked before the device and m_bReady is set last, so every early return
// leaves the planet not ready. A false result is also the normal answer at a low detail level, not
// only a sign of an error.
bool CDederSphere::InitSphereDirect3D() {
  if (m_bReady) {
    TermSphereDirect3D();
  }
  const int32_t detail = g_ZanKel.m_nDetailLevel;
  if (detail < kMinDetailLevel) {
    g_Log.Printf("CDederSphere::InitSphereDirect3D : doing nothing detail level too low "
                 "nDetailLevel=%i\n",
                 detail);
    return false;
  }
  g_Log.Printf("CDederSphere::InitSphereDirect3D : starting detail level ok nDetailLevel=%i\n",
               detail);
  if (GetRenderSprite() == nullptr) {
    g_Log.Printf("CDederSphere::InitSphereDirect3D : finished with error!!! : unable to create "
                 "sprite!!!\n");
    return false;
  }
  if (m_Settings.nSlices < 2 || m_Settings.nStacks < 2) {
    g_Log.Printf("CDederSphere::InitSphereDirect3D : sphere stacks and or slices values are not "
                 "valid!!! Sphere not\t\t\t\t\t   created. m_nSphereSlices=%i m_nSphereStacks=%i\n",
                 m_Settings.nSlices, m_Settings.nStacks);
    return false;
  }
  if (m_Settings.nImageSizeX < 2 || m_Settings.nImageSizeY < 2) {
    g_Log.Printf("CDederSphere::InitSphereDirect3D : image size is not valid!!! Sphere "
                 "not\t\t\t\t\t   created. m_nImageSizeX=%i m_nImageSizeY=%i\n",
                 m_Settings.nImageSizeX, m_Settings.nImageSizeY);
    return false;
  }
  CZanDisplayMgrD3DWin* mgr = DisplayMgr();
  IDirect3DDevice9* device = Device(mgr);
  if (!CheckDevice(device, mgr) || !BuildMesh(device, mgr)) {
    return false;
  }
  MapTexture();
  MakeLightAndMaterial();
  m_bReady = true;
  g_Log.Printf("CDederSphere::InitSphereDirect3D : finished successfully\n");
  return true;
}

// Drops only the mesh. m_bSetUp, the surface and the decorations stay, which lets
// RenderSphereDirect3D build the planet again without a new SetupSphere.
void CDederSphere::TermSphereDirect3D() {
  g_Log.Printf("CDederSphere::TermSphereDirect3D : starting\n");
  if (m_bReady) {
    m_pMesh.reset();
    m_bReady = false;
    g_Log.Printf("CDederSphere::TermSphereDirect3D : finished\n");
  }
}

// Each frame first follows the detail level, then gathers what it needs, then draws between
// BeginScene and EndScene. True means a complete picture is on the surface, and any other outcome
// hides the decorations in Render.
bool CDederSphere::RenderSphereDirect3D() {
  if (g_ZanKel.m_qwDetailChangeTime != m_qwDetailSeen) {
    // Any change counts, so a clock set back still brings the planet back.
    m_qwDetailSeen = g_ZanKel.m_qwDetailChangeTime;
    if (g_ZanKel.m_nDetailLevel < kMinDetailLevel) {
      TermSphereDirect3D();
      return false;
    }
    if (!m_bReady && !InitSphereDirect3D()) {
      return false;
    }
  } else if (!m_bReady) {
    // A planet turned off by an error stays off here until the detail change time moves or
    // SetupSphere runs again.
    return false;
  }
  CRenderSprite* sprite = GetRenderSprite();
  CZanDisplayRenderSurfD3DWin* surface = sprite != nullptr ? sprite->m_pSurface : nullptr;
  IDirect3DTexture9* planet = PlanetTexture(m_pImageSet, m_nFrame);
  ID3DXRenderToSurface* rts = surface != nullptr ? surface->CreateRenderToSurface() : nullptr;
  IDirect3DSurface9* target = surface != nullptr ? surface->GetIDirect3DSurface9() : nullptr;
  CZanDisplayMgrD3DWin* mgr = DisplayMgr();
  IDirect3DDevice9* device = Device(mgr);
  // A missing part only skips this frame: m_bReady stays set, so the next one tries again, and
  // none of the device states below has been set yet.
  if (planet == nullptr || rts == nullptr || target == nullptr || device == nullptr ||
      m_pMesh == nullptr || m_pMesh->IsDead()) {
    return false;
  }
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  // Wraps u the short way across the seam. With 100 slices, neighbours at u 0.99 and 0 are joined
  // over 0.01; without wrapping, nearly the whole picture would be squeezed backwards into that
  // strip.
  device->SetRenderState(D3DRS_WRAP0, 1);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  device->SetSamplerState(0, D3DSAMP_MAXANISOTROPY, 1);
  for (D3DSAMPLERSTATETYPE filter : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER}) {
    device->SetSamplerState(0, filter, D3DTEXF_LINEAR);
  }
  device->SetLight(0, &m_Light);
  device->LightEnable(0, TRUE);
  device->SetMaterial(&m_Material);

  FrameCalls calls(mgr);
  m_Viewport = D3DVIEWPORT9{0, 0, static_cast<DWORD>(surface->GetWidth()),
                            static_cast<DWORD>(surface->GetHeight()), 0.0f, 1.0f};
  calls.Ok(device->SetViewport(&m_Viewport),
           "CDederSphere::RenderSphereDirect3D: SetViewport failed!", __LINE__);
  const HRESULT begun = rts->BeginScene(target, &m_Viewport);
  if (FAILED(begun)) {
    CZanDisplayMgrD3DWin::LogDxError(
        mgr, begun,
        "CDederSphere::RenderSphereDirect3D: BeginScene failed! We will turn off RenderSphere.",
        __FILE__, __LINE__);
    // Light 0 was switched on above and no scene will follow, so it is switched off here to stay
    // out of later drawing.
    const HRESULT off = device->LightEnable(0, FALSE);
    if (FAILED(off)) {
      CZanDisplayMgrD3DWin::LogDxError(
          mgr, off, "CDederSphere::RenderSphereDirect3D: LightEnable FALSE failed!", __FILE__,
          __LINE__);
    }
    // A lost frame is only skipped: the planet comes back with the device.
    if (!IsLoss(begun)) {
      TermSphereDirect3D();
    }
    return false;
  }
  DrawScene(*this, device, planet, surface, calls);
  // Runs even when DrawScene stopped early, because a begun scene has to be ended.
  const HRESULT ended = rts->EndScene(D3DX_FILTER_NONE);
  if (!calls.Ok(ended, "CDederSphere::RenderSphereDirect3D: pRTS->EndScene failed!", __LINE__) &&
      !IsLoss(ended)) {
    // A scene left open would take the rest of the frame's drawing onto the planet.
    rts->EndScene(D3DX_FILTER_NONE);
  }
  calls.Ok(device->LightEnable(0, FALSE),
           "CDederSphere::RenderSphereDirect3D: LightEnable FALSE failed!", __LINE__);
  // Asked before Errors: a lost call is counted as an error too, and the test below would throw
  // the mesh away for an outage that passes.
  if (calls.Lost()) {
    return false;
  }
  // One failed call is enough to turn the planet off, so a lasting fault is logged for one frame
  // and not for each.
  if (calls.Errors() > 0) {
    g_Log.Printf("CDederSphere::RenderSphereDirect3D: Errors occured so we are turning off the "
                 "RenderSphere.");
    TermSphereDirect3D();
    return false;
  }
  sprite->m_bRendered = true;
  return true;
}
