/*
 * Converts between 8-bit RGB and hue, saturation and lightness under a gamma. SetFromRgb raises
 * the channels to the inverse gamma and ToRgb raises them to the gamma again, so the stored gamma
 * ties the two together.
 */
#include "graphics/image/ZanHsl.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/ZanFloatToInt.h"

namespace {

// NaN and anything below 0.1 become 0.1.
float ClampGamma(float g) { return g >= 0.1f ? std::min(g, 5.0f) : 0.1f; }

// Over one turn of t from 0 to 1, the channel climbs from p to q, holds q, falls back and rests at
// p.
float HueChannel(float p, float q, float t) {
  if (t < 0.16666667f) {
    return p + (q - p) * 6.0f * t;
  }
  if (t < 0.5f) {
    return q;
  }
  if (t < 0.6666667f) {
    return p + (q - p) * (0.6666667f - t) * 6.0f;
  }
  return p;
}

// A channel raised to the gamma. A lightness shifted past 0..1 can leave it negative, whose
// power is NaN, so it is held to 0..1 first.
int32_t Output(float channel, float gamma) {
  if (gamma != 1.0f) {
    channel = std::pow(std::clamp(channel, 0.0f, 1.0f), gamma);
  }
  return ZanFloatToInt(channel * 255.0f);
}

}  // namespace

void ZanHsl::Set(float hue, float saturation, float lightness, float g) {
  h = hue;
  s = saturation;
  // The clamp alone would pass NaN on. Hue and saturation are stored as given.
  l = std::isnan(lightness) ? 0.0f : std::clamp(lightness, 0.0f, 1.0f);
  gamma = ClampGamma(g);
}

void ZanHsl::SetFromRgb(int32_t r, int32_t g, int32_t b, float gm) {
  gamma = ClampGamma(gm);
  float c[3] = {float(std::clamp(r, 0, 255)) / 255.0f, float(std::clamp(g, 0, 255)) / 255.0f,
                float(std::clamp(b, 0, 255)) / 255.0f};
  if (gamma != 1.0f) {
    const float inverse = 1.0f / gamma;
    for (float& v : c) {
      v = std::pow(v, inverse);
    }
  }
  const float mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
  // Grey has no hue, and d would be 0 in the divisions below.
  if (mx == mn) {
    h = s = 0;
    l = mx;
    return;
  }
  l = (mx + mn) * 0.5f;
  const float d = mx - mn;
  s = l >= 0.5f ? d / (2.0f - mx - mn) : d / (mx + mn);
  if (mx == c[0]) {
    h = (c[1] - c[2]) / d;
  } else if (mx == c[1]) {
    h = (c[2] - c[0]) / d + 2.0f;
  } else {
    h = (c[0] - c[1]) / d + 4.0f;
  }
  h /= 6.0f;
  // Red 1, green 0, blue 0.5 gives -0.5 / 6 = -0.083, which wraps to 0.917.
  if (h < 0) {
    h += 1.0f;
  }
}

void ZanHsl::SetFromRgb8(uint8_t r, uint8_t g, uint8_t b, float gm) { SetFromRgb(r, g, b, gm); }

void ZanHsl::ToRgb(int32_t* r, int32_t* g, int32_t* b) const {
  if (s == 0) {
    *r = *g = *b = Output(l, gamma);
    return;
  }
  const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float p = 2.0f * l - q;
  // Red is read a third of a turn ahead of the hue and blue a third behind. One wrap is enough for
  // a hue within 0..1.
  float tr = h + 0.33333334f, tb = h - 0.33333334f;
  if (tr > 1.0f) {
    tr -= 1.0f;
  }
  if (tb < 0.0f) {
    tb += 1.0f;
  }
  *r = Output(HueChannel(p, q, tr), gamma);
  *g = Output(HueChannel(p, q, h), gamma);
  *b = Output(HueChannel(p, q, tb), gamma);
}
