/*
 * Keeps object pointers in one contiguous block, where slots below m_nCount are live and the rest
 * up to m_nCapacity are unset. Growth goes through EnsureCapacity, RoundedCapacity and Reallocate,
 * while removal goes through ReleaseSlots or RemoveRange. Each non-null live slot stands for one
 * reference, so moving pointers between slots or blocks leaves reference counts alone. Releasing
 * an object may run its destructor, so the code tries to have slots and count settled before it
 * calls Release.
 */
#include "foundation/collection/ZanCollectionArray.h"

#include <algorithm>
#include <new>
#include <utility>

#include "foundation/collection/ZanIteratorArray.h"

ZAN_DEFINE_CLASS_NAME(CZanCollectionArray, "CZanCollectionArray")

CZanCollectionArray::~CZanCollectionArray() { RemoveAll(); }

CZanIterator* CZanCollectionArray::NewIterator() { return NewIteratorArray(); }

CZanIteratorArray* CZanCollectionArray::NewIteratorArray() {
  return new (std::nothrow) CZanIteratorArray(this);
}

void CZanCollectionArray::ReleaseSlots(int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i) {
    // The slot is nulled before the release, so a destructor that looks into the array cannot find
    // the dying object there.
    CZanObject* obj = std::exchange(m_ppItems[i], nullptr);
    if (obj != nullptr) {
      obj->Release();
    }
  }
}

void CZanCollectionArray::RemoveAll() {
  // The count drops first so that a destructor run by a release sees a consistent array.
  const int32_t count = std::exchange(m_nCount, 0);
  ReleaseSlots(0, count);
}

void CZanCollectionArray::RemoveAllAndFree() {
  // Must come before the reset, because the releases read the pointers from the block.
  RemoveAll();
  m_ppItems.reset();
  m_nCapacity = 0;
}

bool CZanCollectionArray::Add(CZanObject* obj, CZanCollectionBagInternalElem** outElem) {
  if (outElem != nullptr) {
    *outElem = nullptr;
  }
  return Add(obj);
}

bool CZanCollectionArray::Remove(CZanObject* obj) {
  // A null obj finds the first null slot, so Remove(nullptr) closes up one empty slot.
  const int32_t index = IndexOf(obj);
  if (index < 0) {
    return false;
  }
  RemoveRange(index, 1, true);
  return true;
}

bool CZanCollectionArray::ClearItem(CZanObject* obj) {
  const int32_t index = IndexOf(obj);
  if (index < 0) {
    return false;
  }
  ReleaseSlots(index, index + 1);
  return true;
}

CZanObject* CZanCollectionArray::TakeAt(int32_t index, bool release) {
  if (index < 0 || index >= m_nCount) {
    return nullptr;
  }
  CZanObject* obj = std::exchange(m_ppItems[index], nullptr);
  return release ? ReleaseLeaving(obj) : obj;
}

CZanObject* CZanCollectionArray::RemoveAt(int32_t index, bool release) {
  // Taken without releasing, so the object outlives the shift below and its reference is dropped
  // only once the array is closed up.
  CZanObject* obj = TakeAt(index, false);
  if (index >= 0 && index < m_nCount) {
    RemoveRange(index, 1, false);
  }
  return release ? ReleaseLeaving(obj) : obj;
}

bool CZanCollectionArray::SetAt(CZanObject* obj, int32_t index) {
  // The last index would need a count beyond 32 bits.
  if (index < 0 || index == kZanEnd || (index >= m_nCount && !SetSize(index + 1))) {
    return false;
  }
  // The new reference is taken first: obj may be the slot's own object on its last reference.
  if (obj != nullptr) {
    obj->AddRef();
  }
  CZanObject* previous = std::exchange(m_ppItems[index], obj);
  if (previous != nullptr) {
    previous->Release();
  }
  return true;
}

int32_t CZanCollectionArray::SetRange(CZanObject* obj, int32_t from, int32_t n) {
  // An empty range stores nothing (not even slot 0).
  if (n < 1) {
    return n;
  }
  from = std::max(from, 0);
  // Computed in 64 bits because from + n can pass the 32-bit limit. With from -2 and n 5, from
  // becomes 0 and last 4, so five slots are stored.
  const int64_t last = int64_t{from} + n - 1;
  // Growing once up front means a failed allocation stores nothing, and SetAt never has to grow
  // inside the loop.
  if (last >= kZanEnd || (last >= m_nCount && !SetSize(static_cast<int32_t>(last) + 1))) {
    return 0;
  }
  for (int32_t i = from; i <= last; ++i) {
    SetAt(obj, i);
  }
  return static_cast<int32_t>(last) - from + 1;
}

bool CZanCollectionArray::SetSize(int32_t n) {
  if (n < 0) {
    return false;
  }
  if (n < m_nCount) {
    // The count is lowered first, as in RemoveAll, and the old value marks where the releases end.
    const int32_t count = std::exchange(m_nCount, n);
    ReleaseSlots(n, count);
    return true;
  }
  if (!EnsureCapacity(n)) {
    return false;
  }
  // Slots past the count may hold leftovers or uninitialised memory, so they must be nulled before
  // the count covers them.
  std::fill(m_ppItems.get() + m_nCount, m_ppItems.get() + n, nullptr);
  m_nCount = n;
  return true;
}

