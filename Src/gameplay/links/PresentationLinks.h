#pragma once

#include <cstdint>

class CDynamic;
class CSpecial;

// What gameplay asks of the presentation, one interface a concern. The presentation binds its
// implementations once the game's logics are registered; unbound, each concern answers as the
// presentation's absence would (see AbsentLinks.h).

// The shared sprite tweens, run on a sprite's logic. Absent, a tween ends at once: the sprite
// takes its end values and its logic the next state (false for a sprite without a logic), and
// no running tween is updated.
class CTweenLink {
public:
  virtual ~CTweenLink() = default;
  virtual bool TweenUpdate(CDynamic* sprite) = 0;
  virtual bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                                int32_t transparency) = 0;
  virtual bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                                 int32_t transparency) = 0;
  virtual bool TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                              int32_t y0, int32_t x1, int32_t y1, int32_t nextState) = 0;
  // The drop's zoom-away.
  virtual bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1,
                                          float startScale, float endScale, float spinRate) = 0;
  // The dialogs' pops.
  virtual bool TweenStartPopIn(CDynamic* sprite) = 0;
  virtual bool TweenStartPopOut(CDynamic* sprite) = 0;
};

// The number sprites: a cargo number (colour image set, amount) at (x, y) from startTime (false
// when none is made), a number's digits, refresh and flags (anything but a number is ignored),
// and the ship timer's time number, showing the manager's ship timer. Absent: no number.
class CNumberLink {
public:
  virtual ~CNumberLink() = default;
  virtual bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                               uint32_t startTime, bool bonus) = 0;
  virtual void SetDigitAlpha(CDynamic* number, int32_t transparency) = 0;
  virtual void Refresh(CDynamic* number) = 0;
  virtual void SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear) = 0;
  virtual void CreateShipTimerDisplay(int32_t x, int32_t y) = 0;
  virtual void RefreshShipTimerDisplay() = 0;
  virtual void RemoveShipTimerDisplay() = 0;
};

// The HUD monitors' messages (false when they refuse one for now). Absent: no monitors, nothing
// shows.
class CMonitorLink {
public:
  virtual ~CMonitorLink() = default;
  virtual void PostLaunchCountdown() = 0;
  virtual bool PostSpecialReminder(const CSpecial* special) = 0;
  virtual bool PostSpecialThankYou(const CSpecial* special) = 0;
  virtual bool PostPowerupProfit() = 0;
  virtual void PostBonus(int32_t kind, int32_t colour, int32_t amount) = 0;
};

// The play-screen layout's items by id: toggled, shown, hidden, the darkening, an item's
// position (false without the item) and state (-1 without it), and the zoom-fade sign with a
// frame of "GAME_SIGNS". Absent: no layout, nothing moves.
class CLayoutLink {
public:
  virtual ~CLayoutLink() = default;
  virtual void ToggleLayoutItem(int32_t id) = 0;
  virtual void ShowLayoutItem(int32_t id) = 0;
  virtual void HideLayoutItem(int32_t id) = 0;
  virtual void SetLayoutDarken(bool on) = 0;
  virtual bool FindItemPos(int32_t id, int32_t* x, int32_t* y) = 0;
  virtual int32_t GetLayoutItemState(int32_t itemId) = 0;
  virtual void ShowZoomSign(int32_t frame, uint32_t delayMs) = 0;
};

// The powerup shop's rows redrawn after a purchase and a row's purchase pulse (0-based; true
// when the row took it). Absent: no shop, nothing drawn.
class CShopLink {
public:
  virtual ~CShopLink() = default;
  virtual void RedrawRows() = 0;
  virtual bool Bump(int32_t row) = 0;
};

// The tablet: the level's pages when a Delivery tween begins (false without pages), the page
// commands and the developer keys. Absent: no pages.
class CTabletLink {
public:
  virtual ~CTabletLink() = default;
  virtual bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                              int32_t reward) = 0;
  virtual bool NextPage() = 0;
  virtual bool PrevPage() = 0;
  virtual void StopNextFlash() = 0;
  virtual void GrantAwards(bool sound) = 0;
  virtual void ReloadPages() = 0;
};

// The tips: a dialog's arrows (how many), closing the current tip, and a hint arrow (direction,
// condition, life in ms, control id, layer). Absent: no tips, no arrows.
class CTipLink {
public:
  virtual ~CTipLink() = default;
  virtual int32_t SpawnDialogArrows(CDynamic* dialogSprite) = 0;
  virtual void CloseTip() = 0;
  virtual void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition,
                          uint32_t lifeMs, int32_t controlId, int32_t layer) = 0;
};

// The eye deder: the logo's set, a destination's (1..7), its frame, its clearing and its display
// change. Absent: no deder.
class CDederLink {
public:
  virtual ~CDederLink() = default;
  virtual void LoadLogoDeder() = 0;
  virtual void LoadDestination(int32_t type) = 0;
  virtual void DederUpdate() = 0;
  virtual void DederClear() = 0;
  virtual void DederOnScreenChange() = 0;
};
