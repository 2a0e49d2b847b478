/*
 * Carries out the larger steps of play: launching and docking ships, autosaving, retrying,
 * resuming, music and ambients, the pause screen, splashes and the window buttons.
 * LaunchActiveShip starts the departure with the docking command attached, and DockNextShip swaps
 * in the next ship. Once g_bLevelDecided is set, both launch paths refuse, so a decided level
 * cannot ship again. Many sub-state changes go through SetPending rather than happening on the
 * spot, so whatever the next sub-state needs is stored first. The dynamics manager can be absent,
 * and the sprite helpers then do nothing or return null.
 */
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/Sprite.h"
#include "app/kel/Visual.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/logic/ShipLogics.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/motion/ShipSequencer.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/number/SpriteNum.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/build/BuildParameters.h"
#include "shell/doors/DoorMgr.h"
#include "shell/common/GameCommands.h"
#include "shell/game/GameMgr.h"
#include "shell/kel/KelRoot.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/settings/GameSettings.h"
#include "shell/common/ShellLog.h"

namespace {

constexpr int32_t kSignId = 1701;
constexpr int32_t kSignLayer = 3100;
constexpr int32_t kTweenAmbient = 9;
constexpr int32_t kPerfectId = 8801;
constexpr int32_t kShipFullId = 8206;
constexpr int32_t kDederId = 8601;
constexpr int32_t kShipSpriteId = 8201;
constexpr int32_t kMinimizeId = 2802;
constexpr int32_t kCloseId = 2803;
constexpr int32_t kButtonLayer = 999;
constexpr uint32_t kDisabledFlag = 0x8;
constexpr int32_t kMaxGuiControls = 128;
constexpr int32_t kMinFilePeriodS = 10;
constexpr int32_t kShortFilePeriodS = 60;
constexpr int32_t kFirstNewDestination = 69;
constexpr int32_t kLastNewDestination = 74;
// Sprites whose presence means something is still on its way: autosaving then would catch it.
constexpr int32_t kAutosaveBlockers[] = {201, 503, 8901, 1306};

// The process-wide music-track counter: negative until the first pick.
int32_t s_nMusicCounter = -1;

bool SpriteExists(int32_t id) {
  return g_ZanKel.m_pDynamicMgr != nullptr && g_ZanKel.m_pDynamicMgr->FindSpriteById(id) != nullptr;
}

// All signs share one id and one layer. They come back hidden, and the callers here do not clear
// that flag, so showing a sign is left to its logic.
CSprite* CreateSign(const char* logic, int32_t x, int32_t y, const char* set, int32_t frame) {
  if (g_ZanKel.m_pDynamicMgr == nullptr) {
    return nullptr;
  }
  CSprite* sign = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(logic, kSignId, x, y, kSignLayer);
  if (sign != nullptr) {
    sign->SetImageSetByName(set, frame);
    sign->m_dwVisualFlags |= CVisual::kHidden;
  }
  return sign;
}

// Number 9 gives GALAXY09 and AMBIENTS_GALAXY09. The one size holds for both buffers, so they must
// be equally large.
void AmbientNames(int32_t number, char* track, char* item, size_t size) {
  std::snprintf(track, size, "GALAXY%02i", number);
  std::snprintf(item, size, "AMBIENTS_GALAXY%02i", number);
}

bool AmbientSounding(int32_t number) {
  char track[32];
  char item[32];
  AmbientNames(number, track, item, sizeof track);
  // A matching track name alone is not enough: without a current sound the ambient counts as
  // silent and may be started again.
  return g_AmbientMgr.CurrentSound() != nullptr &&
         std::string_view(g_AmbientMgr.GetTrackName()) == track;
}

// The destination's ambient names; false when that ambient already sounds.
bool DestinationAmbientNames(char* track, char* item, size_t size) {
  const int32_t number = g_DestinationMgr.m_nDestination;
  if (AmbientSounding(number)) {
    return false;
  }
  AmbientNames(number, track, item, size);
  return true;
}

// A number display is a multi-sprite, not a plain sprite: looked up by brand as that type.
CDynamic* FindNumber(uint32_t serial) {
  // Serial 0 stands for a number that was not created. The lookup goes by serial on each call, so
  // no pointer to a deleted display is kept.
  CDynamic* number = serial != 0 && g_ZanKel.m_pDynamicMgr != nullptr
                         ? g_ZanKel.m_pDynamicMgr->FindByBrand(serial)
                         : nullptr;
  return number != nullptr && number->TypeId() == CKelObj::kTypeMultiSprite ? number : nullptr;
}

// A ship with a running sequence is refused, which keeps a second launch request from counting its
// holes twice and restarting its departure.
CShipInst* ReadyShip() {
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  return ship != nullptr && ship->IsReady() && !ship->IsSequenceRunning() ? ship : nullptr;
}

}  // namespace

