/*
 * Checks the byte layout in which a talker is saved and loaded, and the text cutting it depends
 * on. SaveOf turns a talker into its exact bytes; tests patch those at fixed offsets, load them
 * into a second talker and compare what that one saves. The section is a 775-byte block and two
 * headers, each starting with a bubble count. Timers follow the global clocks, which the fixture
 * zeroes after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/talker/TextCut.h"
#include "presentation/talker/TalkMgr.h"
#include "presentation/talker/Talker.h"

namespace {

constexpr size_t kSection = 3143;
// Both headers are equally long: the second begins at 775 + 1184 = 1959, and another 1184 bytes
// end the section at 3143.
constexpr size_t kSecondHeader = 775 + 1184;

using Bytes = std::vector<uint8_t>;

Bytes SaveOf(CTalker& talker) {
  // The 16 spare bytes let too long a save show up as a larger result, and the 0xEE fill exposes a
  // byte that Save skips.
  Bytes bytes(kSection + 16, 0xEE);
  uint8_t* end = talker.Save(bytes.data(), bytes.data() + bytes.size());
  EXPECT_NE(end, nullptr);
  bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
  return bytes;
}

class TalkerTest : public ::testing::Test {
protected:
  void TearDown() override {
    g_dwGameTime = 0;
    g_dwFrameTime = 0;
  }
  CTalker m_Talker;
};

TEST_F(TalkerTest, TenSecondsOfPlaySaveTheSectionWithBothTimersAtTenThousand) {
  g_dwFrameTime = 16;
  for (int frame = 0; frame < 625; ++frame) {
    // 625 frames of 16 ms make exactly 10000 ms, the value both timers must hold.
    g_dwGameTime += g_dwFrameTime;
    m_Talker.Update();
  }
  const Bytes bytes = SaveOf(m_Talker);
  ASSERT_EQ(bytes.size(), kSection);
  Bytes expected(kSection, 0);
  ZanStoreLe32(&expected[12], 10000);
  ZanStoreLe32(&expected[16], 10000);
  ZanStoreLe32(&expected[775 + 4], 0xFFFFFFFFu);
  ZanStoreLe32(&expected[kSecondHeader + 4], 0xFFFFFFFFu);
  EXPECT_EQ(bytes, expected);
}

TEST_F(TalkerTest, TheSpeechCommandFindsNothingToStartAndChangesNothing) {
  g_dwGameTime = 5000;
  const Bytes before = SaveOf(m_Talker);
  EXPECT_FALSE(m_Talker.StartSpeech());
  EXPECT_FALSE(m_Talker.IsSpeaking());
  EXPECT_EQ(m_Talker.Hurry(), 0u);
  EXPECT_EQ(SaveOf(m_Talker), before);
}

TEST_F(TalkerTest, ASavedSectionLoadsAndSavesAlike) {
  Bytes bytes = SaveOf(m_Talker);
  ZanStoreLe32(&bytes[4], 1);
  std::memcpy(&bytes[24], "greetings", 9);
  // Any nonzero flag loads as true and is saved as 1, so this 7 is replaced by 1 before the
  // comparison.
  ZanStoreLe32(&bytes[152], 7);
  std::memcpy(&bytes[253], "Hello there", 11);
  ZanStoreLe32(&bytes[771], -3);
  CTalker loaded;
  ASSERT_EQ(loaded.Load(bytes.data(), bytes.data() + bytes.size()), bytes.data() + kSection);
  Bytes again = SaveOf(loaded);
  ZanStoreLe32(&bytes[152], 1);
  EXPECT_EQ(again, bytes) << "a flag reads back as 1";
}

TEST_F(TalkerTest, NullAndShortBuffersAreRefusedWithoutOverrun) {
  EXPECT_EQ(m_Talker.Save(nullptr, nullptr), nullptr);
  EXPECT_EQ(m_Talker.Load(nullptr, nullptr), nullptr);
  const Bytes bytes = SaveOf(m_Talker);
  // The sizes end before the first field is complete, one byte short of the first block, one byte
  // into the first header, and one byte short of the whole.
  for (const size_t size : {size_t{0}, size_t{3}, size_t{774}, size_t{776}, kSection - 1}) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
    CTalker talker;
    EXPECT_EQ(talker.Load(cut.data(), cut.data() + cut.size()), nullptr) << size;
    Bytes room(size);
    EXPECT_EQ(talker.Save(room.data(), room.data() + room.size()), nullptr) << size;
  }
}

TEST_F(TalkerTest, ABubbleCountOutsideZeroToFiveIsRefused) {
  for (const int32_t count : {-1, 6, 0x7FFFFFFF}) {
    Bytes bytes = SaveOf(m_Talker);
    // Six zeroed shapes are appended so that a count of 6 cannot fail for want of data; the range
    // check has to refuse it.
    bytes.resize(bytes.size() + 6 * CBubbleMgrBase::kShapeSize, 0);
    ZanStoreLe32(&bytes[775], static_cast<uint32_t>(count));
    CTalker talker;
    EXPECT_EQ(talker.Load(bytes.data(), bytes.data() + bytes.size()), nullptr) << count;
  }
}

TEST_F(TalkerTest, BubbleShapesAreReadAndWrittenAfterTheHeader) {
  Bytes bytes = SaveOf(m_Talker);
  Bytes shape(CBubbleMgrBase::kShapeSize, 0);
  ZanStoreLe32(&shape[0], 12);
  std::memcpy(&shape[24], "GAME_BUBBLES", 12);
  ZanStoreLe32(&shape[152], 2);
  // The second header's shapes come last in the section, so appending one and setting that
  // header's count to 1 is enough.
  bytes.insert(bytes.end(), shape.begin(), shape.end());
  ZanStoreLe32(&bytes[kSecondHeader], 1);
  CTalker talker;
  ASSERT_EQ(talker.Load(bytes.data(), bytes.data() + bytes.size()), bytes.data() + bytes.size());
  Bytes out(bytes.size());
  EXPECT_EQ(talker.Save(out.data(), out.data() + out.size()), out.data() + out.size());
  EXPECT_EQ(out, bytes);
}

TEST_F(TalkerTest, UnterminatedTextsAreTerminatedAndSavedTextsCutAtACharacter) {
  Bytes bytes = SaveOf(m_Talker);
  std::memset(&bytes[168], 'a', 65);
  // 257 two-byte characters fill 514 bytes. The terminator leaves 513, into which only 256 whole
  // characters, 512 bytes, fit.
  for (size_t i = 0; i < 514; i += 2) {
    bytes[253 + i] = static_cast<uint8_t>(0xC3);
    bytes[253 + i + 1] = static_cast<uint8_t>(0xA9);
  }
  CTalker talker;
  ASSERT_NE(talker.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  const Bytes out = SaveOf(talker);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[168])), std::string(64, 'a'));
  EXPECT_EQ(out[168 + 64], 0);
  const std::string line(reinterpret_cast<const char*>(&out[253]));
  EXPECT_EQ(line.size(), 512u) << "the last whole character that leaves room for the end";
  EXPECT_EQ(out[253 + 513], 0);
}

struct CutCase {
  const char* pName;
  std::string text;
  size_t capacity;
  std::string expected;
};

class TextCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCutTest, KeepsWholeCharactersAndTerminates) {
  const CutCase& c = GetParam();
  std::vector<char> buffer(c.capacity, 'x');
  CopyTextCut(buffer.data(), buffer.size(), c.text.data(), c.text.size());
  EXPECT_EQ(std::string(buffer.data()), c.expected);
  for (size_t i = c.expected.size(); i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], 0) << i;
  }
  // A saved text is cut again at every later save: the cut must not move once made.
  std::vector<char> again(c.capacity, 'x');
  CopyTextCut(again.data(), again.size(), buffer.data(), std::strlen(buffer.data()));
  EXPECT_EQ(std::string(again.data()), c.expected);
}

// One byte of the capacity belongs to the terminator, so capacity 4 cannot hold ab plus a two-byte
// character. In the last case both trailing leads must go at once; dropping just the final one
// would leave another for the next cut to remove.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCutTest,
    ::testing::Values(CutCase{"Fits", "abc", 8, "abc"}, CutCase{"CutAscii", "abcdef", 4, "abc"},
                      CutCase{"TwoByteSplit", "ab\xC3\xA9", 4, "ab"},
                      CutCase{"TwoByteWhole", "ab\xC3\xA9", 5, "ab\xC3\xA9"},
                      CutCase{"ThreeByteSplit", "a\xE2\x82\xAC", 4, "a"},
                      CutCase{"FourByteSplit", "\xF0\x9F\x98\x80z", 4, ""},
                      CutCase{"StopsAtItsEnd", std::string("ab\0cd", 5), 8, "ab"},
                      CutCase{"IncompleteLeadsInARow", "a\xFF\xF6", 8, "a"}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(TalkMgrTest, ClearLeavesNoTables) {
  CTalkMgr store;
  store.Clear();
  EXPECT_EQ(store.GetTableCount(), 0u);
}

class TalkerSpritesTest : public GameplayKelTest {};

TEST_F(TalkerSpritesTest, LoadingAPresentTalkerKillsItsSpritesAndMakesNone) {
  RegisterIdle("Idle");
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CSprite* left = dynamics->CreateSpriteByLogicName("Idle", 5901, 0, 0, 1);
  CSprite* right = dynamics->CreateSpriteByLogicName("Idle", 5902, 0, 0, 1);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  CTalker talker;
  Bytes bytes = SaveOf(talker);
  // A first field of 1 marks the talker as present, which makes the load go for the sprites.
  ZanStoreLe32(&bytes[0], 1);
  ASSERT_NE(talker.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  EXPECT_NE(left->m_dwKelFlags & CDynamic::kDeleteMe, 0u);
  EXPECT_NE(right->m_dwKelFlags & CDynamic::kDeleteMe, 0u);
  // Killing only sets the delete flag and no frame runs here, so both sprites are still counted.
  EXPECT_EQ(dynamics->GetCount(), 2) << "no talker logic, so no new sprites";
}

}  // namespace
