#pragma once

#include "foundation/collection/ZanCollection.h"

class CZanCollectionMap;

// A key-value node of a map; owned by its map.
class CZanCollectionMapInternalElem : public CZanObject {
public:
  CZanCollectionMapInternalElem() = default;
  CZanCollectionMapInternalElem(const CZanCollectionMapInternalElem&) = delete;
  CZanCollectionMapInternalElem& operator=(const CZanCollectionMapInternalElem&) = delete;

  ZAN_DECLARE_CLASS_NAME();

  // The key (no reference added); never null.
  virtual CZanObject* GetKey() = 0;
};

// Walks a map's pairs, yielding keys; holds a reference on its map and is deleted by its owner.
class CZanIteratorMap : public CZanObject {
public:
  CZanIteratorMap() = default;
  CZanIteratorMap(const CZanIteratorMap&) = delete;
  CZanIteratorMap& operator=(const CZanIteratorMap&) = delete;

  ZAN_DECLARE_CLASS_NAME();

  virtual bool HasNext() = 0;
  // The next key (no reference added); null when finished.
  virtual CZanObject* Next() = 0;
  // The value of the pair last returned; null before the first Next or after RemoveLast.
  virtual CZanObject* GetValue() = 0;
  // Removes the pair last returned; the walk goes on with the next pair.
  virtual bool RemoveLast() = 0;
  virtual CZanCollectionMap* GetCollection() = 0;
  virtual void Reset() = 0;
  virtual CZanCollectionMapInternalElem* GetLastElem() = 0;
};

// Maps key objects to value objects, both held by reference. A null key is refused everywhere;
// a null value is allowed. Key and value pointers returned carry no reference of their own.
class CZanCollectionMap : public CZanCollection {
public:
  ZAN_DECLARE_CLASS_NAME();

  // A new iterator the caller deletes; null when memory runs out.
  virtual CZanIteratorMap* NewIterator() = 0;
  CZanIteratorMap* NewIteratorMap() { return NewIterator(); }

  // Adds a pair, taking a reference on key and value; false when the key is null, an equal key
  // is already present (the first pair stays) or memory runs out.
  virtual bool Add(CZanObject* key, CZanObject* value, CZanCollectionMapInternalElem** outElem) = 0;
  bool Add(CZanObject* key, CZanObject* value) { return Add(key, value, nullptr); }
  // Removes a node of this map, releasing its key and value; false for anything else.
  virtual bool RemoveElem(CZanCollectionMapInternalElem* elem) = 0;
  // The value stored under an equal key, or null.
  virtual CZanObject* Lookup(CZanObject* key) = 0;
  virtual CZanCollectionMapInternalElem* FindElem(CZanObject* key) = 0;

  // Add, handing the value over: it is marked heap-owned and the caller's reference is dropped,
  // so it is deleted when its pair leaves, or at once when the add fails. The key stays the
  // caller's. A null key gives false and leaves the value untouched.
  bool AddOwned(CZanObject* key, CZanObject* value, CZanCollectionMapInternalElem** outElem);
  bool AddOwned(CZanObject* key, CZanObject* value) { return AddOwned(key, value, nullptr); }
  // Adds every pair of another map (keys already present are skipped).
  bool AddAll(CZanCollectionMap* map);
  // Every key of another map is present; true for an empty map.
  bool ContainsAll(CZanCollectionMap* map);

  bool VisitItems(const Visitor& visit) override;
};
