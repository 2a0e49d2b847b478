/*
 * Sends control sounds through one replaceable function pointer that is never null, since a null
 * player restores the default; playing therefore checks the root alone.
 */
#include "app/gui/ZanGuiSound.h"

#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"

namespace {

void PlayThroughSoundTable(CZanKel* kel, const char* name) {
  if (kel->m_pSoundMgr != nullptr) {
    kel->m_pSoundMgr->Play(name);
  }
}

ZanGuiSoundPlayer g_pSoundPlayer = &PlayThroughSoundTable;

}  // namespace

void ZanGuiSetSoundPlayer(ZanGuiSoundPlayer player) {
  g_pSoundPlayer = player != nullptr ? player : &PlayThroughSoundTable;
}

void ZanGuiPlaySound(CZanKel* kel, const char* name) {
  if (kel != nullptr) {
    g_pSoundPlayer(kel, name);
  }
}
