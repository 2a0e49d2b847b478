#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/WinMessages.h"

class CZanInfo;
class SaveReader;
class SaveWriter;

// Where a layout item stands: an on and an off point for the 4:3 and the wide screen, each pair
// anchored to a corner of the visible screen, the travel times between them, the travel sounds
// and the item's layer offset. Read from the item's type of the Layout info file.
struct LayoutPlacement {
  static constexpr size_t kTextSize = 64;
  static constexpr size_t kSize = 244;

  char szName[kTextSize] = {};
  int32_t nNormOnX = 0;
  int32_t nNormOnY = 0;
  int32_t nNormOffX = 0;
  int32_t nNormOffY = 0;
  int32_t nWideOnX = 0;
  int32_t nWideOnY = 0;
  int32_t nWideOffX = 0;
  int32_t nWideOffY = 0;
  int32_t nNormReference = 0;
  int32_t nWideReference = 0;
  int32_t nOnDuration = 0;
  int32_t nOffDuration = 0;
  char szTravelOnSound[kTextSize] = {};
  char szTravelOffSound[kTextSize] = {};
  int32_t nAdjustZ = 0;
};

// Anchor codes.
enum : int32_t {
  kLayoutAbsolute = 0,
  kLayoutTopLeft = 1,
  kLayoutTopRight = 2,
  kLayoutBottomLeft = 3,
  kLayoutBottomRight = 4,
};

struct LayoutPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const LayoutPoint&) const = default;
};

// The anchor named by the text in any letter case; anything else is Absolute.
int32_t ParseLayoutReference(const char* text);
// The first record of the type named like the item; missing types and keys give the defaults
// (0, Absolute, the sound DEFAULT). The name is kept to 63 bytes.
void ReadLayoutPlacement(const CZanInfo& info, const char* name, LayoutPlacement* out);
// The point of (x, y) under the anchor in the visible rectangle (work coordinates, right and
// bottom exclusive); without one, as Absolute. Sums are held to the 32-bit range.
LayoutPoint AnchorLayoutPoint(int32_t reference, int32_t x, int32_t y, const RECT* visible);

// a + b held to the 32-bit range.
int32_t ClampedSum(int32_t a, int32_t b);

// The placement as saved: the name, the eight points, anchors, times, sounds and AdjustZ.
void WriteLayoutPlacement(SaveWriter& out, const LayoutPlacement& placement);
// False for an anchor outside 0..4 or a text without its terminating NUL.
bool ReadLayoutPlacementBlock(SaveReader& in, LayoutPlacement* placement);