int32_t PerfectBonus() {
  // Multiplied in 64 bits and then clamped, so a large bonus cannot wrap: 1000 with a multiplier
  // of 2 gives 2000.
  return KelClamp32(int64_t{g_FeatureMgr.GetPerfectShipBonus()} *
                    g_PowerupMgr.GetProfitMultiplier());
}

void CountPerfectShip() {
  CountOne(g_GameStats.m_nPerfectShips);
  CountOne(g_LevelStats.m_nPerfectShips);
}

void CPlayState::ResetMusicCounterForTests() { s_nMusicCounter = -1; }

uint32_t CPlayState::AutosaveFilePeriodMs() {
  // Settings below 10 seconds fall back to 60, not to 10: a value of 5 gives 60000 ms, while 10
  // gives 10000 ms.
  const int32_t seconds = g_BuildParams.nAutoSaveFrequencySeconds < kMinFilePeriodS
                              ? kShortFilePeriodS
                              : g_BuildParams.nAutoSaveFrequencySeconds;
  return static_cast<uint32_t>(seconds) * 1000u;
}

bool CPlayState::Snapshot() {
  if (!g_GameMgr.SaveGameDataToMemory()) {
    return false;
  }
  // Set only after a successful save to memory; a later failure returns false but leaves the flag
  // from the earlier good one.
  m_bGoodSnapshot = true;
  return true;
}

bool CPlayState::AutosaveTick() {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  // Saves only a settled game: in play, with no sub-state pending, no pause screen, no held piece,
  // a ready ship and doors that are not moving.
  if (g_PlayFields.subState != kPlaySubStatePlay || g_PlayFields.pendingSubState != 0 ||
      g_bPauseScreen || g_PieceGrabber.IsTouchHeld() || ship == nullptr || !ship->IsReady() ||
      g_DoorMgr.GetState() == CDoorMgr::kOpening || g_DoorMgr.GetState() == CDoorMgr::kClosing) {
    return false;
  }
  for (const int32_t id : kAutosaveBlockers) {
    if (SpriteExists(id)) {
      return false;
    }
  }
  if (g_pPlayState != this) {
    return false;
  }
  const bool saved = Snapshot();
  // The file is written less often than memory. A failed snapshot skips the file and leaves the
  // countdown at 0, so the next tick can try again.
  if (saved && g_BuildParams.bAutoSaveToFile && g_FileAutosaveCountdown == 0) {
    WriteSaveFile();
    g_FileAutosaveCountdown = AutosaveFilePeriodMs();
  }
  return saved;
}

void CPlayState::NextMusicTrack(uint32_t fadeMs) {
  if (s_nMusicCounter < 0) {
    // Only a starting point: the step below moves on from it before anything plays, so a first
    // pick of 4 starts track 1.
    s_nMusicCounter = ZanRand() % 4 + 1;
  }
  s_nMusicCounter = s_nMusicCounter + 1 > 4 ? 1 : s_nMusicCounter + 1;
  // The counter has moved although nothing new starts, so the next call goes on to another track.
  if (s_nMusicCounter == g_MusicTrack) {
    return;
  }
  g_MusicPlayer.PlayMusicTrack(fadeMs, s_nMusicCounter);
  g_MusicTrack = s_nMusicCounter;
}

void CPlayState::PlayTweenAmbient() {
  // Both must agree. If the ambient sounds but m_nAmbient holds another number, Play is called
  // again and the field is brought into line.
  if (AmbientSounding(kTweenAmbient) && m_nAmbient == kTweenAmbient) {
    return;
  }
  char track[32];
  char item[32];
  AmbientNames(kTweenAmbient, track, item, sizeof track);
  // m_nAmbient changes only when Play succeeds, so after a failure the next call tries again.
  if (g_AmbientMgr.Play(track, item, 3000)) {
    m_nAmbient = kTweenAmbient;
  }
}

void CPlayState::CueDestinationAmbient() {
  char track[32];
  char item[32];
  if (DestinationAmbientNames(track, item, sizeof track) && g_AmbientMgr.Cue(track, item)) {
    m_nAmbient = g_DestinationMgr.m_nDestination;
  }
}

