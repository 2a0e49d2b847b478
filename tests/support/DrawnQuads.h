#pragma once

#include <cstddef>
#include <vector>

#include "platform/gfx/GfxBackend.h"

// A picture the device drew: its centre, size and alpha, the texture and how many vertices it
// took, in drawing order.
struct DrawnQuad {
  float fX;
  float fY;
  float fWidth;
  float fHeight;
  int nAlpha;
  size_t nVertices;
  ZanGfxNativeTex tex;
};

// One frame of g_ZanKel's play sprites drawn on the null backend, each draw record a quad over
// all its vertices; with perQuad above 0 a batched record splits into quads of that many
// vertices.
std::vector<DrawnQuad> DrawPlaySprites(size_t perQuad = 0);
