/*
 * Brings the game's services up in a fixed order, runs the game one frame at a time and takes the
 * services down again. Init opens the archives first, then reads texts, build parameters, options
 * and players, and after those starts the sprite library and the first screen. The steps pass
 * their results on through globals such as g_GameInfo, g_BuildParams and g_Options, so a step
 * moved ahead of the one that fills its input would work with unset values. Update hands control
 * to the state that g_StateMgr holds, unless a hold-off or a developer freeze stops it earlier.
 * Term stores the settings while the players and the sprite library still exist, and only then
 * releases them.
 */
#include "shell/game/GameMgrBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameWnd.h"
#include "app/kel/Sound.h"
#include "app/kel/ZanKel.h"
#include "app/touch/ZanTouchMgrWin.h"
#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanLocalizedString.h"
#include "foundation/string/ZanStringFormatter.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "foundation/util/ZanRandom.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "platform/file/AtomicFile.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/grabber/ZanTouchGameHelper.h"
#include "gameplay/save/SaveSections.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextRender.h"
#include "online/serverpost/ZanServerPost.h"
#include "online/tellafriend/ZanTellAFriendMgr.h"
#include "platform/win32/Clock.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/talker/TalkMgr.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/build/BuildParameters.h"
#include "shell/build/GameInfoFiles.h"
#include "shell/cheat/CheatMgr.h"
#include "shell/doors/DoorMgr.h"
#include "shell/game/DederShellBinding.h"
#include "shell/kel/DisplayModes.h"
#include "shell/kel/KelRoot.h"
#include "shell/sound/KelSounds.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/state/StateMedia.h"
#include "shell/game/FontLibrary.h"
#include "shell/scores/HighScoreFile.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/ScreenParts.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/BaseState.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/users/UserProfiles.h"
#include "shell/util/ShellLinks.h"
#include "shell/common/ShellLog.h"
#include "presentation/util/ShellText.h"
#include "shell/util/ShellMessageBox.h"

ZanStringFormatterContext g_StringFormatterContext;

namespace {

// The game's touch listener, which hands touches to the piece grabber.
CZanTouchGameHelper g_TouchGameHelper;

// A fixed text, not the compiler's date, so a new build keeps it until it is edited here. It goes
// into the stamped version string only.
constexpr const char* kBuildStamp = "Fri Jan 27 13:07:20 2012";

// One row for each kind of media loaded for the whole game. The text in added is a printf format
// and must keep exactly one %i, which receives the number of items loaded.
struct GlobalMedia {
  const char* folder;
  EMediaKind kind;
  const char* log;
  const char* added;
  const char* missing;
};

constexpr GlobalMedia kGlobalMedia[] = {
    {"GAME_IMAGES", EMediaKind::Images, "Loading global images...\n",
     "Added %i global game image sets\n", "No GAME_IMAGES sub-dir found in the rez file\n"},
    {"GAME_SOUNDS", EMediaKind::Sounds, "Loading global sounds...\n",
     "Added %i global game sounds\n", "No GAME_SOUNDS sub-dir found in the rez file\n"},
    {"GAME_ANIS", EMediaKind::Anis, "Loading global animations...\n",
     "Added %i global game anis\n", "No GAME_ANIS sub-dir found in the rez file\n"},
};

// A temporary file younger than this may be a write still under way in another copy (one that
// runs beside us where the single-instance lock cannot be made); it goes at a later start.
constexpr std::time_t kLeftoverAgeSeconds = 60;

// A copy killed while replacing the settings or a saved game leaves its temporary file behind;
// those from well before this start go, so the folder does not fill up over the runs.
void RemoveLeftoverTemporaries() {
  const std::string game = kGameName;
  // The settings file, the registry file and the saved games, the last as a pattern because their
  // names vary after the underscore.
  const std::vector<std::string> ours{game + ".ini", kRegistryFileName, game + "_*.sav"};
  // The limit is a point in time, not an age: a start at second 1000 gives 940, so a temporary
  // file written at 970 stays for now.
  const int removed = RemoveStaleWriteTemporaries(g_sUserDataPath, ours,
                                                  std::time(nullptr) - kLeftoverAgeSeconds);
  if (removed > 0) {
    LogPrintf("Removed %i unfinished temporary file(s) from the user-data folder.\n", removed);
  }
}

void ShowInternalError() {
  ShowLocalizedMessageBox("ZNS_INTERNALERROR", "ZNS_GAME_TITLE", MB_ICONERROR);
}

}  // namespace