void CPlayState::LoadDestinationAmbient() {
  char track[32];
  char item[32];
  if (DestinationAmbientNames(track, item, sizeof track)) {
    // Only loads: m_nAmbient keeps its value, because this call does not make the destination's
    // ambient the current one.
    g_AmbientMgr.LoadTrack(item, track);
  }
}

bool CPlayState::LaunchActiveShip() {
  CShipInst* ship = g_bLevelDecided != 0 ? nullptr : ReadyShip();
  if (ship == nullptr) {
    return false;
  }
  CountBy(g_GameStats.m_nShippedHoles, ship->m_nIsolatedHoles);
  CountBy(g_LevelStats.m_nShippedHoles, ship->m_nIsolatedHoles);
  // Reads the active ship, so it has to run before DockNextShip replaces that ship.
  RecordFillSample();
  ship->m_Sequencer.Start(CShipSequencer::kWaitDepart, kCmdDockNextShip, 0);
  return true;
}

void CPlayState::DockNextShip() {
  if (g_ShipMgr.GetActiveShipInst() != nullptr) {
    // The release comes before the purge, so the old ship can count as unused when the purge runs.
    g_ShipMgr.ReleaseActiveShipInst();
    g_ShipMgr.PurgeUnusedInsts();
  }
  CShipInst* ship = g_ShipMgr.TakeShipInst(-712, -336);
  if (ship == nullptr) {
    LogPrintf("CPlayState::DockNextShip() - no ship instance to take; the dock stays empty\n");
    return;
  }
  // Must be set before the loop below, so that sprite logic asking for the active ship finds the
  // new one.
  g_ShipMgr.SetActiveShipInst(ship);
  if (g_ZanKel.m_pDynamicMgr != nullptr) {
    for (CDynamic* d = g_ZanKel.m_pDynamicMgr->GetFirstSprite(); d != nullptr;
         d = g_ZanKel.m_pDynamicMgr->GetNextSprite()) {
      if (d->m_nId == kShipSpriteId && d->m_pLogic != nullptr) {
        // Runs the logic of the ship sprites once at this point instead of leaving it to the next
        // update.
        d->m_pLogic->Call(d);
      }
    }
  }
  CountOne(g_GameStats.m_nShipsDocked);
  CountOne(g_LevelStats.m_nShipsDocked);
}

void CPlayState::EarlyLaunch() {
  CShipInst* ship = g_bLevelDecided != 0 ? nullptr : ReadyShip();
  if (ship == nullptr) {
    return;
  }
  ship->m_Rumble.bQuick = true;
  // With the shipping goal already met the ship is not launched: the level goes to its pre-pass,
  // and the decided flag blocks further launches.
  if (g_Player.GetShippingTotal() >= g_LevelMgr.GetShippingGoal()) {
    ShowShipFullNumber(false, true);
    SetPending(kPlaySubStateLevelPrePass, 1500);
    g_bLevelDecided = 1;
    return;
  }
  ShowShipFullNumber(true, true);
  // Read before the launch, because the penalty depends on how full the ship was when the player
  // sent it.
  const int32_t fill = ship->GetFillPercent();
  LaunchActiveShip();
  // Set after the launch, so that starting the sequence cannot overwrite it.
  ship->m_Sequencer.m_nWait = 1250;
  if (g_PlayMode != kPlayModeDelivery) {
    return;
  }
  int32_t penalty = 20000;
  if (fill >= 100) {
    penalty = 5000;
  } else if (fill > 1) {
    // The penalty falls evenly from 20000 at 1 percent to 5000 at 100. At 50 percent it is 20000 -
    // 49 * 15000 / 99 = 20000 - 7424 = 12576.
    penalty = 20000 - (fill - 1) * 15000 / 99;
  }
  const auto timer = static_cast<int64_t>(g_LevelTimeLeft);
  // The penalty does not push the timer below 5000: 30000 less 12576 leaves 17424, but 15000 stops
  // at 5000. From 4999 down to 2001 the cost is a flat 1000, and at 2000 or less nothing is taken.
  // The signed 64-bit copy keeps the subtraction from wrapping below zero.
  if (timer >= 5000) {
    g_LevelTimeLeft = static_cast<uint32_t>(std::max<int64_t>(timer - penalty, 5000));
  } else if (timer >= 2001) {
    g_LevelTimeLeft -= 1000;
  }
}

