// The fixed-function path's cost: one planet frame (both passes of a 100 x 100-slice sphere into
// a 100 x 100 target, transform, lighting, clipping and all) beside drawing the same triangles,
// worked out once beforehand, with DrawTriangleList. At the defaults' radius 100 the camera is
// inside the sphere; the content's 2.5 shows it whole. Measured on a busy shared machine
// (SDL's software renderer, release build): content 8.5 ms a frame against 6.5 ms redrawn
// (ratio 1.3); defaults 1.5 ms against 0.09 ms, nearly all of it the faces that clipping
// throws away.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/gfx/D3DX.h"
#include "platform/gfx/D3DXMesh.h"
#include "platform/gfx/Direct3D9.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

#include "Paired.h"

namespace {

// Used for the render target and for the viewport alike, so the drawn area and the texture stay
// the same size.
constexpr int kSize = 100;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct Scene {
  Scene() {
    // The last argument 0 keeps a driver already named in the environment. The call has to come
    // before the window layer starts SDL, which reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ResetWindowLayerForTests(EWinBackend::Sdl);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "SphereBench";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "SphereBench", "Bench", WS_POPUP, 0, 0, 320, 240, nullptr,
                                  nullptr, nullptr, nullptr);
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params{};
    params.Windowed = TRUE;
    params.hDeviceWindow = window;
    d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0, &params, &device);
    device->CreateTexture(kSize, kSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                          &target);
    device->CreateTexture(256, 128, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &planet);
    D3DLOCKED_RECT locked{};
    planet->LockRect(0, &locked, nullptr, 0);
    auto* texels = static_cast<uint32_t*>(locked.pBits);
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 256; ++x) {
        // Pitch is in bytes, hence the division by 4 to step in 32-bit texels. The column lands in
        // the red byte and twice the row in the blue one: x = 255, y = 127 gives 0xFFFF00FE.
        texels[y * locked.Pitch / 4 + x] = 0xFF000000u | static_cast<uint32_t>(x << 16 | y << 1);
      }
    }
    planet->UnlockRect(0);
  }

  // Members are destroyed in reverse order, so the textures go before the device and the device
  // before the interface that made it. Keep that order when adding one.
  std::unique_ptr<IDirect3D9> d3d;
  std::unique_ptr<IDirect3DDevice9> device;
  std::unique_ptr<IDirect3DTexture9> target;
  std::unique_ptr<IDirect3DTexture9> planet;
};

// Built on the first call and shared by both benchmarks, so what one leaves set on the device is
// still there for the next.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The planet's states: its camera, light and material, depth on, no culling, u wrapping.
ZanGfxFixedState SetUpStates(IDirect3DDevice9* device) {
  // The same values go two ways: into the returned record, from which the triangles are worked out
  // beforehand, and into the device, which DrawSubset uses. A value changed on one side only would
  // make the two timed halves draw different pictures.
  ZanGfxFixedState state;
  // The eye is sqrt(9 + 49), about 7.6, from the centre. A sphere of radius 2.5 fills asin(2.5 /
  // 7.6), about 19 degrees to each side, and fits the half field of 22.5; radius 100 encloses the
  // eye.
  const D3DXVECTOR3 eye{0, 3, 7};
  const D3DXVECTOR3 at{0, 0, 0};
  const D3DXVECTOR3 up{0, 1, 0};
  D3DXMatrixLookAtLH(&state.view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&state.projection, std::numbers::pi_v<float> / 4, 1, 1, 100);
  // A quarter turn that brings the mesh's z axis, along which v runs from pole to pole, onto the
  // vertical.
  D3DXMatrixRotationX(&state.world, std::numbers::pi_v<float> / 2);
  state.viewport = D3DVIEWPORT9{0, 0, kSize, kSize, 0, 1};
  state.depth = true;
  state.cull = D3DCULL_NONE;
  state.wrapU = true;
  state.ambient = 0x00323232;
  state.material = D3DMATERIAL9{{1, 1, 1, 1}, {1, 1, 1, 1}, {}, {}, 0};
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {208.0f / 255, 208.0f / 255, 208.0f / 255, 1};
  light.Direction = {-1, -0.3f, -1};
  state.lights.push_back(light);
  device->SetTransform(D3DTS_VIEW, &state.view);
  device->SetTransform(D3DTS_PROJECTION, &state.projection);
  device->SetTransform(D3DTS_WORLD, &state.world);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_WRAP0, D3DWRAPCOORD_0);
  device->SetRenderState(D3DRS_AMBIENT, state.ambient);
  device->SetLight(0, &light);
  device->LightEnable(0, TRUE);
  device->SetMaterial(&state.material);
  return state;
}

