/*
 * Drives a single layout item through creation, travel, sound, deletion and saving, without the
 * layout manager. Make parses a one-type layout text and creates the item from it; the tests then
 * move g_dwGameTime by hand and call Update, so positions and arrivals are exact. Sounds are
 * checked through the cue recorder m_Cues, which is cleared wherever the preparation itself may
 * have played one. The load tests save a good block, damage one place in it and expect the whole
 * block to be refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/common/SaveCursor.h"
#include "presentation/layout/LayoutTestItem.h"
#include "presentation/layout/LayoutMgr.h"
#include "support/LayoutFiles.h"
#include "support/TestNames.h"

namespace {

class LayoutItemBaseTest : public LayoutKelTest {
protected:
  void SetUp() override {
    LayoutKelTest::SetUp();
    // The item's travel sounds ("in", "out"; docking is the game's own).
    m_Cues.Add("GAME_LAYOUT_IN");
    m_Cues.Add("GAME_LAYOUT_OUT");
  }
  // An item of id 2 travelling between Absolute points: off (offX, 300), on (600, 100).
  void Make(int32_t offX = 100, int32_t onDuration = 100) {
    // The Norm and Wide points are equal, so the results don't depend on which of the two layouts
    // is in force.
    const std::string text = LayoutText({{"Shipping",
                                          {{"NormOffX", std::to_string(offX)},
                                           {"NormOffY", "300"},
                                           {"NormOnX", "600"},
                                           {"NormOnY", "100"},
                                           {"WideOffX", std::to_string(offX)},
                                           {"WideOffY", "300"},
                                           {"WideOnX", "600"},
                                           {"WideOnY", "100"},
                                           {"OnDuration", std::to_string(onDuration)},
                                           {"OffDuration", "200"},
                                           {"TravelOnSound", "in"},
                                           {"TravelOffSound", "out"}}}});
    // One test calls Make several times on the same m_Info, so the types of the previous text are
    // cleared before the new one is parsed.
    m_Info.Clear();
    m_Info.InitDefaults();
    ASSERT_TRUE(m_Info.ParseText(text.c_str(), static_cast<int32_t>(text.size()), nullptr));
    ASSERT_TRUE(m_Item.Create(2, m_Info, "Shipping"));
  }
  LayoutPoint At() const { return {m_Item.GetX(), m_Item.GetY()}; }

  CZanInfo m_Info;
  CTestLayoutItem m_Item;
};

// A new item rests at its off point, already owns a sprite and has played nothing. Creation is
// refused for a null type name and for id 0, even though m_Info holds a valid layout.
TEST_F(LayoutItemBaseTest, CreateReadsPlacesAndMakesTheSprite) {
  Make();
  EXPECT_EQ(m_Item.GetState(), CLayoutItemBase::kOff);
  EXPECT_EQ(At(), (LayoutPoint{100, 300}));
  CSprite* sprite = m_Item.GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->m_nId, CLayoutItemBase::kSpriteId);
  EXPECT_EQ(sprite->m_nLayer, 1000);
  EXPECT_TRUE(m_Cues.Names().empty()) << "no sound at creation";
  CTestLayoutItem nameless;
  EXPECT_FALSE(nameless.Create(2, m_Info, nullptr));
  EXPECT_FALSE(nameless.Create(0, m_Info, "Shipping"));
}

// The two time steps, 33 and 67, add up to the OnDuration of 100, so the second Update lands
// exactly on arrival. The way back takes OffDuration, 200, in one step. Docking adds a sound of
// its own after the travel sound; arriving off adds none, which is why the last cue is still the
// one from the start of that travel.
TEST_F(LayoutItemBaseTest, TravelIsTruncatedDocksWithASoundAndTravelsBack) {
  Make();
  m_Item.Show();
  EXPECT_EQ(m_Item.GetState(), CLayoutItemBase::kTravellingOn);
  g_dwGameTime += 33;
  m_Item.Update();
  EXPECT_EQ(At(), (LayoutPoint{265, 234})) << "100 + 33 x 500 / 100 and 300 - 33 x 200 / 100";
  g_dwGameTime += 67;
  m_Item.Update();
  EXPECT_EQ(m_Item.GetState(), CLayoutItemBase::kOn);
  EXPECT_EQ(At(), (LayoutPoint{600, 100}));
  EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{"GAME_LAYOUT_IN", "GAME_LAYOUT_DOCKED"}));
  m_Item.Toggle();
  EXPECT_EQ(m_Item.GetState(), CLayoutItemBase::kTravellingOff);
  g_dwGameTime += 200;
  m_Item.Update();
  EXPECT_EQ(m_Item.GetState(), CLayoutItemBase::kOff);
  EXPECT_EQ(m_Cues.Names().back(), "GAME_LAYOUT_OUT") << "no sound on arriving off";
}

// With a duration of 0 there is no elapsed share to compute. Show still only starts the travel,
// and the next Update docks the item although the game time has not moved; both sounds play as for
// a timed travel.
TEST_F(LayoutItemBaseTest, AnItemOfNoTimeDocksOnItsFirstUpdate) {
  Make(100, 0);
  m_Item.Show();
  m_Item.Update();
  EXPECT_EQ(m_Item.GetState(), CLayoutItemBase::kOn);
  EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{"GAME_LAYOUT_IN", "GAME_LAYOUT_DOCKED"}));
}

// One row of the state table: the state to start from, the call to make, the state expected
// afterwards and whether that call plays a sound.
struct ToggleCase {
  const char* name;
  int32_t from;
  int op;  // 0 Toggle, 1 Show, 2 Hide
  int32_t to;
  bool sound;
};

class LayoutToggleTest : public LayoutItemBaseTest,
                         public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(LayoutToggleTest, StatesAndSounds) {
  const ToggleCase& c = GetParam();
  Make();
  // A travelling state is reached as in play, from the opposite resting state: kTravellingOn by
  // Show from kOff, kTravellingOff by Hide from kOn.
  const bool startOn = c.from == CLayoutItemBase::kOn || c.from == CLayoutItemBase::kTravellingOff;
  m_Item.SetState(startOn ? CLayoutItemBase::kOn : CLayoutItemBase::kOff);
  // This comparison relies on the numbering of the states: both travelling states must stay above
  // both resting ones.
  if (c.from >= CLayoutItemBase::kTravellingOn) {
    c.from == CLayoutItemBase::kTravellingOn ? m_Item.Show() : m_Item.Hide();
  }
  ASSERT_EQ(m_Item.GetState(), c.from);
  // The Show or Hide that prepared the start state has played its own sound, which must not count
  // for the call under test.
  m_Cues.Clear();
  if (c.op == 0) {
    m_Item.Toggle();
  } else if (c.op == 1) {
    m_Item.Show();
  } else {
    m_Item.Hide();
  }
  EXPECT_EQ(m_Item.GetState(), c.to);
  EXPECT_EQ(m_Cues.Names().size(), c.sound ? 1u : 0u);
}

using L = CLayoutItemBase;
// Toggle is ignored while the item travels, whereas Show and Hide turn a travel in the other
// direction round and play a sound for it. A call towards the state the item already has, or is
// heading for, changes nothing and stays silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutToggleTest,
    ::testing::Values(
        ToggleCase{"toggle off", L::kOff, 0, L::kTravellingOn, true},
        ToggleCase{"toggle on", L::kOn, 0, L::kTravellingOff, true},
        ToggleCase{"toggle travelling on", L::kTravellingOn, 0, L::kTravellingOn, false},
        ToggleCase{"toggle travelling off", L::kTravellingOff, 0, L::kTravellingOff, false},
        ToggleCase{"show off", L::kOff, 1, L::kTravellingOn, true},
        ToggleCase{"show on", L::kOn, 1, L::kOn, false},
        ToggleCase{"show travelling on", L::kTravellingOn, 1, L::kTravellingOn, false},
        ToggleCase{"show travelling off", L::kTravellingOff, 1, L::kTravellingOn, true},
        ToggleCase{"hide off", L::kOff, 2, L::kOff, false},
        ToggleCase{"hide on", L::kOn, 2, L::kTravellingOff, true},
        ToggleCase{"hide travelling on", L::kTravellingOn, 2, L::kTravellingOff, true},
        ToggleCase{"hide travelling off", L::kTravellingOff, 2, L::kTravellingOff, false}),
    ZanNameFromLabel());

// The pan has three steps, and the middle one includes both of its limits: 256 and 768 give 0,
// while 255 gives -75 and 769 gives 75.
TEST_F(LayoutItemBaseTest, PansFollowTheItemsXAndThePauseScreenSilences) {
  for (const auto& [x, pan] :
       std::vector<std::pair<int32_t, int32_t>>{{255, -75}, {256, 0}, {768, 0}, {769, 75}}) {
    // On the first pass the item has not been created yet, so Term must also cope with that.
    m_Item.Term();
    Make(x);
    m_Cues.Clear();
    m_Item.Show();
    ASSERT_EQ(m_Cues.Pans().size(), 1u);
    EXPECT_EQ(m_Cues.Pans()[0], pan) << x;
  }
  // Back to off first, so that Show really starts a travel; from kTravellingOn it would be silent
  // with or without the pause screen.
  m_Item.SetState(CLayoutItemBase::kOff);
  m_Cues.Clear();
  g_bPauseScreen = true;
  m_Item.Show();
  EXPECT_TRUE(m_Cues.Names().empty());
}

// Term flags the sprite with kDeleteMe and does not remove it at once, so the sprite can still be
// found by the handle read beforehand.
TEST_F(LayoutItemBaseTest, TermDeletesTheItemsOwnSprite) {
  Make();
  const uint32_t handle = m_Item.GetSpriteHandle();
  m_Item.Term();
  EXPECT_FALSE(m_Item.IsCreated());
  CDynamic* sprite = g_ZanKel.m_pDynamicMgr->FindByBrand(handle);
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->m_dwKelFlags & CDynamic::kDeleteMe, 0u);
  Make();
  EXPECT_NE(m_Item.GetSpriteHandle(), handle) << "a rebuilt item has a sprite of its own";
}

// The text at the offset filled without a NUL.
constexpr uint32_t kNoNul = 0x41414141;

// The offset is in bytes from the start of the block and the value is written there as a
// little-endian 32-bit word. The value kNoNul instead fills a whole text field with letters, and
// the offset 999, beyond the block, writes nothing but shortens the input by one byte.
struct DamageCase {
  const char* name;
  size_t offset;
  uint32_t value;
};

class LayoutItemLoadTest : public LayoutItemBaseTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LayoutItemLoadTest, DamagedBlocksAreRefused) {
  Make();
  std::vector<uint8_t> block(CLayoutItemBase::kBlockSize);
  SaveWriter out(block.data(), block.data() + block.size());
  m_Item.Save(out);
  // The item must fill its block exactly, or the fixed offsets of the cases would not fit it.
  ASSERT_EQ(out.End(), block.data() + block.size());
  const DamageCase& c = GetParam();
  if (c.value == kNoNul) {
    std::memset(block.data() + c.offset, 'A', LayoutPlacement::kTextSize);
  } else if (c.offset < block.size()) {
    ZanStoreLe32(block.data() + c.offset, c.value);
  }
  CTestLayoutItem loaded;
  SaveReader in(block.data(), block.data() + block.size() - (c.offset == 999 ? 1 : 0));
  EXPECT_FALSE(loaded.Load(in, 2));
  EXPECT_FALSE(loaded.IsCreated());
}

// The ids 3 and 0 are both refused because the caller asks for item 2. 0xFFFFFFFF and 0x80000000
// are negative when read as signed, so a check of the upper limit alone would let them through.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutItemLoadTest,
                         ::testing::Values(DamageCase{"another id", 0, 3}, DamageCase{"id 0", 0, 0},
                                           DamageCase{"state 4", 4, 4},
                                           DamageCase{"negative state", 4, 0xFFFFFFFF},
                                           DamageCase{"reference 5", 120, 5},
                                           DamageCase{"wide reference", 124, 0x80000000},
                                           DamageCase{"name without its end", 24, kNoNul},
                                           DamageCase{"sound without its end", 200, kNoNul},
                                           DamageCase{"one byte short", 999, 0}),
                         ZanNameFromLabel());

// The item is saved 40 ms into a travel of 100, at (300, 220), so a travel under way has to
// survive as well. Comparing the whole blocks covers saved fields that have no getter.
TEST_F(LayoutItemBaseTest, ABlockLoadsBackToTheSameBytes) {
  Make();
  m_Item.Show();
  g_dwGameTime += 40;
  m_Item.Update();
  std::vector<uint8_t> first(CLayoutItemBase::kBlockSize);
  SaveWriter out(first.data(), first.data() + first.size());
  m_Item.Save(out);
  CTestLayoutItem loaded;
  SaveReader in(first.data(), first.data() + first.size());
  ASSERT_TRUE(loaded.Load(in, 2));
  EXPECT_EQ(loaded.GetState(), CLayoutItemBase::kTravellingOn);
  EXPECT_NE(loaded.GetSprite(), nullptr);
  std::vector<uint8_t> second(CLayoutItemBase::kBlockSize);
  SaveWriter again(second.data(), second.data() + second.size());
  loaded.Save(again);
  EXPECT_EQ(first, second);
}

}  // namespace
