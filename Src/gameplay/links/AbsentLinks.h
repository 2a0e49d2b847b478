/*
 * Gives each link interface an implementation that gameplay can call with nothing behind it.
 * Outside the tween class, commands return without effect and queries answer false, zero, null or
 * -1. Tweens differ because a sprite's logic waits for its next state, so the start methods apply
 * an end result immediately and move the logic on. The classes add no data members, which lets one
 * instance of each serve every caller.
 */
#pragma once

#include <cstdint>

#include "gameplay/links/PlayStateLinks.h"
#include "gameplay/links/PresentationLinks.h"

// What each concern above gameplay answers while its owner is not bound: what the owner's absence
// would do. The slots fall back to these; a test double derives from them and overrides only
// what it watches.

// A tween ends at once: the sprite takes its end values and its logic the next state (false
// for a sprite without a logic); no running tween is updated.
class CAbsentTweens : public CTweenLink {
public:
  // Nothing is ever in progress, since each start method finishes its work before it returns.
  bool TweenUpdate(CDynamic* sprite) override { return false; }
  // The duration is ignored. The transparency is clamped to 0..255 before it goes into a byte, and
  // the hidden flag is cleared so the sprite shows.
  bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                        int32_t transparency) override;
  // Ends at transparency 255 whatever value is passed, and leaves the hidden flag as it was.
  bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                         int32_t transparency) override;
  // The end point goes into both the integer and the float position, so the two agree; the start
  // point and times are ignored.
  bool TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                      int32_t y0, int32_t x1, int32_t y1, int32_t nextState) override;
  // Writes neither position nor scale: the logic goes straight to the deleting state.
  bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1, float startScale,
                                  float endScale, float spinRate) override;
  // The caller passes no next state, so a fixed one is used, with the sprite at full scale and
  // visible.
  bool TweenStartPopIn(CDynamic* sprite) override;
  // Hides the sprite as well as sending its logic to the deleting state.
  bool TweenStartPopOut(CDynamic* sprite) override;
};

// The sprite pointers are never read here, so a null one has no effect.
class CAbsentNumbers : public CNumberLink {
public:
  bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                       uint32_t startTime, bool bonus) override {
    return false;
  }
  void SetDigitAlpha(CDynamic* number, int32_t transparency) override {}
  void Refresh(CDynamic* number) override {}
  void SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear) override {}
  void CreateShipTimerDisplay(int32_t x, int32_t y) override {}
  void RefreshShipTimerDisplay() override {}
  void RemoveShipTimerDisplay() override {}
};

// The void methods give a caller no sign that nothing was posted; the others report it by false.
class CAbsentMonitors : public CMonitorLink {
public:
  void PostLaunchCountdown() override {}
  bool PostSpecialReminder(const CSpecial* special) override { return false; }
  bool PostSpecialThankYou(const CSpecial* special) override { return false; }
  bool PostPowerupProfit() override { return false; }
  void PostBonus(int32_t kind, int32_t colour, int32_t amount) override {}
};

class CAbsentLayout : public CLayoutLink {
public:
  void ToggleLayoutItem(int32_t id) override {}
  void ShowLayoutItem(int32_t id) override {}
  void HideLayoutItem(int32_t id) override {}
  void SetLayoutDarken(bool on) override {}
  // Leaves x and y unwritten, so a caller must test the result before it uses them.
  bool FindItemPos(int32_t id, int32_t* x, int32_t* y) override { return false; }
  // Gives -1 for any id, so a caller that indexes by the state has to check the sign first.
  int32_t GetLayoutItemState(int32_t itemId) override { return -1; }
  void ShowZoomSign(int32_t frame, uint32_t delayMs) override {}
};

class CAbsentShop : public CShopLink {
public:
  void RedrawRows() override {}
  bool Bump(int32_t row) override { return false; }
};

class CAbsentTablet : public CTabletLink {
public:
  bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                      int32_t reward) override {
    return false;
  }
  bool NextPage() override { return false; }
  bool PrevPage() override { return false; }
  void StopNextFlash() override {}
  // Grants nothing, so awards due at this point are not handed out by this call.
  void GrantAwards(bool sound) override {}
  void ReloadPages() override {}
};

class CAbsentTips : public CTipLink {
public:
  int32_t SpawnDialogArrows(CDynamic* dialogSprite) override { return 0; }
  void CloseTip() override {}
  void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                  int32_t controlId, int32_t layer) override {}
};

class CAbsentDeder : public CDederLink {
public:
  void LoadLogoDeder() override {}
  void LoadDestination(int32_t type) override {}
  void DederUpdate() override {}
  void DederClear() override {}
  void DederOnScreenChange() override {}
};

class CAbsentPlayScreen : public CPlayScreenLink {
public:
  bool HasPlayState() override { return false; }
  // Null here, as for the touch manager below, so callers must test the pointer before using it.
  CZanGui* GetGuiContainer() override { return nullptr; }
  bool IsForceAspectRation4By3() override { return false; }
  CZanTouchMgrBase* GetTouchMgr() override { return nullptr; }
  bool IsColourCheatOn() override { return false; }
  bool IsDoubleCheatOn() override { return false; }
  // The point keeps its coordinates, so the caller goes on with the values it passed in.
  void ClientToGame(POINT* point) override {}
};

class CAbsentPlayInput : public CPlayInputLink {
public:
  bool IsLoadingMark() override { return false; }
  bool HasPrimaryClick() override { return false; }
  bool HasPrimaryClickKept() override { return false; }
  bool HasTouchInput() override { return false; }
  bool IsInputSeen() override { return false; }
  bool IsGrabberBusy() override { return false; }
  // The value is not kept: HasPrimaryClick still answers false after a call with true.
  void SetPrimaryClick(bool seen) override {}
};

class CAbsentPlaySigns : public CPlaySignLink {
public:
  bool IsSubStateSwitchPending() override { return false; }
  // Agrees with the null from GetShipFullNum; a class that overrides one should override the other
  // to keep the pair consistent.
  bool HasShipFullNum() override { return false; }
  CDynamic* GetShipFullNum() override { return nullptr; }
  void ClearShipFullNum() override {}
  CDynamic* GetPerfectNumber() override { return nullptr; }
  void ClearPerfectNumber() override {}
  void ShowSpecialGoalSplash() override {}
  void ShowPointsGoalSplash() override {}
  // Stays at 0, so a caller waiting for this time to pass a positive limit keeps waiting.
  uint32_t GetSubStateTime() override { return 0; }
  bool IsGoalMetShown() override { return false; }
  bool IsHurrySignShown() override { return false; }
};

// None of these commands changes any state, so a caller cannot count on doors moving or a ship
// docking after them.
class CAbsentPlayActions : public CPlayActionLink {
public:
  void OpenDoors() override {}
  void CloseDoors() override {}
  void DockNextShip() override {}
  void NextMusicTrack(uint32_t fadeMs) override {}
  void PlayTweenAmbient() override {}
  bool PauseScreenOn() override { return false; }
};
