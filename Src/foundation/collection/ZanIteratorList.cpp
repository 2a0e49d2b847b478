/*
 * Walks a linked list in either direction with one set of code, a flag deciding which link leads
 * ahead and which behind. Only the node to return next is stored; the one last returned is worked
 * out from it. Since the walk has already moved past that node, it can be unlinked without losing
 * the place.
 */
#include "foundation/collection/ZanIteratorList.h"

ZAN_DEFINE_CLASS_NAME(CZanIteratorList, "CZanIteratorList")
ZAN_DEFINE_CLASS_NAME(CZanIteratorListReverse, "CZanIteratorListReverse")

CZanIteratorListWalk::CZanIteratorListWalk(CZanCollectionList* list, bool reverse)
    : m_pCurrent(nullptr), m_pList(list), m_bReverse(reverse) {
  if (m_pList != nullptr) {
    m_pList->AddRef();
    m_pCurrent = Start();
  }
}

CZanIteratorListWalk::~CZanIteratorListWalk() {
  if (m_pList != nullptr) {
    m_pList->Release();
  }
}

CZanObject* CZanIteratorListWalk::Next() {
  if (m_pCurrent == nullptr) {
    return nullptr;
  }
  CZanObject* obj = m_pCurrent->m_pObj;
  m_pCurrent = Ahead(m_pCurrent);
  return obj;
}

CZanCollectionList::CElem* CZanIteratorListWalk::LastReturned() const {
  if (m_pCurrent != nullptr) {
    return Behind(m_pCurrent);
  }
  // A finished forward walk ended at the tail, a reverse one at the head. The list is not tested
  // for null here, so callers do that first.
  return m_bReverse ? m_pList->m_pHead : m_pList->m_pTail;
}

bool CZanIteratorListWalk::RemoveLast() {
  if (m_pList == nullptr || m_pList->IsEmpty()) {
    return false;
  }
  CElem* last = LastReturned();
  return last != nullptr && m_pList->UnlinkElem(last);
}

CZanCollection* CZanIteratorListWalk::GetCollection() { return m_pList; }

CZanCollectionBag* CZanIteratorListWalk::GetBag() { return m_pList; }

void CZanIteratorListWalk::Reset() { m_pCurrent = m_pList != nullptr ? Start() : nullptr; }

CZanCollectionList::CElem* CZanIteratorListWalk::GetLastElem() {
  return m_pCurrent != nullptr ? Behind(m_pCurrent) : nullptr;
}

bool CZanIteratorListWalk::InsertNextToLast(CZanObject* obj, bool ahead) {
  if (m_pList == nullptr) {
    return false;
  }
  if (m_pList->IsEmpty()) {
    return m_pList->Add(obj);
  }
  CElem* last = LastReturned();
  // Before the first Next nothing lies behind the current node, so the starting node serves as the
  // reference.
  CElem* ref = last != nullptr ? last : Start();
  // Ahead is after for a forward walk and before for a reverse one.
  const bool before = ahead == m_bReverse;
  return before ? m_pList->LinkBefore(ref, obj, nullptr) : m_pList->LinkAfter(ref, obj, nullptr);
}
