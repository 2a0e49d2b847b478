#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "foundation/util/ZanStartupGlobals.h"
#include "platform/gfx/GfxSdlBackend.h"
#include "platform/win32/WinCursor.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/editfield/DialogEditBase.h"
#include "shell/users/UserProfiles.h"
#include "support/ShellSim.h"
#include "support/XvfbServer.h"

namespace {

// Frames for a stretch of real time, so the X server's events arrive.
void Pump(ShellSim& sim, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    sim.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool XdoTool(const std::vector<std::string>& args) {
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), args.begin(), args.end());
  return CXvfbServer::RunBounded(command, 5000);
}

TEST(UserNameXvfbTest, ANameTypedAndPastedThroughARealXServerBecomesTheCurrentPlayer) {
  if (!CXvfbServer::HasProgram("Xvfb") || !CXvfbServer::HasProgram("xdotool")) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  CXvfbServer server;
  std::string why;
  ASSERT_TRUE(server.Start(&why)) << why;
  server.UseForSdl();
  // SDL's software renderer, no OpenGL: Mesa's software driver keeps allocations past its
  // unloading, which the leak check would count.
  server.SetEnv("SDL_RENDER_DRIVER", "software");
  server.SetEnv("SDL_FRAMEBUFFER_ACCELERATION", "0");
  ShellSim::Options options;
  options.backend = EWinBackend::Sdl;
  ShellSim sim(options);
  ASSERT_TRUE(sim.Start()) << sim.Error();
  ASSERT_TRUE(OpenDialog(62, true));
  ASSERT_TRUE(sim.RunUntilPhase(CDialogBaseState::kPhaseOpen));
  auto* dialog = dynamic_cast<CDialogEditBase*>(sim.Dialog());
  ASSERT_NE(dialog, nullptr);
  const RECT field = dialog->GetField(0)->screenRect;
  POINT at{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
  ClientToScreen(g_hWnd, &at);
  Pump(sim, 300);
  ASSERT_TRUE(XdoTool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}));
  Pump(sim, 300);
  ASSERT_TRUE(XdoTool({"type", "--delay", "30", "Ada Lx"}));
  Pump(sim, 400);
  ASSERT_TRUE(XdoTool({"key", "BackSpace"}));
  Pump(sim, 300);
  sim.SetClipboard(" Q\r\n");
  ASSERT_TRUE(XdoTool({"key", "ctrl+v"}));
  Pump(sim, 300);
  EXPECT_EQ(dialog->GetField(0)->text, "Ada L Q");
  ASSERT_TRUE(XdoTool({"key", "Return"}));
  Pump(sim, 300);
  ASSERT_TRUE(sim.RunUntilClosed());
  EXPECT_EQ(sim.Commands().back(), (ShellSim::Command{40179, 40180}));
  EXPECT_EQ(g_CurrentUser.Name, "Ada L Q");
  // The title screen saves the profiles on this answer.
  StoreCurrentUserAndSave();
  EXPECT_NE(sim.SettingsText().find("Name=Ada L Q"), std::string::npos);
  sim.Stop();
  // SDL's video must not outlive the server: later tests start it again on the dummy driver.
  GfxQuitSdlForTests();
}

}  // namespace
