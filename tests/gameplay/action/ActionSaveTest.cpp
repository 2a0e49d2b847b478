/*
 * Checks the queue's saved form: its byte layout, the round trip through Save and Load, and the
 * refusal of short data. Both calls return the position just past the bytes they used, or null on
 * failure, and a failed Load leaves an empty table instead of the old one. IsClear judges the
 * emptied table, and IntAt reads single fields out of the saved bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/action/ActionFixture.h"
#include "gameplay/save/SaveSections.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The buffer is exactly the saved size, so the returned end must equal the buffer's end.
Bytes Saved() {
  Bytes bytes(CActionMgr::kSavedSize);
  EXPECT_EQ(g_ActionMgr.Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  return bytes;
}

int32_t IntAt(const Bytes& bytes, size_t offset) {
  // The top byte is widened to unsigned before its shift, as a value of 128 or more would not fit
  // in a signed int after moving up 24 bits.
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

bool IsClear() {
  for (size_t i = 0; i < CActionMgr::kCapacity; ++i) {
    const QueuedAction& record = g_ActionMgr.At(i);
    if (record.nType != 0 || record.dwDelay != 0 || record.nParam1 != 0) {
      return false;
    }
  }
  return true;
}

TEST_F(ActionTest, SaveWritesSixIntsPerRecordInTableOrder) {
  g_ActionMgr.Add(CActionMgr::kShowItem, 12, -3, 700);
  g_ActionMgr.Slot(4095) = {CActionMgr::kSound, 9, 0, 0, 123456, 0};
  const Bytes bytes = Saved();
  EXPECT_EQ(bytes.size(), 98304u);
  // Offsets within a record: type at 0, the parameters at 4 and 8, the fire time at 16 and the
  // delay at 20. The next record starts at 24, so 4096 records fill 98304 bytes.
  EXPECT_EQ(IntAt(bytes, 0), CActionMgr::kShowItem);
  EXPECT_EQ(IntAt(bytes, 4), 12);
  EXPECT_EQ(IntAt(bytes, 8), -3);
  EXPECT_EQ(IntAt(bytes, 12), 0);
  EXPECT_EQ(IntAt(bytes, 16), 0);
  EXPECT_EQ(IntAt(bytes, 20), 700);
  EXPECT_EQ(IntAt(bytes, 24), 0);
  EXPECT_EQ(IntAt(bytes, 4095 * 24), CActionMgr::kSound);
  EXPECT_EQ(IntAt(bytes, 4095 * 24 + 16), 123456);
  Bytes small(CActionMgr::kSavedSize - 1);
  EXPECT_EQ(g_ActionMgr.Save(small.data(), small.data() + small.size()), nullptr);
  EXPECT_EQ(g_ActionMgr.Save(nullptr, nullptr), nullptr);
}

TEST_F(ActionTest, ALoadedQueueResumesEachRemainingDelay) {
  g_ActionMgr.Add(CActionMgr::kSound, 6, 0, 100);
  g_ActionMgr.Add(CActionMgr::kSound, 7, 0, 40);
  g_ActionMgr.Add(CActionMgr::kSound, 8, 0, 300);
  Frame();
  Frame();
  const Bytes bytes = Saved();
  g_ActionMgr.Clear();
  g_ActionMgr.Add(CActionMgr::kHideItem, 1, 0, 5);
  ASSERT_EQ(g_ActionMgr.Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  EXPECT_FALSE(g_ActionMgr.IsTypeQueued(CActionMgr::kHideItem)) << "a load starts clear";
  // Two frames took 32 ms off each delay, and the remainder is what was saved: 100 became 68, 40
  // became 8 and 300 became 268. They run out on frames 1, 5 and 17, at 16, 80 and 272 ms.
  EXPECT_EQ(g_ActionMgr.At(0).dwDelay, 68u);
  EXPECT_EQ(g_ActionMgr.At(1).dwDelay, 8u);
  EXPECT_EQ(g_ActionMgr.At(2).dwDelay, 268u);
  std::vector<int32_t> firedAt;
  for (int32_t frame = 1; frame <= 20; ++frame) {
    const size_t before = m_Cues.Names().size();
    Frame();
    if (m_Cues.Names().size() != before) {
      firedAt.push_back(frame);
    }
  }
  EXPECT_EQ(firedAt, (std::vector<int32_t>{1, 5, 17}));
  EXPECT_EQ(m_Cues.Names(),
            (std::vector<std::string>{"GAME_PIECES_CARGOBONUS", "GAME_PIECES_COMPARTMENTBONUS",
                                      "GAME_PIECES_SPECIALBONUS"}));
}

// Every byte of a saved table means something: a table of arbitrary bytes (every field's sign
// and high byte used) loads and saves back the very same bytes, each field read little-endian.
TEST_F(ActionTest, ALoadedTableSavesBackTheSameBytes) {
  // Four bytes more than a table, to show that Load stops at the table's end and returns that
  // position, not the buffer's.
  Bytes bytes(CActionMgr::kSavedSize + 4);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The odd factor runs through all 256 byte values in every block of 256, and the block term
    // shifts the pattern from one block to the next.
    bytes[i] = static_cast<uint8_t>(i * 151 + (i >> 8) * 7 + 3);
  }
  ASSERT_EQ(g_ActionMgr.Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + CActionMgr::kSavedSize);
  const QueuedAction& last = g_ActionMgr.At(CActionMgr::kCapacity - 1);
  const size_t lastAt = (CActionMgr::kCapacity - 1) * 24;
  EXPECT_EQ(last.nType, IntAt(bytes, lastAt));
  EXPECT_EQ(last.nParam2, IntAt(bytes, lastAt + 8));
  EXPECT_EQ(last.dwDelay, static_cast<uint32_t>(IntAt(bytes, lastAt + 20)));
  bytes.resize(CActionMgr::kSavedSize);
  EXPECT_EQ(Saved(), bytes);
}

TEST_F(ActionTest, EveryShorterPrefixIsRefused) {
  g_ActionMgr.Add(CActionMgr::kSound, 6, 0, 100);
  const Bytes bytes = Saved();
  for (size_t size = 0; size < bytes.size(); ++size) {
    ASSERT_EQ(g_ActionMgr.Load(bytes.data(), bytes.data() + size), nullptr) << size;
  }
  EXPECT_TRUE(IsClear());
  EXPECT_EQ(g_ActionMgr.Load(nullptr, nullptr), nullptr);
}

TEST_F(ActionTest, AFailedLoadLeavesTheTableClear) {
  for (const size_t size : {size_t{0}, size_t{24}, CActionMgr::kSavedSize - 1}) {
    // Queued anew for each size, so the table has something to lose before the load fails.
    g_ActionMgr.Add(CActionMgr::kShowItem, 3, 0, 1000);
    const Bytes bytes(CActionMgr::kSavedSize, 0x11);
    EXPECT_EQ(g_ActionMgr.Load(bytes.data(), bytes.data() + size), nullptr);
    EXPECT_TRUE(IsClear()) << size;
  }
}

TEST_F(ActionTest, TheSaveStreamsActionSectionIsTheQueue) {
  CSaveSectionLink* section = g_SaveSectionLinks[static_cast<size_t>(SaveSection::ActionMgr)];
  ASSERT_NE(section, nullptr);
  g_ActionMgr.Add(CActionMgr::kSound, 10, 0, 77);
  Bytes bytes(CActionMgr::kSavedSize + 8);
  EXPECT_EQ(section->Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + CActionMgr::kSavedSize);
  g_ActionMgr.Clear();
  EXPECT_EQ(section->Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + CActionMgr::kSavedSize);
  EXPECT_EQ(g_ActionMgr.At(0).dwDelay, 77u);
  EXPECT_EQ(section->Load(bytes.data(), bytes.data() + CActionMgr::kSavedSize - 1), nullptr);
  EXPECT_TRUE(IsClear());
}

}  // namespace
