#include "shell/common/GameGlobals.h"

#include <algorithm>
#include <cstring>

#include "foundation/info/ZanCommandLine.h"
#include "foundation/string/ZanParser.h"
#include "foundation/string/ZanString.h"
#include "gameplay/ship/Ship.h"
#include "platform/file/FileSystem.h"
#include "platform/win32/SingleInstance.h"
#include "shell/common/DesktopMetrics.h"

std::string g_sDataPathSubName = "Zandrex";
std::string g_sExePath;
std::string g_sUserDataPath;
std::string g_sIniFile = "VirezaduVuvuziv.ini";
bool g_bCustomWindowSize = false;
bool g_bNoWindowMenu = false;
bool g_bQuitAtStartup = false;
bool g_bSpecialDebug = false;
DesktopMetrics g_Desktop;
CZanSingleInstance g_SingleInstance;

int32_t g_nAltHoldOff = 0;
bool g_bUpdateFrozen = false;
FILETIME g_ftGameStart{};
std::string g_sVersion = "v1.0";
std::string g_sVersionStamped;
std::string g_sRegion = "northamerica";
int g_nOSVersion = 0;
bool g_bDevMode = false;
int32_t g_nDevStartState = 0;
bool g_bUseSecondDisplay = false;
bool g_bTimeShipLoad = false;
bool g_bLogUpdates = false;
bool g_bTermPending = true;
CZanTouchMgrWin* g_TouchMgr = nullptr;
std::string g_sPartnerLogoImage;
std::string g_sPartnerTitleImage;

void ResetGameGlobalsForTests() {
  g_sDataPathSubName = "Zandrex";
  g_sExePath.clear();
  g_sUserDataPath.clear();
  g_sIniFile = "VirezaduVuvuziv.ini";
  g_bCustomWindowSize = g_bCrudeZnms = g_bNoWindowMenu = g_bQuitAtStartup = false;
  g_bSpecialDebug = false;
  g_dwGameTime = g_dwFrameTime = 0;
  g_nMouseX = g_nMouseY = g_nAltHoldOff = 0;
  g_bUpdateFrozen = false;
  g_ftGameStart = FILETIME{};
  g_sVersion = "v1.0";
  g_sVersionStamped.clear();
  g_sRegion = "northamerica";
  g_nOSVersion = 0;
  g_bDevMode = g_bUseSecondDisplay = g_bTimeShipLoad = g_bLogUpdates = false;
  g_nDevStartState = 0;
  g_sDevDataPath.clear();
  g_bTermPending = true;
  g_sPartnerLogoImage.clear();
  g_sPartnerTitleImage.clear();
}

void ReadDeveloperSwitches(const char* cmdLine) {
  const auto has = [cmdLine](const char* text) {
    return cmdLine != nullptr && std::strstr(cmdLine, text) != nullptr;
  };
  g_bDevMode = has("-DEVMODE:629");
  g_bUseSecondDisplay = has("-USEDISP2");
  g_bTimeShipLoad = has("-TimeShipLoad");
  g_nDevStartState = 0;
  g_sDevDataPath.clear();
  if (!g_bDevMode) {
    return;
  }
  g_sDevDataPath = CurrentFolder();
  // The number switch reader raises values to 128, below every state id: the text is read here.
  CZanString line(cmdLine);
  CZanParserToZanCollectionList parser;
  CZanString state;
  if (GetCmdLineSwitchValue("STATE", TokenizeCommandLine(&parser, &line), &state)) {
    g_nDevStartState = std::max(state.ToInt32(), 0);
  }
}
