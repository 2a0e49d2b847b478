#pragma once

#include <SDL.h>

#include <cmath>

#include "platform/gfx/GfxTypes.h"

// The first pixel whose centre lies at or past an edge: a span [a, b) covers the pixels from
// GfxSnapEdge(a) up to, not including, GfxSnapEdge(b).
inline int GfxSnapEdge(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

// A sprite quad drawn as one copy of a texture rectangle: what the six vertices of a batched
// sprite describe when they have one colour, whole-texel texture corners and sides at right
// angles (turned, scaled, perhaps mirrored; never sheared).
struct GfxSpriteCopy {
  SDL_Rect source;  // the texel rectangle
  SDL_FRect dest;   // the unturned destination, centred where the quad is
  double angle;     // clockwise degrees on the screen, about the centre of dest
  int flip;         // SDL_RendererFlip bits
  Uint8 r, g, b, a;
  // The quad itself: its first corner, the sides from it along u and along v, and the texel
  // coordinates (in whole texels, either way round) at the ends of each side.
  SDL_FPoint corner, acrossU, acrossV;
  int u0, u1, v0, v1;
};

// Six vertices as the sprite batches a quad (top left, top right, bottom right, top left,
// bottom right, bottom left); false when they are no such copy.
bool GfxAsSpriteCopy(const ZanGfxVertex* v, int texWidth, int texHeight, GfxSpriteCopy* copy);

class CGfxSdlTurnedCopy;

// Draws the copy so that it covers the pixels whose centres lie inside its quad, as Direct3D's
// projection of pixel centres onto texel centres does: unturned copies snap their edges to
// pixel centres; turned ones go to SDL as they are (right on a GPU), or, given the software
// renderer's turned-copy helper, through it.
bool GfxDrawSpriteCopy(SDL_Renderer* renderer, SDL_Texture* texture, const GfxSpriteCopy& copy,
                       CGfxSdlTurnedCopy* turned);
