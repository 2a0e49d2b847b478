#pragma once

#include <cstdint>

class CImage;
struct ShipPaintStep;

// Runs ship paint steps on a Kel image through 32-bit views of the images' textures. Stops at the
// first step that fails, so a ship whose picture could not be finished is drawn again later.
class CShipPainter {
public:
  static bool Paint(CImage* target, const ShipPaintStep* steps, int32_t count);
};
