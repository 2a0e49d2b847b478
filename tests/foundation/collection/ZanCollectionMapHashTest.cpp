/*
 * Exercises the hash map: how pairs are filed into buckets, who holds references to keys and
 * values, and how iterators behave while pairs disappear. Iteration follows bucket number and,
 * within a bucket, the newest pair first, so Keys and ProbeKeys can check the filing through the
 * order they read. Probe keys are given a chosen hash, which puts them into known buckets and
 * forces collisions at will. The map takes references of its own on what it stores, and refused
 * additions must leave the caller's keys untouched.
 */
#include "foundation/collection/ZanCollectionMapHash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/collection/ZanCollectionList.h"
#include "foundation/collection/ZanIteratorMapHash.h"
#include "foundation/string/ZanString.h"
#include "foundation/collection/ZanCollectionTestProbe.h"

namespace {

std::string Utf8(CZanObject* s) {
  char buf[128];
  // The cast is unchecked, so this is only for maps whose keys are CZanString objects.
  return static_cast<CZanString*>(s)->GetUtf8(buf, sizeof(buf));
}

std::vector<std::string> Keys(CZanCollectionMapHash& map) {
  std::vector<std::string> keys;
  CZanIteratorMapHash it(&map);
  while (it.HasNext()) {
    keys.push_back(Utf8(it.Next()));
  }
  return keys;
}

std::vector<int> ProbeKeys(CZanCollectionMapHash& map) {
  std::vector<int> keys;
  CZanIteratorMapHash it(&map);
  while (it.HasNext()) {
    keys.push_back(static_cast<CProbe*>(it.Next())->m_nValue);
  }
  return keys;
}

TEST(ZanCollectionMapHashTest, IteratesBucketByBucketNewestFirst) {
  // Sums of code points: d 100 (bucket 0), ab and ba 195 (bucket 95), a 97, b 98.
  CZanString a("a"), ab("ab"), d("d"), ba("ba"), b("b");
  CZanCollectionMapHash map;
  EXPECT_EQ(map.GetBucketCount(), 100u);
  for (CZanString* key : {&a, &ab, &d, &ba, &b}) {
    ASSERT_TRUE(map.Add(key, nullptr));
  }
  // ab and ba collide in bucket 95, and ba was added later, so it comes first. The other keys
  // follow their bucket numbers 0, 97 and 98, not the order of the calls.
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"d", "ba", "ab", "a", "b"}));

  CZanString sought("ab");
  auto* elem = map.FindElem(&sought);
  ASSERT_NE(elem, nullptr);
  EXPECT_EQ(elem->GetKey(), &ab);
  // ab sits behind ba in the same bucket, so this unlinks from inside a chain and must leave ba
  // reachable. An equal key is enough to find it.
  EXPECT_TRUE(map.Remove(&sought));
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"d", "ba", "a", "b"}));
  EXPECT_TRUE(map.Contains(&ba));
  EXPECT_EQ(ab.GetRefCount(), 1);
}

TEST(ZanCollectionMapHashTest, CaseBlindKeysRefuseDuplicates) {
  CZanStringIgnoreCase boom("Boom"), loud("BOOM"), lower("boom");
  CZanString first("first"), second("second");
  CZanCollectionMapHash map;
  ASSERT_TRUE(map.Add(&boom, &first));
  // The keys are equal apart from case, so this is a duplicate. The first pair stays as it is, and
  // neither the refused key nor its value gains a reference.
  EXPECT_FALSE(map.Add(&loud, &second));
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.Lookup(&lower), &first);
  EXPECT_EQ(loud.GetRefCount(), 1);
  EXPECT_EQ(second.GetRefCount(), 1);
  EXPECT_EQ(boom.GetRefCount(), 2);
  EXPECT_EQ(first.GetRefCount(), 2);
  EXPECT_FALSE(map.Add(nullptr, &first));
  EXPECT_EQ(map.Lookup(nullptr), nullptr);
  EXPECT_FALSE(map.Contains(nullptr));
  EXPECT_FALSE(map.Remove(nullptr));
}

