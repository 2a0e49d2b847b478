/*
 * Plays scripted clicks and keys into the startup options box and checks the controls it shows and
 * the settings it saves. Run installs the steps, shows the box and returns the button that ended
 * it; Capture is a step that copies the state of the controls, and Key reads one setting back from
 * the file. A test that needs given settings writes them before Run, because the box fills its
 * controls from the file as it opens. OK saves them and Cancel leaves the file alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../ShellTestFolder.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDialog.h"
#include "shell/devdialogs/DevDialogTemplates.h"
#include "shell/devdialogs/StartupOptionsDialog.h"
#include "shell/game/GameMgr.h"
#include "support/DialogScript.h"

namespace {

namespace fs = std::filesystem;

// What the controls showed once the box had opened.
struct Shown {
  std::map<int, bool> checks;
  std::string width;
  std::string height;
};

// The step keeps the pointer and writes through it when the script runs, so the Shown must outlive
// Run. Put first in a script, it sees the controls before a click has changed them.
DialogStep Capture(Shown* shown) {
  return [shown](HWND dialog) {
    for (int id : {kIdFullScreen, kIdWindowed, kIdWindowed1024, kIdWindowedCustom, kIdEnableLogging,
                   kIdLogUpdates}) {
      shown->checks[id] = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
    }
    char text[32];
    GetDlgItemTextA(dialog, kIdCustomWidth, text, sizeof text);
    shown->width = text;
    GetDlgItemTextA(dialog, kIdCustomHeight, text, sizeof text);
    shown->height = text;
  };
}

class StartupOptionsDialogTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    ResetWindowLayerForTests(EWinBackend::Null);
  }
  void TearDown() override {
    ResetWindowLayerForTests(EWinBackend::Null);
    ShellFolderTest::TearDown();
  }
  int Key(const char* section, const char* key) const {
    // -99 stands for a missing key, so a test that expects 0 fails when nothing was written.
    return static_cast<int>(GetPrivateProfileIntA(section, key, -99, g_sIniFile.c_str()));
  }
  int Run(std::vector<DialogStep> steps) {
    ScriptDialog(std::move(steps));
    return ShowStartupOptionsDialog();
  }
};

// The limits already apply on loading: a width of 50 is shown as 128 and a height of 9000 as 4096.
TEST_F(StartupOptionsDialogTest, CustomSizeFromTheFileIsShownWithinItsBounds) {
  WriteFile(g_sIniFile,
            "[Display]\nFullScreen=0\nWindowedCustom=1\nWindowedCustomWidth=50\n"
            "WindowedCustomHeight=9000\n");
  Shown shown;
  EXPECT_EQ(Run({Capture(&shown), DialogKey(VK_ESCAPE)}), IDCANCEL);
  EXPECT_EQ(shown.width, "128");
  EXPECT_EQ(shown.height, "4096");
  EXPECT_TRUE(shown.checks[kIdWindowedCustom]);
}

TEST_F(StartupOptionsDialogTest, ExactlyOneDisplayChoiceIsOn) {
  struct Case {
    const char* file;
    int on;
  };
  // The rows fix the order of precedence: full screen beats 1024x768, which beats the custom size,
  // and plain windowed is what remains. Values such as 7 and -1 count as on, and a missing
  // FullScreen key means full screen.
  const Case cases[] = {
      {"FullScreen=1\nWindowed1024x768=1\nWindowedCustom=1\n", kIdFullScreen},
      {"FullScreen=0\nWindowed1024x768=7\nWindowedCustom=1\n", kIdWindowed1024},
      {"FullScreen=0\nWindowed1024x768=0\nWindowedCustom=-1\n", kIdWindowedCustom},
      {"FullScreen=0\n", kIdWindowed},
      {"", kIdFullScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(g_sIniFile, std::string("[Display]\n") + c.file);
    Shown shown;
    EXPECT_EQ(Run({Capture(&shown), DialogKey(VK_ESCAPE)}), IDCANCEL);
    for (const auto& [id, on] : shown.checks) {
      // Capture also records the two logging checks, which are independent of the display choice.
      if (id != kIdEnableLogging && id != kIdLogUpdates) {
        EXPECT_EQ(on, id == c.on) << id;
      }
    }
  }
}

TEST_F(StartupOptionsDialogTest, PlayGameWritesTheThirteenKeysFromTheControls) {
  // Enter presses Play Game. Seven display keys, two audio keys and four internal keys make up the
  // thirteen.
  EXPECT_EQ(Run({DialogClick(kIdWindowed1024), DialogClick(kIdDisableAudio),
                 DialogClick(kIdLogUpdates), DialogClick(kIdEnableSleep), DialogKey(VK_RETURN)}),
            IDOK);
  // The custom size is saved even though 1024x768 was chosen; 1280 by 800 is what the box holds
  // when no size was typed.
  const std::pair<const char*, int> expected[] = {
      {"FullScreen", 0},
      {"Windowed1024x768", 1},
      {"WindowedCustom", 0},
      {"WindowedCustomWidth", 1280},
      {"WindowedCustomHeight", 800},
      {"Disable3D", 0},
      {"ForceAspectRation4By3", 0},
  };
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(Key("Display", key), value) << key;
  }
  EXPECT_EQ(Key("Audio", "DisableAllAudio"), 1);
  EXPECT_EQ(Key("Audio", "DisableFreqControl"), 0);
  EXPECT_EQ(Key("Internal", "EnableSpecialDebug"), 0);
  EXPECT_EQ(Key("Internal", "EnableSleep"), 1);
  // Cycle details checked logging on with them.
  EXPECT_EQ(Key("Internal", "EnableLogging"), 1);
  EXPECT_EQ(Key("Internal", "LogUpdates"), 1);
  EXPECT_FALSE(g_bSpecialDebug);
}

TEST_F(StartupOptionsDialogTest, TypedCustomSizeIsSavedWithinItsBounds) {
  // The second retype lands in the height field only if Tab leads there from the width, so this
  // test depends on the tab order of the box.
  EXPECT_EQ(Run({DialogClick(kIdWindowedCustom), DialogClick(kIdCustomWidth), DialogRetype("50"),
                 DialogKey(VK_TAB), DialogRetype("9000"), DialogKey(VK_RETURN)}),
            IDOK);
  EXPECT_EQ(Key("Display", "FullScreen"), 0);
  EXPECT_EQ(Key("Display", "WindowedCustom"), 1);
  EXPECT_EQ(Key("Display", "WindowedCustomWidth"), 128);
  EXPECT_EQ(Key("Display", "WindowedCustomHeight"), 4096);
}

TEST_F(StartupOptionsDialogTest, LoggingOffTakesCycleDetailsWithIt) {
  WriteFile(g_sIniFile, "[Internal]\nEnableLogging=1\nLogUpdates=1\n");
  Shown shown;
  // Capture comes first to show that both checks were on after loading; the single click on
  // logging then has to clear both.
  EXPECT_EQ(Run({Capture(&shown), DialogClick(kIdEnableLogging), DialogClick(IDOK)}), IDOK);
  EXPECT_TRUE(shown.checks[kIdEnableLogging]);
  EXPECT_TRUE(shown.checks[kIdLogUpdates]);
  EXPECT_EQ(Key("Internal", "EnableLogging"), 0);
  EXPECT_EQ(Key("Internal", "LogUpdates"), 0);
}

TEST_F(StartupOptionsDialogTest, CycleDetailsInTheFileTurnLoggingOn) {
  // Cycle details need logging, so a file that says 0 for logging and 1 for details opens with
  // logging checked.
  WriteFile(g_sIniFile, "[Internal]\nEnableLogging=0\nLogUpdates=1\n");
  Shown shown;
  EXPECT_EQ(Run({Capture(&shown), DialogKey(VK_ESCAPE)}), IDCANCEL);
  EXPECT_TRUE(shown.checks[kIdEnableLogging]);
}

TEST_F(StartupOptionsDialogTest, SpecialDebuggingIsOnForThisRun) {
  EXPECT_EQ(Run({DialogClick(kIdSpecialDebug), DialogClick(IDOK)}), IDOK);
  // The choice takes effect in the running program as well as in the file.
  EXPECT_TRUE(g_bSpecialDebug);
  EXPECT_EQ(Key("Internal", "EnableSpecialDebug"), 1);
}

TEST_F(StartupOptionsDialogTest, CancelLeavesTheFileAsItWas) {
  // The comment line, the foreign section and the spaces around the equals sign are there to be
  // compared: Cancel must leave the text identical, not merely equal in meaning.
  const std::string before = "; kept\n[Display]\nFullScreen=1\n[Misc]\nOther = x\n";
  WriteFile(g_sIniFile, before);
  EXPECT_EQ(Run({DialogClick(kIdWindowed), DialogClick(kIdDisable3D), DialogClick(IDCANCEL)}),
            IDCANCEL);
  EXPECT_EQ(ReadFile(g_sIniFile), before);
}

TEST_F(StartupOptionsDialogTest, WithoutDisplayOrScriptPlayGameAnswersAtOnce) {
  // With the script gone and the null backend in place nobody can press a button, so the call has
  // to answer by itself. The defaults are still saved, which is why the keys below read 1 and 0
  // and not -99.
  SetDialogTestHook(nullptr);
  EXPECT_EQ(ShowStartupOptionsDialog(), IDOK);
  EXPECT_EQ(Key("Display", "FullScreen"), 1);
  EXPECT_EQ(Key("Internal", "LogUpdates"), 0);
}

TEST_F(StartupOptionsDialogTest, UnknownLinesSurviveTheSave) {
  // Written with the line ends the settings file is saved with, so the lines compare as bytes.
  const std::string junk = "\x01\x02 not a key\r\n=value without key\r\n[Broken\r\n";
  WriteFile(g_sIniFile, junk + "[Misc]\r\nOther=5\r\n[Display]\r\nFullScreen=1\r\n");
  EXPECT_EQ(Run({DialogClick(kIdWindowed), DialogClick(IDOK)}), IDOK);
  const std::string after = ReadFile(g_sIniFile);
  // rfind with a start of 0 can match only at the beginning, so this asks whether the file still
  // starts with the unreadable lines, control bytes included.
  EXPECT_EQ(after.rfind(junk, 0), 0u) << testing::PrintToString(after);
  EXPECT_EQ(Key("Misc", "Other"), 5);
  EXPECT_EQ(Key("Display", "FullScreen"), 0);
}

TEST_F(StartupOptionsDialogTest, UnreadableSettingsAreRefusedAndKept) {
  // A folder where the file should be cannot be read, so nothing may replace it.
  fs::create_directories(g_sIniFile);
  // The inner folder makes the path a non-empty folder, and finding it afterwards proves that the
  // original was not swapped for a new one.
  fs::create_directories(g_sIniFile + "/inside");
  EXPECT_EQ(Run({DialogClick(kIdWindowed), DialogClick(IDOK)}), IDOK);
  EXPECT_TRUE(fs::is_directory(g_sIniFile + "/inside"));
  // A failed save does not change the answer of the box, which is still IDOK; the failure is
  // reported in the log.
  EXPECT_NE(Log().find("could not be saved"), std::string::npos) << Log();
}

TEST_F(StartupOptionsDialogTest, CopyPutsTheLogOnTheClipboard) {
  WriteFile(g_sUserDataPath + ExeBaseName() + ".log", "line one\nline two\n");
  EXPECT_EQ(Run({DialogClick(kIdCopyLog), DialogKey(VK_ESCAPE)}), IDCANCEL);
  EXPECT_EQ(GetLastMessageBoxCaption(), "Log File Copied");
  std::string clip;
  ASSERT_TRUE(GetClipboardTextUtf8(&clip));
  EXPECT_EQ(clip, "line one\nline two\n");
}

TEST_F(StartupOptionsDialogTest, CopyWithoutALogSaysSo) {
  EXPECT_EQ(Run({DialogClick(kIdCopyLog), DialogKey(VK_ESCAPE)}), IDCANCEL);
  EXPECT_EQ(GetLastMessageBoxCaption(), "Copy Error");
  EXPECT_NE(GetLastMessageBoxText().find("does not exist"), std::string::npos);
}

TEST_F(StartupOptionsDialogTest, FolderOpensTheUserDataFolder) {
  const std::string bin = g_sUserDataPath + "bin";
  const std::string record = g_sUserDataPath + "opened.txt";
  fs::create_directories(bin);
  // A fake xdg-open writes its argument to a .part file and then renames it, so the record appears
  // only when it is complete. The temporary stream closes at the end of this statement, before the
  // script can be run.
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << record
                                   << ".part'\nmv '" << record << ".part' '" << record << "'\n";
  ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0700), 0);
  // The old value is copied into a string because setenv may invalidate the pointer that getenv
  // returned.
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  EXPECT_EQ(Run({DialogClick(kIdFolder), DialogKey(VK_ESCAPE)}), IDCANCEL);
  // The opener may still be running after the box has closed, so the test waits for its record, at
  // most 500 times 10 ms, or about five seconds.
  for (int i = 0; i < 500 && !fs::exists(record); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(ReadFile(record), g_sUserDataPath + "\n");
}

}  // namespace
