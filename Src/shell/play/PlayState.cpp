/*
 * Brings a play screen up, takes it down and routes a change of sub-state to the entry that
 * carries it out. Init blanks the shared record g_PlayFields, binds the gameplay links, starts the
 * managers, gives the game its identity, and then either starts a level or restores the save
 * buffer, with the screen transition last. Term saves first, while the managers still hold the
 * game, then clears them, the sprites and the binding. A load that fails sends the player back to
 * the title through posted commands, so Init can still finish normally.
 */
#include "shell/play/PlayState.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/colour/ColourGroups.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/special/SpecialMgr.h"
#include "platform/win32/Clock.h"
#include "platform/win32/SystemInfo.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/talker/Talker.h"
#include "presentation/tips/TipMgr.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/cheat/CheatMgr.h"
#include "shell/doors/DoorMgr.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/common/GameCommands.h"
#include "shell/play/PlayStateBinding.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/users/UserProfiles.h"
#include "shell/util/ScreenChange.h"
#include "shell/common/ShellLog.h"

CPlayState* g_pPlayState = nullptr;

namespace {
// The cache fill gets 1000 ms and a ship count that depends on the level: levels 1 and 2 ask for 1
// ship, level 3 and up for 99.
constexpr uint32_t kCacheFillMs = 1000;
constexpr int32_t kCacheShipsEarly = 1;
constexpr int32_t kCacheShipsLater = 99;
constexpr int32_t kCacheLevelForMany = 3;

void SetArrowCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }
void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

// The message is queued and handled only after the caller has returned to the message loop. Init
// relies on this to ask for another state without being torn down halfway through.
void PostToMain(int32_t id, LPARAM param) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), param);
}

// The developer's measure of what one ship costs to build and render, shown at once.
void TimeOneShipLoad() {
  // The unsigned difference stays right when the millisecond counter wraps: a start of 0xFFFFFFF0
  // and an end of 0x10 give 32. The message box then holds up Init until it is answered.
  const uint32_t start = timeGetTime();
  g_ShipMgr.FillCache(false, 0, 1);
  char text[96];
  std::snprintf(text, sizeof text, "Loaded and rendered one ship in %i milliseconds\n",
                static_cast<int>(timeGetTime() - start));
  MessageBoxA(g_hWnd, text, "Dev: Time Ship Load", MB_OK);
}

