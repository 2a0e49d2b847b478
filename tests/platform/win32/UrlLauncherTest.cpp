/*
 * Checks that a URL is handed to the desktop's opener as exactly one argument and that unsuitable
 * text starts nothing. The fixture puts a fake opener in a scratch folder at the front of PATH; a
 * test launches a URL and then reads what the fake recorded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win32/UrlLauncher.h"

namespace {

namespace fs = std::filesystem;

// A recording "xdg-open" first on PATH: it writes each argument it got on a line of its own.
class UrlLauncherTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("opener_" + std::to_string(getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    m_Record = (m_Dir / "record.txt").string();
    const std::string script = (m_Dir / "xdg-open").string();
    // The script writes to a .part file, adds the argument count and renames the file last, so
    // record.txt is complete as soon as it exists.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << m_Record
                          << ".part'; done\nprintf '%s\\n' \"$#\" >> '" << m_Record
                          << ".part'\nmv '" << m_Record << ".part' '" << m_Record << "'\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    m_OldPath = path != nullptr ? path : "";
    // The old PATH stays behind the scratch folder because the script itself needs to find mv.
    setenv("PATH", (m_Dir.string() + ":" + m_OldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", m_OldPath.c_str(), 1);
    fs::remove_all(m_Dir);
  }
  std::string Recorded() {
    // The opener may still be running when the launch call returns, so this waits up to 500 times
    // 10 ms, about five seconds. If no record appears, the result is an empty string.
    for (int i = 0; i < 500 && !fs::exists(m_Record); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(m_Record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path m_Dir;
  std::string m_Record;
  std::string m_OldPath;
};

TEST_F(UrlLauncherTest, ShellCharactersArriveAsOneArgument) {
  const std::string url =
      "https://example.invalid/a?b=1&c=2; $(touch " + (m_Dir / "pwned").string() + ") `id` | x > y";
  ASSERT_TRUE(LaunchUrlHandler(url.c_str()));
  EXPECT_EQ(Recorded(), url + "\n1\n");
  EXPECT_FALSE(fs::exists(m_Dir / "pwned"));
}

TEST_F(UrlLauncherTest, OptionsAndControlCharactersAreRefused) {
  for (const char* text : {"", "-e sh", "--help", "http://a\nb", "http://a\tb", "x\x7f"}) {
    EXPECT_FALSE(LaunchUrlHandler(text)) << text;
  }
  EXPECT_FALSE(LaunchUrlHandler(nullptr));
  // An opener started by mistake gets a moment to leave its record before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(m_Record)) << "nothing was started";
}

TEST_F(UrlLauncherTest, AMissingOpenerIsAFailure) {
  // PATH now holds the scratch folder alone, so an opener installed on the machine cannot be found
  // instead. TearDown puts the old value back.
  setenv("PATH", m_Dir.string().c_str(), 1);
  fs::remove(m_Dir / "xdg-open");
  EXPECT_FALSE(LaunchUrlHandler("https://example.invalid/"));
}

}  // namespace
