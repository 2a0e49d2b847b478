#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "DrawReport.h"
#include "shell/ProgramRun.h"
#include "support/XvfbServer.h"

// The built program in a window of the given client size on a private X server, with a scratch
// home and its draw report on, driven through the server as a player would: clicks on what the
// report says was drawn where, and keys. Every wait is bounded.
class CScreenDriver {
public:
  CScreenDriver(const std::string& program, int width, int height, const std::string& tag);

  // False, with the reason, when the server or the program's window did not come up.
  bool Start(std::string* why);
  // Waits until the program logs that its logo screen started, then for that screen's frames.
  bool WaitForLogo(int timeoutMs);
  // The latest report once two reads a moment apart show the same items (or the time is up).
  DrawReport Settled();
  // Waits until a report passes the test; false when none did in time.
  bool WaitUntil(const std::function<bool(const DrawReport&)>& test, int timeoutMs);
  // Waits for a drawn item of the role whose name begins so; false when it never shows.
  bool WaitFor(const std::string& role, const std::string& prefix, int timeoutMs);
  // Waits until no such item is drawn; false when one still is.
  bool WaitGone(const std::string& role, const std::string& prefix, int timeoutMs);
  // Clicks the middle of the shown part of the first such item; false when none shows.
  bool Click(const std::string& role, const std::string& prefix);
  // A click at a window pixel.
  void ClickAt(int x, int y);
  // Types the text on the keyboard, a key at a time, into the window under the pointer.
  void Type(const std::string& text);
  // Presses the key the given number of times with the modifier (an xdotool key name such as
  // shift) held down throughout: the game reads a modifier's state when it handles each key,
  // which may be after xdotool has sent them all.
  void PressHeld(const std::string& modifier, const std::string& key, int times);
  // Captures the window into the file (PNG); false when it could not; the size it had.
  bool Capture(const std::filesystem::path& file, int* width, int* height);
  std::string Output() const { return m_pRun ? m_pRun->Output() : std::string(); }

private:
  DrawReport Read() const;
  std::string Window();
  bool Xdotool(const std::vector<std::string>& args);

  std::string m_sProgram;
  CProgramHome m_Home;
  CXvfbServer m_Server;
  std::unique_ptr<CProgramRun> m_pRun;
  std::filesystem::path m_Report;
};