TEST(ZanCollectionMapHashTest, KeysAndValuesAreReferencedWhileStored) {
  ProbeLog log;
  // The third argument is the hash the map files the key by. The key lives outside the block, so
  // its count can be checked after the map is gone.
  CProbe key(1, nullptr, 1);
  {
    CZanCollectionMapHash map;
    CProbe* value = NewOwnedProbe(10, log);
    CZanCollectionMapInternalElem* elem = nullptr;
    ASSERT_TRUE(map.Add(&key, value, &elem));
    EXPECT_EQ(elem->GetKey(), &key);
    EXPECT_EQ(key.GetRefCount(), 2);
    EXPECT_EQ(value->GetRefCount(), 2);
    // Removing the pair gives back both references, leaving one each for the test.
    EXPECT_TRUE(map.RemoveElem(elem));
    EXPECT_EQ(key.GetRefCount(), 1);
    EXPECT_EQ(value->GetRefCount(), 1);
    // Only the value's reference is passed on; the key gets an extra one as with Add.
    ASSERT_TRUE(map.AddOwned(&key, value));  // the map now holds the value's only reference
    map.RemoveAll();
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(map.GetCount(), 0);
    // This value is left in the map so that the destructor has to delete it, which makes the
    // second count.
    ASSERT_TRUE(map.AddOwned(&key, NewOwnedProbe(11, log)));
  }
  EXPECT_EQ(log.destroyed, 2);
  EXPECT_EQ(key.GetRefCount(), 1);
}

TEST(ZanCollectionMapHashTest, AddOwnedPassesOnlyTheValue) {
  ProbeLog log;
  CZanString key("k"), same("k");
  CZanCollectionMapHash map;
  auto* kept = new CProbe(1, &log);
  EXPECT_FALSE(map.AddOwned(nullptr, kept));  // the value stays the caller's
  EXPECT_FALSE(kept->IsHeapOwned());
  ASSERT_TRUE(map.AddOwned(&key, kept));
  // A duplicate key differs from a null key here: the value has already been accepted for
  // ownership and is deleted, so the caller must not use it after the failure.
  EXPECT_FALSE(map.AddOwned(&same, new CProbe(2, &log)));  // rejected: deleted at once
  EXPECT_EQ(log.destroyed, 1);
  EXPECT_TRUE(map.AddOwned(&same, nullptr) == false);
  // One reference from the test and one from the single successful add; the failed attempts added
  // none.
  EXPECT_EQ(key.GetRefCount(), 2);
  EXPECT_TRUE(map.Remove(&same));
  EXPECT_EQ(log.destroyed, 2);
}

TEST(ZanCollectionMapHashTest, IteratorRemoveLastEmptiesTheMap) {
  ProbeLog log;
  // k1 and k2 share a bucket and k3 has a later one. Newest first, the walk meets k2, k1, k3,
  // hence the values 20, 10, 30.
  CProbe k1(1, nullptr, 5), k2(2, nullptr, 5), k3(3, nullptr, 7);
  CZanCollectionMapHash map;
  for (CProbe* key : {&k1, &k2, &k3}) {
    map.AddOwned(key, NewOwnedProbe(key->m_nValue * 10, log));
  }
  std::unique_ptr<CZanIteratorMap> it(map.NewIterator());
  EXPECT_EQ(map.GetRefCount(), 2);
  EXPECT_EQ(it->GetValue(), nullptr);
  EXPECT_FALSE(it->RemoveLast());
  std::vector<int> values;
  while (it->HasNext()) {
    CZanObject* key = it->Next();
    // The value has to be read before RemoveLast, which may delete it and makes GetValue return
    // null.
    values.push_back(static_cast<CProbe*>(it->GetValue())->m_nValue);
    EXPECT_EQ(it->GetLastElem()->GetKey(), key);
    // Removing the pair just returned must not break the walk, neither inside the shared bucket
    // nor on the way to the next one.
    EXPECT_TRUE(it->RemoveLast());
    EXPECT_EQ(it->GetValue(), nullptr);
    // Nothing counts as last returned until Next is called again.
    EXPECT_FALSE(it->RemoveLast());
  }
  EXPECT_EQ(values, (std::vector<int>{20, 10, 30}));
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(log.destroyed, 3);
  EXPECT_EQ(k1.GetRefCount(), 1);
  EXPECT_EQ(it->GetCollection(), &map);
  it.reset();
  EXPECT_EQ(map.GetRefCount(), 1);
}

