/*
 * Walks a linked list in either direction and edits it around the walk. The current node is the
 * one Next will return, so the node last returned is found through its neighbour's link, or at the
 * list's end once the walk is over. That lets the returned node be unlinked without disturbing the
 * walk. An iterator holds a reference on the list but none on a node, so if the current node is
 * removed by other means, Reset must come before further use.
 */
#include "foundation/ZanIteratorList.h"

ZAN_DEFINE_CLASS_NAME(CZanIteratorList, "CZanIteratorList")
ZAN_DEFINE_CLASS_NAME(CZanIteratorListReverse, "CZanIteratorListReverse")

using CElem = CZanCollectionList::CElem;

// m_pCurrent is declared first and so initialized first: it must read list, as m_pList has no
// value yet.
CZanIteratorList::CZanIteratorList(CZanCollectionList* list)
    : m_pCurrent(list != nullptr ? list->m_pHead : nullptr), m_pList(list) {
  if (m_pList != nullptr) {
    m_pList->AddRef();
  }
}

CZanIteratorList::~CZanIteratorList() {
  if (m_pList != nullptr) {
    m_pList->Release();
  }
}

CZanObject* CZanIteratorList::Next() {
  if (m_pCurrent == nullptr) {
    return nullptr;
  }
  CZanObject* obj = m_pCurrent->m_pObj;
  m_pCurrent = m_pCurrent->m_pNext;
  return obj;
}

// Reads m_pList without a test, so callers check it first. In A, B, C after two calls of Next the
// current node is C and this gives B; after three it is null and this gives the tail, C.
CElem* CZanIteratorList::LastReturned() const {
  return m_pCurrent != nullptr ? m_pCurrent->m_pPrev : m_pList->m_pTail;
}

// Can be called again without a Next: in A, B, C with C current, the first call unlinks B and the
// second A.
bool CZanIteratorList::RemoveLast() {
  if (m_pList == nullptr || m_pList->IsEmpty()) {
    return false;
  }
  CElem* last = LastReturned();
  return last != nullptr && m_pList->UnlinkElem(last);
}

CZanCollection* CZanIteratorList::GetCollection() { return m_pList; }

CZanCollectionBag* CZanIteratorList::GetBag() { return m_pList; }

void CZanIteratorList::Reset() { m_pCurrent = m_pList != nullptr ? m_pList->m_pHead : nullptr; }

// Differs from LastReturned at the end of the walk, where this gives null and not the tail.
CElem* CZanIteratorList::GetLastElem() {
  return m_pCurrent != nullptr ? m_pCurrent->m_pPrev : nullptr;
}

bool CZanIteratorList::InsertBeforeLast(CZanObject* obj) {
  if (m_pList == nullptr) {
    return false;
  }
  // The current node stays null here, so the walk meets the new object only after a Reset.
  if (m_pList->IsEmpty()) {
    return m_pList->Add(obj);
  }
  CElem* last = LastReturned();
  return last != nullptr ? m_pList->LinkBefore(last, obj, nullptr) : m_pList->AddHead(obj);
}

// In A, B with A just returned, X lands between them. The walk goes on at B without visiting X,
// and X now counts as the node last returned, so RemoveLast would take it out.
bool CZanIteratorList::InsertAfterLast(CZanObject* obj) {
  if (m_pList == nullptr) {
    return false;
  }
  if (m_pList->IsEmpty()) {
    return m_pList->AddTail(obj);
  }
  // Before the first Next there is no node last returned: the head stands in for it.
  CElem* last = LastReturned();
  return m_pList->LinkAfter(last != nullptr ? last : m_pList->m_pHead, obj, nullptr);
}

CZanIteratorListReverse::CZanIteratorListReverse(CZanCollectionList* list)
    : m_pCurrent(list != nullptr ? list->m_pTail : nullptr), m_pList(list) {
  if (m_pList != nullptr) {
    m_pList->AddRef();
  }
}

CZanIteratorListReverse::~CZanIteratorListReverse() {
  if (m_pList != nullptr) {
    m_pList->Release();
  }
}

CZanObject* CZanIteratorListReverse::Next() {
  if (m_pCurrent == nullptr) {
    return nullptr;
  }
  CZanObject* obj = m_pCurrent->m_pObj;
  m_pCurrent = m_pCurrent->m_pPrev;
  return obj;
}

// In A, B, C after one Next the current node is B and this gives C; after the last Next it gives
// the head, A.
CElem* CZanIteratorListReverse::LastReturned() const {
  return m_pCurrent != nullptr ? m_pCurrent->m_pNext : m_pList->m_pHead;
}

bool CZanIteratorListReverse::RemoveLast() {
  if (m_pList == nullptr || m_pList->IsEmpty()) {
    return false;
  }
  CElem* last = LastReturned();
  return last != nullptr && m_pList->UnlinkElem(last);
}

CZanCollection* CZanIteratorListReverse::GetCollection() { return m_pList; }

CZanCollectionBag* CZanIteratorListReverse::GetBag() { return m_pList; }

void CZanIteratorListReverse::Reset() {
  m_pCurrent = m_pList != nullptr ? m_pList->m_pTail : nullptr;
}

CElem* CZanIteratorListReverse::GetLastElem() {
  return m_pCurrent != nullptr ? m_pCurrent->m_pNext : nullptr;
}

// Before and after mean list order, not walk order: in A, B, C with C just returned, X goes
// between B and C, and the walk continues at B.
bool CZanIteratorListReverse::InsertBeforeLast(CZanObject* obj) {
  if (m_pList == nullptr) {
    return false;
  }
  if (m_pList->IsEmpty()) {
    return m_pList->AddHead(obj);
  }
  // Before the first Next there is no node last returned: the tail stands in for it.
  CElem* last = LastReturned();
  return m_pList->LinkBefore(last != nullptr ? last : m_pList->m_pTail, obj, nullptr);
}

bool CZanIteratorListReverse::InsertAfterLast(CZanObject* obj) {
  if (m_pList == nullptr) {
    return false;
  }
  if (m_pList->IsEmpty()) {
    return m_pList->Add(obj);
  }
  // Null means the walk still stands on the tail; the new tail is then behind it and is not
  // visited.
  CElem* last = LastReturned();
  return last != nullptr ? m_pList->LinkAfter(last, obj, nullptr) : m_pList->AddTail(obj);
}
