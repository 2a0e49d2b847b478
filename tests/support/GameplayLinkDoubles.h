#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelState.h"
#include "gameplay/links/AbsentLinks.h"
#include "gameplay/links/GameplayLinks.h"

// Doubles of the layers above gameplay that record what gameplay asked of them. Binding them on
// construction and unbinding on destruction keeps each test's links its own; the action queue
// g_ActionMgr is emptied at both ends too, and the level, player and statistics they play in are
// each test's own as well.
class RecordingLinks : public CAbsentPlayScreen,
                       public CAbsentPlayInput,
                       public CAbsentPlaySigns,
                       public CAbsentPlayActions,
                       public CAbsentTweens,
                       public CAbsentNumbers,
                       public CAbsentMonitors,
                       public CAbsentLayout,
                       public CAbsentShop,
                       public CAbsentTablet,
                       public CAbsentTips,
                       public CAbsentDeder {
public:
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
  // The level in play.
  LevelState level;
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
  int32_t nGoalItemState = -1;
  // The last spinning zoom-fade's target and spin rate.
  std::pair<int32_t, int32_t> dropTarget{0, 0};
  float fDropSpin = 0.0f;
  uint32_t nNumberFlags = 0;
  std::vector<Post> posts;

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
