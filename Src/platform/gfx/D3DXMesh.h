#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/Direct3DDevice9.h"

inline constexpr DWORD D3DXMESH_SYSTEMMEM = 0x110;
inline constexpr DWORD D3DXMESH_MANAGED = 0x220;

// An indexed triangle mesh with 16-bit indices and one subset (0), kept on the CPU in a vertex
// format of D3DFVF_XYZ with optional D3DFVF_NORMAL and D3DFVF_TEX1. Like a texture it holds its
// device weakly: once the device is gone the mesh is dead and every call on it fails.
class ID3DXMesh {
public:
  ID3DXMesh(IDirect3DDevice9* device, DWORD fvf, std::vector<float> vertices,
            std::vector<uint16_t> indices);
  ID3DXMesh(const ID3DXMesh&) = delete;
  ID3DXMesh& operator=(const ID3DXMesh&) = delete;

  DWORD GetNumVertices() const;
  DWORD GetNumFaces() const { return static_cast<DWORD>(m_Indices.size() / 3); }
  DWORD GetFVF() const { return m_dwFVF; }
  DWORD GetNumBytesPerVertex() const { return m_nStride * 4; }
  // The vertices as floats, GetNumBytesPerVertex() bytes a vertex; one lock at a time.
  HRESULT LockVertexBuffer(DWORD flags, void** data);
  HRESULT UnlockVertexBuffer() { return Unlock(&m_bVertexLocked); }
  // The indices, three a face.
  HRESULT LockIndexBuffer(DWORD flags, void** data);
  HRESULT UnlockIndexBuffer() { return Unlock(&m_bIndexLocked); }
  // A copy in another vertex format on the given device; components the source lacks are 0.
  HRESULT CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device,
                       std::unique_ptr<ID3DXMesh>* clone) const;
  // Draws the subset's faces with the device's fixed-function states; other subsets are empty.
  HRESULT DrawSubset(DWORD attribId);
  bool IsDead() const { return m_Core.expired(); }

  // Floats a vertex of the format, or 0 for a format a mesh cannot hold.
  static UINT StrideOf(DWORD fvf);

private:
  HRESULT Lock(bool* locked, void* buffer, void** data);
  static HRESULT Unlock(bool* locked);

  IDirect3DDevice9* m_pDevice;
  std::weak_ptr<ZanGfxCore> m_Core;
  DWORD m_dwFVF;
  UINT m_nStride;
  std::vector<float> m_Vertices;
  std::vector<uint16_t> m_Indices;
  bool m_bVertexLocked = false;
  bool m_bIndexLocked = false;
};

// A sphere about the origin: poles on +z and -z, slices * (stacks - 1) + 2 vertices in
// D3DFVF_XYZ | D3DFVF_NORMAL, faces clockwise seen from outside. Refuses slices or stacks below
// 2, a negative or non-finite radius and more vertices than 16-bit indices reach. The adjacency
// is not made and must be null.
HRESULT D3DXCreateSphere(IDirect3DDevice9* device, float radius, UINT slices, UINT stacks,
                         std::unique_ptr<ID3DXMesh>* mesh, void* adjacency);
// Each vertex normal becomes the normalised sum of its faces' area-weighted normals.
HRESULT D3DXComputeNormals(ID3DXMesh* mesh, const DWORD* adjacency);
