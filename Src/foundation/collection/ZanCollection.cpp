#include "foundation/collection/ZanCollection.h"

ZAN_DEFINE_CLASS_NAME(CZanCollection, "CZanCollection")

CZanObject* CZanCollection::ReleaseLeaving(CZanObject* obj) {
  if (obj == nullptr) {
    return nullptr;
  }
  const bool lastReference = obj->IsHeapOwned() && obj->GetRefCount() == 1;
  obj->Release();
  return lastReference ? nullptr : obj;
}

bool CZanCollection::ContainsAny(CZanCollection* coll) {
  bool found = false;
  if (coll == nullptr) {
    return false;
  }
  coll->VisitItems([&](CZanObject* obj) {
    found = Contains(obj);
    return !found;
  });
  return found;
}

bool CZanCollection::ContainsEveryItemOf(CZanCollection* coll) {
  bool all = true;
  if (coll == nullptr) {
    return false;
  }
  const bool walked = coll->VisitItems([&](CZanObject* obj) {
    all = Contains(obj);
    return all;
  });
  return walked && all;
}

int32_t CZanCollection::CountContained(CZanCollection* coll) {
  int32_t count = 0;
  if (coll == nullptr) {
    return 0;
  }
  coll->VisitItems([&](CZanObject* obj) {
    if (Contains(obj)) {
      ++count;
    }
    return true;
  });
  return count;
}

bool CZanCollection::RemoveAllOf(CZanCollection* coll) {
  if (coll == nullptr) {
    return false;
  }
  // Removing everything of itself: an array compacts under its own iterator, which would then
  // step over every other object.
  if (coll == this) {
    RemoveAll();
    return true;
  }
  // Another collection keeps its own reference on obj, so no removal here can free it.
  return coll->VisitItems([&](CZanObject* obj) {
    Remove(obj);
    return true;
  });
}