// D3DXCreateSphere gives positions and normals only, so the sphere is cloned into a format with
// room for texture coordinates, which are then worked out from the normals.
std::unique_ptr<ID3DXMesh> PlanetMesh(IDirect3DDevice9* device, float radius) {
  std::unique_ptr<ID3DXMesh> sphere;
  std::unique_ptr<ID3DXMesh> mesh;
  D3DXCreateSphere(device, radius, 100, 100, &sphere, nullptr);
  // Three floats of position, three of normal and two of texture make 8 a vertex. The stride in
  // the loop below and in SphereFrame's mesh view relies on it.
  sphere->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, device, &mesh);
  void* data = nullptr;
  mesh->LockVertexBuffer(0, &data);
  auto* v = static_cast<float*>(data);
  for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
    float* p = v + i * 8;
    // The angle about z, from -pi to pi, becomes u from 1 down to 0: normal (0, 1, 0) gives 0.5
    // and (1, 0, 0) gives 0.25. Where the angle jumps, u jumps between 0 and 1, which is why the
    // states ask for wrapping.
    p[6] = 0.5f * (1 - std::atan2(p[3], p[4]) / std::numbers::pi_v<float>);
    // Rounding can leave a normal's z just beyond 1, where acos would return NaN; the clamp
    // prevents it. z = 1 gives v = 1, z = 0 gives 0.5 and z = -1 gives 0.
    p[7] = 1 - std::acos(std::clamp(p[5], -1.0f, 1.0f)) / std::numbers::pi_v<float>;
  }
  mesh->UnlockVertexBuffer();
  return mesh;
}

void SphereFrame(benchmark::State& state, float radius) {
  Scene& scene = TheScene();
  IDirect3DDevice9* device = scene.device.get();
  const ZanGfxFixedState states = SetUpStates(device);
  std::unique_ptr<ID3DXMesh> mesh = PlanetMesh(device, radius);
  void* vertexData = nullptr;
  void* indexData = nullptr;
  mesh->LockVertexBuffer(0, &vertexData);
  mesh->LockIndexBuffer(0, &indexData);
  const ZanGfxMeshView view{static_cast<const float*>(vertexData), mesh->GetFVF(), 8,
                            mesh->GetNumVertices(), static_cast<const uint16_t*>(indexData),
                            mesh->GetNumFaces()};
  // Worked out here, outside both timed bodies, so the second body pays for drawing alone.
  const std::vector<ZanGfxVertex> recorded = GfxFixedFunctionTriangles(states, view);
  mesh->UnlockIndexBuffer();
  mesh->UnlockVertexBuffer();
  // This counts vertices, not triangles.
  const UINT count = static_cast<UINT>(recorded.size());
  device->SetRenderTarget(scene.target.get());
  bench::RunPaired(
      state, "DrawTriangleList of the same triangles worked out beforehand",
      [&] {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        // The texture of the second pass is still bound from the frame before, so the first pass
        // has to unbind it.
        device->SetTexture(0, nullptr);
        mesh->DrawSubset(0);
        device->SetTexture(0, scene.planet.get());
        mesh->DrawSubset(0);
      },
      [&] {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        device->DrawTriangleList(nullptr, recorded.data(), count);
        device->DrawTriangleList(scene.planet.get(), recorded.data(), count);
      });
  // The device outlives this call, so the target is taken off again before the next benchmark.
  device->SetRenderTarget(nullptr);
}

void BM_SphereFrameDefaultsOverRecorded(benchmark::State& state) { SphereFrame(state, 100); }
void BM_SphereFrameContentOverRecorded(benchmark::State& state) { SphereFrame(state, 2.5f); }
BENCHMARK(BM_SphereFrameDefaultsOverRecorded)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SphereFrameContentOverRecorded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
