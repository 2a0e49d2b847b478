/*
 * Checks the list of dynamics: its layer order, the pass that runs the logics, deletion, lookups
 * and collisions. Callbacks record what happened in the m_nUser fields or in g_Calls, and the
 * tests compare that with the list after a Step. Several callbacks change the list while the pass,
 * or a deletion, is still walking it, since that is where its rules are easiest to break. Layer
 * changes and delete marks made during a pass take effect by its end, whereas DeleteDynamic and
 * DeleteAll act at once. Removed dynamics must also leave the brand index, which the tests check
 * by serial.
 */
#include <string>
#include <vector>

#include "app/kel/KelClock.h"
#include "app/kel/MultiSprite.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "app/kel/KelTestFixture.h"
#include "support/TestNames.h"

namespace {

int Noop(CDynamic*) { return 0; }

// Counts its calls in m_nUser1 and paces itself from m_nUser2 (delay) and m_nUser3 (skip, set
// once).
int Paced(CDynamic* d) {
  ++d->m_nUser1;
  // The delay is stored again on every run, so it spaces all runs and not just the first two.
  d->m_pLogic->m_nDelay = static_cast<uint32_t>(d->m_nUser2);
  d->m_pLogic->m_nSkip = static_cast<uint32_t>(d->m_nUser3);
  // Clearing the field makes the next run store a skip of 0, which limits the skip to one use.
  d->m_nUser3 = 0;
  return 0;
}

std::vector<std::string> g_Calls;

int Named(CDynamic* d) {
  std::string text;
  char buffer[64];
  // The name is copied into a string with the logic's state, as in "doomed:0", so the entry
  // outlives both the buffer and the dynamic.
  g_Calls.push_back(std::string(d->m_sName.GetUtf8(buffer, sizeof buffer)) + ":" +
                    std::to_string(d->m_pLogic->m_nState));
  return 0;
}

}  // namespace

// Ids are given from 1 in order of creation, so order lists those ids as the list should hold
// them.
struct LayerCase {
  const char* name;
  std::vector<int32_t> layers;
  std::vector<int32_t> order;
};

class DynamicLayerOrderTest : public KelTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(DynamicLayerOrderTest, InsertKeepsLayersAndArrivalOrder) {
  CLogic* logic = Register(&Noop, "Noop");
  int32_t id = 1;
  for (int32_t layer : GetParam().layers) {
    ASSERT_NE(Dynamics()->CreateSprite(id++, 0, 0, layer, logic), nullptr);
  }
  EXPECT_EQ(Order(), GetParam().order);
}

// Lower layers come first and equal layers keep their order of arrival. For {0, -2, 7, -2} the ids
// 2 and 4 share layer -2 and lead, followed by 1 on layer 0 and 3 on layer 7.
INSTANTIATE_TEST_SUITE_P(
    Layers, DynamicLayerOrderTest,
    ::testing::Values(LayerCase{"FiveOneFive", {5, 1, 5}, {2, 1, 3}},
                      LayerCase{"FourthFiveGoesLast", {5, 1, 5, 5}, {2, 1, 3, 4}},
                      LayerCase{"SameLayer", {3, 3, 3}, {1, 2, 3}},
                      LayerCase{"Descending", {9, 5, 1}, {3, 2, 1}},
                      LayerCase{"Negative", {0, -2, 7, -2}, {2, 4, 1, 3}}),
    ZanNameFromLabel());

namespace {

// The first dynamic to run moves to layer 10 and records the order the pass still sees.
std::vector<int32_t> g_SeenDuringPass;
int MoveFirstToTen(CDynamic* d) {
  // Testing the layer as well makes the move happen once, as later passes find the dynamic on
  // layer 10.
  if (d->m_nId == 1 && d->m_nLayer == 1) {
    d->SetLayer(10);
  }
  if (d->m_nId == 3) {
    // GetNext takes no argument, so the manager holds the position of this walk. It runs inside
    // the pass, from the last dynamic to be called.
    for (CDynamic* x = d->m_pKel->m_pDynamicMgr->GetFirst(); x != nullptr;
         x = d->m_pKel->m_pDynamicMgr->GetNext()) {
      g_SeenDuringPass.push_back(x->m_nId);
    }
  }
  return 0;
}

}  // namespace

