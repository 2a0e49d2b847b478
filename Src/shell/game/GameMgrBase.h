#pragma once

#include <cstdint>

#include "app/game/ZanGameMgr.h"

class CZanGameState;
class CBaseState;
class CZanDisplayRenderViewFrameInit;
class ZanStringFormatterContext;

// The game's context for the engine's localized, formatted strings.
extern ZanStringFormatterContext g_StringFormatterContext;

// Hands the engine the game's service objects: the archive interface over the REZ manager, the
// main info database as the string table (with the log), the formatter context and the archive
// provider of text printing. Until then the engine's localized strings and monitor texts fail.
void HandEngineServices();

// The one object that owns the running game: Init brings every service up in a fixed order and
// enters the first screen, Update runs one frame, the input operations hand input to the
// current state, OnCommand runs the global commands, and Term releases everything (the full
// form once, a short one on later calls).
class CGameMgrBase : public CZanGameMgr {
public:
  static constexpr uint32_t kAltHoldOffMs = 500;
  static constexpr uint32_t kHoldOffSleepMs = 10;

  ~CGameMgrBase() override;

  bool Init(CZanGameWnd* wnd, const char* cmdLine) override;
  void Term() override;
  void Reset() override;
  int Update() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
  bool OnPaint() override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnRButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  bool OnChar(WPARAM wParam, LPARAM lParam) override;
  bool TransformPoint(int32_t& x, int32_t& y) override;

  virtual void InitLogging();
  virtual void InitDesktop();
  virtual bool OpenMainRez();
  virtual bool OpenPartnerRez();
  virtual bool OpenLocalizeRez();
  virtual bool OpenExtraRez();
  virtual void LoadInfoFiles();
  virtual void LoadLanguageFiles();
  virtual void LoadBuildParameters();
  virtual void LoadTranslationTable();
  virtual bool Init_WindowChecks();
  virtual bool InitKel();
  virtual void QueryOSVersion();
  virtual void OnInitEnd();
  virtual void OnTermStart();
  virtual void DeleteOggDecoder();

  void LoadOptions();
  void SaveOptions();
  bool OnScreenChange();
  bool ChangeWindowSize(int32_t width, int32_t height);
  // The running play state's snapshot into the saved-game buffer; false (logged) when it fails.
  bool SaveGameDataToMemory();
  bool SaveGameDataToFile();
  bool LoadGame_Internal();
  bool ExistValidSaveFile(int32_t mode);
  bool DeleteSaveFile();
  bool ResumeSavedGame();

  bool GetStartFullScreen() const { return m_bStartFullScreen; }
  void SetStartFullScreen(bool fullScreen) { m_bStartFullScreen = fullScreen; }
  int32_t GetWorkWidth() const { return m_nWorkWidth; }
  int32_t GetWorkHeight() const { return m_nWorkHeight; }
  bool OptionsLoaded() const { return m_bOptionsLoaded; }

protected:
  CZanGameState* CurrentState() const;
  CBaseState* CurrentBaseState() const;
  // Two passes of the frame, so a pressed button's feedback is seen before what it starts.
  void RunTwoFrames();
  bool ChangeToState(int32_t id);
  bool ModeChangeAllowed() const;
  // Touch input starts when the system has a touch device; without one the mouse serves.
  void StartTouch();
  void StopTouch();
  // The frame laid out for the new mode, the state told, the flag cleared and the screen redrawn.
  void FinishModeChange(const CZanDisplayRenderViewFrameInit& setup);

  bool m_bStartFullScreen = true;
  int32_t m_nWorkWidth = 0;
  int32_t m_nWorkHeight = 0;
  int32_t m_nPaletteDisplay = 0;
  bool m_bOptionsLoaded = false;

private:
  bool InitArchives();
  void InitInfoAndText();
  void InitVersion();
  bool InitSpriteLibrary();
  void LoadGlobalMedia();
  bool EnterStartState();
  void TermServices();
  void PollSecondCopy();
};

// Command 40249: the frame laid out again for the current mode when its set-up changed, and a
// new layout told to the current state. False while the sprite library or its frame is down.
bool ReapplyViewFrame();
