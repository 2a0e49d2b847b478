/*
 * Exercises the linked list of reference-counted objects, its two iterators and the set operations
 * it shares with other collections. Tests change a list through its own calls or through an
 * iterator, then compare the contents with Values and the ownership with reference counts or the
 * log of deleted probes. Both iterators work from their position rather than from a memory of what
 * they returned, which explains the results at the ends of a walk. Fixture lists outlive objects
 * local to a test body, so such objects must be taken out before the body ends.
 */
#include "foundation/collection/ZanCollectionList.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/collection/ZanCollectionArray.h"
#include "foundation/collection/ZanCollectionMapHash.h"
#include "foundation/collection/ZanIteratorList.h"
#include "foundation/string/ZanString.h"
#include "foundation/collection/ZanCollectionTestProbe.h"

namespace {

std::vector<int> Values(CZanCollectionList& list) {
  std::vector<int> values;
  for (auto* elem = list.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    // The object is used without a null check because the list refuses null. The unchecked cast
    // needs nodes that hold CProbe objects.
    values.push_back(static_cast<CProbe*>(elem->GetObject())->m_nValue);
  }
  // The backward links must tell the same story.
  std::vector<int> backward;
  for (auto* elem = list.GetTailElem(); elem != nullptr; elem = elem->GetPrev()) {
    // Inserting at the front turns the tail-to-head walk back into list order, so the two vectors
    // can be compared directly. A broken backward link shows up as a difference even when the
    // forward chain is intact.
    backward.insert(backward.begin(), static_cast<CProbe*>(elem->GetObject())->m_nValue);
  }
  EXPECT_EQ(values, backward);
  EXPECT_EQ(static_cast<int>(values.size()), list.GetCount());
  return values;
}

// Three stack probes A=1, B=2, C=3 in a list.
struct ListOfThree : ::testing::Test {
  // The probes are declared before the list, so the list is destroyed first and releases them
  // while they still exist.
  CProbe a{1}, b{2}, c{3};
  CZanCollectionList list;
  void SetUp() override {
    for (CProbe* p : {&a, &b, &c}) {
      ASSERT_TRUE(list.AddTail(p));
    }
  }
};

TEST(ZanCollectionListTest, AddTakesReferenceAndRemoveReleasesIt) {
  ProbeLog log;
  // The test keeps one reference of its own, so the object must survive the list.
  CProbe* p = NewOwnedProbe(1, log);
  {
    CZanCollectionList list;
    CZanCollectionList::CElem* elem = nullptr;
    ASSERT_TRUE(list.AddTail(p, &elem));
    EXPECT_EQ(p->GetRefCount(), 2);
    EXPECT_EQ(elem->GetObject(), p);
    EXPECT_TRUE(list.Remove(p));
    EXPECT_EQ(p->GetRefCount(), 1);
    // Adding it again gives the list's destructor a reference to release at the end of the block.
    ASSERT_TRUE(list.Add(p));
  }
  EXPECT_EQ(log.destroyed, 0);
  EXPECT_EQ(p->GetRefCount(), 1);
  p->Release();
  EXPECT_EQ(log.destroyed, 1);
}

TEST(ZanCollectionListTest, AddOwnedHandsObjectOver) {
  ProbeLog log;
  CZanCollectionList list;
  ASSERT_TRUE(list.AddOwned(new CProbe(1, &log)));
  // Removal goes by value, so an equal stack probe can stand for the one the list owns.
  CProbe key(1);
  EXPECT_EQ(log.destroyed, 0);
  EXPECT_TRUE(list.Remove(&key));
  EXPECT_EQ(log.destroyed, 1);
  EXPECT_FALSE(list.AddOwned(nullptr));

  // A list leaving scope deletes what it owns.
  auto inner = std::make_unique<CZanCollectionList>();
  inner->AddOwned(new CProbe(2, &log));
  inner.reset();
  EXPECT_EQ(log.destroyed, 2);
}

// Unlike the array, the list stores no nulls: adding one fails and leaves the count at 0. Lookups
// for null, and removals from an empty list, answer with null.
TEST(ZanCollectionListTest, NullIsRefusedEverywhere) {
  CProbe a(1);
  CZanCollectionList list;
  CZanCollectionBagInternalElem* elem = nullptr;
  EXPECT_FALSE(list.Add(nullptr, &elem));
  EXPECT_FALSE(list.Add(nullptr));
  EXPECT_FALSE(list.AddHead(nullptr));
  EXPECT_FALSE(list.AddTail(nullptr));
  EXPECT_FALSE(list.InsertBefore(nullptr, &a));
  EXPECT_FALSE(list.InsertAfter(nullptr, &a));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.FindElem(nullptr), nullptr);
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(list.TakeTail(), nullptr);
}

