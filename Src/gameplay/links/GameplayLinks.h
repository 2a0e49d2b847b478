#pragma once

#include <cstdint>

class CDynamic;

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
  // The tip dialog: whether the piece grabber holds a piece, and the per-frame primary-click
  // byte it sets and clears. Absent: never busy, and no byte to set.
  virtual bool IsGrabberBusy() { return false; }
  virtual void SetPrimaryClick(bool) {}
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
  // The dialogs: the shared sprite tweens, the tip dialog's arrows and the current tip. Absent,
  // a tween ends at once as it would have ended (so a dialog opens and closes unanimated), and
  // there are no arrows and no tip.
  virtual bool TweenUpdate(CDynamic* sprite);
  virtual bool TweenStartPopIn(CDynamic* sprite);
  virtual bool TweenStartPopOut(CDynamic* sprite);
  virtual bool TweenStartFadeIn(CDynamic* sprite, int32_t durationMs, int32_t nextState,
                                int32_t finalTransparency);
  virtual bool TweenStartFadeOut(CDynamic* sprite, int32_t durationMs, uint32_t startTime,
                                 int32_t nextState, int32_t startTransparency);
  virtual int32_t SpawnDialogArrows(CDynamic* dialogSprite);
  virtual void CloseTip() {}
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
// The dialogs' calls; each starter answers false for a missing sprite or logic.
bool IsGrabberBusy();
void SetPrimaryClick(bool seen);
bool TweenUpdate(CDynamic* sprite);
bool TweenStartPopIn(CDynamic* sprite);
bool TweenStartPopOut(CDynamic* sprite);
bool TweenStartFadeIn(CDynamic* sprite, int32_t durationMs, int32_t nextState,
                      int32_t finalTransparency);
bool TweenStartFadeOut(CDynamic* sprite, int32_t durationMs, uint32_t startTime,
                       int32_t nextState, int32_t startTransparency);
int32_t SpawnDialogArrows(CDynamic* dialogSprite);
void CloseTip();
}  // namespace links
