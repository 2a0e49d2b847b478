#pragma once

#include <cstdint>

#include "gameplay/links/LinkSlot.h"
#include "gameplay/links/PlayStateLinks.h"
#include "gameplay/links/PresentationLinks.h"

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

// The absent implementations the slots fall back to.
CTweenLink& AbsentTweens();
CNumberLink& AbsentNumbers();
CMonitorLink& AbsentMonitors();
CLayoutLink& AbsentLayout();
CShopLink& AbsentShop();
CTabletLink& AbsentTablet();
CTipLink& AbsentTips();
CDederLink& AbsentDeder();
CPlayScreenLink& AbsentPlayScreen();
CPlayInputLink& AbsentPlayInput();
CPlaySignLink& AbsentPlaySigns();
CPlayActionLink& AbsentPlayActions();

// Where gameplay reaches the layers above it: the presentation's concerns, then the play
// state's. A call goes straight through its slot: g_GameplayLinks.tweens->TweenUpdate(sprite).
struct GameplayLinks {
  CLinkSlot<CTweenLink> tweens{AbsentTweens()};
  CLinkSlot<CNumberLink> numbers{AbsentNumbers()};
  CLinkSlot<CMonitorLink> monitors{AbsentMonitors()};
  CLinkSlot<CLayoutLink> layout{AbsentLayout()};
  CLinkSlot<CShopLink> shop{AbsentShop()};
  CLinkSlot<CTabletLink> tablet{AbsentTablet()};
  CLinkSlot<CTipLink> tips{AbsentTips()};
  CLinkSlot<CDederLink> deder{AbsentDeder()};
  CLinkSlot<CPlayScreenLink> playScreen{AbsentPlayScreen()};
  CLinkSlot<CPlayInputLink> playInput{AbsentPlayInput()};
  CLinkSlot<CPlaySignLink> playSigns{AbsentPlaySigns()};
  CLinkSlot<CPlayActionLink> playActions{AbsentPlayActions()};
  CActionLink* pAction = DefaultActionLink();
  CLevelLink* pLevel = DefaultLevelLink();
};

extern GameplayLinks g_GameplayLinks;

// Every presentation slot bound to one object implementing them all, or back to the absence.
template <class View>
void BindPresentationSlots(View& view) {
  g_GameplayLinks.tweens.Bind(view);
  g_GameplayLinks.numbers.Bind(view);
  g_GameplayLinks.monitors.Bind(view);
  g_GameplayLinks.layout.Bind(view);
  g_GameplayLinks.shop.Bind(view);
  g_GameplayLinks.tablet.Bind(view);
  g_GameplayLinks.tips.Bind(view);
  g_GameplayLinks.deder.Bind(view);
}
void UnbindPresentationSlots();

// Every play-state slot bound to one object implementing them all, or back to the absence.
template <class State>
void BindPlayStateSlots(State& state) {
  g_GameplayLinks.playScreen.Bind(state);
  g_GameplayLinks.playInput.Bind(state);
  g_GameplayLinks.playSigns.Bind(state);
  g_GameplayLinks.playActions.Bind(state);
}
void UnbindPlayStateSlots();

// The calls gameplay makes into its own managers, each answering as the owner's absence would
// while it is unbound.
namespace links {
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
// Powerups. Unbound: no unlocks, a time limit and a balance of 0.
int32_t GetUnlockLevel(int32_t index);
int32_t GetProgressLevel();
int32_t GetTimeLimit();
int32_t GetTokens();
int32_t SpendTokens(int32_t n);
void CountPowerupBought();
// An unlock entry is reached when it is set and not above the progress level.
bool IsUnlockReached(int32_t index);
int64_t AddScore(int64_t points);
void AddShippingTotal(int32_t points);
// Unbound, nothing is taken and the asked points come back, as outside Relax.
int32_t ApplyRelaxPenalty(int32_t points);
void CountStat(int32_t counter, int32_t index);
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
