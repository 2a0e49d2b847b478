#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

class CDynamic;
class CSprite;
class CZanGui;
class CZanTouchMgrBase;

// What gameplay asks of the layers above it. Each owner binds its link at start-up; tests bind
// doubles. Unbound, a call does what the owner's absence would: nothing queued, bonus 0,
// multiplier 1, no sprite.

// The play state.
class CPlayStateLink {
public:
  virtual ~CPlayStateLink() = default;
  virtual bool IsSubStateSwitchPending() = 0;
  // The ship-full number the play state shows: whether it has one, and dropping it.
  virtual bool HasShipFullNum() = 0;
  virtual void ClearShipFullNum() = 0;
  // The special goal's splash when its order is met.
  virtual void ShowSpecialGoalSplash() = 0;
  // The ship-full number sprite itself, for the logic that fades it (null when none).
  virtual CDynamic* GetShipFullNum() = 0;
  // The play screen as the layout sees it: whether the play state exists, its GUI container
  // (s_ZanGui) and the Display setting that keeps the 4:3 layout on wide screens.
  virtual bool HasPlayState() = 0;
  virtual CZanGui* GetGuiContainer() = 0;
  virtual bool IsForceAspectRation4By3() = 0;
  // What the belt and the grabber ask of the play state beside: the touch manager, the
  // developer cheats, the full-screen setting, and the game manager's mapping of a main-window
  // client point into game coordinates.
  virtual CZanTouchMgrBase* GetTouchMgr() = 0;
  virtual bool IsColourCheatOn() = 0;
  virtual bool IsDoubleCheatOn() = 0;
  virtual bool IsFullScreen() = 0;
  virtual void ClientToGame(POINT* point) = 0;
  // The tip dialog: whether the piece grabber holds a piece, and the per-frame primary-click
  // byte it sets and clears.
  virtual bool IsGrabberBusy() = 0;
  virtual void SetPrimaryClick(bool seen) = 0;
  // The layout items' view of the play state: a saved game being restored (the loading mark),
  // this frame's primary click that no control took, whether touch input was seen, and the
  // Points item's goal splash.
  virtual bool IsLoadingMark() = 0;
  virtual bool HasPrimaryClick() = 0;
  virtual bool HasTouchInput() = 0;
  virtual void ShowPointsGoalSplash() = 0;
  // The named sign logics: the perfect-bonus number the play state keeps (null when none),
  // dropping it, and whether a primary click, secondary click or key was seen this frame.
  virtual CDynamic* GetPerfectNumber() = 0;
  virtual void ClearPerfectNumber() = 0;
  virtual bool IsInputSeen() = 0;
  // The delayed actions' calls into the play state: the screen doors, docking the next ship,
  // the next music track, the tween ambient and the pause screen (true when it went up).
  virtual void OpenDoors() = 0;
  virtual void CloseDoors() = 0;
  virtual void DockNextShip() = 0;
  virtual void NextMusicTrack(uint32_t fadeMs) = 0;
  virtual void PlayTweenAmbient() = 0;
  virtual bool PauseScreenOn() = 0;
  // The tips: the sub-state's running time, the goal-met and hurry signs of this level, and the
  // frame's primary click kept even when a control took it.
  virtual uint32_t GetSubStateTime() = 0;
  virtual bool IsGoalMetShown() = 0;
  virtual bool IsHurrySignShown() = 0;
  virtual bool HasPrimaryClickKept() = 0;
};

// The delayed-action queue.
class CActionLink {
public:
  virtual ~CActionLink() = default;
  virtual void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) = 0;
  virtual void RemoveActionsOfType(int32_t type) = 0;
  // Whether an action of the type waits in the queue (the tablet's start-button show).
  virtual bool IsTypeQueued(int32_t type) = 0;
  // The destination map: the queue emptied when the map comes and goes, and run by its frame.
  virtual void ClearActions() = 0;
  virtual void UpdateActions() = 0;
};

// The statistics counters the pieces in play grow.
enum StatCounter : int32_t {
  kStatRotations,
  kStatPlaced,
  kStatDropped,
  kStatPickedUp,
  kStatDumps,
  kStatShapePlaced,
  kStatColourPlaced,
};

