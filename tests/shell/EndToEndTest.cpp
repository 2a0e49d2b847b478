#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "graphics/XvfbWindowTest.h"
#include "shell/ProgramRun.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

// Generous: under a full parallel test run several sanitized copies start at once.
constexpr int kStartMs = 90000;

// The program in a scratch home of its own (see CProgramHome).
class EndToEndTest : public ::testing::Test {
protected:
  EndToEndTest()
      : m_Home("e2e_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_Root(m_Home.m_Root),
        m_Data(m_Home.m_Data),
        m_Env(m_Home.m_Env) {}

  void WriteSettings(const std::string& text) { m_Home.WriteSettings(text); }
  std::string Ini() const { return m_Home.Ini(); }
  std::string Log() const { return m_Home.Log(); }
  std::string Value(const std::string& key) const {
    const std::string text = CProgramRun::ReadText(Ini());
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) {
      return {};
    }
    const size_t start = at + key.size() + 2;
    return text.substr(start, text.find('\r', start) - start);
  }
  CProgramRun Start(const std::vector<std::string>& args = {}) {
    return m_Home.Start(ZAN_PROGRAM_PATH, args);
  }
  bool ReachedLogo() const { return m_Home.ReachedLogo(kStartMs); }
  // Runs to the logo screen, lets frames run, then asks the program to end.
  int RunToLogoAndTerminate() {
    // An earlier run's log already names the logo state: this run must not be taken for there.
    fs::remove(m_Data / "quorvane.log");
    CProgramRun run = Start();
    if (!ReachedLogo()) {
      ADD_FAILURE() << run.Output();
      return -1;
    }
    // Long enough for the logo's media, its 1 s cross-fade and then frames to run (and play time
    // to count) even on a machine loaded by the whole test run.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    run.Signal(SIGTERM);
    const int code = run.Wait(kStartMs);
    EXPECT_EQ(code, 0) << run.Output();
    return code;
  }
  bool TemporaryFilesLeft() const {
    for (const auto& entry : fs::directory_iterator(m_Data)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".writing.") != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  CProgramHome m_Home;
  const fs::path& m_Root;
  const fs::path& m_Data;
  std::map<std::string, std::string>& m_Env;
};

TEST_F(EndToEndTest, RunsToTheLogoAndEndsCleanlyOnTermination) {
  ASSERT_EQ(RunToLogoAndTerminate(), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("Successfully opened MAIN rez file!"), std::string::npos);
  EXPECT_NE(log.find("Version string is v1.0.unl..."), std::string::npos);
  for (const char* line : {"CZanDisplayRenderViewFrame::Init nWorkSizeX=1024 nWorkSizeY=768",
                           "KEL has been successfully initialized.", "CZanServerPost::Init",
                           "CZanServerPost::Term end"}) {
    EXPECT_NE(log.find(line), std::string::npos) << "the engine's own line: " << line;
  }
  const std::string end = "Terminating the log system - END\n";
  const std::string decoder = "Deleting the OggVorbis decoder...\n" + end;
  EXPECT_NE(log.find(decoder), std::string::npos) << "the decoder made at start goes last";
  ASSERT_GE(log.size(), end.size());
  EXPECT_EQ(log.substr(log.size() - end.size()), end) << "nothing is logged after the end";
  const std::string guid = Value("AppGuid");
  EXPECT_EQ(guid.size() > 20 && guid.front() == '{' && guid.back() == '}', true) << guid;
  EXPECT_EQ(Value("Version"), "v1.0.unl");
  EXPECT_GT(std::atoi(Value("AppLifeTime").c_str()), 0) << "frames ran";
  const std::string registry = CProgramRun::ReadText((m_Data / "registry.ini").string());
  for (const char* key : {"Version=v1.0.unl", "VersionMajor=1", "VersionMinor=0", "ExePath=/"}) {
    EXPECT_NE(registry.find(key), std::string::npos) << key << " in " << registry;
  }
  EXPECT_NE(registry.find("[Software\\Zandrex\\VirezaduVuvuziv]"), std::string::npos) << registry;
  EXPECT_FALSE(TemporaryFilesLeft());

  ASSERT_EQ(RunToLogoAndTerminate(), 0);
  EXPECT_EQ(Value("AppGuid"), guid) << "a later start keeps the Guid";
}

// A returning player through a start and a termination: the tips seen, the Guid and the name stay
// as saved, and the temporary files an earlier killed copy left are gone, while one written seconds
// before the start (a write another copy may still be making) stays, and so does the player's own
// backup of the settings.
TEST_F(EndToEndTest, APlayersTipsAndGuidSurviveTerminationAndOldLeftoversGo) {
  const std::string tips =
      "000102000000000000000100010000000000000000000000000000000000000000000000";
  WriteSettings("[Internal]\r\nEnableLogging=1\r\n[Misc]\r\nNumUsers=1\r\nDefaultUserGuid=AB-12\r\n"
                "[User0]\r\nName=Ann\r\nGuid=AB-12\r\nAllTips=" + tips + "\r\n");
  const fs::path fresh = m_Data / "VirezaduVuvuziv.ini.writing.Zx9Yw8";
  std::ofstream(fresh) << "being written";
  fs::last_write_time(fresh, fs::last_write_time(fresh) - std::chrono::seconds(5));
  for (const char* name :
       {"VirezaduVuvuziv.ini.writing.a1B2c3",
        "VirezaduVuvuziv_Delivery_AB-12.sav.writing.Qw3rT5"}) {
    const fs::path leftover = m_Data / name;
    std::ofstream(leftover) << "torn";
    fs::last_write_time(leftover, fs::last_write_time(leftover) - std::chrono::hours(1));
  }
  // The player's own copy of the settings, kept beside them.
  const fs::path backup = m_Data / "VirezaduVuvuziv.ini.backup";
  std::ofstream(backup) << "the player's";
  fs::last_write_time(backup, fs::last_write_time(backup) - std::chrono::hours(1));
  ASSERT_EQ(RunToLogoAndTerminate(), 0);
  EXPECT_EQ(Value("AllTips"), tips);
  EXPECT_EQ(Value("Guid"), "AB-12");
  EXPECT_EQ(Value("Name"), "Ann");
  EXPECT_EQ(Value("DefaultUserGuid"), "AB-12");
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(backup));
  fs::remove(fresh);
  EXPECT_FALSE(TemporaryFilesLeft());
  EXPECT_NE(Log().find("Removed 2 unfinished temporary file(s) from the user-data folder."),
            std::string::npos);
}