TEST_F(ListOfThree, InsertNextToReferenceOrAtTheEnds) {
  CProbe x{9}, stranger{7};
  struct Case {
    bool before;
    CProbe* ref;
    std::vector<int> want;
  };
  // A reference object that is null or not in the list is no error: InsertBefore then falls back
  // to the head and InsertAfter to the tail.
  for (const Case& t : {Case{true, &b, {1, 9, 2, 3}}, Case{false, &b, {1, 2, 9, 3}},
                        Case{true, &a, {9, 1, 2, 3}}, Case{false, &c, {1, 2, 3, 9}},
                        Case{true, &stranger, {9, 1, 2, 3}}, Case{false, &stranger, {1, 2, 3, 9}},
                        Case{true, nullptr, {9, 1, 2, 3}}}) {
    CZanCollectionList::CElem* elem = nullptr;
    ASSERT_TRUE(t.before ? list.InsertBefore(&x, t.ref, &elem)
                         : list.InsertAfter(&x, t.ref, &elem));
    EXPECT_EQ(elem->GetObject(), &x);
    EXPECT_EQ(Values(list), t.want);
    // This restores 1, 2, 3 for the next case and releases x, which is local while the list
    // belongs to the fixture.
    EXPECT_TRUE(list.RemoveElem(elem));
    EXPECT_EQ(x.GetRefCount(), 1);
  }
}

TEST_F(ListOfThree, HeadAndTailAccess) {
  EXPECT_EQ(list.GetHead(), &a);
  EXPECT_EQ(list.GetTail(), &c);
  CProbe x{0};
  list.AddHead(&x);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.RemoveHead(), &x);  // a stack object outlives its release
  EXPECT_EQ(list.RemoveTail(), &c);
  EXPECT_EQ(c.GetRefCount(), 1);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
}

TEST(ZanCollectionListTest, TakeHandsTheReferenceOverAndRemoveNeverGivesAFreedObject) {
  ProbeLog log;
  CZanCollectionList list;
  for (int v : {1, 2, 3, 4}) {
    list.AddOwned(new CProbe(v, &log));
  }
  // Take passes the list's reference to the caller without releasing it, so both objects are still
  // alive and must be released by hand.
  CZanObject* head = list.TakeHead();
  CZanObject* tail = list.TakeTail();
  EXPECT_EQ(static_cast<CProbe*>(head)->m_nValue, 1);
  EXPECT_EQ(static_cast<CProbe*>(tail)->m_nValue, 4);
  EXPECT_EQ(log.destroyed, 0);
  head->Release();
  tail->Release();
  EXPECT_EQ(log.destroyed, 2);

  // The list held the only reference: the removal deletes the object and says so with null.
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(log.destroyed, 3);
  // With another holder the object is returned alive.
  CZanObject* last = list.GetTail();
  // The extra reference keeps the object alive through the list's release, so RemoveTail may
  // return it.
  last->AddRef();
  EXPECT_EQ(list.RemoveTail(), last);
  EXPECT_EQ(last->GetRefCount(), 1);
  last->Release();
  EXPECT_EQ(log.destroyed, 4);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ZanCollectionListTest, EqualityCallsCompareOnTheStoredObject) {
  CProbe stored(5), sought(5);
  CZanCollectionList list;
  list.Add(&stored);
  EXPECT_TRUE(list.Contains(&sought));
  // Compare runs on the stored object with the sought one as its argument, the reverse of the
  // array.
  EXPECT_EQ(stored.m_nCompareCalls, 1);
  EXPECT_EQ(sought.m_nCompareCalls, 0);
}