// Level parameters, the player and the goals.
class CLevelLink {
public:
  virtual ~CLevelLink() = default;
  virtual int32_t GetBonusValue(int32_t kind) = 0;
  virtual int32_t GetPlacementBonus(int32_t kind, int32_t streak) = 0;
  virtual int32_t GetShippingGoal() = 0;
  virtual int32_t GetTouchStreak() = 0;
  virtual void SetTouchStreak(int32_t streak) = 0;
  virtual int32_t GetShippingTotal() = 0;
  virtual int32_t GetStartedShipCount() = 0;
  // The goal queries of the belt and of placement scoring.
  virtual bool HasShapeGoal() = 0;
  virtual bool HasOpenShapeGoal() = 0;
  virtual bool AreAllComplete() = 0;
  virtual bool IsColourWanted(int32_t colour) = 0;
  virtual bool IsColourGoalStep(int32_t colour) = 0;
  virtual bool IsShapeGoalStep(int32_t shape) = 0;
  virtual int32_t GetNewestShapeGoalShape() = 0;
  // Powerups: the unlock entries with the progress level, the level's time limit in seconds,
  // the token balance and the powerups-bought counters of both statistics records.
  virtual int32_t GetUnlockLevel(int32_t index) = 0;
  virtual int32_t GetProgressLevel() = 0;
  virtual int32_t GetTimeLimit() = 0;
  virtual int32_t GetTokens() = 0;
  virtual int32_t SpendTokens(int32_t n) = 0;
  virtual void CountPowerupBought() = 0;
  // The account and the statistics the pieces in play use. A statistics counter (StatCounter)
  // grows in both the game's and the level's record; index is the shape or colour of the placed
  // ones.
  virtual int64_t AddScore(int64_t points) = 0;
  virtual void AddShippingTotal(int32_t points) = 0;
  virtual int32_t ApplyRelaxPenalty(int32_t points) = 0;
  virtual void CountStat(int32_t counter, int32_t index) = 0;
  // The destination map: the progress level with the mode's unlock defaults and their zeroing,
  // the destination level and its pick, how many destinations a level reaches, each one's
  // unlock level and name (null for none), and the destination's zeroing.
  virtual void SetProgressLevel(int32_t level) = 0;
  virtual void SetDeliveryDefaults() = 0;
  virtual void SetRelaxDefaults() = 0;
  virtual void ClearFeatures() = 0;
  virtual void SetDestinationLevel(int32_t level) = 0;
  virtual int32_t PickDestination() = 0;
  virtual int32_t CountUnlocked(int32_t level) = 0;
  virtual int32_t GetDestinationUnlockLevel(int32_t type) = 0;
  virtual const char* GetDestinationName(int32_t type) = 0;
  virtual void ClearDestination() = 0;
};

// Level parameters, player and goals over the game's own managers, bound unless something else
// is.
CLevelLink* DefaultLevelLink();

// The delayed-action queue g_ActionMgr, bound unless something else is.
CActionLink* DefaultActionLink();

class CPowerup;

// The powerups, bound to g_PowerupMgr.
// What the HUD and the shop show of one powerup kind.
struct PowerupRecord {
  int32_t nCount = 0;
  int32_t nPrice = 0;
  // The effect's length in seconds and what is left of a running one in ms.
  int32_t nDuration = 0;
  int32_t nRemaining = 0;
};

class CPowerupLink {
public:
  virtual ~CPowerupLink() = default;
  virtual int32_t GetProfitMultiplier() = 0;
  // The record of kind 1..3 the shop and the HUD show; null while powerups are off.
  virtual CPowerup* GetPowerup(int32_t kind) = 0;
  // The HUD's and the shop's powerup values: the record of kind 1..3 (1 SINGLE, 2 TIME,
  // 3 PROFIT) while the manager is enabled; false otherwise.
  virtual bool GetPowerup(int32_t kind, PowerupRecord* out) = 0;
};

// The powerup manager, bound unless something else is.
CPowerupLink* DefaultPowerupLink();

