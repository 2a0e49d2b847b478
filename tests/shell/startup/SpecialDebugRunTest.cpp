/*
 * Drives WinMain through one complete run and judges it by what it leaves behind: the message
 * boxes shown, the log, a small save file, the clipboard and the folder handed to the desktop's
 * opener. The fixture points the user-data folder and PATH into a temporary folder and resets the
 * process-wide layers before and after. The request to quit is raised before WinMain starts, so
 * the run needs no second thread to end it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/DsTestHooks.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EmbeddedResources.h"
#include "platform/win32/TerminationSignals.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinWindow.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/startup/StartupSequence.h"

// A whole run of the program with special debugging on, in this process on the null backends
// over the archive the build packed beside the test programs: WinMain from the start to its end,
// ended by a termination request as SIGTERM gives one.

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, including zeros. A file that can't be opened gives an
// empty string, so a missing file fails in the comparison that follows.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SpecialDebugRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    m_Dir = fs::temp_directory_path() / ("special_" + std::to_string(getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir / "bin");
    fs::create_directories(m_Dir / "run");
    // The desktop's opener stands in as a script that notes what it was asked to open.
    const fs::path opener = m_Dir / "bin" / "xdg-open";
    // The script writes to a .part file and then renames it within the same folder, so Opened
    // finds either no note or a complete one. The unnamed stream closes at the end of the
    // statement, so the script is complete on disk before it is used.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (m_Dir / "opened").string()
                          << ".part' && mv '" << (m_Dir / "opened").string() << ".part' '"
                          << (m_Dir / "opened").string() << "'\n";
    // Without the execute permission the search along PATH would pass over the script.
    fs::permissions(opener, fs::perms::owner_all);
    // Copied into a string, because the setenv below may invalidate the pointer that getenv
    // returns.
    m_sOldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The script's folder comes first, so it is found ahead of a real xdg-open, and the old PATH
    // stays behind it for the mv that the script calls.
    setenv("PATH", ((m_Dir / "bin").string() + ":" + m_sOldPath).c_str(), 1);
    setenv("XDG_DATA_HOME", (m_Dir / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_Dir / "run").c_str(), 1);
    ResetGameGlobalsForTests();
    ResetWindowLayerForTests(EWinBackend::Null);
    GfxResetForTests();
    ZanAudioSetBackend(ZanAudioBackend::Manual);
    ResetMessageBoxForTests();
  }
  void TearDown() override {
    // Gives SIGTERM its default action back, since the handler installed by the test would
    // otherwise stay for the rest of the process.
    signal(SIGTERM, SIG_DFL);
    ResetMessageBoxForTests();
    ResetWindowLayerForTests();
    GfxResetForTests();
    ZanAudioResetForTests();
    ResetClockForTests();
    ResetGameGlobalsForTests();
    setenv("PATH", m_sOldPath.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(m_Dir);
  }
  fs::path UserData() const { return m_Dir / "data" / "Zandrex" / "VirezaduVuvuziv"; }
  // What the opener was handed; it runs in the background, so this waits for its note.
  std::string Opened() const {
    // Waits at most 500 times 20 ms, about ten seconds. After that the read gives an empty string
    // and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 500 && !fs::exists(m_Dir / "opened"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ReadText(m_Dir / "opened");
  }

  fs::path m_Dir;
  std::string m_sOldPath;
};

TEST_F(SpecialDebugRunTest, ShowsItsProgressTestsTheSaveFileAndHandsOverTheLog) {
  // Only the start-up options dialog turns special debugging on; here the run starts with it on.
  g_bSpecialDebug = true;
  // Has to come before the raise: under the default action SIGTERM would kill the test process.
  InstallTerminationSignals();
  // The request is already waiting when WinMain begins, yet the run still gets through start-up
  // and the save file test before it ends, as the list of messages below shows.
  raise(SIGTERM);
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, "", 1), 0);
  RunExitSteps();

  // The whole list is compared, so the order counts, and one extra or missing message box fails
  // the test.
  const std::vector<std::string> expected = {
      "Getting desktop information.",
      "Loading optional window size values from settings file.",
      "Game application initializing.",
      "Graphics engine initializing.",
      "Graphics engine ready.",
      "Loading game resources.\n\n(this will take a few seconds)",
      "Game resources loaded.",
      "Game application running.",
      "Performing save file read/write test.",
      "Save file read/write test succeeded!",
      "Game application terminating.",
      "Game application exiting.\n\nOpening folder window containing .log file. The contents of "
      "the log file have also been copied to the clipboard for easy pasting into an email if "
      "needed."};
  EXPECT_EQ(GetMessageBoxTexts(), expected);
  EXPECT_TRUE(GetLastMessageBoxCaption().starts_with("Special Message #"));

  const std::string log = ReadText(UserData() / (ExeBaseName() + ".log"));
  for (const char* line : {"Special Debugging is ON!\n", "Performing save file read/write test.\n",
                           "Save file read/write test succeeded!\n",
                           "Terminating the log system - END\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  // The rest of the file's name is left open, so the files are found by prefix and suffix and
  // counted; exactly one is expected.
  int tests = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(UserData())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("VirezaduVuvuziv_Test_") && name.ends_with(".sav")) {
      ++tests;
      const std::string bytes = ReadText(entry.path());
      // The length 4 is given because the text holds zero bytes. Low byte first, 0xD2 + 0x04 * 256
      // is 210 + 1024 = 1234.
      EXPECT_EQ(bytes, std::string("\xD2\x04\0\0", 4)) << "1234, little-endian";
    }
  }
  EXPECT_EQ(tests, 1) << "the test file stays in the user-data folder";

  std::string clipboard;
  ASSERT_TRUE(GetClipboardTextUtf8(&clipboard));
  // Compared with the log read from disk, which was checked above for its closing END line, so the
  // copy has to include that line too.
  EXPECT_EQ(clipboard, log) << "the whole log, as it was when the run ended";
  // The opener is handed the folder with a slash at its end, not the log file itself.
  EXPECT_EQ(Opened(), UserData().string() + "/");
}

}  // namespace
