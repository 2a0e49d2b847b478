#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/kel/Ani.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelClock.h"
#include "app/kel/KelFindByName.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "support/HeadlessWindow.h"
#include "support/WavWriter.h"

namespace {

int Idle(CDynamic*) { return 0; }

struct Scene {
  CZanKel* kel = nullptr;
  CSprite* sprite = nullptr;
};

// One windowed root on the null backends with the sounds A and B and a sprite over three
// frames, for the whole run.
Scene& TheScene() {
  static Scene s_Scene = [] {
    HWND hwnd = MakeHeadlessWindow("AniFuzz", 32, 32);
    Scene scene;
    scene.kel = new CZanKel();
    if (!scene.kel->Init(hwnd, 32, 32, 32, CZanKel::kFlagWindowed, nullptr, nullptr)) {
      std::abort();
    }
    const std::vector<uint8_t> wav =
        ZanTestWav::Pcm16(1, 22050, ZanTestWav::Sine(440, 22050, 100, 2000));
    CZanDirectSoundMgr* ds = scene.kel->m_pDirectSoundMgr;
    CSoundMgr* sounds = scene.kel->m_pSoundMgr;
    for (const char* name : {"A", "B"}) {
      auto* sound = new CSound(scene.kel, sounds->GetCount());
      sound->m_pBuffer = ds->LoadWav(wav.data(), static_cast<uint32_t>(wav.size()));
      KelSetNameKey(&sound->m_Name, name);
      if (sound->m_pBuffer == nullptr || !sounds->m_Map.Add(&sound->m_Name, sound)) {
        std::abort();
      }
    }
    for (int32_t i = 1; i <= 3; ++i) {
      scene.kel->m_pImageMgr->AddEmptyImage(2, 2, "SET", i, 0);
    }
    CLogic* logic = scene.kel->m_pLogicMgr->Register(&Idle, "Idle", 0);
    scene.sprite = scene.kel->m_pDynamicMgr->CreateSprite(1, 0, 0, 0, logic);
    if (scene.sprite == nullptr) {
      std::abort();
    }
    return scene;
  }();
  return s_Scene;
}

}  // namespace

// Any bytes parsed as an ANI item, then run on a sprite for 100 steps with clock deltas taken
// from the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scene& scene = TheScene();
  CAni ani;
  if (!ani.Parse(data, size, scene.kel->m_pSoundMgr)) {
    return 0;
  }
  CSprite* sprite = scene.sprite;
  sprite->SetImageSetByName(size % 2 == 0 ? "SET" : "NONE", 1);
  sprite->m_Drawn.marker = size % 3 == 0 ? -1 : 0;
  sprite->SetAni(&ani);
  for (uint32_t i = 0; i < 100; ++i) {
    g_KelFrameDelta = size > 0 ? data[i % size] : 16;
    g_KelTime += g_KelFrameDelta;
    sprite->m_AniProg.Step();
  }
  sprite->SetAni(nullptr);
  // The manual output never finishes a sound: stopped, its instances serve the next input.
  for (const char* name : {"A", "B"}) {
    KelFindByName(name, scene.kel->m_pSoundMgr)->m_pBuffer->StopAll();
  }
  return 0;
}