CGameMgrBase::~CGameMgrBase() = default;

// Returns false as soon as a required step fails and undoes nothing itself; the release is left to
// Term. The archives other than the main one, the touch manager and the global media may be absent
// without stopping the start.
bool CGameMgrBase::Init(CZanGameWnd* wnd, const char* cmdLine) {
  g_bLogOpen = false;
  // Comes before the first step that can fail, since the error boxes below take their text through
  // these services.
  HandEngineServices();
  QueryOSVersion();
  ReadDeveloperSwitches(cmdLine);
  InitLogging();
  LogPrintf("CGameMgrBase::Init() - Enter\n");
  LogPrintf("g_sIniFile = %s\n", g_sIniFile.c_str());
  LogPrintf("g_sUserDataPath = %s\n", g_sUserDataPath.c_str());
  RemoveLeftoverTemporaries();
  g_SaveBuffer.fill(0);
  // The four managers are tied to their sections of the buffer just zeroed, before a state exists
  // that could save or load a game.
  BindSaveSection(SaveSection::CheatMgr, ManagerSection<g_CheatMgr>());
  BindSaveSection(SaveSection::DoorMgr, ManagerSection<g_DoorMgr>());
  BindSaveSection(SaveSection::AmbientMgr, ManagerSection<g_AmbientMgr>());
  BindSaveSection(SaveSection::LayoutMgr, ManagerSection<g_LayoutMgr>());
  BindDederShell();
  if (!CZanGameMgr::Init(wnd, cmdLine)) {
    LogPrintf("CGameMgrBase::Init() Can't init the zan game manager base class!\n");
    ShowInternalError();
    return false;
  }
  // The default of 0 means that sleeping stays off when the settings file has no EnableSleep
  // entry.
  SetSleep(GetPrivateProfileIntA("Internal", "EnableSleep", 0, g_sIniFile.c_str()) != 0);
  g_hWnd = wnd->GetHwnd();
  GetSystemTimeAsFileTime(&g_ftGameStart);
  InitDesktop();
  SetFrameCap(60);
  SetMinFrameTime(16);
  ZanSeedRand(timeGetTime());
  if (!InitArchives()) {
    return false;
  }
  FindPartnerImage("plogof", &g_sPartnerLogoImage);
  FindPartnerImage("plogot", &g_sPartnerTitleImage);
  InitInfoAndText();
  LogPrintf("Loading option settings...\n");
  LoadOptions();
  // Has to follow LoadOptions, which sets the same member from the stored options and would
  // overwrite this. It also has to come before Init_WindowChecks, which decides by that member.
  if (g_bSpecialDebug) {
    m_bStartFullScreen = false;
  }
  LogPrintf("Initializing and loading the user manager...\n");
  ResetUsers();
  LoadUsers();
  EnsureCurrentUser();
  LogPrintf("Current user is: %s\n", g_CurrentUser.Name.c_str());
  LogPrintf("Checking for valid window mode settings...\n");
  // Runs before the sprite library starts, because the player's answer may still switch the start
  // to full screen.
  if (!Init_WindowChecks()) {
    LogPrintf("We don't have valid window mode settings! Exiting app now!!!\n");
    return false;
  }
  if (!InitSpriteLibrary()) {
    return false;
  }
  StartTouch();
  LogPrintf("Initializing the State manager...\n");
  g_StateMgr.Term();
  // The loading state is current while the global media is read; EnterStartState replaces it
  // further down.
  g_StateMgr.ChangeState(kStateLoading, 0, 0, 0);
  LoadGlobalMedia();
  SetUpGlobalSounds();
  LogPrintf("Initializing the music loader...\n");
  g_MusicPlayer.Clear();
  if (!EnterStartState()) {
    return false;
  }
  LogPrintf("Saving users...\n");
  StoreCurrentUserAndSave();
  OnInitEnd();
  LogPrintf("CGameMgrBase::Init() - Exit\n");
  return true;
}

