/*
 * Builds the D3DX matrices and runs a batching sprite and a render-to-surface helper on top of the
 * device. Matrices are for row vectors: a point multiplies from the left and translation sits in
 * the last row. Sprites go from Begin through Draw, which turns each into six vertices, to Flush,
 * which sends them as one triangle list per run of the same texture; End flushes the rest. The
 * surface helper borrows the device's render target between its BeginScene and EndScene. Where
 * GfxTakeFault is asked, a failing answer returns before the call changes anything.
 */
#include "platform/gfx/D3DX.h"

#include <cmath>

#include "platform/gfx/GfxFaults.h"

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  *out = D3DXMATRIX{{{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, sz, 0}, {0, 0, 0, 1}}};
  return out;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
  return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
  return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
  return out;
}

// With row vectors the product applies a first and then b, so swapping them changes the result.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  // The sum is built apart from out, so out may be the same matrix as a or b.
  D3DXMATRIX product{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) {
        sum += a->m[r][k] * b->m[k][c];
      }
      product.m[r][c] = sum;
    }
  }
  *out = product;
  return out;
}

// Maps left and right to -1 and 1, bottom and top likewise, and zNear and zFar to 0 and 1. With
// left 0 and right 800, x = 200 gives 200 * 2 / 800 - 1 = -0.5. The bounds of each pair must
// differ, as their difference is a divisor.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float zNear, float zFar) {
  *out = D3DXMATRIX{{{2 / (right - left), 0, 0, 0},
                     {0, 2 / (top - bottom), 0, 0},
                     {0, 0, 1 / (zFar - zNear), 0},
                     {(left + right) / (left - right), (top + bottom) / (bottom - top),
                      zNear / (zNear - zFar), 1}}};
  return out;
}

namespace {

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return D3DXVECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

D3DXVECTOR3 Normalized(const D3DXVECTOR3& v) {
  const float length = std::sqrt(Dot(v, v));
  // A zero vector is returned as it is, which avoids a division by zero.
  return length > 0 ? D3DXVECTOR3{v.x / length, v.y / length, v.z / length} : v;
}

}  // namespace

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  // The view axes are z towards the target, x to the right and y upwards. y needs no scaling
  // because z and x are already unit length and at right angles. up must not be parallel to the
  // view direction, or the cross product is zero and x and y collapse.
  const D3DXVECTOR3 z = Normalized({at->x - eye->x, at->y - eye->y, at->z - eye->z});
  const D3DXVECTOR3 x = Normalized(Cross(*up, z));
  const D3DXVECTOR3 y = Cross(z, x);
  *out = D3DXMATRIX{{{x.x, y.x, z.x, 0},
                     {x.y, y.y, z.y, 0},
                     {x.z, y.z, z.z, 0},
                     {-Dot(x, *eye), -Dot(y, *eye), -Dot(z, *eye), 1}}};
  return out;
}

