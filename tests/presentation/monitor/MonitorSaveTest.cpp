/*
 * Checks that the monitors' part of a saved game survives a round trip and that damaged bytes are
 * refused. A show is posted, run part way and saved into a section of fixed size; loading it must
 * bring back the same state, and saving again must give the same bytes. The damage tests overwrite
 * one value in a good section, and Load must then return null and leave idle monitors. The offsets
 * used here follow the saved layout: parked request first, then one block per monitor in list
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "gameplay/common/SaveCursor.h"
#include "presentation/monitor/MonitorLaunch.h"
#include "presentation/monitor/MonitorPowerup.h"
#include "presentation/monitor/MonitorTestWorld.h"
#include "support/PowerupsInPlay.h"

namespace {

// A flag of four bytes and the parked request come before the first monitor's block: 4 + 276 =
// 280.
constexpr size_t kBonusBlock = 4 + MonitorRequest::kBlockSize;
// Counted from the start of a monitor's block: id, current type and state take 12 bytes, then
// comes the request. The Bonus timer is therefore at 280 + 288 = 568 and its first controller at
// 572.
constexpr size_t kTimerAt = 12 + MonitorRequest::kBlockSize;

std::vector<uint8_t> SaveSection() {
  // The 16 spare bytes show that Save stops at the section's own size and does not depend on the
  // buffer being an exact fit.
  std::vector<uint8_t> bytes(CMonitorMgr::kSectionSize + 16, 0xEE);
  uint8_t* end = g_MonitorMgr.Save(bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(end, bytes.data() + CMonitorMgr::kSectionSize);
  bytes.resize(CMonitorMgr::kSectionSize);
  return bytes;
}

bool LoadSection(const std::vector<uint8_t>& bytes) {
  const uint8_t* end = g_MonitorMgr.Load(bytes.data(), bytes.data() + bytes.size());
  // A refused load returns null, which never equals the end of a filled section, so this is true
  // only if Load took every byte.
  return end == bytes.data() + bytes.size();
}

// Copies the raw bytes, so any offset will do, aligned or not. The caller must leave room for four
// bytes after at.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

void PutFloat(std::vector<uint8_t>& bytes, size_t at, float value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

struct MidShowCase {
  const char* name;
  int32_t type;
  int32_t frames;
  // The id of the monitor that shows this type; it is not the list position.
  int32_t id;
};

class MonitorSaveTest : public MonitorTestWorld, public ::testing::WithParamInterface<MidShowCase> {
protected:
  // The show posted and run for its frames, interrupted, saved, loaded, saved again to the same
  // bytes and run to its end.
  void SaveMidShowAndLoadIt() {
    const MidShowCase& c = GetParam();
    g_MonitorMgr.Post(Request(c.type));
    for (int32_t frame = 0; frame < c.frames; ++frame) {
      MonitorFrame();
    }
    // The countdown is interrupted by a profit request, every other show by the countdown.
    g_MonitorMgr.Post(Request(c.type == 11 ? 10 : 11));
    const CMonitorType* before = Monitor(c.id);
    // State and timer are copied out before the load, and the monitor is looked up again after it,
    // so nothing here relies on the old pointer surviving Load.
    const int32_t state = before->GetState();
    const uint32_t timer = before->GetTimer();
    const std::vector<uint8_t> first = SaveSection();
    ASSERT_TRUE(LoadSection(first));
    const CMonitorType* after = Monitor(c.id);
    EXPECT_EQ(after->GetState(), state);
    EXPECT_EQ(after->GetTimer(), timer);
    // Comparing whole sections also catches a field that was saved but not restored, which the two
    // checks above would miss.
    EXPECT_EQ(SaveSection(), first);
    // 1500 frames are 24 seconds, a limit that makes a restored show that hangs fail the test.
    for (int32_t frame = 0; frame < 1500 && !g_MonitorMgr.AllIdle(); ++frame) {
      MonitorFrame();
    }
    EXPECT_TRUE(g_MonitorMgr.AllIdle()) << "the restored show runs to its end";
  }
};

TEST_P(MonitorSaveTest, AShowSavedMidwayLoadsAndSavesTheSameBytes) { SaveMidShowAndLoadIt(); }

// A layout without the casing (item 10): the monitors run without sprites, and what they save
// must read back, or every saved game of that layout would be refused.
TEST_P(MonitorSaveTest, WithoutTheCasingAShowSavedMidwayLoadsAndSavesTheSameBytes) {
  // The layout must go first, so that Init makes the monitors while there is no casing to take
  // sprites from.
  g_LayoutMgr.Term();
  g_MonitorMgr.Init();
  SaveMidShowAndLoadIt();
}

// Each show is interrupted by a higher or equal request so that something is parked or merged.
const MidShowCase kMidShows[] = {
    {"Bonus", 1, 40, 1},
    {"Character", 6, 250, 2},
    {"Launch", 11, 100, 5},
    {"Powerup", 10, 30, 4},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MonitorSaveTest, ::testing::ValuesIn(kMidShows),
                         [](const auto& info) { return std::string(info.param.name); });

class MonitorLoadTest : public MonitorTestWorld {};

// The count itself does not come back: right after the load it is 0, and the monitor must leave
// state 2 for state 9 within 40 frames, 640 ms.
TEST_F(MonitorLoadTest, ARestoredCountdownGoesStraightToGo) {
  g_MonitorMgr.Post(Request(11));
  ASSERT_TRUE(LoadSection(SaveSection()));
  auto* launch = dynamic_cast<CMonitorLaunch*>(Monitor(5));
  EXPECT_EQ(launch->GetCount(), 0);
  for (int frame = 0; frame < 40 && launch->GetState() == 2; ++frame) {
    MonitorFrame();
  }
  EXPECT_EQ(launch->GetState(), 9);
}

TEST_F(MonitorLoadTest, ARestoredProfitShowSpinsItsBackAtTheRampsEnd) {
  PowerupsInPlay powerups;
  powerups.RunProfit(5000);
  g_MonitorMgr.Post(Request(10));
  for (int frame = 0; frame < 30; ++frame) {
    MonitorFrame();
  }
  ASSERT_TRUE(LoadSection(SaveSection()));
  // A single frame is enough: the restored show takes the end rate at once and does not climb to
  // it again.
  MonitorFrame();
  auto* powerup = dynamic_cast<CMonitorPowerup*>(Monitor(4));
  ASSERT_TRUE(powerup->IsBusy());
  EXPECT_FLOAT_EQ(powerup->m_C.m_fRotationRate, CMonitorPowerup::kEndRate);
}

TEST_F(MonitorLoadTest, TheParkedRequestIsRestored) {
  g_MonitorMgr.Post(Request(1));
  g_MonitorMgr.Post(Request(8, "Thank you kindly"));
  ASSERT_TRUE(LoadSection(SaveSection()));
  ASSERT_TRUE(g_MonitorMgr.HasPending());
  EXPECT_EQ(g_MonitorMgr.GetPending().nType, 8);
  EXPECT_STREQ(g_MonitorMgr.GetPending().sText, "Thank you kindly");
}

TEST_F(MonitorLoadTest, ASavedTextIsCutBetweenCharactersAndTerminated) {
  std::vector<uint8_t> bytes = SaveSection();
  // Fills the whole text field with two-byte characters and leaves no terminator, so Load has to
  // make room for one itself.
  for (size_t i = 0; i < MonitorRequest::kTextSize; i += 2) {
    bytes[24 + i] = 0xC3;
    bytes[25 + i] = 0xA9;
  }
  // Offset 0 is the flag for a parked request and offset 4 its type; without them the text would
  // belong to no request.
  PutInt(bytes, 0, 1);
  PutInt(bytes, 4, 6);
  ASSERT_TRUE(LoadSection(bytes));
  const std::string text = g_MonitorMgr.GetPending().sText;
  // The field runs from byte 24 to the Bonus block at 280, 256 bytes. The terminator needs one,
  // and the 255 left would split a character, so 254 remain.
  EXPECT_EQ(text.size(), 254u);
  EXPECT_EQ(text.substr(252), "\xC3\xA9");
}

struct DamageCase {
  const char* name;
  size_t at;
  // Written as raw bits, also over float fields: 0x43800000 is 256.0 and 0x42C80000 is 100.0.
  // Controllers are 76 bytes apart, so the back's, the third, starts at 572 + 152 = 724.
  int32_t value;
};

class MonitorDamageTest : public MonitorTestWorld,
                          public ::testing::WithParamInterface<DamageCase> {};

TEST_P(MonitorDamageTest, IsRefusedAndLeavesTheMonitorsAfresh) {
  const DamageCase& c = GetParam();
  g_MonitorMgr.Post(Request(1));
  g_MonitorMgr.Post(Request(6));
  std::vector<uint8_t> bytes = SaveSection();
  PutInt(bytes, c.at, c.value);
  EXPECT_EQ(g_MonitorMgr.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  // Before the load a bonus was closing and a reminder was parked. Both must be gone, so a refused
  // section leaves neither the old show nor half of the new one.
  EXPECT_TRUE(g_MonitorMgr.AllIdle());
  EXPECT_FALSE(g_MonitorMgr.HasPending());
  EXPECT_EQ(g_MonitorMgr.GetCount(), 4u);
}

// The Bonus block starts at 280: id, current type, state, request, timer, then controllers.
const DamageCase kDamages[] = {
    {"AnotherKindsId", kBonusBlock, 2},
    {"TypeOfAnotherKind", kBonusBlock + 4, 6},
    {"RequestOfAnotherKind", kBonusBlock + 12, 11},
    {"StateWithoutARow", kBonusBlock + 8, 3},
    {"StateThatMovesOnAtOnce", kBonusBlock + 8, 8},
    {"TimerNoStateSets", kBonusBlock + kTimerAt, 10001},
    {"LaunchBlockWithTheBonusId", kBonusBlock + 2 * CMonitorMgr::kBlockSize, 1},
    {"CharacterStateFromAnotherKind", kBonusBlock + CMonitorMgr::kBlockSize + 8, 12},
    {"ControllerTransparencyAbove255", kBonusBlock + kTimerAt + 4 + 28, 0x43800000},
    // The closing bonus waits for its back's fade; at 100 with no rate it would never end.
    {"BackFadeThatCannotEnd", kBonusBlock + kTimerAt + 4 + 2 * 76 + 28, 0x42C80000},
    {"BackHeldByADelay", kBonusBlock + kTimerAt + 4 + 2 * 76 + 44, 100000000},
};

INSTANTIATE_TEST_SUITE_P(Cases, MonitorDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonitorLoadTest, TheSectionKeepsItsFixedSize) {
  // The sizes are part of the saved format, so a changed field shows up here. Take away the 280
  // bytes before the blocks and Launch's 444, and 1560 are left for the other three monitors.
  EXPECT_EQ(CMonitorMgr::kSectionSize, 2284u);
  EXPECT_EQ(CMonitorMgr::kLaunchBlockSize, 444u);
}

TEST_F(MonitorLoadTest, ShortOrNullSectionsAreRefused) {
  std::vector<uint8_t> bytes = SaveSection();
  EXPECT_EQ(g_MonitorMgr.Load(bytes.data(), bytes.data() + bytes.size() - 1), nullptr);
  EXPECT_EQ(g_MonitorMgr.Load(nullptr, nullptr), nullptr);
  EXPECT_EQ(g_MonitorMgr.Save(nullptr, nullptr), nullptr);
  // One byte too few must make Save refuse rather than write past the end.
  std::vector<uint8_t> small(CMonitorMgr::kSectionSize - 1);
  EXPECT_EQ(g_MonitorMgr.Save(small.data(), small.data() + small.size()), nullptr);
  PutFloat(bytes, kBonusBlock + kTimerAt + 4, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(LoadSection(bytes)) << "a non-finite controller value";
}

TEST_F(MonitorLoadTest, ASectionSavedWithTheCasingLoadsWithoutItUnlessDamaged) {
  g_MonitorMgr.Post(Request(1));
  MonitorFrame();
  const int32_t state = Monitor(1)->GetState();
  std::vector<uint8_t> bytes = SaveSection();
  g_LayoutMgr.Term();
  ASSERT_TRUE(LoadSection(bytes)) << "the layout has lost its casing since the save";
  EXPECT_EQ(Monitor(1)->GetState(), state);
  // Without the casing no sprite would take the controller values, yet they are still checked, so
  // a section does not pass merely because its layout is gone.
  PutFloat(bytes, kBonusBlock + kTimerAt + 4, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(LoadSection(bytes)) << "a non-finite controller value";
}

}  // namespace