TEST_F(KelTest, SetLayerMovesTheDynamicAtTheEndOfThePass) {
  CLogic* logic = Register(&MoveFirstToTen, "Move");
  Dynamics()->CreateSprite(1, 0, 0, 1, logic);
  Dynamics()->CreateSprite(2, 0, 0, 5, logic);
  Dynamics()->CreateSprite(3, 0, 0, 5, logic);
  g_SeenDuringPass.clear();
  Step(16);
  // Dynamic 1 already has layer 10 here but keeps its old place until the pass is over; moving it
  // at once would let the same pass meet it again. The resort flag must be gone afterwards.
  EXPECT_EQ(g_SeenDuringPass, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(Dynamics()->FindSpriteById(1)->m_dwKelFlags & CDynamic::kResortMe, 0u);
}

TEST_F(KelTest, SetLayerToTheSameLayerSetsNoFlag) {
  CSprite* sprite = Dynamics()->CreateSprite(1, 0, 0, 4, Register(&Noop, "Noop"));
  sprite->SetLayer(4);
  EXPECT_EQ(sprite->m_dwKelFlags & CDynamic::kResortMe, 0u);
  sprite->SetLayer(6);
  EXPECT_NE(sprite->m_dwKelFlags & CDynamic::kResortMe, 0u);
}

TEST_F(KelTest, AResortedDynamicIsNeverAnInsertionPoint) {
  CLogic* logic = Register(&Noop, "Noop");
  Dynamics()->CreateSprite(1, 0, 0, 1, logic);
  CSprite* waiting = Dynamics()->CreateSprite(2, 0, 0, 9, logic);
  // The sprite now has layer 0 but still stands behind layer 1, so the list is out of order until
  // the next pass. The insertion of layer 5 must not take its bearings from it.
  waiting->SetLayer(0);
  Dynamics()->CreateSprite(3, 0, 0, 5, logic);
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 2, 3}));
  Step(16);
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1, 3}));
}

struct PaceCase {
  const char* name;
  uint32_t delay;
  uint32_t skip;
  uint32_t delta;
  bool cap;
  // One mark per frame: x when the callback ran.
  const char* pattern;
};

class DynamicPaceTest : public KelTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(DynamicPaceTest, DelaysCountTheFrameDeltaAndSkipsCountFrames) {
  const PaceCase& c = GetParam();
  // The flag is set or cleared explicitly, so the result does not depend on how the fixture
  // starts.
  m_pKel->m_dwFlags = c.cap ? (m_pKel->m_dwFlags | CZanKel::kFlagCapLogicDelta)
                            : (m_pKel->m_dwFlags & ~CZanKel::kFlagCapLogicDelta);
  CSprite* sprite = Dynamics()->CreateSprite(1, 0, 0, 0, Register(&Paced, "Paced"));
  sprite->m_nUser2 = static_cast<int32_t>(c.delay);
  sprite->m_nUser3 = static_cast<int32_t>(c.skip);
  std::string pattern;
  // The pattern gives both the number of frames and the expected result of each.
  for (size_t frame = 0; frame < std::string(c.pattern).size(); ++frame) {
    const int32_t before = sprite->m_nUser1;
    Step(c.delta);
    pattern += sprite->m_nUser1 != before ? 'x' : '.';
  }
  EXPECT_EQ(pattern, c.pattern);
}

// The first frame always runs. A delay of 250 at 100 a frame is reached on the third frame after a
// run, at 300. The capped 400 gives the same pattern, so a capped frame counts for less than 125,
// while an uncapped 400 covers the delay every time. Reaching the delay exactly is enough. For
// 1000 at 16, 62 frames count 992, so the next run comes on the 63rd.
INSTANTIATE_TEST_SUITE_P(
    Pacing, DynamicPaceTest,
    ::testing::Values(PaceCase{"NoPacing", 0, 0, 16, true, "xxxxx"},
                      PaceCase{"Delay250By100", 250, 0, 100, true, "x..x..x"},
                      PaceCase{"Delay250By400Capped", 250, 0, 400, true, "x..x..x"},
                      PaceCase{"Delay250By400Uncapped", 250, 0, 400, false, "xxxx"},
                      PaceCase{"DelayEqualToDelta", 100, 0, 100, true, "xxxx"},
                      PaceCase{"SkipTwoOnce", 0, 2, 16, true, "x..xxxx"},
                      PaceCase{"Delay1000At16ms", 1000, 0, 16, true,
                               "x..............................................................x"}),
    ZanNameFromLabel());