// Only addresses are handed over here, so this can run before an archive is open or an info file
// is read. The global objects are filled later, by InitArchives and InitInfoAndText.
void HandEngineServices() {
  g_RezWrap.SetRezMgr(&g_RezMgr);
  g_GameInfo.SetLog(&g_Log);
  g_pStringTableInfo = &g_GameInfo;
  g_pStringFormatterContext = &g_StringFormatterContext;
  g_pZanRez = &g_RezWrap;
}

bool CGameMgrBase::InitArchives() {
  LogPrintf("Initializing RezMgr by opening the main rez file...\n");
  if (!OpenMainRez()) {
    DebugPrintf("ERROR - Can't open MAIN rez file\n");
    LogPrintf("Unable to add external main rez file.\n");
    // The text is plain English in the code because the language files are read later, in
    // InitInfoAndText.
    ShowStartupError("ERROR - Can't load main data file. Please re-install the game.");
    return false;
  }
  LogPrintf("Successfully opened MAIN rez file!\n");
  LogPrintf("Attempting to open a PARTNER rez file... ");
  // The argument is evaluated before the call, so the archive is opened between the two log texts
  // and the result ends the line that was begun above.
  LogPrintf(OpenPartnerRez() ? "Added PARTNER rez file!\n" : "No PARTNER rez file found.\n");
  LogPrintf("Attempting to open a LOCALIZE rez file... ");
  LogPrintf(OpenLocalizeRez() ? "Added LOCALIZE rez file!\n" : "No LOCALIZE rez file found.\n");
  LogPrintf("Attempting to open an EXTRA rez file... ");
  LogPrintf(OpenExtraRez() ? "Added EXTRA rez file!\n" : "No EXTRA rez file found.\n");
  return true;
}

void CGameMgrBase::InitInfoAndText() {
  LogPrintf("Initializing FreeType library...\n");
  StartFontLibrary();
  LogPrintf("Loading ZanInfo files...\n");
  LoadInfoFiles();
  LogPrintf("Loading language specific znf files...\n");
  LoadLanguageFiles();
  // Without a region entry the region is northamerica. A value longer than 1023 characters is cut,
  // not refused.
  g_sRegion = std::string(g_GameInfo.GetRecordString(nullptr, "locale", nullptr, "region",
                                                     "northamerica"))
                  .substr(0, 1023);
  if (g_GameInfo.GetRecordBool("debug", nullptr, nullptr, "relpacexchartest", false)) {
    for (const char* type :
         {"text", "text1", "text2", "text3", "text4", "text5", "text6", "string"}) {
      ZanInfoMaskValues(type);
    }
  }
  LogPrintf("Loading build parameter overrides...\n");
  // Needs the info and language files loaded above, since the parameters are read out of
  // g_GameInfo. InitVersion, the auto-save messages and the choice of the first screen depend on
  // the result.
  LoadBuildParameters();
  if (g_BuildParams.bAutoSaveToFile) {
    LogPrintf("Auto-saving game data buffer to file is ON. Frequency is every %i seconds.\n",
              g_BuildParams.nAutoSaveFrequencySeconds);
  } else {
    LogPrintf("Auto-saving game data buffer to file is OFF.\n");
  }
  InitVersion();
  LogPrintf("Initializing ZanText...\n");
  g_ZanText.Init();
  // A null log is passed when no log was opened, so the text printer is not given a log object
  // that has no file.
  g_ZanText.SetLog(g_bLogOpen ? &g_Log : nullptr);
  LogPrintf("Initialization the character translation table as needed...\n");
  LoadTranslationTable();
  LogPrintf("Performing version adjustments...\n");
  SetGameWindowTitle();
  LogPrintf("Initializing network communications...\n");
  if (g_bLogOpen) {
    g_ServerPost.SetLog(&g_Log);
  }
  g_ServerPost.Init();
}

