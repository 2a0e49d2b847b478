/*
 * Draws the profit text into a real screen picture and counts the pixels that are not black. The
 * fixture sets up a box font and a black screen frame 0, so any ink left on frame 1 comes from the
 * text or from a screen that was not cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/kel/Image.h"
#include "foundation/info/ZanInfo.h"
#include "graphics/tex/ZanTex.h"
#include "presentation/monitor/MonitorPowerup.h"
#include "presentation/monitor/MonitorTestWorld.h"
#include "support/BoxTextSystem.h"
#include "support/PowerupsInPlay.h"

namespace {

// The box font as the monitors' "TITLE", screen frame 0 black.
class MonitorTextTest : public MonitorTestWorld {
 protected:
  void SetUp() override {
    MonitorTestWorld::SetUp();
    m_Dir = std::filesystem::temp_directory_path() /
            ("monitor_text_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(m_Dir);
    ASSERT_TRUE(m_Text.Start(m_Dir, "TITLE"));
    CMonitorType::GetScreenImage(0)->m_pTex->FillRegion(0xFF000000, 0xFFFFFFFF, nullptr);
  }
  // The text system stops before its directory is removed, and the strings are cleared so that no
  // later test finds them.
  void TearDown() override {
    m_Text.Stop();
    g_GameInfo.Clear();
    std::filesystem::remove_all(m_Dir);
    MonitorTestWorld::TearDown();
  }
  // Pixels of screen image 1 that are not black.
  static int Ink() {
    CImage* screen = CMonitorType::GetScreenImage(1);
    int ink = 0;
    for (int y = 0; y < screen->m_nHeight; ++y) {
      for (int x = 0; x < screen->m_nWidth; ++x) {
        // The mask drops the alpha byte, so opaque black counts as no ink.
        ink += (screen->m_pTex->GetPixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
      }
    }
    return ink;
  }

  std::filesystem::path m_Dir;
  CBoxTextSystem m_Text;
};

TEST_F(MonitorTextTest, TheProfitTextOfTheRunningMultiplierIsDrawnOnAClearedScreen) {
  const std::string info = "[string]\nID=ZNS_MONITOR_POWERUP_PROFIT_3X\nval=3X\n";
  ASSERT_TRUE(g_GameInfo.ParseText(info.c_str(), static_cast<int32_t>(info.size()), nullptr));
  // Green makes every pixel count as ink beforehand, so the 0 below proves that the screen was
  // cleared even though no text was found.
  CMonitorType::GetScreenImage(1)->m_pTex->FillRegion(0xFF00FF00, 0xFFFFFFFF, nullptr);
  auto* powerup = dynamic_cast<CMonitorPowerup*>(Monitor(4));
  PowerupsInPlay powerups;
  powerups.RunProfit(5000);
  EXPECT_FALSE(powerup->DrawProfitText()) << "no text for 2X: the screen is only cleared";
  EXPECT_EQ(Ink(), 0);
  // The second argument brings the multiplier to 3X, the one text defined above.
  powerups.RunProfit(5000, 2);
  EXPECT_TRUE(powerup->DrawProfitText());
  EXPECT_GT(Ink(), 0);
}

}  // namespace
