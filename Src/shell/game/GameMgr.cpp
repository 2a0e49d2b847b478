/*
 * Brings up the game's logging, desktop measurements, archives and KEL root, and reacts to keys,
 * input-method messages and display changes. InitLogging needs the ini file and user data paths to
 * be known, and has to run before InitKel for the display manager to get the log. InitKel creates
 * the display, hands it to the root, then wires up text, archives and sound. OnDisplayChange later
 * reuses the desktop measuring or the view frame, depending on whether the game is windowed.
 */
#include "shell/game/GameMgr.h"

#include "app/game/ZanDesktop.h"
#include "app/game/ZanGameState.h"
#include "app/kel/Sound.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/log/ZanMissingItems.h"
#include "foundation/string/ZanAsciiCase.h"
#include "platform/audio/DirectSound.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "graphics/text/ZanText.h"
#include "platform/win32/WinWindow.h"
#include "foundation/log/ZanLogFile.h"
#include "platform/file/FileSystem.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/SystemInfo.h"
#include "platform/win32/WinQueue.h"
#include "shell/build/GameArchives.h"
#include "shell/kel/DisplayModes.h"
#include "shell/kel/KelRoot.h"
#include "shell/sound/KelSounds.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/settings/GameSettings.h"
#include "shell/common/ShellLog.h"
#include "presentation/util/ShellText.h"
#include "shell/util/ShellMessageBox.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/WinMessageBox.h"

CGameMgr g_GameMgr;

namespace {

struct SizeKey {
  int32_t width;
  int32_t height;
};

// Indexed by digit key, '1' first, so there must be exactly nine entries in key order.
constexpr SizeKey kSizeKeys[] = {{1024, 768}, {1100, 800}, {1198, 800}, {1200, 800}, {1280, 800},
                                 {1366, 800}, {1424, 800}, {1424, 1024}, {1800, 1024}};

bool TexMemoryRanOut(const CZanDisplayMgrD3DWin& display) {
  return display.m_nTexOutOfMemory > 0 || display.m_nSurfOutOfMemory > 0 ||
         display.m_nDrawOutOfMemory > 0;
}

// Picks one of three messages: no display manager at all means an internal error, then a lack of
// texture memory is told apart from other graphics trouble.
void ReportKelFailure(const char* part, bool hadDisplay, bool outOfMemory) {
  if (!hadDisplay) {
    LogPrintf("ERROR - Can't initialize %s internal error!\n", part);
    ShowLocalizedMessageBox("ZNS_INTERNALERROR", "ZNS_GAME_TITLE", MB_ICONERROR);
  } else if (outOfMemory) {
    LogPrintf("ERROR - Can't initialize %s out of texture memory!\n", part);
    ShowLocalizedMessageBox("ZNS_OUTOFVIDEOMEMORY", "ZNS_GAME_TITLE", MB_ICONERROR);
  } else {
    LogPrintf("ERROR - Can't initialize %s must be a DX9 problem!\n", part);
    ShowLocalizedMessageBox("ZNS_CANTINITGRAPHICS", "ZNS_GAME_TITLE", MB_ICONERROR);
  }
}

// One sound card's driver cannot change a sound's playback rate.
void ReportSoundDevice(CZanDirectSoundMgr& sound) {
  // The devices are enumerated only while the name is unknown; the callback gets the manager
  // itself, and the name is read again afterwards.
  if (sound.GetDriverModuleName().empty()) {
    DirectSoundEnumerateA(&CZanDirectSoundMgr::EnumCallback, &sound);
  }
  const std::string& name = sound.GetDriverModuleName();
  if (name.empty()) {
    LogPrintf("Sound Device Name is NULL\n");
  } else {
    LogPrintf("Sound Device Name is %s\n", name.c_str());
  }
  // Either the player's option or this driver name, in whatever case, turns frequency control off.
  if (g_Options.bDisableFreqControl || ZanAsciiEqualNoCase(name, "Emu10k1m.sys")) {
    LogPrintf("Frequency control is disabled.\n");
    sound.SetNoFrequencyControl(true);
  }
}

// The display manager and its textures read items through the archives and print text through
// the text system, and log where the game does.
void WireDisplay(CZanDisplayMgrD3DWin& display) {
  display.m_pRez = &g_RezWrap;
  display.m_pText = g_pZanText;
  // Null while logging is off, so the display manager is not given a log that was never opened.
  display.m_pLog = g_bLogOpen ? &g_Log : nullptr;
  if (CZanTexMgrD3DWin* texMgr = display.GetTexMgr()) {
    texMgr->m_pRez = &g_RezWrap;
    texMgr->m_pText = g_pZanText;
  }
}

}  // namespace

