/*
 * Gives a test its own user-data folder and a known starting state. SetUp empties the folder and
 * resets the globals before it points the data path and settings file inside, so no reset can undo
 * the paths. TearDown resets the globals again and removes the folder. A derived fixture runs this
 * SetUp first and this TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/build/BuildParameters.h"
#include "shell/common/GameGlobals.h"
#include "shell/settings/GameSettings.h"
#include "shell/users/UserProfiles.h"
#include "shell/common/ShellLog.h"
#include "support/LogCapture.h"

// A scratch user-data folder with the settings file inside it, the game's globals at their
// load values and the log captured, for the life of a test.
class ShellFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // A parameterised test's name holds slashes, which would nest folders: "Suite/0" becomes
    // "Suite_0".
    for (char& c : name) {
      c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    m_Dir =
        std::filesystem::temp_directory_path() / ("shell_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
    ResetGameGlobalsForTests();
    g_Options = GameOptions{};
    g_BuildParams = BuildParameters{};
    ClearUsers();
    ResetUserProfile(&g_CurrentUser);
    g_sUserDataPath = m_Dir.string() + "/";
    g_sIniFile = g_sUserDataPath + "VirezaduVuvuziv.ini";
    // The capture exists before the log flag goes on, and TearDown clears the flag before dropping
    // it.
    m_pLog = std::make_unique<LogCapture>();
    g_bLogOpen = true;
  }
  void TearDown() override {
    g_bLogOpen = false;
    m_pLog.reset();
    ClearUsers();
    ResetUserProfile(&g_CurrentUser);
    ResetGameGlobalsForTests();
    std::filesystem::remove_all(m_Dir);
  }
  // Valid only between SetUp and TearDown; outside them m_pLog is null.
  std::string Log() const { return m_pLog->Text(); }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path m_Dir;
  std::unique_ptr<LogCapture> m_pLog;
};
