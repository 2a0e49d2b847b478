#pragma once

#include <cstdint>

class CDynamic;
class CZanGui;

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
  // The layout items' view of the play state: a saved game being restored (the loading mark),
  // this frame's primary click that no control took, whether touch input was seen, and the
  // Points item's goal splash.
  virtual bool IsLoadingMark() = 0;
  virtual bool HasPrimaryClick() = 0;
  virtual bool HasTouchInput() = 0;
  virtual void ShowPointsGoalSplash() = 0;
};

// The delayed-action queue.
class CActionLink {
public:
  virtual ~CActionLink() = default;
  virtual void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) = 0;
  virtual void RemoveActionsOfType(int32_t type) = 0;
  // Whether an action of the type waits in the queue (the tablet's start-button show).
  virtual bool IsTypeQueued(int32_t type) = 0;
};

// Level parameters and the player.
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
};

// Level parameters, player and goals over the game's own managers, bound unless something else
// is.
CLevelLink* DefaultLevelLink();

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
  // The HUD's and the shop's powerup values: the record of kind 1..3 (1 SINGLE, 2 TIME,
  // 3 PROFIT) while the manager is enabled; false otherwise.
  virtual bool GetPowerup(int32_t kind, PowerupRecord* out) = 0;
};

class CCueLink {
public:
  virtual ~CCueLink() = default;
  virtual void PlayCue(const char* name) = 0;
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
  // The between-level panels the play state drives: the progress strip's redraw (false without
  // the strip or its canvas), the Relax results' redraw, and the game-over panel rebuilt in
  // place when a game ends.
  virtual bool RefreshTweenProgress() = 0;
  virtual void RefreshTweenRelax() = 0;
  virtual void RebuildTweenGameOver() = 0;
  // The powerup shop: its refresh when a Delivery tween begins, its rows' redraw after a
  // purchase, and the purchase pulse of the queued action 22 (row 1-based, nothing below 1).
  virtual bool RefreshTweenPowerup() = 0;
  virtual void RedrawRows() = 0;
  virtual void Bump(int32_t row) = 0;
  // The tablet: the level's pages when a Delivery tween begins (false without pages), and the
  // page commands and developer keys.
  virtual bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                              int32_t reward) = 0;
  virtual bool NextPage() = 0;
  virtual bool PrevPage() = 0;
  virtual void StopNextFlash() = 0;
  virtual void GrantAwards(bool sound) = 0;
  virtual void ReloadPages() = 0;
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

struct GameplayLinks {
  CPlayStateLink* pPlayState = nullptr;
  CActionLink* pAction = nullptr;
  CLevelLink* pLevel = DefaultLevelLink();
  CPowerupLink* pPowerup = nullptr;
  CCueLink* pCue = nullptr;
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
void PlayCueEx(const char* name, int32_t pan);
bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                     uint32_t startTime, bool bonus);
void PostLaunchCountdown();
void CreateShipTimerDisplay(int32_t x, int32_t y);
void RefreshShipTimerDisplay();
void RemoveShipTimerDisplay();
// Unbound: no tween runs or starts, numbers stay as they are.
bool TweenUpdate(CDynamic* sprite);
bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState, int32_t transparency);
bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                       int32_t transparency);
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
// Unbound: no panels, so nothing is drawn.
bool RefreshTweenProgress();
void RefreshTweenRelax();
void RebuildTweenGameOver();
bool RefreshTweenPowerup();
void RedrawRows();
void Bump(int32_t row);
bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                    int32_t reward);
bool NextPage();
bool PrevPage();
void StopNextFlash();
void GrantAwards(bool sound);
void ReloadPages();
// False (nothing drawn) while no painter is bound.
bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count);
}  // namespace links