namespace {

int SkipOne(CDynamic* d) {
  ++d->m_nUser1;
  // The skip is renewed on every run, unlike in Paced, so runs fall on frames 1, 3, 5, 7 and 9 of
  // ten.
  d->m_pLogic->m_nSkip = 1;
  return 0;
}

}  // namespace

TEST_F(KelTest, ALogicThatSkipsOneFrameRunsEverySecondFrame) {
  CSprite* sprite = Dynamics()->CreateSprite(1, 0, 0, 0, Register(&SkipOne, "SkipOne"));
  for (int i = 0; i < 10; ++i) {
    Step(16);
  }
  EXPECT_EQ(sprite->m_nUser1, 5);
}

TEST_F(KelTest, UpdateAdvancesTheClockOnlyWhenAsked) {
  Step(16);
  Step(40);
  const uint32_t time = g_KelTime;
  EXPECT_EQ(g_KelFrameDelta, 40u);
  m_Clock.Advance(25);
  // With false the pass leaves time and delta alone although the clock has moved on. The 25 is not
  // lost: the next update that reads the clock picks it up.
  Dynamics()->Update(false);
  EXPECT_EQ(g_KelTime, time);
  EXPECT_EQ(g_KelFrameDelta, 40u);
  Dynamics()->Update(true);
  EXPECT_EQ(g_KelFrameDelta, 25u);
}

namespace {

int DeleteAndMove(CDynamic* d) {
  // Both marks are set in one call, and deletion has to win over the move to another layer.
  d->m_dwKelFlags |= CDynamic::kDeleteMe;
  d->SetLayer(d->m_nLayer + 1);
  return Named(d);
}

}  // namespace

TEST_F(KelTest, ADynamicMarkedForDeletionAndResortIsDeletedWithItsLastCall) {
  CSprite* doomed = Dynamics()->CreateSprite(1, 0, 0, 0, Register(&DeleteAndMove, "Doomed"));
  doomed->m_sName.SetUtf8("doomed");
  doomed->m_dwKelFlags |= CDynamic::kCallOnDelete;
  // The serial is read now because the pointer must not be used once the pass has deleted the
  // sprite.
  const uint32_t serial = doomed->GetSerial();
  Dynamics()->CreateSprite(2, 0, 0, 5, Register(&Noop, "Noop"));
  g_Calls.clear();
  Step(16);
  // The second entry is the farewell call that kCallOnDelete asks for; 29 is the state a logic
  // sees while its dynamic is being deleted.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"doomed:0", "doomed:29"}));
  EXPECT_EQ(Order(), (std::vector<int32_t>{2}));
  EXPECT_EQ(Dynamics()->FindByBrand(serial), nullptr);
}

namespace {

// The first time it runs: a dynamic before itself, one before its successor and one after it.
int Spawn(CDynamic* d) {
  // The counter makes later runs do nothing. The logic is looked up by name, so the test has to
  // register "Paced" before the pass.
  if (d->m_nUser2++ == 0) {
    CLogic* counter = KelFindByName("Paced", d->m_pKel->m_pLogicMgr);
    d->m_pKel->m_pDynamicMgr->CreateSprite(10, 0, 0, d->m_nLayer - 1, counter);
    d->m_pKel->m_pDynamicMgr->CreateSprite(11, 0, 0, d->m_nLayer + 1, counter);
    d->m_pKel->m_pDynamicMgr->CreateSprite(12, 0, 0, d->m_nLayer + 10, counter);
  }
  return 0;
}

// Deletes the dynamic after it in the list, against the rules; the pass must survive it.
int DeleteNext(CDynamic* d) {
  CDynamicMgr* mgr = d->m_pKel->m_pDynamicMgr;
  // No sprite has the following id at the end of the list, so the lookup may return null.
  if (CSprite* next = mgr->FindSpriteById(d->m_nId + 1)) {
    mgr->DeleteDynamic(next);
  }
  ++d->m_nUser1;
  return 0;
}

}  // namespace

