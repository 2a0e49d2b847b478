/*
 * Fills the list of tip arrows and turns it into a flat record and back. ToRecord and FromRecord
 * must agree on the slot order, in which the third int of an entry carries nothing.
 */
#include "presentation/tips/TipArrowList.h"

#include <algorithm>

#include "foundation/util/ZanByteOrder.h"

namespace {

constexpr size_t kEntrySize = 7 * 4;

void Put(uint8_t* at, int32_t value) { ZanStoreLe32(at, static_cast<uint32_t>(value)); }
int32_t Get(const uint8_t* at) { return static_cast<int32_t>(ZanLoadLe32(at)); }

}  // namespace

bool TipArrowList::Push(int32_t x, int32_t y, int32_t direction, int32_t condition) {
  if (nCount >= kMaxArrows) {
    return false;
  }
  // Life and control stay 0, so an arrow pushed here has no time limit and hangs on no control.
  arrows[static_cast<size_t>(nCount++)] = TipArrow{x, y, direction, condition, 0, 0};
  return true;
}

TipArrowList::Record TipArrowList::ToRecord() const {
  Record record{};
  Put(record.data(), nCount);
  for (size_t i = 0; i < static_cast<size_t>(nCount); ++i) {
    // Entry 2 starts at byte 4 + 2 * 28 = 60.
    uint8_t* entry = record.data() + 4 + i * kEntrySize;
    const TipArrow& arrow = arrows[i];
    // The third int is reserved and stays 0.
    const int32_t values[7] = {arrow.nX,         arrow.nY,           0, arrow.nDirection,
                               arrow.nCondition, arrow.nLifeSeconds, arrow.nControlId};
    for (size_t slot = 0; slot < 7; ++slot) {
      Put(entry + slot * 4, values[slot]);
    }
  }
  return record;
}

TipArrowList TipArrowList::FromRecord(const uint8_t* record) {
  TipArrowList list;
  if (record == nullptr) {
    return list;
  }
  // A count of 40 becomes 32 and -1 becomes 0, which keeps the loop inside both the array and the
  // record.
  list.nCount = std::clamp(Get(record), 0, kMaxArrows);
  for (size_t i = 0; i < static_cast<size_t>(list.nCount); ++i) {
    const uint8_t* entry = record + 4 + i * kEntrySize;
    list.arrows[i] = TipArrow{Get(entry),      Get(entry + 4),  Get(entry + 12),
                              Get(entry + 16), Get(entry + 20), Get(entry + 24)};
  }
  return list;
}
