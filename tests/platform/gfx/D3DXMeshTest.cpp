/*
 * Tests the sphere meshes made by D3DXCreateSphere, their cloning into other vertex formats and
 * the normals computed over them. Tests get a device from the fixture, build a sphere and mostly
 * read its vertices back through a lock, which has to be released before the mesh is locked again
 * or drawn. Geometry is checked by its properties, such as distance from the centre and direction
 * of the faces, and not against stored vertices. The rest covers refused arguments, injected
 * faults and a mesh that outlives its device.
 */
#include "platform/gfx/D3DXMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gfx/GfxFaults.h"
#include "platform/gfx/GfxDeviceFixture.h"
#include "support/TestNames.h"

namespace {

struct Vec {
  float x, y, z;
};

// The stride counts floats, not bytes. The index is widened before the multiplication, so the
// offset is worked out in size_t.
Vec At(const float* vertices, DWORD stride, uint16_t index) {
  const float* v = vertices + static_cast<size_t>(index) * stride;
  return Vec{v[0], v[1], v[2]};
}

class D3DXMeshTest : public GfxDeviceTest {
protected:
  // A failed creation is recorded but does not end the calling test, since a function that returns
  // a value cannot use ASSERT; the caller may then receive a null mesh.
  std::unique_ptr<ID3DXMesh> Sphere(float radius, UINT slices, UINT stacks) {
    std::unique_ptr<ID3DXMesh> mesh;
    EXPECT_EQ(D3DXCreateSphere(Device(), radius, slices, stacks, &mesh, nullptr), D3D_OK);
    return mesh;
  }
};

// The expected counts follow from two poles and stacks - 1 rings of slices vertices: 2 + slices *
// (stacks - 1) vertices and 2 * slices * (stacks - 1) faces. For 12 by 6 that is 2 + 60 = 62 and
// 120.
struct CountCase {
  const char* name;
  UINT slices;
  UINT stacks;
  DWORD vertices;
  DWORD faces;
  // Two slices make a flat sphere: its faces have no outside.
  int flatFaces;
};

class SphereCountTest : public D3DXMeshTest, public ::testing::WithParamInterface<CountCase> {};

// Every face is clockwise seen from outside: its corners' cross product points away from the
// centre. The poles sit on +z and -z and every vertex lies on the sphere.
TEST_P(SphereCountTest, CountsPolesAndWinding) {
  const CountCase& c = GetParam();
  std::unique_ptr<ID3DXMesh> mesh = Sphere(2.5f, c.slices, c.stacks);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetNumVertices(), c.vertices);
  EXPECT_EQ(mesh->GetNumFaces(), c.faces);
  EXPECT_EQ(mesh->GetFVF(), D3DFVF_XYZ | D3DFVF_NORMAL);
  void* vertexData = nullptr;
  void* indexData = nullptr;
  ASSERT_EQ(mesh->LockVertexBuffer(0, &vertexData), D3D_OK);
  ASSERT_EQ(mesh->LockIndexBuffer(0, &indexData), D3D_OK);
  const auto* v = static_cast<const float*>(vertexData);
  const auto* f = static_cast<const uint16_t*>(indexData);
  // Position and normal take 24 bytes, so the stride is 6 floats.
  const DWORD stride = mesh->GetNumBytesPerVertex() / 4;
  const Vec top = At(v, stride, 0);
  // The poles are the first and the last vertex, an order that PoleNormalTest relies on too.
  const Vec bottom = At(v, stride, static_cast<uint16_t>(c.vertices - 1));
  EXPECT_FLOAT_EQ(top.z, 2.5f);
  EXPECT_FLOAT_EQ(bottom.z, -2.5f);
  for (DWORD i = 0; i < c.vertices; ++i) {
    const Vec p = At(v, stride, static_cast<uint16_t>(i));
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 2.5, 1e-5);
  }
  int outward = 0;
  int flat = 0;
  for (DWORD face = 0; face < c.faces; ++face) {
    const Vec a = At(v, stride, f[face * 3]);
    const Vec b = At(v, stride, f[face * 3 + 1]);
    const Vec d = At(v, stride, f[face * 3 + 2]);
    const Vec e1{b.x - a.x, b.y - a.y, b.z - a.z};
    const Vec e2{d.x - a.x, d.y - a.y, d.z - a.z};
    const Vec n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const Vec centre{(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3, (a.z + b.z + d.z) / 3};
    // The cosine of the angle between the face's normal and the direction from the sphere's centre
    // to the middle of the face. Dividing by both lengths keeps the limit of 1e-3 independent of
    // the size of the face, which matters for the very thin ones of the largest case.
    const float cosine =
        (n.x * centre.x + n.y * centre.y + n.z * centre.z) /
        std::sqrt((n.x * n.x + n.y * n.y + n.z * n.z) *
                  (centre.x * centre.x + centre.y * centre.y + centre.z * centre.z));
    outward += cosine > 1e-3f ? 1 : 0;
    flat += std::fabs(cosine) <= 1e-3f ? 1 : 0;
  }
  // A face that points inward raises neither counter, so the sum falls short of the face count. So
  // does a face with no area, whose cosine is 0 / 0 and fails both comparisons.
  EXPECT_EQ(flat, c.flatFaces);
  EXPECT_EQ(outward + flat, static_cast<int>(c.faces));
  mesh->UnlockIndexBuffer();
  mesh->UnlockVertexBuffer();
}

