#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/gfx/D3DX.h"
#include "platform/gfx/D3DXMesh.h"
#include "platform/gfx/GfxDeviceFixture.h"
#include "support/TestNames.h"

namespace {

constexpr int kSize = 100;
constexpr float kAmbient = 50.0f / 255;
constexpr float kDiffuse = 208.0f / 255;
constexpr D3DXVECTOR3 kEye{0, 3, 7};
constexpr D3DXVECTOR3 kLight{-1, -0.3f, -1};

struct Vec {
  double x, y, z;
};

double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// What one pixel of a perfect sphere shows from the camera above and in front of its centre:
// which surface (0 none, 1 the near side, 2 the far side seen from within or past the near
// plane) and its lit grey level. The ray goes through a point one pixel right and down of the
// pixel's top-left corner: measured, the picture of SDL's software filler sits half a pixel up
// and left of the ideal one.
struct RayHit {
  int surface;
  int grey;
};

RayHit CastRay(int px, int py, double radius) {
  const double length = std::sqrt(58.0);
  const Vec right{-1, 0, 0};
  const Vec up{0, 7 / length, -3 / length};
  const Vec forward{0, -3 / length, -7 / length};
  const double scale = std::tan(std::numbers::pi / 8);
  const double nx = ((px + 1.0) / (kSize / 2.0) - 1) * scale;
  const double ny = (1 - (py + 1.0) / (kSize / 2.0)) * scale;
  // Scaled so that t is the view depth, which the near (1) and far (100) planes bound.
  const Vec d{nx * right.x + ny * up.x + forward.x, nx * right.y + ny * up.y + forward.y,
              nx * right.z + ny * up.z + forward.z};
  const Vec e{kEye.x, kEye.y, kEye.z};
  const double a = Dot(d, d);
  const double b = Dot(e, d);
  const double disc = b * b - a * (Dot(e, e) - radius * radius);
  if (disc < 0) {
    return {0, 0};
  }
  const double roots[2] = {(-b - std::sqrt(disc)) / a, (-b + std::sqrt(disc)) / a};
  for (int surface = 1; surface <= 2; ++surface) {
    const double t = roots[surface - 1];
    if (t < 1 || t > 100) {
      continue;
    }
    const Vec n{(e.x + t * d.x) / radius, (e.y + t * d.y) / radius, (e.z + t * d.z) / radius};
    const Vec light{kLight.x, kLight.y, kLight.z};
    const double facing = std::max(0.0, -Dot(n, light) / std::sqrt(Dot(light, light)));
    const double level = std::min(1.0, kAmbient + kDiffuse * facing);
    return {surface, static_cast<int>(std::lround(level * 255))};
  }
  return {0, 0};
}

// Whether every pixel within `reach` of this one shows the same surface.
bool AwayFromEdges(const std::vector<RayHit>& hits, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int nx = std::clamp(x + dx, 0, kSize - 1);
      const int ny = std::clamp(y + dy, 0, kSize - 1);
      if (hits[static_cast<size_t>(ny * kSize + nx)].surface !=
          hits[static_cast<size_t>(y * kSize + x)].surface) {
        return false;
      }
    }
  }
  return true;
}

class FixedFunctionSdlTest : public GfxDeviceTest {
protected:
  void SetUp() override { Start(EWinBackend::Sdl, kSize, kSize); }

  // A lit white sphere drawn as the planet's passes set it up, into a render target.
  std::vector<uint32_t> DrawSphere(float radius) {
    std::unique_ptr<ID3DXMesh> sphere;
    EXPECT_EQ(D3DXCreateSphere(Device(), radius, 100, 100, &sphere, nullptr), D3D_OK);
    return DrawMesh(sphere.get(), nullptr, 0, true);
  }

  // The mesh turned by a quarter about x, then by `turn` about y, in the planet's camera and
  // light; untextured meshes are white.
  std::vector<uint32_t> DrawMesh(ID3DXMesh* mesh, IDirect3DTexture9* texture, float turn,
                                 bool lit) {
    std::unique_ptr<IDirect3DTexture9> target;
    EXPECT_EQ(Device()->CreateTexture(kSize, kSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_DEFAULT, &target),
              D3D_OK);
    EXPECT_EQ(Device()->SetRenderTarget(target.get()), D3D_OK);
    EXPECT_EQ(Device()->BeginScene(), D3D_OK);
    Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    Device()->SetRenderState(D3DRS_ZENABLE, TRUE);
    Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Device()->SetRenderState(D3DRS_WRAP0, D3DWRAPCOORD_0);
    Device()->SetRenderState(D3DRS_LIGHTING, lit ? TRUE : FALSE);
    Device()->SetRenderState(D3DRS_AMBIENT, 0x00323232);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {kDiffuse, kDiffuse, kDiffuse, 1};
    light.Direction = kLight;
    Device()->SetLight(0, &light);
    Device()->LightEnable(0, TRUE);
    const D3DMATERIAL9 material{{1, 1, 1, 1}, {1, 1, 1, 1}, {}, {}, 0};
    Device()->SetMaterial(&material);
    const D3DXVECTOR3 at{0, 0, 0};
    const D3DXVECTOR3 up{0, 1, 0};
    D3DXMATRIX view{};
    D3DXMATRIX projection{};
    D3DXMATRIX quarter{};
    D3DXMATRIX turned{};
    D3DXMATRIX world{};
    D3DXMatrixLookAtLH(&view, &kEye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, std::numbers::pi_v<float> / 4, 1, 1, 100);
    D3DXMatrixRotationX(&quarter, std::numbers::pi_v<float> / 2);
    D3DXMatrixRotationY(&turned, turn);
    D3DXMatrixMultiply(&world, &quarter, &turned);
    Device()->SetTransform(D3DTS_VIEW, &view);
    Device()->SetTransform(D3DTS_PROJECTION, &projection);
    Device()->SetTransform(D3DTS_WORLD, &world);
    Device()->SetTexture(0, texture);
    EXPECT_EQ(mesh->DrawSubset(0), D3D_OK);
    EXPECT_EQ(Device()->EndScene(), D3D_OK);
    std::vector<uint32_t> pixels(kSize * kSize);
    EXPECT_EQ(Device()->ReadPixels(target.get(), RECT{0, 0, kSize, kSize}, pixels.data(),
                                   kSize * 4),
              D3D_OK);
    Device()->SetTexture(0, nullptr);
    Device()->SetRenderTarget(nullptr);
    return pixels;
  }
};