// Appends the suffixes to g_sVersion in place, so a second call would add them again. With version
// 1.0 and the suffixes b and de the result is 1.0.b.de; an empty suffix adds no dot. The stamped
// string is built last and so carries both suffixes.
void CGameMgrBase::InitVersion() {
  if (!g_BuildParams.sVersionSuffix.empty()) {
    g_sVersion = (g_sVersion + "." + g_BuildParams.sVersionSuffix).substr(0, 1023);
  }
  if (!g_BuildParams.sLocalizeVersionSuffix.empty()) {
    g_sVersion = (g_sVersion + "." + g_BuildParams.sLocalizeVersionSuffix).substr(0, 1023);
  }
  LogPrintf("Version string is %s...\n", g_sVersion.c_str());
  g_sVersionStamped = g_sVersion + " (" + kBuildStamp + ")";
  LogPrintf("Version string with time stamp is %s\n", g_sVersionStamped.c_str());
}

// The options must be loaded by now, because the detail set-up reads two of them. Screen parts and
// presentation links are registered only after InitKel has succeeded.
bool CGameMgrBase::InitSpriteLibrary() {
  ShowSpecialMessage("Graphics engine initializing.");
  LogPrintf("Initializing ZanKel...\n");
  if (!InitKel()) {
    return false;
  }
  SetUpKelDetail(g_Options.bEyeDeder, g_Options.bDisable3D);
  ShowSpecialMessage("Graphics engine ready.");
  LogPrintf("Adding logics...\n");
  RegisterScreenParts();
  BindPresentationLinks();
  return true;
}

void CGameMgrBase::LoadGlobalMedia() {
  ShowSpecialMessage("Loading game resources.\n\n(this will take a few seconds)");
  CZanRezDir* root = g_RezMgr.GetRoot();
  for (const GlobalMedia& media : kGlobalMedia) {
    LogPrintf("%s", media.log);
    // With no archive root each folder counts as missing, and the loop goes on to the next kind
    // instead of failing the start.
    CZanRezDir* folder = root != nullptr ? root->FindDir(media.folder) : nullptr;
    if (folder == nullptr) {
      DebugPrintf("%s", media.missing);
      continue;
    }
    DebugPrintf(media.added, LoadMediaFolder(media.kind, folder, "GAME"));
  }
  ShowSpecialMessage("Game resources loaded.");
}

bool CGameMgrBase::EnterStartState() {
  const int32_t usual = g_BuildParams.bSkipLogo1 ? kStateTitle : kStateLogo;
  // A developer start state above 0 wins over the usual one; 0 or less means that none was asked
  // for. With 0 and bSkipLogo1 set the game starts at the title, and with 0 and bSkipLogo1 clear
  // at the logo.
  const int32_t start = g_nDevStartState > 0 ? g_nDevStartState : usual;
  LogPrintf("Setting starting state (%i)...\n", start);
  if (!g_StateMgr.ChangeState(start, 0, 0, 0)) {
    LogPrintf("CGameMgrBase::Init() Can't set the starting game state!\n");
    ShowInternalError();
    return false;
  }
  return true;
}

