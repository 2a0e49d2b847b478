/*
 * Implements the map operations that need only the virtual Add and NewIterator, so they work for
 * any concrete map.
 */
#include "foundation/collection/ZanCollectionMap.h"

ZAN_DEFINE_CLASS_NAME(CZanCollectionMapInternalElem, "CZanCollectionMapInternalElem")
ZAN_DEFINE_CLASS_NAME(CZanIteratorMap, "CZanIteratorMap")
ZAN_DEFINE_CLASS_NAME(CZanCollectionMap, "CZanCollectionMap")

bool CZanCollectionMap::AddOwned(CZanObject* key, CZanObject* value,
                                 CZanCollectionMapInternalElem** outElem) {
  if (key == nullptr) {
    return false;
  }
  // Added before the caller's reference is dropped, so a stored value survives on the map's
  // reference and a refused one can be deleted.
  const bool added = Add(key, value, outElem);
  if (value != nullptr) {
    value->SetHeapOwned(true);
    value->Release();
  }
  return added;
}

bool CZanCollectionMap::AddAll(CZanCollectionMap* map) {
  if (map == nullptr) {
    return false;
  }
  const std::unique_ptr<CZanIteratorMap> iterator(map->NewIterator());
  if (!iterator) {
    return false;
  }
  while (iterator->HasNext()) {
    // Next must precede GetValue, which reports the pair last returned.
    CZanObject* key = iterator->Next();
    Add(key, iterator->GetValue());
  }
  return true;
}

bool CZanCollectionMap::ContainsAll(CZanCollectionMap* map) {
  return ContainsEveryItemOf(map);
}

bool CZanCollectionMap::VisitItems(const Visitor& visit) { return VisitWith(NewIterator(), visit); }