// The text is not the usual GUID form: it has eleven groups, and %X drops leading zeros, so a byte
// 0x0A prints as "A" and the length varies. The longest result is 44 characters plus the
// terminator; a smaller kGameGuidSize would cut it short.
void MakeGameGuid() {
  GUID guid{};
  CoCreateGuid(&guid);
  std::snprintf(g_sGameGuid, kGameGuidSize, "{%X-%X-%X-%X-%X-%X-%X-%X-%X-%X-%X}", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
                guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

}  // namespace

// Covers a state destroyed without Term. The test matters when a newer play state has already
// taken over: then the pointer and the links belong to that one and must stay.
CPlayState::~CPlayState() {
  if (g_pPlayState == this) {
    g_pPlayState = nullptr;
    UnbindPlayStateLink();
  }
}

bool CPlayState::SetSub(int32_t subState) {
  // The new id and a zero time go into the record before the entry runs, so the entry and whatever
  // it calls already see the new sub-state. If the entry answers false, the id is replaced by
  // kPlaySubStateNone.
  g_PlayFields.subState = subState;
  g_PlayFields.subStateTime = 0;
  PauseScreenOff();
  if (!RunEntry(subState)) {
    g_PlayFields.subState = kPlaySubStateNone;
    return false;
  }
  return true;
}

bool CPlayState::RunEntry(int32_t subState) {
  switch (subState) {
    case kPlaySubStateReset:
      return SetSub_Reset();
    case kPlaySubStatePlay:
      return SetSub_Play();
    case kPlaySubStateLevelPrePass:
      return SetSub_Level_PrePass();
    case kPlaySubStateLevelPerfect:
      return SetSub_Perfect();
    case kPlaySubStateLevelPass:
      return SetSub_Level_Pass();
    case kPlaySubStateLevelFail:
      return SetSub_Level_Fail();
    case kPlaySubStateIntroLevel:
      return SetSub_Intro_Level();
    case kPlaySubStateOverRetry:
      return SetSub_Over_Retry();
    case kPlaySubStateOverFinal:
      return SetSub_Over_Final();
    case kPlaySubStateLevelTween:
      return SetSub_Level_Tween();
    // This sub-state and the exiting one have no work on entry. They still answer true, because
    // false would make SetSub fall back to none.
    case kPlaySubStateTransition:
      LogTrace("CPlayState::SetSub_Transition() - Enter\n");
      LogTrace("CPlayState::SetSub_Transition() - EXIT\n");
      return true;
    case kPlaySubStateExiting:
      LogTrace("CPlayState::SetSub_Exiting() - Enter\n");
      LogTrace("CPlayState::SetSub_Exiting() - EXIT\n");
      return true;
    default:
      return false;
  }
}

// There is one pending slot, so a second call replaces the first. The due time is in game time,
// not clock time: at game time 5000 a delay of 1500 is due at 6500.
void CPlayState::SetPending(int32_t subState, uint32_t delayMs) {
  g_PlayFields.pendingSubState = subState;
  g_PlayFields.pendingDueTime = g_dwGameTime + delayMs;
}

bool CPlayState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  LogPrintf("CPlayState::Init() - Enter (Play Mode = %s)\n", SaveModeName(g_PlayMode));
  // Each play screen starts from a blank record; the one before it has written it out by now.
  g_PlayFields = PlayStateFields{};
  SetWaitCursor();
  if (!CBaseState::Init(id, a, b, c)) {
    SetArrowCursor();
    return false;
  }
  // Pointer and links are set before StartManagers, so a manager that asks through a link during
  // its start reaches this screen.
  g_pPlayState = this;
  BindPlayStateLink(this);
  g_bPauseScreen = false;
  m_Gui.Clear();
  m_Gui.Init();
  if (!StartManagers()) {
    SetArrowCursor();
    return false;
  }
  StartNewGameIdentity();
  ClearPlayFields();
  if (g_CurrentLevel > 0) {
    g_FeatureMgr.SetProgressLevel(g_CurrentLevel);
    g_FeatureMgr.SetModeDefaults();
    g_DestinationMgr.m_nLevel = g_CurrentLevel;
    g_DestinationMgr.PickDestination();
  }
  CreateWindowButtons();
  const int32_t previous = g_StateMgr.GetPrevStateId();
  // Read before ResumeOrStart, which sets g_bLoadSavedGame to 0 when the load fails; afterwards a
  // failed resume would look like a new game.
  const bool resumed = g_bLoadSavedGame != 0;
  ResumeOrStart();
  // A failed load ends here. The change to the title is already queued, so Init answers true and
  // runs no transition into a screen that is about to go.
  if (g_PlayFields.subState == kPlaySubStateNone && resumed) {
    SetArrowCursor();
    return true;
  }
  StartScreenTransition(resumed, previous);
  SetArrowCursor();
  LogPrintf("CPlayState::Init() - Exit\n");
  return true;
}

// Init's managers; false when no ship type is there to play with, since then no ship docks and
// no level could ever end.
bool CPlayState::StartManagers() {
  g_AmbientMgr.Stop(0);
  g_AmbientMgr.ClearNames();
  g_ActionMgr.Clear();
  g_TipMgr.Reset();
  g_ShipMgr.Init();
  g_Player.Clear();
  g_LayoutMgr.Init();
  g_MonitorMgr.Init();
  g_PowerupMgr.Init();
  // Specials that already exist are only reset; their information is loaded and the objects
  // created just when there are none.
  if (g_SpecialMgr.GetCount() > 0) {
    g_SpecialMgr.Reset();
  } else {
    g_SpecialMgr.ZeroCounters();
    g_SpecialMgr.LoadInfo();
    g_SpecialMgr.CreateSpecials();
  }
  g_TabletPageMgr.StartPlay();
  g_DoorMgr.Init(CDoorMgr::kClosed);
  if (g_ShipMgr.GetShipCount() == 0) {
    LogPrintf("CPlayState::Init() - no ship types are loaded, so no level can be played\n");
    return false;
  }
  // A saved game takes neither branch. In a new game the timing run replaces the normal cache
  // fill, so the measured ship is not preceded by that fill.
  if (g_bLoadSavedGame == 0 && g_bTimeShipLoad) {
    TimeOneShipLoad();
  } else if (g_bLoadSavedGame == 0) {
    const int32_t ships =
        g_CurrentLevel >= kCacheLevelForMany ? kCacheShipsLater : kCacheShipsEarly;
    g_ShipMgr.FillCache(false, kCacheFillMs, ships);
  }
  return true;
}

