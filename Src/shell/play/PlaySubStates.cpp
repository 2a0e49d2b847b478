/*
 * Does the work of entering each stage of a level: reset, tween screen, intro, play, then pass,
 * fail or game over. The functions change shared globals at once and queue timed actions in
 * g_ActionMgr for what the player sees, while SetPending schedules a following sub-state. Reset
 * goes straight on to the tween, the intro leads to play, and a pass raises g_CurrentLevel before
 * scheduling the next reset. g_bRetry alters several stages, so where it is cleared matters.
 */
#include <algorithm>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/action/ActionMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutMgr.h"
#include "gameplay/cue/MusicPlayer.h"
#include "shell/build/BuildParameters.h"
#include "shell/common/GameGlobals.h"
#include "shell/common/GameCommands.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/scores/HighScoreInsert.h"
#include "shell/users/UserProfiles.h"
#include "shell/common/ShellLog.h"

namespace {
constexpr int32_t kMaxLevel = 999;
constexpr int32_t kTipArrowId = 1306;
constexpr int32_t kUnusedBlockId = 201;
constexpr int32_t kShopUnlock = 56;
constexpr int32_t kMusicTracks = 4;

void Queue(int32_t type, int32_t param1, uint32_t delayMs) {
  g_ActionMgr.Add(type, param1, 0, delayMs);
}

void DeleteSpritesWithId(int32_t id) {
  if (g_ZanKel.m_pDynamicMgr != nullptr) {
    g_ZanKel.m_pDynamicMgr->DeleteSpritesById(id);
  }
}

// Covers the whole tween id range without asking which items are showing; the darkening goes off
// 50 ms after the items.
void HideTweenItems() {
  for (int32_t id = kFirstTweenItem; id <= kLastTweenItem; ++id) {
    Queue(CActionMgr::kHideItem, id, 50);
  }
  Queue(CActionMgr::kDarkenOff, 0, 100);
}

bool ActiveShipQuick() {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  return ship != nullptr && ship->m_Rumble.bQuick;
}

void ReleaseActiveShip() {
  if (g_ShipMgr.GetActiveShipInst() != nullptr) {
    g_ShipMgr.ReleaseActiveShipInst();
    g_ShipMgr.PurgeUnusedInsts();
  }
}

// The cache at 80% of its capacity or more is left alone.
void TopUpShipCache(int32_t ships) {
  CShipInstCache& cache = g_ShipMgr.GetCache();
  // Whole-number form of size / capacity < 0.8: with a capacity of 10, 7 ships give 35 < 40 and
  // the cache is filled, while 8 give 40 and it is not.
  if (static_cast<int32_t>(cache.GetInsts().size()) * 5 < cache.m_nCapacity * 4) {
    g_ShipMgr.FillCache(true, 2000, ships);
  }
}

// Level 2 gives 1, level 5 gives 2, level 8 gives 3 and level 9 gives 99. The number goes unused
// when TopUpShipCache finds the cache full enough.
int32_t IntroCacheShips(int32_t level) {
  if (level < 3) {
    return 1;
  }
  if (level <= 5) {
    return 2;
  }
  return level <= 8 ? 3 : 99;
}

void KillTipArrows() { DeleteSpritesWithId(kTipArrowId); }

}  // namespace

