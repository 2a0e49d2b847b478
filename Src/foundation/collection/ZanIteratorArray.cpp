/*
 * Keeps an array alive during a walk by index and clears passed slots on request.
 */
#include "foundation/collection/ZanIteratorArray.h"

#include "foundation/collection/ZanCollectionArray.h"

ZAN_DEFINE_CLASS_NAME(CZanIteratorArray, "CZanIteratorArray")

CZanIteratorArray::CZanIteratorArray(CZanCollectionArray* array) : m_pArray(array) {
  if (m_pArray != nullptr) {
    m_pArray->AddRef();
  }
}

CZanIteratorArray::~CZanIteratorArray() {
  if (m_pArray != nullptr) {
    m_pArray->Release();
  }
}

bool CZanIteratorArray::RemoveLast() {
  // The index is one past the slot last returned: after two Next calls it is 2, and slot 1 is
  // cleared.
  if (m_pArray == nullptr || m_nIndex < 1 || m_nIndex > m_pArray->GetCount()) {
    return false;
  }
  return m_pArray->SetAt(nullptr, m_nIndex - 1);
}

CZanCollection* CZanIteratorArray::GetCollection() { return m_pArray; }
