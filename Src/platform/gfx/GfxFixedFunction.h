#pragma once

#include <vector>

#include "platform/gfx/GfxTypes.h"

// Indexed triangles in a vertex format of D3DFVF_XYZ with optional D3DFVF_NORMAL and
// D3DFVF_TEX1, `stride` floats a vertex.
struct ZanGfxMeshView {
  const float* vertices = nullptr;
  DWORD fvf = 0;
  UINT stride = 0;
  UINT vertexCount = 0;
  const uint16_t* indices = nullptr;
  UINT faceCount = 0;
};

// What a fixed-function draw reads from the device's states.
struct ZanGfxFixedState {
  D3DXMATRIX world{};
  D3DXMATRIX view{};
  D3DXMATRIX projection{};
  D3DVIEWPORT9 viewport{};
  bool lighting = true;
  bool depth = false;
  DWORD cull = D3DCULL_CCW;
  bool wrapU = false;
  uint32_t ambient = 0;
  D3DMATERIAL9 material{};
  std::vector<D3DLIGHT9> lights;
  // Stage 0 takes its alpha from the texture alone rather than from the lit colour.
  bool alphaFromTexture = true;
};

// SDL has no depth buffer, lighting or 3D transform, so these happen here: world, view and
// projection; per-vertex lighting (emissive, ambient, directional diffuse; clamped; normals
// renormalised); clipping in clip space to the viewport; culling; u the short way round when
// wrapping, with triangles that cross u = 1 split because SDL cannot repeat a texture. With
// depth on, back-facing triangles come before front-facing ones, which is exact for one closed
// convex mesh wherever the eye is. Triangles with anything non-finite are dropped.
//
// Known differences from a real fixed-function pipeline: interpolation is affine in screen
// space, there are no mipmaps, and blending is always on (the same for opaque pictures).
struct ZanGfxFixedScratch;
std::vector<ZanGfxVertex> GfxFixedFunctionTriangles(const ZanGfxFixedState& state,
                                                    const ZanGfxMeshView& mesh);
// The same into the scratch's triangles, reusing its buffers from one draw to the next.
void GfxFixedFunctionTriangles(const ZanGfxFixedState& state, const ZanGfxMeshView& mesh,
                               ZanGfxFixedScratch* scratch);

// A device's buffers for its fixed-function draws, kept so that a frame allocates nothing.
struct ZanGfxFixedScratch {
  struct Vertex;
  std::vector<Vertex> vertices;
  std::vector<ZanGfxVertex> front;
  std::vector<ZanGfxVertex> triangles;

  ZanGfxFixedScratch();
  ~ZanGfxFixedScratch();
  ZanGfxFixedScratch(ZanGfxFixedScratch&&) noexcept;
  ZanGfxFixedScratch& operator=(ZanGfxFixedScratch&&) noexcept;
};
