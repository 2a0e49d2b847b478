/*
 * Exercises the list of live pieces: creating, finding, purging, measuring, and saving to and
 * loading from bytes. The manager is a global, so the fixture resets it before a test and clears
 * it afterwards, and registers an idle logic without which no piece can be created. The list holds
 * one reference to a piece, and PurgeUnused() drops pieces that nobody else holds. The section
 * tests write a 12-byte header and 44 bytes per piece, then load whole, shortened and miscounted
 * sections.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/piece/PieceMgr.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

class PieceMgrTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    RegisterIdle(CPieceMgr::kLogicName);
    g_PieceMgr.Reset();
  }
  void TearDown() override {
    g_PieceMgr.Clear();
    GameplayKelTest::TearDown();
  }
};

TEST_F(PieceMgrTest, NewPiecesAreNumberedFrom1001WithTheirSprite) {
  CPieceInst* first = g_PieceMgr.CreatePieceInst(kColourBlue, kShapeDouble, 100.0f, 50.0f);
  CPieceInst* second = g_PieceMgr.CreatePieceInst(kColourRed, kShapeQuad, 0.0f, 0.0f);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->m_nId, 1001);
  EXPECT_EQ(second->m_nId, 1002);
  EXPECT_EQ(first->m_nDepth, 3000);
  EXPECT_EQ(first->m_nCargoColumn, -1);
  EXPECT_EQ(first->GetRefCount(), 1) << "the list's reference is the only one";
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->FindSpriteById(CPieceMgr::kSpriteId);
  ASSERT_NE(sprite, nullptr);
  // The sprite's logic carries the piece's id, which is the link from a sprite back to its piece.
  EXPECT_EQ(sprite->m_pLogic->m_nUser, 1001u);
  EXPECT_EQ(g_PieceMgr.FindPieceInst(1002), second);
  EXPECT_EQ(g_PieceMgr.FindPieceInst(0), nullptr);
  // A piece needs both a colour and a shape; if either is the "none" code, nothing is created.
  EXPECT_EQ(g_PieceMgr.CreatePieceInst(kColourNone, kShapeDouble, 0, 0), nullptr);
  EXPECT_EQ(g_PieceMgr.CreatePieceInst(kColourBlue, kShapeNone, 0, 0), nullptr);
}

TEST_F(PieceMgrTest, PurgeFreesWhatOnlyTheListHolds) {
  CPieceInst* kept = g_PieceMgr.CreatePieceInst(kColourBlue, kShapeSingle, 0, 0);
  g_PieceMgr.CreatePieceInst(kColourBlue, kShapeSingle, 0, 0);
  // Raises the count to 2, so the first purge spares this piece and removes only the other. After
  // Release() the list's reference is the last one and the next purge takes it.
  kept->AddRef();
  g_PieceMgr.PurgeUnused();
  EXPECT_EQ(g_PieceMgr.GetInstCount(), 1);
  EXPECT_EQ(g_PieceMgr.FindPieceInst(1001), kept);
  EXPECT_EQ(g_PieceMgr.FindPieceInst(1002), nullptr);
  kept->Release();
  g_PieceMgr.PurgeUnused();
  EXPECT_EQ(g_PieceMgr.GetInstCount(), 0);
}

// Uses no fixture, so the logic is not registered. Creation answers null, yet the instance is
// already in the list: callers cannot take null to mean that the count is unchanged.
TEST(PieceMgrUnbound, NoLogicNoPiece) {
  g_PieceMgr.Reset();
  EXPECT_EQ(g_PieceMgr.CreatePieceInst(kColourBlue, kShapeSingle, 0, 0), nullptr);
  EXPECT_EQ(g_PieceMgr.GetInstCount(), 1) << "left for the purge";
  g_PieceMgr.PurgeUnused();
  EXPECT_EQ(g_PieceMgr.GetInstCount(), 0);
}

TEST_F(PieceMgrTest, SizesRectanglesAndHits) {
  CPieceInst* piece = g_PieceMgr.CreatePieceInst(kColourBlue, kShapeLShape, 100.9f, 50.0f);
  // A cell is 26 pixels: unturned, this shape is 2 cells wide and 3 high, or 52 by 78.
  EXPECT_EQ(piece->GetPixelWidth(), 52);
  EXPECT_EQ(piece->GetPixelHeight(), 78);
  // The rectangle is centred on the position, whose fraction is cut off: 100.9 counts as 100, and
  // 100 - 26 = 74. Right and bottom are inclusive, so right is 74 + 52 - 1 = 125. An argument of 2
  // widens the rectangle by 2 pixels on each side.
  RECT rect = piece->GetRect(0);
  EXPECT_EQ(rect.left, 74);
  EXPECT_EQ(rect.top, 11);
  EXPECT_EQ(rect.right, 125);
  EXPECT_EQ(rect.bottom, 88);
  rect = piece->GetRect(2);
  EXPECT_EQ(rect.left, 72);
  EXPECT_EQ(rect.bottom, 90);
  // A hit reaches beyond the piece's own rectangle: 8 pixels sideways, from 74 - 8 = 66 to 125 + 8
  // = 133, and 6 pixels below, to 88 + 6 = 94.
  EXPECT_TRUE(piece->HitTest(66, 5));
  EXPECT_FALSE(piece->HitTest(65, 5));
  EXPECT_TRUE(piece->HitTest(133, 94));
  EXPECT_FALSE(piece->HitTest(134, 94));
  EXPECT_FALSE(piece->HitTest(133, 95));
  EXPECT_EQ(piece->Rotate(), 1);
  EXPECT_EQ(piece->GetPixelWidth(), 78);
  piece->m_nRotation = 3;
  EXPECT_EQ(piece->Rotate(), 0);
  // Rotate() wraps 3 to 0 but leaves a value outside 0 to 3 as it is, while the size lookup still
  // maps it to a stored rotation.
  piece->m_nRotation = 7;
  EXPECT_EQ(piece->Rotate(), 7);
  EXPECT_EQ(piece->GetPixelWidth(), 78) << "rotation 7 reads as rotation 3";
  EXPECT_EQ(piece->GetShapeValue(), 75);
  g_PieceMgr.Clear();
  EXPECT_EQ(CPieceInst{}.GetPixelWidth(), 0) << "no catalogue";
}

// A saved section: flag, counter, count, then the records.
std::vector<uint8_t> SaveNow() {
  // Sized to the byte, so that a Save() that ends exactly at the buffer's end has written as much
  // as the count calls for.
  std::vector<uint8_t> bytes(CPieceMgr::kHeaderSize +
                             CPieceMgr::kRecordSize *
                                 static_cast<size_t>(g_PieceMgr.GetInstCount()));
  EXPECT_EQ(g_PieceMgr.Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  return bytes;
}

TEST_F(PieceMgrTest, SavedSectionLoadsToTheSameBytes) {
  CPieceInst* a = g_PieceMgr.CreatePieceInst(kColourGreen, kShapeZigZag, 10.5f, -3.25f);
  // These fields are moved away from what a new piece has, so one that is lost in saving or
  // loading would show up in the second save.
  a->m_bShown = true;
  a->m_nRotation = 2;
  a->m_nCargoColumn = 4;
  a->m_nCargoRow = 1;
  CPieceInst* b = g_PieceMgr.CreatePieceInst(kColourSpecial, kShapeBigZag, 0, 0);
  b->m_bHot = true;
  b->m_nDepth = 3007;
  const std::vector<uint8_t> saved = SaveNow();
  EXPECT_EQ(saved.size(), 12u + 2 * 44u);
  std::vector<uint8_t> tooSmall(saved.size() - 1);
  EXPECT_EQ(g_PieceMgr.Save(tooSmall.data(), tooSmall.data() + tooSmall.size()), nullptr);

  g_PieceMgr.Clear();
  ASSERT_EQ(g_PieceMgr.Load(saved.data(), saved.data() + saved.size()),
            saved.data() + saved.size());
  EXPECT_EQ(SaveNow(), saved);
  // Despite its name, the counter holds the last id given out: two pieces took 1001 and 1002.
  EXPECT_EQ(g_PieceMgr.GetNextId(), 1002);
  EXPECT_TRUE(g_PieceMgr.AreShapesLoaded());
  EXPECT_NE(g_PieceMgr.FindPieceInst(1001)->GetMask(), nullptr);
}

TEST_F(PieceMgrTest, EveryShorterSectionFails) {
  g_PieceMgr.CreatePieceInst(kColourGreen, kShapeZigZag, 1, 2);
  const std::vector<uint8_t> saved = SaveNow();
  // One piece makes 56 bytes, so lengths 0 to 55 cover cuts within the header as well as within
  // the record.
  for (size_t length = 0; length < saved.size(); ++length) {
    LogCapture log;
    EXPECT_EQ(g_PieceMgr.Load(saved.data(), saved.data() + length), nullptr) << length;
  }
}

// nCount is what the header claims and nRecordsHeld is how many records really follow it.
struct CountCase {
  const char* name;
  int32_t nCount;
  size_t nRecordsHeld;
  bool bLoads;
};

class PieceSectionCounts : public PieceMgrTest, public testing::WithParamInterface<CountCase> {};

TEST_P(PieceSectionCounts, CountMustMatchTheBytesLeft) {
  const CountCase& c = GetParam();
  std::vector<uint8_t> bytes(CPieceMgr::kHeaderSize + CPieceMgr::kRecordSize * c.nRecordsHeld);
  bytes[0] = 1;
  for (int i = 0; i < 4; ++i) {
    // The count is stored at offset 8, lowest byte first. It becomes unsigned before the shift so
    // that -1 yields four plain 0xFF bytes.
    bytes[8 + static_cast<size_t>(i)] =
        static_cast<uint8_t>(static_cast<uint32_t>(c.nCount) >> (8 * i));
  }
  LogCapture log;
  const uint8_t* end = g_PieceMgr.Load(bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(end != nullptr, c.bLoads);
  if (c.bLoads) {
    // Loading stops after the claimed records, not at the end of the buffer: two of three held
    // ends at 12 + 88 = 100 of 144 bytes. A smaller count is therefore accepted, while a larger
    // one fails.
    EXPECT_EQ(end, bytes.data() + 12 + 44 * static_cast<size_t>(c.nCount));
    EXPECT_EQ(g_PieceMgr.GetInstCount(), c.nCount);
    EXPECT_TRUE(g_PieceMgr.AreShapesLoaded()) << "the catalogue is loaded again";
  } else {
    EXPECT_NE(log.Text().find("g_PieceMgr"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, PieceSectionCounts,
                         testing::Values(CountCase{"empty", 0, 0, true},
                                         CountCase{"two of three held", 2, 3, true},
                                         CountCase{"one past the bytes", 3, 2, false},
                                         CountCase{"negative", -1, 1, false},
                                         CountCase{"huge", 0x7fffffff, 1, false}),
                         ZanNameFromLabel());

}  // namespace
