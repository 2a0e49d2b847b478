#include <string>
#include <vector>

#include "app/kel/Ani.h"
#include "app/kel/AniMgr.h"
#include "app/kel/KelSoundFixture.h"
#include "app/kel/Sprite.h"
#include "contentwriters/AniWriter.h"
#include "support/KelFrame.h"

namespace {

using ZanAni::Cmd;

std::string Ani(std::vector<Cmd> cmds) {
  ZanAni::Item item;
  item.cmds = std::move(cmds);
  const std::vector<uint8_t> bytes = ZanAni::MakeAni(item);
  return std::string(bytes.begin(), bytes.end());
}

// The sounds the scene watches, with the starts each has had.
struct Watch {
  CSound* sound = nullptr;
  uint32_t seen = 0;
  int starts = 0;
};
std::vector<Watch> g_Watches;

// The game's way to run an animation: the sprite's logic steps its program once per update.
int Animate(CDynamic* d) {
  static_cast<CSprite*>(d)->m_AniProg.Step();
  for (Watch& w : g_Watches) {
    if (w.sound->m_dwLastStart != w.seen) {
      w.seen = w.sound->m_dwLastStart;
      ++w.starts;
    }
  }
  return 0;
}

}  // namespace

// Sounds and animations loaded the way the game loads them, on SDL's software renderer so that
// the draw markers come from real draws.
class KelAniSceneTest : public KelImageTest {
protected:
  void SetUp() override {
    OpenWindow(EWinBackend::Sdl, 128, 96);
    StartRoot(kFlags, 128, 96);
    g_pOggVorbisDecoder = &m_Decoder;
    ASSERT_TRUE(m_pKel->m_pSoundMgr->AddDecoder());
  }
  void TearDown() override {
    g_Watches.clear();
    g_pOggVorbisDecoder = nullptr;
    KelImageTest::TearDown();
  }

  CSprite* Sprite(int32_t id, int32_t x, int32_t y, const char* ani) {
    CSprite* s = Dynamics()->CreateSprite(id, x, y, 0, Register(&Animate, "Animate"));
    EXPECT_NE(s, nullptr);
    s->SetImageSet(Images()->FindImageSet("FOUR"), 1);
    EXPECT_TRUE(s->SetAniByName(ani)) << ani;
    return s;
  }

  CZanOggVorbisDecoderKel32 m_Decoder;
};

TEST_F(KelAniSceneTest, ThreeSpritesRunTheirAnimationsForSixtyFrames) {
  constexpr uint16_t kSteps = 0x1, kSounds = 0x2, kWhenDrawn = 0x8;
  Open({{"SOUNDS/SHOT.WAV", ShortWav(22050)},
        {"SOUNDS/STEP.OGG", ShortOgg(22050)},
        {"SOUNDS/HUSH.OGG", ShortOgg(44100, 2)},
        {"ANIS/WALK.ANI", Ani({{.flags = kSteps | kSounds,
                                .frameOp = 1,
                                .flow = 6,
                                .position = 2,
                                .wait = 1,
                                .x = 1,
                                .sounds = "GAME_SHOT"}})},
        {"ANIS/HOP.ANI", Ani({{.flags = kSteps, .position = 1, .wait = 4, .y = -5},
                              {.flags = kSteps | kSounds,
                               .position = 3,
                               .wait = 4,
                               .x = 50,
                               .y = 60,
                               .sounds = "GAME_STEP"}})},
        {"ANIS/GATED.ANI", Ani({{.flags = kSteps | kSounds | kWhenDrawn,
                                 .frameOp = 2,
                                 .flow = 6,
                                 .wait = 1,
                                 .sounds = "GAME_HUSH"}})}});
  for (int32_t i = 1; i <= 4; ++i) {
    ASSERT_NE(Images()->AddEmptyImage(4, 4, "FOUR", i, 255), nullptr);
  }
  // Sounds first: the animations resolve the names they play while they load.
  ASSERT_EQ(m_pKel->m_pSoundMgr->LoadFromRezDir(Dir("SOUNDS"), "GAME", "_"), 3);
  ASSERT_EQ(m_pKel->m_pAniMgr->LoadFromRezDir(Dir("ANIS"), "GAME", "_"), 3);
  KelFindByName("GAME_SHOT", m_pKel->m_pSoundMgr)->m_dwMinInterval = 100;
  for (const char* name : {"GAME_SHOT", "GAME_STEP", "GAME_HUSH"}) {
    g_Watches.push_back({KelFindByName(name, m_pKel->m_pSoundMgr)});
  }

  CSprite* walker = Sprite(1, 10, 10, "GAME_WALK");
  CSprite* hopper = Sprite(2, 70, 20, "GAME_HOP");
  CSprite* hidden = Sprite(3, 40, 40, "GAME_GATED");
  hidden->m_dwVisualFlags |= CVisual::kHidden;
  for (int frame = 1; frame <= 60; ++frame) {
    m_Clock.Advance(16);
    KelRunFrame(*m_pKel);
    if (frame == 55) {
      // The hop's first command lifts the sprite by its offset until the next command runs.
      EXPECT_EQ(hopper->m_nOffsetY, -5);
      EXPECT_EQ(hopper->m_Drawn.marker, 0);
    }
  }
  // The walk runs on every second frame: 30 steps forward through four frames, one pixel each.
  EXPECT_EQ(walker->m_nX, 40);
  EXPECT_EQ(walker->m_nFrame, 3);
  EXPECT_EQ(walker->m_pImage, Images()->GetImage("FOUR", 3));
  // Runs 32 ms apart against an interval of 100 ms: one start in four runs.
  EXPECT_EQ(g_Watches[0].starts, 8);
  // The hop lands at frames 6, 16, ... 56 and plays each time.
  EXPECT_EQ(hopper->m_nX, 50);
  EXPECT_EQ(hopper->m_nY, 60);
  EXPECT_EQ(hopper->m_nOffsetY, 0);
  EXPECT_EQ(g_Watches[1].starts, 6);
  // The hidden sprite still steps back through its frames (30 times), but its draw-gated sound
  // never starts.
  EXPECT_EQ(hidden->m_nFrame, 3);
  EXPECT_EQ(g_Watches[2].starts, 0);
}
