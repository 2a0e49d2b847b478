// The input is a music track's Ogg Vorbis file in the archive, played as the game plays its
// music: loaded through the decoder into a looped sound, mixed for a while on the manual audio
// output as it fades in, faded out and unloaded. Whatever the bytes, the track must leave the
// sound table once it is unloaded, so the next input is decoded afresh.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/kel/KelClock.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundState.h"
#include "support/GameplayFuzzWorld.h"
#include "support/RezFixtures.h"

namespace {

constexpr int32_t kTrack = 1;
constexpr uint32_t kFrames = 1024;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "music: %s\n", what);
    std::abort();
  }
}

void CloseWorld() {
  g_ZanKel.Free();
  g_RezMgr.Term();
  g_pOggVorbisDecoder = nullptr;
}

void OpenWorld() {
  static CZanOggVorbisDecoderKel32 s_Decoder;
  static const bool s_bOpen = [] {
    OpenFuzzRoot("MusicFuzz");
    g_pOggVorbisDecoder = &s_Decoder;
    Check(g_ZanKel.m_pSoundMgr != nullptr && g_ZanKel.m_pSoundMgr->AddDecoder(),
          "no decoder for the music");
    std::atexit(&CloseWorld);
    return true;
  }();
  (void)s_bOpen;
}

// Mixes the output for the given time, the fades moving on with it.
void Play(uint32_t ms) {
  std::vector<int16_t> out(size_t{kFrames} * 2);
  for (uint32_t passed = 0; passed < ms; passed += 100) {
    g_KelTime += 100;
    g_ZanKel.m_pDirectSoundMgr->UpdateEffects();
    if (IDirectSound* device = g_ZanKel.m_pDirectSoundMgr->GetDevice()) {
      device->PullOutput(out.data(), kFrames);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) {
    return 0;
  }
  OpenWorld();
  if (!OpenFuzzArchive(
          {{"MUSIC/PLAY1.OGG", std::string(reinterpret_cast<const char*>(data), size)}})) {
    return 0;
  }
  g_MusicPlayer.PlayMusicTrack(300, kTrack);
  Play(400);
  g_MusicPlayer.FadeOutMusicTrack(0);
  Play(100);
  g_MusicPlayer.SetCurrentTrack(0);
  g_MusicPlayer.UpdateMusicUnloadQueue();
  Check(FindGameSound(MusicTrackName(kTrack).c_str()) == nullptr, "the track stays loaded");
  g_MusicPlayer.Clear();
  return 0;
}
