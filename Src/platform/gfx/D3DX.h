#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/Direct3DDevice9.h"

// The few D3DX utilities the engine uses: matrices, texture creation, the sprite and drawing
// into a texture.
D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
// a then b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float zNear, float zFar);

// Left-handed camera at eye looking at at: x to the right, y up, z into the screen.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up);
// Left-handed perspective: depth 0 at the near plane and 1 at the far one, w the view depth.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                       float zFar);

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels,
                          DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          std::unique_ptr<IDirect3DTexture9>* texture);

inline constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x10;
inline constexpr DWORD D3DXSPRITE_OBJECTSPACE = 0x4;
inline constexpr DWORD D3DX_FILTER_NONE = 1;

// Draws textured quads through the sprite transform (only its 2D affine part counts). Draws of
// one texture in a row go to the device as one triangle list at the next Flush, End or change
// of texture.
class ID3DXSprite {
public:
  explicit ID3DXSprite(IDirect3DDevice9* device) : m_pDevice(device) {}

  HRESULT Begin(DWORD flags);
  HRESULT SetTransform(const D3DXMATRIX* transform);
  // The source rectangle (null: the whole texture) is placed with its centre point at the
  // position (null: the origin), transformed, and its texels modulated by the colour.
  HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3* center,
               const D3DXVECTOR3* position, uint32_t color);
  HRESULT Flush();
  HRESULT End();
  HRESULT OnLostDevice();
  HRESULT OnResetDevice();

private:
  IDirect3DDevice9* m_pDevice;
  bool m_bBegun = false;
  D3DXMATRIX m_Transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  IDirect3DTexture9* m_pBatchTexture = nullptr;
  std::vector<ZanGfxVertex> m_Batch;
};

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, std::unique_ptr<ID3DXSprite>* sprite);

// Scenes drawn into a render-target texture, in the viewport given (null: the whole texture);
// EndScene goes back to the previous target and its whole viewport.
class ID3DXRenderToSurface {
public:
  explicit ID3DXRenderToSurface(IDirect3DDevice9* device) : m_pDevice(device) {}

  HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport);
  HRESULT EndScene(DWORD mipFilter);
  HRESULT OnLostDevice() { return D3D_OK; }
  HRESULT OnResetDevice() { return D3D_OK; }

private:
  IDirect3DDevice9* m_pDevice;
  bool m_bInScene = false;
  bool m_bOwnsScene = false;
  IDirect3DTexture9* m_pPrevious = nullptr;
};

HRESULT D3DXCreateRenderToSurface(IDirect3DDevice9* device, UINT width, UINT height,
                                  D3DFORMAT format, BOOL depthStencil,
                                  D3DFORMAT depthStencilFormat,
                                  std::unique_ptr<ID3DXRenderToSurface>* renderToSurface);
