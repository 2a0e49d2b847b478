/*
 * Walks the pairs of a hash map, holding the next pair ready while the last one is in the caller's
 * hands. Because Next has moved on before it returns a key, RemoveLast can delete that pair and
 * the walk continues.
 */
#include "foundation/collection/ZanIteratorMapHash.h"

ZAN_DEFINE_CLASS_NAME(CZanIteratorMapHash, "CZanIteratorMapHash")

CZanIteratorMapHash::CZanIteratorMapHash(CZanCollectionMapHash* map) : m_pMap(map) {
  if (m_pMap != nullptr) {
    m_pMap->AddRef();
  }
}

CZanIteratorMapHash::~CZanIteratorMapHash() {
  if (m_pMap != nullptr) {
    m_pMap->Release();
  }
}

bool CZanIteratorMapHash::ScanBuckets() {
  const auto count = static_cast<int32_t>(m_pMap->m_nBucketCount);
  for (; m_nBucket < count; ++m_nBucket) {
    m_pNextElem = m_pMap->m_pBuckets[m_nBucket].m_pHead;
    if (m_pNextElem != nullptr) {
      return true;
    }
  }
  // The bucket index now equals the count and no next pair is set, so later calls end at once.
  return false;
}

bool CZanIteratorMapHash::HasNext() {
  if (m_pMap == nullptr || m_pMap->m_pBuckets == nullptr) {
    return false;
  }
  return m_pNextElem != nullptr || ScanBuckets();
}

CZanObject* CZanIteratorMapHash::Next() {
  if (!HasNext()) {
    return nullptr;
  }
  m_pLastElem = m_pNextElem;
  m_pNextElem = m_pNextElem->m_pNext;
  if (m_pNextElem == nullptr) {
    // This chain is used up; without the step the scan would find its head again.
    ++m_nBucket;
    ScanBuckets();
  }
  return m_pLastElem->m_pKey;
}

bool CZanIteratorMapHash::HasLast() const {
  return m_pLastElem != nullptr && m_pMap != nullptr && m_pMap->m_pBuckets != nullptr;
}

CZanObject* CZanIteratorMapHash::GetValue() { return HasLast() ? m_pLastElem->m_pValue : nullptr; }

bool CZanIteratorMapHash::RemoveLast() {
  if (!HasLast() || !m_pMap->RemoveElem(m_pLastElem)) {
    return false;
  }
  // The pair is deleted, so the pointer is cleared to make a second RemoveLast or GetValue see no
  // last pair.
  m_pLastElem = nullptr;
  return true;
}

CZanCollectionMap* CZanIteratorMapHash::GetCollection() { return m_pMap; }

void CZanIteratorMapHash::Reset() {
  m_nBucket = 0;
  m_pNextElem = nullptr;
  m_pLastElem = nullptr;
}