// Rebuilds the level named by g_CurrentLevel. The values read from g_LevelMgr further down, such
// as the Relax ship allowance and the time limit, must come after both Setup and the retry
// restore, or they would belong to the level before.
bool CPlayState::SetSub_Reset() {
  LogTrace("CPlayState::SetSub_Reset() - Enter (Level = %i, PlayMode = %s)\n", g_CurrentLevel,
           SaveModeName(g_PlayMode));
  if (g_CurrentLevel >= 1) {
    g_FeatureMgr.SetProgressLevel(g_CurrentLevel);
    g_FeatureMgr.SetModeDefaults();
  }
  g_LevelMgr.m_nLevel = g_CurrentLevel;
  g_LevelMgr.Setup();
  if (g_bRetry != 0) {
    g_LevelMgr.RestoreForRetry();
  }
  g_bLevelDecided = 0;
  g_bLevelFailed = 0;
  g_LevelMgr.ComputeDestinationBonus();
  g_RelaxShipsLeft = g_LevelMgr.m_nRelaxShips;
  if (g_PlayMode == kPlayModeDelivery) {
    // The record only rises: starting level 4 with a stored 9 keeps 9. Relax games leave it alone.
    g_CurrentUser.HighestLevel = std::max(g_CurrentUser.HighestLevel, g_CurrentLevel);
    SaveCurrentUserHighestLevel();
  }
  g_PieceColors.Choose();
  // A retry overwrites the fresh choice with the colours kept in m_RetryColours.
  if (g_bRetry != 0) {
    g_PieceColors.SetColours(m_RetryColours);
  }
  PlayTweenAmbient();
  // Seconds become milliseconds, so a limit of 90 gives 90000. A negative limit is raised to 0
  // first, since the unsigned cast would turn it into a huge time.
  g_LevelTimeLeft = static_cast<uint32_t>(std::max(g_LevelMgr.GetTimeLimit(), 0)) * 1000u;
  g_LevelPlayTime = 0;
  g_PlayFields.spare[0] = 0;
  g_PlayFields.goalMetShown = 0;
  g_LevelStartTime = g_dwGameTime;
  g_FileAutosaveCountdown = AutosaveFilePeriodMs();
  g_PlayFields.bPrimaryClick = 0;
  m_bPrimaryClickKept = 0;
  g_PlayFields.hurrySignShown = 0;
  g_PlayFields.tenSecondSignShown = 0;
  g_PlayFields.lastMomentSignShown = 0;
  DeleteSpritesWithId(kUnusedBlockId);
  KillTipArrows();
  // Read before the belt is reset, so that Delivery can carry its speed into the new level; Relax
  // goes back to 0 steps.
  const int32_t speedSteps = g_PieceBeltMgr.GetSpeedSteps();
  g_PieceGrabber.Reset();
  g_PieceBeltMgr.Reset();
  ReleaseActiveShip();
  g_PieceMgr.Reset();
  g_PieceBeltMgr.Reset();
  g_PieceBeltMgr.CreateSprites();
  if (g_PlayMode == kPlayModeRelax && g_pPlayState == this) {
    g_PieceBeltMgr.CreateDumpButton();
  }
  g_PieceBeltMgr.m_bActive = true;
  g_PieceGrabber.Reset();
  g_PieceGrabber.m_bEnabled = true;
  g_PieceBeltMgr.SetSpeedSteps(g_PlayMode == kPlayModeDelivery ? speedSteps : 0);
  g_PieceBeltMgr.UpdateButtonStates();
  g_GameplayLinks.tips->CloseTip();
  SetSub(kPlaySubStateLevelTween);
  // Cleared only after the SetSub call, so that code run inside that call still sees the retry.
  g_bRetry = 0;
  LogTrace("CPlayState::SetSub_Reset() - Exit\n");
  return true;
}

