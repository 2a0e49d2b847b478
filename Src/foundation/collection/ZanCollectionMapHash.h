#pragma once

#include <memory>

#include "foundation/collection/ZanCollectionMap.h"

class CZanIteratorMapHash;

// A hash map with a fixed number of buckets (100 unless changed while empty): a pair sits in the
// bucket GetHash (key) modulo the bucket count, newest pair first in its chain. It never rehashes;
// iteration goes bucket by bucket. Key equality calls Compare on the stored key with the sought
// key as argument; keys that compare equal must hash equal (CZanString, CZanStringIgnoreCase do).
class CZanCollectionMapHash : public CZanCollectionMap {
public:
  // One pair; releases its key and value when deleted.
  class CHashElem : public CZanCollectionMapInternalElem {
  public:
    ~CHashElem() override;

    CZanObject* GetKey() override { return m_pKey; }
    CZanObject* GetValue() const { return m_pValue; }

  private:
    friend class CZanCollectionMapHash;
    friend class CZanIteratorMapHash;
    CHashElem(CZanCollectionMapHash* owner, CZanObject* key, CZanObject* value, uint32_t bucket);

    CZanObject* m_pKey;
    CZanObject* m_pValue;
    CHashElem* m_pNext = nullptr;
    CHashElem* m_pPrev = nullptr;
    // The bucket the pair was filed in: removal unlinks it from there even if the key's hash has
    // changed since.
    uint32_t m_nBucket;
    CZanCollectionMapHash* m_pOwner;
  };

  // One bucket: a chain of pairs, deleted with it.
  class CHashElemList : public CZanObject {
  public:
    CHashElemList() = default;
    CHashElemList(const CHashElemList&) = delete;
    CHashElemList& operator=(const CHashElemList&) = delete;
    ~CHashElemList() override;

    CHashElem* m_pHead = nullptr;
    CHashElem* m_pTail = nullptr;
  };

  static constexpr uint32_t kDefaultBucketCount = 100;

  CZanCollectionMapHash();
  ~CZanCollectionMapHash() override = default;

  ZAN_DECLARE_CLASS_NAME();

  CZanIteratorMap* NewIterator() override;
  int32_t GetCount() const override { return m_nCount; }
  void RemoveAll() override;
  // RemoveAll, then the bucket array goes; the next Add makes a new one.
  void RemoveAllAndFree() override;
  using CZanCollectionMap::Add;
  bool Add(CZanObject* key, CZanObject* value, CZanCollectionMapInternalElem** outElem) override;
  bool Contains(CZanObject* key) override { return FindElem(key) != nullptr; }
  bool RemoveElem(CZanCollectionMapInternalElem* elem) override;
  bool Remove(CZanObject* key) override;
  CZanObject* Lookup(CZanObject* key) override;
  CHashElem* FindElem(CZanObject* key) override;

  CZanIteratorMapHash* NewIteratorMapHash();
  // Replaces the buckets with n new ones; only while the map is empty, for n above 0 and
  // different from the current count. False (buckets missing until the next Add) when memory
  // runs out.
  bool SetBucketCount(uint32_t n);
  uint32_t GetBucketCount() const { return m_nBucketCount; }

private:
  friend class CZanIteratorMapHash;

  uint32_t BucketOf(CZanObject* key) const { return key->GetHash() % m_nBucketCount; }
  bool AllocateBuckets();
  // Unlinks the pair from the bucket it was filed in and deletes it.
  void Unlink(CHashElem* elem);

  int32_t m_nCount = 0;
  uint32_t m_nBucketCount = kDefaultBucketCount;
  std::unique_ptr<CHashElemList[]> m_pBuckets;
};