struct SphereCase {
  const char* name;
  float radius;
};

class LitSphereTest : public FixedFunctionSdlTest,
                      public ::testing::WithParamInterface<SphereCase> {};

// Coverage equals the ray-cast's but for a one-pixel rim, and away from the edges every pixel's
// grey is within 8 of it, whether the eye is outside, cut by the near plane or inside.
TEST_P(LitSphereTest, MatchesARayCast) {
  const float radius = GetParam().radius;
  const std::vector<uint32_t> pixels = DrawSphere(radius);
  std::vector<RayHit> hits;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      hits.push_back(CastRay(x, y, radius));
    }
  }
  int compared = 0;
  int seen = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const size_t i = static_cast<size_t>(y * kSize + x);
      const uint32_t pixel = pixels[i];
      const int green = static_cast<int>((pixel >> 8) & 0xff);
      if (AwayFromEdges(hits, x, y, 1)) {
        ASSERT_EQ((pixel & 0xffffff) != 0, hits[i].surface != 0) << "pixel " << x << ", " << y;
      }
      seen += hits[i].surface != 0 ? 1 : 0;
      if (hits[i].surface != 0 && AwayFromEdges(hits, x, y, 2)) {
        ASSERT_LE(std::abs(green - hits[i].grey), 8) << "pixel " << x << ", " << y;
        ASSERT_EQ(pixel & 0xff, (pixel >> 16) & 0xff);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, seen / 2);
}

INSTANTIATE_TEST_SUITE_P(Spheres, LitSphereTest,
                         ::testing::Values(SphereCase{"radius 2.5", 2.5f},
                                           SphereCase{"radius 1", 1}, SphereCase{"radius 7", 7},
                                           SphereCase{"radius 100", 100}),
                         ZanNameFromLabel{});

// The side facing the light (+x, the left of the picture) is the bright one.
TEST_F(FixedFunctionSdlTest, LitSideFacesTheLight) {
  const std::vector<uint32_t> pixels = DrawSphere(2.5f);
  const auto grey = [&](int x, int y) {
    return static_cast<int>((pixels[static_cast<size_t>(y * kSize + x)] >> 8) & 0xff);
  };
  EXPECT_GT(grey(28, 50), grey(72, 50) + 60);
  EXPECT_EQ(grey(2, 2), 0);
}

// The planet's texture coordinates on an unlit 12-slice sphere over a grey ramp in u, its seam
// turned to face the camera: wrapping takes u the short way across the seam, so the pixels
// beside it show the ramp's ends and nothing from its middle.
TEST_F(FixedFunctionSdlTest, SeamShowsNoMidRampValue) {
  std::unique_ptr<IDirect3DTexture9> ramp;
  ASSERT_EQ(Device()->CreateTexture(256, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &ramp), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(ramp->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (uint32_t x = 0; x < 256; ++x) {
    static_cast<uint32_t*>(locked.pBits)[x] = 0xFF000000 | x << 16 | x << 8 | x;
  }
  ASSERT_EQ(ramp->UnlockRect(0), D3D_OK);
  std::unique_ptr<ID3DXMesh> sphere;
  std::unique_ptr<ID3DXMesh> mesh;
  ASSERT_EQ(D3DXCreateSphere(Device(), 2.5f, 12, 6, &sphere, nullptr), D3D_OK);
  ASSERT_EQ(sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1,
                                 Device(), &mesh),
            D3D_OK);
  void* data = nullptr;
  ASSERT_EQ(mesh->LockVertexBuffer(0, &data), D3D_OK);
  auto* v = static_cast<float*>(data);
  for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
    float* p = v + i * 8;
    const bool pole = p[3] == 0 && p[4] == 0;
    p[6] = pole ? 0 : 0.5f * (1 - std::atan2(p[3], p[4]) / std::numbers::pi_v<float>);
    p[7] = 1 - std::acos(std::clamp(p[5], -1.0f, 1.0f)) / std::numbers::pi_v<float>;
  }
  ASSERT_EQ(mesh->UnlockVertexBuffer(), D3D_OK);
  const std::vector<uint32_t> pixels =
      DrawMesh(mesh.get(), ramp.get(), std::numbers::pi_v<float>, false);
  int beside = 0;
  for (int y = 35; y < 65; ++y) {
    for (int x = 46; x < 55; ++x) {
      const int grey = static_cast<int>((pixels[static_cast<size_t>(y * kSize + x)] >> 8) & 0xff);
      ASSERT_TRUE(grey < 48 || grey > 207) << "pixel " << x << ", " << y << " shows " << grey;
      beside += grey > 207 ? 1 : 0;
    }
  }
  EXPECT_GT(beside, 0);
}

}  // namespace