std::string ExeBaseName() {
  char path[4096];
  if (GetModuleFileNameA(nullptr, path, sizeof path) == 0) {
    // Without a path the game's own name serves, so the log file still gets a usable name.
    return kGameName;
  }
  std::string name = path;
  // "/opt/play/demo.bin" becomes "demo.bin" here and "demo" below. With no slash, npos + 1 wraps
  // to 0 and the whole name stays; with no dot, nothing is cut off the end.
  name = name.substr(name.find_last_of('/') + 1);
  return name.substr(0, name.find_last_of('.'));
}

std::string LogFilePath() { return g_sUserDataPath + ExeBaseName() + ".log"; }

// Key '3' gives index 2, which is 1198 by 800. For other keys the two outputs are left untouched.
bool DeveloperWindowSize(int vk, int32_t* width, int32_t* height) {
  if (vk < '1' || vk > '9') {
    return false;
  }
  *width = kSizeKeys[vk - '1'].width;
  *height = kSizeKeys[vk - '1'].height;
  return true;
}

bool CGameMgr::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, and a key it handles does not reach the developer shortcut.
  if (CGameMgrBase::OnKeyDown(wParam, lParam)) {
    return true;
  }
  int32_t width = 0;
  int32_t height = 0;
  // Left and right keys are asked for separately, so either side will do.
  const bool shift = IsKeyHeld(VK_LSHIFT) || IsKeyHeld(VK_RSHIFT);
  const bool ctrl = IsKeyHeld(VK_LCONTROL) || IsKeyHeld(VK_RCONTROL);
  if (!g_bDevMode || !shift || !ctrl ||
      !DeveloperWindowSize(static_cast<int>(wParam), &width, &height)) {
    return false;
  }
  // Posted rather than sent, so the resize happens after this key message is done. The width
  // travels in the low 16 bits and the height in the high 16, which the largest size, 1800 by
  // 1024, fits easily.
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdResizeWindow),
               MAKELPARAM(static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
  return true;
}

// Like the other input-method handlers below, this hands the message to the current state and
// answers false when there is none, so it counts as unhandled.
bool CGameMgr::OnImeChar(WPARAM wParam, LPARAM lParam) {
  CZanGameState* state = CurrentState();
  return state != nullptr && state->OnImeChar(wParam, lParam);
}

bool CGameMgr::OnUniChar(WPARAM wParam, LPARAM lParam) {
  CZanGameState* state = CurrentState();
  return state != nullptr && state->OnUniChar(wParam, lParam);
}

bool CGameMgr::OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  CZanGameState* state = CurrentState();
  return state != nullptr && state->OnImeComposition(hwnd, wParam, lParam);
}

bool CGameMgr::OnImeStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  CZanGameState* state = CurrentState();
  return state != nullptr && state->OnImeStartComposition(hwnd, wParam, lParam);
}

bool CGameMgr::OnImeEndComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  CZanGameState* state = CurrentState();
  return state != nullptr && state->OnImeEndComposition(hwnd, wParam, lParam);
}

