#include "shell/state/StateMedia.h"

#include "app/kel/ImageMgr.h"
#include "app/kel/ZanKel.h"
#include "shell/game/EngineSeams.h"

namespace {

constexpr const char* kSeparator = "_";

}  // namespace

int LoadMediaFolder(EMediaKind kind, CZanRezDir* folder, const char* prefix) {
  switch (kind) {
    case EMediaKind::Images:
      return g_ZanKel.m_pImageMgr != nullptr
                 ? g_ZanKel.m_pImageMgr->LoadFromRezDir(folder, prefix, kSeparator)
                 : 0;
    case EMediaKind::Sounds:
      return SeamLoadMedia(ESeamMedia::Sounds, folder, prefix);
    case EMediaKind::Anis:
      return SeamLoadMedia(ESeamMedia::Anis, folder, prefix);
  }
  return 0;
}

int ReloadImageFolder(CZanRezDir* folder, const char* prefix) {
  return g_ZanKel.m_pImageMgr != nullptr
             ? g_ZanKel.m_pImageMgr->ReloadFromRezDir(folder, prefix, kSeparator)
             : 0;
}

int RemoveMediaByPrefix(const char* prefix) {
  const int images =
      g_ZanKel.m_pImageMgr != nullptr ? g_ZanKel.m_pImageMgr->RemoveByPrefix(prefix) : 0;
  return images + SeamRemoveMediaByPrefix(prefix);
}
