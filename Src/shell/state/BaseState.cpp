/*
 * Gives the game's screens their shared life cycle. Init finds the archive folder named after the
 * state and loads its images, sounds and anis under that name as prefix; Term removes them by the
 * same prefix. In between, Update calls Render, which draws one frame from the sprite library's
 * global managers. The state's id is the key to all of this, since the name, the folder and the
 * prefix come from it.
 */
#include "shell/state/BaseState.h"

#include <string>

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/log/ZanMissingItems.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "shell/kel/DisplayModes.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/state/FpsOverlay.h"
#include "shell/state/StateMedia.h"
#include "shell/state/StateTable.h"

namespace {

struct MediaFolder {
  const char* folder;
  EMediaKind kind;
  const char* missing;
};

constexpr MediaFolder kMediaFolders[] = {
    {"IMAGES", EMediaKind::Images,
     "Images sub-folder not found for %s state. 0 image sets added\n"},
    {"SOUNDS", EMediaKind::Sounds, "Sounds sub-folder not found for %s state. 0 sounds added\n"},
    {"ANIS", EMediaKind::Anis, "Anis sub-folder not found for %s state. 0 anis added\n"},
};

// Tried in this order, so a PCX is taken before a PNG of the same name.
constexpr const char* kBackgroundTypes[] = {"PCX", "JPG", "PNG", "JP2", "ZNM"};

// The play state's pause screen and its developer hide-all toggle: only the render sprites (the
// eye deder) stay in sight.
void HideAllButRenderSprites() {
  constexpr int32_t kRenderSpriteId = 8601;
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  // The walk keeps its position in the manager, so nothing inside the loop may start another walk.
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    if (d->m_nId != kRenderSpriteId) {
      d->m_dwVisualFlags |= CVisual::kHidden;
    }
  }
}

}  // namespace

bool CBaseState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  Reset();
  // Must be set before GetStateName is used below, which looks the name up by this id.
  m_nId = id;
  m_nA = a;
  m_nB = b;
  // Kept because Term reads the kKeepMedia bit from it.
  m_nC = c;
  CZanRezDir* root = g_RezMgr.GetRoot();
  m_pFolder = root != nullptr ? root->FindDir(GetStateName()) : nullptr;
  if (m_pFolder == nullptr) {
    DebugPrintf("WARNING - Can't get rez dir for %s state!\n", GetStateName());
  }
  if ((c & kNoMediaLoad) == 0 && m_pFolder != nullptr) {
    LoadMedia();
  }
  // A missing folder is only logged; the state still starts, without media.
  return true;
}

void CBaseState::LoadMedia() {
  for (const MediaFolder& media : kMediaFolders) {
    CZanRezDir* folder = m_pFolder->FindDir(media.folder);
    if (folder == nullptr) {
      DebugPrintf(media.missing, GetStateName());
      continue;
    }
    LoadMediaFolder(media.kind, folder, GetStateName());
  }
}

void CBaseState::Term() {
  // Uses the name and m_nC, so it comes before the Reset at the end.
  if (IsKelUp() && (m_nC & kKeepMedia) == 0) {
    RemoveMediaByPrefix(GetStateName());
  }
  ReleaseFpsOverlay();
  m_pFolder = nullptr;
  Reset();
}

bool CBaseState::Update() {
  Render();
  return true;
}

bool CBaseState::OnScreenChange() { return true; }

bool CBaseState::ReloadImages() {
  if (m_pFolder != nullptr) {
    if (CZanRezDir* images = m_pFolder->FindDir("IMAGES")) {
      ReloadImageFolder(images, GetStateName());
    }
  }
  return true;
}

bool CBaseState::PreRePaint() { return true; }

bool CBaseState::OnRePaint(int) { return true; }

void CBaseState::Render() {
  if (!IsKelUp() || g_bDisplayChanging) {
    return;
  }
  BeginKelFrame();
  g_ZanKel.m_pDynamicMgr->Update(true);
  // Follows the sprite update, so the flags are set on the sprites as they are about to be drawn.
  // Nothing here clears them again when the pause ends.
  if (g_bPauseScreen || g_bHideAllSprites) {
    HideAllButRenderSprites();
  }
  DrawKelPages();
  // The high bit of the key state means that the key is down now.
  const bool shift = (GetAsyncKeyState(VK_LSHIFT) & 0x8000) != 0 ||
                     (GetAsyncKeyState(VK_RSHIFT) & 0x8000) != 0;
  // The developer's shift key shows the strip even while g_bShowFps is off. The empty text and the
  // null both add nothing to the line.
  if (g_bDevMode && shift) {
    DrawFpsOverlay("");
  } else if (g_bShowFps) {
    DrawFpsOverlay(nullptr);
  }
  EndKelFrame();
}

const char* CBaseState::GetStateName() const { return GetStateNameOf(m_nId); }

bool CBaseState::SetBackground(const char* name, int page) {
  if (m_pFolder == nullptr || name == nullptr) {
    return false;
  }
  const std::string text = name;
  // "SCREENS\" takes 8 characters, so 55 more and the closing NUL make exactly 64.
  if (text.size() > kMaxBackgroundName) {
    DebugPrintf("Background name %s is too long\n", name);
    return false;
  }
  const std::string path = "SCREENS\\" + text;
  CZanRezItem* item = nullptr;
  for (const char* type : kBackgroundTypes) {
    item = m_pFolder->FindItemByPath((path + "." + type).c_str());
    if (item != nullptr) {
      break;
    }
  }
  CPageMgr* pages = g_ZanKel.m_pPageMgr;
  // Page 2 picks the second page; every other number picks the first.
  CVirtPage* target = pages == nullptr ? nullptr
                      : page == 2      ? pages->m_pPage2.get()
                                       : pages->m_pPage1.get();
  if (item == nullptr) {
    ZanReportMissingItem("archive", (std::string(GetStateName()) + "\\" + path).c_str());
    return false;
  }
  if (target == nullptr || !target->LoadFromRezItem(item)) {
    return false;
  }
  // Stored only after the picture has loaded, so a failed call leaves the former name in place.
  m_sBackground = text.substr(0, 128);
  return true;
}
