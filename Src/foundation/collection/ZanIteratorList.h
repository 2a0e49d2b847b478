#pragma once

#include "foundation/collection/ZanCollectionList.h"
#include "foundation/collection/ZanIterator.h"

// What the forward and the reverse list iterators share: they walk the list in opposite
// directions and are otherwise mirror images. The iterator holds a reference on the list and can
// be a local object over an embedded list. The node last returned is the one just behind the
// current node (the far end once the walk is finished); removing it keeps the walk going.
class CZanIteratorListWalk : public CZanIteratorBag {
public:
  ~CZanIteratorListWalk() override;

  bool HasNext() override { return m_pCurrent != nullptr; }
  CZanObject* Next() override;
  // Unlinks the node just behind the current one (the far end when finished); false when there
  // is none.
  bool RemoveLast() override;
  CZanCollection* GetCollection() override;
  void Reset() override;
  // The node just behind the current one; null when finished.
  CZanCollectionList::CElem* GetLastElem() override;
  CZanCollectionBag* GetBag() override;

protected:
  CZanIteratorListWalk(CZanCollectionList* list, bool reverse);

  // Next to the node last returned (before the first Next: the starting node), on the side still
  // to walk when ahead, else on the side already walked.
  bool InsertNextToLast(CZanObject* obj, bool ahead);

private:
  using CElem = CZanCollectionList::CElem;

  CElem* Start() const { return m_bReverse ? m_pList->m_pTail : m_pList->m_pHead; }
  CElem* Ahead(CElem* elem) const { return m_bReverse ? elem->m_pPrev : elem->m_pNext; }
  CElem* Behind(CElem* elem) const { return m_bReverse ? elem->m_pNext : elem->m_pPrev; }
  CElem* LastReturned() const;

  CElem* m_pCurrent;
  CZanCollectionList* m_pList;
  bool m_bReverse;
};

// Walks a list from the head.
class CZanIteratorList : public CZanIteratorListWalk {
public:
  explicit CZanIteratorList(CZanCollectionList* list) : CZanIteratorListWalk(list, false) {}

  ZAN_DECLARE_CLASS_NAME();

  // Before the node last returned; AddHead before the first Next.
  bool InsertBeforeLast(CZanObject* obj) override { return InsertNextToLast(obj, false); }
  // After the node last returned; after the head before the first Next; AddTail when finished.
  bool InsertAfterLast(CZanObject* obj) override { return InsertNextToLast(obj, true); }
};

// Walks a list from the tail.
class CZanIteratorListReverse : public CZanIteratorListWalk {
public:
  explicit CZanIteratorListReverse(CZanCollectionList* list) : CZanIteratorListWalk(list, true) {}

  ZAN_DECLARE_CLASS_NAME();

  // Before the node last returned; before the tail before the first Next; AddHead when finished.
  bool InsertBeforeLast(CZanObject* obj) override { return InsertNextToLast(obj, true); }
  // After the node last returned; AddTail before the first Next; after the head when finished.
  bool InsertAfterLast(CZanObject* obj) override { return InsertNextToLast(obj, false); }
};
