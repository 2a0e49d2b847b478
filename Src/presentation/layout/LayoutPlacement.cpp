/*
 * Reads a layout item's placement from the Layout info, turns its points into screen points and
 * moves it to and from a save block. Values from the info file are taken leniently, with defaults
 * for whatever is missing, while a save block is checked and refused as a whole. Coordinate sums
 * are made in 64 bits and then clamped, so extreme values stop at the 32-bit limits instead of
 * wrapping.
 */
#include "presentation/layout/LayoutPlacement.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanInfoRecord.h"
#include "foundation/string/ZanAsciiCase.h"
#include "gameplay/common/SaveCursor.h"

namespace {

// The index is the anchor code, so the order must match the kLayout enum; entry 0 also serves as
// the default text.
constexpr const char* kReferences[] = {"Absolute", "TopLeft", "TopRight", "BottomLeft",
                                       "BottomRight"};
constexpr const char* kDefaultSound = "Default";

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// At most 63 bytes, NUL-terminated; upper-cased when asked.
void CopyText(char* out, const char* text, bool upper) {
  // A name of 70 characters keeps its first 63. The whole buffer is zeroed first, so the NUL is
  // always there and the bytes written to a save after the text are fixed.
  const size_t length = std::min(std::strlen(text), LayoutPlacement::kTextSize - 1);
  std::memset(out, 0, LayoutPlacement::kTextSize);
  for (size_t i = 0; i < length; ++i) {
    out[i] = upper ? ZanAsciiUpper(text[i]) : text[i];
  }
}

// Looks no further than the 64 bytes of the field, so it can be used on text that may have no end.
bool Terminated(const char* text) {
  return std::memchr(text, 0, LayoutPlacement::kTextSize) != nullptr;
}

bool IsReference(int32_t value) { return value >= kLayoutAbsolute && value <= kLayoutBottomRight; }

}  // namespace

// Widening a before the addition is what prevents overflow: 2147483647 + 1 gives 2147483647.
int32_t ClampedSum(int32_t a, int32_t b) { return Clamp32(int64_t{a} + b); }

int32_t ParseLayoutReference(const char* text) {
  for (int32_t code = 0; code <= kLayoutBottomRight; ++code) {
    if (text != nullptr && ZanAsciiEqualNoCase(text, kReferences[code])) {
      return code;
    }
  }
  return kLayoutAbsolute;
}

// The name must not point into *out, which is cleared before the name is read.
void ReadLayoutPlacement(const CZanInfo& info, const char* name, LayoutPlacement* out) {
  *out = LayoutPlacement{};
  CopyText(out->szName, name, false);
  const ZanInfoType* type = info.FindType(name);
  const ZanInfoRecord* record = type != nullptr ? type->GetFirstRecord() : nullptr;
  // Both lambdas answer with the default when the type or its first record is missing, so no
  // caller below has to test for it.
  const auto number = [record](const char* key) {
    return record != nullptr ? record->GetInt(key, 0) : 0;
  };
  const auto text = [record](const char* key, const char* def) {
    return record != nullptr ? record->GetString(key, def) : def;
  };
  out->nNormOnX = number("NormOnX");
  out->nNormOnY = number("NormOnY");
  out->nNormOffX = number("NormOffX");
  out->nNormOffY = number("NormOffY");
  out->nWideOnX = number("WideOnX");
  out->nWideOnY = number("WideOnY");
  out->nWideOffX = number("WideOffX");
  out->nWideOffY = number("WideOffY");
  out->nOnDuration = number("OnDuration");
  out->nOffDuration = number("OffDuration");
  out->nNormReference = ParseLayoutReference(text("NormReference", kReferences[0]));
  out->nWideReference = ParseLayoutReference(text("WideReference", kReferences[0]));
  out->nAdjustZ = number("AdjustZ");
  // Sound names are stored in upper case, the default included, so Default becomes DEFAULT.
  CopyText(out->szTravelOffSound, text("TravelOffSound", kDefaultSound), true);
  CopyText(out->szTravelOnSound, text("TravelOnSound", kDefaultSound), true);
}

LayoutPoint AnchorLayoutPoint(int32_t reference, int32_t x, int32_t y, const RECT* visible) {
  if (visible == nullptr) {
    return {x, y};
  }
  const int64_t left = int64_t{visible->left} + x;
  // For right and bottom anchors the offset counts inwards: with visible->right at 1024 an x of
  // 100 gives 924, and a negative x lies beyond the edge.
  const int64_t right = int64_t{visible->right} - x;
  const int64_t top = int64_t{visible->top} + y;
  const int64_t bottom = int64_t{visible->bottom} - y;
  switch (reference) {
    case kLayoutTopLeft:
      return {Clamp32(left), Clamp32(top)};
    case kLayoutTopRight:
      return {Clamp32(right), Clamp32(top)};
    case kLayoutBottomLeft:
      return {Clamp32(left), Clamp32(bottom)};
    case kLayoutBottomRight:
      return {Clamp32(right), Clamp32(bottom)};
    // Absolute, and any code outside the enum, uses the point as it is.
    default:
      return {x, y};
  }
}

// The order is the save format and must match ReadLayoutPlacementBlock. The sizes add up to 64 +
// 12 * 4 + 64 + 64 + 4 = 244, which is kSize.
void WriteLayoutPlacement(SaveWriter& out, const LayoutPlacement& p) {
  out.Bytes(p.szName, LayoutPlacement::kTextSize);
  for (int32_t value :
       {p.nNormOnX, p.nNormOnY, p.nNormOffX, p.nNormOffY, p.nWideOnX, p.nWideOnY, p.nWideOffX,
        p.nWideOffY, p.nNormReference, p.nWideReference, p.nOnDuration, p.nOffDuration}) {
    out.Int(value);
  }
  out.Bytes(p.szTravelOnSound, LayoutPlacement::kTextSize);
  out.Bytes(p.szTravelOffSound, LayoutPlacement::kTextSize);
  out.Int(p.nAdjustZ);
}

bool ReadLayoutPlacementBlock(SaveReader& in, LayoutPlacement* placement) {
  // Read into a local copy, so a refused block leaves the caller's placement unchanged.
  LayoutPlacement p;
  in.Bytes(p.szName, LayoutPlacement::kTextSize);
  for (int32_t* value : {&p.nNormOnX, &p.nNormOnY, &p.nNormOffX, &p.nNormOffY, &p.nWideOnX,
                         &p.nWideOnY, &p.nWideOffX, &p.nWideOffY, &p.nNormReference,
                         &p.nWideReference, &p.nOnDuration, &p.nOffDuration}) {
    *value = in.Int();
  }
  in.Bytes(p.szTravelOnSound, LayoutPlacement::kTextSize);
  in.Bytes(p.szTravelOffSound, LayoutPlacement::kTextSize);
  p.nAdjustZ = in.Int();
  // The anchors and the text endings are checked; coordinates, durations and AdjustZ are accepted
  // with any value.
  if (!in.Ok() || !IsReference(p.nNormReference) || !IsReference(p.nWideReference) ||
      !Terminated(p.szName) || !Terminated(p.szTravelOnSound) || !Terminated(p.szTravelOffSound)) {
    return false;
  }
  *placement = p;
  return true;
}
