#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/links/GameplayLinks.h"

// Doubles of the layers above gameplay that record what gameplay asked of them. Binding them on
// construction and unbinding on destruction keeps each test's links its own.
class RecordingLinks : public CPlayStateLink,
                       public CActionLink,
                       public CLevelLink,
                       public CPowerupLink,
                       public CCueLink,
                       public CShipViewLink {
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
  bool HasShapeGoal() override { return nGoalShape != 0; }
  bool HasOpenShapeGoal() override { return nGoalShape != 0 && !bGoalsComplete; }
  bool AreAllComplete() override { return bGoalsComplete; }
  bool IsColourWanted(int32_t colour) override { return colour == nWantedColour; }
  bool IsColourGoalStep(int32_t colour) override { return colour == nWantedColour; }
  bool IsShapeGoalStep(int32_t shape) override { return shape == nGoalShape; }
  int32_t GetNewestShapeGoalShape() override { return nGoalShape; }
  int32_t GetProfitMultiplier() override { return nMultiplier; }
  // The powerup records by kind (index 1..3) while bPowerupsEnabled.
  bool GetPowerup(int32_t kind, PowerupRecord* out) override {
    if (!bPowerupsEnabled || kind < 1 || kind > 3) {
      return false;
    }
    *out = powerups[static_cast<size_t>(kind)];
    return true;
  }
  void PlayCue(const char* name) override { cues.emplace_back(name); }
  void PlayCueEx(const char* name, int32_t pan) override {
    cues.emplace_back(name);
    pans.push_back(pan);
  }
  bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                       uint32_t startTime, bool bonus) override;
  void PostLaunchCountdown() override { ++nCountdowns; }
  void CreateShipTimerDisplay(int32_t x, int32_t y) override { timerDisplays.push_back({x, y}); }
  void RefreshShipTimerDisplay() override { ++nTimerRefreshes; }
  void RemoveShipTimerDisplay() override { ++nTimerRemovals; }
  bool PostSpecialReminder(const CSpecial* special) override;
  bool PostSpecialThankYou(const CSpecial* special) override;
  // Tweens and numbers: recorded, and the tweens run as the presentation's when a test asks.
  bool TweenUpdate(CDynamic* sprite) override;
  bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                        int32_t transparency) override;
  bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                         int32_t transparency) override;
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
  void LayoutInit() override { layoutCalls.emplace_back("init"); }
  void LayoutTerm() override { layoutCalls.emplace_back("term"); }
  void LayoutUpdate() override { layoutCalls.emplace_back("update"); }
  uint8_t* LayoutSave(uint8_t* ptr, uint8_t* end) override { return ptr; }
  const uint8_t* LayoutLoad(const uint8_t* ptr, const uint8_t* end) override { return ptr; }
  void LayoutOnScreenChange() override { layoutCalls.emplace_back("screen change"); }
  bool RefreshTweenProgress() override {
    layoutCalls.emplace_back("refresh progress");
    return true;
  }
  void RefreshTweenRelax() override { layoutCalls.emplace_back("refresh relax"); }
  void RebuildTweenGameOver() override { layoutCalls.emplace_back("rebuild game over"); }
  bool RefreshTweenPowerup() override {
    layoutCalls.emplace_back("refresh shop");
    return true;
  }
  void RedrawRows() override { layoutCalls.emplace_back("redraw rows"); }
  void Bump(int32_t row) override { Layout("bump", row); }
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

  // The queued actions still waiting, in queue order.
  std::vector<Action> actions;
  std::vector<int32_t> removedTypes;
  // Streaks the touch bonus was asked for.
  std::vector<int32_t> bonusStreaks;
  // Kinds the feature bonus values were asked for.
  std::vector<int32_t> bonusValueKinds;
  std::vector<std::string> cues;
  // The pans of the panned cues, in order.
  std::vector<int32_t> pans;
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
  int32_t nPointsSplashes = 0;
  // Each started tween: "in" or "out" with its time and next state.
  struct Tween {
    std::string sKind;
    uint32_t nMs;
    int32_t nNextState;
  };
  std::vector<Tween> tweens;
  std::vector<int32_t> digitAlphas;
  std::vector<std::string> layoutCalls;
  int32_t nNumberRefreshes = 0;
  int32_t nBonusValue = 500;
  int32_t nShippingGoal = 1000;
  int32_t nShippingTotal = 0;
  int32_t nStartedShips = 0;
  int32_t nStreak = 0;
  int32_t nMultiplier = 1;
  bool bPowerupsEnabled = false;
  PowerupRecord powerups[4] = {};
  int32_t nCountdowns = 0;
  int32_t nTimerRefreshes = 0;
  int32_t nTimerRemovals = 0;
  int32_t nSplashes = 0;
  // The goals the queries answer for: one shape goal (0 none) and one wanted colour (0 none).
  int32_t nGoalShape = 0;
  int32_t nWantedColour = 0;
  bool bGoalsComplete = false;
  // The monitors: whether they take a special-order message, and the specials of those posted
  // (null ones too), taken or not.
  bool bMonitorsAccept = true;
  std::vector<const CSpecial*> reminders;
  std::vector<const CSpecial*> thankYous;
};
