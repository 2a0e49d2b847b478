/*
 * Stores objects in doubly linked nodes, each non-null object holding one reference for its node.
 * Every insertion ends in LinkBefore and every removal in Detach, so these two alone maintain the
 * links, the head, the tail and the count. Detach leaves the list's reference on the object: the
 * Take methods pass it to the caller, while UnlinkElem and the Remove methods drop it through
 * ReleaseLeaving.
 */
#include "foundation/collection/ZanCollectionList.h"

#include <new>

#include "foundation/collection/ZanIteratorList.h"

ZAN_DEFINE_CLASS_NAME(CZanCollectionList, "CZanCollectionList")

CZanCollectionList::~CZanCollectionList() { RemoveAll(); }

CZanIterator* CZanCollectionList::NewIterator() { return NewIteratorList(); }

CZanIteratorList* CZanCollectionList::NewIteratorList() {
  return new (std::nothrow) CZanIteratorList(this);
}

CZanIteratorListReverse* CZanCollectionList::NewIteratorListReverse() {
  return new (std::nothrow) CZanIteratorListReverse(this);
}

void CZanCollectionList::RemoveAll() {
  while (m_pHead != nullptr) {
    // Each call moves m_pHead to the next node, which is what ends the loop.
    UnlinkElem(m_pHead);
  }
}

bool CZanCollectionList::Add(CZanObject* obj, CZanCollectionBagInternalElem** outElem) {
  // Starts null so that outElem receives null when the add fails; AddTail itself leaves its output
  // untouched then.
  CElem* elem = nullptr;
  const bool added = AddTail(obj, &elem);
  if (outElem != nullptr) {
    *outElem = elem;
  }
  return added;
}

bool CZanCollectionList::RemoveElem(CZanCollectionBagInternalElem* elem) {
  // The cast yields null for a null elem or another node type; UnlinkElem then checks the owner.
  auto* node = dynamic_cast<CElem*>(elem);
  return node != nullptr && UnlinkElem(node);
}

bool CZanCollectionList::Remove(CZanObject* obj) {
  CElem* elem = FindElem(obj);
  return elem != nullptr && UnlinkElem(elem);
}

CZanCollectionList::CElem* CZanCollectionList::FindElem(CZanObject* obj) {
  if (obj == nullptr) {
    return nullptr;
  }
  for (CElem* elem = m_pHead; elem != nullptr; elem = elem->m_pNext) {
    if (elem->m_pObj != nullptr && elem->m_pObj->Compare(obj) == 0) {
      return elem;
    }
  }
  return nullptr;
}

bool CZanCollectionList::InsertBefore(CZanObject* obj, CZanObject* refObj, CElem** outElem) {
  CElem* ref = FindElem(refObj);
  return ref != nullptr ? LinkBefore(ref, obj, outElem) : AddHead(obj, outElem);
}

bool CZanCollectionList::InsertAfter(CZanObject* obj, CZanObject* refObj, CElem** outElem) {
  CElem* ref = FindElem(refObj);
  return ref != nullptr ? LinkAfter(ref, obj, outElem) : AddTail(obj, outElem);
}

bool CZanCollectionList::AddHead(CZanObject* obj, CElem** outElem) {
  // In an empty list m_pHead is null, which LinkBefore treats as the tail, and there both ends are
  // the same place.
  return LinkBefore(m_pHead, obj, outElem);
}

bool CZanCollectionList::AddTail(CZanObject* obj, CElem** outElem) {
  return LinkBefore(nullptr, obj, outElem);
}

bool CZanCollectionList::LinkBefore(CElem* ref, CZanObject* obj, CElem** outElem) {
  if (obj == nullptr) {
    return false;
  }
  auto* elem = new (std::nothrow) CElem(this, obj);
  if (elem == nullptr) {
    return false;
  }
  // Taken only after the node exists, so a failed allocation leaves the reference count unchanged.
  obj->AddRef();
  elem->m_pNext = ref;
  // A null ref means appending, so the old tail becomes the predecessor. In an empty list both
  // neighbours are null, and the new node becomes head and tail.
  elem->m_pPrev = ref != nullptr ? ref->m_pPrev : m_pTail;
  (elem->m_pPrev != nullptr ? elem->m_pPrev->m_pNext : m_pHead) = elem;
  (ref != nullptr ? ref->m_pPrev : m_pTail) = elem;
  ++m_nCount;
  if (outElem != nullptr) {
    *outElem = elem;
  }
  return true;
}

bool CZanCollectionList::LinkAfter(CElem* ref, CZanObject* obj, CElem** outElem) {
  // When ref is the tail its next is null, so the new node is appended.
  return LinkBefore(ref != nullptr ? ref->m_pNext : m_pHead, obj, outElem);
}

CZanObject* CZanCollectionList::Detach(CElem* elem) {
  // Saved first because the node is deleted below.
  CZanObject* obj = elem->m_pObj;
  (elem->m_pPrev != nullptr ? elem->m_pPrev->m_pNext : m_pHead) = elem->m_pNext;
  (elem->m_pNext != nullptr ? elem->m_pNext->m_pPrev : m_pTail) = elem->m_pPrev;
  delete elem;
  --m_nCount;
  return obj;
}

bool CZanCollectionList::UnlinkElem(CElem* elem) {
  if (elem == nullptr || elem->m_pOwner != this) {
    return false;
  }
  // The node is gone and the count lowered before the release, so a destructor it runs meets a
  // consistent list.
  ReleaseLeaving(Detach(elem));
  return true;
}

CZanObject* CZanCollectionList::TakeHead() {
  return m_pHead != nullptr ? Detach(m_pHead) : nullptr;
}

CZanObject* CZanCollectionList::TakeTail() {
  return m_pTail != nullptr ? Detach(m_pTail) : nullptr;
}

CZanObject* CZanCollectionList::RemoveHead() { return ReleaseLeaving(TakeHead()); }

CZanObject* CZanCollectionList::RemoveTail() { return ReleaseLeaving(TakeTail()); }
