/*
 * Tests the global manager of special orders, from reading the order records to picking orders and
 * saving their state. Open builds an archive around the given bytes, has the manager read them
 * with LoadInfo and then turns the records into specials with CreateSpecials, in that order. The
 * parameterised tests run on the same standard orders written as text and as XML, so both forms
 * must behave alike. The manager and the archive reader are globals, so they are cleared around
 * every archive. Saved sections are edited at byte offsets to try contents that the manager would
 * not write itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanByteOrder.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/special/SpecialMgr.h"
#include "support/LogCapture.h"
#include "support/SpecialsFixture.h"
#include "support/TestNames.h"

namespace {

class SpecialsTest : public ::testing::Test {
protected:
  void TearDown() override {
    g_SpecialMgr.Clear();
    g_RezMgr.Term();
  }

  // Opens an archive holding the bytes as the orders and loads them.
  bool Open(const std::string& bytes) {
    g_SpecialMgr.Clear();
    // The reader is closed before m_Archive is replaced, because it was opened on that buffer.
    // This also lets a test call Open more than once.
    g_RezMgr.Term();
    m_Archive = specialsfix::Archive(bytes);
    if (!g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size())) {
      return false;
    }
    if (!g_SpecialMgr.LoadInfo()) {
      return false;
    }
    g_SpecialMgr.CreateSpecials();
    return true;
  }

  std::vector<uint8_t> Saved() const {
    // A section is a 12 byte header, with the record count at offset 8, followed by 16 bytes for
    // each special. A record holds the pick order at offset 0, the id at 8 and the tutorial flag
    // at 12. Save returns the end of what it wrote, which must be the end of this exactly sized
    // buffer.
    std::vector<uint8_t> bytes(12 + 16 * static_cast<size_t>(g_SpecialMgr.GetCount()));
    EXPECT_EQ(g_SpecialMgr.Save(bytes.data(), bytes.data() + bytes.size()),
              bytes.data() + bytes.size());
    return bytes;
  }

  std::vector<uint8_t> m_Archive;
};

// A kind such as "food" and a shape name such as "BigZig" can give the same number. Unknown names
// and null give 0.
TEST(SpecialShapes, KindsAndShapeNamesInAnyCase) {
  EXPECT_EQ(GetSpecialShape("food"), 15);
  EXPECT_EQ(GetSpecialShape("BigZig"), 15);
  EXPECT_EQ(GetSpecialShape("ELECTRONICS"), 13);
  EXPECT_EQ(GetSpecialShape("cshape"), 19);
  EXPECT_EQ(GetSpecialShape("BIGZAGS"), 0);
  EXPECT_EQ(GetSpecialShape(nullptr), 0);
}

struct FormCase {
  const char* name;
  bool bXml;
};

class SpecialsForms : public SpecialsTest, public ::testing::WithParamInterface<FormCase> {
protected:
  void SetUp() override {
    const auto orders = specialsfix::StandardOrders();
    ASSERT_TRUE(Open(GetParam().bXml ? specialsfix::Xml(orders) : specialsfix::Text(orders)));
  }
};

TEST_P(SpecialsForms, RecordsBecomeSpecialsAcceptedOrNot) {
  ASSERT_EQ(g_SpecialMgr.GetCount(), 7);
  // Seven records are kept but only the five accepted ones use up ids. Records 3 and 4 are
  // refused, so id 4 belongs to the special at index 5.
  EXPECT_EQ(g_SpecialMgr.GetIdCounter(), 5);
  const CSpecial* first = g_SpecialMgr.GetAt(0);
  EXPECT_EQ(first->m_nId, 1);
  EXPECT_EQ(first->m_nShape, 15);
  EXPECT_EQ(first->m_nDestination, kDestMars);
  EXPECT_EQ(first->m_Reminders, (std::vector<std::string>{"Still hungry", "Very hungry"}));
  EXPECT_EQ(first->m_sThankYou, CSpecial::kDefaultThankYou);
  EXPECT_EQ(g_SpecialMgr.GetAt(1)->m_nShape, 15);
  EXPECT_EQ(g_SpecialMgr.GetAt(1)->m_sThankYou, "Cheers");
  // Refused records stay, without an id, keeping what they read before the refusal.
  const CSpecial* noIntro = g_SpecialMgr.GetAt(3);
  EXPECT_FALSE(noIntro->IsAccepted());
  EXPECT_EQ(noIntro->m_nId, 0);
  EXPECT_EQ(noIntro->m_nShape, 15);
  EXPECT_EQ(noIntro->m_nDestination, kDestMars);
  EXPECT_EQ(g_SpecialMgr.GetAt(4)->m_nId, 0);
  EXPECT_EQ(g_SpecialMgr.FindSpecial(4), g_SpecialMgr.GetAt(5));
  // Refused records carry id 0, so a plain search by id would find one of them; 0 must find
  // nothing.
  EXPECT_EQ(g_SpecialMgr.FindSpecial(0), nullptr);
  EXPECT_EQ(g_SpecialMgr.FindSpecial(-3), nullptr);
  EXPECT_EQ(g_SpecialMgr.FindSpecial(6), nullptr);
}

// The three MARS orders come round in turn; the refused MARS record is never a candidate.
TEST_P(SpecialsForms, OrdersOfADestinationComeRoundInTurn) {
  ZanSeedRand(31);
  for (int32_t round = 0; round < 4; ++round) {
    // A fresh count for each round proves that no order repeats before the other two have been
    // used. Four rounds of three picks bring the sequence to 12.
    std::map<int32_t, int32_t> seen;
    for (int32_t i = 0; i < 3; ++i) {
      const CSpecial* special = g_SpecialMgr.PickSpecial(kDestMars, 0);
      ASSERT_NE(special, nullptr);
      ASSERT_TRUE(special->IsAccepted());
      EXPECT_EQ(g_SpecialMgr.GetCurrentSpecialId(), special->m_nId);
      ++seen[special->m_nId];
    }
    EXPECT_EQ(seen, (std::map<int32_t, int32_t>{{1, 1}, {2, 1}, {3, 1}})) << round;
  }
  EXPECT_EQ(g_SpecialMgr.GetPickSequence(), 12);
}

TEST_P(SpecialsForms, AvoidedShapesAndTutorials) {
  // Orders 1 and 2 have shape 15, so avoiding it leaves order 3. The avoided shape is not given up
  // when nothing else remains, as Jupiter with 17 shows, and 0 avoids nothing.
  EXPECT_EQ(g_SpecialMgr.PickSpecial(kDestMars, 15)->m_nId, 3);
  EXPECT_EQ(g_SpecialMgr.PickSpecial(kDestJupiter, 17), nullptr);
  EXPECT_EQ(g_SpecialMgr.PickSpecial(kDestJupiter, 0)->m_nId, 5);
  EXPECT_EQ(g_SpecialMgr.PickSpecial(kDestMoon, 0), nullptr);
  EXPECT_EQ(g_SpecialMgr.PickSpecial(0, 0), nullptr);
  EXPECT_EQ(g_SpecialMgr.GetTutorialSpecial()->m_nId, 4);
  // Fetching the tutorial order, id 4 at index 5, also makes it the current one.
  EXPECT_EQ(g_SpecialMgr.GetCurrentSpecial(), g_SpecialMgr.GetAt(5));
}

TEST_P(SpecialsForms, ResetForgetsPicksButNotCounters) {
  g_SpecialMgr.PickSpecial(kDestMars, 0);
  g_SpecialMgr.Reset();
  for (int32_t i = 0; i < g_SpecialMgr.GetCount(); ++i) {
    EXPECT_EQ(g_SpecialMgr.GetAt(i)->m_nPickOrder, 0);
  }
  EXPECT_EQ(g_SpecialMgr.GetPickSequence(), 1);
  EXPECT_EQ(g_SpecialMgr.GetIdCounter(), 5);
}

// A saved record may claim an id and the tutorial flag for a refused order; it keeps neither.
TEST_P(SpecialsForms, SectionRoundTripKeepsRefusedRecordsUnfindable) {
  g_SpecialMgr.PickSpecial(kDestMars, 0);
  g_SpecialMgr.PickSpecial(kDestMars, 0);
  std::vector<uint8_t> bytes = Saved();
  // Record 3 starts at 12 + 3 * 16 = 60, so its id is at byte 68 and its tutorial flag at byte 72.
  ZanStoreLe32(&bytes[12 + 3 * 16 + 8], 9);
  ZanStoreLe32(&bytes[12 + 3 * 16 + 12], 1);
  // Clears the live pick orders first, so the ones compared at the end can only come from the
  // loaded bytes.
  g_SpecialMgr.Reset();
  ASSERT_EQ(g_SpecialMgr.Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  EXPECT_EQ(g_SpecialMgr.FindSpecial(9), nullptr);
  EXPECT_EQ(g_SpecialMgr.GetAt(3)->m_nId, 0);
  EXPECT_FALSE(g_SpecialMgr.GetAt(3)->m_bTutorial);
  // The two altered fields are put back to zero, the values a refused record saves, and the rest
  // of the section must match byte for byte.
  ZanStoreLe32(&bytes[12 + 3 * 16 + 8], 0);
  ZanStoreLe32(&bytes[12 + 3 * 16 + 12], 0);
  EXPECT_EQ(Saved(), bytes);
}

TEST_P(SpecialsForms, EveryShorterEndFails) {
  const std::vector<uint8_t> bytes = Saved();
  // With seven specials the section is 124 bytes, so each length from 0 to 123 must make both Load
  // and Save return null. The state must still save to the same bytes afterwards.
  for (size_t length = 0; length < bytes.size(); ++length) {
    ASSERT_EQ(g_SpecialMgr.Load(bytes.data(), bytes.data() + length), nullptr) << length;
    std::vector<uint8_t> out(length);
    ASSERT_EQ(g_SpecialMgr.Save(out.data(), out.data() + out.size()), nullptr) << length;
  }
  EXPECT_EQ(Saved(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Forms, SpecialsForms,
                         ::testing::Values(FormCase{"text", false}, FormCase{"xml", true}),
                         ZanNameFromLabel{});

// More records saved than loaded are read and skipped; fewer leave the rest as they are.
TEST_F(SpecialsTest, SavedCountsNeedNotMatch) {
  ASSERT_TRUE(Open(specialsfix::Text(specialsfix::StandardOrders())));
  // Nine records are stored for seven specials. Load must still return the end of all nine, so
  // that whatever follows the section would be read from the right place.
  std::vector<uint8_t> bytes(12 + 9 * 16);
  ZanStoreLe32(&bytes[8], 9);
  ZanStoreLe32(&bytes[12], 77);
  ASSERT_EQ(g_SpecialMgr.Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  EXPECT_EQ(g_SpecialMgr.GetAt(0)->m_nPickOrder, 77);
  // The count now claims ten records while the bytes hold nine, so the load runs out of data,
  // fails and logs the manager's name.
  ZanStoreLe32(&bytes[8], 10);
  LogCapture log;
  EXPECT_EQ(g_SpecialMgr.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  EXPECT_NE(log.Text().find("g_SpecialMgr"), std::string::npos);
}

TEST_F(SpecialsTest, AtMost99Reminders) {
  specialsfix::Record record = {{"Intro", "Many"}, {"Shape", "tools"}, {"Dest", "moon"}};
  for (int32_t i = 1; i <= 120; ++i) {
    record.push_back({"Reminder" + std::to_string(i), "again"});
  }
  ASSERT_TRUE(Open(specialsfix::Text({record})));
  EXPECT_EQ(g_SpecialMgr.GetAt(0)->m_Reminders.size(), 99u);
}

TEST_F(SpecialsTest, AMissingOrBrokenResourceLeavesNoOrders) {
  g_RezMgr.Term();
  LogCapture log;
  EXPECT_FALSE(g_SpecialMgr.LoadInfo());
  EXPECT_NE(log.Text().find("SPECIALS_SPECIALS"), std::string::npos);
  // The XML breaks off inside an element, so Open returns false before any specials are created.
  EXPECT_FALSE(Open("<?xml version=\"1.0\"?><zaninfo><special Intro=\"x\""));
  EXPECT_EQ(g_SpecialMgr.GetCount(), 0);
  EXPECT_EQ(g_SpecialMgr.PickSpecial(kDestMars, 0), nullptr);
}

}  // namespace