TEST_F(EndToEndTest, ASecondCopyHandsOverAndEndsAtOnce) {
  CProgramRun first = Start();
  ASSERT_TRUE(ReachedLogo()) << first.Output();
  CProgramRun second = Start();
  EXPECT_EQ(second.Wait(kStartMs), 0) << second.Output();
  EXPECT_TRUE(CProgramRun::WaitFor(
      [this] { return Log().find("Another copy was started") != std::string::npos; }, kStartMs));
  first.Signal(SIGINT);
  EXPECT_EQ(first.Wait(kStartMs), 0) << first.Output();
  EXPECT_EQ(Log().find("Another copy was started"), Log().rfind("Another copy was started"))
      << "the second copy wrote no log of its own";
}

TEST_F(EndToEndTest, WithoutTheArchiveItSaysSoAndWritesNoSettings) {
  fs::remove(Ini());
  const fs::path lonely = m_Root / "bin";
  fs::create_directories(lonely);
  fs::copy_file(ZAN_PROGRAM_PATH, lonely / "quorvane");
  fs::permissions(lonely / "quorvane", fs::perms::owner_all);
  CProgramRun run((lonely / "quorvane").string(), (m_Root / "work").string(), m_Env);
  EXPECT_EQ(run.Wait(kStartMs), 1);
  EXPECT_NE(run.Output().find("ERROR - Can't load main data file. Please re-install the game."),
            std::string::npos)
      << run.Output();
  EXPECT_FALSE(fs::exists(Ini()));
}

// A top-level window titled like the game, as the X server lists it.
struct ServerWindow {
  std::string id;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

// The game-titled top-level windows on the display (xdotool cannot match the message box, whose
// name is UTF-8 only).
std::vector<ServerWindow> GameTitledWindows(const std::string& display) {
  const std::string command =
      "DISPLAY=" + display + " timeout 5 xwininfo -root -children 2>/dev/null";
  std::vector<ServerWindow> windows;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return windows;
  }
  char line[512] = {};
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char id[32] = {};
    ServerWindow w;
    const char* name = std::strstr(line, "\"Quorvane Dastrel\":");
    const char* size = name != nullptr ? std::strstr(name, ")  ") : nullptr;
    if (name != nullptr && size != nullptr && std::sscanf(line, "%31s", id) == 1 &&
        std::sscanf(size + 3, "%dx%d+%d+%d", &w.width, &w.height, &w.x, &w.y) == 4) {
      w.id = id;
      windows.push_back(w);
    }
  }
  pclose(pipe);
  return windows;
}