TEST_F(KelTest, DynamicsMadeByACallbackRunInThePassOnlyWhenTheyLandAhead) {
  CLogic* counter = Register(&Paced, "Paced");
  Dynamics()->CreateSprite(1, 0, 0, 5, Register(&Spawn, "Spawn"));
  Dynamics()->CreateSprite(2, 0, 0, 9, counter);
  Step(16);
  // Spawn runs on layer 5, so its sprites land on layers 4, 6 and 15. Sprite 10 is behind the
  // pass. Sprite 11 lies ahead of Spawn but before 2, the successor it had when it was called, and
  // is passed over too. Sprite 12 comes after 2 and runs in this same pass.
  EXPECT_EQ(Order(), (std::vector<int32_t>{10, 1, 11, 2, 12}));
  EXPECT_EQ(Dynamics()->FindSpriteById(10)->m_nUser1, 0);
  EXPECT_EQ(Dynamics()->FindSpriteById(11)->m_nUser1, 0);
  EXPECT_EQ(Dynamics()->FindSpriteById(12)->m_nUser1, 1);
}

TEST_F(KelTest, ACallbackDeletingTheNextDynamicDoesNotBreakThePass) {
  CLogic* logic = Register(&DeleteNext, "DeleteNext");
  for (int32_t id = 1; id <= 4; ++id) {
    Dynamics()->CreateSprite(id, 0, 0, 0, logic);
  }
  Step(16);
  // Sprite 1 deletes 2, the pass goes on to 3, and 3 deletes 4. Had the pass held on to a deleted
  // successor, it would have stepped into freed memory.
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Dynamics()->FindSpriteById(3)->m_nUser1, 1);
}

namespace {

int EndsTheScreen(CDynamic* d) {
  // The mark comes first because DeleteAll may take this dynamic with it; nothing touches d after
  // that call.
  d->m_dwKelFlags |= CDynamic::kDeleteMe;
  d->m_pKel->m_pDynamicMgr->DeleteAll();
  return 0;
}

}  // namespace

TEST_F(KelTest, ACallbackThatDeletesEverythingEndsThePassCleanly) {
  CLogic* noop = Register(&Noop, "Noop");
  // Sprite 1 is due for deletion at the end of the pass, but the callback of 2 empties the list
  // before that. The pass must then not delete 1 or 2 again, and the manager has to stay usable
  // for sprite 4.
  Dynamics()->CreateSprite(1, 0, 0, 0, noop)->m_dwKelFlags |= CDynamic::kDeleteMe;
  Dynamics()->CreateSprite(2, 0, 0, 1, Register(&EndsTheScreen, "Ends"));
  Dynamics()->CreateSprite(3, 0, 0, 2, noop);
  Step(16);
  EXPECT_EQ(Dynamics()->GetCount(), 0);
  EXPECT_NE(Dynamics()->CreateSprite(4, 0, 0, 0, noop), nullptr);
  Step(16);
  EXPECT_EQ(Order(), (std::vector<int32_t>{4}));
}

namespace {

// From its last call: deletes itself again, then empties the whole list.
int DeletesItselfOnDelete(CDynamic* d) {
  // The logic acts in its last call alone. That call comes while the deletion is under way, so
  // both requests re-enter the manager.
  if (d->m_pLogic->m_nState == CLogic::kStateDeleting) {
    ++d->m_nUser1;
    d->m_pKel->m_pDynamicMgr->DeleteDynamic(d);
    d->m_pKel->m_pDynamicMgr->DeleteAll();
  }
  return 0;
}

}  // namespace

TEST_F(KelTest, ALogicDeletingFromItsLastCallDeletesNothingTwice) {
  CLogic* noop = Register(&Noop, "Noop");
  Dynamics()->CreateSprite(1, 0, 0, 0, noop);
  CSprite* doomed = Dynamics()->CreateSprite(2, 0, 0, 1, Register(&DeletesItselfOnDelete, "Del"));
  doomed->m_dwKelFlags |= CDynamic::kCallOnDelete;
  Dynamics()->CreateSprite(3, 0, 0, 2, noop);
  Dynamics()->DeleteDynamic(doomed);
  // The neighbours go through the nested DeleteAll and the sprite itself goes once. The empty
  // brand index shows that no entry was left behind for any of them.
  EXPECT_EQ(Dynamics()->GetCount(), 0);
  EXPECT_EQ(Dynamics()->m_BrandIndex.GetCount(), 0);
}