// The part up to the g_bTermPending test runs on every call, so it has to bear being repeated. The
// rest runs while the flag is set and clears it, so a later call stops at the short exit.
void CGameMgrBase::Term() {
  LogPrintf("CGameMgrBase::Term() - Enter\n");
  OnTermStart();
  StopTouch();
  LogPrintf("Terminating the state manager...\n");
  g_StateMgr.Term();
  TermPlayStateIfAny();
  if (!g_bTermPending) {
    LogPrintf("CGameMgrBase::Term() - Exit (one-shot early return)\n");
    return;
  }
  // If Init failed before LoadOptions finished, g_Options does not hold the stored settings, and
  // saving it would replace the player's file with them.
  if (m_bOptionsLoaded && !g_bQuitAtStartup) {
    // Options, scores and players in one replacement of the settings file (SaveOptions).
    LogPrintf("Saving options...\n");
    LogPrintf("Saving users...\n");
    // Must come before TermServices: SaveOptions asks whether the sprite library is up and
    // windowed and reads the player table, and TermServices frees the one and resets the other.
    SaveOptions();
  }
  g_bTermPending = false;
  ForgetWidescreenFrame();
  TermServices();
  LogPrintf("Terminating the base class...\n");
  Reset();
  DeleteOggDecoder();
  LogPrintf("Terminating the log system - END\n");
  // The flag goes down before the file is closed, so code that tests it no longer takes the log
  // for open.
  g_bLogOpen = false;
  g_Log.Close();
}

// Needs g_hWnd, which Init sets earlier. g_TouchMgr owns the new object until StopTouch deletes
// it; when the allocation or its Init fails, the pointer is null and the game starts without a
// touch manager.
void CGameMgrBase::StartTouch() {
  auto* touch = new (std::nothrow) CZanTouchMgrWin();
  if (touch != nullptr && !touch->Init(g_hWnd, &g_TouchGameHelper)) {
    delete touch;
    touch = nullptr;
  }
  g_TouchMgr = touch;
}

// Setting the pointer to null after the delete lets Term call this again without effect.
void CGameMgrBase::StopTouch() {
  if (g_TouchMgr == nullptr) {
    return;
  }
  LogPrintf("Terminating the touch manager...\n");
  g_TouchMgr->Term();
  delete g_TouchMgr;
  g_TouchMgr = nullptr;
}

// Runs once per full Term, after the settings are stored. The sprite library, started after the
// archives were opened, is freed before they are closed.
void CGameMgrBase::TermServices() {
  LogPrintf("Terminating the Talk manager...\n");
  g_Talker.ClosePanel();
  g_Talker.Term();
  g_TalkMgr.Clear();
  LogPrintf("Terminating the User manager...\n");
  ResetUsers();
  LogPrintf("Terminating the HighScores manager...\n");
  for (HighScoreTable& table : g_HighScoreTables) {
    ResetHighScoreEntries(&table);
  }
  LogPrintf("Terminating the music loader...\n");
  g_MusicPlayer.Clear();
  // A special debug run never opens the survey page, whatever the build parameters say.
  if (g_bSpecialDebug) {
    g_BuildParams.bDoSurveyLink = false;
  }
  // Static, so the survey page opens at most once in the life of the process, even if the manager
  // is started and ended again.
  static bool s_bSurveyOpened = false;
  if (g_BuildParams.bDoSurveyLink && !s_bSurveyOpened && !g_bQuitAtStartup) {
    s_bSurveyOpened = true;
    OpenUrl(g_BuildParams.sSurveyLink.c_str());
  }
  g_TellAFriendMgr.Term();
  LogPrintf("Terminating KEL...\n");
  FreeKel();
  LogPrintf("Terminating RezMgr...\n");
  g_RezMgr.Term();
  LogPrintf("Terminating ZanText...\n");
  g_ZanText.Term();
  LogPrintf("Terminating ZanInfo...\n");
  // The database is emptied and then given its defaults again, so it is left in its starting state
  // and not merely blank.
  g_GameInfo.Clear();
  g_GameInfo.InitDefaults();
  LogPrintf("Terminating the FreeType library...\n");
  StopFontLibrary();
  LogPrintf("Terminating the network communications...\n");
  g_ServerPost.Term();
}

// Goes back to the values the members have at construction, but leaves m_bOptionsLoaded as it is.
// The work size stays 0 until InitDesktop sets it, and a palette value of 0 lets Init_WindowChecks
// pass.
void CGameMgrBase::Reset() {
  CZanGameMgr::Reset();
  m_bStartFullScreen = true;
  m_nWorkWidth = 0;
  m_nWorkHeight = 0;
  m_nPaletteDisplay = 0;
}