void CGameMgr::InitLogging() {
  const char* ini = g_sIniFile.c_str();
  g_bLogUpdates = GetPrivateProfileIntA("Internal", "LogUpdates", 0, ini) != 0;
  // Set ahead of the early return below, so missing items can be reported even with logging off.
  // The setting can only add to a wish already made elsewhere, not cancel it.
  ZanSetMissingItemReport(ZanMissingItemReportWanted() ||
                          GetPrivateProfileIntA("Internal", "ReportMissingItems", 0, ini) != 0);
  // Any one of the three switches is enough to open the log.
  const bool enabled = g_bLogUpdates || g_bSpecialDebug ||
                       GetPrivateProfileIntA("Internal", "EnableLogging", 0, ini) != 0;
  if (!enabled) {
    return;
  }
  const std::string path = LogFilePath();
  // The log of the previous run is removed first, so each run starts a new one.
  RemoveFile(path);
  g_Log.Open(path.c_str());
  // WireDisplay reads this flag to decide whether the display manager gets the log.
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
    // The edges are taken as inclusive: left 0 and right 1023 give a width of 1024. If the query
    // fails, the earlier sizes stay.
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
  // Two choices are added to the fixed bits: windowed mode, and loading images at once when the
  // option asks for it.
  const uint32_t flags = 0x1080u | (windowed ? uint32_t{CZanKel::kFlagWindowed} : 0u) |
                         (g_Options.bPreLoadAllImages ? uint32_t{CZanKel::kFlagIgnoreLazy} : 0u);
  LogPrintf("Initializing KEL with Flags value = %i\n", static_cast<int>(flags));
  LogPrintf("StartFullScreen = %s\n", m_bStartFullScreen ? "true" : "false");
  RECT windowRect{};
  GetWindowRect(g_hWnd, &windowRect);
  CZanDisplayRenderViewFrameInit setup;
  bool outOfMemory = false;
  // Creates the display manager and puts it in setup, which the root's Init then takes over.
  if (!InitDisplay(&setup, !windowed, &outOfMemory)) {
    ReportKelFailure("ZanDisplayMgr", true, outOfMemory);
    return false;
  }
  if (!g_ZanKel.Init(g_hWnd, kWorkWidth, kWorkHeight, 32, flags, &setup, &windowRect)) {
    CZanDisplayMgrD3DWin* display = KelDisplayMgr();
    // Different pointers mean that the manager still belongs to this function, which must delete
    // it and clear the global that would otherwise dangle. When they are equal the root owns it,
    // and deleting it here would free it twice.
    if (display != setup.m_pDisplayMgr) {
      // The root gave up before it took the manager over.
      delete setup.m_pDisplayMgr;
      g_pZanDisplayMgr = nullptr;
    }
    // A null display leads to the internal error message, and the && keeps the memory counters
    // from being read through it.
    ReportKelFailure("Kel", display != nullptr, display != nullptr && TexMemoryRanOut(*display));
    return false;
  }
  WireDisplay(*KelDisplayMgr());
  ClipToVisibleArea();
  HookKelSoundFades();
  g_KelSoundVolume = g_Options.nEffectsVolume;
  // With audio disabled the sound device is not looked at either; a missing DirectSound manager is
  // not an error and is passed over.
  if (g_Options.bDisableAllAudio) {
    LogPrintf("All audio is disabled.\n");
    g_KelSoundOn = 0;
  } else if (g_ZanKel.m_pDirectSoundMgr != nullptr) {
    ReportSoundDevice(*g_ZanKel.m_pDirectSoundMgr);
  }
  LogPrintf("KEL has been successfully initialized.\n");
  LogPrintf("Adding OggVorbis sound decoder...\n");
  AddOggDecoder();
  return true;
}

void CGameMgr::OnDisplayChange() {
  // Leaves early when the root is not up, or when a display change is already under way, so that
  // one does not start inside another.
  if (!IsKelUp() || g_bDisplayChanging) {
    return;
  }
  LogPrintf("CGameMgr::OnDisplayChange() - Starting since we passed the safety checks...\n");
  if (IsKelWindowed()) {
    RECT area{};
    // The work area is tested before anything changes, so a failure leaves the window and the
    // flags as they were.
    if (!Zan_GetPrimaryDisplayWorkAreaInfo(&area)) {
      LogPrintf("CGameMgr::OnDisplayChange() - Zan_GetPrimaryDisplayWorkAreaInfo failed!\n");
      return;
    }
    InitDesktop();
    // Marked full screen, the switch below lays the window out again for the new desktop.
    g_ZanKel.m_dwFlags &= ~CZanKel::kFlagWindowed;
    OnScreenChange();
    LogPrintf("CGameMgr::OnDisplayChange() - Done.\n");
    return;
  }
  // The old orientation has to be saved first, because the next call may overwrite the global.
  // Only a turn between portrait and landscape goes on; a plain change of size ends below.
  const bool wasPortrait = g_bFullScreenPortrait;
  UpdateFullScreenDimensions();
  if (wasPortrait == g_bFullScreenPortrait) {
    LogPrintf("CGameMgr::OnDisplayChange() - Called in full screen when display has not rotated, "
              "doing nothing.\n");
    return;
  }
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  if (frame == nullptr || !frame->IsInit()) {
    LogPrintf(frame == nullptr ? "CGameMgr::OnDisplayChange() - pViewFrame is null!\n"
                               : "CGameMgr::OnDisplayChange() - pViewFrame is not initialized!\n");
    return;
  }
  // The frame is changed inside the argument of the log call, so this statement has to stay even
  // if the message is not wanted. It uses the dimensions refreshed above.
  LogPrintf(frame->Change(true, g_nFullScreenWidth, g_nFullScreenHeight)
                ? "CGameMgr::OnDisplayChange() - Rotated FullScreen Done.\n"
                : "CGameMgr::OnDisplayChange() - pViewFrame->Change failed!\n");
}

void CGameMgr::DeleteOggDecoder() { DeleteOggDecoderObject(); }

void CGameMgr::QueryOSVersion() { g_nOSVersion = Zan_GetWindowsVersionCode(); }