class CSound;

class CCueLink {
public:
  virtual ~CCueLink() = default;
  virtual void PlayCue(const char* name) = 0;
  // The cues that take a value, the game-over fanfare's fade and the music tracks.
  virtual void PlaySound_PiecesDrop(int32_t x) = 0;
  virtual void PlaySound_PiecesTouchBonus(int32_t streak) = 0;
  virtual void PlaySound_TweenPowerupPurchase(int32_t powerupsBought) = 0;
  virtual void FadeOutGameOverFanfare(uint32_t fadeMs) = 0;
  virtual void PlayMusicTrack(uint32_t fadeMs, int32_t track) = 0;
  virtual void FadeOutMusicTrack(uint32_t fadeMs) = 0;
  virtual void RestoreMusicTrackVolume() = 0;
  virtual CSound* LoadMusicSound(const char* itemName, const char* soundName) = 0;
  virtual bool UnqueueTitleMusic() = 0;
  virtual int32_t GetCurrentMusicTrack() = 0;
  virtual void SetCurrentMusicTrack(int32_t track) = 0;
  // The named-sound rule with a pan of its own (-100 left .. +100 right).
  virtual void PlayCueEx(const char* name, int32_t pan) = 0;
};

class CSpecial;

// The presentation layer: number sprites and the launch monitor.
class CShipViewLink {
public:
  virtual ~CShipViewLink() = default;
  // A cargo number (colour image set, amount) at (x, y) from startTime; false when not made.
  virtual bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                               uint32_t startTime, bool bonus) = 0;
  virtual void PostLaunchCountdown() = 0;
  // The ship timer's time-number sprite at (x, y), showing the manager's ship timer.
  virtual void CreateShipTimerDisplay(int32_t x, int32_t y) = 0;
  virtual void RefreshShipTimerDisplay() = 0;
  virtual void RemoveShipTimerDisplay() = 0;
  // The monitors' special-order messages; false when they refuse one for now.
  virtual bool PostSpecialReminder(const CSpecial* special) = 0;
  virtual bool PostSpecialThankYou(const CSpecial* special) = 0;
  // The shared sprite tweens and the number sprites' own operations, for gameplay's logics;
  // numbers are passed as the dynamics they are (anything else is ignored).
  virtual bool TweenUpdate(CDynamic* sprite) = 0;
  virtual bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                                int32_t transparency) = 0;
  virtual bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start,
                                 int32_t nextState, int32_t transparency) = 0;
  virtual void SetDigitAlpha(CDynamic* number, int32_t transparency) = 0;
  virtual void Refresh(CDynamic* number) = 0;
  // The play-screen layout: the queued actions' item toggles (by item id) and darkening, and
  // the play state's calls of the layout manager (Save and Load as saved sections: the position
  // after the section, null on failure).
  virtual void ToggleLayoutItem(int32_t id) = 0;
  virtual void ShowLayoutItem(int32_t id) = 0;
  virtual void HideLayoutItem(int32_t id) = 0;
  virtual void SetLayoutDarken(bool on) = 0;
  virtual void LayoutInit() = 0;
  virtual void LayoutTerm() = 0;
  virtual void LayoutUpdate() = 0;
  virtual uint8_t* LayoutSave(uint8_t* ptr, uint8_t* end) = 0;
  virtual const uint8_t* LayoutLoad(const uint8_t* ptr, const uint8_t* end) = 0;
  virtual void LayoutOnScreenChange() = 0;
  // Powerups: a layout item's position (false when there is no such item), the shop's rows
  // redrawn, the monitors' profit message, and the shared move tween on a sprite's logic.
  virtual bool FindItemPos(int32_t id, int32_t* x, int32_t* y) = 0;
  virtual void RedrawRows() = 0;
  virtual bool PostPowerupProfit() = 0;
  virtual bool TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                              int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                              int32_t nextState) = 0;
  // The pieces in play: the drop's zoom-away tween, the cargo number's flags set and cleared,
  // a layout item's state (-1 when it is missing) and the monitors' bonus message.
  virtual bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1,
                                          float startScale, float endScale, float spinRate) = 0;
  virtual void SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear) = 0;
  virtual int32_t GetLayoutItemState(int32_t itemId) = 0;
  virtual void PostBonus(int32_t kind, int32_t colour, int32_t amount) = 0;
  // The dialogs: the pop tweens, the tip dialog's arrows (how many) and closing the current tip.
  virtual bool TweenStartPopIn(CDynamic* sprite) = 0;
  virtual bool TweenStartPopOut(CDynamic* sprite) = 0;
  virtual int32_t SpawnDialogArrows(CDynamic* dialogSprite) = 0;
  virtual void CloseTip() = 0;
  // The logo's eye deder (its load, per-frame update and clear) and the title screen's hint
  // arrow (direction, condition, life in ms, control id, layer).
  virtual void LoadLogoDeder() = 0;
  virtual void DederUpdate() = 0;
  virtual void DederClear() = 0;
  virtual void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition,
                          uint32_t lifeMs, int32_t controlId, int32_t layer) = 0;
  // The between-level panels the play state drives: the progress strip's redraw (false without
  // the strip or its canvas), the Relax results' redraw, and the game-over panel rebuilt in
  // place when a game ends.
  virtual bool RefreshTweenProgress() = 0;
  virtual void RefreshTweenRelax() = 0;
  virtual void RebuildTweenGameOver() = 0;
  // The powerup shop: its refresh when a Delivery tween begins (its rows' redraw after a
  // purchase is RedrawRows above; its rows' purchase pulse is Bump below).
  virtual bool RefreshTweenPowerup() = 0;
  // The tablet: the level's pages when a Delivery tween begins (false without pages), and the
  // page commands and developer keys.
  virtual bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                              int32_t reward) = 0;
  virtual bool NextPage() = 0;
  virtual bool PrevPage() = 0;
  virtual void StopNextFlash() = 0;
  virtual void GrantAwards(bool sound) = 0;
  virtual void ReloadPages() = 0;
  // The delayed actions' powerup-shop pulse of a row (0-based; true when the row took it) and
  // the zoom-fade sign with a frame of "GAME_SIGNS".
  virtual bool Bump(int32_t row) = 0;
  virtual void ShowZoomSign(int32_t frame, uint32_t delayMs) = 0;
  // The HUD monitors: the play state's start of them, their frame, and all of them closed at
  // once when the pause screen ends (a parked message stays).
  virtual void MonitorInit() = 0;
  virtual void MonitorUpdate() = 0;
  virtual void CloseAll() = 0;
  // The play state's eye deder: a destination's set (1..7), its display change, and its saved
  // section (the position after the section, null on failure).
  virtual void LoadDestination(int32_t type) = 0;
  virtual void DederOnScreenChange() = 0;
  virtual uint8_t* DederSave(uint8_t* ptr, uint8_t* end) = 0;
  virtual const uint8_t* DederLoad(const uint8_t* ptr, const uint8_t* end) = 0;
};