// Returns 1 on each path, including those that skip the frame. Life time and the check for a
// second copy come first, so they go on while the game itself is held.
int CGameMgrBase::Update() {
  g_Options.nAppLifeTime = AddLifeTime(g_Options.nAppLifeTime, g_dwFrameTime);
  PollSecondCopy();
  // The high bit tells that the key is down at this moment. While either Alt key is held the state
  // gets no update, and the hold-off is kept at 500 ms or more, so the game also waits a little
  // after the release.
  if ((GetAsyncKeyState(VK_LMENU) & 0x8000) != 0 || (GetAsyncKeyState(VK_RMENU) & 0x8000) != 0) {
    g_nAltHoldOff = std::max<int32_t>(g_nAltHoldOff, kAltHoldOffMs);
    Sleep(kHoldOffSleepMs);
    return 1;
  }
  if (g_nAltHoldOff > 0) {
    // A frame time of 0 would subtract nothing and the hold-off would never end, so 20 stands in
    // for it.
    if (g_dwFrameTime == 0) {
      g_dwFrameTime = 20;
    }
    // The frame time is not measured anew here, so each pass takes off the value left from the
    // last full frame. From 500 with a frame time of 16, 31 passes leave 4 and the next one gives
    // 0; the game goes on in the pass after that. The comparison keeps the result from going below
    // 0.
    g_nAltHoldOff = g_nAltHoldOff > static_cast<int32_t>(g_dwFrameTime)
                        ? g_nAltHoldOff - static_cast<int32_t>(g_dwFrameTime)
                        : 0;
    Sleep(kHoldOffSleepMs);
    return 1;
  }
  if (g_bUpdateFrozen && g_bDevMode) {
    return 1;
  }
  CZanGameMgr::Update();
  g_MusicPlayer.UpdateMusicUnloadQueue();
  // The cap keeps a long stall from reaching the states as one huge step. The game time adds up
  // the capped values, so it falls behind the clock after such a stall.
  g_dwFrameTime = std::min<uint32_t>(GetFrameDelta(), kMaxFrameDelta);
  g_dwGameTime += g_dwFrameTime;
  POINT cursor{};
  GetCursorPos(&cursor);
  // The position goes from screen to client to work-area coordinates in that order, and it is
  // stored before the state's update so that the state sees this frame's mouse.
  ScreenToClient(g_hWnd, &cursor);
  TransformPoint(cursor.x, cursor.y);
  g_nMouseX = cursor.x;
  g_nMouseY = cursor.y;
  if (CZanGameState* state = CurrentState()) {
    state->Update();
  }
  UpdateKelSound();
  // A sleep of 0 gives up the rest of the time slice to other ready threads without a fixed wait.
  Sleep(0);
  return 1;
}

void CGameMgrBase::PollSecondCopy() {
  if (g_SingleInstance.PollActivate()) {
    LogPrintf("Another copy was started: bringing this window to the front.\n");
    ShowWindow(g_hWnd, SW_SHOW);
  }
}

CZanGameState* CGameMgrBase::CurrentState() const { return g_StateMgr.GetCurrentState(); }

// Null both when there is no current state and when the state is not a CBaseState, so callers have
// to test the result.
CBaseState* CGameMgrBase::CurrentBaseState() const {
  return dynamic_cast<CBaseState*>(CurrentState());
}

// Changes the point in place. While the sprite library, its frame or the work surface is not ready
// the point stays in client coordinates, and the result is still true, so it does not tell whether
// a mapping took place.
bool CGameMgrBase::TransformPoint(int32_t& x, int32_t& y) {
  const CZanDisplayRenderViewFrame* frame = KelViewFrame();
  if (IsKelUp() && frame != nullptr && frame->IsInit() && frame->GetWorkSurface() != nullptr) {
    MapToWorkArea(&x, &y, FrameScaling{frame->GetViewWidth(), frame->GetViewHeight(),
                                       frame->GetOutputWidth(), frame->GetOutputHeight(),
                                       frame->GetWorkOriginX(), frame->GetWorkOriginY()});
  }
  return true;
}

