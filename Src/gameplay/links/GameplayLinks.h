#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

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
  // What the belt and the grabber ask of the play state: whether one runs, its control manager,
  // the touch manager, the developer cheats, the full-screen setting, and the game manager's
  // mapping of a main-window client point into game coordinates.
  virtual bool HasPlayState() = 0;
  virtual CZanGui* GetGui() = 0;
  virtual CZanTouchMgrBase* GetTouchMgr() = 0;
  virtual bool IsColourCheatOn() = 0;
  virtual bool IsDoubleCheatOn() = 0;
  virtual bool IsFullScreen() = 0;
  virtual void ClientToGame(POINT* point) = 0;
};

// The delayed-action queue.
class CActionLink {
public:
  virtual ~CActionLink() = default;
  virtual void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) = 0;
  virtual void RemoveActionsOfType(int32_t type) = 0;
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
  // Unlocks, the account and the statistics the pieces in play use. A statistics counter grows
  // in both the game's and the level's record; index is the shape or colour of the placed ones.
  virtual int32_t GetUnlockLevel(int32_t index) = 0;
  virtual int32_t GetProgressLevel() = 0;
  virtual int64_t AddScore(int64_t points) = 0;
  virtual void AddShippingTotal(int32_t points) = 0;
  virtual int32_t ApplyRelaxPenalty(int32_t points) = 0;
  virtual void CountStat(int32_t counter, int32_t index) = 0;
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

// The goals.
class CGoalLink {
public:
  virtual ~CGoalLink() = default;
  // The goal queries of the spawn rules and the placement scoring; GetNewestGoalShape is the
  // shape of the most recently added goal when that is a shape goal, else 0.
  virtual bool IsColourGoalStep(int32_t colour) = 0;
  virtual bool IsShapeGoalStep(int32_t shape) = 0;
  virtual bool HasShapeGoal() = 0;
  virtual bool HasOpenShapeGoal() = 0;
  virtual bool AreAllComplete() = 0;
  virtual bool IsColourWanted(int32_t colour) = 0;
  virtual int32_t GetNewestGoalShape() = 0;
};

// The shared sprite tween the piece logics run. Unbound, a started tween ends at once: the
// logic takes the next state (with the end position of a move).
class CTweenLink {
public:
  virtual ~CTweenLink() = default;
  virtual bool TweenUpdate(CSprite* sprite) = 0;
  virtual bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                                int32_t finalTransparency) = 0;
  virtual bool TweenStartFadeOut(CSprite* sprite, uint32_t durationMs, uint32_t startTime,
                                 int32_t nextState, int32_t startTransparency) = 0;
  virtual bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                              int32_t y0, int32_t x1, int32_t y1, int32_t nextState) = 0;
  virtual bool TweenStartZoomFadeSpinMove(CSprite* sprite, int32_t x1, int32_t y1,
                                          float startScale, float endScale, float spinRate) = 0;
};

class CPowerupLink {
public:
  virtual ~CPowerupLink() = default;
  virtual int32_t GetProfitMultiplier() = 0;
};

class CCueLink {
public:
  virtual ~CCueLink() = default;
  virtual void PlayCue(const char* name) = 0;
  // The drop cue, panned by the piece's screen x.
  virtual void PlaySound_PiecesDrop(int32_t x) = 0;
};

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
  // The cargo number's own calls (its number flags set and cleared, the digits' transparency,
  // the layout of its glyphs), a layout item's state (-1 when it is missing) and the monitors'
  // bonus message.
  virtual void SetNumberFlags(CSprite* number, uint32_t set, uint32_t clear) = 0;
  virtual void SetDigitAlpha(CSprite* number, int32_t transparency) = 0;
  virtual void RefreshNumber(CSprite* number) = 0;
  virtual int32_t GetLayoutItemState(int32_t itemId) = 0;
  virtual void PostBonus(int32_t kind, int32_t colour, int32_t amount) = 0;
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
  CLevelLink* pLevel = nullptr;
  CPowerupLink* pPowerup = nullptr;
  CCueLink* pCue = nullptr;
  CShipViewLink* pShipView = nullptr;
  CShipPaintLink* pShipPaint = DefaultShipPainter();
  // The goals and the sprite tween.
  CGoalLink* pGoal = nullptr;
  CTweenLink* pTween = nullptr;
};

extern GameplayLinks g_GameplayLinks;

// The calls gameplay makes, each answering as the owner's absence would while it is unbound.
namespace links {
bool IsSubStateSwitchPending();
void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs);
void RemoveActionsOfType(int32_t type);
int32_t GetBonusValue(int32_t kind);
int32_t GetPlacementBonus(int32_t kind, int32_t streak);
int32_t GetShippingGoal();
int32_t GetTouchStreak();
void SetTouchStreak(int32_t streak);
int32_t GetShippingTotal();
int32_t GetStartedShipCount();
int32_t GetProfitMultiplier();
void PlayCue(const char* name);
bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                     uint32_t startTime, bool bonus);
void PostLaunchCountdown();
void CreateShipTimerDisplay(int32_t x, int32_t y);
void RefreshShipTimerDisplay();
void RemoveShipTimerDisplay();
// False (nothing drawn) while no painter is bound.
bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count);
// The pieces in play.
bool HasPlayState();
CZanGui* GetGui();
CZanTouchMgrBase* GetTouchMgr();
bool IsColourCheatOn();
bool IsDoubleCheatOn();
bool IsFullScreen();
void ClientToGame(POINT* point);
int32_t GetUnlockLevel(int32_t index);
int32_t GetProgressLevel();
// An unlock entry is reached when it is set and not above the progress level.
bool IsUnlockReached(int32_t index);
int64_t AddScore(int64_t points);
void AddShippingTotal(int32_t points);
// Unbound, nothing is taken and the asked points come back, as outside Relax.
int32_t ApplyRelaxPenalty(int32_t points);
void CountStat(int32_t counter, int32_t index);
bool IsColourGoalStep(int32_t colour);
bool IsShapeGoalStep(int32_t shape);
bool HasShapeGoal();
bool HasOpenShapeGoal();
bool AreAllComplete();
bool IsColourWanted(int32_t colour);
int32_t GetNewestGoalShape();
bool TweenUpdate(CSprite* sprite);
bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                      int32_t finalTransparency);
bool TweenStartFadeOut(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t nextState,
                       int32_t startTransparency);
bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, int32_t nextState);
bool TweenStartZoomFadeSpinMove(CSprite* sprite, int32_t x1, int32_t y1, float startScale,
                                float endScale, float spinRate);
void PlaySound_PiecesDrop(int32_t x);
void SetNumberFlags(CSprite* number, uint32_t set, uint32_t clear);
void SetDigitAlpha(CSprite* number, int32_t transparency);
void RefreshNumber(CSprite* number);
int32_t GetLayoutItemState(int32_t itemId);
void PostBonus(int32_t kind, int32_t colour, int32_t amount);
}  // namespace links
