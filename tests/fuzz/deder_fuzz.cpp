#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/gfx/Direct3D9.h"
#include "presentation/deder/DederLogics.h"
#include "presentation/deder/DederMgr.h"
#include "support/GameplayFuzzWorld.h"
#include "support/RezFixtures.h"

namespace {

int Idle(CDynamic*) { return 0; }

void CloseWorld() {
  g_DederMgr.Clear();
  g_ZanKel.Free();
  g_RezMgr.Term();
}

// A device that holds meshes of up to 2,048 vertices (spheres of about 45 by 45): a set or a
// section that leaves a sphere at the game's 100 by 100 meets the device's refusal instead of
// building and lighting 10,000 vertices up to four times an input, while smaller ones take every
// step of the build.
constexpr DWORD kMaxVertexIndex = 2048;

// The game's root on the null backends with the eye deder's logics and pictures; it holds no
// archive of its own, so each input may open one.
void OpenWorld() {
  static bool registered = false;
  if (registered) {
    return;
  }
  OpenFuzzRoot("DederFuzz");
  D3DCAPS9 caps{};
  Direct3DCreate9(D3D_SDK_VERSION)->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
  caps.MaxVertexIndex = kMaxVertexIndex;
  GfxSetCapsForTests(&caps);
  g_ZanKel.m_pLogicMgr->Register(&DederLogic, "DederLogic", 0);
  g_ZanKel.m_pLogicMgr->Register(&DederRenderLogic, "DederRenderLogic", 0);
  g_ZanKel.m_pLogicMgr->Register(&Idle, "DoNothing", 0);
  for (int32_t frame = 0; frame <= 2; ++frame) {
    g_ZanKel.m_pImageMgr->AddEmptyImage(4, 4, "GAME_DEDER_STAR01", frame, 255);
  }
  g_ZanKel.m_pImageMgr->AddEmptyImage(8, 4, "GAME_DEDER_PLANETS", 1, 255);
  registered = true;
  std::atexit(&CloseWorld);
}

void Frames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    g_DederMgr.Update();
    g_ZanKel.m_pDynamicMgr->Update(true);
  }
}

// A section that loaded must save and load again. The buffer is made once: zeroing a quarter of
// a megabyte twice an input cost more than the save and the load.
void SaveAndReload() {
  static std::vector<uint8_t> saved(1 << 18);
  uint8_t* end = g_DederMgr.Save(saved.data(), saved.data() + saved.size());
  if (end == nullptr || g_DederMgr.Load(saved.data(), end) != end) {
    std::abort();
  }
}

}  // namespace

// The first byte splits the input: a deder file for the moon and its paths file from the bytes
// before the split, then the rest as a saved section.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) {
    return 0;
  }
  OpenWorld();
  g_dwFrameTime = 16;
  const size_t split = std::min<size_t>(data[0] * 4u, size - 1);
  const std::string text(reinterpret_cast<const char*>(data + 1), split);
  const size_t half = text.size() / 2;
  if (OpenFuzzArchive({{"DEDER/MOON/DEDER.ZNF", text.substr(0, half)},
                       {"DEDER/MOON/PATHS.ZNF", text.substr(half)}})) {
    g_DederMgr.LoadDestination(1);
    Frames(30);
    SaveAndReload();
  }
  if (g_DederMgr.Load(data + 1 + split, data + size) != nullptr) {
    Frames(30);
    SaveAndReload();
  }
  g_DederMgr.Clear();
  g_ZanKel.m_pDynamicMgr->Update(true);
  return 0;
}