TEST_F(KelTest, LookupsFindEachKindByIdAndBrand) {
  CLogic* logic = Register(&Noop, "Noop");
  CSprite* sprite = Dynamics()->CreateSprite(7, 0, 0, 2, logic);
  auto* multi = new CMultiSprite(m_pKel.get(), 7);
  // The multi-sprite shares id 7 and lies on layer 1, before the sprite on layer 2. The lookup by
  // id therefore has to pass over it by kind, not just take the first match.
  ASSERT_TRUE(multi->Init(0, 0, 1, logic));
  Dynamics()->InsertDynamic(multi, true);
  CSprite* child = multi->AddChild(0, 0, 0, logic);
  CRenderSprite* render = Dynamics()->CreateRenderSprite(logic);
  ASSERT_NE(render, nullptr);

  EXPECT_EQ(Dynamics()->FindSpriteById(7), sprite);
  EXPECT_EQ(Dynamics()->FindSpriteById(CMultiSprite::kChildId), nullptr);
  EXPECT_EQ(Dynamics()->FindSpriteById(CDynamicMgr::kRenderSpriteId), nullptr);
  EXPECT_EQ(Dynamics()->FindByBrand(multi->GetSerial()), multi);
  EXPECT_EQ(Dynamics()->FindByBrand(render->GetSerial()), render);
  // A child is reached through its parent; its serial is not in the manager's brand index.
  EXPECT_EQ(Dynamics()->FindByBrand(child->GetSerial()), nullptr);
  EXPECT_EQ(Dynamics()->FindSpriteByBrand(multi->GetSerial()), nullptr);
  EXPECT_EQ(Dynamics()->FindSpriteByBrand(sprite->GetSerial()), sprite);
  EXPECT_EQ(Dynamics()->FindRenderSpriteByBrand(render->GetSerial()), render);
  EXPECT_EQ(Dynamics()->FindRenderSpriteByBrand(sprite->GetSerial()), nullptr);

  int sprites = 0;
  for (CDynamic* d = Dynamics()->GetFirstSprite(); d != nullptr; d = Dynamics()->GetNextSprite()) {
    ++sprites;
  }
  EXPECT_EQ(sprites, 2);

  // While the root is inactive, lookups by id and by brand find nothing, even though the sprite is
  // still listed.
  m_pKel->m_bActive = false;
  EXPECT_EQ(Dynamics()->FindSpriteById(7), nullptr);
  EXPECT_EQ(Dynamics()->FindByBrand(sprite->GetSerial()), nullptr);
  m_pKel->m_bActive = true;

  const uint32_t serial = sprite->GetSerial();
  Dynamics()->DeleteDynamic(sprite);
  EXPECT_EQ(Dynamics()->FindByBrand(serial), nullptr);
}

namespace {

// From its last call: deletes every sprite with its own id, itself among them.
int DeletesItsIdOnDelete(CDynamic* d) {
  // The nested request matches the very sprite being deleted as well as the others that the outer
  // call has yet to reach.
  if (d->m_pLogic->m_nState == CLogic::kStateDeleting) {
    d->m_pKel->m_pDynamicMgr->DeleteSpritesById(d->m_nId);
  }
  return 0;
}

}  // namespace

TEST_F(KelTest, DeletingSpritesByIdTakesEverySpriteWithItAndNothingElse) {
  CLogic* noop = Register(&Noop, "Noop");
  CSprite* first = Dynamics()->CreateSprite(7, 0, 0, 0, Register(&DeletesItsIdOnDelete, "Ids"));
  first->m_dwKelFlags |= CDynamic::kCallOnDelete;
  Dynamics()->CreateSprite(8, 0, 0, 1, noop);
  Dynamics()->CreateSprite(7, 0, 0, 2, noop);
  auto* multi = new CMultiSprite(m_pKel.get(), 7);
  ASSERT_TRUE(multi->Init(0, 0, 3, noop));
  Dynamics()->InsertDynamic(multi, true);
  Dynamics()->CreateSprite(7, 0, 0, 4, noop);

  m_pKel->m_bActive = false;
  Dynamics()->DeleteSpritesById(7);
  EXPECT_EQ(Order(), (std::vector<int32_t>{7, 8, 7, 7, 7})) << "a root not running keeps them";
  m_pKel->m_bActive = true;

  // The first one's last call asks for the same delete while it is still listed.
  Dynamics()->DeleteSpritesById(7);
  EXPECT_EQ(Order(), (std::vector<int32_t>{8, 7})) << "the multi-sprite is not a sprite";
  EXPECT_EQ(Dynamics()->FindSpriteById(7), nullptr);
  // Sprite 8 and the multi-sprite remain, so the index holds exactly two entries.
  EXPECT_EQ(Dynamics()->m_BrandIndex.GetCount(), 2);
}

