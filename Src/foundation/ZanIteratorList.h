#pragma once

#include "foundation/ZanCollectionList.h"
#include "foundation/ZanIterator.h"

// Walks a list from the head; holds a reference on the list. Can be a local object over an
// embedded list. The node last returned is the one before the current node (the tail once the
// walk is finished); removing it keeps the walk going.
class CZanIteratorList : public CZanIteratorBag {
public:
  explicit CZanIteratorList(CZanCollectionList* list);
  ~CZanIteratorList() override;

  ZAN_DECLARE_CLASS_NAME();

  bool HasNext() override { return m_pCurrent != nullptr; }
  CZanObject* Next() override;
  // Unlinks the node before the current one (the tail when finished); false when there is none.
  bool RemoveLast() override;
  CZanCollection* GetCollection() override;
  void Reset() override;
  // The node before the current one; null when finished.
  CZanCollectionList::CElem* GetLastElem() override;
  // Before the node last returned; AddHead before the first Next.
  bool InsertBeforeLast(CZanObject* obj) override;
  // After the node last returned; after the head before the first Next; AddTail when finished.
  bool InsertAfterLast(CZanObject* obj) override;
  CZanCollectionBag* GetBag() override;

private:
  CZanCollectionList::CElem* LastReturned() const;

  CZanCollectionList::CElem* m_pCurrent;
  CZanCollectionList* m_pList;
};

// Walks a list from the tail; the mirror image of CZanIteratorList.
class CZanIteratorListReverse : public CZanIteratorBag {
public:
  explicit CZanIteratorListReverse(CZanCollectionList* list);
  ~CZanIteratorListReverse() override;

  ZAN_DECLARE_CLASS_NAME();

  bool HasNext() override { return m_pCurrent != nullptr; }
  CZanObject* Next() override;
  // Unlinks the node after the current one (the head when finished); false when there is none.
  bool RemoveLast() override;
  CZanCollection* GetCollection() override;
  void Reset() override;
  // The node after the current one; null when finished.
  CZanCollectionList::CElem* GetLastElem() override;
  // Before the node last returned; before the tail before the first Next; AddHead when finished.
  bool InsertBeforeLast(CZanObject* obj) override;
  // After the node last returned; AddTail before the first Next; after the head when finished.
  bool InsertAfterLast(CZanObject* obj) override;
  CZanCollectionBag* GetBag() override;

private:
  CZanCollectionList::CElem* LastReturned() const;

  CZanCollectionList::CElem* m_pCurrent;
  CZanCollectionList* m_pList;
};
