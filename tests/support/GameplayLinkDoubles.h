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
                       public CShipViewLink,
                       public CGoalLink,
                       public CTweenLink {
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
  void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) override;
  void RemoveActionsOfType(int32_t type) override;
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
  int32_t GetProfitMultiplier() override { return nMultiplier; }
  void PlayCue(const char* name) override { cues.emplace_back(name); }
  bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                       uint32_t startTime, bool bonus) override;
  void PostLaunchCountdown() override { ++nCountdowns; }
  void CreateShipTimerDisplay(int32_t x, int32_t y) override { timerDisplays.push_back({x, y}); }
  void RefreshShipTimerDisplay() override { ++nTimerRefreshes; }
  void RemoveShipTimerDisplay() override { ++nTimerRemovals; }
  // The pieces in play.
  struct Post {
    int32_t nKind;
    int32_t nColour;
    int32_t nAmount;
    bool operator==(const Post&) const = default;
  };
  struct TweenStart {
    int32_t nState;
    uint32_t nStart;
    uint32_t nEnd;
  };
  bool HasPlayState() override { return bPlayState; }
  CZanGui* GetGui() override { return pGui; }
  CZanTouchMgrBase* GetTouchMgr() override { return pTouchMgr; }
  bool IsColourCheatOn() override { return bColourCheat; }
  bool IsDoubleCheatOn() override { return bDoubleCheat; }
  bool IsFullScreen() override { return bFullScreen; }
  void ClientToGame(POINT* point) override {
    point->x += nClientToGameX;
    point->y += nClientToGameY;
  }
  int32_t GetUnlockLevel(int32_t index) override;
  int32_t GetProgressLevel() override { return nProgressLevel; }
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
  int32_t GetNewestGoalShape() override { return nNewestGoalShape; }
  // A timed tween of the game clock, enough for the logics' waits: moves and fades keep their
  // start and end and hand over to the next state at the end; nothing else is animated.
  bool TweenUpdate(CSprite* sprite) override;
  bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                        int32_t finalTransparency) override;
  bool TweenStartFadeOut(CSprite* sprite, uint32_t durationMs, uint32_t startTime,
                         int32_t nextState, int32_t startTransparency) override;
  bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                      int32_t y0, int32_t x1, int32_t y1, int32_t nextState) override;
  bool TweenStartZoomFadeSpinMove(CSprite* sprite, int32_t x1, int32_t y1, float startScale,
                                  float endScale, float spinRate) override;
  void PlaySound_PiecesDrop(int32_t x) override { dropCuePans.push_back(x); }
  void SetNumberFlags(CSprite* number, uint32_t set, uint32_t clear) override {
    nNumberFlags = (nNumberFlags | set) & ~clear;
  }
  void SetDigitAlpha(CSprite* number, int32_t transparency) override {
    digitAlphas.push_back(transparency);
  }
  void RefreshNumber(CSprite* number) override { ++nNumberRefreshes; }
  int32_t GetLayoutItemState(int32_t itemId) override { return itemId == 3 ? nGoalItemState : -1; }
  void PostBonus(int32_t kind, int32_t colour, int32_t amount) override {
    posts.push_back({kind, colour, amount});
  }

  // The queued actions still waiting, in queue order.
  std::vector<Action> actions;
  std::vector<int32_t> removedTypes;
  // Streaks the touch bonus was asked for.
  std::vector<int32_t> bonusStreaks;
  // Kinds the feature bonus values were asked for.
  std::vector<int32_t> bonusValueKinds;
  std::vector<std::string> cues;
  std::vector<Number> numbers;
  std::vector<std::pair<int32_t, int32_t>> timerDisplays;
  bool bSwitchPending = false;
  bool bHasShipFullNum = false;
  int32_t nBonusValue = 500;
  int32_t nShippingGoal = 1000;
  int32_t nShippingTotal = 0;
  int32_t nStartedShips = 0;
  int32_t nStreak = 0;
  int32_t nMultiplier = 1;
  int32_t nCountdowns = 0;
  int32_t nTimerRefreshes = 0;
  int32_t nTimerRemovals = 0;
  // The pieces in play.
  bool bPlayState = true;
  CZanGui* pGui = nullptr;
  CZanTouchMgrBase* pTouchMgr = nullptr;
  bool bColourCheat = false;
  bool bDoubleCheat = false;
  bool bFullScreen = false;
  int32_t nClientToGameX = 0;
  int32_t nClientToGameY = 0;
  // Unlock entries reached at the progress level (level 1 each).
  std::vector<int32_t> unlocked;
  int32_t nProgressLevel = 1;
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
  std::vector<TweenStart> tweens;
  // The last spinning zoom-fade's target and spin rate.
  std::pair<int32_t, int32_t> dropTarget{0, 0};
  float fDropSpin = 0.0f;
  std::vector<int32_t> dropCuePans;
  uint32_t nNumberFlags = 0;
  std::vector<int32_t> digitAlphas;
  int32_t nNumberRefreshes = 0;
  std::vector<Post> posts;

  int32_t Stat(int32_t counter, int32_t index = 0) const {
    return stats[static_cast<size_t>(counter * 64 + index)];
  }
};