// Runs for resumed games as well, before Load, so NumPlays goes up for them too. A start level of
// 0 or less becomes 1, and the current level follows it.
void CPlayState::StartNewGameIdentity() {
  g_StartLevel = std::max(g_StartLevel, 1);
  g_bCheatsUsed = 0;
  g_bDevMode = false;
  GetSystemTimeAsFileTime(&g_GameStartTime);
  MakeGameGuid();
  g_dwGameTime = 0;
  g_bGameOver = 0;
  g_PlayFields.bGameRunning = 1;
  g_CurrentLevel = g_StartLevel;
  g_bLevelDecided = 0;
  g_bLevelFailed = 0;
  EnsureCurrentUser();
  ++g_CurrentUser.NumPlays;
}

// The m_ members are not part of the record Init blanked, so without this they would carry clicks
// and the autosave countdown over from an earlier play on the same object.
void CPlayState::ClearPlayFields() {
  m_nAutosaveCountdown = 0;
  g_PlayFields.goalMetShown = 0;
  g_PlayFields.hurrySignShown = 0;
  g_PlayFields.tenSecondSignShown = 0;
  g_PlayFields.lastMomentSignShown = 0;
  g_PlayFields.arrowsShown = 0;
  g_PlayFields.bPrimaryClick = 0;
  g_PlayFields.bSecondaryClick = 0;
  g_PlayFields.bKeySeen = 0;
  m_bControlClick = 0;
  m_bPrimaryClickKept = 0;
  g_bPauseScreen = false;
  g_bRetry = 0;
  g_bResuming = 0;
  g_bBackdropLoaded = 0;
  g_MusicTrack = 0;
  g_CheatMgr.Clear();
  g_CheatMgr.SetWindow(g_hWnd);
  g_CheatMgr.InitCodes();
  g_GameStats.Clear();
  g_LevelStats.Clear();
  g_PieceColors.Choose();
}

void CPlayState::ResumeOrStart() {
  if (g_bLoadSavedGame == 0) {
    g_GameplayLinks.deder->LoadDestination(g_DestinationMgr.m_nDestination);
    g_bBackdropLoaded = 1;
    SetSub(kPlaySubStateReset);
    return;
  }
  m_bLoadingMark = true;
  g_StartLevel = g_CurrentLevel;
  LogPrintf("Loading game data from the save buffer...\n");
  if (Load() == nullptr) {
    // The file stays for the load-error command to deal with.
    m_bLoadingMark = false;
    g_bLoadSavedGame = 0;
    g_PlayFields.subState = kPlaySubStateNone;
    g_PlayFields.subStateTime = 0;
    PauseScreenOff();
    // Posted messages keep their order, so the state change is handled before the load error.
    PostToMain(kCmdChangeState, kStateTitle);
    PostToMain(kCmdLoadError, 0);
    LogPrintf("Load game data failure...\n");
    return;
  }
  LogPrintf("Loaded game, level = %i\n", g_CurrentLevel);
  // Init blanked the record, so the sub-state passed here is the one Load put back.
  ResumeLoadedSubState(g_PlayFields.subState);
}

void CPlayState::StartScreenTransition(bool resumed, int32_t previous) {
  // Only a new game entered from the title or patch screen slides, for 1000 with sounds at both
  // ends; other entries cross-fade for 350. The end sound needs RunScreenTransition to answer
  // true.
  const bool slide = !resumed && (previous == kStateTitle || previous == kStatePatch);
  // The capture must come before the background is changed, or the old picture would be lost to
  // the transition.
  CaptureScreenForTransition();
  LoadGalaxyBackground();
  if (!IsKelUp()) {
    return;
  }
  g_ZanKel.m_pDynamicMgr->Update(false);
  const int kind = slide ? 2 : kTransitionCrossFade;
  if (slide) {
    PlayCue("GAME_TRANSITIONS_SLIDE");
  }
  if (RunScreenTransition(kind, slide ? 1000 : 350) && slide) {
    PlayCue("GAME_TRANSITIONS_SLIDEEND");
  }
}

// Both names come from the destination, so it must be chosen first: destination 7 gives
// "WIDESCREEN_FRAMES_GALAXY07" and "Galaxy07".
void CPlayState::LoadGalaxyBackground() {
  LogTrace("CPlayState::LoadGalaxyBackgroundImage() - Enter\n");
  char name[48];
  std::snprintf(name, sizeof name, "WIDESCREEN_FRAMES_GALAXY%02i", g_DestinationMgr.m_nDestination);
  SetWidescreenFrame(name);
  std::snprintf(name, sizeof name, "Galaxy%02i", g_DestinationMgr.m_nDestination);
  // The background page is the one drawn: the title's picture (and its version line) would
  // stay under play.
  SetBackground(name, 2);
  SetBackground(name, 1);
  LogTrace("CPlayState::LoadGalaxyBackgroundImage() - Exit\n");
}

