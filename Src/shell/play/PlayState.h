#pragma once

#include <cstdint>

#include "app/gui/ZanGui.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/save/PlayStateFields.h"
#include "shell/state/BaseState.h"

class CDynamic;

// The play screen: the level's life cycle as a sub-state machine, the per-frame update of every
// gameplay manager with the level rules after it, the play commands and input, and the game's
// snapshot into the saved-game buffer.
class CPlayState : public CBaseState {
public:
  enum SubState : int32_t {
    kSubNone = 0,
    kSubReset = 1,
    kSubPlay = 2,
    kSubLevelPrePass = 5,
    kSubLevelPerfect = 7,
    kSubLevelPass = 8,
    kSubLevelFail = 9,
    kSubIntroLevel = 10,
    kSubTransition = 12,
    kSubOverRetry = 13,
    kSubOverFinal = 15,
    kSubLevelTween = 16,
    kSubExiting = 99,
  };
  static constexpr uint32_t kAutosaveTickMs = 1000;
  static constexpr uint32_t kMusicCommandGapMs = 3000;

  ~CPlayState() override;

  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override;
  void Term() override;
  void Reset() override;
  bool Update() override;
  bool Pause(int32_t) override { return true; }
  bool Resume(int32_t) override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnKeyDown(WPARAM key, LPARAM lParam) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnScreenChange() override;
  bool ReloadImages() override;
  bool OnRePaint(int) override;

  // The one way to change sub-state: false (and sub-state 0) for an id without entry or an
  // entry that fails.
  bool SetSub(int32_t subState);
  // The game's snapshot into the saved-game buffer and its restore from there.
  uint8_t* Save();
  const uint8_t* Load();

  // The small play operations the sub-states, commands and queued actions share.
  bool AutosaveTick();
  void NextMusicTrack(uint32_t fadeMs);
  void PlayTweenAmbient();
  void CueDestinationAmbient();
  void LoadDestinationAmbient();
  bool LaunchActiveShip();
  void DockNextShip();
  void EarlyLaunch();
  void ContinueFromTween();
  void Retry();
  bool PauseScreenOn();
  bool PauseScreenOff();
  void ShowZoomSign(int32_t frame, uint32_t delayMs);
  void ShowPerfectNumber(bool queueBonus);
  void ShowShipFullNumber(bool quick, bool fanfare);
  void ResumeLoadedSubState(int32_t subState);
  void RecordFillSample();
  // The game's score into its mode's table when it is not 0; InsertScoreRow whatever it is.
  void InsertGameScore();
  void InsertScoreRow();
  void ShowShippingGoalSplash();
  void ShowSpecialGoalSplash();
  void ShowPointsGoalSplash();
  void ShowCounterSplash();
  bool IsNewDestinationLevel() const;
  bool IsPlayOrTween() const;
  void CreateWindowButtons();
  void UpdateWindowButtons();

  // The play state as the layers below see it.
  PlayStateFields& Fields() { return m_Fields; }
  const PlayStateFields& Fields() const { return m_Fields; }
  CZanGui& Gui() { return m_Gui; }
  CDynamic* GetPerfectNumber() const;
  CDynamic* GetShipFullNum() const;
  void ClearPerfectNumber() { m_nPerfectNumber = 0; }
  void ClearShipFullNum() { m_nShipFullNumber = 0; }
  bool IsLoadingMark() const { return m_bLoadingMark; }
  bool HasPrimaryClick() const { return m_Fields.bPrimaryClick != 0; }
  bool IsInputSeen() const;
  void SetPrimaryClick(bool seen) { m_Fields.bPrimaryClick = seen ? 1 : 0; }
  bool HasPrimaryClickKept() const { return m_bPrimaryClickKept != 0; }
  bool IsColourCheatOn() const { return m_bColourCheat; }
  bool IsDoubleCheatOn() const { return m_bDoubleCheat; }
  uint32_t GetAutosaveCountdown() const { return m_nAutosaveCountdown; }
  // Whether this play state holds a good snapshot or load, the only bytes Term may write out.
  bool HoldsGoodSnapshot() const { return m_bGoodSnapshot; }

  // The periodic file save's period: the build's, or 60 s for one below 10 s.
  static uint32_t AutosaveFilePeriodMs();
  // The process-wide music-track counter back to its start, for tests.
  static void ResetMusicCounterForTests();

private:
  // The sub-state entries.
  bool SetSub_Reset();
  bool SetSub_Level_Tween();
  bool SetSub_Intro_Level();
  bool SetSub_Play();
  bool SetSub_Perfect();
  bool SetSub_Level_PrePass();
  bool SetSub_Level_Pass();
  bool SetSub_Level_Fail();
  bool SetSub_Over_Retry();
  bool SetSub_Over_Final();
  bool RunEntry(int32_t subState);
  void SetPending(int32_t subState, uint32_t delayMs);
  // The game into the saved-game buffer; whether it went in whole.
  bool Snapshot();

  // Init's and Term's steps.
  bool StartManagers();
  void StartNewGameIdentity();
  void ClearPlayFields();
  void ResumeOrStart();
  void StartScreenTransition(bool resumed, int32_t previous);
  void LoadGalaxyBackground();
  void StopManagers();

  // The update's steps and the level rules.
  void DrawDeveloperOverlay() const;
  void UpdateTimers();
  void UpdateManagers();
  void UpdateAutosave();
  void CheckPass();
  void CheckFail();
  void CheckShipFullDelivery();
  void CheckShipFullRelax();
  void CheckDeliverySigns();
  void CheckRelaxSign();
  void CheckPerfectDone();
  void PostPendingWork();
  void SpawnHurryArrow(int32_t itemId, int32_t dx, int32_t dy, int32_t direction);
  void ShowGoalSplash(int32_t itemId, int32_t dx, int32_t dy, const char* set, uint32_t stagger,
                      const char* sound, int32_t pan);
  void HideSpritesExceptDeder(bool hide);

  // Commands and keys.
  bool OnMenuResult(LPARAM result);
  bool OnDeveloperKey(int32_t key, bool shift, bool ctrl);
  bool OnDeveloperShiftKey(int32_t key);
  void OnMusicCommand();
  void EndGameNow();

  PlayStateFields m_Fields;
  CZanGui m_Gui;
  uint32_t m_nAutosaveCountdown = 0;
  // The two number displays, kept by brand serial so a deleted sprite is never touched.
  uint32_t m_nPerfectNumber = 0;
  uint32_t m_nShipFullNumber = 0;
  // The two per-frame input bytes the save does not carry: a control took the click, and the
  // primary click kept even then.
  uint8_t m_bControlClick = 0;
  uint8_t m_bPrimaryClickKept = 0;
  bool m_bLoadingMark = false;
  bool m_bHideAll = false;
  bool m_bColourCheat = false;
  bool m_bDoubleCheat = false;
  bool m_bGoodSnapshot = false;
  bool m_bMusicCommandSeen = false;
  uint32_t m_nLastMusicCommand = 0;
  int32_t m_nAmbient = 0;
  // Non-zero swallows clicks; nothing in the game sets it.
  int32_t m_nInputLocked = 0;
  // The level's colours kept by the retry command for the reset that follows.
  CPieceColors::Colours m_RetryColours{};
};

// The perfect-ship bonus of the current tier times the running profit multiplier.
int32_t PerfectBonus();
// One more perfect ship in the game's and the level's statistics.
void CountPerfectShip();

// The running play state, or null: tested everywhere to know whether a game is being played.
extern CPlayState* g_pPlayState;
