#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gameplay/links/AbsentLinks.h"
#include "gameplay/links/GameplayLinks.h"

// Doubles of the layers above gameplay that record what gameplay asked of them. Binding them on
// construction and unbinding on destruction keeps each test's links its own.
class RecordingLinks : public CAbsentPlayScreen,
                       public CAbsentPlayInput,
                       public CAbsentPlaySigns,
                       public CAbsentPlayActions,
                       public CActionLink,
                       public CLevelLink,
                       public CAbsentTweens,
                       public CAbsentNumbers,
                       public CAbsentMonitors,
                       public CAbsentLayout,
                       public CAbsentShop,
                       public CAbsentTablet,
                       public CAbsentTips,
                       public CAbsentDeder {
public:
  struct Action {
    int32_t nType;
    int32_t nParam1;
    int32_t nParam2;
    uint32_t nDelay;
    bool operator==(const Action&) const = default;
  };
  struct Number {
    std::string sImageSet;
    int32_t nAmount;
    int32_t nX;
    int32_t nY;
    uint32_t nStart;
    bool bBonus;
  };

  // A tween started on a sprite's logic (a move, or a fade between two transparencies); the
  // presentation's own tweens run it on the game clock.
  struct Tween {
    int32_t nSpriteId;
    uint32_t nDuration;
    uint32_t nStart;
    int32_t nX0;
    int32_t nY0;
    int32_t nX1;
    int32_t nY1;
    int32_t nNextState;
    int32_t nState = 29703;
    int32_t nAlpha0 = 0;
    int32_t nAlpha1 = 0;
  };

  RecordingLinks();
  RecordingLinks(const RecordingLinks&) = delete;
  RecordingLinks& operator=(const RecordingLinks&) = delete;
  ~RecordingLinks() override;

  bool IsSubStateSwitchPending() override { return bSwitchPending; }
  bool HasShipFullNum() override { return bHasShipFullNum; }
  void ClearShipFullNum() override { bHasShipFullNum = false; }
  void ShowSpecialGoalSplash() override { ++nSplashes; }
  CDynamic* GetShipFullNum() override { return bHasShipFullNum ? pShipFullNum : nullptr; }
  bool HasPlayState() override { return bPlayState; }
  CZanGui* GetGuiContainer() override { return pGui; }
  bool IsForceAspectRation4By3() override { return bForce4By3; }
  bool IsLoadingMark() override { return bLoadingMark; }
  bool HasPrimaryClick() override { return bPrimaryClick; }
  bool HasTouchInput() override { return bTouchSeen; }
  // The tips' view of the play state.
  uint32_t GetSubStateTime() override { return nSubStateTime; }
  bool IsGoalMetShown() override { return bGoalMetShown; }
  bool IsHurrySignShown() override { return bHurrySignShown; }
  bool HasPrimaryClickKept() override { return bPrimaryClickKept; }
  void ShowPointsGoalSplash() override { ++nPointsSplashes; }
  void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) override;
  void RemoveActionsOfType(int32_t type) override;
  bool IsTypeQueued(int32_t type) override;
  int32_t GetBonusValue(int32_t kind) override {
    bonusValueKinds.push_back(kind);
    return nBonusValue;
  }
  int32_t GetPlacementBonus(int32_t kind, int32_t streak) override;
  int32_t GetShippingGoal() override { return nShippingGoal; }
  int32_t GetTouchStreak() override { return nStreak; }
  void SetTouchStreak(int32_t streak) override { nStreak = streak; }
  int32_t GetShippingTotal() override { return nShippingTotal; }
  int32_t GetStartedShipCount() override { return nStartedShips; }
  bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                       uint32_t startTime, bool bonus) override;
  void PostLaunchCountdown() override { ++nCountdowns; }
  void CreateShipTimerDisplay(int32_t x, int32_t y) override { timerDisplays.push_back({x, y}); }
  void RefreshShipTimerDisplay() override { ++nTimerRefreshes; }
  void RemoveShipTimerDisplay() override { ++nTimerRemovals; }
  bool PostSpecialReminder(const CSpecial* special) override;
  bool PostSpecialThankYou(const CSpecial* special) override;
  // Numbers: recorded.
  void SetDigitAlpha(CDynamic* number, int32_t transparency) override {
    digitAlphas.push_back(transparency);
  }
  void Refresh(CDynamic* number) override { ++nNumberRefreshes; }
  // The layout: each call recorded by name ("toggle 3", "darken on", "init" ...).
  void ToggleLayoutItem(int32_t id) override { Layout("toggle", id); }
  void ShowLayoutItem(int32_t id) override { Layout("show", id); }
  void HideLayoutItem(int32_t id) override { Layout("hide", id); }
  void SetLayoutDarken(bool on) override {
    layoutCalls.emplace_back(on ? "darken on" : "darken off");
  }
  bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                      int32_t reward) override {
    Layout("pages", level);
    return true;
  }
  bool NextPage() override {
    layoutCalls.emplace_back("next");
    return true;
  }
  bool PrevPage() override {
    layoutCalls.emplace_back("prev");
    return true;
  }
  void StopNextFlash() override { layoutCalls.emplace_back("stop flash"); }
  void GrantAwards(bool sound) override { layoutCalls.emplace_back("grant"); }
  void ReloadPages() override { layoutCalls.emplace_back("reload pages"); }
  void Layout(const char* what, int32_t id) {
    layoutCalls.push_back(std::string(what) + " " + std::to_string(id));
  }
  int32_t GetUnlockLevel(int32_t index) override;
  int32_t GetProgressLevel() override { return nProgressLevel; }
  int32_t GetTimeLimit() override { return nTimeLimit; }
  int32_t GetTokens() override { return nTokens; }
  int32_t SpendTokens(int32_t n) override;
  void CountPowerupBought() override { ++nPowerupsBought; }
  bool FindItemPos(int32_t id, int32_t* x, int32_t* y) override;
  void RedrawRows() override {
    ++nRowRedraws;
    layoutCalls.emplace_back("redraw rows");
  }
  bool PostPowerupProfit() override {
    ++nProfitPosts;
    return true;
  }
  bool TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                      int32_t y0, int32_t x1, int32_t y1, int32_t nextState) override;
  bool TweenUpdate(CDynamic* sprite) override;
  bool TweenStartFadeIn(CDynamic* sprite, uint32_t durationMs, int32_t nextState,
                        int32_t finalTransparency) override;
  bool TweenStartFadeOut(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                         int32_t nextState, int32_t startTransparency) override;
  // The pieces in play.
  struct Post {
    int32_t nKind;
    int32_t nColour;
    int32_t nAmount;
    bool operator==(const Post&) const = default;
  };
  CZanTouchMgrBase* GetTouchMgr() override { return pTouchMgr; }
  bool IsColourCheatOn() override { return bColourCheat; }
  bool IsDoubleCheatOn() override { return bDoubleCheat; }
  void ClientToGame(POINT* point) override {
    point->x += nClientToGameX;
    point->y += nClientToGameY;
  }
  int64_t AddScore(int64_t points) override;
  void AddShippingTotal(int32_t points) override { nShippingTotal += points; }
  int32_t ApplyRelaxPenalty(int32_t points) override;
  void CountStat(int32_t counter, int32_t index) override;
  bool IsColourGoalStep(int32_t colour) override { return colour == nColourGoalStep; }
  bool IsShapeGoalStep(int32_t shape) override { return shape == nShapeGoalStep; }
  bool HasShapeGoal() override { return bHasShapeGoal; }
  bool HasOpenShapeGoal() override { return bHasOpenShapeGoal; }
  bool AreAllComplete() override { return bAllComplete; }
  bool IsColourWanted(int32_t colour) override { return colour == nWantedColour; }
  int32_t GetNewestShapeGoalShape() override { return nNewestGoalShape; }
  // Recorded (target and spin), then run as the presentation's.
  bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1, float startScale,
                                  float endScale, float spinRate) override;
  void SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear) override {
    nNumberFlags = (nNumberFlags | set) & ~clear;
  }
  int32_t GetLayoutItemState(int32_t itemId) override { return itemId == 3 ? nGoalItemState : -1; }
  void PostBonus(int32_t kind, int32_t colour, int32_t amount) override {
    posts.push_back({kind, colour, amount});
  }
  // The dialogs' calls; the pops run as the presentation's, no arrows are spawned.
  bool IsGrabberBusy() override { return bGrabberBusy; }
  void SetPrimaryClick(bool seen) override { primaryClicks.push_back(seen); }
  // The sign logics: the perfect number and this frame's input.
  CDynamic* GetPerfectNumber() override { return pPerfectNumber; }
  void ClearPerfectNumber() override { pPerfectNumber = nullptr; }
  bool IsInputSeen() override { return bInputSeen; }
  bool TweenStartPopIn(CDynamic* sprite) override;
  bool TweenStartPopOut(CDynamic* sprite) override;
  int32_t SpawnDialogArrows(CDynamic* dialogSprite) override { return 0; }
  void CloseTip() override { ++nCloseTips; }
  // The screens: the logo's eye deder counted, the hint arrows recorded.
  void LoadLogoDeder() override { ++nLogoDederLoads; }
  void DederUpdate() override { ++nDederUpdates; }
  void DederClear() override { ++nDederClears; }
  // The play state's eye deder: the destinations asked for; no section is held.
  void LoadDestination(int32_t type) override { dederDestinations.push_back(type); }
  void DederOnScreenChange() override {}
  void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                  int32_t controlId, int32_t layer) override {
    arrows.push_back({x, y, direction, condition, static_cast<int32_t>(lifeMs), controlId, layer});
  }
  // The delayed actions' calls, each recorded as a line ("open doors", "dock", "music 6000",
  // "tween ambient", "pause", "bump 2", "sign 12 0"); a bump is taken while bBumpAccepts.
  void OpenDoors() override { actionCalls.emplace_back("open doors"); }
  void CloseDoors() override { actionCalls.emplace_back("close doors"); }
  void DockNextShip() override { actionCalls.emplace_back("dock"); }
  void NextMusicTrack(uint32_t fadeMs) override {
    actionCalls.push_back("music " + std::to_string(fadeMs));
  }
  void PlayTweenAmbient() override { actionCalls.emplace_back("tween ambient"); }
  bool PauseScreenOn() override {
    actionCalls.emplace_back("pause");
    return true;
  }
  bool Bump(int32_t row) override {
    actionCalls.push_back("bump " + std::to_string(row));
    return bBumpAccepts;
  }
  void ShowZoomSign(int32_t frame, uint32_t delayMs) override {
    actionCalls.push_back("sign " + std::to_string(frame) + " " + std::to_string(delayMs));
  }
  // The destination map: the queue's clears and runs counted; the level calls recorded as lines
  // ("progress 20", "delivery defaults", "relax defaults", "clear features", "destination level
  // 20", "pick", "clear destination"); destinations unlock at destUnlocks[type].
  void ClearActions() override {
    actions.clear();
    ++nActionClears;
  }
  void UpdateActions() override { ++nActionUpdates; }
  void SetProgressLevel(int32_t level) override {
    nProgressLevel = level;
    levelCalls.push_back("progress " + std::to_string(level));
  }
  void SetDeliveryDefaults() override { levelCalls.emplace_back("delivery defaults"); }
  void SetRelaxDefaults() override { levelCalls.emplace_back("relax defaults"); }
  void ClearFeatures() override {
    nProgressLevel = 0;
    levelCalls.emplace_back("clear features");
  }
  void SetDestinationLevel(int32_t level) override {
    levelCalls.push_back("destination level " + std::to_string(level));
  }
  int32_t PickDestination() override {
    levelCalls.emplace_back("pick");
    return 1;
  }
  int32_t CountUnlocked(int32_t level) override;
  int32_t GetDestinationUnlockLevel(int32_t type) override;
  const char* GetDestinationName(int32_t type) override;
  void ClearDestination() override { levelCalls.emplace_back("clear destination"); }

  // The queued actions still waiting, in queue order.
  std::vector<Action> actions;
  std::vector<int32_t> removedTypes;
  // Streaks the touch bonus was asked for.
  std::vector<int32_t> bonusStreaks;
  // Kinds the feature bonus values were asked for.
  std::vector<int32_t> bonusValueKinds;
  std::vector<Number> numbers;
  std::vector<std::pair<int32_t, int32_t>> timerDisplays;
  bool bSwitchPending = false;
  bool bHasShipFullNum = false;
  CDynamic* pShipFullNum = nullptr;
  bool bPlayState = true;
  CZanGui* pGui = nullptr;
  bool bForce4By3 = false;
  bool bLoadingMark = false;
  bool bPrimaryClick = false;
  bool bTouchSeen = false;
  uint32_t nSubStateTime = 0;
  bool bGoalMetShown = false;
  bool bHurrySignShown = false;
  bool bPrimaryClickKept = false;
  int32_t nPointsSplashes = 0;
  std::vector<int32_t> digitAlphas;
  std::vector<std::string> layoutCalls;
  int32_t nNumberRefreshes = 0;
  int32_t nBonusValue = 500;
  int32_t nShippingGoal = 1000;
  int32_t nShippingTotal = 0;
  int32_t nStartedShips = 0;
  int32_t nStreak = 0;
  int32_t nCountdowns = 0;
  int32_t nTimerRefreshes = 0;
  int32_t nTimerRemovals = 0;
  int32_t nSplashes = 0;
  // The monitors: whether they take a special-order message, and the specials of those posted
  // (null ones too), taken or not.
  bool bMonitorsAccept = true;
  std::vector<const CSpecial*> reminders;
  std::vector<const CSpecial*> thankYous;
  // Powerups.
  std::array<int32_t, 256> unlocks{};
  int32_t nProgressLevel = 1;
  int32_t nTimeLimit = 120;
  int32_t nTokens = 0;
  int32_t nPowerupsBought = 0;
  int32_t nRowRedraws = 0;
  int32_t nProfitPosts = 0;
  // Layout item positions by id.
  std::map<int32_t, std::pair<int32_t, int32_t>> itemPositions;
  std::vector<Tween> tweens;
  // The pieces in play.
  CZanTouchMgrBase* pTouchMgr = nullptr;
  bool bColourCheat = false;
  bool bDoubleCheat = false;
  int32_t nClientToGameX = 0;
  int32_t nClientToGameY = 0;
  int64_t nScore = 0;
  // Counts per counter and index: stats[counter * 64 + index].
  std::vector<int32_t> stats = std::vector<int32_t>(7 * 64, 0);
  std::vector<int32_t> penalties;
  int32_t nColourGoalStep = -1;
  int32_t nShapeGoalStep = -1;
  bool bHasShapeGoal = false;
  bool bHasOpenShapeGoal = false;
  bool bAllComplete = false;
  int32_t nWantedColour = -1;
  int32_t nNewestGoalShape = 0;
  int32_t nGoalItemState = -1;
  // The placement bonus of kind 2 (closing a compartment); kind 1 gives 10 per streak step.
  int32_t nCompartmentBonus = 200;
  // The last spinning zoom-fade's target and spin rate.
  std::pair<int32_t, int32_t> dropTarget{0, 0};
  float fDropSpin = 0.0f;
  uint32_t nNumberFlags = 0;
  std::vector<Post> posts;

  int32_t Stat(int32_t counter, int32_t index = 0) const {
    return stats[static_cast<size_t>(counter * 64 + index)];
  }
  // With bTweensAtOnce a started fade-in or move ends at once, as with no presentation bound;
  // the durations asked for are kept either way.
  bool bTweensAtOnce = false;
  std::vector<uint32_t> fadeInDurations;
  std::vector<uint32_t> moveDurations;
  // The screens.
  int32_t nLogoDederLoads = 0;
  int32_t nDederUpdates = 0;
  int32_t nDederClears = 0;
  std::vector<int32_t> dederDestinations;
  std::vector<std::vector<int32_t>> arrows;
  // The dialogs.
  bool bGrabberBusy = false;
  std::vector<bool> primaryClicks;
  int32_t nCloseTips = 0;
  // The sign logics.
  CDynamic* pPerfectNumber = nullptr;
  bool bInputSeen = false;
  // The delayed actions.
  std::vector<std::string> actionCalls;
  bool bBumpAccepts = true;
  // The destination map.
  int32_t nActionClears = 0;
  int32_t nActionUpdates = 0;
  std::vector<std::string> levelCalls;
  std::array<int32_t, 8> destUnlocks{0, 1, 6, 15, 30, 60, 100, 150};

private:
  bool Record(CDynamic* sprite, const Tween& tween);
};

// The presentation's slots as they were on construction, put back on destruction.
class SavedPresentationSlots {
public:
  SavedPresentationSlots() = default;
  SavedPresentationSlots(const SavedPresentationSlots&) = delete;
  SavedPresentationSlots& operator=(const SavedPresentationSlots&) = delete;
  ~SavedPresentationSlots();

private:
  GameplayLinks m_Saved = g_GameplayLinks;
};
