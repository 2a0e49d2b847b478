#pragma once

#include "foundation/object/ZanObject.h"

class CZanCollection;
class CZanCollectionBag;
class CZanCollectionBagInternalElem;

// Walks a bag collection. An iterator holds a reference on its collection for its whole life and
// is owned (deleted) by whoever asked the collection for it; it can also live on the stack.
class CZanIterator : public CZanObject {
public:
  CZanIterator() = default;
  CZanIterator(const CZanIterator&) = delete;
  CZanIterator& operator=(const CZanIterator&) = delete;

  ZAN_DECLARE_CLASS_NAME();

  virtual bool HasNext() = 0;
  // The next stored object (no reference added); null when finished.
  virtual CZanObject* Next() = 0;
  // Removes the object last returned (see each iterator for the exact rule).
  virtual bool RemoveLast() = 0;
  virtual CZanCollection* GetCollection() = 0;
  // Starts the walk again.
  virtual void Reset() = 0;
  // The node of the object last returned, where the collection has nodes.
  virtual CZanCollectionBagInternalElem* GetLastElem() = 0;
};

// An iterator that can also insert next to the object it last returned.
class CZanIteratorBag : public CZanIterator {
public:
  ZAN_DECLARE_CLASS_NAME();

  virtual bool InsertBeforeLast(CZanObject* obj) = 0;
  virtual bool InsertAfterLast(CZanObject* obj) = 0;
  virtual CZanCollectionBag* GetBag() = 0;
};
