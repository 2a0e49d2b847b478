/*
 * Connects the game to the sprite library's sound table, reached through g_ZanKel.m_pSoundMgr: it
 * registers the Ogg Vorbis decoder, sets the primary buffer's format and the replay intervals, and
 * passes on the music volume. The table may be missing, so each use of it is guarded by a null
 * test. AddOggDecoder and DeleteOggDecoderObject share g_pOggVorbisDecoder, which holds the one
 * decoder object.
 */
#include "shell/sound/KelSounds.h"

#include <new>

#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "shell/common/ShellLog.h"

namespace {

struct ReplayInterval {
  const char* name;
  uint32_t ms;
};

constexpr ReplayInterval kReplayIntervals[] = {
    {"GAME_A_SHORT_SOUND", 33},
    {"GAME_LAYOUT_DEFAULT", 100},
    {"GAME_LAYOUT_DOCKED", 100},
    {"GAME_SIGNS_HIT", 500},
};

// The first sound of the table gives its format, when a device exists and that sound holds data.
bool SetPrimaryFormat(CSoundMgr* sounds) {
  return sounds != nullptr && g_ZanKel.m_pDirectSoundMgr != nullptr &&
         sounds->SetPrimaryFormatFromSound(sounds->GetFirstSound());
}

}  // namespace

bool AddOggDecoder() {
  CSoundMgr* sounds = g_ZanKel.m_pSoundMgr;
  if (sounds == nullptr) {
    return false;
  }
  // A later call reuses the object but still calls AddDecoder again.
  if (g_pOggVorbisDecoder == nullptr) {
    g_pOggVorbisDecoder = new (std::nothrow) CZanOggVorbisDecoderKel32();
  }
  return g_pOggVorbisDecoder != nullptr && sounds->AddDecoder();
}

void DeleteOggDecoderObject() {
  if (g_pOggVorbisDecoder == nullptr) {
    return;
  }
  LogPrintf("Deleting the OggVorbis decoder...\n");
  delete g_pOggVorbisDecoder;
  // Cleared so that a repeated delete returns early and AddOggDecoder can make a new object.
  g_pOggVorbisDecoder = nullptr;
}

void SetUpGlobalSounds() {
  CSoundMgr* sounds = g_ZanKel.m_pSoundMgr;
  // SetPrimaryFormat answers false for a null table, so the warning is logged before the early
  // return.
  LogPrintf(SetPrimaryFormat(sounds)
                ? "Successfully set primary audio buffer format to first sound's settings\n"
                : "WARNING - Unable to set the primary buffer format for the sounds!\n");
  if (sounds == nullptr) {
    return;
  }
  for (const ReplayInterval& interval : kReplayIntervals) {
    // A name the table lacks is skipped.
    if (CSound* sound = KelFindByName(interval.name, sounds)) {
      sound->m_dwMinInterval = interval.ms;
    }
  }
}

void SetKelMusicVolume(int32_t volume) {
  if (g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->SetMusicVolume(volume);
  }
}
