#pragma once

#include <cstdint>

// A rectangle of pixels with inclusive right and bottom: the width is right - left + 1.
// Operations take optional rectangles, null meaning the whole image.
struct ZanRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int64_t Width() const { return int64_t{right} - left + 1; }
  int64_t Height() const { return int64_t{bottom} - top + 1; }
};

// The quarter turn (0 to 3, clockwise on screen) that an angle in radians selects; angles are not
// reduced modulo a full turn, so anything below 90 degrees or from 315 up is no turn.
int ZanQuadrant(float radians);
// Degrees to radians as the rotating operations read them.
float ZanDegreesToRadians(float degrees);

// out = rect, or the whole width x height image when rect is null. No clipping.
void ZanRectOrFull(ZanRect* out, const ZanRect* rect, int32_t width, int32_t height);
// out = rect held to the image (null: the whole image). A rectangle that does not overlap the
// image leaves nothing to do: false, out untouched.
bool ZanRectClip(ZanRect* out, const ZanRect* rect, int32_t height, int32_t width);
// Clips dst to the destination image and trims src on the sides that the quadrant of angle
// turns onto the cut sides of dst. False when dst misses the destination, when src is not wholly
// inside the source or when nothing of it is left.
bool ZanRectClipPair(int32_t dstHeight, ZanRect* src, ZanRect* dst, int32_t srcWidth,
                     int32_t srcHeight, int32_t dstWidth, float angle);
bool ZanRectSameSize(const ZanRect& a, const ZanRect& b);
// big is sx times small's width and sy times its height.
bool ZanRectIsMultiple(const ZanRect& big, const ZanRect& small, int32_t sx, int32_t sy);