void CPlayState::ContinueFromTween() {
  // Outside the tween a stray command must not grant awards or clear the ratings.
  if (g_PlayFields.subState != kPlaySubStateLevelTween) {
    return;
  }
  g_GameplayLinks.tablet->StopNextFlash();
  g_GameplayLinks.tablet->GrantAwards(true);
  if (CLayoutItemBase* tablet = g_LayoutMgr.FindItem(kItemTweenTablet)) {
    tablet->SetState(8);
  }
  g_LevelMgr.ClearRatings();
  SetPending(kPlaySubStateIntroLevel, 100);
}

void CPlayState::Retry() {
  if (g_PlayFields.subState != kPlaySubStateOverRetry) {
    return;
  }
  g_Player.ClampTokens();
  CShipInstCache& cache = g_ShipMgr.GetCache();
  // Refills when the cache is under 80 percent, in whole numbers: with a capacity of 10, 7 ships
  // give 35 < 40 and refill, 8 give 40 and do not.
  if (static_cast<int32_t>(cache.GetInsts().size()) * 5 < cache.m_nCapacity * 4) {
    g_ShipMgr.FillCache(true, 2000, 99);
  }
  for (int32_t id = 13; id <= 20; ++id) {
    g_ActionMgr.Add(CActionMgr::kHideItem, id, 0, 50);
  }
  g_ActionMgr.Add(CActionMgr::kDarkenOff, 0, 0, 100);
  // From here to the goals, the state of the failed try is put aside for the coming reset. It must
  // all be stored before that pending reset runs.
  g_LevelMgr.KeepForRetry();
  g_DestinationMgr.m_nRetryDestination = g_DestinationMgr.m_nDestination;
  m_RetryColours = g_PieceColors.GetColours();
  g_bRetry = 1;
  g_bGameOver = 0;
  g_GoalMgr.KeepForRetry();
  CountOne(g_GameStats.m_nRetries);
  CountOne(g_LevelStats.m_nRetries);
  SetPending(kPlaySubStateReset, g_PlayMode == kPlayModeRelax ? 100 : 1000);
}

bool CPlayState::PauseScreenOn() {
  // Refused unless the doors are fully open, the option is on and the pause screen is not up yet,
  // so the cue cannot sound twice for one pause.
  if (g_DoorMgr.GetState() != CDoorMgr::kOpen || !g_Options.bEyeDeder || g_bPauseScreen) {
    return false;
  }
  g_bPauseScreen = true;
  PlayCue("GAME_FANFARE_SCREENSAVER");
  return true;
}

// Returns true only if the pause screen was up. The input handlers rely on this to swallow the
// press that ends it.
bool CPlayState::PauseScreenOff() {
  if (!g_bPauseScreen) {
    return false;
  }
  HideSpritesExceptDeder(false);
  UpdateWindowButtons();
  g_MonitorMgr.CloseAll();
  PlayCue("GAME_FANFARE_SCREENSAVEREND");
  g_bPauseScreen = false;
  return true;
}

void CPlayState::HideSpritesExceptDeder(bool hide) {
  if (g_ZanKel.m_pDynamicMgr == nullptr) {
    return;
  }
  for (CDynamic* d = g_ZanKel.m_pDynamicMgr->GetFirstSprite(); d != nullptr;
       d = g_ZanKel.m_pDynamicMgr->GetNextSprite()) {
    if (d->m_nId == kDederId) {
      continue;
    }
    if (hide) {
      d->m_dwVisualFlags |= CVisual::kHidden;
    } else {
      // There is no record of which sprites were hidden before, so showing clears the flag on
      // those too.
      d->m_dwVisualFlags &= ~CVisual::kHidden;
    }
  }
}

void CPlayState::ShowZoomSign(int32_t frame, uint32_t delayMs) {
  CSprite* sign = CreateSign("ZoomFadeSignLogic", 512, 360, "GAME_SIGNS", frame);
  if (sign == nullptr) {
    return;
  }
  sign->m_pLogic->m_aData[kLogicCountdown] = 1500;
  sign->m_pLogic->m_aData[kLogicCommandId] = 1;
  // A delay of 0 leaves the logic's own delay as it is.
  if (delayMs != 0) {
    sign->m_pLogic->m_nDelay = delayMs;
  }
}

