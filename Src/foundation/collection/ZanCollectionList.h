#pragma once

#include "foundation/collection/ZanCollectionBag.h"

class CZanIteratorList;
class CZanIteratorListReverse;

// A doubly linked list of objects, one node per object; null objects are refused. Equality calls
// Compare on each stored object with the sought object as argument.
//
// Objects returned by GetHead, GetTail and the iterators carry no reference of their own. To take
// an object out and keep it, use TakeHead or TakeTail: the list's reference passes to the caller,
// who must Release it. RemoveHead and RemoveTail release it and return the object only while some
// other holder keeps it alive, null when the release deleted it.
class CZanCollectionList : public CZanCollectionBag {
public:
  // One node; owned and deleted by its list. Handles stay valid until the node is removed.
  class CElem : public CZanCollectionBagInternalElem {
  public:
    CZanObject* GetObject() override { return m_pObj; }
    CElem* GetNext() const { return m_pNext; }
    CElem* GetPrev() const { return m_pPrev; }

  private:
    friend class CZanCollectionList;
    friend class CZanIteratorListWalk;
    CElem(CZanCollectionList* owner, CZanObject* obj) : m_pObj(obj), m_pOwner(owner) {}

    CZanObject* m_pObj;
    CElem* m_pNext = nullptr;
    CElem* m_pPrev = nullptr;
    // Lets RemoveElem refuse a node of another list.
    CZanCollectionList* m_pOwner;
  };

  CZanCollectionList() = default;
  // Unlinks every node, releasing its object.
  ~CZanCollectionList() override;

  ZAN_DECLARE_CLASS_NAME();

  CZanIterator* NewIterator() override;
  int32_t GetCount() const override { return m_nCount; }
  void RemoveAll() override;
  void RemoveAllAndFree() override { RemoveAll(); }
  // AddTail.
  bool Add(CZanObject* obj, CZanCollectionBagInternalElem** outElem) override;
  bool Add(CZanObject* obj) override { return AddTail(obj, nullptr); }
  bool Contains(CZanObject* obj) override { return FindElem(obj) != nullptr; }
  bool RemoveElem(CZanCollectionBagInternalElem* elem) override;
  bool Remove(CZanObject* obj) override;
  // The first node, from the head, whose object equals obj; null when none.
  CElem* FindElem(CZanObject* obj) override;

  // A new node for obj before the node holding refObj; AddHead when refObj is not in the list.
  bool InsertBefore(CZanObject* obj, CZanObject* refObj, CElem** outElem);
  bool InsertBefore(CZanObject* obj, CZanObject* refObj) {
    return InsertBefore(obj, refObj, nullptr);
  }
  // A new node for obj after the node holding refObj; AddTail when refObj is not in the list.
  bool InsertAfter(CZanObject* obj, CZanObject* refObj, CElem** outElem);
  bool InsertAfter(CZanObject* obj, CZanObject* refObj) {
    return InsertAfter(obj, refObj, nullptr);
  }
  bool AddHead(CZanObject* obj, CElem** outElem);
  bool AddHead(CZanObject* obj) { return AddHead(obj, nullptr); }
  bool AddTail(CZanObject* obj, CElem** outElem);
  bool AddTail(CZanObject* obj) { return AddTail(obj, nullptr); }

  CZanObject* GetHead() const { return m_pHead != nullptr ? m_pHead->m_pObj : nullptr; }
  CZanObject* GetTail() const { return m_pTail != nullptr ? m_pTail->m_pObj : nullptr; }
  CElem* GetHeadElem() const { return m_pHead; }
  CElem* GetTailElem() const { return m_pTail; }
  // Unlink the first (last) node and return its object, whose reference the caller now holds
  // and must Release; null when the list is empty.
  CZanObject* TakeHead();
  CZanObject* TakeTail();
  // Unlink the first (last) node and release its object; see the class comment for the result.
  CZanObject* RemoveHead();
  CZanObject* RemoveTail();

  // Unlinks and deletes a node of this list, releasing its object.
  bool UnlinkElem(CElem* elem);

  CZanIteratorList* NewIteratorList();
  CZanIteratorListReverse* NewIteratorListReverse();

private:
  friend class CZanIteratorListWalk;

  // New node for obj before ref (a null ref: at the tail), after ref (a null ref: at the head).
  bool LinkBefore(CElem* ref, CZanObject* obj, CElem** outElem);
  bool LinkAfter(CElem* ref, CZanObject* obj, CElem** outElem);
  // Unlinks and deletes the node, returning its object with the list's reference still on it.
  CZanObject* Detach(CElem* elem);

  CElem* m_pHead = nullptr;
  CElem* m_pTail = nullptr;
  int32_t m_nCount = 0;
};