void CGameMgrBase::InitLogging() {}

void CGameMgrBase::InitDesktop() {
  m_nWorkWidth = kWorkWidth;
  m_nWorkHeight = kWorkHeight;
}

// These defaults stand for an archive that was not found. For the main archive that ends Init, so
// a derived class must override OpenMainRez; the other three are optional and their failure is
// only logged.
bool CGameMgrBase::OpenMainRez() { return false; }
bool CGameMgrBase::OpenPartnerRez() { return false; }
bool CGameMgrBase::OpenLocalizeRez() { return false; }
bool CGameMgrBase::OpenExtraRez() { return false; }
void CGameMgrBase::LoadInfoFiles() { LoadGameInfoFiles(g_sExePath); }
void CGameMgrBase::LoadLanguageFiles() { LoadGameLanguageFiles(); }
void CGameMgrBase::LoadBuildParameters() {
  ReadBuildParameters(g_GameInfo, g_bEnglish, &g_BuildParams);
  // Taken from the parameters read on the line above, so an override of this method has to set the
  // number format as well.
  g_NumberFormat = g_BuildParams;
}
void CGameMgrBase::LoadTranslationTable() { LoadGameTranslationTable(g_nOSVersion); }

// Only a windowed start with a non-zero m_nPaletteDisplay is questioned. On Yes the game starts in
// full screen by the member alone, and g_Options is not changed here; on No the start ends.
bool CGameMgrBase::Init_WindowChecks() {
  if (m_bStartFullScreen || m_nPaletteDisplay == 0) {
    return true;
  }
  LogPrintf("CGameMgrBase::Init_WindowChecks() - Can't run because we're in 256 color mode!\n");
  if (ShowLocalizedMessageBox("ERROR_DESKTOP_BITDEPTH", "GAME_TITLE", MB_ICONQUESTION | MB_YESNO) ==
      IDYES) {
    m_bStartFullScreen = true;
    return true;
  }
  // Posted, not sent: the close message waits in the queue while Init returns false.
  PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
  return false;
}

// Failure is the default here too, and InitSpriteLibrary passes it on to Init, so a derived class
// has to supply the real start.
bool CGameMgrBase::InitKel() { return false; }
void CGameMgrBase::QueryOSVersion() {}
void CGameMgrBase::OnInitEnd() {}
void CGameMgrBase::OnTermStart() {}
void CGameMgrBase::DeleteOggDecoder() {}

void CGameMgrBase::LoadOptions() {
  LoadGameOptions(g_sIniFile, &g_Options);
  g_MusicPlayer.SetMusicVolume(g_Options.nMusicVolume);
  LoadHighScoreTables();
  m_bStartFullScreen = g_Options.bStartFullScreen;
  // Set last, because Term takes it as the sign that g_Options holds loaded values and may be
  // written back.
  m_bOptionsLoaded = true;
}

void CGameMgrBase::SaveOptions() {
  OptionsSaveContext context;
  context.bKelUp = IsKelUp();
  context.nSoundVolume = g_KelSoundVolume;
  // With the sprite library down this is false without asking for the window mode, so bKelUp has
  // to be read along with it.
  context.bFullScreenNow = context.bKelUp && !IsKelWindowed();
  context.tableWrites = LocalHighScoreWrites();
  // Before the players are read there is no table to write over the stored one.
  if (g_Users.Count > 0) {
    // The current player's data goes into the table first; the writes gathered on the next line
    // would otherwise hold that player's older values.
    StoreCurrentUser();
    context.profileWrites = UserTableWrites(g_CurrentUser.Guid.c_str());
  }
  SaveGameOptions(g_sIniFile, g_Options, context);
}