TEST_F(KelTest, SerialsAreNeverReused) {
  CLogic* logic = Register(&Noop, "Noop");
  CSprite* first = Dynamics()->CreateSprite(1, 0, 0, 0, logic);
  const uint32_t serial = first->GetSerial();
  Dynamics()->DeleteDynamic(first);
  // The id is used again on purpose: the serial must still grow, or a stored serial could find a
  // later dynamic.
  EXPECT_GT(Dynamics()->CreateSprite(1, 0, 0, 0, logic)->GetSerial(), serial);
}

TEST_F(KelTest, AnUnlistedDynamicIsDeletedWithoutTouchingTheList) {
  CLogic* logic = Register(&Noop, "Noop");
  Dynamics()->CreateSprite(1, 0, 0, 0, logic);
  auto* loose = new CSprite(m_pKel.get(), 2);
  ASSERT_TRUE(loose->Init(0, 0, 0, logic));
  // The flag has to be set before the insertion, which then leaves the sprite out of the list.
  // DeleteDynamic must honour it as well and not unlink what was never linked.
  loose->m_dwKelFlags |= CDynamic::kNotListed;
  Dynamics()->InsertDynamic(loose, true);
  EXPECT_EQ(Order(), (std::vector<int32_t>{1}));
  Dynamics()->DeleteDynamic(loose);
  EXPECT_EQ(Order(), (std::vector<int32_t>{1}));
  // Deleting null is accepted and does nothing.
  Dynamics()->DeleteDynamic(nullptr);
}

TEST_F(KelTest, CreateByUnknownLogicNameMakesNothing) {
  Register(&Noop, "Known");
  EXPECT_EQ(Dynamics()->CreateSpriteByLogicName("Unknown", 1, 0, 0, 0), nullptr);
  // Logic names are matched without regard to case.
  EXPECT_NE(Dynamics()->CreateSpriteByLogicName("KNOWN", 1, 0, 0, 0), nullptr);
  EXPECT_EQ(Dynamics()->GetCount(), 1);
}

// A pass meets each pair from both sides, so the shooter hits the target twice per pass.
TEST_F(KelTest, HitPointsRunOutOnTheHitThatTakesThemBelowOne) {
  CLogic* logic = Register(&Noop, "Noop");
  CSprite* target = Dynamics()->CreateSprite(1, 100, 100, 0, logic);
  CSprite* shooter = Dynamics()->CreateSprite(2, 100, 100, 0, logic);
  // This flag and the shooter's kNeverHit leave one direction: the shooter touches, the target is
  // hit.
  target->m_dwKelFlags |= CDynamic::kHitPoints | CDynamic::kNeverTouches;
  target->m_nHitPoints = 15;
  target->m_dwHitMask = 1;
  target->m_rcHit = {-5, -5, 5, 5};
  shooter->m_dwKelFlags |= CDynamic::kNeverHit;
  shooter->m_dwGroupMask = 1;
  shooter->m_nDamage = 5;
  shooter->m_rcTouch = {-1, -1, 1, 1};
  Dynamics()->Collide();
  // Two hits of 5 leave 15 - 10 = 5, and the state is untouched. The next pass goes through 0,
  // which is already below one, and its second hit still counts, ending at -5.
  EXPECT_EQ(target->m_nHitPoints, 5);
  EXPECT_EQ(target->m_pLogic->m_nState, 0);
  Dynamics()->Collide();
  EXPECT_EQ(target->m_nHitPoints, -5);
  EXPECT_EQ(target->m_pLogic->m_nState, CLogic::kStateKilled);
}

