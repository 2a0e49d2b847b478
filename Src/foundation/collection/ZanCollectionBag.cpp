#include "foundation/collection/ZanCollectionBag.h"

#include "foundation/collection/ZanIterator.h"

ZAN_DEFINE_CLASS_NAME(CZanCollectionBagInternalElem, "CZanCollectionBagInternalElem")
ZAN_DEFINE_CLASS_NAME(CZanCollectionBag, "CZanCollectionBag")

bool CZanCollectionBag::AddOwned(CZanObject* obj, CZanCollectionBagInternalElem** outElem) {
  if (obj == nullptr) {
    return false;
  }
  const bool added = Add(obj, outElem);
  obj->SetHeapOwned(true);
  obj->Release();
  return added;
}

bool CZanCollectionBag::AddOwned(CZanObject* obj) { return AddOwned(obj, nullptr); }

bool CZanCollectionBag::AddAll(CZanCollection* coll) {
  if (coll == nullptr) {
    return false;
  }
  // Adding a collection to itself must stop after its original objects, or the walk would meet
  // every object it adds.
  int32_t remaining = coll == this ? GetCount() : kZanEnd;
  return coll->VisitItems([&](CZanObject* obj) {
    if (remaining-- <= 0) {
      return false;
    }
    Add(obj);
    return true;
  });
}

bool CZanCollectionBag::ContainsAll(CZanCollection* coll) {
  return ContainsEveryItemOf(coll);
}

int32_t CZanCollectionBag::RemoveCount(CZanObject* obj, int32_t n) {
  int32_t removed = 0;
  // Held across the removals: the first one may drop the last other reference.
  if (obj != nullptr) {
    obj->AddRef();
  }
  while (removed < n && Remove(obj)) {
    ++removed;
  }
  if (obj != nullptr) {
    obj->Release();
  }
  return removed;
}

bool CZanCollectionBag::VisitItems(const Visitor& visit) { return VisitWith(NewIterator(), visit); }