TEST(ZanCollectionListTest, RemoveCountCountsSuccessfulRemovals) {
  ProbeLog log;
  CProbe other(2);
  CZanCollectionList list;
  CProbe* p = NewOwnedProbe(1, log);
  list.Add(p);
  list.Add(&other);
  // The count is 2 after the first Add. AddOwned passes the test's own reference on instead of
  // taking a third, so p must not be released here.
  list.AddOwned(p);  // the list now holds the only two references
  // The second removal deletes the very object being searched for. The request for a third must
  // still end with 2, and the other probe must stay.
  EXPECT_EQ(list.RemoveCount(p, 3), 2);
  EXPECT_EQ(log.destroyed, 1);
  EXPECT_EQ(list.GetCount(), 1);
}

TEST(ZanCollectionListTest, RemoveElemRefusesForeignNodes) {
  CProbe a(1);
  CZanCollectionList one, two;
  CZanCollectionList::CElem* elem = nullptr;
  one.AddTail(&a, &elem);
  // A node is only accepted by the list it belongs to. Unlinking it through another list would
  // upset the counts and end pointers of both.
  EXPECT_FALSE(two.RemoveElem(elem));
  EXPECT_FALSE(two.RemoveElem(nullptr));
  EXPECT_EQ(one.GetCount(), 1);
  EXPECT_TRUE(one.RemoveElem(elem));
  EXPECT_EQ(a.GetRefCount(), 1);
}

TEST_F(ListOfThree, ForwardIteratorRemovesWhatItReturned) {
  CZanIteratorList it(&list);
  EXPECT_EQ(list.GetRefCount(), 2);
  EXPECT_FALSE(it.RemoveLast());
  EXPECT_EQ(it.GetLastElem(), nullptr);
  EXPECT_EQ(it.Next(), &a);
  EXPECT_EQ(it.GetLastElem()->GetObject(), &a);
  // RemoveLast takes the node just before the iterator's current one. Here that is a, and the walk
  // then goes on with b.
  EXPECT_TRUE(it.RemoveLast());
  EXPECT_EQ(a.GetRefCount(), 1);
  EXPECT_FALSE(it.RemoveLast());  // nothing is left before the current node
  EXPECT_EQ(it.Next(), &b);
  EXPECT_EQ(it.Next(), &c);
  EXPECT_FALSE(it.HasNext());
  // Once the walk is finished there is no last node to report, although c has just been returned.
  EXPECT_EQ(it.GetLastElem(), nullptr);
  EXPECT_TRUE(it.RemoveLast());  // finished: the tail goes
  EXPECT_FALSE(it.HasNext());
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_EQ(Values(list), std::vector<int>{2});
  EXPECT_TRUE(it.RemoveLast());  // no memory of what was returned: the next one back
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(it.RemoveLast());
  EXPECT_EQ(it.GetCollection(), &list);
  EXPECT_EQ(it.GetBag(), &list);
}

TEST_F(ListOfThree, ReverseIteratorWalksFromTheTail) {
  std::unique_ptr<CZanIteratorListReverse> it(list.NewIteratorListReverse());
  // Nothing lies behind the starting position at the tail yet, so there is nothing to remove.
  EXPECT_FALSE(it->RemoveLast());
  std::vector<int> seen;
  while (it->HasNext()) {
    seen.push_back(static_cast<CProbe*>(it->Next())->m_nValue);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(it->RemoveLast());  // finished: the head goes
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
  // Reset goes back to the present tail, so c is returned first again; removing it must not
  // disturb the step to b.
  it->Reset();
  EXPECT_EQ(it->Next(), &c);
  EXPECT_TRUE(it->RemoveLast());
  EXPECT_EQ(it->Next(), &b);
  EXPECT_EQ(Values(list), std::vector<int>{2});
  it.reset();
  EXPECT_EQ(list.GetRefCount(), 1);
}

// Where InsertBeforeLast / InsertAfterLast put X=9, after `steps` calls of Next over A B C.
struct InsertCase {
  bool reverse;
  bool before;
  int steps;
  std::vector<int> want;
};

// The name becomes part of the test name, so it uses only letters and digits and must differ
// between cases: a reverse case with before set and one step gives ReverseBeforeStep1.
std::string NameOf(const InsertCase& c) {
  return std::string(c.reverse ? "Reverse" : "Forward") + (c.before ? "Before" : "After") + "Step" +
         std::to_string(c.steps);
}

// GoogleTest finds this through the argument's namespace and prints the readable name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << NameOf(c); }

// ListOfThree already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ListIteratorInsert : public ListOfThree, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ListIteratorInsert, PutsObjectNextToLastReturned) {
  const InsertCase& t = GetParam();
  CProbe x(9);
  // The common base type lets one test body drive both directions.
  std::unique_ptr<CZanIteratorBag> it;
  if (t.reverse) {
    it.reset(list.NewIteratorListReverse());
  } else {
    it.reset(list.NewIteratorList());
  }
  // Three steps finish the walk over three nodes; zero steps leave the iterator before its first
  // return.
  for (int i = 0; i < t.steps; ++i) {
    it->Next();
  }
  ASSERT_TRUE(t.before ? it->InsertBeforeLast(&x) : it->InsertAfterLast(&x));
  EXPECT_EQ(Values(list), t.want);
  EXPECT_EQ(x.GetRefCount(), 2);
  // x dies with this body while the list lives on in the fixture, so the list must let go of it
  // first.
  list.RemoveAll();
  EXPECT_EQ(x.GetRefCount(), 1);
}