// Prepares the screen between levels: stores the game, settles the destination, refreshes the
// tween views and then queues the items that apply to this mode and level.
bool CPlayState::SetSub_Level_Tween() {
  LogTrace("CPlayState::SetSub_Level_Tween() - Enter\n");
  // The tests run left to right: no snapshot is taken while resuming or when this is not the
  // global play state, and a failed snapshot leaves the file on disk as it was.
  if (g_bResuming == 0 && g_pPlayState == this && Snapshot()) {
    WriteSaveFile();
  }
  // With a backdrop already loaded the destination stays as it is. Otherwise a retry replaces the
  // picked one with the destination kept for it, or with 1 when that is 0.
  if (g_bBackdropLoaded == 0) {
    if (g_CurrentLevel > 0) {
      g_DestinationMgr.m_nLevel = g_CurrentLevel;
      g_DestinationMgr.PickDestination();
    }
    if (g_bRetry != 0) {
      g_DestinationMgr.m_nDestination =
          g_DestinationMgr.m_nRetryDestination != 0 ? g_DestinationMgr.m_nRetryDestination : 1;
    }
  }
  const bool delivery = g_PlayMode == kPlayModeDelivery;
  if (delivery) {
    g_GameplayLinks.tablet->ShowLevelPages(
        g_CurrentLevel, g_DestinationMgr.m_nDestination, g_LevelMgr.m_bSpecialOrderFlag,
        g_LevelMgr.m_nSpecialTarget, g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusShapeGoal));
    g_ShipViewBinding.RefreshTweenPowerup();
  }
  g_ShipViewBinding.RefreshTweenProgress();
  if (!delivery) {
    g_ShipViewBinding.RefreshTweenRelax();
  }
  const bool first = g_CurrentLevel == 1;
  if (delivery) {
    for (int32_t id = kFirstTweenItem; id <= kLastTweenItem; ++id) {
      // Level 1 gets neither the tokens nor the start item, progress appears from level 3, and the
      // power-up item waits until kShopUnlock is reached. The game over and Relax items belong to
      // other paths.
      const bool skip = id == kItemTweenGameOver || id == kItemTweenRelax ||
                        (first && (id == kItemTweenTokens || id == kItemTweenStart)) ||
                        (id == kItemTweenProgress && g_CurrentLevel < 3) ||
                        (id == kItemTweenPowerup && !g_FeatureMgr.IsReached(kShopUnlock));
      if (skip) {
        continue;
      }
      uint32_t delay = first ? 250 : 100;
      // The start item comes after 7500 ms when the level opens a new destination, but keeps the
      // short delay on a retry and on g_StartLevel.
      if (id == kItemTweenStart && IsNewDestinationLevel() && g_bRetry == 0 &&
          g_CurrentLevel != g_StartLevel) {
        delay = 7500;
      }
      Queue(CActionMgr::kShowItem, id, delay);
    }
  } else {
    // A Relax retry passes over the tween: no item or darkening is queued, and the intro follows
    // after 100 ms.
    if (g_bRetry != 0) {
      SetPending(kPlaySubStateIntroLevel, 100);
      LogTrace("CPlayState::SetSub_Level_Tween() - Exit (Relax mode retry, early exit)\n");
      return true;
    }
    const uint32_t delay = first ? 500 : 100;
    Queue(CActionMgr::kShowItem, kItemTweenMenu, delay);
    if (g_CurrentLevel >= 3) {
      Queue(CActionMgr::kShowItem, kItemTweenProgress, delay);
    }
    Queue(CActionMgr::kShowItem, kItemTweenRelax, delay);
  }
  Queue(CActionMgr::kDarkenOn, 0, 750);
  LogTrace("CPlayState::SetSub_Level_Tween() - Exit\n");
  return true;
}

// Loads what the level needs under a wait cursor, then schedules play for 3000 ms later, 1750 ms
// after the doors are due to open.
bool CPlayState::SetSub_Intro_Level() {
  LogTrace("CPlayState::SetSub_Intro_Level() - Enter\n");
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  g_GameplayLinks.tips->CloseTip();
  g_Player.SetShippingTotal(0);
  g_Player.SetTouchStreak(0);
  TopUpShipCache(IntroCacheShips(g_CurrentLevel));
  if (g_PlayMode == kPlayModeDelivery) {
    g_GoalMgr.Clear();
    g_GoalMgr.SetSpecialOrderFlag(g_LevelMgr.m_bSpecialOrderFlag);
    // The retry flag is up only while the special goal is created, and comes down again whether or
    // not there was one.
    if (g_bRetry != 0) {
      g_GoalMgr.SetRetryFlag(true);
    }
    if (g_LevelMgr.m_bSpecialOrderFlag) {
      g_GoalMgr.CreateSpecialGoal();
    }
    g_GoalMgr.SetRetryFlag(false);
  }
  HideTweenItems();
  if (g_bBackdropLoaded == 0) {
    LoadGalaxyBackground();
    g_GameplayLinks.deder->LoadDestination(g_DestinationMgr.m_nDestination);
  }
  // The flag spares a single load. It is cleared on both paths, so the next intro loads its own
  // backdrop unless the flag has been set again.
  g_bBackdropLoaded = 0;
  // Track numbers start at 1: a g_MusicTrack of 3 gives 3 % 4 + 1 = 4, and 4 wraps round to 1.
  const std::string track = MusicTrackName(g_MusicTrack % kMusicTracks + 1);
  g_MusicPlayer.LoadMusicSound(track.c_str(), track.c_str());
  LoadDestinationAmbient();
  Queue(CActionMgr::kOpenDoors, 0, 1250);
  CueDestinationAmbient();
  SetPending(kPlaySubStatePlay, 3000);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  LogTrace("CPlayState::SetSub_Intro_Level() - Exit\n");
  return true;
}

