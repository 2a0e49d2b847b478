/*
 * Builds small pictures from literal pixel lists and reads them back as lists, so tests can
 * compare whole pictures with one expectation. Writing and reading both flip the row order,
 * because the picture numbers its rows from the bottom.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/picture/ZanPicture.h"

// Pictures written and read as 0xAARRGGBB words in screen order (top row first), so expected
// values read as the picture looks.
inline CZanPicture PictureOf(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb,
                             bool alpha) {
  // Expectations are used because gtest's ASSERT macros need a function returning void.
  CZanPicture picture;
  EXPECT_TRUE(picture.Create(width, height, 24, CZanPicture::kTypePng));
  if (alpha) {
    EXPECT_TRUE(picture.AlphaCreate());
  }
  for (uint32_t i = 0; i < argb.size(); ++i) {
    const uint32_t p = argb[i];
    // In a 5 x 5 picture word 0 lands at (0, 4) and word 24 at (4, 0). More than width * height
    // words would make y negative.
    const auto x = int32_t(i % width), y = int32_t(height - 1 - i / width);
    picture.SetPixelColor(x, y, ZanRgbQuad{uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16),
                                           uint8_t(p >> 24)},
                          true);
  }
  return picture;
}

// Grey levels as opaque pixels.
inline CZanPicture GreyRow(const std::vector<uint8_t>& levels, bool alpha) {
  std::vector<uint32_t> argb;
  for (uint8_t v : levels) {
    // The multiplication copies the level into all three colours: 0x40 becomes 0x404040.
    argb.push_back(0xff000000u | uint32_t(v) * 0x010101u);
  }
  return PictureOf(uint32_t(levels.size()), 1, argb, alpha);
}

inline std::vector<uint32_t> ArgbOf(const CZanPicture& picture) {
  std::vector<uint32_t> out;
  // y must be signed, or the countdown past row 0 would wrap and never end.
  for (int32_t y = int32_t(picture.GetHeight()) - 1; y >= 0; --y) {
    for (int32_t x = 0; x < int32_t(picture.GetWidth()); ++x) {
      const ZanRgbQuad q = picture.GetPixelColor(x, y);
      out.push_back(uint32_t(q.rgbReserved) << 24 | uint32_t(q.rgbRed) << 16 |
                    uint32_t(q.rgbGreen) << 8 | q.rgbBlue);
    }
  }
  return out;
}

// The blue channel of each pixel, top row first.
inline std::vector<int> BlueOf(const CZanPicture& picture) {
  std::vector<int> out;
  for (uint32_t p : ArgbOf(picture)) {
    out.push_back(int(p & 0xff));
  }
  return out;
}

inline std::vector<int> AlphaOf(const CZanPicture& picture) {
  std::vector<int> out;
  for (uint32_t p : ArgbOf(picture)) {
    out.push_back(int(p >> 24));
  }
  return out;
}
