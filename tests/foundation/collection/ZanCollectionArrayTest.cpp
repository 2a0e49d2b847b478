/*
 * Exercises the object array through its reference counts, its slot contents and its storage
 * steps. Stack probes start with a count of 1, so a higher count shows what the containers hold;
 * heap probes handed over with AddOwned are deleted when the array lets go, which the shared log
 * counts in destroyed. Values flattens the slots into integers, so one comparison covers both
 * order and gaps. A recurring point is the difference between calls that leave a null slot behind
 * and calls that close the gap.
 */
#include "foundation/collection/ZanCollectionArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/collection/ZanCollectionList.h"
#include "foundation/collection/ZanIteratorArray.h"
#include "foundation/string/ZanString.h"
#include "foundation/collection/ZanCollectionTestProbe.h"

namespace {

// Probe values of the slots, 0 for a null slot.
std::vector<int> Values(const CZanCollectionArray& array) {
  std::vector<int> values;
  for (int32_t i = 0; i < array.GetCount(); ++i) {
    // The cast is unchecked, so arrays passed here may hold only CProbe objects or null. A probe
    // with the value 0 would look like an empty slot.
    auto* probe = static_cast<CProbe*>(array.GetAt(i));
    values.push_back(probe != nullptr ? probe->m_nValue : 0);
  }
  return values;
}

// An array holding owned probes 1..n, each on its last reference.
struct OwnedArray {
  // The log is declared before the array and so outlives it: the array's destructor deletes the
  // remaining probes, and they still report to the log.
  ProbeLog log;
  CZanCollectionArray array;
  explicit OwnedArray(int n) {
    for (int v = 1; v <= n; ++v) {
      array.AddOwned(new CProbe(v, &log));
    }
  }
};

TEST(ZanCollectionArrayTest, AddingTwiceTakesTwoReferences) {
  CProbe p(1);
  CZanCollectionList list;
  CZanCollectionBagInternalElem* elem = nullptr;
  list.Add(&p, &elem);  // a real node, which the array's add must overwrite
  CZanCollectionArray array;
  EXPECT_TRUE(array.Add(&p, &elem));
  // An array has no nodes to hand out, so the out parameter is set to null instead of keeping the
  // list's node.
  EXPECT_EQ(elem, nullptr);
  EXPECT_TRUE(array.Add(&p));
  EXPECT_EQ(array.GetCount(), 2);
  // One reference from creation, one from the list and two from the array make 4; emptying the
  // array brings it back to 2.
  EXPECT_EQ(p.GetRefCount(), 4);
  array.RemoveAll();
  EXPECT_EQ(p.GetRefCount(), 2);
  EXPECT_EQ(array.GetCount(), 0);
  // RemoveAll drops the contents but keeps the storage; RemoveAllAndFree gives up the storage as
  // well.
  EXPECT_EQ(array.GetCapacity(), 100);
  array.RemoveAllAndFree();
  EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(ZanCollectionArrayTest, GrowsInStepsOfHundredAndResizeReleasesBeyond) {
  // The 101st probe no longer fits the first step of 100 slots, so the capacity becomes 200.
  OwnedArray owned(101);
  CZanCollectionArray& array = owned.array;
  EXPECT_EQ(array.GetCapacity(), 200);
  ASSERT_TRUE(array.Resize(50));
  // Slots 50 to 100 are cut off, which releases 51 probes. The capacity is the new size rounded up
  // to a full step, here 100.
  EXPECT_EQ(owned.log.destroyed, 51);
  EXPECT_EQ(array.GetCount(), 50);
  EXPECT_EQ(array.GetCapacity(), 100);
  EXPECT_EQ(static_cast<CProbe*>(array.GetAt(49))->m_nValue, 50);
  // Growing rounds 250 up to 300 and leaves the count at 50, because Resize changes room, not
  // contents, when it grows.
  ASSERT_TRUE(array.Resize(250));
  EXPECT_EQ(array.GetCapacity(), 300);
  EXPECT_EQ(array.GetCount(), 50);
  ASSERT_TRUE(array.Resize(0));
  // The 50 probes that were left join the 51 from before.
  EXPECT_EQ(owned.log.destroyed, 101);
  EXPECT_EQ(array.GetCapacity(), 0);
  EXPECT_FALSE(array.Resize(-1));
  EXPECT_TRUE(array.EnsureCapacity(1));
  EXPECT_EQ(array.GetCapacity(), 100);
  EXPECT_FALSE(array.EnsureCapacity(kZanEnd));  // would not fit in 32 bits once rounded up
  EXPECT_EQ(array.GetCapacity(), 100);
}

// Appends fill storage that is not cleared beforehand; slots the count later takes in read null.
TEST(ZanCollectionArrayTest, AppendsKeepOrderAcrossStepsAndLaterSlotsReadNull) {
  OwnedArray owned(250);
  CZanCollectionArray& array = owned.array;
  EXPECT_EQ(array.GetCapacity(), 300);
  // Slots 250 to 298 were never written by an append, so SetSize has to null them itself;
  // otherwise the count would expose uninitialized pointers.
  ASSERT_TRUE(array.SetSize(299));
  std::vector<int> expected(299, 0);
  for (int v = 1; v <= 250; ++v) {
    expected[static_cast<size_t>(v - 1)] = v;
  }
  EXPECT_EQ(Values(array), expected);
  CZanIteratorArray it(&array);
  int walked = 0;
  // Null slots are returned like others, so a walk has to be steered by HasNext; stopping at the
  // first null from Next would end it after 250 of the 299 slots.
  while (it.HasNext()) {
    it.Next();
    ++walked;
  }
  EXPECT_EQ(walked, 299);
  EXPECT_EQ(it.Next(), nullptr);
}

TEST(ZanCollectionArrayTest, SetSizeReleasesDroppedSlotsAndNullsNewOnes) {
  OwnedArray owned(5);
  // Going from 5 to 2 releases probes 3, 4 and 5. Growing to 4 afterwards must show nulls, not the
  // stale pointers of the dropped slots.
  ASSERT_TRUE(owned.array.SetSize(2));
  EXPECT_EQ(owned.log.destroyed, 3);
  ASSERT_TRUE(owned.array.SetSize(4));
  EXPECT_EQ(Values(owned.array), (std::vector<int>{1, 2, 0, 0}));
  EXPECT_FALSE(owned.array.SetSize(-1));
}

TEST(ZanCollectionArrayTest, TakeAtWithoutReleaseHandsTheReferenceOver) {
  OwnedArray owned(3);
  // With false the array does not release: its reference passes to the caller, who must call
  // Release. TakeAt leaves a null in the slot, so the count stays 3.
  CZanObject* taken = owned.array.TakeAt(1, false);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(Values(owned.array), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(owned.log.destroyed, 0);
  taken->Release();
  EXPECT_EQ(owned.log.destroyed, 1);

  // RemoveAt closes the gap instead: 1, 0, 3 becomes 0, 3.
  CZanObject* removed = owned.array.RemoveAt(0, false);
  EXPECT_EQ(Values(owned.array), (std::vector<int>{0, 3}));
  EXPECT_EQ(static_cast<CProbe*>(removed)->m_nValue, 1);
  removed->Release();
  EXPECT_EQ(owned.log.destroyed, 2);
}

TEST(ZanCollectionArrayTest, ReleasingTakeAndRemoveNeverReturnAFreedObject) {
  OwnedArray owned(4);
  CZanCollectionArray& array = owned.array;
  EXPECT_EQ(array.TakeAt(0, true), nullptr);  // the array held the last reference
  EXPECT_EQ(owned.log.destroyed, 1);
  // The slots are now 0, 2, 3, 4, so index 1 is probe 2. It too was on its last reference, hence
  // null is returned rather than a dangling pointer.
  EXPECT_EQ(array.RemoveAt(1, true), nullptr);
  EXPECT_EQ(owned.log.destroyed, 2);
  EXPECT_EQ(Values(array), (std::vector<int>{0, 3, 4}));

  // Probe 3 gets a second holder, so the array's release leaves it at 1 and the pointer can be
  // returned alive.
  CZanObject* kept = array.GetAt(1);
  kept->AddRef();
  EXPECT_EQ(array.RemoveAt(1, true), kept);
  EXPECT_EQ(kept->GetRefCount(), 1);
  kept->Release();
  EXPECT_EQ(owned.log.destroyed, 3);

  // Two slots are left, so 2 is the first index past the end. Out-of-range calls return null and
  // change nothing; kZanEnd does not mean the last slot here.
  for (int32_t index : {-1, 2, kZanEnd}) {
    EXPECT_EQ(array.TakeAt(index, true), nullptr);
    EXPECT_EQ(array.RemoveAt(index, true), nullptr);
    EXPECT_EQ(array.GetAt(index), nullptr);
  }
  EXPECT_EQ(Values(array), (std::vector<int>{0, 4}));
}

TEST(ZanCollectionArrayTest, SetAtReplacesAndGrows) {
  ProbeLog log;
  CProbe a(1), b(2);
  CZanCollectionArray array;
  // SetAt exists with both argument orders. A refused index must take no reference and must not
  // grow the array, as the count of 0 and the reference count of 1 show.
  EXPECT_FALSE(array.SetAt(&a, -1));
  EXPECT_FALSE(array.SetAt(&a, kZanEnd));
  EXPECT_FALSE(array.SetAt(kZanEnd, &a));
  EXPECT_EQ(array.GetCount(), 0);
  EXPECT_EQ(a.GetRefCount(), 1);
  // Storing at index 2 of an empty array grows it to three slots, with nulls in 0 and 1.
  ASSERT_TRUE(array.SetAt(&a, 2));
  EXPECT_EQ(Values(array), (std::vector<int>{0, 0, 1}));
  ASSERT_TRUE(array.SetAt(2, &b));
  EXPECT_EQ(a.GetRefCount(), 1);
  EXPECT_EQ(b.GetRefCount(), 2);
  // Storing null releases the old object but keeps the slot, so the count stays 3 and the next
  // append lands at index 3.
  ASSERT_TRUE(array.SetAt(nullptr, 2));
  EXPECT_EQ(b.GetRefCount(), 1);
  EXPECT_EQ(array.GetCount(), 3);

  // Storing an object again in its own slot, on its last reference, keeps it alive.
  array.AddOwned(new CProbe(7, &log));
  // If the old reference were released before the new one is taken, this would delete the probe
  // halfway through.
  ASSERT_TRUE(array.SetAt(array.GetAt(3), 3));
  EXPECT_EQ(log.destroyed, 0);
  EXPECT_EQ(array.GetAt(3)->GetRefCount(), 1);
}

TEST(ZanCollectionArrayTest, SetRangeStoresIntoEverySlot) {
  CProbe a(1);
  struct Case {
    int32_t from, n, result;
    std::vector<int> want;
  };
  // A start of -2 is taken as 0 with the full length of 3 kept. A start past the end leaves a null
  // gap: from 2 over one slot gives 9, 0, 1, 1, 1. The result is the length as passed, even 0 or
  // -4, where nothing is stored.
  for (const Case& t : {Case{1, 2, 2, {9, 1, 1}}, Case{-2, 3, 3, {1, 1, 1}},
                        Case{2, 3, 3, {9, 0, 1, 1, 1}}, Case{0, 0, 0, {9}}, Case{1, -4, -4, {9}}}) {
    CProbe nine(9);
    CZanCollectionArray array;
    array.Add(&nine);
    EXPECT_EQ(array.SetRange(&a, t.from, t.n), t.result) << t.from << "," << t.n;
    EXPECT_EQ(Values(array), t.want) << t.from << "," << t.n;
    array.RemoveAll();
  }
  EXPECT_EQ(a.GetRefCount(), 1);
}

TEST(ZanCollectionArrayTest, InsertAtPositionsAndCopies) {
  CProbe x(9);
  struct Case {
    int32_t pos, n;
    bool inserted;
    std::vector<int> want;
  };
  // A position past the end, such as 7 with two slots, appends without a gap, unlike SetAt. A
  // negative position or a count of 0 is refused, and then no reference is taken.
  for (const Case& t : {Case{0, 1, true, {9, 1, 2}}, Case{1, 2, true, {1, 9, 9, 2}},
                        Case{kZanEnd, 1, true, {1, 2, 9}}, Case{7, 1, true, {1, 2, 9}},
                        Case{-1, 1, false, {1, 2}}, Case{0, 0, false, {1, 2}}}) {
    CProbe one(1), two(2);
    CZanCollectionArray array;
    array.Add(&one);
    array.Add(&two);
    EXPECT_EQ(array.InsertAt(&x, t.pos, t.n, true), t.inserted);
    EXPECT_EQ(Values(array), t.want);
    // Each inserted copy holds its own reference: two copies bring x to 3.
    EXPECT_EQ(x.GetRefCount(), 1 + (t.inserted ? t.n : 0));
    array.RemoveAll();
  }
  CZanCollectionArray array;
  ASSERT_TRUE(array.InsertAt(nullptr, 0, 3, true));
  EXPECT_EQ(Values(array), (std::vector<int>{0, 0, 0}));
}

TEST(ZanCollectionArrayTest, RemoveRangeCutsAndCompacts) {
  struct Case {
    int32_t pos, n;
    std::vector<int> want;
    int destroyed;
  };
  // With kZanEnd the range is the last n slots, so 2 removes probes 3 and 4. A range running past
  // the end is clipped (2, 99), yet kZanEnd with more than the count, 5 of 4, removes nothing.
  // INT32_MIN checks the arithmetic at the limit, since 4 minus it does not fit in 32 bits.
  for (const Case& t : {Case{1, 2, {1, 4}, 2}, Case{kZanEnd, 2, {1, 2}, 2}, Case{2, 99, {1, 2}, 2},
                        Case{-1, 1, {1, 2, 3, 4}, 0}, Case{4, 1, {1, 2, 3, 4}, 0},
                        Case{0, 0, {1, 2, 3, 4}, 0}, Case{kZanEnd, 5, {1, 2, 3, 4}, 0},
                        Case{kZanEnd, INT32_MIN, {1, 2, 3, 4}, 0}}) {
    OwnedArray owned(4);
    owned.array.RemoveRange(t.pos, t.n, true);
    EXPECT_EQ(Values(owned.array), t.want) << t.pos << "," << t.n;
    EXPECT_EQ(owned.log.destroyed, t.destroyed) << t.pos << "," << t.n;
  }
  // Without release the references stay with whoever took them beforehand.
  CProbe p(1);
  CZanCollectionArray array;
  array.Add(&p);
  array.RemoveRange(0, 1, false);
  EXPECT_EQ(p.GetRefCount(), 2);
}

TEST(ZanCollectionArrayTest, EqualityCallsCompareOnTheSoughtObject) {
  CProbe stored(5), sought(5);
  CZanCollectionArray array;
  array.Add(nullptr);
  array.Add(&stored);
  // The search matches by value, so a different object with the same value is found. The side on
  // which compare is called matters once the two classes compare differently; the list does it the
  // other way round.
  EXPECT_EQ(array.IndexOf(&sought), 1);
  EXPECT_EQ(sought.m_nCompareCalls, 1);  // the null slot is skipped
  EXPECT_EQ(stored.m_nCompareCalls, 0);
  EXPECT_EQ(array.IndexOf(nullptr), 0);
  EXPECT_TRUE(array.Contains(&sought));
  CProbe missing(6);
  EXPECT_EQ(array.IndexOf(&missing), -1);
  // There are no nodes to find or remove, so both calls fail even for a stored object.
  EXPECT_EQ(array.FindElem(&stored), nullptr);
  EXPECT_FALSE(array.RemoveElem(nullptr));
}

TEST(ZanCollectionArrayTest, RemoveCompactsAndClearItemLeavesANullSlot) {
  OwnedArray owned(3);
  CProbe two(2), three(3);
  EXPECT_TRUE(owned.array.ClearItem(&two));
  EXPECT_EQ(Values(owned.array), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(owned.log.destroyed, 1);
  EXPECT_TRUE(owned.array.ClearItem(nullptr));  // finds the null slot, changes nothing
  // The only probe with value 2 was cleared above, so a second try finds nothing.
  EXPECT_FALSE(owned.array.ClearItem(&two));
  EXPECT_TRUE(owned.array.Remove(&three));
  EXPECT_EQ(Values(owned.array), (std::vector<int>{1, 0}));
  EXPECT_EQ(owned.log.destroyed, 2);
  // Null matches the null slot, which Remove takes out, leaving one slot.
  EXPECT_TRUE(owned.array.Remove(nullptr));
  EXPECT_EQ(Values(owned.array), std::vector<int>{1});
}

TEST(ZanCollectionArrayTest, AddOwnedHandsObjectOver) {
  ProbeLog log;
  CZanCollectionArray array;
  // Add accepts null as a slot value, but AddOwned refuses it.
  EXPECT_FALSE(array.AddOwned(nullptr));
  EXPECT_EQ(array.GetCount(), 0);
  ASSERT_TRUE(array.AddOwned(new CProbe(1, &log)));
  CProbe one(1);
  EXPECT_TRUE(array.Remove(&one));
  EXPECT_EQ(log.destroyed, 1);
  {
    CZanCollectionArray scoped;
    scoped.AddOwned(new CProbe(2, &log));
  }
  EXPECT_EQ(log.destroyed, 2);
}

TEST(ZanCollectionArrayTest, IteratorYieldsNullSlotsAndClearsWhatItReturned) {
  OwnedArray owned(3);
  CZanCollectionArray& array = owned.array;
  // This already deletes probe 2, so the counts of destroyed probes below start from 1.
  array.SetAt(nullptr, 1);
  std::unique_ptr<CZanIteratorArray> it(array.NewIteratorArray());
  // The iterator holds a reference on its array until it is deleted.
  EXPECT_EQ(array.GetRefCount(), 2);
  EXPECT_EQ(it->GetCollection(), &array);
  EXPECT_FALSE(it->RemoveLast());
  std::vector<CZanObject*> seen;
  while (it->HasNext()) {
    seen.push_back(it->Next());
    EXPECT_EQ(it->GetLastElem(), nullptr);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], nullptr);
  EXPECT_EQ(it->Next(), nullptr);
  // The failed Next at the end does not forget slot 2. RemoveLast clears it in place, so the count
  // stays 3 and indexes stay valid.
  EXPECT_TRUE(it->RemoveLast());
  EXPECT_EQ(Values(array), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(owned.log.destroyed, 2);
  it->Reset();
  EXPECT_EQ(it->Next(), array.GetAt(0));
  EXPECT_TRUE(it->RemoveLast());
  EXPECT_EQ(owned.log.destroyed, 3);
  EXPECT_EQ(array.GetCount(), 3);

  // A slot that went away since is not brought back.
  while (it->HasNext()) {
    it->Next();
  }
  array.RemoveAll();
  EXPECT_FALSE(it->RemoveLast());
  EXPECT_EQ(array.GetCount(), 0);
  it.reset();
  EXPECT_EQ(array.GetRefCount(), 1);
}

TEST(ZanCollectionArrayTest, AddAllOfItselfDoublesOnce) {
  CProbe a(1), b(2);
  CZanCollectionArray array;
  array.Add(&a);
  array.Add(&b);
  // Only the two slots present at the start are copied; reading up to the growing count would
  // never finish.
  ASSERT_TRUE(array.AddAll(&array));
  EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_TRUE(array.ContainsAll(&array));
  // Five removals are asked for, but only two slots match, and the result tells how many were
  // made.
  EXPECT_EQ(array.RemoveCount(&a, 5), 2);
  EXPECT_EQ(a.GetRefCount(), 1);
  array.RemoveAll();
}

TEST(ZanCollectionArrayTest, RemoveAllOfItselfEmptiesIt) {
  OwnedArray owned(5);
  owned.array.Add(nullptr);
  // The array shrinks while it also serves as the list of what to remove, and its null slot has to
  // go as well.
  ASSERT_TRUE(owned.array.RemoveAllOf(&owned.array));
  EXPECT_EQ(owned.array.GetCount(), 0);
  EXPECT_EQ(owned.log.destroyed, 5);
}

TEST(ZanCollectionArrayTest, RegisteredClassNames) {
  CZanCollectionArray array;
  CZanIteratorArray it(&array);
  char buf[64];
  EXPECT_STREQ(array.GetClassName()->GetUtf8(buf, sizeof(buf)), "CZanCollectionArray");
  EXPECT_STREQ(it.GetClassName()->GetUtf8(buf, sizeof(buf)), "CZanIteratorArray");
  // The root's text form names the root class, appended when not cleared first.
  CZanString out("x");
  array.ToString(&out, false);
  EXPECT_STREQ(out.GetUtf8(buf, sizeof(buf)), "xCZanObject");
}

}  // namespace
