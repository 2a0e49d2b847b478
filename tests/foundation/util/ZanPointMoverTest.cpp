/*
 * Checks a point that moves toward its target by speed times elapsed milliseconds, and the 40-byte
 * record that stores it. Update gets the current reading as an argument and compares it with
 * m_nLastUpdate, which it then replaces. The movement tests take their readings from a fake clock;
 * the record tests need none.
 */
#include "foundation/util/ZanPointMover.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>

#include "platform/win32/Clock.h"
#include "platform/win32/FakeClock.h"

namespace {

class ZanPointMoverTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The fake clock has to be active and set before timeGetTime is read below.
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(10000);
    m_Mover.m_fTargetX = 6.0f;
    m_Mover.m_fTargetY = 8.0f;
    // Units per millisecond: the 10 units to the target take 1000 ms.
    m_Mover.m_fSpeed = 0.01f;
    m_Mover.m_nLastUpdate = timeGetTime();
  }
  void TearDown() override { ResetClockForTests(); }

  CFakeClock m_Clock;
  ZanPointMover m_Mover;
};

struct MoveCase {
  uint32_t elapsedMs;
  float arrival;
  bool arrived;
  float x;
  float y;
};

// The point starts 10 units from its target (0,0 -> 6,8).
TEST_F(ZanPointMoverTest, StepsTable) {
  const MoveCase cases[] = {
      {500, 0.0f, false, 3.0f, 4.0f},
      {2000, 0.0f, true, 6.0f, 8.0f},
      {1000, 0.0f, false, 6.0f, 8.0f},
      {0, 0.0f, false, 0.0f, 0.0f},
      // Within the arrival distance nothing moves.
      {500, 10.5f, true, 0.0f, 0.0f},
      {500, 10.0f, false, 3.0f, 4.0f},
  };
  for (const auto& c : cases) {
    m_Mover.m_fX = 0.0f;
    m_Mover.m_fY = 0.0f;
    m_Mover.m_nLastUpdate = timeGetTime();
    // The mover keeps a pointer, so the value must outlive the Update call.
    m_Mover.m_pArrivalDistance = &c.arrival;
    m_Clock.Advance(c.elapsedMs);
    EXPECT_EQ(m_Mover.Update(timeGetTime()), c.arrived) << c.elapsedMs << " ms, " << c.arrival;
    EXPECT_NEAR(m_Mover.m_fX, c.x, 1e-4f);
    EXPECT_NEAR(m_Mover.m_fY, c.y, 1e-4f);
    // The reading is stored even when the point did not move.
    EXPECT_EQ(m_Mover.m_nLastUpdate, timeGetTime());
  }
}

TEST_F(ZanPointMoverTest, NoArrivalDistanceMeansZero) {
  m_Mover.m_pArrivalDistance = nullptr;
  m_Clock.Advance(500);
  EXPECT_FALSE(m_Mover.Update(timeGetTime()));
  EXPECT_NEAR(m_Mover.m_fX, 3.0f, 1e-4f);
}

TEST_F(ZanPointMoverTest, PointOnItsTargetHasArrivedAndStaysFinite) {
  m_Mover.m_fX = m_Mover.m_fTargetX;
  m_Mover.m_fY = m_Mover.m_fTargetY;
  // No time passing at zero distance would be 0/0.
  EXPECT_TRUE(m_Mover.Update(timeGetTime()));
  EXPECT_EQ(m_Mover.m_fX, 6.0f);
  EXPECT_EQ(m_Mover.m_fY, 8.0f);
}

TEST_F(ZanPointMoverTest, ElapsedTimeSurvivesTheTimerWrap) {
  m_Mover.m_nLastUpdate = 0xFFFFFF06u;  // 250 ms before the wrap
  // 250 ms up to the wrap and 256 after it make 506 ms.
  EXPECT_FALSE(m_Mover.Update(0xFFu + 1u));
  EXPECT_NEAR(m_Mover.m_fX, 3.0f * 506.0f / 500.0f, 1e-3f);
}

