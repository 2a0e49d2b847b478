#include "app/gui/ZanGuiSound.h"

namespace {

ZanGuiSoundPlayer g_pSoundPlayer = nullptr;

}  // namespace

void ZanGuiSetSoundPlayer(ZanGuiSoundPlayer player) { g_pSoundPlayer = player; }

void ZanGuiPlaySound(CZanKel* kel, const char* name) {
  if (kel != nullptr && g_pSoundPlayer != nullptr) {
    g_pSoundPlayer(kel, name);
  }
}
