#pragma once

#include <cstdint>
#include <map>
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
  // The screens' tweens and the logo's eye deder: tweens end at once unless a test steps them.
  bool TweenUpdate(CSprite* sprite) override;
  bool TweenStartFadeIn(CSprite* sprite, uint32_t durationMs, int32_t nextState,
                        int32_t transparency) override;
  void LoadLogoDeder() override { ++nLogoDederLoads; }
  void DederUpdate() override { ++nDederUpdates; }
  void DederClear() override { ++nDederClears; }
  bool TweenStartMove(CSprite* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                      int32_t y0, int32_t x1, int32_t y1, int32_t nextState) override;
  void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                  int32_t controlId, int32_t layer) override {
    arrows.push_back({x, y, direction, condition, static_cast<int32_t>(lifeMs), controlId, layer});
  }
  // The music: every call recorded as a line ("fade 750", "load MUSIC_TITLE", "unqueue",
  // "track 0"); loads succeed while bMusicLoads is set.
  void FadeOutMusicTrack(uint32_t fadeMs) override {
    music.push_back("fade " + std::to_string(fadeMs));
  }
  bool LoadMusicSound(const char* itemName, const char* soundName) override {
    music.push_back(std::string("load ") + soundName);
    return bMusicLoads;
  }
  bool UnqueueTitleMusic() override {
    music.emplace_back("unqueue");
    return true;
  }
  void SetCurrentMusicTrack(int32_t track) override {
    music.push_back("track " + std::to_string(track));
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
  std::vector<uint32_t> fadeInDurations;
  int32_t nLogoDederLoads = 0;
  int32_t nDederUpdates = 0;
  int32_t nDederClears = 0;
  // With timed tweens on, started fades and moves run on g_dwGameTime as the real tween does:
  // linear, waiting for their start, ending in their next state.
  struct Tween {
    uint32_t nStart;
    uint32_t nEnd;
    int32_t nX0;
    int32_t nY0;
    int32_t nX1;
    int32_t nY1;
    int32_t nNext;
    bool bFade;
  };
  bool bTimedTweens = false;
  std::map<const CSprite*, Tween> tweens;
  std::vector<uint32_t> moveDurations;
  std::vector<std::vector<int32_t>> arrows;
  std::vector<std::string> music;
  bool bMusicLoads = false;
};
