/*
 * Runs the program from its start-up file to its last release. WinMain reads the start-up data
 * first, because the maker folder in it decides the user data path, and that path in turn places
 * the settings file, the registry file and the single-instance guard. Only then does it measure
 * the desktop, plan the window and run g_GameApp. RunExitSteps follows once WinMain has returned
 * and takes the global managers down in a fixed order, users of the sprite library and the archive
 * mostly before those two. The steps pass their results to each other through globals, so moving
 * one can leave a later one with unset values.
 */
#include "shell/startup/StartupSequence.h"

#include <cstring>
#include <string>

#include "app/game/ZanDesktop.h"
#include "app/game/ZanGameWnd.h"
#include "gameplay/action/ActionMgr.h"
#include "foundation/info/ZanInfo.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/text/ZanText.h"
#include "online/http/ZanHTTPPost.h"
#include "online/serverpost/ZanServerPost.h"
#include "online/tellafriend/ZanTellAFriendMgr.h"
#include "platform/win32/Registry.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/SystemInfo.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinSystem.h"
#include "presentation/layout/LayoutMgr.h"
#include "shell/cargo/CargoState.h"
#include "shell/devdialogs/StartupOptionsDialog.h"
#include "shell/kel/KelRoot.h"
#include "shell/game/GameApp.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/startup/StartupWindow.h"
#include "shell/startup/UserPaths.h"
#include "shell/state/StateMgr.h"
#include "app/gui/ZanGui.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/doors/DoorMgr.h"
#include "shell/patch/PatchButtons.h"
#include "shell/patch/PatchMap.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/title/TitleButtons.h"
#include "shell/users/UserProfiles.h"
#include "shell/util/ShellLinks.h"
#include "shell/common/ShellLog.h"

namespace {

constexpr uint32_t kAppFlags = 0x135;

void LoadStartupInfo() {
  std::string text;
  g_StartupInfo.Clear();
  g_StartupInfo.InitDefaults();
  // Each test guards the next, so an unreadable or empty file does not reach the parser.
  const bool fromFile = ZanReadWholeFile("startup.znf", text) && !text.empty() &&
                        g_StartupInfo.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()),
                                                     text.c_str());
  if (!fromFile) {
    // Clears whatever a failed parse left behind, so that the start-up resource loads over plain
    // defaults.
    g_StartupInfo.Clear();
    g_StartupInfo.InitDefaults();
    ZanLoadStartupResource();
  }
  const ZanInfoRecord* record = g_StartupInfo.FindRecord("STARTUP", nullptr, nullptr);
  const char* name = record != nullptr ? record->GetString("DataPathSubName", nullptr) : nullptr;
  // The name is cut to 255 characters before the check, so the text that is tested is the text
  // that is stored. A missing or refused name leaves g_sDataPathSubName as it was.
  if (name != nullptr && IsUsableFolderName(std::string(name).substr(0, 255))) {
    g_sDataPathSubName = std::string(name).substr(0, 255);
  }
}

void SettlePaths() {
  char module[4096];
  g_sExePath = GetModuleFileNameA(nullptr, module, sizeof module) > 0 ? FolderOfPath(module)
                                                                        : std::string("./");
  g_sUserDataPath = UserDataFolder(g_sDataPathSubName);
  // Without a user folder that can be made, the program's own folder takes its place. The file
  // names below are joined on without a separator, so the path must end in '/', as both
  // FolderOfPath and UserDataFolder leave it.
  if (g_sUserDataPath.empty() || !MakeFolders(g_sUserDataPath)) {
    g_sUserDataPath = g_sExePath;
  }
  g_sIniFile = g_sUserDataPath + kGameName + ".ini";
  SetRegistryFile((g_sUserDataPath + kRegistryFileName).c_str());
}

// True when this copy may run; a later copy tells the first one to come forward.
bool ClaimSingleInstance() {
  if (g_SingleInstance.Acquire(ZanRuntimeFolder(g_sUserDataPath), kGameName)) {
    return true;
  }
  if (g_SingleInstance.Busy()) {
    g_SingleInstance.SignalOwner();
    return false;
  }
  // Neither acquired nor busy means that the guard could not be set up, not that another copy
  // runs, so the game starts without it.
  return true;
}

// The end of a special-debugging run: the player is shown where the log is, with its text on the
// clipboard, so it can be mailed to the developers.
void HandOverLogFile() {
  ShowSpecialMessage(
      "Game application exiting.\n\nOpening folder window containing .log file. The contents of "
      "the log file have also been copied to the clipboard for easy pasting into an email if "
      "needed.");
  CopyFileToClipboard(LogFilePath().c_str());
  OpenUrl(g_sUserDataPath.c_str());
}

