/*
 * Runs the door manager against a real sprite library, a small archive on disk and a game clock
 * set by hand. A test puts the doors in a state with Init or Load, starts a move, then advances
 * time with Frame, which updates the manager before the sprite logics copy its positions. Results
 * are read from the manager, from the door sprites and from the list of recorded cues. Expected
 * positions follow from a 1200 ms move whose travelled share is truncated to whole pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundState.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "shell/KelShellTest.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/doors/DoorMgr.h"
#include "shell/kel/KelRoot.h"
#include "shell/logic/GameLogics.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/StateMedia.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"
#include "support/WavWriter.h"

namespace {

constexpr uint32_t kFrameMs = 16;

// The doors over an archive with both door image sets and one ambient track, on the game clock
// the play state keeps.
class DoorMgrTest : public KelShellTest {
protected:
  // The order matters: the archive is opened and the sprite library started before the images
  // load, and the managers are reset before the clock gets its starting value of 10000, on which
  // the saved times below depend.
  void SetUp() override {
    KelShellTest::SetUp();
    const auto root = m_Dir / "archive";
    for (const char* set : {"DOORS_NORMAL", "DOORS_WIDE"}) {
      std::filesystem::create_directories(root / "GAME/IMAGES" / set);
      // Two frames are needed because the right door shows frame 2 of the same set. Loaded under
      // the GAME prefix, the sets become GAME_DOORS_NORMAL and GAME_DOORS_WIDE.
      for (int frame = 1; frame <= 2; ++frame) {
        WriteFile((root / "GAME/IMAGES" / set / (std::to_string(frame) + ".png")).string(),
                  PngFile(4, 4));
      }
    }
    std::filesystem::create_directories(root / "AMBIENTS");
    const std::vector<uint8_t> wav =
        ZanTestWav::Pcm16(1, 22050, ZanTestWav::Sine(220, 22050, 2000, 3000));
    WriteFile((root / "AMBIENTS/GALAXY01.wav").string(), std::string(wav.begin(), wav.end()));
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    ASSERT_TRUE(StartKel(true));
    m_Cues.Fill();
    RegisterGameLogics();
    LoadMediaFolder(EMediaKind::Images, g_RezMgr.GetRoot()->FindDir("GAME")->FindDir("IMAGES"),
                    "GAME");
    g_KelSoundOn = 1;
    g_Options.bForceAspect4By3 = false;
    g_AmbientMgr.Reset();
    g_DoorMgr.Reset();
    g_dwGameTime = 10000;
  }
  // Doors and ambient track are reset while the sprite library still exists, and the archive
  // closes last. Clock and aspect option are globals, so they are put back for the next test.
  void TearDown() override {
    g_DoorMgr.Reset();
    g_AmbientMgr.Reset();
    g_Options.bForceAspect4By3 = false;
    g_dwGameTime = 0;
    FreeKel();
    g_RezMgr.Term();
    KelShellTest::TearDown();
  }

  // The door sprite of that id not yet marked for deletion.
  static CSprite* Door(int32_t id) {
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
      if (d->m_nId == id && (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0) {
        return dynamic_cast<CSprite*>(d);
      }
    }
    return nullptr;
  }
  // One play frame: the game clock moves, the doors step and their sprites follow.
  static void Frame(uint32_t ms = kFrameMs) {
    g_dwGameTime += ms;
    g_DoorMgr.Update();
    RunLogicsById(CDoorMgr::kLeftId);
    RunLogicsById(CDoorMgr::kRightId);
  }
  // The sprite library started again in a window of width by height.
  void RestartKel(int width, int height) {
    FreeKel();
    SizeWindow(width, height);
    ASSERT_TRUE(StartKel(true));
    m_Cues.Fill();
    RegisterGameLogics();
    LoadMediaFolder(EMediaKind::Images, g_RezMgr.GetRoot()->FindDir("GAME")->FindDir("IMAGES"),
                    "GAME");
    ASSERT_NE(KelViewFrame()->GetWorkSurface(), nullptr);
  }
  static CSound* Track() { return KelFindByName("GALAXY01", g_ZanKel.m_pSoundMgr); }

  RecordingLinks m_Links;
  CueSounds m_Cues;
};

TEST_F(DoorMgrTest, AnOpeningMoveStepsEachFrameAndHidesTheDoorsOnceOpen) {
  ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kClosed));
  ASSERT_NE(Door(CDoorMgr::kLeftId), nullptr);
  EXPECT_FALSE(Door(CDoorMgr::kLeftId)->IsHidden());
  EXPECT_EQ(Door(CDoorMgr::kLeftId)->m_nX, 278);
  EXPECT_EQ(Door(CDoorMgr::kRightId)->m_nX, 747);
  EXPECT_EQ(Door(CDoorMgr::kLeftId)->m_nLayer, CDoorMgr::kLayer);
  EXPECT_NE(Door(CDoorMgr::kLeftId)->m_dwVisualFlags & CVisual::kClipToBackFrame, 0u);
  EXPECT_EQ(Door(CDoorMgr::kRightId)->m_nFrame, 2);
  ASSERT_TRUE(g_DoorMgr.Open());
  struct Mark {
    int frame;
    int32_t left;
    int32_t right;
  };
  // 578 and 573 pixels to go in 1200 ms, truncated at every step.
  const Mark marks[] = {{1, 271, 754}, {2, 263, 762}, {37, -7, 1029}, {74, -292, 1312}};
  int frame = 0;
  for (const Mark& mark : marks) {
    while (frame < mark.frame) {
      Frame();
      ++frame;
    }
    SCOPED_TRACE(mark.frame);
    EXPECT_EQ(Door(CDoorMgr::kLeftId)->m_nX, mark.left);
    EXPECT_EQ(Door(CDoorMgr::kRightId)->m_nX, mark.right);
    EXPECT_EQ(Door(CDoorMgr::kLeftId)->m_nY, 384);
    EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kOpening);
  }
  // Frame 75 reaches exactly 1200 ms, which already counts as finished: the doors take their exact
  // open positions and are hidden.
  Frame();
  EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kOpen);
  EXPECT_EQ(Door(CDoorMgr::kLeftId)->m_nX, -300);
  EXPECT_EQ(Door(CDoorMgr::kRightId)->m_nX, 1320);
  EXPECT_TRUE(Door(CDoorMgr::kLeftId)->IsHidden());
  EXPECT_TRUE(Door(CDoorMgr::kRightId)->IsHidden());
}

TEST_F(DoorMgrTest, HalfwayThroughAnOpeningTheDoorsStandAtTheTruncatedShare) {
  ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kClosed));
  g_DoorMgr.Open();
  // Left: 278 - 578 / 2 = -11. Right: half of 573 is 286.5, truncated to 286, so 747 + 286 = 1033.
  Frame(600);
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kLeft), -11);
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kRight), 1033);
}

TEST_F(DoorMgrTest, MovesPlayTheirCuesOnceAndRepeatsChangeNothing) {
  ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kOpen));
  // Asking for the state the doors are already in succeeds without a cue or a move.
  EXPECT_TRUE(g_DoorMgr.Open());
  EXPECT_TRUE(m_Cues.Names().empty());
  EXPECT_TRUE(g_DoorMgr.Close());
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_DOORS_CLOSING"});
  Frame(500);
  const int32_t left = g_DoorMgr.GetX(CDoorMgr::kLeft);
  // A repeated close during the closing must not restart the timer. The 500 ms before it and the
  // 700 ms after it make up the full 1200 ms, so the doors end closed; a restarted move would
  // still be under way.
  EXPECT_TRUE(g_DoorMgr.Close());
  EXPECT_EQ(m_Cues.Names().size(), 1u);
  Frame(700);
  EXPECT_GT(g_DoorMgr.GetX(CDoorMgr::kLeft), left) << "the first close runs on";
  EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kClosed);
  EXPECT_EQ(m_Cues.Names().back(), "GAME_DOORS_CLOSED");
  EXPECT_TRUE(g_DoorMgr.Close());
  EXPECT_EQ(m_Cues.Names().size(), 2u);
  EXPECT_TRUE(g_DoorMgr.Open());
  EXPECT_TRUE(g_DoorMgr.Open());
  EXPECT_EQ(m_Cues.Names().back(), "GAME_DOORS_OPENING");
  EXPECT_EQ(m_Cues.Names().size(), 3u);
}

TEST_F(DoorMgrTest, OpeningDuringAClosingStartsFromTheClosedPositions) {
  ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kOpen));
  g_DoorMgr.Close();
  // After 300 of 1200 ms the left door has come from -300 to about -156. The opening ignores that
  // and starts at 278, so 16 ms later it is at 278 - 7 = 271.
  Frame(300);
  ASSERT_LT(g_DoorMgr.GetX(CDoorMgr::kLeft), 0);
  g_DoorMgr.Open();
  Frame(16);
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kLeft), 271);
}

TEST_F(DoorMgrTest, TheAmbientTrackFadesOutWithTheClosingAndComesBackWithTheOpening) {
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kOpen));
  g_DoorMgr.Close();
  EXPECT_TRUE(IsSoundPlaying(Track())) << "faded, not cut";
  // The fade's end stops the track; the doors' opening starts it again from silence.
  Track()->m_pBuffer->StopAll();
  g_AmbientMgr.Update();
  ASSERT_NE(Track(), nullptr);
  g_DoorMgr.Open();
  EXPECT_TRUE(IsSoundPlaying(Track()));
  EXPECT_LT(Track()->m_pBuffer->GetVolume(), g_AmbientMgr.GetVolume());
}

TEST_F(DoorMgrTest, AWideWorkAreaUsesTheWideRowsUnlessFourByThreeIsForced) {
  RestartKel(1280, 720);
  ASSERT_NE(KelViewFrame()->GetWorkSurface()->GetWidth(), 1024) << "a wider view is shown";
  struct Case {
    const char* name;
    bool forced;
    int32_t leftClosed;
    int32_t rightOpen;
    const char* set;
  };
  const Case cases[] = {{"wide", false, 178, 1620, "GAME_DOORS_WIDE"},
                        {"forced 4:3", true, 278, 1320, "GAME_DOORS_NORMAL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Options.bForceAspect4By3 = c.forced;
    EXPECT_EQ(g_DoorMgr.UseWideDoors(), !c.forced);
    // Init picks the row and image set from the option as it stands, so it is called again for
    // each case.
    ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kClosed));
    EXPECT_EQ(g_DoorMgr.GetDoorRect(CDoorMgr::kLeft).nClosedX, c.leftClosed);
    EXPECT_EQ(g_DoorMgr.GetDoorRect(CDoorMgr::kRight).nOpenX, c.rightOpen);
    EXPECT_EQ(Door(CDoorMgr::kLeftId)->m_nX, c.leftClosed);
    ASSERT_NE(Door(CDoorMgr::kLeftId)->m_pImageSet, nullptr);
    EXPECT_STREQ(Door(CDoorMgr::kLeftId)->m_pImageSet->m_szName, c.set);
  }
}

TEST_F(DoorMgrTest, WithoutTheSpriteLibraryInitFailsButTheDoorsStillMove) {
  // Without a view there is no width to judge, so the normal row applies. Init reports failure
  // because it has no sprites to create, yet it still sets state and positions, which is what lets
  // the later move run.
  FreeKel();
  EXPECT_FALSE(g_DoorMgr.UseWideDoors());
  EXPECT_FALSE(g_DoorMgr.Init(CDoorMgr::kClosed));
  EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kClosed);
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kRight), 747);
  g_DoorMgr.Open();
  Frame(1200);
  EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kOpen);
}

TEST_F(DoorMgrTest, ASaveTakenWhileClosingFinishesTheCloseAfterLoading) {
  ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kOpen));
  g_DoorMgr.Close();
  Frame(500);
  std::array<uint8_t, CDoorMgr::kSaveSize> block{};
  ASSERT_EQ(g_DoorMgr.Save(block.data(), block.data() + block.size()), block.data() + block.size());
  EXPECT_EQ(static_cast<int32_t>(ZanLoadLe32(block.data())), CDoorMgr::kClosing);
  // The last field, at offset 24, is the absolute end time of the move. Loading at 10500 and
  // advancing 700 ms therefore reaches 11200 and completes the close.
  EXPECT_EQ(static_cast<int32_t>(ZanLoadLe32(block.data() + 24)), 10000 + 1200);
  g_DoorMgr.Reset();
  // Clears the closing cue already recorded, so that a sound played by the load would be noticed.
  m_Cues.Clear();
  g_dwGameTime = 10500;
  ASSERT_EQ(g_DoorMgr.Load(block.data(), block.data() + block.size()), block.data() + block.size());
  EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kClosing);
  EXPECT_TRUE(m_Cues.Names().empty()) << "a load plays no door sound";
  Frame(700);
  EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kClosed);
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kLeft), 278);
  EXPECT_EQ(Door(CDoorMgr::kLeftId)->m_nX, 278);
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_DOORS_CLOSED"});
}

TEST_F(DoorMgrTest, EveryShortSectionAndEveryUnknownStateIsRefusedWithoutChanges) {
  ASSERT_TRUE(g_DoorMgr.Init(CDoorMgr::kClosed));
  std::array<uint8_t, CDoorMgr::kSaveSize> block{};
  // Tries each length from 0 up to one byte short of a full block; both directions must answer
  // null.
  for (size_t size = 0; size < block.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(g_DoorMgr.Save(block.data(), block.data() + size), nullptr);
    EXPECT_EQ(g_DoorMgr.Load(block.data(), block.data() + size), nullptr);
  }
  EXPECT_EQ(g_DoorMgr.Load(nullptr, nullptr), nullptr);
  for (int32_t state : {-1, 4, 0x7FFFFFFF}) {
    ZanStoreLe32(block.data(), static_cast<uint32_t>(state));
    EXPECT_EQ(g_DoorMgr.Load(block.data(), block.data() + block.size()), nullptr);
  }
  // The refused blocks must leave the earlier Init intact, so a load has to check size and state
  // before it applies anything.
  EXPECT_EQ(g_DoorMgr.GetState(), CDoorMgr::kClosed);
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kLeft), 278);
}

TEST_F(DoorMgrTest, ALongSavedMoveIsStillStepped) {
  std::array<uint8_t, CDoorMgr::kSaveSize> block{};
  // In block order: state, left x and y, right x and y, start time, end time.
  const int32_t fields[] = {CDoorMgr::kOpening, 278, 384, 747, 384, 0, 0x7FFFFFFF};
  for (size_t i = 0; i < 7; ++i) {
    ZanStoreLe32(block.data() + 4 * i, static_cast<uint32_t>(fields[i]));
  }
  ASSERT_NE(g_DoorMgr.Load(block.data(), block.data() + block.size()), nullptr);
  // Just over half of the duration has passed, so the doors stand where they do halfway through a
  // normal move. The product 578 * 0x40000000 does not fit in 32 bits, so the share needs wider
  // arithmetic.
  g_dwGameTime = 0x40000000;
  g_DoorMgr.Update();
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kLeft), -11);
  EXPECT_EQ(g_DoorMgr.GetX(CDoorMgr::kRight), 1033);
}

}  // namespace
