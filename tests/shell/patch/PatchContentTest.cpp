/*
 * Runs the destination map over the packed archive and fails if a picture or sound it looks up is
 * reported missing. The fixture opens the archive before it starts the sprite library, loads the
 * global media and then turns on the report whose lines m_Log collects. The test enters the map,
 * lets the row slide in, jumps to the last destination, releases the mouse over the start button
 * and leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sound.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanMissingItems.h"
#include "foundation/rez/ZanRezDir.h"
#include "shell/build/ContentPackFixture.h"
#include "shell/logic/GameLogics.h"
#include "shell/patch/PatchButtons.h"
#include "shell/patch/PatchKelTest.h"
#include "shell/patch/PatchMap.h"
#include "shell/patch/PatchState.h"
#include "shell/state/StateMedia.h"
#include "support/LogCapture.h"

namespace {

// The map on the main archive the build packed, with the game's global media, its own level
// managers and sound cues, and the missing-item report on.
class PatchContentTest : public PatchKelTest {
protected:
  void SetUp() override {
    PatchKelTest::SetUp();
    ASSERT_TRUE(g_RezMgr.Open(ContentPack::ArchivePath().c_str()));
    ASSERT_TRUE(StartKel(true));
    RegisterGameLogics();
    CZanRezDir* root = g_RezMgr.GetRoot();
    LoadMediaFolder(EMediaKind::Images, root->FindDir("GAME_IMAGES"), "GAME");
    LoadMediaFolder(EMediaKind::Sounds, root->FindDir("GAME_SOUNDS"), "GAME");
    // g_KelSoundOn outlives the test, so its value is kept for TearDown while the map runs with
    // sound on.
    m_nSoundOn = g_KelSoundOn;
    g_KelSoundOn = 1;
    ZanSetMissingItemReport(true);
  }
  void TearDown() override {
    ZanSetMissingItemReport(false);
    g_KelSoundOn = m_nSoundOn;
    PatchKelTest::TearDown();
  }
  std::string MissingLines() const {
    const std::string log = m_Log.Text();
    std::string lines;
    for (size_t at = log.find("Missing item: "); at != std::string::npos;
         at = log.find("Missing item: ", at + 1)) {
      lines += log.substr(at, log.find('\n', at) - at + 1);
    }
    return lines;
  }

  LogCapture m_Log;
  // TearDown writes this back even when an ASSERT in SetUp stops before the real value is read,
  // hence the initial 1.
  uint8_t m_nSoundOn = 1;
};

TEST_F(PatchContentTest, TheMapFindsEveryPictureAndSoundItUses) {
  ASSERT_TRUE(EnterMap(20));
  Frames(120);
  for (int32_t i = CPatchMap::kFirst; i <= CPatchMap::kLast; ++i) {
    const CSprite* marker =
        g_ZanKel.m_pDynamicMgr->FindSpriteByBrand(g_PatchMap.GetPatch(i)->nSprite);
    ASSERT_NE(marker, nullptr) << i;
    EXPECT_NE(marker->m_pImage, nullptr) << i;
  }
  const CSprite* bar = g_ZanKel.m_pDynamicMgr->FindSpriteById(97202);
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->m_pImage, nullptr);
  EXPECT_EQ(bar->m_nX, 60) << "slid in";
  CZanGameState* map = g_StateMgr.GetCurrentState();
  map->OnCommand(0, kCmdPatchLast, 0);
  Frames(30);
  map->OnLButtonUp(0, kPatchStartX, 660);
  Frames(30);
  // Leaving comes before the log is read, so that lookups made on the way out count too.
  g_StateMgr.Term();
  EXPECT_EQ(MissingLines(), "");
}

}  // namespace
