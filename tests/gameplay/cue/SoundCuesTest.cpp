/*
 * Plays sound cues against small opened archives and reads back the buffer that each start used.
 * The tests open WAV data under a resource path, look the sound up by its underscore name, play a
 * cue and compare volume, pan, frequency and start time. One table of cases covers pan and pitch,
 * a second covers the conditions under which nothing plays, and single tests cover wild counts,
 * the random pitch, the loop's fade in and the fanfare's fade out. A sound has to be opened before
 * it can be looked up.
 */
#include <algorithm>
#include <functional>
#include <ostream>

#include "foundation/util/ZanRandom.h"
#include "gameplay/cue/CueFixture.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/player/GameStats.h"
#include "support/TestNames.h"

namespace {

// The pan DirectSound holds for a pan in percent.
int32_t RawPan(int32_t percent) {
  // Percent runs from -100 to 100, since it indexes the volume table from either end. Left pans
  // read the entry as it is and right pans negate it: -75 gives table[25], 75 gives -table[25] and
  // 0 gives -table[100].
  const auto& table = Zan_VolumeTable();
  return percent < 0 ? table[100 + percent] : -table[100 - percent];
}

// One cue to play and what its start must show. Pan and pitch are in percent, the pitch as a rise
// over the sample's own 22050 Hz.
struct CueCase {
  const char* name;
  const char* sound;
  std::function<void()> play;
  int32_t pan;
  int32_t pitch;
};

// GoogleTest finds this overload through the argument's namespace and prints the label instead of
// the bytes of the struct.
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class CueStart : public CueTest, public testing::WithParamInterface<CueCase> {
protected:
  void TearDown() override {
    // One case writes the purchase count into the global level stats, so they are emptied before
    // another test can read them.
    g_LevelStats.Clear();
    CueTest::TearDown();
  }
};

// Each cue starts its sound once at the effects volume with its own pan and pitch.
TEST_P(CueStart, PlaysAtTheEffectsVolumeWithItsPanAndPitch) {
  const CueCase& c = GetParam();
  std::string path = c.sound;
  // The name and the resource path differ only in the separator: GAME_SHIPS_ARRIVE is opened as
  // GAME/SHIPS/ARRIVE.WAV.
  std::replace(path.begin(), path.end(), '_', '/');
  Open({{path + ".WAV", CueWav()}});
  CSound* sound = Sound(c.sound);
  ASSERT_NE(sound, nullptr);
  c.play();
  ASSERT_TRUE(Playing(sound));
  CZanDirectSoundBufferInst* inst = LastStart(sound);
  EXPECT_EQ(RawVolume(inst), Zan_VolumeFromPercent(80));
  int32_t pan = 0;
  ASSERT_EQ(inst->GetDirectSoundBuffer()->GetPan(&pan), DS_OK);
  EXPECT_EQ(pan, RawPan(c.pan));
  // The division comes last and truncates: pitch 15 gives 330750 / 100 = 3307, so 25357 Hz. The
  // sum is unsigned, so the pitch of a case may not be negative.
  EXPECT_EQ(inst->GetFrequency(), 22050u + 22050u * c.pitch / 100);
}

// The drop cases sit on both sides of the pan's steps: 255 is left, 256 and 768 are centred, 769
// is right, and 900 is panned no further than 769. The arrive case passes a lower-case name, so
// the lookup has to ignore case.
INSTANTIATE_TEST_SUITE_P(
    Cues, CueStart,
    testing::Values(
        CueCase{"cheat", "GAME_CHEAT", [] { PlayCue("GAME_CHEAT"); }, 0, 0},
        CueCase{"arrive", "GAME_SHIPS_ARRIVE", [] { PlayCue("game_ships_arrive"); }, -50, 0},
        CueCase{"depart", "GAME_SHIPS_DEPART", [] { PlayCue("GAME_SHIPS_DEPART"); }, 50, 0},
        CueCase{"wiper", "GAME_TWEEN_TABLETWIPER", [] { PlayCue("GAME_TWEEN_TABLETWIPER"); }, 75,
                0},
        CueCase{"launch go", "GAME_MONITOR_LAUNCHGO", [] { PlayCue("GAME_MONITOR_LAUNCHGO"); }, 90,
                0},
        CueCase{"powerup use", "GAME_POWERUPS_USE", [] { PlayCue("GAME_POWERUPS_USE"); }, -75, 0},
        CueCase{"drop 255", "GAME_PIECES_DROP", [] { PlaySound_PiecesDrop(255); }, -75, 0},
        CueCase{"drop 256", "GAME_PIECES_DROP", [] { PlaySound_PiecesDrop(256); }, 0, 0},
        CueCase{"drop 768", "GAME_PIECES_DROP", [] { PlaySound_PiecesDrop(768); }, 0, 0},
        CueCase{"drop 769", "GAME_PIECES_DROP", [] { PlaySound_PiecesDrop(769); }, 75, 0},
        CueCase{"streak 1", "GAME_PIECES_TOUCHBONUS", [] { PlaySound_PiecesTouchBonus(1); }, 0, 0},
        CueCase{"streak 3", "GAME_PIECES_TOUCHBONUS", [] { PlaySound_PiecesTouchBonus(3); }, 0, 15},
        CueCase{"second purchase", "GAME_TWEEN_POWERUPPURCHASE",
                [] { PlaySound_TweenPowerupPurchase(1); }, 0, 0},
        CueCase{"fourth purchase", "GAME_TWEEN_POWERUPPURCHASE",
                [] { PlaySound_TweenPowerupPurchase(4); }, 0, 12},
        CueCase{"third purchase by name", "GAME_TWEEN_POWERUPPURCHASE",
                [] {
                  // Played by name, the cue takes its count from the level stats; three purchases
                  // raise the pitch by 9 percent.
                  g_LevelStats.m_nPowerupsBought = 3;
                  PlayCue("GAME_TWEEN_POWERUPPURCHASE");
                },
                0, 9},
        CueCase{"drop far right", "GAME_PIECES_DROP", [] { PlaySound_PiecesDrop(900); }, 75, 0},
        CueCase{"own pan by name", "GAME_CHEAT", [] { PlayNamedSound("GAME_CHEAT", -50); }, -50,
                0}),
    ZanNameFromLabel());

// A streak or purchase count read back from a damaged saved game may be any number: the
// climb stops at the highest pitch the sound plays, as a pitch that large does.
TEST_F(CueTest, AClimbingPitchFromAWildCountPlaysAtTheHighestPitch) {
  Open({{"GAME/PIECES/TOUCHBONUS.WAV", CueWav()}, {"GAME/TWEEN/POWERUPPURCHASE.WAV", CueWav()}});
  CSound* touch = Sound("GAME_PIECES_TOUCHBONUS");
  CSound* purchase = Sound("GAME_TWEEN_POWERUPPURCHASE");
  ASSERT_NE(touch, nullptr);
  ASSERT_NE(purchase, nullptr);
  // The ceiling is measured, not written down: the largest pitch that can be asked for gives the
  // frequency both climbs are compared with.
  PlayNamedSound("GAME_PIECES_TOUCHBONUS", 0, INT32_MAX);
  const uint32_t highest = LastStart(touch)->GetFrequency();
  // Without this check a ceiling equal to the plain rate would let climbs that never change the
  // pitch pass.
  ASSERT_GT(highest, 22050u);
  for (const int32_t count : {1191247873, INT32_MAX}) {
    PlaySound_PiecesTouchBonus(count);
    EXPECT_EQ(LastStart(touch)->GetFrequency(), highest) << count;
    PlaySound_TweenPowerupPurchase(count);
    EXPECT_EQ(LastStart(purchase)->GetFrequency(), highest) << count;
  }
}

TEST_F(CueTest, SignsHitDrawsItsPitchEvenWhenTheIntervalSilencesIt) {
  Open({{"GAME/SIGNS/HIT.WAV", CueWav()}});
  CSound* sound = Sound("GAME_SIGNS_HIT");
  ASSERT_NE(sound, nullptr);
  sound->m_dwMinInterval = 500;
  // The sequence is drawn in advance and then seeded again, so the first number predicts the first
  // pitch, and the third must come next if the two calls used one number each.
  ZanSeedRand(7);
  const int32_t first = ZanRand();
  ZanRand();
  const int32_t third = ZanRand();
  ZanSeedRand(7);
  PlaySound_SignsHit();
  // The clock goes from 1000 to 1300, only 300 ms into an interval of 500. The later step of 200
  // makes it exactly 500, which is enough for a start.
  g_KelTime += 300;
  PlaySound_SignsHit();
  EXPECT_EQ(sound->m_pBuffer->GetInstances().size(), 1u) << "the second start was refused";
  EXPECT_EQ(sound->m_dwLastStart, 1000u);
  // The remainder keeps the rise between 0 and 10 percent.
  EXPECT_EQ(LastStart(sound)->GetFrequency(), 22050u + 22050u * (first % 11) / 100);
  EXPECT_EQ(ZanRand(), third) << "both calls drew once";
  g_KelTime += 200;
  PlaySound_SignsHit();
  EXPECT_EQ(sound->m_dwLastStart, 1500u);
}

struct RefusalCase {
  const char* name;
  std::function<void()> arrange;
  const char* sound;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CueRefusal : public CueTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(CueRefusal, NothingPlays) {
  Open({{"GAME/CHEAT.WAV", CueWav()}});
  GetParam().arrange();
  // Read after the arrangement, because the interval case writes this field itself.
  const uint32_t lastStart = Sound("GAME_CHEAT")->m_dwLastStart;
  EXPECT_FALSE(PlayNamedSound(GetParam().sound));
  EXPECT_FALSE(Playing(Sound("GAME_CHEAT")));
  EXPECT_EQ(Sound("GAME_CHEAT")->m_dwLastStart, lastStart);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, CueRefusal,
    testing::Values(RefusalCase{"table disabled", [] { g_ZanKel.m_pSoundMgr->m_bNoDevice = true; },
                                "GAME_CHEAT"},
                    RefusalCase{"audio off", [] { g_KelSoundOn = 0; }, "GAME_CHEAT"},
                    RefusalCase{"unknown name", [] {}, "GAME_CHEATS"},
                    RefusalCase{"no name", [] {}, nullptr},
                    RefusalCase{"inside the interval",
                                [] {
                                  // With the last start at 950 and the clock at 1000, only 50 of
                                  // the 100 ms have passed.
                                  CSound* cheat = KelFindByName("GAME_CHEAT", g_ZanKel.m_pSoundMgr);
                                  cheat->m_dwMinInterval = 100;
                                  cheat->m_dwLastStart = 950;
                                },
                                "GAME_CHEAT"}),
    ZanNameFromLabel());

TEST_F(CueTest, LoopedCuesFadeInOnceAndIgnoreTheDisabledFlag) {
  Open({{"PATCH/LOOP.WAV", CueWav()}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(g_RezMgr.GetRoot()->FindDir("PATCH"), "PATCH", "_"), 1);
  CSound* loop = Sound("PATCH_LOOP");
  // A long interval and a disabled table each refuse an ordinary cue, yet the loop has to start
  // under both.
  loop->m_dwMinInterval = 100000;
  Sounds()->m_bNoDevice = true;
  PlayCue("PATCH_LOOP");
  Sounds()->m_bNoDevice = false;
  ASSERT_TRUE(Playing(loop));
  EXPECT_EQ(RawVolume(loop->m_pBuffer), Zan_VolumeFromPercent(1));
  EXPECT_NE(loop->m_pBuffer->GetPlayFlags() & CZanDirectSoundBufferBase::kPlayLooping, 0u);
  Later(500);
  // The fade climbs from 1 to 80 percent in 1000 ms, which puts its halfway point near 40.
  EXPECT_NEAR(loop->m_pBuffer->GetVolume(), 40, 5);
  Later(500);
  EXPECT_EQ(RawVolume(loop->m_pBuffer), Zan_VolumeFromPercent(80));
  PlaySound_PatchLoop();
  EXPECT_EQ(RawVolume(loop->m_pBuffer), Zan_VolumeFromPercent(80))
      << "a playing loop is left alone";
  // A playing loop keeps its volume, so it has to be stopped before the next call can start it
  // afresh, this time at 0 percent.
  loop->m_pBuffer->StopAll();
  g_KelSoundVolume = 0;
  PlaySound_PatchLoop();
  EXPECT_EQ(RawVolume(loop->m_pBuffer), Zan_VolumeFromPercent(0));
  loop->m_pBuffer->StopAll();
  g_KelSoundOn = 0;
  PlaySound_PatchLoop();
  EXPECT_FALSE(Playing(loop));
}

TEST_F(CueTest, TheGameOverFanfareFadesOutAndStops) {
  Open({{"GAME/FANFARE/GAMEOVER.WAV", CueWav()}});
  CSound* fanfare = Sound("GAME_FANFARE_GAMEOVER");
  FadeOutGameOverFanfare(1000);
  EXPECT_EQ(g_ZanKel.m_pDirectSoundMgr->GetEffectCount(), 0u) << "silent: nothing to fade";
  PlayCue("GAME_FANFARE_GAMEOVER");
  FadeOutGameOverFanfare(1000);
  // The fade runs from 80 percent to silence in 1000 ms: at half time the sound is near 40 and
  // still playing, and at the end it is stopped, not left running unheard.
  Later(500);
  EXPECT_TRUE(Playing(fanfare));
  EXPECT_NEAR(fanfare->m_pBuffer->GetVolume(), 40, 5);
  Later(500);
  EXPECT_FALSE(Playing(fanfare));
}

}  // namespace
