#pragma once

#include <cstdint>

#include "app/gui/ZanGui.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayGlobals.h"
#include "shell/state/BaseState.h"

class CDynamic;

// The play screen: the level's life cycle as a sub-state machine, the per-frame update of every
// gameplay manager with the level rules after it, the play commands and input, and the game's
// snapshot into the saved-game buffer. Its fields are gameplay's play record (g_PlayFields),
// which it runs and the layers below read; the screen, its controls and dialogs stay here.
class CPlayState : public CBaseState {
public:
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

  // The play state as the layers below see it; Fields() is the play record.
  PlayStateFields& Fields() { return g_PlayFields; }
  const PlayStateFields& Fields() const { return g_PlayFields; }
  CZanGui& Gui() { return m_Gui; }
  CDynamic* GetPerfectNumber() const;
  CDynamic* GetShipFullNum() const;
  void ClearPerfectNumber() { m_nPerfectNumber = 0; }
  void ClearShipFullNum() { m_nShipFullNumber = 0; }
  bool IsLoadingMark() const { return m_bLoadingMark; }
  bool HasPrimaryClick() const { return g_PlayFields.bPrimaryClick != 0; }
  bool IsInputSeen() const;
  void SetPrimaryClick(bool seen) { g_PlayFields.bPrimaryClick = seen ? 1 : 0; }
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

  // Keys.
  bool OnDeveloperKey(int32_t key, bool shift, bool ctrl);
  void OnDeveloperArrow(int32_t key);
  bool OnDeveloperShiftKey(int32_t key);

  // The command handlers, one per row of s_Commands: each gets the command id and its parameter
  // and answers whether the command was the play state's.
  using CommandHandler = bool (CPlayState::*)(int32_t id, int32_t param);
  struct CommandEntry {
    int32_t id;
    CommandHandler handler;
  };
  static const CommandEntry s_Commands[];
  bool OnConsumed(int32_t id, int32_t param);
  bool OnQuitDialog(int32_t id, int32_t param);
  bool OnEndGameNow(int32_t id, int32_t param);
  bool OnInGameMenu(int32_t id, int32_t param);
  bool OnEndGameConfirm(int32_t id, int32_t param);
  bool OnSetSubState(int32_t id, int32_t subState);
  bool OnToggleDevMode(int32_t id, int32_t param);
  bool OnMenuResult(int32_t id, int32_t button);
  bool OnHelp(int32_t id, int32_t param);
  bool OnTogglePauseScreen(int32_t id, int32_t param);
  bool OnMinimize(int32_t id, int32_t param);
  bool OnCloseButton(int32_t id, int32_t param);
  bool OnCheatCue(int32_t id, int32_t param);
  bool OnToggleFps(int32_t id, int32_t param);
  bool OnCheatPassLevel(int32_t id, int32_t param);
  bool OnCheatFailLevel(int32_t id, int32_t param);
  bool OnToggleAmbient(int32_t id, int32_t param);
  bool OnMusicCommand(int32_t id, int32_t param);
  bool OnCheatTokens(int32_t id, int32_t param);
  bool OnQuitResult(int32_t id, int32_t button);
  bool OnSpeak(int32_t id, int32_t param);
  bool OnBeltButton(int32_t id, int32_t param);
  bool OnDockNextShip(int32_t id, int32_t param);
  bool OnEarlyLaunch(int32_t id, int32_t param);
  bool OnLaunchButton(int32_t id, int32_t param);
  bool OnMenuButton(int32_t id, int32_t param);
  bool OnUsePowerup(int32_t id, int32_t param);
  bool OnBuyPowerup(int32_t id, int32_t param);
  bool OnRetryLevel(int32_t id, int32_t param);
  bool OnGameOverEnd(int32_t id, int32_t param);
  bool OnNextPage(int32_t id, int32_t param);
  bool OnPrevPage(int32_t id, int32_t param);
  bool OnDestinations(int32_t id, int32_t destination);
  bool OnColourCheat(int32_t id, int32_t param);
  bool OnDoubleCheat(int32_t id, int32_t param);
  bool OnRelaxContinue(int32_t id, int32_t param);
  bool OnTweenStart(int32_t id, int32_t param);
  bool OnShipArrived(int32_t id, int32_t param);
  bool OnDialogAnswered(int32_t id, int32_t answer);
  bool OnEyeDederPause(int32_t id, int32_t param);
  bool OnEyeDederToggle(int32_t id, int32_t param);
  void EndGameNow();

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
