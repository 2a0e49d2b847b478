/*
 * Keeps triangle meshes in CPU memory and hands them to the device as a view when they are drawn.
 * The lock calls give out pointers into the mesh's own arrays, so writes reach the mesh directly,
 * and a mesh must be unlocked again before DrawSubset accepts it. D3DXComputeNormals works through
 * the same locks as an outside caller, and CloneMeshFVF builds a second mesh with its vertices
 * laid out for another format.
 */
#include "platform/gfx/D3DXMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GfxFaults.h"

namespace {

constexpr DWORD kKnownFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// Where each component starts in a vertex of the format (positions always at 0).
UINT NormalOffset() { return 3; }
// Offsets count floats, not bytes: with a normal the texture coordinates follow it at 6, without
// one they follow the position at 3.
UINT TexOffset(DWORD fvf) { return (fvf & D3DFVF_NORMAL) != 0 ? 6 : 3; }

// The faces round a vertex on an axis (a sphere's pole) cancel sideways only up to rounding;
// what is left would turn an exact axis into an arbitrary direction for anything that takes
// the normal's angle about that axis.
float RoundingNoiseToZero(float unitComponent) {
  constexpr float kNoise = 1e-6f;
  return std::fabs(unitComponent) < kNoise ? 0.0f : unitComponent;
}

}  // namespace

// Position, normal and texture coordinates together give 3 + 3 + 2 = 8 floats, or 32 bytes. A
// format without a position, or with a flag outside kKnownFvf, gives 0, which CloneMeshFVF uses to
// refuse it.
UINT ID3DXMesh::StrideOf(DWORD fvf) {
  if ((fvf & D3DFVF_XYZ) == 0 || (fvf & ~kKnownFvf) != 0) {
    return 0;
  }
  return 3 + ((fvf & D3DFVF_NORMAL) != 0 ? 3 : 0) + ((fvf & D3DFVF_TEX1) != 0 ? 2 : 0);
}

// The device must not be null, since its core is fetched here. The mesh keeps that core weakly,
// and its expiry tells IsDead that m_pDevice may no longer be used.
ID3DXMesh::ID3DXMesh(IDirect3DDevice9* device, DWORD fvf, std::vector<float> vertices,
                     std::vector<uint16_t> indices)
    : m_pDevice(device),
      m_Core(device->GetCore()),
      m_dwFVF(fvf),
      m_nStride(StrideOf(fvf)),
      m_Vertices(std::move(vertices)),
      m_Indices(std::move(indices)) {}

DWORD ID3DXMesh::GetNumVertices() const {
  return m_nStride == 0 ? 0 : static_cast<DWORD>(m_Vertices.size() / m_nStride);
}

// Vertices and indices each have their own flag, so both can be locked at once, but a second lock
// of the same buffer fails until it is unlocked.
HRESULT ID3DXMesh::Lock(bool* locked, void* buffer, void** data) {
  if (data == nullptr || IsDead() || *locked) {
    return D3DERR_INVALIDCALL;
  }
  *locked = true;
  *data = buffer;
  return D3D_OK;
}

HRESULT ID3DXMesh::Unlock(bool* locked) {
  if (!*locked) {
    return D3DERR_INVALIDCALL;
  }
  *locked = false;
  return D3D_OK;
}

HRESULT ID3DXMesh::LockVertexBuffer(DWORD flags, void** data) {
  if (const HRESULT fault = GfxTakeFault("LockVertexBuffer"); FAILED(fault)) {
    return fault;
  }
  return Lock(&m_bVertexLocked, m_Vertices.data(), data);
}

HRESULT ID3DXMesh::LockIndexBuffer(DWORD flags, void** data) {
  return Lock(&m_bIndexLocked, m_Indices.data(), data);
}

