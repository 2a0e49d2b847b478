#pragma once

#include <cstdint>
#include <vector>

class CImage;

// One drawing step of a ship's picture, in the order the steps run on the target frame.
struct ShipPaintStep {
  enum Kind : int32_t {
    // Every pixel of the target set to fully transparent.
    kClear,
    // The target replaced by the source (same size).
    kCopy,
    // The source composited over the whole target.
    kCompositeOver,
    // The source tinted towards the colour and composited over the whole target.
    kRecolorOver,
    // The source composited centred on (x, y), turned by the degrees.
    kCompositeRotated,
    // The source tinted and composited centred on (x, y), unturned.
    kRecolorRotated,
  };

  Kind kind = kClear;
  CImage* pSource = nullptr;
  int32_t nX = 0;
  int32_t nY = 0;
  int32_t nDegrees = 0;
  // Tint: red, green, blue, recolour mode 1..5, gamma and lightness shift.
  uint32_t dwColour = 0;
  int32_t nMode = 1;
  float fGamma = 0.0f;
  float fLumAdj = 0.0f;
};

using ShipPaintPlan = std::vector<ShipPaintStep>;
