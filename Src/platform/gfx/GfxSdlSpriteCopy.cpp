#include "platform/gfx/GfxSdlSpriteCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/gfx/GfxSdlTurnedCopy.h"

namespace {

bool SameVertex(const ZanGfxVertex& a, const ZanGfxVertex& b) {
  return a.x == b.x && a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
         a.u == b.u && a.v == b.v;
}

bool SameColour(const ZanGfxVertex& a, const ZanGfxVertex& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texture coordinate in whole texels, when it is one.
bool ToTexel(float coordinate, int size, int* texel) {
  const float scaled = coordinate * static_cast<float>(size);
  *texel = static_cast<int>(std::lround(scaled));
  return coordinate >= 0 && coordinate <= 1 &&
         std::fabs(scaled - static_cast<float>(*texel)) < 1e-3f;
}

// Quarter turns come out of the sine and cosine slightly off; SDL copies them exactly only
// when the angle is a whole multiple of 90 degrees.
double SnapAngle(double degrees) {
  const double quarter = std::round(degrees / 90) * 90;
  return std::fabs(degrees - quarter) < 1e-3 ? quarter : degrees;
}

bool DrawUnturned(SDL_Renderer* renderer, SDL_Texture* texture, const GfxSpriteCopy& copy) {
  const int left = GfxSnapEdge(copy.dest.x);
  const int top = GfxSnapEdge(copy.dest.y);
  const SDL_Rect dest{left, top, GfxSnapEdge(copy.dest.x + copy.dest.w) - left,
                      GfxSnapEdge(copy.dest.y + copy.dest.h) - top};
  if (dest.w <= 0 || dest.h <= 0) {
    return true;
  }
  return (copy.flip == SDL_FLIP_NONE
              ? SDL_RenderCopy(renderer, texture, &copy.source, &dest)
              : SDL_RenderCopyEx(renderer, texture, &copy.source, &dest, 0, nullptr,
                                 static_cast<SDL_RendererFlip>(copy.flip))) == 0;
}

}  // namespace

bool GfxAsSpriteCopy(const ZanGfxVertex* v, int texWidth, int texHeight, GfxSpriteCopy* copy) {
  const ZanGfxVertex& tl = v[0];
  const ZanGfxVertex& tr = v[1];
  const ZanGfxVertex& br = v[2];
  const ZanGfxVertex& bl = v[5];
  if (!SameVertex(tl, v[3]) || !SameVertex(br, v[4]) || !SameColour(tl, tr) ||
      !SameColour(tl, br) || !SameColour(tl, bl) || tl.u != bl.u || tr.u != br.u ||
      tl.v != tr.v || bl.v != br.v) {
    return false;
  }
  const float ax = tr.x - tl.x;
  const float ay = tr.y - tl.y;
  const float bx = bl.x - tl.x;
  const float by = bl.y - tl.y;
  const float width = std::hypot(ax, ay);
  const float height = std::hypot(bx, by);
  const float tolerance = 1e-4f * width * height;
  if (width == 0 || height == 0 || std::fabs(ax * bx + ay * by) > tolerance ||
      std::fabs(tl.x + ax + bx - br.x) > 1e-3f || std::fabs(tl.y + ay + by - br.y) > 1e-3f) {
    return false;
  }
  int u0 = 0;
  int u1 = 0;
  int v0 = 0;
  int v1 = 0;
  if (!ToTexel(tl.u, texWidth, &u0) || !ToTexel(tr.u, texWidth, &u1) ||
      !ToTexel(tl.v, texHeight, &v0) || !ToTexel(bl.v, texHeight, &v1) || u0 == u1 || v0 == v1) {
    return false;
  }
  copy->source =
      SDL_Rect{std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
  // SDL turns clockwise on the screen about the rectangle's centre; with y down that is the
  // direction of the top edge. A left-handed pair of sides is a mirror in v.
  const float cx = (tl.x + br.x) / 2;
  const float cy = (tl.y + br.y) / 2;
  copy->dest = SDL_FRect{cx - width / 2, cy - height / 2, width, height};
  copy->angle = SnapAngle(std::atan2(ay, ax) * 180 / std::numbers::pi);
  const bool mirrored = ax * by - ay * bx < 0;
  copy->flip =
      (u1 < u0 ? SDL_FLIP_HORIZONTAL : 0) | ((v1 < v0) != mirrored ? SDL_FLIP_VERTICAL : 0);
  copy->r = tl.r;
  copy->g = tl.g;
  copy->b = tl.b;
  copy->a = tl.a;
  copy->corner = SDL_FPoint{tl.x, tl.y};
  copy->acrossU = SDL_FPoint{ax, ay};
  copy->acrossV = SDL_FPoint{bx, by};
  copy->u0 = u0;
  copy->u1 = u1;
  copy->v0 = v0;
  copy->v1 = v1;
  return true;
}

bool GfxDrawSpriteCopy(SDL_Renderer* renderer, SDL_Texture* texture, const GfxSpriteCopy& copy,
                       CGfxSdlTurnedCopy* turned) {
  if (copy.angle != 0 && turned != nullptr) {
    return turned->Draw(renderer, texture, copy);
  }
  const bool white = copy.r == 255 && copy.g == 255 && copy.b == 255 && copy.a == 255;
  if (!white) {
    SDL_SetTextureColorMod(texture, copy.r, copy.g, copy.b);
    SDL_SetTextureAlphaMod(texture, copy.a);
  }
  // A picture without alpha drawn opaque is a plain copy, and SDL's software blend of such a
  // format takes a slow per-pixel path (a whole work surface costs a frame's time).
  Uint32 format = 0;
  const bool opaque = copy.a == 255 &&
                      SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
                      !SDL_ISPIXELFORMAT_ALPHA(format);
  if (opaque) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  const bool drawn =
      copy.angle == 0
          ? DrawUnturned(renderer, texture, copy)
          : SDL_RenderCopyExF(renderer, texture, &copy.source, &copy.dest, copy.angle, nullptr,
                              static_cast<SDL_RendererFlip>(copy.flip)) == 0;
  if (!white) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  if (opaque) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return drawn;
}