void CPlayState::ShowGoalSplash(int32_t itemId, int32_t dx, int32_t dy, const char* set,
                                uint32_t stagger, const char* sound, int32_t pan) {
  int32_t x = 0;
  int32_t y = 0;
  // If the layout has no such item, there is neither a splash nor a sound.
  if (!g_GameplayLinks.layout->FindItemPos(itemId, &x, &y)) {
    return;
  }
  x += dx;
  y += dy;
  if (CSprite* centre = CreateSign("GoalSplashCenter", x, y, set, 1)) {
    centre->m_nTransparency = 128;
  }
  for (uint32_t i = 0; i < 5; ++i) {
    CSprite* frame = CreateSign("GoalSplashFrame", x, y, set, 2);
    if (frame == nullptr) {
      continue;
    }
    frame->m_pLogic->m_aData[kLogicCountdown] = 50;
    frame->m_pLogic->m_aData[kLogicCommandId] = 1;
    // The five frames start one after another: a stagger of 80 gives delays of 0, 80, 160, 240 and
    // 320.
    frame->m_pLogic->m_nDelay = stagger * i;
  }
  PlayNamedSound(sound, pan);
}

void CPlayState::ShowShippingGoalSplash() {
  ShowGoalSplash(2, 25, 11, "GAME_LAYOUT_ITEMS_SHIPPING_SPLASH", 80,
                 "GAME_FANFARE_SHIPPINGGOALMETSPLASH", -50);
}

void CPlayState::ShowSpecialGoalSplash() {
  ShowGoalSplash(3, 67, 19, "GAME_LAYOUT_ITEMS_SPECIALBONUS_SPLASH", 80,
                 "GAME_FANFARE_SPECIALGOALMETSPLASH", -50);
}

void CPlayState::ShowPointsGoalSplash() {
  // The large negative offset puts the splash well above the position of its layout item.
  ShowGoalSplash(12, 74, -237, "GAME_LAYOUT_ITEMS_POINTS_SPLASH", 120,
                 "GAME_FANFARE_POINTSGOALMETSPLASH", -50);
}

void CPlayState::ShowCounterSplash() {
  ShowGoalSplash(11, 11, 0, "GAME_LAYOUT_ITEMS_COUNTER_SPLASH", 150, "GAME_SHIPS_COUNTER", 75);
}

void CPlayState::ShowPerfectNumber(bool queueBonus) {
  int32_t bonus = PerfectBonus();
  // A negative bonus is replaced by 100, both in the number shown and in the points queued.
  if (bonus < 0) {
    bonus = 100;
  }
  if (queueBonus) {
    g_ActionMgr.Add(CActionMgr::kAddPoints, bonus, 0, 1000);
  }
  if (CSpriteNum* number = CSpriteNum::Create(kPerfectId, bonus, "GAME_NUMBERS_PERFECTION", 512,
                                              500, 4000, 7, 0, 424)) {
    // The serial is kept instead of the pointer; GetPerfectNumber looks the display up again and
    // gives null once it is gone.
    m_nPerfectNumber = number->GetSerial();
    number->SetDigitAlpha(255);
  }
  if (g_ZanKel.m_pDynamicMgr != nullptr) {
    g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("PerfectLogic", kPerfectId, 512, 350, 4001);
    g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("PerfectNumLogic", kPerfectId, -999, -999,
                                                    4000);
  }
}

void CPlayState::ShowShipFullNumber(bool quick, bool fanfare) {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (ship == nullptr) {
    return;
  }
  // The display stops at 99, so a full ship also shows 99.
  const int32_t value = std::clamp(ship->GetFillPercent(), 0, 99);
  if (CSpriteNum* number = CSpriteNum::Create(kShipFullId, value, "GAME_NUMBERS_SHIPFULL", 512, 350,
                                              4000, 3, 0, 200)) {
    m_nShipFullNumber = number->GetSerial();
    number->SetDigitAlpha(255);
  }
  if (g_ZanKel.m_pDynamicMgr == nullptr) {
    return;
  }
  // This sprite sits at -999, -999 and hands the two options to its logic through the data slots;
  // the visible digits are the separate number above.
  if (CSprite* carrier = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
          "ShipFullNumLogic", kShipFullId, -999, -999, 4000)) {
    carrier->m_pLogic->m_aData[kShipFullQuickSlot] = quick ? 1 : 0;
    carrier->m_pLogic->m_aData[kShipFullFanfareSlot] = fanfare ? 1 : 0;
  }
}

CDynamic* CPlayState::GetPerfectNumber() const {
  return FindNumber(m_nPerfectNumber);
}

CDynamic* CPlayState::GetShipFullNum() const {
  return FindNumber(m_nShipFullNumber);
}