HRESULT ID3DXMesh::CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device,
                                std::unique_ptr<ID3DXMesh>* clone) const {
  if (const HRESULT fault = GfxTakeFault("CloneMeshFVF"); FAILED(fault)) {
    return fault;
  }
  const UINT stride = StrideOf(fvf);
  if (clone == nullptr || device == nullptr || IsDead() || stride == 0) {
    return D3DERR_INVALIDCALL;
  }
  const DWORD count = GetNumVertices();
  std::vector<float> vertices(static_cast<size_t>(count) * stride, 0.0f);
  for (DWORD i = 0; i < count; ++i) {
    const float* from = &m_Vertices[static_cast<size_t>(i) * m_nStride];
    float* to = &vertices[static_cast<size_t>(i) * stride];
    std::copy_n(from, 3, to);
    // Copied when both formats have the component; otherwise the zeros from the vector's
    // construction remain.
    if ((fvf & m_dwFVF & D3DFVF_NORMAL) != 0) {
      std::copy_n(from + NormalOffset(), 3, to + NormalOffset());
    }
    if ((fvf & m_dwFVF & D3DFVF_TEX1) != 0) {
      // The two offsets can differ: going from position and texture to all three components moves
      // the pair from float 3 to float 6.
      std::copy_n(from + TexOffset(m_dwFVF), 2, to + TexOffset(fvf));
    }
  }
  *clone = std::make_unique<ID3DXMesh>(device, fvf, std::move(vertices), m_Indices);
  return D3D_OK;
}

// The view points into the mesh's arrays without copying them, so a draw is refused while either
// array is locked.
HRESULT ID3DXMesh::DrawSubset(DWORD attribId) {
  if (const HRESULT fault = GfxTakeFault("DrawSubset"); FAILED(fault)) {
    return fault;
  }
  if (IsDead() || m_bVertexLocked || m_bIndexLocked) {
    return D3DERR_INVALIDCALL;
  }
  if (attribId != 0) {
    return D3D_OK;
  }
  const ZanGfxMeshView view{m_Vertices.data(), m_dwFVF,          m_nStride,
                            GetNumVertices(),  m_Indices.data(), GetNumFaces()};
  return m_pDevice->DrawIndexedTriangles(view);
}

HRESULT D3DXComputeNormals(ID3DXMesh* mesh, const DWORD* adjacency) {
  if (const HRESULT fault = GfxTakeFault("D3DXComputeNormals"); FAILED(fault)) {
    return fault;
  }
  void* vertexData = nullptr;
  void* indexData = nullptr;
  if (mesh == nullptr || (mesh->GetFVF() & D3DFVF_NORMAL) == 0 ||
      FAILED(mesh->LockIndexBuffer(0, &indexData))) {
    return D3DERR_INVALIDCALL;
  }
  if (FAILED(mesh->LockVertexBuffer(0, &vertexData))) {
    // The index lock is already held here and must be given back, or later locks and draws of the
    // mesh would fail.
    mesh->UnlockIndexBuffer();
    return D3DERR_INVALIDCALL;
  }
  auto* vertices = static_cast<float*>(vertexData);
  const auto* indices = static_cast<const uint16_t*>(indexData);
  const size_t stride = mesh->GetNumBytesPerVertex() / 4;
  const DWORD count = mesh->GetNumVertices();
  const auto normal = [&](size_t i) { return vertices + i * stride + NormalOffset(); };
  for (DWORD i = 0; i < count; ++i) {
    std::fill_n(normal(i), 3, 0.0f);
  }
  for (DWORD face = 0; face < mesh->GetNumFaces(); ++face) {
    const uint16_t* f = indices + static_cast<size_t>(face) * 3;
    // Indices can be overwritten through LockIndexBuffer, so a face that points past the vertices
    // is skipped rather than read out of bounds.
    if (f[0] >= count || f[1] >= count || f[2] >= count) {
      continue;
    }
    const float* a = vertices + f[0] * stride;
    const float* b = vertices + f[1] * stride;
    const float* c = vertices + f[2] * stride;
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // The cross product is as long as twice the face's area, which gives the weighting: edges
    // (2,0,0) and (0,3,0) add (0,0,6) for an area of 3.
    const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
    for (const uint16_t corner : {f[0], f[1], f[2]}) {
      float* n = normal(corner);
      n[0] += cross[0];
      n[1] += cross[1];
      n[2] += cross[2];
    }
  }
  for (DWORD i = 0; i < count; ++i) {
    float* n = normal(i);
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A vertex without faces, or with only degenerate ones, has a zero sum and keeps it, which
    // avoids dividing by zero.
    if (length > 0 && std::isfinite(length)) {
      for (int c = 0; c < 3; ++c) {
        n[c] = RoundingNoiseToZero(n[c] / length);
      }
    }
  }
  mesh->UnlockVertexBuffer();
  mesh->UnlockIndexBuffer();
  return D3D_OK;
}