INSTANTIATE_TEST_SUITE_P(Spheres, SphereCountTest,
                         ::testing::Values(CountCase{"smallest", 2, 2, 4, 4, 4},
                                           CountCase{"three by two", 3, 2, 5, 6, 0},
                                           CountCase{"twelve slices", 12, 6, 62, 120, 0},
                                           CountCase{"hundred by hundred", 100, 100, 9902, 19800,
                                                     0},
                                           CountCase{"largest", 65533, 2, 65535, 131066, 0}),
                         ZanNameFromLabel{});

struct RefusalCase {
  const char* name;
  float radius;
  UINT slices;
  UINT stacks;
};

class SphereRefusalTest : public D3DXMeshTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SphereRefusalTest, RefusesAndMakesNoMesh) {
  const RefusalCase& c = GetParam();
  std::unique_ptr<ID3DXMesh> mesh;
  EXPECT_EQ(D3DXCreateSphere(Device(), c.radius, c.slices, c.stacks, &mesh, nullptr),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(mesh, nullptr);
}

// Indices are 16 bits wide and 65535 vertices is the most accepted: 65534 slices by 2 stacks needs
// 2 + 65534 = 65536. For 65536 by 65537 the product 65536 * 65536 is 2^32, which would wrap to 0
// and leave a count of 2; the largest arguments would wrap to 4.
INSTANTIATE_TEST_SUITE_P(
    Spheres, SphereRefusalTest,
    ::testing::Values(RefusalCase{"one slice", 1, 1, 10}, RefusalCase{"one stack", 1, 10, 1},
                      RefusalCase{"no slices", 1, 0, 10},
                      RefusalCase{"negative radius", -1, 10, 10},
                      RefusalCase{"nan radius", std::numeric_limits<float>::quiet_NaN(), 10, 10},
                      RefusalCase{"infinite radius", std::numeric_limits<float>::infinity(), 10,
                                  10},
                      RefusalCase{"one vertex too many", 1, 65534, 2},
                      // 32-bit arithmetic would wrap this count round to a small one.
                      RefusalCase{"count past 32 bits", 1, 65536, 65537},
                      RefusalCase{"largest arguments", 1, 0xFFFFFFFF, 0xFFFFFFFF}),
    ZanNameFromLabel{});

TEST_F(D3DXMeshTest, RefusesWithoutDeviceOrWithAdjacency) {
  std::unique_ptr<ID3DXMesh> mesh;
  EXPECT_EQ(D3DXCreateSphere(nullptr, 1, 10, 10, &mesh, nullptr), D3DERR_INVALIDCALL);
  // The value does not matter: passing any place for adjacency data is what gets the call refused,
  // with the device and sizes valid.
  DWORD adjacency = 0;
  EXPECT_EQ(D3DXCreateSphere(Device(), 1, 10, 10, &mesh, &adjacency), D3DERR_INVALIDCALL);
  EXPECT_EQ(mesh, nullptr);
}

// The clone gains texture coordinates of 0 and keeps positions and normals; normals computed
// over it are unit length and point outward.
TEST_F(D3DXMeshTest, CloneZeroesNewComponentsAndNormalsPointOutward) {
  std::unique_ptr<ID3DXMesh> sphere = Sphere(2.5f, 24, 12);
  std::unique_ptr<ID3DXMesh> clone;
  ASSERT_EQ(sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1,
                                 Device(), &clone),
            D3D_OK);
  // Three floats of position, three of normal and two of texture coordinates make 8 floats, or 32
  // bytes, which is where the step of 8 and the offsets 3, 6 and 7 below come from.
  ASSERT_EQ(clone->GetNumBytesPerVertex(), 32u);
  ASSERT_EQ(clone->GetNumVertices(), sphere->GetNumVertices());
  void* data = nullptr;
  ASSERT_EQ(clone->LockVertexBuffer(0, &data), D3D_OK);
  auto* v = static_cast<float*>(data);
  for (DWORD i = 0; i < clone->GetNumVertices(); ++i) {
    EXPECT_EQ(v[i * 8 + 6], 0.0f);
    EXPECT_EQ(v[i * 8 + 7], 0.0f);
    v[i * 8 + 3] = 0;  // spoil the normal, so the computed one is seen
  }
  ASSERT_EQ(clone->UnlockVertexBuffer(), D3D_OK);
  ASSERT_EQ(D3DXComputeNormals(clone.get(), nullptr), D3D_OK);
  ASSERT_EQ(clone->LockVertexBuffer(0, &data), D3D_OK);
  // The pointer from the first lock ended with its unlock, so it is taken afresh.
  v = static_cast<float*>(data);
  for (DWORD i = 0; i < clone->GetNumVertices(); ++i) {
    const float* p = v + i * 8;
    const float length = std::sqrt(p[3] * p[3] + p[4] * p[4] + p[5] * p[5]);
    EXPECT_NEAR(length, 1.0f, 1e-5f);
    // The position has length 2.5 and the normal length 1, so the quotient is the cosine between
    // them. Above 0.99 means within about 8 degrees, which leaves room for averaging over flat
    // faces.
    EXPECT_GT((p[0] * p[3] + p[1] * p[4] + p[2] * p[5]) / 2.5f, 0.99f) << "vertex " << i;
  }
  clone->UnlockVertexBuffer();
}

