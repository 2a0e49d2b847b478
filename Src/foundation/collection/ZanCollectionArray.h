#pragma once

#include <memory>

#include "foundation/collection/ZanCollectionBag.h"

class CZanIteratorArray;

// A growable array of object slots; slots may hold null. Storage grows in steps of m_nGrowBy (100)
// slots, so 101 insertions into an empty array give a capacity of 200. Equality calls Compare on
// the sought object with each stored object as argument.
//
// Objects returned by GetAt and the iterators carry no reference of their own. To take an object
// out and keep it, use TakeAt (index, false) or RemoveAt (index, false): the array's reference
// passes to the caller, who must Release it. The releasing forms return the object only while
// some other holder keeps it alive, null when the release deleted it.
class CZanCollectionArray final : public CZanCollectionBag {
public:
  CZanCollectionArray() = default;
  // Releases every stored object.
  ~CZanCollectionArray() override;

  ZAN_DECLARE_CLASS_NAME();

  CZanIterator* NewIterator() override;
  int32_t GetCount() const override { return m_nCount; }
  void RemoveAll() override;
  void RemoveAllAndFree() override;
  // Appends obj (null too); outElem receives null. False only when memory runs out.
  bool Add(CZanObject* obj, CZanCollectionBagInternalElem** outElem) override;
  // Appending is the common use: no shifting and no range checks while the storage has room.
  bool Add(CZanObject* obj) override {
    if (m_nCount == m_nCapacity && !GrowForAppend()) {
      return false;
    }
    m_ppItems[m_nCount++] = obj;
    if (obj != nullptr) {
      obj->AddRef();
    }
    return true;
  }
  bool Contains(CZanObject* obj) override { return IndexOf(obj) >= 0; }
  // Arrays have no nodes: always false.
  bool RemoveElem(CZanCollectionBagInternalElem* elem) override { return false; }
  // Removes the slot of the first equal object, releasing it; later slots move down.
  bool Remove(CZanObject* obj) override;
  CZanCollectionBagInternalElem* FindElem(CZanObject* obj) override { return nullptr; }

  // Releases the first equal object and leaves its slot null; true when found (a null obj finds
  // a null slot).
  bool ClearItem(CZanObject* obj);
  // The object at index, null outside 0..count - 1; no reference added.
  CZanObject* GetAt(int32_t index) const {
    return index >= 0 && index < m_nCount ? m_ppItems[index] : nullptr;
  }
  // Nulls the slot at index and returns its object. Without release the array's reference passes
  // to the caller; with release the object is returned only if it is still alive.
  CZanObject* TakeAt(int32_t index, bool release);
  // Removes the slot at index (later slots move down) and returns its object, with the reference
  // rule of TakeAt. Outside the array: null, nothing removed.
  CZanObject* RemoveAt(int32_t index, bool release);
  // Stores obj (taking a reference) in the slot at index, releasing what it held; the count grows
  // to index + 1 when needed. False for a negative index or when memory runs out.
  bool SetAt(CZanObject* obj, int32_t index);
  bool SetAt(int32_t index, CZanObject* obj) { return SetAt(obj, index); }
  // SetAt of obj into the n slots from `from` (below 0 counts as 0). Returns the number of slots
  // stored; n (storing nothing) for n below 1, 0 when memory runs out.
  int32_t SetRange(CZanObject* obj, int32_t from, int32_t n);
  // Sets the count: new slots are null; slots dropped below the count are released.
  bool SetSize(int32_t n);
  // Index of the first equal object (a null obj: the first null slot), -1 when none.
  int32_t IndexOf(CZanObject* obj) const;
  // Inserts n copies of obj at pos (kZanEnd or beyond the count: at the end), one reference per
  // copy when addRef. False when nothing was inserted (negative pos, n below 1, out of memory).
  bool InsertAt(CZanObject* obj, int32_t pos, int32_t n, bool addRef);
  // Removes n slots from pos (kZanEnd: the last n), releasing their objects when release is set.
  void RemoveRange(int32_t pos, int32_t n, bool release);
  CZanIteratorArray* NewIteratorArray();
  int32_t GetCapacity() const { return m_nCapacity; }
  // Grows the storage to hold n slots, rounded up to the step; false (nothing changed) when
  // memory runs out.
  bool EnsureCapacity(int32_t n);
  // Sets the storage to n slots rounded up to the step, releasing objects beyond n; 0 frees it.
  bool Resize(int32_t n);

private:
  // Capacity for n slots, a multiple of m_nGrowBy; -1 when it would not fit in 32 bits.
  int32_t RoundedCapacity(int32_t n) const;
  // Moves the storage to a new block of `capacity` slots keeping the first `keep` ones.
  bool Reallocate(int32_t capacity, int32_t keep);
  // One more step of storage for a full array; false at the 32-bit limit or out of memory.
  bool GrowForAppend();
  void ReleaseSlots(int32_t from, int32_t to);

  int32_t m_nGrowBy = 100;
  int32_t m_nCount = 0;
  int32_t m_nCapacity = 0;
  std::unique_ptr<CZanObject*[]> m_ppItems;
};
