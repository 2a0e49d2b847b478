/*
 * Keeps key and value pairs in an array of doubly linked chains, choosing the chain from the key's
 * hash. Add, Remove and Lookup all search through FindElem, and the removal methods all end in
 * Unlink, which keeps the chain ends and the count right. A node holds a reference on its key and
 * on a non-null value, so both stay alive as long as the pair. The bucket array may be absent,
 * after RemoveAllAndFree or a failed allocation, so it is tested before it is indexed.
 */
#include "foundation/collection/ZanCollectionMapHash.h"

#include <new>
#include <utility>

#include "foundation/collection/ZanIteratorMapHash.h"

ZAN_DEFINE_CLASS_NAME(CZanCollectionMapHash, "CZanCollectionMapHash")

CZanCollectionMapHash::CHashElem::CHashElem(CZanCollectionMapHash* owner, CZanObject* key,
                                            CZanObject* value, uint32_t bucket)
    : m_pKey(key), m_pValue(value), m_nBucket(bucket), m_pOwner(owner) {
  m_pKey->AddRef();
  if (m_pValue != nullptr) {
    m_pValue->AddRef();
  }
}

CZanCollectionMapHash::CHashElem::~CHashElem() {
  m_pKey->Release();
  if (m_pValue != nullptr) {
    m_pValue->Release();
  }
}

CZanCollectionMapHash::CHashElemList::~CHashElemList() {
  while (m_pHead != nullptr) {
    // The head moves on before the old node is deleted, so the next link is read while that node
    // still exists.
    delete std::exchange(m_pHead, m_pHead->m_pNext);
  }
  m_pTail = nullptr;
}

CZanCollectionMapHash::CZanCollectionMapHash() { AllocateBuckets(); }

bool CZanCollectionMapHash::AllocateBuckets() {
  // On failure the pointer stays null; lookups then find nothing, and the next Add tries the
  // allocation again.
  m_pBuckets.reset(new (std::nothrow) CHashElemList[m_nBucketCount]);
  return m_pBuckets != nullptr;
}

CZanIteratorMap* CZanCollectionMapHash::NewIterator() { return NewIteratorMapHash(); }

CZanIteratorMapHash* CZanCollectionMapHash::NewIteratorMapHash() {
  return new (std::nothrow) CZanIteratorMapHash(this);
}

void CZanCollectionMapHash::RemoveAll() {
  if (m_pBuckets == nullptr) {
    return;
  }
  for (uint32_t i = 0; i < m_nBucketCount; ++i) {
    CHashElemList& bucket = m_pBuckets[i];
    while (bucket.m_pHead != nullptr) {
      // Unlink moves the head to the following node, which is what ends this loop.
      Unlink(bucket.m_pHead);
    }
  }
}

void CZanCollectionMapHash::RemoveAllAndFree() {
  RemoveAll();
  m_pBuckets.reset();
}

bool CZanCollectionMapHash::Add(CZanObject* key, CZanObject* value,
                                CZanCollectionMapInternalElem** outElem) {
  // A key already present is refused and its stored value stays as it was.
  if (key == nullptr || (m_pBuckets == nullptr && !AllocateBuckets()) || FindElem(key) != nullptr) {
    return false;
  }
  // With 100 buckets, a key whose hash is 257 goes to bucket 57.
  const uint32_t index = BucketOf(key);
  auto* elem = new (std::nothrow) CHashElem(this, key, value, index);
  if (elem == nullptr) {
    return false;
  }
  CHashElemList& bucket = m_pBuckets[index];
  // The old head gets the new node as its previous one; in an empty bucket the new node becomes
  // the tail as well.
  elem->m_pNext = bucket.m_pHead;
  (bucket.m_pHead != nullptr ? bucket.m_pHead->m_pPrev : bucket.m_pTail) = elem;
  bucket.m_pHead = elem;
  ++m_nCount;
  if (outElem != nullptr) {
    *outElem = elem;
  }
  return true;
}

// A node without a neighbour on one side is an end of the chain, so the bucket's head or tail
// changes instead. In a chain A, B, C, unlinking A makes B the head and nulls its back link. The
// node is gone afterwards, along with its references.
void CZanCollectionMapHash::Unlink(CHashElem* elem) {
  CHashElemList& bucket = m_pBuckets[elem->m_nBucket];
  (elem->m_pPrev != nullptr ? elem->m_pPrev->m_pNext : bucket.m_pHead) = elem->m_pNext;
  (elem->m_pNext != nullptr ? elem->m_pNext->m_pPrev : bucket.m_pTail) = elem->m_pPrev;
  --m_nCount;
  delete elem;
}

bool CZanCollectionMapHash::RemoveElem(CZanCollectionMapInternalElem* elem) {
  auto* node = dynamic_cast<CHashElem*>(elem);
  // A node of another map carries a bucket index that means nothing here, so the owner must match
  // before unlinking.
  if (node == nullptr || node->m_pOwner != this || m_pBuckets == nullptr) {
    return false;
  }
  Unlink(node);
  return true;
}

bool CZanCollectionMapHash::Remove(CZanObject* key) {
  CHashElem* elem = FindElem(key);
  if (elem == nullptr) {
    return false;
  }
  Unlink(elem);
  return true;
}

CZanObject* CZanCollectionMapHash::Lookup(CZanObject* key) {
  CHashElem* elem = FindElem(key);
  // Null means either no such key or a pair stored with a null value; Contains tells them apart.
  return elem != nullptr ? elem->m_pValue : nullptr;
}

CZanCollectionMapHash::CHashElem* CZanCollectionMapHash::FindElem(CZanObject* key) {
  if (key == nullptr || m_pBuckets == nullptr) {
    return nullptr;
  }
  for (CHashElem* elem = m_pBuckets[BucketOf(key)].m_pHead; elem != nullptr;
       elem = elem->m_pNext) {
    if (elem->m_pKey->Compare(key) == 0) {
      return elem;
    }
  }
  return nullptr;
}

bool CZanCollectionMapHash::SetBucketCount(uint32_t n) {
  if (m_nCount > 0 || n == 0 || n == m_nBucketCount) {
    return false;
  }
  m_pBuckets.reset();
  // The new count must be in place first, because AllocateBuckets takes the array size from it. No
  // pair needs refiling, as the map is empty.
  m_nBucketCount = n;
  return AllocateBuckets();
}
