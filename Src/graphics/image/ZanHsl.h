#pragma once

#include <cstdint>

// A colour in HSL space with the gamma it was read with, all in single precision: hue from 0
// up to 1, saturation and lightness 0 to 1. The gamma is held to 0.1..5.
struct ZanHsl {
  float h = 0;
  float s = 0;
  float l = 0;
  float gamma = 1;

  // h and s as given, l held to 0..1, the gamma held.
  void Set(float hue, float saturation, float lightness, float g);
  // r, g, b from 0 to 255 (held there); with a gamma other than 1 each channel is first raised to
  // 1/gamma.
  void SetFromRgb(int32_t r, int32_t g, int32_t b, float gm);
  void SetFromRgb8(uint8_t r, uint8_t g, uint8_t b, float gm);
  // Channels times 255, truncated but not held to 0..255; with a gamma other than 1 each is
  // first raised to the gamma, a negative one from 0.
  void ToRgb(int32_t* r, int32_t* g, int32_t* b) const;
};