struct PoleCase {
  const char* name;
  UINT slices;
  UINT stacks;
};

class PoleNormalTest : public D3DXMeshTest, public ::testing::WithParamInterface<PoleCase> {};

// The planet's u is 0 where a normal has no x and no y; computed normals at the poles must
// be exactly on the axis, or rounding noise picks an arbitrary u there.
TEST_P(PoleNormalTest, ComputedPoleNormalsLieExactlyOnTheAxis) {
  std::unique_ptr<ID3DXMesh> sphere = Sphere(2.5f, GetParam().slices, GetParam().stacks);
  std::unique_ptr<ID3DXMesh> clone;
  ASSERT_EQ(sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1,
                                 Device(), &clone),
            D3D_OK);
  ASSERT_EQ(D3DXComputeNormals(clone.get(), nullptr), D3D_OK);
  void* data = nullptr;
  ASSERT_EQ(clone->LockVertexBuffer(0, &data), D3D_OK);
  const auto* v = static_cast<const float*>(data);
  const size_t last = clone->GetNumVertices() - 1;
  for (const auto& [index, z] : {std::pair{size_t{0}, 1.0f}, std::pair{last, -1.0f}}) {
    const float* n = v + index * 8 + 3;
    // These comparisons are exact on purpose: a tolerance would let through the rounding noise
    // that this test is there to catch.
    EXPECT_EQ(n[0], 0.0f) << "vertex " << index;
    EXPECT_EQ(n[1], 0.0f) << "vertex " << index;
    EXPECT_EQ(n[2], z) << "vertex " << index;
  }
  clone->UnlockVertexBuffer();
}