// The 1 in the third row copies z into w for the perspective divide. With zNear 1 and zFar 101,
// depth is 1.01: z = 1 gives 1.01 - 1.01 = 0, and z = 101 gives 102.01 - 1.01 = 101, which divided
// by w is 1.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                       float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2);
  const float xScale = yScale / aspect;
  const float depth = zFar / (zFar - zNear);
  *out = D3DXMATRIX{{{xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, depth, 1},
                     {0, 0, -zNear * depth, 0}}};
  return out;
}

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels,
                          DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          std::unique_ptr<IDirect3DTexture9>* texture) {
  if (device == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  return device->CreateTexture(width, height, levels, usage, format, pool, texture);
}

HRESULT ID3DXSprite::Begin(DWORD flags) {
  if (const HRESULT fault = GfxTakeFault("Begin"); FAILED(fault)) {
    return fault;
  }
  // Begin and End must pair; a second Begin is refused and leaves the open batch alone.
  if (m_bBegun) {
    return D3DERR_INVALIDCALL;
  }
  m_bBegun = true;
  return D3D_OK;
}

HRESULT ID3DXSprite::SetTransform(const D3DXMATRIX* transform) {
  if (transform == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // Draw applies the transform as it queues each sprite, so a change here affects later sprites
  // only.
  m_Transform = *transform;
  return D3D_OK;
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture9* texture, const RECT* source,
                          const D3DXVECTOR3* center, const D3DXVECTOR3* position,
                          uint32_t color) {
  D3DSURFACE_DESC desc{};
  if (!m_bBegun || texture == nullptr || FAILED(texture->GetLevelDesc(0, &desc))) {
    return D3DERR_INVALIDCALL;
  }
  // A batch holds one texture, so a new one first sends what is queued. This keeps the drawing
  // order, and sorting calls by texture makes fewer batches. If that flush fails, the new sprite
  // is not queued.
  if (texture != m_pBatchTexture) {
    if (const HRESULT hr = Flush(); FAILED(hr)) {
      return hr;
    }
    m_pBatchTexture = texture;
  }
  const RECT area = source != nullptr ? *source
                                      : RECT{0, 0, static_cast<LONG>(desc.Width),
                                             static_cast<LONG>(desc.Height)};
  // The centre is subtracted before the transform, so it is the point that lands on position and
  // about which a rotation in the transform turns when position is zero. Position (100, 50) with
  // centre (16, 16) puts the top left corner at (84, 34) under an identity transform.
  const float ox = (position != nullptr ? position->x : 0.0f) - (center != nullptr ? center->x : 0);
  const float oy = (position != nullptr ? position->y : 0.0f) - (center != nullptr ? center->y : 0);
  const float w = static_cast<float>(area.right - area.left);
  const float h = static_cast<float>(area.bottom - area.top);
  // Pixel edges become fractions of the texture: a left edge of 64 in a width of 256 gives 0.25.
  const float u0 = static_cast<float>(area.left) / static_cast<float>(desc.Width);
  const float v0 = static_cast<float>(area.top) / static_cast<float>(desc.Height);
  const float u1 = static_cast<float>(area.right) / static_cast<float>(desc.Width);
  const float v1 = static_cast<float>(area.bottom) / static_cast<float>(desc.Height);
  const auto& m = m_Transform.m;
  // Only x and y are transformed; the position's z plays no part. The colour is packed as alpha,
  // red, green, blue from the top byte, so 0x80FF0000 is passed on as 255, 0, 0 and then 128.
  const auto corner = [&](float x, float y, float u, float v) {
    const float px = ox + x;
    const float py = oy + y;
    return ZanGfxVertex{px * m[0][0] + py * m[1][0] + m[3][0],
                        px * m[0][1] + py * m[1][1] + m[3][1],
                        static_cast<uint8_t>(color >> 16),
                        static_cast<uint8_t>(color >> 8),
                        static_cast<uint8_t>(color),
                        static_cast<uint8_t>(color >> 24),
                        u,
                        v};
  };
  const ZanGfxVertex topLeft = corner(0, 0, u0, v0);
  const ZanGfxVertex topRight = corner(w, 0, u1, v0);
  const ZanGfxVertex bottomLeft = corner(0, h, u0, v1);
  const ZanGfxVertex bottomRight = corner(w, h, u1, v1);
  // Two triangles share the diagonal from top left to bottom right, so the batch always grows by
  // whole triangles.
  m_Batch.insert(m_Batch.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
  return D3D_OK;
}

HRESULT ID3DXSprite::Flush() {
  if (const HRESULT fault = GfxTakeFault("Flush"); FAILED(fault)) {
    return fault;
  }
  // Sprites of a texture released since they were drawn go with it.
  if (m_Batch.empty() || !m_pDevice->HoldsTexture(m_pBatchTexture)) {
    m_Batch.clear();
    return D3D_OK;
  }
  const HRESULT hr = m_pDevice->DrawTriangleList(m_pBatchTexture, m_Batch.data(),
                                                 static_cast<UINT>(m_Batch.size()));
  // The batch is emptied even when drawing failed, so the same sprites are not sent again by the
  // next flush. The texture is kept, letting further sprites of it join a new batch.
  m_Batch.clear();
  return hr;
}

HRESULT ID3DXSprite::End() {
  if (const HRESULT fault = GfxTakeFault("End"); FAILED(fault)) {
    return fault;
  }
  if (!m_bBegun) {
    return D3DERR_INVALIDCALL;
  }
  // The result is held back until the state is reset, so Begin is possible again even after a
  // failed flush.
  const HRESULT hr = Flush();
  m_bBegun = false;
  m_pBatchTexture = nullptr;
  return hr;
}

HRESULT ID3DXSprite::OnLostDevice() {
  // Queued sprites are dropped undrawn and the open pair is forgotten, so drawing must start again
  // with Begin.
  m_Batch.clear();
  m_pBatchTexture = nullptr;
  m_bBegun = false;
  return D3D_OK;
}

HRESULT ID3DXSprite::OnResetDevice() { return D3D_OK; }

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, std::unique_ptr<ID3DXSprite>* sprite) {
  if (const HRESULT fault = GfxTakeFault("D3DXCreateSprite"); FAILED(fault)) {
    return fault;
  }
  if (device == nullptr || sprite == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *sprite = std::make_unique<ID3DXSprite>(device);
  return D3D_OK;
}

HRESULT ID3DXRenderToSurface::BeginScene(IDirect3DSurface9* surface,
                                         const D3DVIEWPORT9* viewport) {
  if (const HRESULT fault = GfxTakeFault("RenderToSurfaceBeginScene"); FAILED(fault)) {
    return fault;
  }
  if (surface == nullptr || m_bInScene) {
    return D3DERR_INVALIDCALL;
  }
  // The current target is read before it is replaced, for EndScene or the failure path below to
  // put back.
  IDirect3DTexture9* previous = m_pDevice->GetRenderTarget();
  if (const HRESULT hr = m_pDevice->SetRenderTarget(surface->GetTexture()); FAILED(hr)) {
    return hr;
  }
  // The viewport follows the target because in Direct3D 9 setting a render target resets the
  // viewport to the whole of it.
  if (viewport != nullptr) {
    m_pDevice->SetViewport(viewport);
  }
  // Inside the device's own scene the drawing simply goes on there.
  m_bOwnsScene = !m_pDevice->IsInScene();
  if (m_bOwnsScene) {
    if (const HRESULT hr = m_pDevice->BeginScene(); FAILED(hr)) {
      // Undoes the target change; m_bInScene is still false, so the caller may try again and owes
      // no EndScene.
      m_pDevice->SetRenderTarget(previous);
      return hr;
    }
  }
  m_pPrevious = previous;
  m_bInScene = true;
  return D3D_OK;
}

HRESULT ID3DXRenderToSurface::EndScene(DWORD mipFilter) {
  if (const HRESULT fault = GfxTakeFault("RenderToSurfaceEndScene"); FAILED(fault)) {
    return fault;
  }
  if (!m_bInScene) {
    return D3DERR_INVALIDCALL;
  }
  m_bInScene = false;
  // Ends the device's scene only if BeginScene here opened it; an outer scene is left for its
  // owner to end. The old target is restored even when ending fails, and the earlier failure is
  // the one reported.
  const HRESULT ended = m_bOwnsScene ? m_pDevice->EndScene() : D3D_OK;
  const HRESULT restored = m_pDevice->SetRenderTarget(m_pPrevious);
  return FAILED(ended) ? ended : restored;
}

HRESULT D3DXCreateRenderToSurface(IDirect3DDevice9* device, UINT width, UINT height,
                                  D3DFORMAT format, BOOL depthStencil,
                                  D3DFORMAT depthStencilFormat,
                                  std::unique_ptr<ID3DXRenderToSurface>* renderToSurface) {
  if (const HRESULT fault = GfxTakeFault("D3DXCreateRenderToSurface"); FAILED(fault)) {
    return fault;
  }
  if (device == nullptr || renderToSurface == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *renderToSurface = std::make_unique<ID3DXRenderToSurface>(device);
  return D3D_OK;
}