// The difference counts as signed: -500 ms at 0.01 is a step of -5 units, away from the target.
TEST_F(ZanPointMoverTest, OlderReadingStepsBackward) {
  m_Mover.m_nLastUpdate = timeGetTime() + 500;
  EXPECT_FALSE(m_Mover.Update(timeGetTime()));
  EXPECT_NEAR(m_Mover.m_fX, -3.0f, 1e-4f);
  EXPECT_NEAR(m_Mover.m_fY, -4.0f, 1e-4f);
}

void ExpectBytes(const uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    // The lowest byte comes first, whatever the byte order of the host.
    EXPECT_EQ(at[i], static_cast<uint8_t>(value >> (8 * i))) << "byte " << i;
  }
}

TEST(ZanPointMoverRecord, SaveIsByteExact) {
  ZanPointMover mover;
  mover.m_fSpeed = 0.25f;
  mover.m_nLastUpdate = 0x11223344u;
  mover.m_nOwnerValue1 = 0x01020304;
  mover.m_nOwnerValue2 = -2;
  mover.m_nOwnerValue3 = 0x0A0B0C0D;
  mover.m_fX = 1.5f;
  mover.m_fY = -2.0f;
  mover.m_fTargetX = 100.0f;
  mover.m_fTargetY = 3.25f;
  mover.m_bArrived = true;
  // One byte longer than the record, to catch a write past its end.
  std::array<uint8_t, 41> record;
  record.fill(0xEE);
  ASSERT_EQ(mover.Save(record.data(), 40), record.data() + 40);
  // Fields are packed without alignment. These nine take 36 bytes, and the four zero bytes checked
  // below fill the other 4.
  const std::array<std::pair<size_t, uint32_t>, 9> fields = {{
      {1, std::bit_cast<uint32_t>(0.25f)},
      {5, 0x11223344u},
      {9, 0x01020304u},
      {13, 0xFFFFFFFEu},
      {17, 0x0A0B0C0Du},
      {23, std::bit_cast<uint32_t>(1.5f)},
      {27, std::bit_cast<uint32_t>(-2.0f)},
      {32, std::bit_cast<uint32_t>(100.0f)},
      {36, std::bit_cast<uint32_t>(3.25f)},
  }};
  for (const auto& [offset, value] : fields) {
    SCOPED_TRACE(offset);
    ExpectBytes(record.data() + offset, value);
  }
  for (size_t zero : {0u, 21u, 22u, 31u}) {
    EXPECT_EQ(record[zero], 0) << "offset " << zero;
  }
  EXPECT_EQ(record[40], 0xEE) << "written past the record";

  ZanPointMover loaded;
  // Set beforehand to show that Load clears the arrived flag, which was true when saved, and
  // leaves the arrival distance pointer alone.
  loaded.m_bArrived = true;
  const float arrival = 2.0f;
  loaded.m_pArrivalDistance = &arrival;
  ASSERT_EQ(loaded.Load(record.data(), 40), record.data() + 40);
  EXPECT_EQ(loaded.m_fSpeed, 0.25f);
  EXPECT_EQ(loaded.m_nLastUpdate, 0x11223344u);
  EXPECT_EQ(loaded.m_nOwnerValue1, 0x01020304);
  EXPECT_EQ(loaded.m_nOwnerValue2, -2);
  EXPECT_EQ(loaded.m_nOwnerValue3, 0x0A0B0C0D);
  EXPECT_EQ(loaded.m_fX, 1.5f);
  EXPECT_EQ(loaded.m_fY, -2.0f);
  EXPECT_EQ(loaded.m_fTargetX, 100.0f);
  EXPECT_EQ(loaded.m_fTargetY, 3.25f);
  EXPECT_FALSE(loaded.m_bArrived);
  EXPECT_EQ(loaded.m_pArrivalDistance, &arrival);
}

TEST(ZanPointMoverRecord, ShortOrNullBuffersAreRefused) {
  ZanPointMover mover;
  mover.m_fX = 7.0f;
  std::array<uint8_t, 40> record{};
  EXPECT_EQ(mover.Save(nullptr, 40), nullptr);
  EXPECT_EQ(mover.Save(record.data(), 39), nullptr);
  EXPECT_EQ(mover.Load(nullptr, 40), nullptr);
  EXPECT_EQ(mover.Load(record.data(), 39), nullptr);
  EXPECT_EQ(mover.m_fX, 7.0f);
}

}  // namespace
