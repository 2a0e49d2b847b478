#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/object/ZanObject.h"

// Root of every collection. A collection takes its own reference on every object it stores and
// releases it when the object leaves. Collections are not copyable: a copy would release what it
// never took.
class CZanCollection : public CZanObject {
public:
  // Called once per stored object (a map's keys); returning false stops the walk.
  using Visitor = std::function<bool(CZanObject*)>;

  CZanCollection() = default;
  CZanCollection(const CZanCollection&) = delete;
  CZanCollection& operator=(const CZanCollection&) = delete;

  ZAN_DECLARE_CLASS_NAME();

  virtual int32_t GetCount() const = 0;
  bool IsEmpty() const { return GetCount() < 1; }
  // Releases every stored object; storage is kept.
  virtual void RemoveAll() = 0;
  // RemoveAll, then frees the storage.
  virtual void RemoveAllAndFree() = 0;
  // Whether an equal object (a map: key) is stored.
  virtual bool Contains(CZanObject* obj) = 0;
  // Removes the first equal object (a map: the pair of that key), releasing it.
  virtual bool Remove(CZanObject* obj) = 0;

  // Walks the stored objects (a map: its keys) with a fresh iterator of this collection; false
  // when no iterator could be made.
  virtual bool VisitItems(const Visitor& visit) = 0;

  // Set operations over any other collection (a map gives its keys). A null argument, or one that
  // cannot give an iterator, gives false (0 for CountContained).
  bool ContainsAny(CZanCollection* coll);
  int32_t CountContained(CZanCollection* coll);
  bool RemoveAllOf(CZanCollection* coll);

protected:
  // Every object of coll is contained; true for an empty coll, false for a null one.
  bool ContainsEveryItemOf(CZanCollection* coll);

  // Drops the collection's reference on an object leaving it. Returns the object while it lives
  // on, null when this release deleted it, so that no caller is handed a freed pointer.
  static CZanObject* ReleaseLeaving(CZanObject* obj);

  // Runs visit over everything an iterator yields, then deletes the iterator; false for a null
  // iterator (allocation failure).
  template <class Iterator>
  static bool VisitWith(Iterator* iterator, const Visitor& visit) {
    const std::unique_ptr<Iterator> owned(iterator);
    if (!owned) {
      return false;
    }
    while (owned->HasNext()) {
      if (!visit(owned->Next())) {
        break;
      }
    }
    return true;
  }
};
