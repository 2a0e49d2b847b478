#pragma once

#include <cstdint>
#include <vector>

// A picture being drawn by the content generator: 0xAARRGGBB pixels, top row first, every
// operation blended source-over and clipped to the canvas. Shapes are antialiased by sampling
// each edge pixel 4 x 4 times (a pixel whose four corners fall alike is taken whole), so the same
// calls always give the same pixels.
class ContentCanvas {
public:
  struct Point {
    float x;
    float y;
  };

  ContentCanvas(int32_t width, int32_t height, uint32_t fill = 0);

  int32_t Width() const { return m_nWidth; }
  int32_t Height() const { return m_nHeight; }
  uint32_t At(int32_t x, int32_t y) const;
  const std::vector<uint32_t>& Pixels() const { return m_Pixels; }

  // Mixes colour over the pixel; cover 0..1 scales the colour's own alpha.
  void Blend(int32_t x, int32_t y, uint32_t colour, float cover = 1.0f);
  void Set(int32_t x, int32_t y, uint32_t colour);
  void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
  // From top to bottom colour, rows x0..x1 by y0..y1 (inclusive).
  void Gradient(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t top, uint32_t bottom);
  void FillRoundRect(float x0, float y0, float x1, float y1, float radius, uint32_t colour);
  void FillDisc(float cx, float cy, float radius, uint32_t colour);
  void FillRing(float cx, float cy, float outer, float inner, uint32_t colour);
  void FillPolygon(const std::vector<Point>& points, uint32_t colour);
  // A raised box: the face with a light top-left and a dark bottom-right rim of the width.
  void Bevel(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t rim, uint32_t face);
  // Rounded panel with a rim, a face gradient and an inner line.
  void Panel(float x0, float y0, float x1, float y1, float radius, uint32_t face);
  // Stars of the seeded generator over what is there: count points of varied brightness.
  void Stars(uint32_t seed, int32_t count, uint32_t tint);
  void Draw(const ContentCanvas& src, int32_t x, int32_t y);

  // PNG bytes (RGBA), empty when encoding fails.
  std::vector<uint8_t> Png() const;

private:
  template <class Inside>
  void FillShape(float x0, float y0, float x1, float y1, uint32_t colour, Inside inside);

  int32_t m_nWidth;
  int32_t m_nHeight;
  std::vector<uint32_t> m_Pixels;
};

// Colour helpers, 0xAARRGGBB.
uint32_t ContentArgb(uint32_t alpha, uint32_t rgb);
uint32_t ContentMix(uint32_t a, uint32_t b, float t);
uint32_t ContentLighten(uint32_t colour, float amount);
uint32_t ContentDarken(uint32_t colour, float amount);
