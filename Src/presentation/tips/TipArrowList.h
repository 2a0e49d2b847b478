#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where a tip points: arrows at places of the screen, each with its direction as on a numeric
// keypad (2 down, 4 left, 6 right, 8 up, the corners between), a condition flag (low byte: a
// click sends it away), a life in seconds (0: no limit) and a GUI control whose loss sends it.
struct TipArrow {
  int32_t nX = 0;
  int32_t nY = 0;
  int32_t nDirection = 2;
  int32_t nCondition = 0;
  int32_t nLifeSeconds = 0;
  int32_t nControlId = 0;
};

struct TipArrowList {
  static constexpr int32_t kMaxArrows = 32;
  // The list as the tip dialog keeps it: the count, then seven ints an entry, little-endian.
  static constexpr size_t kRecordSize = 4 + kMaxArrows * 7 * 4;
  using Record = std::array<uint8_t, kRecordSize>;

  std::array<TipArrow, kMaxArrows> arrows{};
  int32_t nCount = 0;

  // False once the list holds kMaxArrows.
  bool Push(int32_t x, int32_t y, int32_t direction, int32_t condition = 0);
  Record ToRecord() const;
  // A record from outside: the count is held to 0..kMaxArrows.
  static TipArrowList FromRecord(const uint8_t* record);
};
