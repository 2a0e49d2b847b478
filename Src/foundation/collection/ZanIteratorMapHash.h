#pragma once

#include "foundation/collection/ZanCollectionMapHash.h"

// Walks a hash map bucket by bucket, newest pair first within a bucket; holds a reference on the
// map. Adding or removing pairs other than through RemoveLast during a walk is not supported.
class CZanIteratorMapHash : public CZanIteratorMap {
public:
  explicit CZanIteratorMapHash(CZanCollectionMapHash* map);
  ~CZanIteratorMapHash() override;

  ZAN_DECLARE_CLASS_NAME();

  bool HasNext() override;
  CZanObject* Next() override;
  CZanObject* GetValue() override;
  bool RemoveLast() override;
  CZanCollectionMap* GetCollection() override;
  void Reset() override;
  CZanCollectionMapHash::CHashElem* GetLastElem() override { return m_pLastElem; }

private:
  // Finds the head of the first non-empty bucket from m_nBucket on, as the next pair.
  bool ScanBuckets();
  // A pair was returned and the map still has its buckets (freeing them deletes every pair).
  bool HasLast() const;

  int32_t m_nBucket = 0;
  CZanCollectionMapHash::CHashElem* m_pNextElem = nullptr;
  CZanCollectionMapHash::CHashElem* m_pLastElem = nullptr;
  CZanCollectionMapHash* m_pMap;
};
