/*
 * Checks how a Direct3D 9 style device turns fixed-function state into the screen-space vertices
 * that reach the null backend. A typical case sets transforms, light, material or render states,
 * builds a small mesh, empties GfxNullRecords, calls DrawSubset and reads the result back through
 * DrawnVertices. The record list is shared and grows with every draw, so it has to be emptied
 * after the set-up and before the draw being measured. Parameterised suites run one body over a
 * table of labelled cases. The remaining tests ask the device directly about default states, caps,
 * lights, viewports and error returns.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "platform/gfx/D3DX.h"
#include "platform/gfx/D3DXMesh.h"
#include "platform/gfx/GfxDeviceFixture.h"
#include "platform/gfx/GfxFaults.h"
#include "support/TestNames.h"

namespace {

// A NaN compares false with every number, so a range check such as x > limit does not catch it.
// The NanTest cases each spoil one setting with it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The vertices of every draw recorded since the last reset, in order.
std::vector<ZanGfxVertex> DrawnVertices() {
  // Draws are appended one after another, so with three single-triangle draws the second starts at
  // index 3 and the third at index 6. AlphaComesFromTheSelectedArgument relies on this.
  std::vector<ZanGfxVertex> all;
  for (const ZanGfxRecord& record : GfxNullRecords()) {
    if (record.kind == EGfxRecord::Draw) {
      all.insert(all.end(), record.vertices.begin(), record.vertices.end());
    }
  }
  return all;
}

// Twice the signed area on the screen (y down): positive for clockwise corners.
float ScreenArea(const ZanGfxVertex* t) {
  // For the corners (25, 75), (50, 25), (75, 75) this gives 25 * 0 - 50 * (-50) = 2500, so that
  // triangle is clockwise and counts as front-facing in the tests below.
  return (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
}

// Adds ready-made meshes and a camera to the device fixture. Nothing here sets a transform unless
// Camera is called, so a test without it works directly in clip space.
class FixedFunctionTest : public GfxDeviceTest {
protected:
  // One triangle in view of identity transforms, every corner with the same normal.
  std::unique_ptr<ID3DXMesh> Triangle(float nx, float ny, float nz) {
    // Six floats per vertex, position then normal, matching the vertex format passed below. Under
    // identity transforms the corners land on (25, 75), (50, 25) and (75, 75) of the 100x100
    // viewport, wholly inside it and clockwise, so clipping adds no vertices and default culling
    // keeps the triangle.
    std::vector<float> v;
    for (const auto& [x, y] : {std::pair{-0.5f, -0.5f}, {0.0f, 0.5f}, {0.5f, -0.5f}}) {
      v.insert(v.end(), {x, y, 0.5f, nx, ny, nz});
    }
    return std::make_unique<ID3DXMesh>(Device(), D3DFVF_XYZ | D3DFVF_NORMAL, v,
                                       std::vector<uint16_t>{0, 1, 2});
  }

  // Builds the sphere and returns a clone whose format also has texture coordinates; the first
  // mesh is released on return. The checks are EXPECT and not ASSERT because a fatal assertion
  // needs a function that returns void.
  std::unique_ptr<ID3DXMesh> Sphere(float radius, UINT slices, UINT stacks) {
    std::unique_ptr<ID3DXMesh> sphere;
    std::unique_ptr<ID3DXMesh> clone;
    EXPECT_EQ(D3DXCreateSphere(Device(), radius, slices, stacks, &sphere, nullptr), D3D_OK);
    EXPECT_EQ(sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1,
                                   Device(), &clone),
              D3D_OK);
    return clone;
  }

  // Sets a left-handed view and a 45 degree projection with aspect 1, which suits the square
  // viewport. The near plane is 1 unit from the eye and the far plane 100; the EyeTest cases
  // depend on that near distance. A failed ASSERT leaves this function only, and the calling test
  // goes on.
  void Camera(const D3DXVECTOR3& eye, const D3DXVECTOR3& at = {0, 0, 0}) {
    const D3DXVECTOR3 up{0, 1, 0};
    D3DXMATRIX view{};
    D3DXMATRIX projection{};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, std::numbers::pi_v<float> / 4, 1, 1, 100);
    ASSERT_EQ(Device()->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    ASSERT_EQ(Device()->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
  }
};

// One state to look at: how to read it from a device and the value it must have both on a fresh
// device and after a Reset.
struct DefaultCase {
  const char* name;
  std::function<DWORD(IDirect3DDevice9*)> read;
  DWORD expected;
};

class DefaultStateTest : public FixedFunctionTest,
                         public ::testing::WithParamInterface<DefaultCase> {};

// The states start at Direct3D's defaults, and start there again after a Reset.
TEST_P(DefaultStateTest, StartsAtDirect3DsDefault) {
  EXPECT_EQ(GetParam().read(Device()), GetParam().expected);
  // 7 differs from every expected value in the table, so a state written here that survived the
  // Reset would fail the second check. Which case is running makes no difference: the same states
  // are overwritten each time.
  for (const auto state : {D3DRS_ZENABLE, D3DRS_CULLMODE, D3DRS_LIGHTING, D3DRS_ZWRITEENABLE}) {
    Device()->SetRenderState(state, 7);
  }
  Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, 7);
  Device()->SetTextureStageState(0, D3DTSS_ALPHAARG1, 7);
  Device()->SetSamplerState(0, D3DSAMP_MAXANISOTROPY, 7);
  // Reset takes a pointer to non-const parameters, so it gets a local copy of the current ones.
  // The back buffer keeps its size and only the states should change.
  D3DPRESENT_PARAMETERS params = Device()->GetPresentParameters();
  ASSERT_EQ(Device()->Reset(&params), D3D_OK);
  EXPECT_EQ(GetParam().read(Device()), GetParam().expected);
}

DWORD RenderState(IDirect3DDevice9* device, D3DRENDERSTATETYPE state) {
  // 99 is none of the expected defaults, so a getter that failed without writing would show up as
  // a mismatch. StageState and the anisotropy case use the same marker.
  DWORD value = 99;
  device->GetRenderState(state, &value);
  return value;
}

DWORD StageState(IDirect3DDevice9* device, D3DTEXTURESTAGESTATETYPE type, DWORD stage = 0) {
  DWORD value = 99;
  device->GetTextureStageState(stage, type, &value);
  return value;
}

// The depth case expects 0 because the fixture creates its device without an automatic depth
// buffer, and Direct3D 9 takes the default of D3DRS_ZENABLE from that choice.
INSTANTIATE_TEST_SUITE_P(
    States, DefaultStateTest,
    ::testing::Values(
        DefaultCase{"cull", [](auto* d) { return RenderState(d, D3DRS_CULLMODE); }, D3DCULL_CCW},
        DefaultCase{"lighting", [](auto* d) { return RenderState(d, D3DRS_LIGHTING); }, 1},
        DefaultCase{"depth without a depth buffer",
                    [](auto* d) { return RenderState(d, D3DRS_ZENABLE); }, 0},
        DefaultCase{"depth writes", [](auto* d) { return RenderState(d, D3DRS_ZWRITEENABLE); }, 1},
        DefaultCase{"fill", [](auto* d) { return RenderState(d, D3DRS_FILLMODE); }, D3DFILL_SOLID},
        DefaultCase{"alpha op", [](auto* d) { return StageState(d, D3DTSS_ALPHAOP); },
                    D3DTOP_SELECTARG1},
        DefaultCase{"alpha arg 1", [](auto* d) { return StageState(d, D3DTSS_ALPHAARG1); },
                    D3DTA_TEXTURE},
        DefaultCase{"alpha arg 2", [](auto* d) { return StageState(d, D3DTSS_ALPHAARG2); },
                    D3DTA_CURRENT},
        // Later stages are off, their arguments as at stage 0.
        DefaultCase{"stage 1 alpha op", [](auto* d) { return StageState(d, D3DTSS_ALPHAOP, 1); },
                    D3DTOP_DISABLE},
        DefaultCase{"stage 1 alpha arg 1",
                    [](auto* d) { return StageState(d, D3DTSS_ALPHAARG1, 1); }, D3DTA_TEXTURE},
        DefaultCase{"stage 1 alpha arg 2",
                    [](auto* d) { return StageState(d, D3DTSS_ALPHAARG2, 1); }, D3DTA_CURRENT},
        DefaultCase{"anisotropy",
                    [](auto* d) {
                      DWORD value = 99;
                      d->GetSamplerState(0, D3DSAMP_MAXANISOTROPY, &value);
                      return value;
                    },
                    1}),
    ZanNameFromLabel{});

TEST_F(FixedFunctionTest, CapsReachTwentyFourBitIndicesAndTheHookLowersThem) {
  D3DCAPS9 caps{};
  ASSERT_EQ(m_pD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_EQ(caps.MaxVertexIndex, 0xFFFFFFu);
  // The ordinal 5 is there to be ignored: the caps come back with 0, the adapter asked for, while
  // the texture height 32 and the vertex index 9901 come from the hook.
  const D3DCAPS9 low{D3DDEVTYPE_HAL, 5, 0, 64, 32, 9901};
  GfxSetCapsForTests(&low);
  ASSERT_EQ(m_pD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_EQ(caps.MaxVertexIndex, 9901u);
  EXPECT_EQ(caps.MaxTextureHeight, 32u);
  EXPECT_EQ(caps.AdapterOrdinal, 0u);
  // Drops the lowered caps while the same D3D object stays in use, so the next query must report
  // the full texture width again instead of 64.
  GfxResetForTests();
  ASSERT_EQ(m_pD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_EQ(caps.MaxTextureWidth, 16384u);
}

TEST_F(FixedFunctionTest, RenderTargetSetsTheViewportToItsSize) {
  std::unique_ptr<IDirect3DTexture9> target;
  ASSERT_EQ(Device()->CreateTexture(40, 30, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &target),
            D3D_OK);
  // An offset and a size that match neither target, so the checks below can only pass if
  // SetRenderTarget itself replaces the viewport.
  const D3DVIEWPORT9 small{5, 5, 10, 10, 0, 1};
  ASSERT_EQ(Device()->SetViewport(&small), D3D_OK);
  ASSERT_EQ(Device()->SetRenderTarget(target.get()), D3D_OK);
  D3DVIEWPORT9 viewport{};
  Device()->GetViewport(&viewport);
  EXPECT_EQ(viewport.X, 0u);
  EXPECT_EQ(viewport.Width, 40u);
  EXPECT_EQ(viewport.Height, 30u);
  // A null target means the back buffer again, and its full 100 pixels of width come back rather
  // than the small viewport set earlier.
  ASSERT_EQ(Device()->SetRenderTarget(nullptr), D3D_OK);
  Device()->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 100u);
}

TEST_F(FixedFunctionTest, LightsAreDirectionalAndAnUnsetOneIsTheDefault) {
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_POINT;
  EXPECT_EQ(Device()->SetLight(0, &light), D3DERR_INVALIDCALL);
  EXPECT_EQ(Device()->GetLight(3, &light), D3DERR_INVALIDCALL);
  // Slot 3 has no light yet, which is why GetLight has just failed. Enabling it creates the
  // default light, a white directional one shining along +z, and from then on GetLight succeeds.
  ASSERT_EQ(Device()->LightEnable(3, TRUE), D3D_OK);
  ASSERT_EQ(Device()->GetLight(3, &light), D3D_OK);
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(light.Diffuse.r, 1.0f);
  EXPECT_EQ(light.Direction.z, 1.0f);
  BOOL enabled = FALSE;
  ASSERT_EQ(Device()->GetLightEnable(3, &enabled), D3D_OK);
  EXPECT_EQ(enabled, TRUE);
}

// The camera above and in front of the origin puts the origin at the centre of the 100x100
// viewport, +x to its left and +y above it.
TEST_F(FixedFunctionTest, PointsLandOnTheirHandWorkedPixels) {
  Camera({0, 3, 7});
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  ID3DXMesh mesh(Device(), D3DFVF_XYZ, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
  GfxNullRecords().clear();
  ASSERT_EQ(mesh.DrawSubset(0), D3D_OK);
  const std::vector<ZanGfxVertex> drawn = DrawnVertices();
  ASSERT_EQ(drawn.size(), 3u);
  // The eye is sqrt(58) = 7.616 from the origin and the projection scale is 1 / tan(22.5 degrees)
  // = 2.414. The corner at x = 1 moves by 50 * 2.414 / 7.616 = 15.85 pixels, from 50 to 34.15. The
  // corner at y = 1 has height 7 / 7.616 = 0.919 and depth 7.616 - 3 / 7.616 = 7.222 in view
  // space, so it moves by 50 * 2.414 * 0.919 / 7.222 = 15.36, to 34.64.
  const float expected[3][2] = {{50, 50}, {34.150f, 50}, {50, 34.637f}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(drawn[i].x, expected[i][0], 0.01) << "corner " << i;
    EXPECT_NEAR(drawn[i].y, expected[i][1], 0.01) << "corner " << i;
    EXPECT_EQ(drawn[i].r, 255);
  }
}

// One set of inputs to the lighting formula and the 8-bit colour it must give. The normal is in
// model space and scale is a uniform world scale.
struct LightCase {
  const char* name;
  D3DXVECTOR3 normal;
  float scale;
  D3DCOLORVALUE emissive;
  D3DCOLORVALUE lightAmbient;
  uint8_t r, g, b;
};

class LightingTest : public FixedFunctionTest, public ::testing::WithParamInterface<LightCase> {};

// Emissive + material ambient x (ambient state + light ambient) + material diffuse x light
// diffuse x max(0, n . -direction), clamped; the light shines along +z with diffuse
// (0.8, 0.6, 0.4), the ambient state is (16, 32, 48).
TEST_P(LightingTest, ColourFollowsTheFixedFunctionFormula) {
  const LightCase& c = GetParam();
  D3DXMATRIX world{};
  // At scale 2 the corners reach x and y of 1 and z = 1, exactly the edge of clip space, so
  // clipping still leaves three vertices.
  D3DXMatrixScaling(&world, c.scale, c.scale, c.scale);
  Device()->SetTransform(D3DTS_WORLD, &world);
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Device()->SetRenderState(D3DRS_AMBIENT, 0x00102030);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {0.8f, 0.6f, 0.4f, 1};
  light.Ambient = c.lightAmbient;
  // Length 2 on purpose: the expected colours hold only if the direction is normalised before the
  // dot product.
  light.Direction = {0, 0, 2};
  ASSERT_EQ(Device()->SetLight(0, &light), D3D_OK);
  ASSERT_EQ(Device()->LightEnable(0, TRUE), D3D_OK);
  const D3DMATERIAL9 material{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, c.emissive, 0};
  ASSERT_EQ(Device()->SetMaterial(&material), D3D_OK);
  GfxNullRecords().clear();
  ASSERT_EQ(Triangle(c.normal.x, c.normal.y, c.normal.z)->DrawSubset(0), D3D_OK);
  const std::vector<ZanGfxVertex> drawn = DrawnVertices();
  ASSERT_EQ(drawn.size(), 3u);
  // All corners share one normal and one material, so the first stands for the other two.
  EXPECT_EQ(drawn[0].r, c.r);
  EXPECT_EQ(drawn[0].g, c.g);
  EXPECT_EQ(drawn[0].b, c.b);
  EXPECT_EQ(drawn[0].a, 255);
}

// Facing gives red 0.8 * 255 + 16 = 220. At 45 degrees the diffuse part shrinks by 0.7071, so 144
// + 16 = 160. A light ambient of 0.2 adds 51, so 16 becomes 67. In the saturated case red would be
// 127.5 + 220 and stops at 255, while green is 51 + 185 = 236. The unnormalised and scaled cases
// must match facing, so the normal has to be brought to unit length after the world transform.
INSTANTIATE_TEST_SUITE_P(
    Lighting, LightingTest,
    ::testing::Values(LightCase{"facing", {0, 0, -1}, 1, {}, {}, 220, 185, 150},
                      LightCase{"facing unnormalised", {0, 0, -3}, 1, {}, {}, 220, 185, 150},
                      LightCase{"at 45 degrees", {0, -1, -1}, 1, {}, {}, 160, 140, 120},
                      LightCase{"grazing", {1, 0, 0}, 1, {}, {}, 16, 32, 48},
                      LightCase{"away", {0, 0, 1}, 1, {}, {}, 16, 32, 48},
                      LightCase{"light ambient too", {0, 0, 1}, 1, {}, {0.2f, 0.2f, 0.2f, 0}, 67,
                                83, 99},
                      LightCase{"saturated", {0, 0, -1}, 1, {0.5f, 0.2f, 0, 0}, {}, 255, 236, 150},
                      LightCase{"half scale", {0, 0, -1}, 0.5f, {}, {}, 220, 185, 150},
                      LightCase{"double scale", {0, 0, -1}, 2, {}, {}, 220, 185, 150}),
    ZanNameFromLabel{});

TEST_F(FixedFunctionTest, AlphaComesFromTheSelectedArgument) {
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  const D3DMATERIAL9 material{{1, 1, 1, 0.5f}, {1, 1, 1, 1}, {}, {}, 0};
  Device()->SetMaterial(&material);
  std::unique_ptr<ID3DXMesh> triangle = Triangle(0, 0, -1);
  // The records are emptied once for all three draws, so each draw owns three consecutive vertices
  // in the list read below.
  GfxNullRecords().clear();
  ASSERT_EQ(triangle->DrawSubset(0), D3D_OK);
  Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  Device()->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  ASSERT_EQ(triangle->DrawSubset(0), D3D_OK);
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  ASSERT_EQ(triangle->DrawSubset(0), D3D_OK);
  const std::vector<ZanGfxVertex> drawn = DrawnVertices();
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[0].a, 255);  // from the texture
  // 0.5 * 255 = 127.5, which is rounded up to 128 rather than cut to 127.
  EXPECT_EQ(drawn[3].a, 128);  // from the material
  EXPECT_EQ(drawn[6].a, 255);  // unlit vertices are white
  EXPECT_EQ(drawn[6].r, 255);
}

// A camera position and target, with the kinds of faces that must remain after clipping. Culling
// is off in EyeTest, so a missing kind is due to the view alone.
struct EyeCase {
  const char* name;
  D3DXVECTOR3 eye;
  D3DXVECTOR3 at;
  bool frontFacesSeen;
  bool backFacesSeen;
};

class EyeTest : public FixedFunctionTest, public ::testing::WithParamInterface<EyeCase> {};

// With depth on, every back-facing triangle comes before every front-facing one, and clipping
// keeps every corner on the viewport wherever the eye is.
TEST_P(EyeTest, BackFacingFirstAndNothingOffTheViewport) {
  Camera(GetParam().eye, GetParam().at);
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Device()->SetRenderState(D3DRS_ZENABLE, TRUE);
  std::unique_ptr<ID3DXMesh> sphere = Sphere(2.5f, 24, 12);
  GfxNullRecords().clear();
  ASSERT_EQ(sphere->DrawSubset(0), D3D_OK);
  const std::vector<ZanGfxVertex> drawn = DrawnVertices();
  ASSERT_FALSE(drawn.empty());
  for (const ZanGfxVertex& v : drawn) {
    ASSERT_TRUE(v.x >= 0 && v.x <= 100 && v.y >= 0 && v.y <= 100) << v.x << ", " << v.y;
  }
  int front = 0;
  int back = 0;
  // The vertices form a plain triangle list, so each step of three is one triangle, including the
  // pieces that clipping makes.
  for (size_t i = 0; i < drawn.size(); i += 3) {
    const float area = ScreenArea(&drawn[i]);
    // The area is in square pixels. So close to zero its sign may be only rounding, and counting
    // it could break the order check for no reason.
    if (std::fabs(area) < 1e-3f) {
      continue;  // a sliver left by clipping
    }
    if (area > 0) {
      ++front;
    } else {
      ASSERT_EQ(front, 0) << "a back-facing triangle after a front-facing one at " << i;
      ++back;
    }
  }
  EXPECT_EQ(front > 0, GetParam().frontFacesSeen);
  EXPECT_EQ(back > 0, GetParam().backFacesSeen);
}

// From (0, 0, 3) the part of the radius 2.5 sphere that faces the eye has z above 6.25 / 3 =
// 2.083, less than 1 unit ahead, so the near plane at z = 2 removes it all. Looking towards (2, 0,
// 0) tilts that plane: the sphere point (1.2, 0, 2.19) is then about 1.34 deep, and some front
// faces stay. The inside case has its eye about 1.1 from the centre, well within the sphere.
INSTANTIATE_TEST_SUITE_P(Eyes, EyeTest,
                         ::testing::Values(EyeCase{"outside", {0, 3, 7}, {}, true, true},
                                           EyeCase{"inside", {0, 0.5f, 1}, {}, false, true},
                                           // Looking at the centre, the near plane takes the
                                           // whole of the outside in view away.
                                           EyeCase{"cut by the near plane", {0, 0, 3}, {}, false,
                                                   true},
                                           EyeCase{"cut looking aside", {0, 0, 3}, {2, 0, 0}, true,
                                                   true}),
                         ZanNameFromLabel{});

TEST_F(FixedFunctionTest, DefaultCullingKeepsOnlyTheOutsideOfASphere) {
  Camera({0, 3, 7});
  std::unique_ptr<ID3DXMesh> sphere = Sphere(2.5f, 24, 12);
  GfxNullRecords().clear();
  ASSERT_EQ(sphere->DrawSubset(0), D3D_OK);
  const std::vector<ZanGfxVertex> drawn = DrawnVertices();
  ASSERT_FALSE(drawn.empty());
  // The sphere fits the view, about 19 degrees to each side against the 22.5 available, so the
  // lower triangle count comes from culling and not from clipping.
  EXPECT_LT(drawn.size() / 3, sphere->GetNumFaces());
  for (size_t i = 0; i < drawn.size(); i += 3) {
    EXPECT_GT(ScreenArea(&drawn[i]), 0) << "triangle " << i / 3;
  }
}

// A named change that puts a NaN into one setting of a device which is otherwise ready to draw.
struct NanCase {
  const char* name;
  std::function<void(IDirect3DDevice9*)> spoil;
};

class NanTest : public FixedFunctionTest, public ::testing::WithParamInterface<NanCase> {};

TEST_P(NanTest, NonFiniteSettingsDrawNothing) {
  Camera({0, 3, 7});
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1, 1, 1, 1};
  light.Direction = {-1, -0.3f, -1};
  Device()->SetLight(0, &light);
  Device()->LightEnable(0, TRUE);
  const D3DMATERIAL9 material{{1, 1, 1, 1}, {1, 1, 1, 1}, {}, {}, 0};
  Device()->SetMaterial(&material);
  // Must come after the set-up: the light case reads light 0 back, and the view and projection
  // cases spoil the matrices that Camera has set.
  GetParam().spoil(Device());
  std::unique_ptr<ID3DXMesh> sphere = Sphere(2.5f, 12, 6);
  GfxNullRecords().clear();
  // The draw still reports success; bad settings lead to an empty result and not to an error code.
  EXPECT_EQ(sphere->DrawSubset(0), D3D_OK);
  EXPECT_TRUE(DrawnVertices().empty());
}

// Reads the matrix first so that one element alone becomes NaN and the rest stays usable. The
// world scale case spoils the whole diagonal instead.
void SpoilTransform(IDirect3DDevice9* device, D3DTRANSFORMSTATETYPE type) {
  D3DXMATRIX m{};
  device->GetTransform(type, &m);
  m.m[1][1] = kNaN;
  device->SetTransform(type, &m);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NanTest,
    ::testing::Values(NanCase{"world", [](auto* d) { SpoilTransform(d, D3DTS_WORLD); }},
                      NanCase{"view", [](auto* d) { SpoilTransform(d, D3DTS_VIEW); }},
                      NanCase{"projection", [](auto* d) { SpoilTransform(d, D3DTS_PROJECTION); }},
                      NanCase{"world scale",
                              [](auto* d) {
                                D3DXMATRIX m{};
                                D3DXMatrixScaling(&m, kNaN, kNaN, kNaN);
                                d->SetTransform(D3DTS_WORLD, &m);
                              }},
                      NanCase{"light direction",
                              [](auto* d) {
                                D3DLIGHT9 light{};
                                d->GetLight(0, &light);
                                light.Direction.y = kNaN;
                                d->SetLight(0, &light);
                              }},
                      NanCase{"material", [](auto* d) {
                                const D3DMATERIAL9 m{{kNaN, 1, 1, 1}, {1, 1, 1, 1}, {}, {}, 0};
                                d->SetMaterial(&m);
                              }}),
    ZanNameFromLabel{});

// Input for one triangle near the limit of float, about 3.4e38. Each value is finite, but 3e38 -
// (-3e38) is too large and becomes infinity.
struct HugeCase {
  const char* name;
  // Three corners of x, y, z, u, v.
  std::vector<float> vertices;
  // Turns on wrapping of u, so that the u differences are worked out as well as the positions.
  bool wrap;
};

class HugeValueTest : public FixedFunctionTest, public ::testing::WithParamInterface<HugeCase> {};

// Finite data whose differences overflow while the triangle is cut or wrapped: whatever is
// drawn has finite corners.
TEST_P(HugeValueTest, NothingNonFiniteIsDrawn) {
  // The first case winds counter-clockwise, so default culling would drop it and its overflow
  // would go untested.
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  Device()->SetRenderState(D3DRS_WRAP0, GetParam().wrap ? D3DWRAPCOORD_0 : 0);
  ID3DXMesh mesh(Device(), D3DFVF_XYZ | D3DFVF_TEX1, GetParam().vertices, {0, 1, 2});
  GfxNullRecords().clear();
  ASSERT_EQ(mesh.DrawSubset(0), D3D_OK);
  // An empty result passes too: dropping such a triangle is as acceptable as cutting it into
  // finite pieces.
  for (const ZanGfxVertex& v : DrawnVertices()) {
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) &&
                std::isfinite(v.v))
        << v.x << ", " << v.y << ", " << v.u << ", " << v.v;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Triangles, HugeValueTest,
    ::testing::Values(HugeCase{"across both sides",
                               {3e38f, 0, 0.5f, 0, 0, -3e38f, 0.5f, 0.5f, 0, 0, -3e38f, -0.5f,
                                0.5f, 0, 0},
                               false},
                      HugeCase{"u far apart wrapped",
                               {-0.5f, -0.5f, 0.5f, 3e38f, 0, 0, 0.5f, 0.5f, -3e38f, 0, 0.5f,
                                -0.5f, 0.5f, 3e38f, 1},
                               true}),
    ZanNameFromLabel{});

// u runs the short way round from 0.9 to 0.1; as SDL cannot repeat a texture the triangle is
// cut where it crosses u = 1 and every piece keeps u within 0..1.
TEST_F(FixedFunctionTest, WrappingTakesTheShortWayAndSplitsAtTheSeam) {
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  ID3DXMesh mesh(Device(), D3DFVF_XYZ | D3DFVF_TEX1,
                 {-0.5f, -0.5f, 0.5f, 0.9f, 0, 0, 0.5f, 0.5f, 0.1f, 0, 0.5f, -0.5f, 0.5f, 0.5f, 1},
                 {0, 1, 2});
  GfxNullRecords().clear();
  ASSERT_EQ(mesh.DrawSubset(0), D3D_OK);
  // Without wrapping the triangle stays whole, so the extra vertices of the second draw come from
  // D3DRS_WRAP0 alone.
  ASSERT_EQ(DrawnVertices().size(), 3u);
  Device()->SetRenderState(D3DRS_WRAP0, D3DWRAPCOORD_0);
  GfxNullRecords().clear();
  ASSERT_EQ(mesh.DrawSubset(0), D3D_OK);
  const std::vector<ZanGfxVertex> drawn = DrawnVertices();
  ASSERT_GE(drawn.size(), 6u);
  bool nearOne = false;
  bool nearZero = false;
  for (const ZanGfxVertex& v : drawn) {
    EXPECT_TRUE(v.u >= 0 && v.u <= 1) << v.u;
    // Nothing of the long way round (0.2 .. 0.8 in between) is left.
    EXPECT_TRUE(v.u >= 0.9f - 1e-5f || v.u <= 0.1f + 1e-5f || v.u == 0.5f) << v.u;
    nearOne |= v.u > 0.99f;
    nearZero |= v.u < 0.01f;
  }
  // One piece has to end at u = 1 and another to start at u = 0, which shows that the cut lies on
  // the seam itself.
  EXPECT_TRUE(nearOne && nearZero);
}

TEST_F(FixedFunctionTest, LostDeviceDrawsNothing) {
  // Built before the loss, so the draw is the mesh's first use of a lost device.
  std::unique_ptr<ID3DXMesh> triangle = Triangle(0, 0, -1);
  Device()->SimulateDeviceLoss(2);
  GfxNullRecords().clear();
  EXPECT_EQ(triangle->DrawSubset(0), D3DERR_DEVICELOST);
  EXPECT_TRUE(DrawnVertices().empty());
}

TEST_F(FixedFunctionTest, SceneOnASurfaceTakesItsViewportAndGivesTheWholeTargetBack) {
  std::unique_ptr<IDirect3DTexture9> target;
  ASSERT_EQ(Device()->CreateTexture(40, 30, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &target),
            D3D_OK);
  std::unique_ptr<ID3DXRenderToSurface> rts;
  ASSERT_EQ(D3DXCreateRenderToSurface(Device(), 40, 30, D3DFMT_A8R8G8B8, TRUE, D3DFMT_D24S8, &rts),
            D3D_OK);
  // Made from a raw pointer to the texture, which is declared earlier and so outlives the surface.
  IDirect3DSurface9 surface(target.get());
  const D3DVIEWPORT9 part{0, 0, 20, 10, 0, 1};
  GfxInjectFault("RenderToSurfaceBeginScene", D3DERR_DEVICELOST, 1);
  // A failed begin must not leave a scene open, or the second call with the same arguments could
  // not succeed.
  EXPECT_EQ(rts->BeginScene(&surface, &part), D3DERR_DEVICELOST);
  ASSERT_EQ(rts->BeginScene(&surface, &part), D3D_OK);
  D3DVIEWPORT9 viewport{};
  Device()->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 20u);
  EXPECT_EQ(viewport.Height, 10u);
  // There is no depth buffer to clear.
  GfxNullRecords().clear();
  EXPECT_EQ(Device()->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0xFF000000, 1, 0), D3D_OK);
  EXPECT_TRUE(GfxNullRecords().empty());
  GfxInjectFault("RenderToSurfaceEndScene", E_FAIL, 1);
  // A failed end leaves the scene open, so EndScene can be called again. The viewport is checked
  // only after the call that succeeds.
  EXPECT_EQ(rts->EndScene(0), E_FAIL);
  ASSERT_EQ(rts->EndScene(0), D3D_OK);
  Device()->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 100u);
  EXPECT_EQ(viewport.Height, 100u);
}

}  // namespace