// Starts the level proper: empties the level's statistics, calls for the first ship after 500 ms
// and brings in the HUD items one by one.
bool CPlayState::SetSub_Play() {
  LogTrace("CPlayState::SetSub_Play() - Enter\n");
  g_bRetry = 0;
  g_LevelStats.Clear();
  Queue(CActionMgr::kDockNextShip, 0, 500);
  if (g_PlayMode == kPlayModeDelivery) {
    // Every unlocked item but the special bonus draws its spread, shown or not, so the draws
    // that follow keep their order whatever is shown.
    for (int32_t id = kFirstHudItem; id <= kLastHudItem; ++id) {
      // Ids from kItemCounter up count as unlocked without asking the feature manager.
      const bool unlocked = id >= kItemCounter || g_FeatureMgr.IsFeatureUnlocked(id);
      if (!unlocked || id == kItemSpecialBonus) {
        continue;
      }
      // A non-negative draw leaves a remainder of 0 to 1900, so the delay lies between 2100 and
      // 4000 ms.
      const uint32_t spread = 2100u + static_cast<uint32_t>(ZanRand() % 1901);
      // Both have taken their draw by now. The deadline is held back on level 1, where
      // UpdateTimers does not run the countdown either.
      if (id == kItemCounter || (id == kItemDeadline && g_CurrentLevel == 1)) {
        continue;
      }
      const uint32_t delay = id == kItemScoreLevel ? 2100u
                             : id == kItemDeadline ? 2250u
                                                   : spread;
      Queue(CActionMgr::kShowItem, id, delay);
    }
  } else {
    for (const int32_t id : {kItemScoreLevel, kItemMenu, kItemMonitor, kItemCounter, kItemPoints}) {
      Queue(CActionMgr::kShowItem, id, 2100u + static_cast<uint32_t>(ZanRand() % 1901));
    }
  }
  Queue(CActionMgr::kNextMusicTrack, 0, 250);
  LogTrace("CPlayState::SetSub_Play() - Exit\n");
  return true;
}

// Schedules no successor: CheckPerfectDone moves on to the pre-pass once it no longer finds the
// perfect sprite.
bool CPlayState::SetSub_Perfect() {
  LogTrace("CPlayState::SetSub_Perfect() - Enter\n");
  g_PieceGrabber.Drop();
  g_ActionMgr.RemoveType(CActionMgr::kShowItem);
  ShowPerfectNumber(true);
  LogTrace("CPlayState::SetSub_Level_Perfect() - Exit\n");
  return true;
}

bool CPlayState::SetSub_Level_PrePass() {
  LogTrace("CPlayState::SetSub_Level_PrePass() - Enter\n");
  KillTipArrows();
  g_GameplayLinks.tips->CloseTip();
  g_PieceGrabber.Drop();
  g_ActionMgr.RemoveType(CActionMgr::kShowItem);
  // The holes are counted now, while the ship is still the active one; its departure is only
  // queued.
  if (const CShipInst* ship = g_ShipMgr.GetActiveShipInst()) {
    CountBy(g_GameStats.m_nShippedHoles, ship->m_nIsolatedHoles);
    CountBy(g_LevelStats.m_nShippedHoles, ship->m_nIsolatedHoles);
    RecordFillSample();
  }
  Queue(CActionMgr::kShipDepart, 0, 2500);
  const bool quick = ActiveShipQuick();
  for (int32_t id = kFirstHudItem; id <= kLastHudItem; ++id) {
    const uint32_t spread = 200u + static_cast<uint32_t>(ZanRand() % 701);
    const uint32_t monitor = quick ? 5100u : 8100u;
    // The monitor outlasts the other items, which go within 200 to 900 ms: it stays 5100 ms for a
    // quick ship and 8100 ms otherwise.
    Queue(CActionMgr::kHideItem, id, id == kItemMonitor ? monitor : spread);
  }
  if (g_PlayMode == kPlayModeDelivery) {
    g_LevelMgr.ComputeRatings();
  }
  PlayCue("GAME_FANFARE_LEVELPASSED");
  g_MusicPlayer.FadeOutMusicTrack(10000);
  LogTrace("CPlayState::SetSub_Level_PrePass() - Exit\n");
  return true;
}

