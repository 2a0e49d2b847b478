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
  // The special goal's splash when its order is met.
  virtual void ShowSpecialGoalSplash() = 0;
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

class CPowerupLink {
public:
  virtual ~CPowerupLink() = default;
  virtual int32_t GetProfitMultiplier() = 0;
};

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
  CActionLink* pAction = nullptr;
  CLevelLink* pLevel = DefaultLevelLink();
  CPowerupLink* pPowerup = nullptr;
  CCueLink* pCue = DefaultCuePlayer();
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
bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                     uint32_t startTime, bool bonus);
void PostLaunchCountdown();
void CreateShipTimerDisplay(int32_t x, int32_t y);
void RefreshShipTimerDisplay();
void RemoveShipTimerDisplay();
// False (nothing drawn) while no painter is bound.
bool PaintShip(CImage* target, const ShipPaintStep* steps, int32_t count);
}  // namespace links
