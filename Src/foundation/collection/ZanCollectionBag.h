#pragma once

#include "foundation/collection/ZanCollection.h"

class CZanIterator;

// A node of a bag collection that has nodes (the list); owned by its collection.
class CZanCollectionBagInternalElem : public CZanObject {
public:
  CZanCollectionBagInternalElem() = default;
  CZanCollectionBagInternalElem(const CZanCollectionBagInternalElem&) = delete;
  CZanCollectionBagInternalElem& operator=(const CZanCollectionBagInternalElem&) = delete;

  ZAN_DECLARE_CLASS_NAME();

  // The stored object (no reference added).
  virtual CZanObject* GetObject() = 0;
};

// A collection of single objects: the array and the list.
class CZanCollectionBag : public CZanCollection {
public:
  ZAN_DECLARE_CLASS_NAME();

  // A new iterator the caller deletes; null when memory runs out.
  virtual CZanIterator* NewIterator() = 0;

  // Stores obj (taking a reference); outElem, when given, receives its node (null for an array).
  virtual bool Add(CZanObject* obj, CZanCollectionBagInternalElem** outElem) = 0;
  virtual bool Add(CZanObject* obj) = 0;
  // Unlinks a node of this collection, releasing its object; false for anything else.
  virtual bool RemoveElem(CZanCollectionBagInternalElem* elem) = 0;
  // The node holding the first equal object, null when none (or the collection has no nodes).
  virtual CZanCollectionBagInternalElem* FindElem(CZanObject* obj) = 0;

  // Hands obj over: Add, then mark obj heap-owned and drop the caller's reference, so obj is
  // deleted when it leaves the collection, or at once when the add failed. Null gives false.
  bool AddOwned(CZanObject* obj, CZanCollectionBagInternalElem** outElem);
  bool AddOwned(CZanObject* obj);

  // Add of every object of another collection (of this one's objects once, when coll is this).
  bool AddAll(CZanCollection* coll);
  // Every object of the other is contained; true for an empty one.
  bool ContainsAll(CZanCollection* coll);
  // Remove of obj up to n times; returns how many removals succeeded.
  int32_t RemoveCount(CZanObject* obj, int32_t n);

  bool VisitItems(const Visitor& visit) override;
};