// Before and after are meant in list order, even for the reverse iterator. With two forward steps
// the last returned node is B, so before gives 1, 9, 2, 3. With no steps the node that would come
// first serves as the reference: A going forward, so after gives 1, 9, 2, 3, and C going backward,
// so before gives 1, 2, 9, 3.
INSTANTIATE_TEST_SUITE_P(
    Positions, ListIteratorInsert,
    ::testing::Values(
        InsertCase{false, true, 0, {9, 1, 2, 3}}, InsertCase{false, true, 2, {1, 9, 2, 3}},
        InsertCase{false, true, 3, {1, 2, 9, 3}}, InsertCase{false, false, 0, {1, 9, 2, 3}},
        InsertCase{false, false, 1, {1, 9, 2, 3}}, InsertCase{false, false, 3, {1, 2, 3, 9}},
        InsertCase{true, true, 0, {1, 2, 9, 3}}, InsertCase{true, true, 1, {1, 2, 9, 3}},
        InsertCase{true, true, 3, {9, 1, 2, 3}}, InsertCase{true, false, 0, {1, 2, 3, 9}},
        InsertCase{true, false, 2, {1, 2, 9, 3}}, InsertCase{true, false, 3, {1, 9, 2, 3}}),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return NameOf(info.param); });

TEST(ZanCollectionListTest, IteratorInsertIntoEmptyList) {
  CProbe x(9);
  for (bool reverse : {false, true}) {
    for (bool before : {false, true}) {
      // A fresh list per round keeps the four combinations apart. The iterator is declared after
      // it and so gives up its reference first.
      CZanCollectionList list;
      std::unique_ptr<CZanIteratorBag> it;
      if (reverse) {
        it.reset(list.NewIteratorListReverse());
      } else {
        it.reset(list.NewIteratorList());
      }
      // With no node to stand next to, both calls make x the only element.
      EXPECT_TRUE(before ? it->InsertBeforeLast(&x) : it->InsertAfterLast(&x));
      EXPECT_EQ(list.GetHead(), &x);
      EXPECT_EQ(list.GetCount(), 1);
    }
  }
  EXPECT_EQ(x.GetRefCount(), 1);
}

TEST(ZanCollectionListTest, IteratorKeepsItsListAlive) {
  ProbeLog log;
  auto* list = new CZanCollectionList();
  // A list made with new has to be marked this way so that its last Release deletes it; the lists
  // on the stack elsewhere are not.
  list->SetHeapOwned(true);
  list->AddOwned(new CProbe(1, &log));
  CZanIterator* it = list->NewIterator();
  list->Release();  // the creator's reference goes; the iterator's stays
  EXPECT_EQ(log.destroyed, 0);
  EXPECT_EQ(static_cast<CProbe*>(it->Next())->m_nValue, 1);
  // The iterator's reference is the last one, so deleting it takes the list and its probe along.
  delete it;
  EXPECT_EQ(log.destroyed, 1);
}

