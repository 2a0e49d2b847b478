/*
 * Checks how the belt, the piece colours and the grabber load their saved sections from good, cut
 * and altered bytes. The fixture plays a level until pieces ride the belt and one is in the hand;
 * the tests then save from the global managers, change bytes with PutInt and load back into the
 * same running level. The belt and colour sections refuse bad values and end up reset, while the
 * grabber accepts an unusable piece id and comes back with an empty hand.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/piece/PieceMgr.h"
#include "support/PlaySim.h"
#include "support/TestNames.h"

namespace {

template <class Save>
std::vector<uint8_t> Saved(Save save) {
  // A roomy buffer, cut to the end that Save returns. A null end gives an empty vector.
  std::vector<uint8_t> bytes(4096);
  uint8_t* end = save(bytes.data(), bytes.data() + bytes.size());
  bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
  return bytes;
}

std::vector<uint8_t> BeltBytes() {
  return Saved([](uint8_t* p, uint8_t* e) { return g_PieceBeltMgr.Save(p, e); });
}
std::vector<uint8_t> ColourBytes() {
  return Saved([](uint8_t* p, uint8_t* e) { return g_PieceColors.Save(p, e); });
}
std::vector<uint8_t> GrabberBytes() {
  return Saved([](uint8_t* p, uint8_t* e) { return g_PieceGrabber.Save(p, e); });
}

void PutInt(std::vector<uint8_t>* bytes, size_t offset, int32_t value) {
  // Shifting the unsigned copy gives the same low-byte-first order for negative values as well: -1
  // becomes four bytes of 0xFF.
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) {
    (*bytes)[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

// A Delivery belt with a few pieces, one of them in the hand.
class BeltSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before the level starts, so that the speed buttons exist at level 3.
    g_FeatureMgr.SetUnlockLevel(CPieceBeltMgr::kSpeedButtonsUnlock, 1);
    m_Sim.StartLevel(kPlayModeDelivery, 3, 7);
    m_Sim.Run(150, {});
    // Moves the speed off step 0, so a reset back to 0 can be seen.
    g_PieceBeltMgr.SpeedUp();
    // One piece goes to the hand below, which leaves at least two on the belt; the tests that
    // alter the second entry need both.
    ASSERT_GE(g_PieceBeltMgr.GetEntries().size(), 3u);
    const CPieceInst* first = g_PieceBeltMgr.GetEntries().front().m_pPiece;
    m_Sim.Frame({{0, SimInput::Kind::LeftClick, static_cast<int32_t>(first->m_fX),
                  static_cast<int32_t>(first->m_fY), 0}});
    ASSERT_TRUE(g_PieceGrabber.IsHolding());
  }

  PlaySim m_Sim;
};

TEST_F(BeltSaveTest, EachSectionSavesTheSameBytesAfterItsLoad) {
  const std::vector<uint8_t> belt = BeltBytes();
  const std::vector<uint8_t> colours = ColourBytes();
  const std::vector<uint8_t> grabber = GrabberBytes();
  ASSERT_EQ(belt.size(), CPieceBeltMgr::kHeaderSize +
                             CPieceBeltMgr::kEntrySize * g_PieceBeltMgr.GetEntries().size());
  ASSERT_EQ(colours.size(), CPieceColors::kSectionSize);
  ASSERT_EQ(grabber.size(), CPieceGrabber::kSectionSize);
  EXPECT_EQ(g_PieceBeltMgr.Load(belt.data(), belt.data() + belt.size()), belt.data() + belt.size());
  EXPECT_EQ(g_PieceColors.Load(colours.data(), colours.data() + colours.size()),
            colours.data() + colours.size());
  EXPECT_EQ(g_PieceGrabber.Load(grabber.data(), grabber.data() + grabber.size()),
            grabber.data() + grabber.size());
  EXPECT_EQ(BeltBytes(), belt);
  EXPECT_EQ(ColourBytes(), colours);
  EXPECT_EQ(GrabberBytes(), grabber);
  EXPECT_TRUE(g_PieceGrabber.IsHolding());
  EXPECT_TRUE(g_PieceBeltMgr.AreButtonsCreated());
}

TEST_F(BeltSaveTest, EveryShorterPrefixFailsAndLeavesTheManagerReset) {
  // All three are saved before the first failed load, since a failed load resets its manager and
  // the state to save would be gone.
  const std::vector<uint8_t> belt = BeltBytes();
  const std::vector<uint8_t> colours = ColourBytes();
  const std::vector<uint8_t> grabber = GrabberBytes();
  for (size_t size = 0; size < belt.size(); ++size) {
    // An exact copy on the heap, so a read past its end is caught.
    std::vector<uint8_t> prefix(belt.begin(), belt.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(g_PieceBeltMgr.Load(prefix.data(), prefix.data() + size), nullptr) << size;
    EXPECT_TRUE(g_PieceBeltMgr.GetEntries().empty()) << size;
    EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), 0) << size;
  }
  for (size_t size = 0; size < colours.size(); ++size) {
    std::vector<uint8_t> prefix(colours.begin(),
                                colours.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(g_PieceColors.Load(prefix.data(), prefix.data() + size), nullptr) << size;
    // Zero is not a colour that Load accepts, so it marks the reset state.
    EXPECT_EQ(g_PieceColors.GetColour(0), 0) << size;
  }
  for (size_t size = 0; size < grabber.size(); ++size) {
    std::vector<uint8_t> prefix(grabber.begin(),
                                grabber.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(g_PieceGrabber.Load(prefix.data(), prefix.data() + size), nullptr) << size;
    EXPECT_FALSE(g_PieceGrabber.IsHolding()) << size;
  }
}

struct SpeedCase {
  const char* name;
  float saved;
  int32_t steps;
};

class BeltSpeedLoadTest : public BeltSaveTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BeltSpeedLoadTest, TheSavedSpeedIsTakenAsTheNearestWholeStep) {
  std::vector<uint8_t> belt = BeltBytes();
  // The speed is a float at offset 4, so its bit pattern is written, not its value converted to
  // int.
  PutInt(&belt, 4, std::bit_cast<int32_t>(GetParam().saved));
  ASSERT_NE(g_PieceBeltMgr.Load(belt.data(), belt.data() + belt.size()), nullptr);
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), GetParam().steps);
}

// A step is 0.02. A saved 0.06 is step 3, even when slightly off, and 0.1 would be step 5 but
// stops at the upper end, 4. Values far below stop at -3, and one that is not a number counts as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Speeds, BeltSpeedLoadTest,
    ::testing::Values(SpeedCase{"Tenth", 0.1f, 4}, SpeedCase{"Tiny", 1e-9f, 0},
                      SpeedCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0},
                      SpeedCase{"FarBelow", -5.0f, -3},
                      SpeedCase{"Infinite", std::numeric_limits<float>::infinity(), 4},
                      SpeedCase{"DriftedStep", 0.0600001f, 3}),
    ZanNameFromLabel());

struct DamageCase {
  const char* name;
  int section;  // 0 belt, 1 colours
  size_t offset;
  int32_t value;
};

class BeltDamageTest : public BeltSaveTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BeltDamageTest, ADamagedValueIsRefusedAndLeavesTheManagerReset) {
  const DamageCase& c = GetParam();
  std::vector<uint8_t> bytes = c.section == 0 ? BeltBytes() : ColourBytes();
  PutInt(&bytes, c.offset, c.value);
  if (c.section == 0) {
    EXPECT_EQ(g_PieceBeltMgr.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
    EXPECT_TRUE(g_PieceBeltMgr.GetEntries().empty());
  } else {
    EXPECT_EQ(g_PieceColors.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
    EXPECT_EQ(g_PieceColors.GetColour(0), 0);
  }
}

// In the belt section the count is at 16 and the entries follow from 20, eight bytes apart, each
// starting with its piece id; 28 is thus the second entry's id. A count of 1000 would need 8000
// bytes of entries, more than the section holds.
INSTANTIATE_TEST_SUITE_P(Values, BeltDamageTest,
                         ::testing::Values(DamageCase{"CountTooLarge", 0, 16, 1000},
                                           DamageCase{"CountNegative", 0, 16, -1},
                                           DamageCase{"MissingPiece", 0, 20, 99999},
                                           DamageCase{"PieceIdZero", 0, 28, 0},
                                           DamageCase{"ColourZero", 1, 0, 0},
                                           DamageCase{"ColourSeven", 1, 16, 7}),
                         ZanNameFromLabel());

TEST_F(BeltSaveTest, ARepeatedPieceIsRefused) {
  std::vector<uint8_t> belt = BeltBytes();
  const int32_t first = g_PieceBeltMgr.GetEntries().front().m_nPieceId;
  // Gives the second entry the first one's id, so the same piece would ride the belt twice.
  PutInt(&belt, 28, first);
  EXPECT_EQ(g_PieceBeltMgr.Load(belt.data(), belt.data() + belt.size()), nullptr);
}

TEST_F(BeltSaveTest, AHeldPieceThatRidesTheBeltLeavesTheHandEmpty) {
  std::vector<uint8_t> grabber = GrabberBytes();
  // Offset 4 holds the held piece's id and offset 20 the touch flag. The load itself succeeds;
  // only the hand is emptied, as a piece cannot be held and ride the belt at once.
  PutInt(&grabber, 4, g_PieceBeltMgr.GetEntries().front().m_nPieceId);
  PutInt(&grabber, 20, 1);
  ASSERT_NE(g_PieceGrabber.Load(grabber.data(), grabber.data() + grabber.size()), nullptr);
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  EXPECT_FALSE(g_PieceGrabber.IsTouchHeld()) << "no touch mode without a piece";
  // An id that matches no piece is treated alike, with the touch flag still set in the bytes.
  PutInt(&grabber, 4, 424242);
  ASSERT_NE(g_PieceGrabber.Load(grabber.data(), grabber.data() + grabber.size()), nullptr);
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  EXPECT_EQ(g_PieceGrabber.GetHeldMs(), 0);
}

}  // namespace
