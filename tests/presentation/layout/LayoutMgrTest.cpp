/*
 * Exercises the global layout manager with a full set of twenty test items: building, sprites, the
 * darkening overlay, saving, reloading and screen changes. A test puts a layout file into an
 * in-memory archive with Open, then calls Init, which reads it and makes the items through the
 * test maker. After that Update moves the items and Frame runs the sprites, in that order. The
 * manager, the archive and the clock are globals, so the fixture resets the maker and closes the
 * layout and archive after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "foundation/rez/ZanRezMgr.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/links/GameplayLinks.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/layout/LayoutTestItem.h"
#include "support/LayoutFiles.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"
#include "support/WideFrame.h"

namespace {

// The id for which the maker returns null. The default 0 matches no row, since the item ids run
// from 1 to 20. It is a global because the maker is a plain function that can't carry state.
int32_t g_nFailingId = 0;

CLayoutItemBase* MakeTestItem(const LayoutItemRow& row) {
  return row.nId == g_nFailingId ? nullptr : new CTestLayoutItem;
}

// A type for each item row, with the id in its x: item 7 stands at x 70. The y goes from 900 (off)
// to 500 (on) in 400 ms, so a test can tell from the position which item it has and how far it has
// come.
std::vector<LayoutTypeSpec> StandardLayout() {
  std::vector<LayoutTypeSpec> types;
  for (const LayoutItemRow& row : kLayoutItemRows) {
    types.push_back({row.sName,
                     {{"NormOffX", std::to_string(row.nId * 10)},
                      {"NormOffY", "900"},
                      {"NormOnX", std::to_string(row.nId * 10)},
                      {"NormOnY", "500"},
                      {"WideOffX", std::to_string(row.nId * 10)},
                      {"WideOffY", "900"},
                      {"WideOnX", std::to_string(row.nId * 10)},
                      {"WideOnY", "500"},
                      {"OnDuration", "400"},
                      {"OffDuration", "400"}}});
  }
  types.push_back({"Launch_Relax", {{"NormOnX", "777"}, {"WideOnX", "777"}}});
  return types;
}

class LayoutMgrTest : public LayoutKelTest {
protected:
  // The failing id is reset here because a test may have left it set.
  void SetUp() override {
    LayoutKelTest::SetUp();
    g_nFailingId = 0;
    g_LayoutMgr.SetItemMakerForTests(&MakeTestItem);
  }
  // The layout is ended while the dynamic manager from LayoutKelTest still exists, and the archive
  // is closed last.
  void TearDown() override {
    g_LayoutMgr.Term();
    g_LayoutMgr.SetItemMakerForTests(nullptr);
    LayoutKelTest::TearDown();
    g_RezMgr.Term();
  }
  // The previous archive is closed before m_Archive is replaced, because the resource manager was
  // opened on that buffer. The bytes are kept in a member so that they outlast this call.
  void Open(const std::string& layout) {
    g_RezMgr.Term();
    m_Archive = rezfix::Archive({{"GAME/IMAGES/LAYOUT/LAYOUT.ZNF", layout}});
    ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  }
  // Sprites already flagged for deletion are left out, since they stay in the list for a while
  // after Term. GetNextSprite takes no argument, so the position of the walk lies in the manager
  // and a second walk must not start inside this one.
  static int32_t Count(int32_t id) {
    int32_t n = 0;
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
      n += d->m_nId == id && (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0 ? 1 : 0;
    }
    return n;
  }
  // A section is 8 bytes followed by twenty item blocks. Save returns the position after the last
  // byte written, so equality with the end shows that the buffer was filled exactly.
  std::vector<uint8_t> Saved() {
    std::vector<uint8_t> bytes(8 + 20 * CLayoutItemBase::kBlockSize);
    EXPECT_EQ(g_LayoutMgr.Save(bytes.data(), bytes.data() + bytes.size()),
              bytes.data() + bytes.size());
    return bytes;
  }

  std::vector<uint8_t> m_Archive;
};

struct FormCase {
  const char* name;
  bool xml;
};

class LayoutMgrFormTest : public LayoutMgrTest, public ::testing::WithParamInterface<FormCase> {};

// The same layout is read once as text and once as XML and must give the same items. FindItem
// answers null before Init and for the ids 0 and 21 on either side of the valid range.
TEST_P(LayoutMgrFormTest, InitBuildsTheTwentyItemsAndTheOverlay) {
  Open(GetParam().xml ? LayoutXml(StandardLayout()) : LayoutText(StandardLayout()));
  EXPECT_EQ(g_LayoutMgr.FindItem(5), nullptr) << "before Init";
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  for (int32_t id = 1; id <= 20; ++id) {
    CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_EQ(item->GetId(), id);
    EXPECT_EQ(item->GetX(), id * 10);
    EXPECT_EQ(item->GetY(), 900) << "off";
  }
  EXPECT_EQ(g_LayoutMgr.FindItem(0), nullptr);
  EXPECT_EQ(g_LayoutMgr.FindItem(21), nullptr);
  EXPECT_EQ(Count(CLayoutItemBase::kSpriteId), 20);
  EXPECT_EQ(Count(CLayoutMgr::kDarkenId), 1);
  EXPECT_EQ(g_LayoutMgr.FindItem(13)->GetZ(), 21100) << "between-level items lie higher";
}

INSTANTIATE_TEST_SUITE_P(Forms, LayoutMgrFormTest,
                         ::testing::Values(FormCase{"text", false}, FormCase{"xml", true}),
                         ZanNameFromLabel());

TEST_F(LayoutMgrTest, TheRelaxLaunchItemReadsItsOwnType) {
  Open(LayoutText(StandardLayout()));
  // The play mode must be set before Init, which chooses the type for item 8 while building. The
  // ordinary type would give x 80, so 777 can only come from Launch_Relax.
  g_PlayMode = 1;
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  CLayoutItemBase* launch = g_LayoutMgr.FindItem(8);
  EXPECT_STREQ(launch->GetPlacement().szName, "Launch_Relax");
  EXPECT_EQ(launch->GetPlacement().nNormOnX, 777);
}

// Items are built in table order, not by id: 10 comes first, then 1, 2 and 3, and the failure of 7
// stops the rest. The sprite of item 10 exists, yet FindItem does not give the item out. The
// overlay is missing too, as the build never got that far.
TEST_F(LayoutMgrTest, AFailedItemEndsTheBuildAndTheEarlierOnesStay) {
  Open(LayoutText(StandardLayout()));
  g_nFailingId = 7;
  g_LayoutMgr.Init();
  EXPECT_FALSE(g_LayoutMgr.IsCreated());
  EXPECT_EQ(g_LayoutMgr.FindItem(10), nullptr);
  EXPECT_EQ(Count(CLayoutItemBase::kSpriteId), 4) << "10, 1, 2 and 3";
  EXPECT_EQ(Count(CLayoutMgr::kDarkenId), 0);
}

TEST_F(LayoutMgrTest, WithoutTheLayoutFileOrItsItemsNothingIsCreated) {
  g_LayoutMgr.Init();
  EXPECT_FALSE(g_LayoutMgr.IsCreated()) << "no archive";
  Open(LayoutText(StandardLayout()));
  g_LayoutMgr.SetItemMakerForTests(nullptr);
  g_LayoutMgr.Init();
  EXPECT_FALSE(g_LayoutMgr.IsCreated()) << "the items of this build";
  Open("<?xml <<");
  // The maker is put back so that the unparsable file is the only cause left for the third
  // failure.
  g_LayoutMgr.SetItemMakerForTests(&MakeTestItem);
  g_LayoutMgr.Init();
  EXPECT_FALSE(g_LayoutMgr.IsCreated()) << "a file that does not parse";
}

TEST_F(LayoutMgrTest, ItemSpritesAreSetUpOnceAndFollowTheirItems) {
  Open(LayoutText(StandardLayout()));
  g_LayoutMgr.Init();
  // The cast holds because MakeTestItem makes nothing but CTestLayoutItem.
  auto* item = static_cast<CTestLayoutItem*>(g_LayoutMgr.FindItem(3));
  item->Show();
  EXPECT_TRUE(g_LayoutMgr.AnyItemTravelling());
  // Ten frames of 20 ms are 200 of the 400 ms, so the item must be somewhere between 900 and 500.
  // Update comes before Frame so that the sprite takes over the position of this frame and not of
  // the last one.
  for (int i = 0; i < 10; ++i) {
    g_LayoutMgr.Update();
    Frame(20);
  }
  CSprite* sprite = item->GetSprite();
  ASSERT_NE(sprite, nullptr);
  // Ten frames have run, but the setup of the sprite happened only in the first.
  EXPECT_EQ(item->m_nSetups, 1);
  EXPECT_NE(sprite->m_dwVisualFlags & CVisual::kClipToBackFrame, 0u);
  EXPECT_EQ(sprite->m_nX, item->GetX());
  EXPECT_EQ(sprite->m_nY, item->GetY());
  EXPECT_LT(item->GetY(), 900);
  EXPECT_GT(item->GetY(), 500);
  // Another 400 ms, more than the travel still needs.
  for (int i = 0; i < 20; ++i) {
    g_LayoutMgr.Update();
    Frame(20);
  }
  EXPECT_EQ(item->GetState(), CLayoutItemBase::kOn);
  EXPECT_FALSE(g_LayoutMgr.AnyItemTravelling());
  // The follower keeps its offset from the item, here 5 to the right and 7 up, and goes away
  // together with the item sprites on Term.
  CSprite* follower = item->SpawnFollower(5, -7, 3000, "TEST_ITEM", 0);
  ASSERT_NE(follower, nullptr);
  Frame(20);
  EXPECT_EQ(follower->m_nX, item->GetX() + 5);
  EXPECT_EQ(follower->m_nY, item->GetY() - 7);
  g_LayoutMgr.Term();
  Frame(20);
  EXPECT_EQ(Count(CLayoutItemBase::kSpriteId) + Count(CLayoutItemBase::kFollowerId), 0);
}

TEST_F(LayoutMgrTest, TheOverlayDarkensTo180AndClearsAgain) {
  Open(LayoutText(StandardLayout()));
  g_LayoutMgr.Init();
  CSprite* overlay = g_ZanKel.m_pDynamicMgr->FindSpriteById(CLayoutMgr::kDarkenId);
  ASSERT_NE(overlay, nullptr);
  Frame(16);
  EXPECT_TRUE(overlay->IsHidden());
  EXPECT_FLOAT_EQ(overlay->m_fScaleX, 64.0f);
  g_LayoutMgr.m_bDarken = true;
  // 50 frames of 16 ms make 800 ms, just past the 750 ms of the fade; the 34 frames below make 544
  // ms, just past the 500 ms of clearing.
  for (int i = 0; i < 50; ++i) {
    Frame(16);
  }
  EXPECT_FALSE(overlay->IsHidden());
  EXPECT_EQ(overlay->m_nTransparency, 180) << "after 750 ms";
  g_LayoutMgr.m_bDarken = false;
  for (int i = 0; i < 34; ++i) {
    Frame(16);
  }
  EXPECT_TRUE(overlay->IsHidden()) << "500 ms after it went off";
}

TEST_F(LayoutMgrTest, ASaveLoadsBackToTheSameBytes) {
  Open(LayoutText(StandardLayout()));
  g_LayoutMgr.Init();
  g_LayoutMgr.FindItem(12)->Show();
  g_LayoutMgr.FindItem(1)->SetState(CLayoutItemBase::kOn);
  // 150 of 400 ms leaves item 12 in mid-travel, so the save holds items off, on and travelling.
  g_dwGameTime += 150;
  g_LayoutMgr.Update();
  g_LayoutMgr.m_bDarken = true;
  const std::vector<uint8_t> first = Saved();
  EXPECT_EQ(first.size(), 5368u);
  // Load runs on a layout that is still in place; no Term is needed before it.
  ASSERT_EQ(g_LayoutMgr.Load(first.data(), first.data() + first.size()),
            first.data() + first.size());
  EXPECT_TRUE(g_LayoutMgr.IsCreated());
  EXPECT_TRUE(g_LayoutMgr.m_bDarken);
  EXPECT_EQ(g_LayoutMgr.FindItem(12)->GetState(), CLayoutItemBase::kTravellingOn);
  EXPECT_EQ(first, Saved());
  // The very same bytes are refused once the play state is gone.
  m_Links.bPlayState = false;
  EXPECT_EQ(g_LayoutMgr.Load(first.data(), first.data() + first.size()), nullptr);
}

// The value is written as a 32-bit word at the offset, and cut is the number of bytes taken off
// the end.
struct BadSection {
  const char* name;
  size_t offset;
  uint32_t value;
  size_t cut;
};

class LayoutMgrLoadTest : public LayoutMgrTest, public ::testing::WithParamInterface<BadSection> {};

// In the first three cases the two blocks before the damaged one are good, but none of their items
// may remain: a load succeeds as a whole or leaves no layout.
TEST_P(LayoutMgrLoadTest, ADamagedSectionLeavesTheLayoutTerminated) {
  Open(LayoutText(StandardLayout()));
  g_LayoutMgr.Init();
  std::vector<uint8_t> bytes = Saved();
  const BadSection& c = GetParam();
  if (c.offset < bytes.size()) {
    ZanStoreLe32(bytes.data() + c.offset, c.value);
  }
  EXPECT_EQ(g_LayoutMgr.Load(bytes.data(), bytes.data() + bytes.size() - c.cut), nullptr);
  EXPECT_FALSE(g_LayoutMgr.IsCreated());
  EXPECT_EQ(g_LayoutMgr.FindItem(1), nullptr);
  EXPECT_EQ(g_LayoutMgr.Load(nullptr, nullptr), nullptr);
}

constexpr size_t kThirdBlock = 8 + 2 * CLayoutItemBase::kBlockSize;

// The last two cases are about length. Cutting 1 byte spoils only the final block, and cutting all
// twenty blocks leaves just the 8 bytes in front of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutMgrLoadTest,
    ::testing::Values(BadSection{"a block of another id", kThirdBlock, 0, 0},
                      BadSection{"a state past 3", kThirdBlock + 4, 9, 0},
                      BadSection{"a reference past 4", kThirdBlock + 120, 5, 0},
                      BadSection{"the last block short", 0, 1, 1},
                      BadSection{"only the flags", 0, 1, 20 * CLayoutItemBase::kBlockSize}),
    ZanNameFromLabel());

TEST_F(LayoutMgrTest, ReloadWithoutTheDeveloperFileQueuesTheToggles) {
  Open(LayoutText(StandardLayout()));
  g_LayoutMgr.Init();
  g_sDevDataPath.clear();
  // A toggle still waiting from before the reload, and an action of another type.
  g_ActionMgr.Add(CActionMgr::kToggleItem, 7, 0, 50000);
  // The long delay of 50000 lies outside the range expected of new toggles, so an old one that
  // survived would show up in both the count and the delays.
  g_ActionMgr.Add(CActionMgr::kSound, 6, 0, 50000);
  g_LayoutMgr.Reload();
  EXPECT_EQ(g_LayoutMgr.FindItem(1), nullptr) << "the build failed: no items";
  EXPECT_EQ(WaitingActions(CActionMgr::kSound), (std::vector<WaitingAction>{{2, 6, 0, 50000}}))
      << "only the toggles are taken away";
  // With the sound gone, only toggles are left to count. They are queued for the items 1 to 20 in
  // order, each with a delay from 100 to 2500, although the build itself failed.
  g_ActionMgr.RemoveType(CActionMgr::kSound);
  const std::vector<WaitingAction> actions = WaitingActions();
  ASSERT_EQ(actions.size(), 20u);
  for (size_t i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i].nType, 4);
    EXPECT_EQ(actions[i].nParam1, static_cast<int32_t>(i) + 1);
    EXPECT_GE(actions[i].nDelay, 100u);
    EXPECT_LE(actions[i].nDelay, 2500u);
  }
}

TEST_F(LayoutMgrTest, ReloadReadsTheDeveloperFile) {
  Open(LayoutText(StandardLayout()));
  rezfix::TempFolder folder;
  std::vector<LayoutTypeSpec> types = StandardLayout();
  // Entry 1 belongs to item 1, because item 10 comes first in the table. Only the developer file
  // has this key, so a z of 1005 shows that Reload read that file and not the archive.
  types[1].keys.push_back({"AdjustZ", "5"});
  folder.Write(CLayoutMgr::kDeveloperFile, LayoutXml(types));
  g_sDevDataPath = folder.Path();
  g_LayoutMgr.Init();
  g_LayoutMgr.Reload();
  // Cleared before the assertion, which would leave the test on failure with the global path still
  // set.
  g_sDevDataPath.clear();
  ASSERT_NE(g_LayoutMgr.FindItem(1), nullptr) << "created stays from Init";
  EXPECT_EQ(g_LayoutMgr.FindItem(1)->GetZ(), 1005);
}

TEST_F(LayoutMgrTest, AScreenChangeMovesItemsAndSpritesToTheWidePointsAtOnce) {
  std::vector<LayoutTypeSpec> types = StandardLayout();
  // The wide point (10, 20) counts from its reference, not from the origin, which is how it ends
  // up at (1213, 768) on a 1920 by 1080 screen. The normal point names no reference and is used as
  // it stands.
  types[2].keys = {{"NormOnX", "100"},         {"NormOnY", "200"},
                   {"WideOnX", "10"},          {"WideOnY", "20"},
                   {"WideReference", "BottomRight"}};
  Open(LayoutText(types));
  g_LayoutMgr.Init();
  CLayoutItemBase* item = g_LayoutMgr.FindItem(2);
  item->SetState(CLayoutItemBase::kOn);
  Frame(16);
  ASSERT_FALSE(g_LayoutMgr.IsWideLayout());
  EXPECT_EQ(item->GetX(), 100);
  ASSERT_TRUE(
      LayOutWideFrame(dynamic_cast<CZanDisplayMgrD3DWin*>(g_ZanKel.m_pDisplayMgr), 1920, 1080));
  g_LayoutMgr.OnScreenChange();
  EXPECT_TRUE(g_LayoutMgr.IsWideLayout());
  EXPECT_EQ(item->GetX(), 1213);
  EXPECT_EQ(item->GetY(), 768);
  // No Frame runs between OnScreenChange and these checks, so the call must move the sprite itself
  // and not leave it to the sprite's logic.
  CSprite* sprite = item->GetSprite();
  EXPECT_EQ(sprite->m_nX, 1213) << "before the next frame";
  EXPECT_EQ(sprite->m_nY, 768);
  // The frame is still wide; the flag alone brings back the normal points.
  m_Links.bForce4By3 = true;
  g_LayoutMgr.OnScreenChange();
  EXPECT_FALSE(g_LayoutMgr.IsWideLayout());
  EXPECT_EQ(sprite->m_nX, 100) << "4:3 forced";
  EXPECT_EQ(sprite->m_nY, 200);
}

// Here the layout is reached only through the gameplay links, as queued actions would do it. The
// ids 0 and 99 name no item and must be ignored, and hiding an item that is off leaves it off.
TEST_F(LayoutMgrTest, QueuedActionsAndThePlayStateReachTheLayoutThroughTheBinding) {
  Open(LayoutText(StandardLayout()));
  BindPresentationLinks();
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  g_GameplayLinks.layout->ShowLayoutItem(3);
  g_GameplayLinks.layout->ToggleLayoutItem(4);
  g_GameplayLinks.layout->HideLayoutItem(5);
  g_GameplayLinks.layout->ToggleLayoutItem(0);
  g_GameplayLinks.layout->ShowLayoutItem(99);
  EXPECT_EQ(g_LayoutMgr.FindItem(3)->GetState(), CLayoutItemBase::kTravellingOn);
  EXPECT_EQ(g_LayoutMgr.FindItem(4)->GetState(), CLayoutItemBase::kTravellingOn);
  EXPECT_EQ(g_LayoutMgr.FindItem(5)->GetState(), CLayoutItemBase::kOff);
  g_GameplayLinks.layout->SetLayoutDarken(true);
  EXPECT_TRUE(g_LayoutMgr.m_bDarken);
  // Exactly OnDuration, so one Update docks item 3.
  g_dwGameTime += 400;
  g_LayoutMgr.Update();
  EXPECT_EQ(g_LayoutMgr.FindItem(3)->GetState(), CLayoutItemBase::kOn);
  std::vector<uint8_t> bytes(5368);
  EXPECT_EQ(g_LayoutMgr.Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  EXPECT_EQ(g_LayoutMgr.Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  g_LayoutMgr.OnScreenChange();
  g_LayoutMgr.Term();
  EXPECT_FALSE(g_LayoutMgr.IsCreated());
  // The slots are bound to the fixture's own links again before TearDown runs.
  BindPresentationSlots(m_Links);
}

}  // namespace