TEST_F(EndToEndTest, UnderARealXServerAStartFailureShowsItsMessageBox) {
  if (!CXvfbServer::HasProgram("Xvfb") || !CXvfbServer::HasProgram("xdotool") ||
      !CXvfbServer::HasProgram("xwininfo")) {
    GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
  }
  CXvfbServer server;
  std::string why;
  ASSERT_TRUE(server.Start(&why)) << why;
  server.UseForSdl();
  const fs::path lonely = m_Root / "bin";
  fs::create_directories(lonely);
  fs::copy_file(ZAN_PROGRAM_PATH, lonely / "quorvane");
  fs::permissions(lonely / "quorvane", fs::perms::owner_all);
  m_Env["ZAN_WINDOW_BACKEND"] = "sdl";
  m_Env["SDL_VIDEODRIVER"] = "x11";
  m_Env["DISPLAY"] = server.Display();
  m_Env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent";
  m_Env["ASAN_OPTIONS"] = "detect_leaks=0";
  CProgramRun run((lonely / "quorvane").string(), (m_Root / "work").string(), m_Env);
  // The box is a small window of the game's title, shown while the program waits for it.
  ServerWindow box;
  CProgramRun::WaitFor(
      [&] {
        for (const ServerWindow& w : GameTitledWindows(server.Display())) {
          if (w.width > 100 && w.width < 800 && w.height > 40 && w.height < 400) {
            box = w;
          }
        }
        return !box.id.empty();
      },
      kStartMs);
  ASSERT_FALSE(box.id.empty()) << run.Output();
  // Drawn over the game's window, which is black before the game draws: its text and button
  // stand out somewhere along the box's middle row.
  const std::string shot = (m_Root / "box.png").string();
  CZanPicture screen;
  ASSERT_TRUE(CProgramRun::WaitFor(
      [&] {
        if (!xvfbwin::CaptureScreen(shot, &screen)) {
          return false;
        }
        int lit = 0;
        for (int x = box.x; x < box.x + box.width; ++x) {
          lit += (xvfbwin::ScreenRgb(screen, x, box.y + box.height / 2) & 0xf0f0f0) != 0 ? 1 : 0;
        }
        return lit > box.width / 2;
      },
      kStartMs))
      << "the box is drawn";
  EXPECT_EQ(run.Wait(500), -1) << "the program waits for the box";
  int code = -1;
  for (int attempt = 0; attempt < 10 && code < 0; ++attempt) {
    CXvfbServer::RunBounded(
        {"xdotool", "mousemove", "--window", box.id, "20", "20", "click", "1"}, 5000);
    CXvfbServer::RunBounded({"xdotool", "key", "--window", box.id, "Return"}, 5000);
    code = run.Wait(3000);
  }
  EXPECT_EQ(code, 1) << run.Output();
  EXPECT_NE(run.Output().find("ERROR - Can't load main data file. Please re-install the game."),
            std::string::npos);
}

TEST_F(EndToEndTest, UnderARealXServerTheWindowClosesThroughTheServer) {
  if (!CXvfbServer::HasProgram("Xvfb") || !CXvfbServer::HasProgram("xdotool")) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  CXvfbServer server;
  std::string why;
  ASSERT_TRUE(server.Start(&why)) << why;
  server.UseForSdl();
  WriteSettings("[Internal]\r\nEnableLogging=1\r\n[Display]\r\nFullScreen=0\r\n");
  m_Env["ZAN_WINDOW_BACKEND"] = "sdl";
  m_Env["SDL_VIDEODRIVER"] = "x11";
  m_Env["DISPLAY"] = server.Display();
  // The system's D-Bus library that SDL's X11 video loads keeps allocations to its exit.
  m_Env["ASAN_OPTIONS"] = "detect_leaks=0";
  CProgramRun run = Start();
  ASSERT_TRUE(ReachedLogo()) << run.Output();
  const std::string window = FindGameWindow(server.Display(), kStartMs);
  ASSERT_FALSE(window.empty()) << run.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Without a window manager a click gives the window the focus; the key then reaches it through
  // the server as a person's would.
  int code = -1;
  for (int attempt = 0; attempt < 10 && code != 0; ++attempt) {
    CXvfbServer::RunBounded(
        {"xdotool", "mousemove", "--window", window, "100", "100", "click", "1"}, 5000);
    CXvfbServer::RunBounded({"xdotool", "key", "alt+F4"}, 5000);
    code = run.Wait(3000);
  }
  EXPECT_EQ(code, 0) << run.Output();
  EXPECT_NE(Log().find("Terminating the log system - END"), std::string::npos);
  EXPECT_EQ(Value("FullScreen"), "0") << "quitting from a window stores 0";
}

}  // namespace