TEST(ZanCollectionMapHashTest, IteratorResetStartsAgain) {
  CProbe k1(1, nullptr, 3), k2(2, nullptr, 4);
  CZanCollectionMapHash map;
  map.Add(&k1, nullptr);
  map.Add(&k2, nullptr);
  CZanIteratorMapHash it(&map);
  EXPECT_EQ(it.Next(), &k1);
  EXPECT_EQ(it.Next(), &k2);
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_FALSE(it.HasNext());
  it.Reset();
  // Reset also forgets the last returned pair, so there is nothing for RemoveLast until the next
  // step.
  EXPECT_EQ(it.GetLastElem(), nullptr);
  EXPECT_EQ(it.Next(), &k1);
}

TEST(ZanCollectionMapHashTest, ChangedKeyIsUnlinkedFromTheBucketItWasFiledIn) {
  CProbe moved(1, nullptr, 5), resident(2, nullptr, 7);
  CZanCollectionMapHash map;
  CZanCollectionMapInternalElem* elem = nullptr;
  ASSERT_TRUE(map.Add(&moved, nullptr, &elem));
  ASSERT_TRUE(map.Add(&resident, nullptr));
  moved.m_nHash = 7;  // now claims the other pair's bucket
  // Working out the bucket from the key's present hash would search bucket 7, where this pair is
  // not. The removal must use bucket 5, where it was filed, and leave the resident alone.
  ASSERT_TRUE(map.RemoveElem(elem));
  EXPECT_TRUE(map.Contains(&resident));
  EXPECT_EQ(ProbeKeys(map), std::vector<int>{2});

  // The same through the iterator.
  moved.m_nHash = 5;
  // The hash is set back first so that the pair is filed in bucket 5 again, and then changed once
  // more while stored.
  ASSERT_TRUE(map.Add(&moved, nullptr));
  moved.m_nHash = 7;
  CZanIteratorMapHash it(&map);
  EXPECT_EQ(it.Next(), &moved);
  EXPECT_TRUE(it.RemoveLast());
  EXPECT_EQ(ProbeKeys(map), std::vector<int>{2});
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(moved.GetRefCount(), 1);
}

TEST(ZanCollectionMapHashTest, RemoveElemRefusesForeignNodes) {
  CProbe key(1, nullptr, 1);
  CZanCollectionMapHash one, two;
  CZanCollectionMapInternalElem* elem = nullptr;
  one.Add(&key, nullptr, &elem);
  // The other map must refuse a node it does not own, or its own count would go wrong.
  EXPECT_FALSE(two.RemoveElem(elem));
  EXPECT_FALSE(two.RemoveElem(nullptr));
  EXPECT_EQ(one.GetCount(), 1);
}

TEST(ZanCollectionMapHashTest, SetBucketCountOnlyWhileEmpty) {
  CProbe k16(1, nullptr, 16), k17(2, nullptr, 17), k3(3, nullptr, 3);
  CZanCollectionMapHash map;
  map.Add(&k3, nullptr);
  // The stored pair was filed for 100 buckets; with another count a lookup could search the wrong
  // one, so the change is refused.
  EXPECT_FALSE(map.SetBucketCount(16));
  EXPECT_EQ(map.GetBucketCount(), 100u);
  EXPECT_TRUE(map.Contains(&k3));
  map.RemoveAll();
  EXPECT_FALSE(map.SetBucketCount(0));
  // Even on an empty map, 0 and the count already in use are refused.
  EXPECT_FALSE(map.SetBucketCount(100));
  ASSERT_TRUE(map.SetBucketCount(16));
  EXPECT_EQ(map.GetBucketCount(), 16u);
  // The keys go in as 3, 17, 16. With 16 buckets, 16 falls into 0 and 17 into 1, so they come out
  // as 16, 17, 3; with 100 buckets the 3 would come first.
  for (CProbe* key : {&k3, &k17, &k16}) {
    map.Add(key, nullptr);
  }
  EXPECT_EQ(ProbeKeys(map), (std::vector<int>{1, 2, 3}));  // buckets 0, 1, 3
}