void ReadDesktop() {
  g_Desktop.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  g_Desktop.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  g_Desktop.CaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  g_Desktop.FrameWidth = GetSystemMetrics(SM_CXDLGFRAME);
  g_Desktop.FrameHeight = GetSystemMetrics(SM_CYDLGFRAME);
  RECT area{};
  // Right and bottom count as part of the area: left 0 and right 1919 give a width of 1920. When
  // the call fails, the work area fields and Portrait keep their earlier values.
  if (Zan_GetPrimaryDisplayWorkAreaInfo(&area)) {
    g_Desktop.WorkWidth = area.right - area.left + 1;
    g_Desktop.WorkHeight = area.bottom - area.top + 1;
    g_Desktop.Portrait = g_Desktop.WorkHeight > g_Desktop.WorkWidth;
  }
}

}  // namespace

bool AsksForStartupOptions(const char* cmdLine) {
  // Only these two spellings match: "-Adv" does not, while a longer word that starts with one of
  // them does.
  return cmdLine != nullptr &&
         (std::strstr(cmdLine, "-ADV") != nullptr || std::strstr(cmdLine, "-adv") != nullptr);
}

int WinMain(HINSTANCE instance, HINSTANCE, const char* cmdLine, int) {
  g_hInstance = instance;
  const char* line = cmdLine != nullptr ? cmdLine : "";
  LoadStartupInfo();
  SettlePaths();
  // Needs g_sUserDataPath from SettlePaths. A copy that has signalled the first one ends here with
  // 0, before any window exists.
  if (!ClaimSingleInstance()) {
    return 0;
  }
  // The dialog opens only when the command line asks for it. A cancel is a normal end, so it sets
  // g_bQuitAtStartup and answers 0, not the 1 of a failed start.
  if (AsksForStartupOptions(line) && ShowStartupOptionsDialog() == IDCANCEL) {
    g_bQuitAtStartup = true;
    return 0;
  }
  ShowSpecialMessage("Getting desktop information.");
  ReadDesktop();
  ShowSpecialMessage("Loading optional window size values from settings file.");
  // Takes the desktop just measured and the settings file named in SettlePaths, so both steps must
  // come before it.
  const StartupWindowPlan plan =
      ComputeStartupWindow(g_Desktop, line, ReadDisplaySizeSettings(g_sIniFile));
  g_bCustomWindowSize = plan.CustomWindowSize;
  g_bCrudeZnms = plan.CrudeZnms;
  g_bNoWindowMenu = true;
  RegisterGameAccelerators();
  ShowSpecialMessage("Game application initializing.");
  if (!g_GameApp.InitFromArgs(instance, kGameTitle, kGameResName, line, kAppFlags,
                              plan.OuterWidth, plan.OuterHeight)) {
    return 1;
  }
  g_hWnd = g_GameApp.GetWnd() != nullptr ? g_GameApp.GetWnd()->GetHwnd() : nullptr;
  if (g_bSpecialDebug) {
    ShowSpecialMessage("Game application running.");
    RunSaveFileTest();
  }
  g_GameApp.Run();
  if (g_bSpecialDebug) {
    g_hWnd = nullptr;
    ShowSpecialMessage("Game application terminating.");
  }
  // Term is called again in RunExitSteps, so it has to bear a second call.
  g_GameApp.Term();
  if (g_bSpecialDebug) {
    HandOverLogFile();
  }
  return 0;
}

void RunExitSteps() {
  CZanHTTPPost::TermContextPool();
  g_StartupInfo.Clear();
  ResetUsers();
  ResetUserProfile(&g_CurrentUser);
  // The layout deletes its sprites, so it goes while the sprite library still lives.
  g_LayoutMgr.Term();
  // The screens' control managers, while the sprite library still holds their sprites.
  g_TitleGui.Clear();
  g_PatchGui.Clear();
  g_PatchMap.Clear();
  g_AmbientMgr.Stop(0);
  g_TellAFriendMgr.Term();
  g_ServerPost.Term();
  g_bLogOpen = false;
  g_Log.Close();
  // CBaseState::Term removes its media from the sprite library and holds a folder of the archive
  // until then, so the states end before g_RezMgr.Term and FreeKel.
  g_StateMgr.Term();
  g_ZanText.Term();
  g_GameInfo.Clear();
  // The wrapper lets go of the archive manager before that manager ends, so it is not left
  // pointing at a closed one.
  g_RezWrap.SetRezMgr(nullptr);
  g_RezMgr.Term();
  FreeKel();
  g_GameMgr.Term();
  g_GameMgr.Term();
  g_GameApp.Term();
  g_CargoGui.Clear();
  // The sprite library is gone by now: the doors only forget their state.
  g_DoorMgr.Reset();
  g_ActionMgr.Clear();
  // Released last: while the guard is held, a new copy that finds it busy signals this one and
  // leaves, so it does not start during the steps above.
  g_SingleInstance.Release();
}