int32_t CZanCollectionArray::IndexOf(CZanObject* obj) const {
  for (int32_t i = 0; i < m_nCount; ++i) {
    CZanObject* item = m_ppItems[i];
    // Compare is called on obj, so a null obj is matched by pointer instead; for a real obj, null
    // slots are skipped.
    const bool equal = obj == nullptr ? item == nullptr
                                      : item != nullptr && obj->Compare(item) == 0;
    if (equal) {
      return i;
    }
  }
  return -1;
}

bool CZanCollectionArray::InsertAt(CZanObject* obj, int32_t pos, int32_t n, bool addRef) {
  if (pos < 0 || n < 1 || n > kZanEnd - m_nCount) {
    return false;
  }
  pos = std::min(pos, m_nCount);
  const int32_t oldCount = m_nCount;
  if (!SetSize(oldCount + n)) {
    return false;
  }
  // Read only after SetSize, which may have moved the storage to a new block.
  CZanObject** items = m_ppItems.get();
  // Copied from the back because the ranges can overlap. With count 5, pos 2 and n 2, slots 2 to 4
  // move to 4 to 6 and obj fills 2 and 3.
  std::move_backward(items + pos, items + oldCount, items + oldCount + n);
  std::fill(items + pos, items + pos + n, obj);
  // Without addRef, the caller must already hold n references for the array to take over, since
  // each copy is released separately later.
  if (addRef && obj != nullptr) {
    for (int32_t i = 0; i < n; ++i) {
      obj->AddRef();
    }
  }
  return true;
}

void CZanCollectionArray::RemoveRange(int32_t pos, int32_t n, bool release) {
  // n is checked first: count - n must not overflow.
  if (n < 1) {
    return;
  }
  if (pos == kZanEnd) {
    // With count 10 and n 3 this gives 7. An n larger than the count gives a negative pos, and
    // nothing is removed.
    pos = m_nCount - n;
  }
  if (pos < 0 || pos >= m_nCount) {
    return;
  }
  n = std::min(n, m_nCount - pos);
  CZanObject** items = m_ppItems.get();
  // Releasing has to precede the move, which overwrites these slots. Without release, the caller
  // takes over the references.
  if (release) {
    ReleaseSlots(pos, pos + n);
  }
  // With count 10, pos 2 and n 3, slots 5 to 9 move to 2 to 6, and 7 to 9 are then nulled.
  std::move(items + pos + n, items + m_nCount, items + pos);
  std::fill(items + m_nCount - n, items + m_nCount, nullptr);
  m_nCount -= n;
}

int32_t CZanCollectionArray::RoundedCapacity(int32_t n) const {
  // Rounds up: 100 slots need (100 + 99) / 100 = 1 step, while 101 need 2, giving 200.
  const int64_t steps = (int64_t{n} + m_nGrowBy - 1) / m_nGrowBy;
  const int64_t capacity = steps * m_nGrowBy;
  return capacity > kZanEnd ? -1 : static_cast<int32_t>(capacity);
}

// Slots at and beyond the count are never read before they are written, so the new block is
// left unfilled.
bool CZanCollectionArray::Reallocate(int32_t capacity, int32_t keep) {
  std::unique_ptr<CZanObject*[]> items(new (std::nothrow) CZanObject*[capacity]);
  if (!items) {
    return false;
  }
  if (m_ppItems) {
    // Only pointers are copied; the references pass to the new block with them, so nothing is
    // added or released.
    std::copy(m_ppItems.get(), m_ppItems.get() + keep, items.get());
  }
  m_ppItems = std::move(items);
  m_nCapacity = capacity;
  return true;
}

bool CZanCollectionArray::GrowForAppend() {
  // The limit is tested first so that m_nCount + 1 cannot overflow.
  return m_nCount < kZanEnd && EnsureCapacity(m_nCount + 1);
}

bool CZanCollectionArray::EnsureCapacity(int32_t n) {
  if (m_nCapacity >= n) {
    return true;
  }
  const int32_t capacity = RoundedCapacity(n);
  return capacity > 0 && Reallocate(capacity, m_nCount);
}

bool CZanCollectionArray::Resize(int32_t n) {
  if (n < 0) {
    return false;
  }
  if (n == 0) {
    RemoveAllAndFree();
    return true;
  }
  const int32_t capacity = RoundedCapacity(n);
  if (capacity < 0) {
    return false;
  }
  // Allocated before anything is dropped, so that a failure changes nothing.
  std::unique_ptr<CZanObject*[]> items(new (std::nothrow) CZanObject*[capacity]());
  if (!items) {
    return false;
  }
  if (n < m_nCount) {
    // Cuts to n, not to the rounded capacity: with 250 objects, Resize(150) releases 100 and keeps
    // 150 in 200 slots.
    SetSize(n);
  }
  std::copy(m_ppItems.get(), m_ppItems.get() + m_nCount, items.get());
  m_ppItems = std::move(items);
  m_nCapacity = capacity;
  return true;
}