TEST(ZanCollectionListTest, SetOperationsOverAnyCollection) {
  CProbe p1(1), p2(2), p3(3), q1(1);
  CZanCollectionList list, empty;
  list.Add(&p1);
  list.Add(&p2);
  // q1 equals p1 by value but is another object, so the set operations are shown to go by equality
  // and not by address.
  CZanCollectionArray array;
  array.Add(&q1);
  array.Add(&p3);

  // An empty collection is fully contained but shares no element. A null argument gives false or
  // 0.
  EXPECT_TRUE(list.ContainsAll(&empty));
  EXPECT_FALSE(list.ContainsAny(&empty));
  EXPECT_FALSE(list.ContainsAll(&array));
  EXPECT_TRUE(list.ContainsAny(&array));
  EXPECT_EQ(list.CountContained(&array), 1);
  EXPECT_FALSE(list.ContainsAll(nullptr));
  EXPECT_FALSE(list.ContainsAny(nullptr));
  EXPECT_EQ(list.CountContained(nullptr), 0);
  EXPECT_FALSE(list.AddAll(nullptr));
  EXPECT_FALSE(list.RemoveAllOf(nullptr));

  ASSERT_TRUE(list.AddAll(&array));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 1, 3}));
  // One reference each from creation, the array and the list.
  EXPECT_EQ(p3.GetRefCount(), 3);
  // For each element of the array the first equal node goes: value 1 takes out p1 and value 3
  // takes out p3. The 1 that stays behind is q1.
  EXPECT_TRUE(list.RemoveAllOf(&array));
  EXPECT_EQ(Values(list), (std::vector<int>{2, 1}));

  // Adding a list to itself doubles it once instead of walking forever.
  ASSERT_TRUE(list.AddAll(&list));
  EXPECT_EQ(Values(list), (std::vector<int>{2, 1, 2, 1}));
  // The list empties while it also supplies the elements to remove, so the walk must survive its
  // own removals.
  EXPECT_TRUE(list.RemoveAllOf(&list));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(p1.GetRefCount(), 1);
  EXPECT_EQ(p2.GetRefCount(), 1);
}

TEST(ZanCollectionListTest, SetOperationsReadAMapsKeys) {
  CZanString k1("one"), k2("two"), v("value"), s1("one");
  CZanCollectionMapHash map;
  map.Add(&k1, &v);
  map.Add(&k2, &v);
  CZanCollectionList list;
  list.Add(&s1);
  // As the other operand a map stands for its keys: "one" matches, and the shared value is not
  // looked at.
  EXPECT_EQ(list.CountContained(&map), 1);
  EXPECT_TRUE(list.ContainsAny(&map));
  EXPECT_FALSE(list.ContainsAll(&map));
  // The result is true although the key "two" is not in the list.
  EXPECT_TRUE(list.RemoveAllOf(&map));
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ZanCollectionListTest, RegisteredClassNames) {
  CProbe a(1);
  CZanCollectionList list;
  CZanCollectionList::CElem* elem = nullptr;
  list.AddTail(&a, &elem);
  CZanIteratorList forward(&list);
  CZanIteratorListReverse reverse(&list);
  char buf[64];
  struct Case {
    CZanObject* object;
    const char* name;
  };
  for (const Case& t :
       {Case{&list, "CZanCollectionList"}, Case{elem, "CZanCollectionBagInternalElem"},
        Case{&forward, "CZanIteratorList"}, Case{&reverse, "CZanIteratorListReverse"}}) {
    EXPECT_STREQ(t.object->GetClassName()->GetUtf8(buf, sizeof(buf)), t.name);
  }
  // This compares pointers: the object returns the very string that the static function gives, not
  // an equal copy.
  EXPECT_EQ(list.GetClassName(), CZanCollectionList::ClassNameString());
  EXPECT_STREQ(CZanCollectionBag::ClassNameString()->GetUtf8(buf, sizeof(buf)),
               "CZanCollectionBag");
  EXPECT_STREQ(CZanCollection::ClassNameString()->GetUtf8(buf, sizeof(buf)), "CZanCollection");
  EXPECT_STREQ(CZanIterator::ClassNameString()->GetUtf8(buf, sizeof(buf)), "CZanIterator");
  EXPECT_STREQ(CZanIteratorBag::ClassNameString()->GetUtf8(buf, sizeof(buf)), "CZanIteratorBag");
}

}  // namespace
