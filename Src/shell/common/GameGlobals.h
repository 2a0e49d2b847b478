#pragma once

#include <cstdint>
#include <string>

#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/Clock.h"

class CZanServerPost;
class CZanSingleInstance;
class CZanTouchMgrWin;
struct DesktopMetrics;

// The globals that start-up and the game manager fill and the whole game reads. Disk paths use
// '/' and folders end in '/'.

// Start-up.
extern std::string g_sDataPathSubName;  // the maker folder name, "Zandrex" by default
extern std::string g_sExePath;          // the executable's folder
extern std::string g_sUserDataPath;     // settings, registry file, saves and log
extern std::string g_sIniFile;          // the settings file inside the user-data folder
extern bool g_bCustomWindowSize;
extern bool g_bCrudeZnms;  // owned by the image scripts (graphics/znm), set here at start-up
extern bool g_bNoWindowMenu;
extern bool g_bQuitAtStartup;
extern bool g_bSpecialDebug;
// The desktop's sizes, which also size the window's frame around its client area.
extern DesktopMetrics g_Desktop;
// The one-copy guard: start-up acquires it, the game manager polls it for a second copy's start.
extern CZanSingleInstance g_SingleInstance;

// The game manager; it also writes the game clock, the frame delta and the cursor that
// gameplay owns (gameplay/common/GameplayGlobals.h).
extern int32_t g_nAltHoldOff;
extern bool g_bUpdateFrozen;
extern FILETIME g_ftGameStart;
extern std::string g_sVersion;
extern std::string g_sVersionStamped;
extern std::string g_sRegion;
extern int g_nOSVersion;
extern bool g_bDevMode;
extern bool g_bUseSecondDisplay;
extern bool g_bTimeShipLoad;
extern bool g_bLogUpdates;
extern bool g_bTermPending;
// The touch manager while touch input works; null otherwise.
extern CZanTouchMgrWin* g_TouchMgr;
// The game's posts to its servers (scores, e-mail capture) are g_ServerPost of the online layer,
// started and stopped with the game.
// Partner logo pictures beside the executable ("plogof", "plogot"); empty when none.
extern std::string g_sPartnerLogoImage;
extern std::string g_sPartnerTitleImage;

inline constexpr const char* kGameTitle = "Quorvane Dastrel";
inline constexpr const char* kGameResName = "VIREZADUVUVUZIV";
inline constexpr const char* kGameName = "VirezaduVuvuziv";
// The registry values' file in the user-data folder.
inline constexpr const char* kRegistryFileName = "registry.ini";

// -DEVMODE:629, -USEDISP2 and -TimeShipLoad anywhere in the command line (plain substrings).
// In developer mode the working folder becomes the developer data folder, and -STATE:N names
// the state the game starts in.
void ReadDeveloperSwitches(const char* cmdLine);
// The state developer mode starts in; 0: the usual one.
extern int32_t g_nDevStartState;

// Everything above back to its value at load, for tests.
void ResetGameGlobalsForTests();