void CPlayState::Term() {
  LogPrintf("CPlayState::Term() - Enter\n");
  // A finished game is not saved, nor is one whose play state is no longer current. AutosaveTick
  // gets the chance to refresh the snapshot, and the file is written only if a good one is held.
  // This has to precede StopManagers, which clears the level, destination and pieces.
  if (g_bGameOver == 0 && g_pPlayState == this) {
    AutosaveTick();
    if (m_bGoodSnapshot) {
      LogPrintf("CPlayState::Term() - Auto-saving the game data...\n");
      if (IsKelUp()) {
        WriteSaveFile();
      }
    }
  }
  if (IsKelUp()) {
    if (g_ZanKel.m_pSoundMgr != nullptr) {
      g_ZanKel.m_pSoundMgr->StopAllButMusic();
    }
    g_MusicPlayer.FadeOutMusicTrack(3000);
  }
  if (g_CheatMgr.IsCheated()) {
    g_bCheatsUsed = 1;
  }
  StopManagers();
  CBaseState::Term();
  // Changes made during play, such as the raised NumPlays, sit in g_CurrentUser; here they go into
  // the stored profile with the same GUID. Without a match nothing is stored.
  if (UserProfile* stored = FindUserByGuid(g_CurrentUser.Guid.c_str())) {
    CopyUserProfile(g_CurrentUser, stored);
  }
  m_Gui.Clear();
  g_bLoadSavedGame = 0;
  if (IsKelUp()) {
    // Sprites are deleted after the managers and controls have been cleared, so their clean-up
    // does not meet sprites that are already gone.
    g_ZanKel.m_pFixedMgr->RemoveAll();
    g_ZanKel.m_pDynamicMgr->DeleteAll();
  }
  Reset();
  if (g_pPlayState == this) {
    g_pPlayState = nullptr;
    UnbindPlayStateLink();
  }
  // A resumed game set this to its loaded level, and Init takes the level from it, so leaving it
  // would start the next new game there.
  g_StartLevel = 1;
  g_bPauseScreen = false;
  g_bHideAllSprites = false;
  m_bHideAll = false;
  LogPrintf("CPlayState::Term() - Exit\n");
}

void CPlayState::StopManagers() {
  if (g_Talker.IsPanelOpen()) {
    g_Talker.ClosePanel();
  }
  g_GoalMgr.Clear();
  g_AmbientMgr.Stop(0);
  g_AmbientMgr.Reset();
  g_Player.Clear();
  g_Talker.Term();
  g_ActionMgr.Clear();
  g_TipMgr.Reset();
  g_ShipMgr.Clear();
  g_PieceGrabber.Reset();
  g_PieceBeltMgr.Reset();
  g_PieceMgr.Clear();
  g_PieceColors.Clear();
  g_LayoutMgr.Term();
  g_FeatureMgr.Clear();
  g_DestinationMgr.m_nLevel = 0;
  g_DestinationMgr.m_nDestination = 0;
  g_PowerupMgr.Term();
  g_DoorMgr.Reset();
  g_GameplayLinks.deder->DederClear();
  ResetColourGroupLists();
}

// Clears the sub-state, the pending work and the click fields, but not the whole record: the sign
// flags, for instance, keep their values until the next Init.
void CPlayState::Reset() {
  m_nId = -1;
  g_PlayFields.subState = 0;
  g_PlayFields.pendingSubState = 0;
  g_PlayFields.pendingDueTime = 0;
  g_PlayFields.delayedCommand = 0;
  g_PlayFields.delayedCommandDueTime = 0;
  g_PlayFields.subStateTime = 0;
  g_PlayFields.clickSubState = 0;
  g_PlayFields.clickCommand = 0;
  g_PlayFields.clickCommandParam = 0;
  g_PlayFields.clickBlockTime = 0;
  m_nInputLocked = 0;
  g_PlayFields.spare = {};
  m_nAutosaveCountdown = 0;
  m_nPerfectNumber = 0;
  m_nShipFullNumber = 0;
}

// Pause changes nothing, so coming back needs only a repaint.
bool CPlayState::Resume(int32_t) {
  OnRePaint(1);
  return true;
}

bool CPlayState::ReloadImages() {
  CBaseState::ReloadImages();
  return true;
}
