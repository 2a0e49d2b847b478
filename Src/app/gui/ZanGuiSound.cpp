#include "app/gui/ZanGuiKelSprite.h"

#include "app/kel/ZanKel.h"

void ZanGuiPlaySound(CZanKel* kel, const char* name) {
  if (kel == nullptr) {
    return;
  }
}