INSTANTIATE_TEST_SUITE_P(Spheres, PoleNormalTest,
                         ::testing::Values(PoleCase{"twelve by six", 12, 6},
                                           PoleCase{"twenty four by twelve", 24, 12},
                                           PoleCase{"hundred by hundred", 100, 100},
                                           PoleCase{"seven by seven", 7, 7}),
                         ZanNameFromLabel{});

TEST_F(D3DXMeshTest, CloneRefusesUnknownFormatsAndNormalsNeedANormal) {
  std::unique_ptr<ID3DXMesh> sphere = Sphere(1, 8, 4);
  std::unique_ptr<ID3DXMesh> clone;
  // This format lacks a position; the next one has it but adds the bit 0x40. Both are refused.
  EXPECT_EQ(sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_NORMAL, Device(), &clone),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | 0x40, Device(), &clone),
            D3DERR_INVALIDCALL);
  // A format with only positions can be cloned, but it has nowhere to store a normal, so computing
  // them is refused.
  ASSERT_EQ(sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ, Device(), &clone), D3D_OK);
  EXPECT_EQ(D3DXComputeNormals(clone.get(), nullptr), D3DERR_INVALIDCALL);
}

TEST_F(D3DXMeshTest, LocksOneAtATimeAndFaultsAreReported) {
  std::unique_ptr<ID3DXMesh> sphere = Sphere(1, 8, 4);
  void* data = nullptr;
  ASSERT_EQ(sphere->LockVertexBuffer(0, &data), D3D_OK);
  EXPECT_EQ(sphere->LockVertexBuffer(0, &data), D3DERR_INVALIDCALL);
  // A mesh cannot be drawn while its vertices are locked. The failed second lock above did not
  // release the first, so the unlock that follows still succeeds.
  EXPECT_EQ(sphere->DrawSubset(0), D3DERR_INVALIDCALL);
  ASSERT_EQ(sphere->UnlockVertexBuffer(), D3D_OK);
  EXPECT_EQ(sphere->UnlockVertexBuffer(), D3DERR_INVALIDCALL);
  // The faults are set only after the sphere exists, because one waiting on D3DXCreateSphere would
  // have hit the setup. Each call below must then pass on the injected code and not
  // D3DERR_INVALIDCALL.
  for (const char* call : {"D3DXCreateSphere", "CloneMeshFVF", "LockVertexBuffer", "DrawSubset",
                           "D3DXComputeNormals"}) {
    GfxInjectFault(call, E_OUTOFMEMORY, 1);
  }
  std::unique_ptr<ID3DXMesh> mesh;
  EXPECT_EQ(D3DXCreateSphere(Device(), 1, 8, 4, &mesh, nullptr), E_OUTOFMEMORY);
  EXPECT_EQ(sphere->CloneMeshFVF(0, D3DFVF_XYZ, Device(), &mesh), E_OUTOFMEMORY);
  EXPECT_EQ(sphere->LockVertexBuffer(0, &data), E_OUTOFMEMORY);
  EXPECT_EQ(sphere->DrawSubset(0), E_OUTOFMEMORY);
  EXPECT_EQ(D3DXComputeNormals(sphere.get(), nullptr), E_OUTOFMEMORY);
}

// A mesh kept after its device went away refuses everything instead of drawing through it.
TEST_F(D3DXMeshTest, MeshOutlivingItsDeviceIsDead) {
  std::unique_ptr<ID3DXMesh> sphere = Sphere(1, 8, 4);
  // The sphere has to be made before this, through the device that goes away here. The mesh object
  // itself stays valid to call and answers with errors.
  m_pDevice.reset();
  EXPECT_TRUE(sphere->IsDead());
  void* data = nullptr;
  std::unique_ptr<ID3DXMesh> clone;
  EXPECT_EQ(sphere->LockVertexBuffer(0, &data), D3DERR_INVALIDCALL);
  EXPECT_EQ(sphere->DrawSubset(0), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXComputeNormals(sphere.get(), nullptr), D3DERR_INVALIDCALL);
}

}  // namespace