bool CPlayState::SetSub_Level_Pass() {
  LogTrace("CPlayState::SetSub_Level_Pass() - Enter\n");
  m_nPerfectNumber = 0;
  m_nShipFullNumber = 0;
  KillTipArrows();
  Queue(CActionMgr::kCloseDoors, 0, 2000);
  // Raised before the scheduled reset, which builds whatever level it finds here. At 999 the
  // number stays put, so that level is played again.
  g_CurrentLevel = std::min(g_CurrentLevel + 1, kMaxLevel);
  SetPending(kPlaySubStateReset, 3500);
  LogTrace("CPlayState::SetSub_Level_Pass() - Exit\n");
  return true;
}

// Lays out the failure as a timeline: ship at 500 ms, doors at 2500, game over sound at 4500 and
// the tween ambient at 22000. Show actions still waiting are removed first, so that no HUD item
// turns up in the middle of it.
bool CPlayState::SetSub_Level_Fail() {
  LogTrace("CPlayState::SetSub_Level_Fail() - Enter\n");
  g_ActionMgr.RemoveType(CActionMgr::kShowItem);
  g_PieceGrabber.Drop();
  Queue(CActionMgr::kShipFail, 0, 500);
  Queue(CActionMgr::kCloseDoors, 0, 2500);
  g_MusicPlayer.FadeOutMusicTrack(7000);
  Queue(CActionMgr::kSound, CActionMgr::kSoundGameOver, 4500);
  Queue(CActionMgr::kTweenAmbient, 0, 22000);
  LogTrace("CPlayState::SetSub_Level_Fail() - Exit\n");
  return true;
}

bool CPlayState::SetSub_Over_Retry() {
  LogTrace("CPlayState::SetSub_Over_Retry() - Enter\n");
  // Set ahead of the snapshot, so that anything reading the flag while it is taken already sees
  // the game as over.
  g_bGameOver = 1;
  if (g_bResuming == 0 && g_pPlayState == this && Snapshot()) {
    WriteSaveFile();
  }
  for (int32_t id = kFirstHudItem; id <= kLastHudItem; ++id) {
    // The items are switched off at once instead of through queued hides; ids the layout does not
    // hold are passed over.
    if (CLayoutItemBase* item = g_LayoutMgr.FindItem(id)) {
      item->SetState(CLayoutItemBase::kOff);
    }
  }
  g_ShipViewBinding.RebuildTweenGameOver();
  if (g_PlayMode == kPlayModeDelivery) {
    Queue(CActionMgr::kShowItem, kItemTweenTokens, 750);
  }
  Queue(CActionMgr::kShowItem, kItemTweenGameOver, 500);
  Queue(CActionMgr::kDarkenOn, 0, 750);
  LogTrace("CPlayState::SetSub_Over_Retry() - Exit\n");
  return true;
}

// Ends the game for good: its saved file is removed, the score is entered even when it is 0, and
// the return to the title is posted, so it is handled from the message queue and not inside this
// call.
bool CPlayState::SetSub_Over_Final() {
  LogTrace("CPlayState::SetSub_Over_Final() - Enter\n");
  DeleteCurrentSaveFile();
  InsertScoreRow();
  PostMessageA(g_hWnd, WM_COMMAND, kCmdTitle, 0);
  g_MusicPlayer.RestoreMusicTrackVolume();
  LogTrace("CPlayState::SetSub_Over_Final() - Exit\n");
  return true;
}

// Unlike the final game over, this path leaves a score of 0 out of the table.
void CPlayState::InsertGameScore() {
  if (g_Player.GetScore() != 0) {
    InsertScoreRow();
  }
}

void CPlayState::InsertScoreRow() {
  // Must come first, because the row takes its name from g_CurrentUser.
  EnsureCurrentUser();
  InsertHighScore(g_CurrentUser.Name.c_str(), g_Player.GetScore());
}