TEST(ZanCollectionMapHashTest, RemoveAllAndFreeThenAddAgain) {
  CZanString key("key"), value("value");
  CZanCollectionMapHash map;
  map.Add(&key, &value);
  CZanIteratorMapHash it(&map);
  EXPECT_EQ(it.Next(), &key);
  // The iterator still stands on the pair that disappears here. Afterwards lookups and iterator
  // calls must cope with having no buckets and answer as for an empty map.
  map.RemoveAllAndFree();
  EXPECT_EQ(value.GetRefCount(), 1);
  EXPECT_FALSE(map.Contains(&key));
  EXPECT_EQ(map.Lookup(&key), nullptr);
  EXPECT_EQ(map.FindElem(&key), nullptr);
  EXPECT_FALSE(map.Remove(&key));
  EXPECT_FALSE(it.HasNext());
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_EQ(it.GetValue(), nullptr);
  EXPECT_FALSE(it.RemoveLast());
  // Adding must set up the buckets again by itself.
  ASSERT_TRUE(map.Add(&key, &value));
  EXPECT_EQ(map.Lookup(&key), &value);
  map.RemoveAll();
}

TEST(ZanCollectionMapHashTest, SetOperationsWithMapsAndBags) {
  CZanString a("a"), b("b"), c("c"), one("1"), two("2");
  CZanCollectionMapHash map, other, empty;
  map.Add(&a, &one);
  other.Add(&a, &two);
  other.Add(&b, &two);
  EXPECT_TRUE(map.ContainsAll(&empty));
  EXPECT_FALSE(map.ContainsAll(&other));
  EXPECT_FALSE(map.ContainsAll(nullptr));
  EXPECT_FALSE(map.AddAll(nullptr));
  // Only b is new. a keeps its old value, and the call still reports success.
  ASSERT_TRUE(map.AddAll(&other));
  EXPECT_EQ(map.Lookup(&a), &one);  // present keys are skipped
  EXPECT_EQ(map.Lookup(&b), &two);
  EXPECT_TRUE(map.ContainsAll(&other));

  CZanCollectionList list;
  list.Add(&b);
  list.Add(&c);
  EXPECT_TRUE(map.ContainsAny(&list));
  EXPECT_EQ(map.CountContained(&list), 1);
  // c was never a key, which does not make the call fail.
  EXPECT_TRUE(map.RemoveAllOf(&list));
  EXPECT_EQ(Keys(map), std::vector<std::string>{"a"});
  // The map is both the source of the keys and the one that shrinks, so its walk must survive the
  // removals.
  EXPECT_TRUE(map.RemoveAllOf(&map));
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(a.GetRefCount(), 2);  // other still holds it
  list.RemoveAll();
  other.RemoveAll();
  EXPECT_EQ(two.GetRefCount(), 1);
}

TEST(ZanCollectionMapHashTest, RegisteredClassNames) {
  CZanString key("k");
  CZanCollectionMapHash map;
  CZanCollectionMapInternalElem* elem = nullptr;
  map.Add(&key, nullptr, &elem);
  CZanIteratorMapHash it(&map);
  CZanCollectionMapHash::CHashElemList bucket;
  char buf[64];
  struct Case {
    CZanObject* object;
    const char* name;
  };
  for (const Case& t : {Case{&map, "CZanCollectionMapHash"}, Case{&it, "CZanIteratorMapHash"},
                        Case{elem, "CZanCollectionMapInternalElem"}, Case{&bucket, "CZanObject"}}) {
    EXPECT_STREQ(t.object->GetClassName()->GetUtf8(buf, sizeof(buf)), t.name);
  }
  EXPECT_STREQ(CZanCollectionMap::ClassNameString()->GetUtf8(buf, sizeof(buf)),
               "CZanCollectionMap");
  EXPECT_STREQ(CZanIteratorMap::ClassNameString()->GetUtf8(buf, sizeof(buf)), "CZanIteratorMap");
}

}  // namespace