TEST_F(KelTest, DeleteAllCallsFlaggedLogicsWithState29) {
  CLogic* logic = Register(&Named, "Named");
  CSprite* a = Dynamics()->CreateSprite(1, 0, 0, 0, logic);
  CSprite* b = Dynamics()->CreateSprite(2, 0, 0, 1, logic);
  a->m_sName.SetUtf8("a");
  b->m_sName.SetUtf8("b");
  b->m_dwKelFlags |= CDynamic::kCallOnDelete;
  g_Calls.clear();
  Dynamics()->DeleteAll();
  // Sprite a lacks kCallOnDelete, so it goes without a call.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"b:29"}));
  EXPECT_EQ(Dynamics()->GetCount(), 0);
  EXPECT_EQ(Dynamics()->m_BrandIndex.GetCount(), 0);
}

namespace {

// Hit and touch logics note who called: m_nUser4 counts hits, m_nUser5 counts touches.
int OnHit(CDynamic* d) {
  ++d->m_nUser4;
  return 0;
}
int OnTouch(CDynamic* d) {
  ++d->m_nUser5;
  return 0;
}

}  // namespace

struct CollideCase {
  const char* name;
  uint32_t flagsA;
  uint32_t flagsB;
  uint32_t hitMaskA;
  uint32_t touchMaskB;
  int32_t bx;
  // Hits A took, touches B made, in one pass: the pass visits (A, B) and (B, A), and each visit
  // tries both directions, so a meeting pair counts twice.
  int32_t hitsA;
  int32_t touchesB;
};

class DynamicCollideTest : public KelTest, public ::testing::WithParamInterface<CollideCase> {};

TEST_P(DynamicCollideTest, APassMeetsEachPairFromBothSides) {
  const CollideCase& c = GetParam();
  CLogic* noop = Register(&Noop, "Noop");
  CSprite* a = Dynamics()->CreateSprite(1, 10, 10, 0, noop);
  CSprite* b = Dynamics()->CreateSprite(2, c.bx, 10, 0, noop);
  // A only counts hits and B only counts touches, so one pass shows the two directions separately.
  ASSERT_TRUE(a->SetHitLogic(Register(&OnHit, "OnHit")));
  ASSERT_TRUE(b->SetTouchLogic(Register(&OnTouch, "OnTouch")));
  a->m_dwKelFlags |= c.flagsA;
  b->m_dwKelFlags |= c.flagsB;
  a->m_dwGroupMask = 1;
  a->m_dwHitMask = c.hitMaskA;
  a->m_rcHit = {-2, -2, 2, 2};
  b->m_dwGroupMask = 2;
  b->m_dwTouchMask = c.touchMaskB;
  b->m_rcTouch = {-1, -1, 1, 1};
  Dynamics()->Collide();
  EXPECT_EQ(a->m_nUser4, c.hitsA);
  EXPECT_EQ(b->m_nUser5, c.touchesB);
  // The partner pointers are checked just where a meeting is expected.
  if (c.hitsA > 0) {
    EXPECT_EQ(a->m_pHitBy, b);
  }
  if (c.touchesB > 0) {
    EXPECT_EQ(b->m_pTouched, a);
  }
}

// A's hit box spans x 8..12. B at 12 has a touch box of 11..13 and meets it; at 16 the box is
// 15..17 and does not. Each side's mask must contain the other's group, and the two masks work
// independently, as OnlyTouch shows. kNeverHit on A or kNeverTouches on B silences both logics.
// Dynamics meet only if both or neither carry the collision plane flag.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DynamicCollideTest,
    ::testing::Values(CollideCase{"HitAndTouch", 0, 0, 2, 1, 12, 2, 2},
                      CollideCase{"BoxesApart", 0, 0, 2, 1, 16, 0, 0},
                      CollideCase{"NoMasks", 0, 0, 0, 0, 12, 0, 0},
                      CollideCase{"OnlyTouch", 0, 0, 0, 1, 12, 0, 2},
                      CollideCase{"NeverHit", CDynamic::kNeverHit, 0, 2, 1, 12, 0, 0},
                      CollideCase{"NeverTouches", 0, CDynamic::kNeverTouches, 2, 1, 12, 0, 0},
                      CollideCase{"OtherPlane", CDynamic::kCollisionPlane, 0, 2, 1, 12, 0, 0},
                      CollideCase{"BothOnThePlane", CDynamic::kCollisionPlane,
                                  CDynamic::kCollisionPlane, 2, 1, 12, 2, 2},
                      CollideCase{"LeftOut", CDynamic::kNoCollision, 0, 2, 1, 12, 0, 0}),
    ZanNameFromLabel());
