#pragma once

#include <map>
#include <memory>

#include "platform/gfx/Direct3DTexture9.h"
#include "platform/gfx/GfxFixedFunction.h"

// Where a device stands: working, lost (cannot be reset yet), or waiting for Reset.
enum class EZanDeviceState { Ok, Lost, NeedsReset };

// The device over one window. Scenes draw on the back buffer (a target texture that Present
// stretches over the window) or on a render-target texture. The scissor rectangle is applied
// again after every target switch; clears fill rectangles without blending; sprites and
// triangle lists are textured triangles modulated by their vertex colours with source-alpha
// blending.
//
// Device loss: a renderer reset (or the SimulateDeviceLoss hook) makes the device lost;
// TestCooperativeLevel answers D3DERR_DEVICELOST for a while, then D3DERR_DEVICENOTRESET until
// Reset succeeds. While not Ok, scenes, draws and Present fail. Reset is refused while a render
// target texture is still held; managed textures are uploaded again whole.
//
// States start, and start again after a Reset, at Direct3D's defaults (culling of
// counter-clockwise triangles, lighting on, stage 0 taking its alpha from the texture). Meshes
// draw through the fixed-function path of GfxFixedFunction.h with directional lights only;
// there is no depth buffer, so a depth Clear does nothing.
class IDirect3DDevice9 {
public:
  IDirect3DDevice9(const IDirect3DDevice9&) = delete;
  IDirect3DDevice9& operator=(const IDirect3DDevice9&) = delete;
  ~IDirect3DDevice9();

  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
  HRESULT BeginScene();
  HRESULT EndScene();
  // Only the target is cleared (there is no depth buffer); rects null or count 0: all of it.
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, uint32_t color, float z,
                DWORD stencil);
  // Source, destination and dirty region are not supported and must be null.
  HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirtyRegion);

  HRESULT SetScissorRect(const RECT* rect);
  HRESULT GetScissorRect(RECT* rect) const;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
  HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value);
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DXMATRIX* matrix);
  HRESULT SetLight(DWORD index, const D3DLIGHT9* light);
  HRESULT GetLight(DWORD index, D3DLIGHT9* light);
  // A light never set is Direct3D's default one: white, shining along +z.
  HRESULT LightEnable(DWORD index, BOOL enable);
  HRESULT GetLightEnable(DWORD index, BOOL* enable);
  HRESULT SetMaterial(const D3DMATERIAL9* material);
  HRESULT GetMaterial(D3DMATERIAL9* material);
  HRESULT SetFVF(DWORD fvf);
  HRESULT GetFVF(DWORD* fvf);
  HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture);
  HRESULT GetTexture(DWORD stage, IDirect3DTexture9** texture);
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  HRESULT GetViewport(D3DVIEWPORT9* viewport);

  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, std::unique_ptr<IDirect3DTexture9>* texture);
  // Null draws on the back buffer again. The viewport becomes the whole target.
  HRESULT SetRenderTarget(IDirect3DTexture9* target);
  IDirect3DTexture9* GetRenderTarget() const { return m_pCore->target; }
  // Whether the texture is one of this device's that still exists (a pointer kept by a pending
  // batch may outlive its texture).
  bool HoldsTexture(const IDirect3DTexture9* texture) const;
  // count / 3 triangles; a null texture draws untextured.
  HRESULT DrawTriangleList(IDirect3DTexture9* texture, const ZanGfxVertex* vertices, UINT count);
  // Transformed, lit and clipped by the current states, then drawn with the stage-0 texture.
  HRESULT DrawIndexedTriangles(const ZanGfxMeshView& mesh);
  // Pixels of the back buffer (null) or a render target as ARGB words.
  HRESULT ReadPixels(IDirect3DTexture9* target, const RECT& rect, uint32_t* out, int pitchBytes);

  const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return m_Params; }
  EZanDeviceState GetDeviceState() const { return m_eState; }
  bool IsInScene() const { return m_bInScene; }
  // Test hook: the device is lost; TestCooperativeLevel answers D3DERR_DEVICELOST lostAnswers
  // times before it answers D3DERR_DEVICENOTRESET.
  void SimulateDeviceLoss(int lostAnswers);
  // What meshes and textures hold weakly to know the device still exists.
  std::weak_ptr<ZanGfxCore> GetCore() const { return m_pCore; }

private:
  friend class IDirect3D9;
  IDirect3DDevice9(std::unique_ptr<CGfxBackend> backend, HWND window);
  // Opens the renderer and the back buffer for the parameters (size 0 windowed: client size).
  HRESULT Open(D3DPRESENT_PARAMETERS* params);
  HRESULT ApplyParameters(D3DPRESENT_PARAMETERS* params);
  HRESULT CheckUsable();
  void PollLoss();
  void ApplyScissor();
  DWORD RenderState(D3DRENDERSTATETYPE state) const;
  DWORD StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const;
  ZanGfxFixedState FixedState();

  struct Light {
    D3DLIGHT9 light;
    bool enabled = false;
  };

  std::shared_ptr<ZanGfxCore> m_pCore;
  HWND m_hWnd;
  D3DPRESENT_PARAMETERS m_Params{};
  std::unique_ptr<IDirect3DTexture9> m_pBackBuffer;
  EZanDeviceState m_eState = EZanDeviceState::Ok;
  int m_nLostAnswers = 0;
  bool m_bInScene = false;
  bool m_bScissor = false;
  RECT m_Scissor{};
  std::map<uint32_t, DWORD> m_RenderStates;
  std::map<uint64_t, DWORD> m_SamplerStates;
  std::map<uint64_t, DWORD> m_StageStates;
  std::map<uint32_t, D3DXMATRIX> m_Transforms;
  std::map<DWORD, Light> m_Lights;
  D3DMATERIAL9 m_Material{};
  ZanGfxFixedScratch m_FixedScratch;
  DWORD m_dwFVF = 0;
  D3DVIEWPORT9 m_Viewport{};
};
