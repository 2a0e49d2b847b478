/*
 * Drives the global eye deder manager from text records to sprites and back to bytes. OpenMoon
 * packs a record text and a path text into an in-memory archive, LoadDestination(1) turns them
 * into deders, and Frame runs the manager's update before the root's passes, each frame worth 16
 * ms. The assertions then read the manager's fields, the deders and their sprites directly. As the
 * manager is one global object, each test opens its archive before loading, and the fixture's
 * TearDown clears the manager for the next. Saved bytes are checked by loading them back into that
 * same manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/kel/ImageSet.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/save/SaveSections.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/deder/DederAniStar.h"
#include "presentation/deder/DederOrbiter.h"
#include "presentation/deder/DederTestWorld.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

// A start range of 0 leaves nothing to chance, so the path's start can be compared exactly with
// 1000.
constexpr const char* kPaths =
    "[Comet]\nStartX=1000\nStartRangeX=0\nStartY=100\nEndX=0\nEndY=100\n";

// Three known kinds and one unknown, in an order the tests rely on: index 0 is the star, 1 the
// comet, 2 the orbiter. The spaces and capitals in " TRUE " must still read as true. Point3 cannot
// be parsed, so Point4 is never reached although it is well formed.
std::string MoonSet() {
  return "[AniStar]\nx=10\ny=20\nz=5\n"
         "[Projectile]\nz=6\nImageSet=GAME_DEDER_COMET\nAniReset=100\nPath=Comet\n"
         "MoveSpeed=0.5\nMoveDoneHide=true\n"
         "[Orbiter]\nImageSet=GAME_DEDER_COMET\nMoveSpeed=0.1\nPointLoop= TRUE \n"
         "Point1=100 100\nPoint2=200 100\nPoint3=oops\nPoint4=300 300\n"
         "[Cloud]\nx=1\n";
}

class DederMgrTest : public DederTestWorld {
protected:
  // A restored deder gets a new sprite, so its block differs from the saved one only in the
  // sprite serial it writes.
  static std::vector<uint8_t> WithoutSerials(std::vector<uint8_t> bytes) {
    // Walks the records behind the header: each is a 64-byte prefix and then the deder's own
    // block, with the serial in bytes 76 to 79 of that block. Block lengths differ, as an orbiter
    // also writes its points, so they are measured by saving the live deders again. The manager
    // must therefore hold the same deders, in the same order, as the bytes passed in.
    size_t at = CDederMgr::kHeaderSize;
    std::vector<uint8_t> scratch(4096);
    for (const auto& deder : g_DederMgr.m_Candies) {
      const uint8_t* end = deder->Save(scratch.data(), scratch.data() + scratch.size());
      // 80 is the end of the serial, 76 + 4, so the fill below cannot run past the bytes.
      if (end == nullptr || at + 64 + 80 > bytes.size()) {
        break;
      }
      std::fill_n(bytes.begin() + static_cast<ptrdiff_t>(at + 64 + 76), 4, 0);
      at += 64 + static_cast<size_t>(end - scratch.data());
    }
    return bytes;
  }
};

TEST_F(DederMgrTest, LoadsADestinationsSetFromTheArchive) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  ASSERT_EQ(g_DederMgr.m_Candies.size(), 3u) << "the unknown kind is skipped";
  EXPECT_TRUE(g_DederMgr.m_bLoaded);
  EXPECT_EQ(g_DederMgr.m_nDestination, 1);
  EXPECT_EQ(g_DederMgr.m_Paths.size(), 1u);
  // Ids count up from 50000 in file order, and the skipped record comes last, so the three deders
  // hold 50001 to 50003.
  EXPECT_EQ(g_DederMgr.m_Candies[0]->GetId(), 50001);
  EXPECT_EQ(g_DederMgr.m_Candies[2]->GetId(), 50003);
  EXPECT_EQ(g_DederMgr.FindDeder(50002), g_DederMgr.m_Candies[1].get());
  EXPECT_EQ(g_DederMgr.FindDeder(0), nullptr);
  const CDederBase& comet = *g_DederMgr.m_Candies[1];
  EXPECT_EQ(comet.m_fPathStartX, 1000.0f);
  EXPECT_EQ(comet.m_fPathEndY, 100.0f);
  auto* orbiter = dynamic_cast<CDederOrbiter*>(g_DederMgr.m_Candies[2].get());
  ASSERT_NE(orbiter, nullptr);
  EXPECT_EQ(orbiter->m_pPoints->GetCount(), 2) << "reading stops at the unparsable point";
  EXPECT_TRUE(orbiter->m_pPoints->IsLooping());
  EXPECT_EQ(CountDederSprites(false), 3);
}

// The loaded flag records that a load was carried out, not that it found anything: it is set for
// each of these numbers while both lists stay empty.
TEST_F(DederMgrTest, DestinationsOutsideTheListFindNothingYetLoad) {
  OpenMoon(MoonSet(), kPaths);
  for (int32_t type : {0, 8, -1}) {
    g_DederMgr.LoadDestination(type);
    EXPECT_TRUE(g_DederMgr.m_bLoaded);
    EXPECT_TRUE(g_DederMgr.m_Candies.empty());
    EXPECT_TRUE(g_DederMgr.m_Paths.empty());
  }
}

TEST_F(DederMgrTest, DamagedFilesAreRefusedWithALogLine) {
  // Has to exist before the load, since the refusals are logged while LoadDestination runs.
  LogCapture log;
  OpenMoon("<?xml version=\"1.0\"?><deder><AniStar x=\"1\"",
           "<?xml version=\"1.0\"?><paths><Comet");
  g_DederMgr.LoadDestination(1);
  EXPECT_TRUE(g_DederMgr.m_bLoaded);
  EXPECT_TRUE(g_DederMgr.m_Candies.empty());
  EXPECT_TRUE(g_DederMgr.m_Paths.empty());
  EXPECT_NE(log.Text().find("DEDER_MOON_DEDER does not parse"), std::string::npos);
  EXPECT_NE(log.Text().find("DEDER_MOON_PATHS does not parse"), std::string::npos);
}

class DederNoLogicTest : public DederTestWorld {
protected:
  // Set in the constructor because GoogleTest calls SetUp after it, and SetUp is where the flag is
  // read.
  DederNoLogicTest() { m_bRegisterLogics = false; }
};

TEST_F(DederNoLogicTest, ADederWithoutItsSpriteStaysAndShowsNothing) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  ASSERT_EQ(g_DederMgr.m_Candies.size(), 3u);
  EXPECT_EQ(g_DederMgr.m_Candies[0]->GetSprite(), nullptr);
  EXPECT_EQ(CountDederSprites(false), 0);
  // The updates have to cope with deders whose sprite is null; getting through the frames is the
  // check.
  for (int i = 0; i < 5; ++i) {
    Frame();
  }
}

// One deder record stepped through 16 ms frames.
struct FrameCase {
  const char* name;
  const char* record;
  int frames;
  std::function<void(const CDederBase&, const CSprite*)> check;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class DederFrameTest : public DederTestWorld,
                       public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DederFrameTest, StepsAsRecorded) {
  OpenMoon(GetParam().record, kPaths);
  g_DederMgr.LoadDestination(1);
  ASSERT_EQ(g_DederMgr.m_Candies.size(), 1u);
  for (int i = 0; i < GetParam().frames; ++i) {
    Frame();
  }
  const CDederBase& deder = *g_DederMgr.m_Candies[0];
  GetParam().check(deder, deder.GetSprite());
}

const FrameCase kFrameCases[] = {
    {"star picks its frame time", "[AniStar]\nx=5\n", 0,
     [](const CDederBase& d, const CSprite*) {
       // The record names neither an image set nor a frame time, so both come from the star
       // itself. The timer starts full, giving the first picture its whole time.
       EXPECT_GE(d.m_nFrameTime, 150);
       EXPECT_LE(d.m_nFrameTime, 300);
       EXPECT_EQ(d.m_nFrameTimer, d.m_nFrameTime);
       EXPECT_STREQ(d.m_pImageSet->m_szName, "GAME_DEDER_STAR01");
     }},
    {"delay waits off screen",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nx=300\ny=300\nStartDelay=1000\n"
     "StartDelayRange=200\n",
     49,
     [](const CDederBase& d, const CSprite* s) {
       // 49 frames are 784 ms, just short of 800, the shortest delay the range allows, so the
       // deder still waits whatever was drawn.
       EXPECT_TRUE(d.IsWaiting());
       EXPECT_GE(d.m_nStartDelayLeft, 800 - 49 * 16);
       EXPECT_EQ(s->m_nX, -999);
       EXPECT_FLOAT_EQ(s->m_fX, -999.0f);
     }},
    {"delay runs out",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nx=300\ny=300\nStartDelay=1000\n"
     "StartDelayRange=200\n",
     77,
     [](const CDederBase& d, const CSprite* s) {
       // 77 frames are 1232 ms, past the longest possible delay of 1200, so the wait is over for
       // any draw.
       EXPECT_FALSE(d.IsWaiting());
       EXPECT_FLOAT_EQ(s->m_fX, 300.0f);
       EXPECT_FALSE(s->IsHidden());
     }},
    {"negative draw starts at once",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nStartDelay=10\nStartDelayRange=30000\n", 0,
     [](const CDederBase& d, const CSprite*) { EXPECT_GE(d.m_nStartDelayLeft, 0); }},
    {"done hide hides and freezes",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nAniReset=16\nPathStartX=0\nPathStartY=50\n"
     "PathEndX=100\nPathEndY=50\nMoveSpeed=1\nMoveDoneHide=true\n",
     12,
     [](const CDederBase& d, const CSprite* s) {
       // At 1 pixel per ms a frame moves 16 pixels, so the 100 pixels end in the seventh frame:
       // six reach 96 and the next is held at 100 instead of 112. Seven steps through three
       // pictures leave picture 1, which the five remaining frames must not change.
       EXPECT_TRUE(d.m_bArrived);
       EXPECT_TRUE(s->IsHidden());
       EXPECT_FLOAT_EQ(d.m_fX, 100.0f);
       EXPECT_EQ(d.m_nFrame, 1) << "animation stopped on arrival after seven frames";
     }},
    {"no done hide stays and animates",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nAniReset=16\nPathStartX=0\nPathStartY=50\n"
     "PathEndX=100\nPathEndY=50\nMoveSpeed=1\n",
     12,
     [](const CDederBase& d, const CSprite* s) {
       EXPECT_TRUE(d.m_bArrived);
       EXPECT_FALSE(s->IsHidden());
       EXPECT_FLOAT_EQ(s->m_fX, 100.0f);
       EXPECT_EQ(d.m_nFrame, 0) << "twelve frames of a three-frame loop";
     }},
    {"scale stops at max",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nScaleSpeed=0.001\nScaleMax=2\n", 100,
     [](const CDederBase& d, const CSprite* s) {
       EXPECT_FLOAT_EQ(d.m_fScale, 2.0f);
       EXPECT_FLOAT_EQ(s->m_fScaleX, 2.0f);
     }},
    {"loop delay holds the last frame",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nAniReset=16\nAniLoopDelay=48\n", 4,
     [](const CDederBase& d, const CSprite*) {
       // Two frames bring the last picture; the third and fourth each take 16 ms from the loop
       // delay, leaving 48 - 32 = 16.
       EXPECT_EQ(d.m_nFrame, 2);
       EXPECT_EQ(d.m_nFrameTimer, 0) << "the loop timer is checked every frame";
       EXPECT_EQ(d.m_nLoopTimer, 16);
     }},
    {"loop delay then restarts",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nAniReset=16\nAniLoopDelay=48\n", 5,
     [](const CDederBase& d, const CSprite*) {
       // The fifth frame uses up the last 16 ms, which restarts the animation and refills the loop
       // timer for the next round.
       EXPECT_EQ(d.m_nFrame, 0);
       EXPECT_EQ(d.m_nLoopTimer, 48);
     }},
    {"orbiter follows elapsed time",
     "[Orbiter]\nImageSet=GAME_DEDER_COMET\nMoveSpeed=0.1\nPoint1=0 0\nPoint2=100 0\n", 25,
     [](const CDederBase& d, const CSprite* s) {
       // 25 frames are 400 ms, which at 0.1 pixels per ms is 40 pixels along the line from 0 to
       // 100.
       EXPECT_NEAR(d.m_fX, 40.0f, 0.01f);
       EXPECT_NEAR(s->m_fX, 40.0f, 0.01f);
     }},
    {"orbiter without loop arrives",
     "[Orbiter]\nImageSet=GAME_DEDER_COMET\nMoveSpeed=0.1\nPoint1=0 0\nPoint2=100 0\n"
     "MoveDoneHide=true\n",
     70,
     [](const CDederBase& d, const CSprite* s) {
       // 70 frames cover 112 pixels, more than the 100 between the points, and without PointLoop
       // the end counts as arrival.
       EXPECT_TRUE(d.m_bArrived);
       EXPECT_TRUE(s->IsHidden());
     }},
    {"alpha range clamps",
     "[Projectile]\nImageSet=GAME_DEDER_COMET\nAlpha=250\nAlphaRange=2000000000\n", 1,
     [](const CDederBase& d, const CSprite* s) {
       // The range is far wider than 0 to 255, so a draw may land well outside and has to be held
       // at either end.
       EXPECT_GE(d.m_nTransparency, 0);
       EXPECT_LE(d.m_nTransparency, 255);
     }},
};

// GoogleTest accepts only letters, digits and underscores in case names, and the labels contain
// spaces, hence the name generator.
INSTANTIATE_TEST_SUITE_P(Cases, DederFrameTest, ::testing::ValuesIn(kFrameCases),
                         ZanNameFromLabel());

TEST_F(DederMgrTest, ShutDoorsHideAndFreezeUntilTheyOpen) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  for (int i = 0; i < 3; ++i) {
    Frame();
  }
  const int32_t elapsed = g_DederMgr.m_nElapsed;
  const float orbiterX = g_DederMgr.m_Candies[2]->GetX();
  m_Shell.bClosed = true;
  for (int i = 0; i < 10; ++i) {
    Frame();
  }
  EXPECT_EQ(g_DederMgr.m_nElapsed, elapsed);
  EXPECT_EQ(g_DederMgr.m_Candies[2]->GetX(), orbiterX);
  EXPECT_EQ(CountDederSprites(true), 0);
  m_Shell.bClosed = false;
  Frame();
  // Only the one open frame is added; the ten frames behind shut doors are not made up for.
  EXPECT_EQ(g_DederMgr.m_nElapsed, elapsed + 16);
  EXPECT_GT(CountDederSprites(true), 0);
}

TEST_F(DederMgrTest, TheOptionOffHidesAfterUpdating) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  m_Shell.bOn = false;
  for (int i = 0; i < 3; ++i) {
    Frame();
  }
  // Unlike shut doors, the option leaves time running: three frames of 16 ms are counted although
  // nothing is shown.
  EXPECT_EQ(g_DederMgr.m_nElapsed, 48);
  EXPECT_EQ(CountDederSprites(true), 0);
  m_Shell.bOn = true;
  Frame();
  EXPECT_EQ(CountDederSprites(true), 3);
}

TEST_F(DederMgrTest, AMidFlightSaveResumesToTheSameFramesAndBytes) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  for (int i = 0; i < 20; ++i) {
    Frame();
  }
  const std::vector<uint8_t> saved = SaveBytes();
  // A 20-byte header, then 64 + 348 bytes for each of the three deders, and for the orbiter its
  // point list of two points.
  EXPECT_EQ(saved.size(), 20 + 3 * (64 + 348) + CZanFuncPointList::kStateHeaderSize +
                              2 * CZanFuncPointList::kStatePointSize);
  for (int i = 0; i < 30; ++i) {
    Frame();
  }
  // The reference run: 50 frames without a break. Loading the bytes of frame 20 and stepping 30
  // more must end in the same state.
  const std::vector<uint8_t> straight = SaveBytes();
  // Load returns where it stopped reading, so this also proves that it used up every byte.
  ASSERT_EQ(g_DederMgr.Load(saved.data(), saved.data() + saved.size()),
            saved.data() + saved.size());
  EXPECT_EQ(WithoutSerials(SaveBytes()), WithoutSerials(saved));
  EXPECT_EQ(g_DederMgr.m_Paths.size(), 1u) << "the paths come back from the archive";
  for (int i = 0; i < 30; ++i) {
    Frame();
  }
  EXPECT_EQ(WithoutSerials(SaveBytes()), WithoutSerials(straight));
}

TEST_F(DederMgrTest, EveryShorterPrefixFailsAndLeavesTheManagerCleared) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  Frame();
  const std::vector<uint8_t> saved = SaveBytes();
  // One byte too few must make Save fail rather than write a cut-off block.
  std::vector<uint8_t> out(saved.size() - 1);
  EXPECT_EQ(g_DederMgr.Save(out.data(), out.data() + out.size()), nullptr);
  for (size_t size = 0; size < saved.size(); ++size) {
    // Each prefix gets a buffer of its own length, so the range ends where the data does. Size 0
    // passes an empty range.
    std::vector<uint8_t> prefix(saved.begin(), saved.begin() + static_cast<ptrdiff_t>(size));
    ASSERT_EQ(g_DederMgr.Load(prefix.data(), prefix.data() + prefix.size()), nullptr) << size;
    ASSERT_TRUE(g_DederMgr.m_Candies.empty());
    ASSERT_FALSE(g_DederMgr.m_bLoaded);
  }
}

TEST_F(DederMgrTest, DamagedSectionsAreRefused) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  const std::vector<uint8_t> saved = SaveBytes();
  std::vector<uint8_t> unknown = saved;
  // Byte 20 is the first after the header, so this damages the start of the first deder's 64-byte
  // prefix.
  unknown[20] = 'Z';
  EXPECT_EQ(g_DederMgr.Load(unknown.data(), unknown.data() + unknown.size()), nullptr);
  std::vector<uint8_t> huge = saved;
  // Byte 19 ends the header. As the top byte of a little-endian signed 32-bit value, 0x7F makes it
  // at least 2130706432 yet still positive, so a test for negative values would not catch it.
  huge[19] = 0x7F;
  EXPECT_EQ(g_DederMgr.Load(huge.data(), huge.data() + huge.size()), nullptr);
  std::vector<uint8_t> nan = saved;
  for (size_t b = 0; b < 4; ++b) {
    // Four bytes of 0xFF read as a float are a NaN, here at offset 100 of the first deder's block,
    // behind the 20-byte header and the 64-byte prefix.
    nan[20 + 64 + 100 + b] = 0xFF;
  }
  EXPECT_EQ(g_DederMgr.Load(nan.data(), nan.data() + nan.size()), nullptr);
  EXPECT_TRUE(g_DederMgr.m_Candies.empty());
}

TEST_F(DederMgrTest, TheLinksAndTheSaveSectionReachTheManager) {
  OpenMoon(MoonSet(), kPaths);
  BindPresentationLinks();
  g_GameplayLinks.deder->LoadDestination(1);
  EXPECT_EQ(g_DederMgr.m_Candies.size(), 3u);
  g_GameplayLinks.deder->DederUpdate();
  EXPECT_EQ(g_DederMgr.m_nElapsed, 16);
  CSaveSectionLink* section = g_SaveSectionLinks[static_cast<size_t>(SaveSection::DederMgr)];
  ASSERT_NE(section, nullptr);
  std::vector<uint8_t> bytes(1 << 14);
  uint8_t* end = section->Save(bytes.data(), bytes.data() + bytes.size());
  ASSERT_NE(end, nullptr);
  // The section's bytes go straight to the manager's own Load, which shows that the section writes
  // the manager's format with nothing around it.
  EXPECT_EQ(g_DederMgr.Load(bytes.data(), end), end);
  g_GameplayLinks.deder->DederClear();
  EXPECT_FALSE(g_DederMgr.m_bLoaded);
  // The bound links are global and would otherwise still be in place for the next test.
  UnbindPresentationSlots();
}

TEST_F(DederMgrTest, ClearDeletesEverySprite) {
  OpenMoon(MoonSet(), kPaths);
  g_DederMgr.LoadDestination(1);
  Frame();
  g_DederMgr.Clear();
  Frame();
  EXPECT_EQ(CountDederSprites(false), 0);
  // The counter starts over as well, so a later load hands out ids from 50001 again.
  EXPECT_EQ(g_DederMgr.m_nIdCounter, 50000);
}

}  // namespace