class CImage;
struct ShipPaintStep;

// The image compositing that draws ship pictures: runs the steps on a Kel image.
class CShipPaintLink {
public:
  virtual ~CShipPaintLink() = default;
  virtual bool Paint(CImage* target, const ShipPaintStep* steps, int32_t count) = 0;
};

// The software painter over the images' textures, bound unless something else is.
CShipPaintLink* DefaultShipPainter();
// The game's sound cues and music player, bound unless something else is.
CCueLink* DefaultCuePlayer();

struct GameplayLinks {
  CPlayStateLink* pPlayState = nullptr;
  CActionLink* pAction = DefaultActionLink();
  CLevelLink* pLevel = DefaultLevelLink();
  CPowerupLink* pPowerup = DefaultPowerupLink();
  CCueLink* pCue = DefaultCuePlayer();
  CShipViewLink* pShipView = nullptr;
  CShipPaintLink* pShipPaint = DefaultShipPainter();
};

extern GameplayLinks g_GameplayLinks;

// The calls gameplay makes, each answering as the owner's absence would while it is unbound.
namespace links {
bool IsSubStateSwitchPending();
// The ship-full number: whether the play state has one, the sprite, and dropping it.
bool HasShipFullNum();
CDynamic* GetShipFullNum();
void ClearShipFullNum();
// Unbound: no play state, no GUI container, the wide layout allowed.
bool HasPlayState();
CZanGui* GetGuiContainer();
bool IsForceAspectRation4By3();
// Unbound: no restore, no click, no touch, no splash.
bool IsLoadingMark();
bool HasPrimaryClick();
bool HasTouchInput();
void ShowPointsGoalSplash();
// The tips' view of the play state. Unbound: time 0, no sign shown, no click.
uint32_t GetSubStateTime();
bool IsGoalMetShown();
bool IsHurrySignShown();
bool HasPrimaryClickKept();
void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs);
void RemoveActionsOfType(int32_t type);
// Unbound: nothing waits.
bool IsTypeQueued(int32_t type);
int32_t GetBonusValue(int32_t kind);
int32_t GetPlacementBonus(int32_t kind, int32_t streak);
int32_t GetShippingGoal();
int32_t GetTouchStreak();
void SetTouchStreak(int32_t streak);
int32_t GetShippingTotal();
int32_t GetStartedShipCount();
bool HasShapeGoal();
bool HasOpenShapeGoal();
bool AreAllComplete();
bool IsColourWanted(int32_t colour);
bool IsColourGoalStep(int32_t colour);
bool IsShapeGoalStep(int32_t shape);
int32_t GetNewestShapeGoalShape();
void ShowSpecialGoalSplash();
bool PostSpecialReminder(const CSpecial* special);
bool PostSpecialThankYou(const CSpecial* special);
int32_t GetProfitMultiplier();
// Unbound: no record, as with the manager disabled.
bool GetPowerup(int32_t kind, PowerupRecord* out);
void PlayCue(const char* name);
// The cues that take a value, the game-over fanfare's fade and the music tracks: silent, null,
// false and track 0 while unbound.
void PlaySound_PiecesDrop(int32_t x);
void PlaySound_PiecesTouchBonus(int32_t streak);
void PlaySound_TweenPowerupPurchase(int32_t powerupsBought);
void FadeOutGameOverFanfare(uint32_t fadeMs);
void PlayMusicTrack(uint32_t fadeMs, int32_t track);
void FadeOutMusicTrack(uint32_t fadeMs);
void RestoreMusicTrackVolume();
CSound* LoadMusicSound(const char* itemName, const char* soundName);
bool UnqueueTitleMusic();
int32_t GetCurrentMusicTrack();
void SetCurrentMusicTrack(int32_t track);
void PlayCueEx(const char* name, int32_t pan);
bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                     uint32_t startTime, bool bonus);
void PostLaunchCountdown();
void CreateShipTimerDisplay(int32_t x, int32_t y);
void RefreshShipTimerDisplay();
void RemoveShipTimerDisplay();
// Unbound: numbers stay as they are.
void SetDigitAlpha(CDynamic* number, int32_t transparency);
void Refresh(CDynamic* number);
// Unbound: no layout, so nothing moves and its section is empty.
void ToggleLayoutItem(int32_t id);
void ShowLayoutItem(int32_t id);
void HideLayoutItem(int32_t id);
void SetLayoutDarken(bool on);
void LayoutInit();
void LayoutTerm();
void LayoutUpdate();
uint8_t* LayoutSave(uint8_t* ptr, uint8_t* end);
const uint8_t* LayoutLoad(const uint8_t* ptr, const uint8_t* end);
void LayoutOnScreenChange();
// Powerups. Unbound: no unlocks, a time limit and a balance of 0, no layout items; a tween ends
// at once (the sprite on its end point, its logic in the next state).
int32_t GetUnlockLevel(int32_t index);
int32_t GetProgressLevel();
int32_t GetTimeLimit();
int32_t GetTokens();
int32_t SpendTokens(int32_t n);
void CountPowerupBought();
bool FindItemPos(int32_t id, int32_t* x, int32_t* y);
void RedrawRows();
bool PostPowerupProfit();
bool TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                    int32_t y0, int32_t x1, int32_t y1, int32_t nextState);
// Unbound, no tween runs.
bool TweenUpdate(CDynamic* sprite);
// Unbound, a fade ends at once: faded in, the sprite shown at its final transparency; faded out,
// at 255; its logic in the next state.
bool TweenStartFadeIn(CDynamic* sprite, uint32_t durationMs, int32_t nextState,
                      int32_t finalTransparency);
