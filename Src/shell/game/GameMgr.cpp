#include "shell/game/GameMgr.h"

#include "app/game/ZanDesktop.h"
#include "foundation/log/ZanLogFile.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/SystemInfo.h"
#include "platform/win32/WinQueue.h"
#include "shell/build/GameArchives.h"
#include "shell/game/DisplayModes.h"
#include "shell/game/EngineSeams.h"
#include "shell/game/GameCommands.h"
#include "shell/game/GameGlobals.h"
#include "shell/settings/GameSettings.h"
#include "shell/util/ShellLog.h"
#include "shell/util/ShellText.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/WinMessageBox.h"

CGameMgr g_GameMgr;

namespace {

struct SizeKey {
  int32_t width;
  int32_t height;
};

constexpr SizeKey kSizeKeys[] = {{1024, 768}, {1100, 800}, {1198, 800}, {1200, 800}, {1280, 800},
                                 {1366, 800}, {1424, 800}, {1424, 1024}, {1800, 1024}};

bool IsDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

std::string ExeBaseName() {
  char path[4096];
  if (GetModuleFileNameA(nullptr, path, sizeof path) == 0) {
    return kGameName;
  }
  std::string name = path;
  name = name.substr(name.find_last_of('/') + 1);
  return name.substr(0, name.find_last_of('.'));
}

}  // namespace

bool DeveloperWindowSize(int vk, int32_t* width, int32_t* height) {
  if (vk < '1' || vk > '9') {
    return false;
  }
  *width = kSizeKeys[vk - '1'].width;
  *height = kSizeKeys[vk - '1'].height;
  return true;
}

bool CGameMgr::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (CGameMgrBase::OnKeyDown(wParam, lParam)) {
    return true;
  }
  int32_t width = 0;
  int32_t height = 0;
  const bool shift = IsDown(VK_LSHIFT) || IsDown(VK_RSHIFT);
  const bool ctrl = IsDown(VK_LCONTROL) || IsDown(VK_RCONTROL);
  if (!g_bDevMode || !shift || !ctrl || !DeveloperWindowSize(static_cast<int>(wParam), &width, &height)) {
    return false;
  }
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdResizeWindow),
               MAKELPARAM(static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
  return true;
}

void CGameMgr::InitLogging() {
  const char* ini = g_sIniFile.c_str();
  g_bLogUpdates = GetPrivateProfileIntA("Internal", "LogUpdates", 0, ini) != 0;
  const bool enabled = g_bLogUpdates || g_bSpecialDebug ||
                       GetPrivateProfileIntA("Internal", "EnableLogging", 0, ini) != 0;
  if (!enabled) {
    return;
  }
  const std::string path = g_sUserDataPath + ExeBaseName() + ".log";
  std::remove(path.c_str());
  g_Log.Open(path.c_str());
  g_bLogOpen = true;
  LogPrintf("Logging initialized (with flushing)\n");
  if (g_bSpecialDebug) {
    LogPrintf("Special Debugging is ON!\n");
  }
  char module[4096];
  GetModuleFileNameA(nullptr, module, sizeof module);
  LogPrintf("Application %s started\n", module);
}

void CGameMgr::InitDesktop() {
  RECT area{};
  if (Zan_GetPrimaryDisplayWorkAreaInfo(&area)) {
    m_nWorkWidth = area.right - area.left + 1;
    m_nWorkHeight = area.bottom - area.top + 1;
  }
  m_nPaletteDisplay = 0;
}

bool CGameMgr::OpenMainRez() { return OpenMainArchive(g_sExePath); }
bool CGameMgr::OpenPartnerRez() { return OpenPartnerArchive(g_sExePath); }
bool CGameMgr::OpenLocalizeRez() { return OpenLocalizeArchive(g_sExePath); }
bool CGameMgr::OpenExtraRez() { return OpenExtraArchive(g_sExePath); }

bool CGameMgr::InitKel() {
  const bool windowed = !m_bStartFullScreen;
  const int32_t flags = 0x1080 | (windowed ? 0x200 : 0) | (g_Options.bPreLoadAllImages ? 0x800 : 0);
  LogPrintf("Initializing KEL with Flags value = %i\n", flags);
  LogPrintf("StartFullScreen = %s\n", m_bStartFullScreen ? "true" : "false");
  UpdateFullScreenDimensions();
  int32_t width = windowed ? g_nWindowWidth : g_nFullScreenWidth;
  int32_t height = windowed ? g_nWindowHeight : g_nFullScreenHeight;
  if (g_Options.bForceAspect4By3 && windowed && !g_bWindowSizedOnce) {
    HoldToFourByThree(&width, &height);
    g_nWindowWidth = width;
    g_nWindowHeight = height;
    g_bWindowSizedOnce = true;
  }
  if (!SeamStartKel(g_hWnd, windowed, width, height)) {
    LogPrintf("ERROR - Can't initialize %s must be a DX9 problem!\n", "ZanDisplayMgr");
    ShowLocalizedMessageBox("ZNS_CANTINITGRAPHICS", "ZNS_GAME_TITLE", MB_ICONERROR);
    return false;
  }
  SeamSetSoundVolume(g_Options.nEffectsVolume);
  if (g_Options.bDisableAllAudio) {
    LogPrintf("All audio is disabled.\n");
  }
  LogPrintf("KEL has been successfully initialized.\n");
  LogPrintf("Adding OggVorbis sound decoder...\n");
  return true;
}

void CGameMgr::QueryOSVersion() { g_nOSVersion = Zan_GetWindowsVersionCode(); }
