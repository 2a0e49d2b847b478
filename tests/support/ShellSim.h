#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/WinBackend.h"
#include "platform/win32/WinMessages.h"
#include "CueSounds.h"
#include "RezFixtures.h"

class CDialogBaseState;
class CFakeClock;
class CZanGameState;
class RecordingLinks;

// A headless game shell for the screens and dialogs: the window layer (null backend unless
// asked), the fake clock, the sprite library's main root with the game's logics, the text
// system with a box font as "Menu", "Title" and "Primary", the game manager's command path,
// recording link doubles and a recording screen (state 3) underneath, over an archive written
// by the project's writer from the standard dialog art plus the caller's items (archive paths
// use '/'; the game's names such as GAME_IMAGES are paths, '_' separating their folders). Frames
// are 16 ms of the fake clock; every WM_COMMAND that reaches the game manager is recorded in order.
class ShellSim {
public:
  struct Command {
    int32_t id = 0;
    LPARAM lParam = 0;
    bool operator==(const Command&) const = default;
  };
  struct Options {
    EWinBackend backend = EWinBackend::Null;
    std::vector<rezfix::Item> items;  // added to (and overriding) the standard art
    uint64_t startMs = 100000;
    // States a test brings (tried before the game's dialogs); null for the others.
    CZanGameState* (*makeState)(int32_t id) = nullptr;
    // The user-data folder (ending in '/'), kept across starts as the player's disk is; a fresh
    // one of the simulation's own when empty.
    std::string userData;
    // The cues' sounds in the sound table and their starts heard (Cues()). Without them a cue
    // finds no sound: a long run (a fuzz target) keeps no started sound, which the test audio
    // output never plays to its end.
    bool bHearCues = true;
  };
  static constexpr uint32_t kFrameMs = 16;
  static constexpr int32_t kUnderneathState = 3;
  // Solid colours of the standard art, so pixel tests know what they look at.
  static constexpr uint32_t kPaneColour = 0xFF304050;
  static constexpr uint32_t kCleanPaneColour = 0xFF203040;
  static constexpr uint32_t kButtonColour = 0xFFC08040;
  static constexpr uint32_t kEditColour = 0xFF101010;
  static constexpr uint32_t kEditFocusedColour = 0xFF202020;
  static constexpr uint32_t kProfileColour = 0xFF406080;

  ShellSim();
  explicit ShellSim(Options options);
  ShellSim(const ShellSim&) = delete;
  ShellSim& operator=(const ShellSim&) = delete;
  ~ShellSim();

  // Everything up and the recording screen entered; false (with the reason in Error()) when a
  // piece failed.
  bool Start();
  void Stop();
  const std::string& Error() const { return m_sError; }

  // A PNG of one colour (0xAARRGGBB).
  static std::string Png(uint32_t width, uint32_t height, uint32_t argb);
  // The standard art: panes, buttons, edits, checkboxes, sliders, veil, headers of the dialogs,
  // and two short sounds.
  static std::vector<rezfix::Item> StandardArt();

  void RunFrames(int count);
  // One frame of the given length (the game takes at most 100 ms of it).
  void RunFrame(uint32_t ms);
  // Frames until the time has passed (at least one).
  void RunMs(uint32_t ms);
  // Frames until the current dialog is in the phase; false after the limit.
  bool RunUntilPhase(int32_t phase, int maxFrames = 200);
  // Frames until no dialog is current; false after the limit.
  bool RunUntilClosed(int maxFrames = 200);

  // Input in work-space (and client) coordinates, delivered by the next frame.
  void Click(int x, int y);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void MouseMove(int x, int y);
  void Key(int vk);
  // These two run the frame that handles the key.
  void KeyWithShift(int vk);
  void KeyWithCtrl(int vk);
  void Type(const char* utf8);
  void SetClipboard(const char* utf8);
  // A command sent through the window's procedure at once.
  void Send(int32_t id, LPARAM lParam = 0);

  const std::vector<Command>& Commands() const { return m_Commands; }
  std::vector<int32_t> CommandIds() const;
  bool Saw(int32_t id) const;
  void ClearCommands() { m_Commands.clear(); }
  // A test's own state for the id, or null.
  CZanGameState* MadeState(int32_t id) const;
  // Called by the manager for every command it is given.
  void Record(int32_t id, LPARAM lParam) { m_Commands.push_back({id, lParam}); }

  CDialogBaseState* Dialog() const;
  int32_t Phase() const;
  int32_t CurrentStateId() const;
  // Frames the screen underneath has run.
  int UnderneathUpdates() const;
  // The commands the screen underneath was offered.
  const std::vector<Command>& UnderneathCommands() const;

  std::string SettingsText() const;
  const std::string& UserDataFolder() const { return m_sUserData; }
  // A pixel of an image set's frame, 0 when it is missing.
  static uint32_t PixelOf(const char* set, int32_t frame, int x, int y);

  // Sounds started on the audio layer since Start (the sound table's GAME_TICK and GAME_POP are
  // in the standard art).
  int SoundPlays() const;
  CFakeClock& Clock();
  // While on, every reading of the clock moves it on a little, so a screen transition that
  // waits for its time while it keeps drawing ends.
  void SetClockStepping(bool stepping);
  RecordingLinks& Links();
  // The cues heard since Start (the standard art's sounds keep theirs).
  CueSounds& Cues();

private:
  void KeyWithModifier(int modifier, int vk);
  bool StartWindow();
  bool StartArchive();
  bool StartText();
  bool Fail(const std::string& why);

  struct Parts;
  Options m_Options;
  std::unique_ptr<Parts> m_pParts;
  std::vector<Command> m_Commands;
  std::string m_sError;
  std::string m_sUserData;
  bool m_bStarted = false;
};
