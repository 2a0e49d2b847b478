/*
 * Checks that the powerup manager's 76-byte save section survives a round trip and that bytes it
 * could not have written are refused. The fixture plays a short game and keeps its section in
 * m_Saved; the tests then cut or overwrite those bytes and load them. Load returns the position
 * after the section, or null on failure, and a failed load leaves the manager switched off instead
 * of keeping its former state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/powerup/PowerupFixture.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

// Byte offsets of the saved fields: the flag, then TIME, SINGLE and PROFIT, six ints each.
constexpr size_t kEnabled = 0;
// The last int of the section is FieldOf(kProfitRecord, kRemaining) = 4 + 24 * 2 + 4 * 5 = 72,
// which ends at byte 76.
size_t FieldOf(int32_t record, int32_t field) {
  return 4 + 24 * static_cast<size_t>(record) + 4 * static_cast<size_t>(field);
}
enum Field : int32_t { kKind = 0, kCount, kLevel, kAmount, kDuration, kRemaining };
// Positions in the section, not powerup kinds: TIME is saved first although its kind is 2, and
// SINGLE second although its kind is 1.
enum Record : int32_t { kTimeRecord = 0, kSingleRecord, kProfitRecord };

std::vector<uint8_t> SaveSection() {
  std::vector<uint8_t> bytes(CPowerupMgr::kSavedSize);
  EXPECT_EQ(g_PowerupMgr.Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  return bytes;
}

void Poke(std::vector<uint8_t>* bytes, size_t offset, int32_t value) {
  std::memcpy(bytes->data() + offset, &value, sizeof(value));
}

void ExpectReset() {
  EXPECT_FALSE(g_PowerupMgr.IsEnabled());
  EXPECT_EQ(g_PowerupMgr.GetPowerup(CPowerup::kTime), nullptr);
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 1);
}

// A game with powerups bought and PROFIT running: TIME 3 owned, SINGLE 1, PROFIT 1 with 12 s left.
class PowerupSave : public PowerupTest {
protected:
  void SetUp() override {
    PowerupTest::SetUp();
    Dock({"3000", "0000"});
    Record(CPowerup::kTime).m_nCount = 3;
    Record(CPowerup::kSingle).m_nCount = 1;
    Record(CPowerup::kProfit).m_nCount = 2;
    ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kProfit)));
    // 1125 frames of 16 ms use up 18000 of PROFIT's 30000 ms, leaving 12000. The use itself took
    // the second PROFIT from the stock.
    for (int32_t i = 0; i < 1125; ++i) {
      Frame();
    }
    m_Saved = SaveSection();
  }

  std::vector<uint8_t> m_Saved;
};

TEST_F(PowerupSave, ASecondSaveGivesTheSameBytes) {
  ASSERT_EQ(m_Saved.size(), 76u);
  g_PowerupMgr.Term();
  ASSERT_EQ(g_PowerupMgr.Load(m_Saved.data(), m_Saved.data() + m_Saved.size()),
            m_Saved.data() + m_Saved.size());
  EXPECT_EQ(SaveSection(), m_Saved);
  EXPECT_EQ(Record(CPowerup::kProfit).m_nRemaining, 12000);
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 2) << "the loaded multiplier reaches scoring";
  g_Player.AddTokens(150);
  // The price is not among the six saved fields, so Load has to set it again; otherwise this
  // purchase would not take exactly 150.
  EXPECT_TRUE(g_PowerupMgr.Buy(CPowerup::kTime)) << "the price comes back with the load";
  EXPECT_EQ(g_Player.GetTokens(), 0);
}

TEST_F(PowerupSave, AnOffManagerSavesAndLoadsEmpty) {
  g_PowerupMgr.Term();
  std::vector<uint8_t> off = SaveSection();
  EXPECT_EQ(off, std::vector<uint8_t>(76, 0));
  // Switched on first, so that the reset seen afterwards must come from loading the zeros. That
  // load counts as a success.
  g_PowerupMgr.Init();
  ASSERT_NE(g_PowerupMgr.Load(off.data(), off.data() + off.size()), nullptr);
  ExpectReset();
}

TEST_F(PowerupSave, EveryShorterPrefixFailsAndLeavesTheManagerReset) {
  for (size_t size = 0; size < m_Saved.size(); ++size) {
    // Switched on again for each size, so that every failed load has a state of its own to reset.
    g_PowerupMgr.Init();
    // A buffer of exactly the prefix: a read past its end is an overrun the sanitizer reports.
    std::vector<uint8_t> prefix(m_Saved.begin(), m_Saved.begin() + static_cast<ptrdiff_t>(size));
    // An empty vector may give a null data pointer, so size 0 borrows a valid address with no
    // bytes behind it.
    const uint8_t* data = prefix.empty() ? m_Saved.data() : prefix.data();
    EXPECT_EQ(g_PowerupMgr.Load(data, data + size), nullptr) << size;
    ExpectReset();
  }
}

struct DamageCase {
  const char* name;
  size_t nOffset;
  int32_t nValue;
};

class PowerupDamage : public PowerupSave, public testing::WithParamInterface<DamageCase> {};

TEST_P(PowerupDamage, RecordsTheGameCannotWriteAreRefused) {
  const DamageCase& c = GetParam();
  Poke(&m_Saved, c.nOffset, c.nValue);
  LogCapture log;
  EXPECT_EQ(g_PowerupMgr.Load(m_Saved.data(), m_Saved.data() + m_Saved.size()), nullptr);
  ExpectReset();
  EXPECT_NE(log.Text().find("g_PowerupMgr"), std::string::npos);
}

// Each case changes one int and leaves the rest valid, so each rule is tested by itself. Amounts
// must fit the level: TIME was saved at level 1 with 30, and 45 belongs to level 2. The duration
// is in seconds but the time left in ms, so 30 allows up to 30000 and 30001 is refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, PowerupDamage,
    testing::Values(
        DamageCase{"off with records", kEnabled, 0},
        DamageCase{"time slot holding profit", FieldOf(kTimeRecord, kKind), CPowerup::kProfit},
        DamageCase{"empty kind while on", FieldOf(kSingleRecord, kKind), 0},
        DamageCase{"kind 4", FieldOf(kProfitRecord, kKind), 4},
        DamageCase{"count 100", FieldOf(kTimeRecord, kCount), 100},
        DamageCase{"count -1", FieldOf(kSingleRecord, kCount), -1},
        DamageCase{"level 0", FieldOf(kTimeRecord, kLevel), 0},
        DamageCase{"level 6", FieldOf(kProfitRecord, kLevel), 6},
        DamageCase{"single at level 2", FieldOf(kSingleRecord, kLevel), 2},
        DamageCase{"time amount not its level's", FieldOf(kTimeRecord, kAmount), 45},
        DamageCase{"profit amount not its level's", FieldOf(kProfitRecord, kAmount), 99},
        DamageCase{"profit duration 31", FieldOf(kProfitRecord, kDuration), 31},
        DamageCase{"time with a duration", FieldOf(kTimeRecord, kDuration), 30},
        DamageCase{"remaining past the duration", FieldOf(kProfitRecord, kRemaining), 30001},
        DamageCase{"remaining below 0", FieldOf(kProfitRecord, kRemaining), -1},
        DamageCase{"time with time left", FieldOf(kTimeRecord, kRemaining), 1}),
    ZanNameFromLabel());

// The highest accepted values, one step below the refused 100 and 30001.
TEST_F(PowerupSave, AFullStackAndAFullTimerLoad) {
  Poke(&m_Saved, FieldOf(kTimeRecord, kCount), 99);
  Poke(&m_Saved, FieldOf(kProfitRecord, kRemaining), 30000);
  Poke(&m_Saved, kEnabled, 7);
  ASSERT_NE(g_PowerupMgr.Load(m_Saved.data(), m_Saved.data() + m_Saved.size()), nullptr);
  EXPECT_EQ(Record(CPowerup::kTime).m_nCount, 99);
  EXPECT_TRUE(g_PowerupMgr.IsEnabled()) << "a flag reads as non-zero";
}

}  // namespace