bool TweenStartFadeOut(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                       int32_t nextState, int32_t startTransparency);
// Unbound: no panels, so nothing is drawn.
bool RefreshTweenProgress();
void RefreshTweenRelax();
void RebuildTweenGameOver();
bool RefreshTweenPowerup();
bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                    int32_t reward);
bool NextPage();
bool PrevPage();
void StopNextFlash();
void GrantAwards(bool sound);
void ReloadPages();
// False (nothing drawn) while no painter is bound.
bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count);
// The pieces in play. Unbound: no touch manager, cheats off, windowed, client points as they
// are; nothing counted or paid.
CZanTouchMgrBase* GetTouchMgr();
bool IsColourCheatOn();
bool IsDoubleCheatOn();
bool IsFullScreen();
void ClientToGame(POINT* point);
// An unlock entry is reached when it is set and not above the progress level.
bool IsUnlockReached(int32_t index);
int64_t AddScore(int64_t points);
void AddShippingTotal(int32_t points);
// Unbound, nothing is taken and the asked points come back, as outside Relax.
int32_t ApplyRelaxPenalty(int32_t points);
void CountStat(int32_t counter, int32_t index);
bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1, float startScale,
                                float endScale, float spinRate);
void SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear);
int32_t GetLayoutItemState(int32_t itemId);
void PostBonus(int32_t kind, int32_t colour, int32_t amount);
// The dialogs' calls. Unbound: the grabber never busy, no click byte, a pop ends at once (so a
// dialog opens and closes unanimated), no arrows and no tip; a starter answers false for a
// missing sprite or logic.
bool IsGrabberBusy();
void SetPrimaryClick(bool seen);
// Unbound: no perfect number, no input seen.
CDynamic* GetPerfectNumber();
void ClearPerfectNumber();
bool IsInputSeen();
bool TweenStartPopIn(CDynamic* sprite);
bool TweenStartPopOut(CDynamic* sprite);
int32_t SpawnDialogArrows(CDynamic* dialogSprite);
void CloseTip();
// The screens' calls. Unbound: no eye deder, no arrow.
void LoadLogoDeder();
void DederUpdate();
void DederClear();
void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                int32_t controlId, int32_t layer);
// The play state's eye deder. Unbound: no set; a save or load of its section fails.
void LoadDestination(int32_t type);
void DederOnScreenChange();
uint8_t* DederSave(uint8_t* ptr, uint8_t* end);
const uint8_t* DederLoad(const uint8_t* ptr, const uint8_t* end);
// The delayed actions' calls. Unbound: the doors stay, no ship docks, the music and the
// ambient stay as they are, no pause screen, no row takes a pulse and no sign shows.
void OpenDoors();
void CloseDoors();
void DockNextShip();
void NextMusicTrack(uint32_t fadeMs);
void PlayTweenAmbient();
bool PauseScreenOn();
bool Bump(int32_t row);
void ShowZoomSign(int32_t frame, uint32_t delayMs);
// The HUD monitors' start, frame and closing. Unbound: no monitors, so nothing shows.
void MonitorInit();
void MonitorUpdate();
void CloseAll();
// The destination map's calls. Unbound: nothing queued or run, no progress, every destination
// locked (unlock level 0, no name, none reached by any level).
void ClearActions();
void UpdateActions();
void SetProgressLevel(int32_t level);
void SetDeliveryDefaults();
void SetRelaxDefaults();
void ClearFeatures();
void SetDestinationLevel(int32_t level);
int32_t PickDestination();
int32_t CountUnlocked(int32_t level);
int32_t GetDestinationUnlockLevel(int32_t type);
const char* GetDestinationName(int32_t type);
void ClearDestination();
}  // namespace links
