/*
 * Passes a state's media folders to the image, sound and ani managers of the sprite library and
 * takes them out again by prefix. A manager that does not exist counts as 0 items, so these calls
 * also work while the library is only partly up.
 */
#include "shell/state/StateMedia.h"

#include "app/kel/AniMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"

namespace {

// Shared by loading and reloading, so that a reload forms the same names as the first load.
constexpr const char* kSeparator = "_";

}  // namespace

int LoadMediaFolder(EMediaKind kind, CZanRezDir* folder, const char* prefix) {
  switch (kind) {
    case EMediaKind::Images:
      return g_ZanKel.m_pImageMgr != nullptr
                 ? g_ZanKel.m_pImageMgr->LoadFromRezDir(folder, prefix, kSeparator)
                 : 0;
    case EMediaKind::Sounds:
      return g_ZanKel.m_pSoundMgr != nullptr
                 ? g_ZanKel.m_pSoundMgr->LoadFromRezDir(folder, prefix, kSeparator)
                 : 0;
    case EMediaKind::Anis:
      return g_ZanKel.m_pAniMgr != nullptr
                 ? g_ZanKel.m_pAniMgr->LoadFromRezDir(folder, prefix, kSeparator)
                 : 0;
  }
  // Reached only by a kind outside the three cases.
  return 0;
}

int ReloadImageFolder(CZanRezDir* folder, const char* prefix) {
  return g_ZanKel.m_pImageMgr != nullptr
             ? g_ZanKel.m_pImageMgr->ReloadFromRezDir(folder, prefix, kSeparator)
             : 0;
}

// The prefix must be the one given at loading. The result adds up all three managers: 4 images, 2
// sounds and no anis give 6.
int RemoveMediaByPrefix(const char* prefix) {
  const int images =
      g_ZanKel.m_pImageMgr != nullptr ? g_ZanKel.m_pImageMgr->RemoveByPrefix(prefix) : 0;
  const int sounds =
      g_ZanKel.m_pSoundMgr != nullptr ? g_ZanKel.m_pSoundMgr->RemoveByPrefix(prefix) : 0;
  const int anis = g_ZanKel.m_pAniMgr != nullptr ? g_ZanKel.m_pAniMgr->RemoveByPrefix(prefix) : 0;
  return images + sounds + anis;
}