bool CPlayState::IsInputSeen() const {
  // m_bPrimaryClickKept covers clicks taken by a control, for which OnLButtonDown clears
  // bPrimaryClick.
  return g_PlayFields.bPrimaryClick != 0 || g_PlayFields.bSecondaryClick != 0 ||
         g_PlayFields.bKeySeen != 0 || m_bPrimaryClickKept != 0;
}

void CPlayState::RecordFillSample() {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  // An empty ship adds no sample, so it does not enter the fill figures.
  if (ship != nullptr && ship->GetFillPercentF() > 0.0f) {
    g_GameStats.AddFillSample(ship->GetFillPercentF());
    g_LevelStats.AddFillSample(ship->GetFillPercentF());
  }
}

void CPlayState::ResumeLoadedSubState(int32_t subState) {
  // A game resumed in play does not go through SetSub; only the music and the displays are brought
  // up to date.
  if (subState == kPlaySubStatePlay) {
    NextMusicTrack(6000);
    g_GameplayLinks.deder->DederUpdate();
    g_LayoutMgr.Update();
    g_MonitorMgr.Update();
    return;
  }
  if (subState != kPlaySubStateOverRetry && subState != kPlaySubStateLevelTween) {
    return;
  }
  g_DoorMgr.SetState(CDoorMgr::kClosed);
  g_LayoutMgr.Update();
  // Raised just around SetSub, so the code it runs can tell a resume from a normal entry; left
  // set, later switches would look like resumes too.
  g_bResuming = 1;
  SetSub(subState);
  g_bResuming = 0;
}

bool CPlayState::IsNewDestinationLevel() const {
  // Both ends of the range count, so six features are checked against the current level.
  for (int32_t index = kFirstNewDestination; index <= kLastNewDestination; ++index) {
    if (g_FeatureMgr.GetUnlockLevel(index) == g_CurrentLevel) {
      return true;
    }
  }
  return false;
}

bool CPlayState::IsPlayOrTween() const {
  return g_PlayFields.subState == kPlaySubStatePlay ||
         g_PlayFields.subState == kPlaySubStateLevelTween;
}

void CPlayState::CreateWindowButtons() {
  // The old pair goes first, so calling this at each screen change does not pile up buttons. If
  // Kel is down, none are left.
  for (const int32_t id : {kMinimizeId, kCloseId}) {
    if (CZanGuiCtrl* old = m_Gui.FindCtrl(id)) {
      m_Gui.RemoveCtrl(old);
    }
  }
  if (!IsKelUp()) {
    return;
  }
  // At the top right corner of what shows of the game; where that is on a 4:3 screen without
  // a render-view frame.
  RECT visible{};
  const bool framed = KelViewFrame() != nullptr && KelScreenVisibleBackFrame(&g_ZanKel, &visible);
  // With a visible right edge of 1024 and top of 0, minimize lands at 1010, 6 and close 11 further
  // right, at 1021, 6.
  const int32_t x = framed ? visible.right - 14 : 1008;
  const int32_t y = framed ? visible.top + 6 : 38;
  const struct {
    int32_t id;
    int32_t x;
    int32_t command;
    const char* set;
  } buttons[] = {{kMinimizeId, x, kCmdMinimize, "GAME_BUTTONS_PLAYMINIMIZE"},
                 {kCloseId, x + 11, kCmdCloseButton, "GAME_BUTTONS_PLAYCLOSE"}};
  for (const auto& button : buttons) {
    auto* control = new CZanGuiKelButtonCtrl();
    // The GUI takes the control only when AddCtrl succeeds. If the list is full, or creating or
    // adding fails, the control is still owned here and must be deleted.
    if (m_Gui.GetCount() >= kMaxGuiControls ||
        !control->CreateFromImageSetName(button.id, button.x, y, kButtonLayer, button.command,
                                         &g_ZanKel, button.set, 0) ||
        !m_Gui.AddCtrl(control)) {
      delete control;
    }
  }
  UpdateWindowButtons();
}

void CPlayState::UpdateWindowButtons() {
  if (!IsKelUp()) {
    return;
  }
  for (const int32_t id : {kMinimizeId, kCloseId}) {
    if (CZanGuiCtrl* control = m_Gui.FindCtrl(id)) {
      // The buttons work in full screen only. Just the disabled bit is changed, so other flags on
      // the control survive.
      if (IsKelWindowed()) {
        control->m_dwFlags |= kDisabledFlag;
      } else {
        control->m_dwFlags &= ~kDisabledFlag;
      }
    }
  }
}
