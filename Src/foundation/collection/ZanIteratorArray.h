#pragma once

#include "foundation/collection/ZanCollectionArray.h"
#include "foundation/collection/ZanIterator.h"

// Walks an array from index 0, null slots included; holds a reference on the array.
class CZanIteratorArray final : public CZanIterator {
public:
  explicit CZanIteratorArray(CZanCollectionArray* array);
  ~CZanIteratorArray() override;

  ZAN_DECLARE_CLASS_NAME();

  // Both read the array directly: a walk is one check and one load per slot.
  bool HasNext() override { return m_pArray != nullptr && m_nIndex < m_pArray->GetCount(); }
  // The slot at the index (may be null), then the index advances; null past the end.
  CZanObject* Next() override {
    if (m_pArray == nullptr || m_nIndex >= m_pArray->GetCount()) {
      return nullptr;
    }
    return m_pArray->GetAt(m_nIndex++);
  }
  // Releases the object last returned and nulls its slot; the count is unchanged. False before
  // the first Next or when that slot no longer exists.
  bool RemoveLast() override;
  CZanCollection* GetCollection() override;
  void Reset() override { m_nIndex = 0; }
  // Arrays have no nodes: always null.
  CZanCollectionBagInternalElem* GetLastElem() override { return nullptr; }

private:
  int32_t m_nIndex = 0;
  CZanCollectionArray* m_pArray;
};
