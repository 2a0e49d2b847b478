/*
 * Rasterises shapes into a buffer of 32-bit pixels and encodes the result as PNG. Rectangles,
 * gradients, shapes, stars and pasted pictures reach the buffer through Blend, which clips and
 * mixes, while Set overwrites. Round shapes and polygons hand a point test to FillShape, which
 * turns it into a cover for Blend. Later calls lie over earlier ones, so the order of drawing
 * decides the picture.
 */
#include "ContentCanvas.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/ZanRandom.h"
#include "graphics/picture/ZanPngWriter.h"

namespace {

// Samples along each side of an edge pixel, so cover moves in steps of 1/16.
constexpr int kSamples = 4;

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFFu; }

}  // namespace

// Alpha bits above the low eight are shifted out, and the top byte of rgb is masked off so it
// cannot disturb alpha.
uint32_t ContentArgb(uint32_t alpha, uint32_t rgb) { return (alpha << 24) | (rgb & 0xFFFFFFu); }

// Mixes each byte by itself, alpha included: t = 0 gives a and t = 1 gives b. Bytes 0x00 and 0xFF
// at 0.5 give 127.5, which rounds to 128.
uint32_t ContentMix(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float v = static_cast<float>(Channel(a, shift)) * (1.0f - t) +
                    static_cast<float>(Channel(b, shift)) * t;
    out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))) << shift;
  }
  return out;
}

// The white end keeps the colour's own alpha, so only red, green and blue move. A channel of 100
// lightened by 0.25 becomes 75 + 63.75, rounded to 139.
uint32_t ContentLighten(uint32_t colour, float amount) {
  return ContentMix(colour, colour | 0x00FFFFFFu, amount);
}

uint32_t ContentDarken(uint32_t colour, float amount) {
  return ContentMix(colour, colour & 0xFF000000u, amount);
}

// A side is at least 1, which keeps the remainders in Stars from dividing by zero. The buffer size
// uses the clamped members, so they must stay declared before m_Pixels.
ContentCanvas::ContentCanvas(int32_t width, int32_t height, uint32_t fill)
    : m_nWidth(std::max(width, 1)), m_nHeight(std::max(height, 1)),
      m_Pixels(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight), fill) {}

uint32_t ContentCanvas::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
    return 0;
  }
  return m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
}

// Replaces alpha too, so this can make a pixel more transparent, which Blend cannot.
void ContentCanvas::Set(int32_t x, int32_t y, uint32_t colour) {
  if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight) {
    m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)] =
        colour;
  }
}

// Colours are stored unmultiplied by alpha. White at cover 0.5 over opaque black gives sa = 0.5,
// oa = 1 and channels of 128.
void ContentCanvas::Blend(int32_t x, int32_t y, uint32_t colour, float cover) {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || cover <= 0.0f) {
    return;
  }
  uint32_t& dst =
      m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
  const float sa = static_cast<float>(Channel(colour, 24)) / 255.0f * std::min(cover, 1.0f);
  const float da = static_cast<float>(Channel(dst, 24)) / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  // Both layers are fully transparent here, and the division by oa below would be by zero.
  if (oa <= 0.0f) {
    dst = 0;
    return;
  }
  uint32_t out = static_cast<uint32_t>(std::lround(oa * 255.0f)) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    // Dividing by oa takes the alpha weight out again, so a half-covered edge over an empty pixel
    // keeps its full colour and does not darken.
    const float v = (static_cast<float>(Channel(colour, shift)) * sa +
                     static_cast<float>(Channel(dst, shift)) * da * (1.0f - sa)) / oa;
    out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))) << shift;
  }
  dst = out;
}

// Both corners are inclusive, and a box whose ends are reversed draws nothing.
void ContentCanvas::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  for (int32_t y = std::max(y0, 0); y <= std::min(y1, m_nHeight - 1); ++y) {
    for (int32_t x = std::max(x0, 0); x <= std::min(x1, m_nWidth - 1); ++x) {
      Blend(x, y, colour);
    }
  }
}

void ContentCanvas::Gradient(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t top,
                             uint32_t bottom) {
  // At least 1, so a single row does not divide by zero and takes the top colour. The share is
  // measured from y0 even when the first rows are clipped, so clipping does not shift the colours.
  const float span = static_cast<float>(std::max(y1 - y0, 1));
  for (int32_t y = y0; y <= y1; ++y) {
    const uint32_t colour = ContentMix(top, bottom, static_cast<float>(y - y0) / span);
    FillRect(x0, y, x1, y, colour);
  }
}

