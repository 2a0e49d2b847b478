#pragma once

#include <cstdint>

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
  // The music tracks as the title screen drives them: fading the current track out, loading a
  // track's sound, keeping the title music off the unload queue, and the current track number.
  virtual void FadeOutMusicTrack(uint32_t fadeMs) = 0;
  virtual bool LoadMusicSound(const char* itemName, const char* soundName) = 0;
  virtual bool UnqueueTitleMusic() = 0;
  virtual void SetCurrentMusicTrack(int32_t track) = 0;
};

class CSprite;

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
  // The screens' sprite tweens and the logo's eye deder: the tween step (true when it ran one),
  // a fade-in start, and the deder's load, per-frame update and clear.
  virtual bool TweenUpdate(CSprite* sprite) = 0;
  virtual bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                                int32_t transparency) = 0;
  virtual void LoadLogoDeder() = 0;
  virtual void DederUpdate() = 0;
  virtual void DederClear() = 0;
  // The title screen's tween move and its hint arrow (direction, condition, life in ms, control
  // id, layer).
  virtual bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                              int32_t y0, int32_t x1, int32_t y1, int32_t nextState) = 0;
  virtual void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition,
                          uint32_t lifeMs, int32_t controlId, int32_t layer) = 0;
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
// Unbound, a tween has no steps to run and a started fade ends at once: the sprite shown at its
// final transparency in the next state.
bool TweenUpdate(CSprite* sprite);
bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                      int32_t transparency);
void LoadLogoDeder();
void DederUpdate();
void DederClear();
bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                    int32_t y0, int32_t x1, int32_t y1, int32_t nextState);
void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                int32_t controlId, int32_t layer);
// Unbound, the music is silent: nothing fades, nothing loads.
void FadeOutMusicTrack(uint32_t fadeMs);
bool LoadMusicSound(const char* itemName, const char* soundName);
bool UnqueueTitleMusic();
void SetCurrentMusicTrack(int32_t track);
// False (nothing drawn) while no painter is bound.
bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count);
}  // namespace links
