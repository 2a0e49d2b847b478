/*
 * Builds a sphere mesh from a pole vertex on +z, stacks - 1 rings of slices vertices, and a pole
 * vertex on -z. SphereVertices and SphereIndices must agree on that order, because the indices are
 * computed from it. D3DXCreateSphere checks the arguments first, so both helpers can rely on at
 * least 2 slices and stacks and on indices that fit 16 bits.
 */
#include <cmath>
#include <numbers>

#include "platform/gfx/D3DXMesh.h"
#include "platform/gfx/GfxFaults.h"

namespace {

// Indices are 16 bits wide.
constexpr uint64_t kMaxVertices = 65535;

// The normal is a unit vector and the position is that vector times the radius, so a radius of 0
// still leaves usable normals.
void AddVertex(std::vector<float>* v, float nx, float ny, float nz, float radius) {
  v->insert(v->end(), {nx * radius, ny * radius, nz * radius, nx, ny, nz});
}

std::vector<float> SphereVertices(float radius, UINT slices, UINT stacks) {
  std::vector<float> v;
  v.reserve((static_cast<size_t>(slices) * (stacks - 1) + 2) * 6);
  AddVertex(&v, 0, 0, 1, radius);
  for (UINT stack = 1; stack < stacks; ++stack) {
    // The angle from +z: with 4 stacks the rings lie at 45, 90 and 135 degrees. The poles are
    // added separately with exact coordinates.
    const double phi = std::numbers::pi * stack / stacks;
    for (UINT slice = 0; slice < slices; ++slice) {
      const double theta = 2 * std::numbers::pi * slice / slices;
      AddVertex(&v, static_cast<float>(std::sin(phi) * std::cos(theta)),
                static_cast<float>(std::sin(phi) * std::sin(theta)),
                static_cast<float>(std::cos(phi)), radius);
    }
  }
  AddVertex(&v, 0, 0, -1, radius);
  return v;
}

// Rings run counter-clockwise about +z, so these corner orders are clockwise from outside.
std::vector<uint16_t> SphereIndices(UINT slices, UINT stacks) {
  std::vector<uint16_t> f;
  f.reserve(static_cast<size_t>(slices) * (stacks - 1) * 6);
  // Index 0 is the top pole, so rings start at 1. With 4 slices ring(2, 0) is 5, and ring(1, 4)
  // wraps to 1, closing the ring without a duplicate vertex.
  const auto ring = [slices](UINT stack, UINT slice) {
    return static_cast<uint16_t>(1 + (stack - 1) * slices + slice % slices);
  };
  const auto bottom = static_cast<uint16_t>(slices * (stacks - 1) + 1);
  for (UINT slice = 0; slice < slices; ++slice) {
    f.insert(f.end(), {0, ring(1, slice), ring(1, slice + 1)});
  }
  // Joins neighbouring rings with two triangles per slice; with 2 stacks there is a single ring
  // and the loop does not run.
  for (UINT stack = 1; stack + 1 < stacks; ++stack) {
    for (UINT slice = 0; slice < slices; ++slice) {
      const uint16_t upper = ring(stack, slice);
      const uint16_t upperNext = ring(stack, slice + 1);
      const uint16_t lower = ring(stack + 1, slice);
      const uint16_t lowerNext = ring(stack + 1, slice + 1);
      f.insert(f.end(), {upper, lower, upperNext, upperNext, lower, lowerNext});
    }
  }
  for (UINT slice = 0; slice < slices; ++slice) {
    // The ring corners are swapped compared with the top cap, since this pole faces the other way.
    f.insert(f.end(), {bottom, ring(stacks - 1, slice + 1), ring(stacks - 1, slice)});
  }
  return f;
}

}  // namespace

HRESULT D3DXCreateSphere(IDirect3DDevice9* device, float radius, UINT slices, UINT stacks,
                         std::unique_ptr<ID3DXMesh>* mesh, void* adjacency) {
  if (const HRESULT fault = GfxTakeFault("D3DXCreateSphere"); FAILED(fault)) {
    return fault;
  }
  if (device == nullptr || mesh == nullptr || adjacency != nullptr || slices < 2 || stacks < 2 ||
      !std::isfinite(radius) || radius < 0) {
    return D3DERR_INVALIDCALL;
  }
  // Counted in 64 bits because a 32-bit product could wrap to a small number and pass. 256 slices
  // with 256 stacks need 65282 vertices and are accepted; 257 stacks need 65538 and are refused.
  if (uint64_t{slices} * (uint64_t{stacks} - 1) + 2 > kMaxVertices) {
    return D3DERR_INVALIDCALL;
  }
  *mesh = std::make_unique<ID3DXMesh>(device, D3DFVF_XYZ | D3DFVF_NORMAL,
                                      SphereVertices(radius, slices, stacks),
                                      SphereIndices(slices, stacks));
  return D3D_OK;
}