template <class Inside>
void ContentCanvas::FillShape(float x0, float y0, float x1, float y1, uint32_t colour,
                              Inside inside) {
  // Rounding outwards makes the loops visit pixels the shape only partly covers.
  const int32_t left = std::max(static_cast<int32_t>(std::floor(x0)), 0);
  const int32_t top = std::max(static_cast<int32_t>(std::floor(y0)), 0);
  const int32_t right = std::min(static_cast<int32_t>(std::ceil(x1)), m_nWidth - 1);
  const int32_t bottom = std::min(static_cast<int32_t>(std::ceil(y1)), m_nHeight - 1);
  for (int32_t y = top; y <= bottom; ++y) {
    for (int32_t x = left; x <= right; ++x) {
      // Pixels whose corners all lie on one side are whole; only edge pixels are sampled.
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(y);
      const int corners = (inside(fx, fy) ? 1 : 0) + (inside(fx + 1, fy) ? 1 : 0) +
                          (inside(fx, fy + 1) ? 1 : 0) + (inside(fx + 1, fy + 1) ? 1 : 0);
      if (corners == 0 || corners == 4) {
        if (corners == 4) {
          Blend(x, y, colour);
        }
        continue;
      }
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of the small cells: 0.125, 0.375, 0.625 and 0.875 into the
          // pixel. A straight left edge at 10.5 catches two of the four columns in pixel 10, so 8
          // of 16 hits give cover 0.5.
          const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
          const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
          hits += inside(px, py) ? 1 : 0;
        }
      }
      Blend(x, y, colour, static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
}

void ContentCanvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius,
                                  uint32_t colour) {
  // Half the shorter side is the largest radius that fits. The floor of 0 matters to Panel, whose
  // reduced radii can go negative.
  const float r = std::max(0.0f, std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2}));
  FillShape(x0, y0, x1, y1, colour, [=](float px, float py) {
    if (px < x0 || px > x1 || py < y0 || py > y1) {
      return false;
    }
    // The nearest point of the box inset by r; being within r of it rounds just the corners. In a
    // box 0..20 with r = 5, point (1,1) is 32 squared units from (5,5), over 25, so outside;
    // (1,10) is 16 from (5,10), so inside.
    const float cx = std::clamp(px, x0 + r, x1 - r);
    const float cy = std::clamp(py, y0 + r, y1 - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
  });
}

void ContentCanvas::FillDisc(float cx, float cy, float radius, uint32_t colour) {
  FillRing(cx, cy, radius, 0.0f, colour);
}

void ContentCanvas::FillRing(float cx, float cy, float outer, float inner, uint32_t colour) {
  FillShape(cx - outer, cy - outer, cx + outer, cy + outer, colour, [=](float px, float py) {
    const float d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    return d <= outer * outer && d >= inner * inner;
  });
}

// Counts edge crossings to the right of the point, an odd number meaning inside, so areas the
// outline covers twice stay empty. The last point joins the first by itself.
void ContentCanvas::FillPolygon(const std::vector<Point>& points, uint32_t colour) {
  if (points.size() < 3) {
    return;
  }
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  FillShape(x0, y0, x1, y1, colour, [&points](float px, float py) {
    bool in = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      // The first test skips level edges, so b.y - a.y is never zero in the division.
      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
        in = !in;
      }
    }
    return in;
  });
}

void ContentCanvas::Bevel(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t rim,
                          uint32_t face) {
  // Three layers, each leaving part of the last in view. For a box 0..9 with rim 2, dark fills
  // 0..9, light 0..7 and the face 2..7, so columns 0-1 stay light and 8-9 dark.
  FillRect(x0, y0, x1, y1, ContentDarken(face, 0.45f));
  FillRect(x0, y0, x1 - rim, y1 - rim, ContentLighten(face, 0.45f));
  Gradient(x0 + rim, y0 + rim, x1 - rim, y1 - rim, ContentLighten(face, 0.12f),
           ContentDarken(face, 0.12f));
}

void ContentCanvas::Panel(float x0, float y0, float x1, float y1, float radius, uint32_t face) {
  // Each layer goes 2 pixels further in and its radius shrinks by as much, which keeps the corners
  // concentric.
  FillRoundRect(x0, y0, x1, y1, radius, ContentDarken(face, 0.55f));
  FillRoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, radius - 2, ContentLighten(face, 0.25f));
  FillRoundRect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, radius - 4, face);
  const int32_t mid = static_cast<int32_t>((y0 + y1) / 2);
  FillRoundRect(x0 + 6, y0 + 6, x1 - 6, static_cast<float>(mid), radius - 6,
                ContentArgb(0x28, 0xFFFFFF));
}

void ContentCanvas::Stars(uint32_t seed, int32_t count, uint32_t tint) {
  // Reseeding makes the stars repeatable. Each star takes its numbers in the order x, y,
  // brightness, so an added or moved ZanRand call shifts all later stars.
  ZanSeedRand(seed);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = ZanRand() % m_nWidth;
    const int32_t y = ZanRand() % m_nHeight;
    const int32_t bright = 80 + ZanRand() % 176;
    // The tint is made opaque so that cover alone sets a star's strength.
    const uint32_t colour = ContentMix(0xFFFFFFFFu, tint | 0xFF000000u, 0.3f);
    Blend(x, y, colour, static_cast<float>(bright) / 255.0f);
    if (bright > 230) {
      FillDisc(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 1.6f, colour);
    }
  }
}

// Offsets may be negative, since Blend drops what falls outside.
void ContentCanvas::Draw(const ContentCanvas& src, int32_t x, int32_t y) {
  for (int32_t sy = 0; sy < src.Height(); ++sy) {
    for (int32_t sx = 0; sx < src.Width(); ++sx) {
      Blend(x + sx, y + sy, src.At(sx, sy));
    }
  }
}

std::vector<uint8_t> ContentCanvas::Png() const {
  std::vector<uint8_t> out;
  // Rows are packed without gaps, so the stride is four bytes per pixel: 400 for a width of 100.
  CZanPngWriter::WriteArgb(m_Pixels.data(), static_cast<uint32_t>(m_nWidth),
                           static_cast<uint32_t>(m_nHeight), static_cast<size_t>(m_nWidth) * 4,
                           true, out);
  return out;
}
