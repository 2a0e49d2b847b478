#include "platform/gfx/GfxSdlTurnedCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gfx/GfxSdlSpriteCopy.h"

namespace {

// How near a pixel centre may come to a quad's far edges and still count as outside: float
// corners put centres a hair off edges that are meant to pass through them.
constexpr double kEdgeTolerance = 1e-3;

// The texel under a point a distance along a side of the given length, the side running from
// texel coordinate c0 to c1; counted from the lower of the two.
int TexelAlong(double distance, double length, int c0, int c1) {
  const int span = std::abs(c1 - c0);
  const int k = std::clamp(static_cast<int>(std::floor(distance / length * span)), 0, span - 1);
  return c1 > c0 ? k : span - 1 - k;
}

// Where drawing can show: the viewport, within the clip rectangle when there is one.
SDL_Rect DrawableArea(SDL_Renderer* renderer) {
  SDL_Rect area{};
  SDL_RenderGetViewport(renderer, &area);
  area.x = area.y = 0;
  if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_IntersectRect(&area, &clip, &area);
  }
  return area;
}

// The pixels the quad may cover, within the drawable area.
SDL_Rect CoverBounds(SDL_Renderer* renderer, const GfxSpriteCopy& copy) {
  const float xs[] = {0, copy.acrossU.x, copy.acrossV.x, copy.acrossU.x + copy.acrossV.x};
  const float ys[] = {0, copy.acrossU.y, copy.acrossV.y, copy.acrossU.y + copy.acrossV.y};
  const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
  const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
  const SDL_Rect area = DrawableArea(renderer);
  const int left = std::max(area.x, GfxSnapEdge(copy.corner.x + *minX));
  const int top = std::max(area.y, GfxSnapEdge(copy.corner.y + *minY));
  const int right = std::min(area.x + area.w, GfxSnapEdge(copy.corner.x + *maxX));
  const int bottom = std::min(area.y + area.h, GfxSnapEdge(copy.corner.y + *maxY));
  return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

uint32_t Scale(uint32_t channel, uint32_t factor) { return (channel * factor + 127) / 255; }

// A texel with the copy's colour applied, as SDL's colour and alpha modulation do.
uint32_t Modulated(uint32_t argb, const GfxSpriteCopy& copy) {
  return Scale(argb >> 24, copy.a) << 24 | Scale((argb >> 16) & 0xff, copy.r) << 16 |
         Scale((argb >> 8) & 0xff, copy.g) << 8 | Scale(argb & 0xff, copy.b);
}

}  // namespace

void CGfxSdlTurnedCopy::Free(Scratch& scratch) {
  if (scratch.texture != nullptr) {
    SDL_DestroyTexture(scratch.texture);
  }
  scratch = Scratch{};
}

void CGfxSdlTurnedCopy::Release() {
  Free(m_Texels);
  Free(m_Cover);
}

SDL_Texture* CGfxSdlTurnedCopy::Reserve(SDL_Renderer* renderer, Scratch& scratch, int access,
                                        int width, int height) {
  if (scratch.texture != nullptr && scratch.width >= width && scratch.height >= height) {
    return scratch.texture;
  }
  const int w = std::max(width, scratch.width);
  const int h = std::max(height, scratch.height);
  Free(scratch);
  scratch.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (scratch.texture != nullptr) {
    scratch.width = w;
    scratch.height = h;
  }
  return scratch.texture;
}

// Copies the source rectangle unblended into the scratch target and reads it back; the
// renderer's target and clip rectangle are as they were afterwards.
bool CGfxSdlTurnedCopy::ReadTexels(SDL_Renderer* renderer, SDL_Texture* texture,
                                   const GfxSpriteCopy& copy) {
  const SDL_Rect& source = copy.source;
  SDL_Texture* scratch =
      Reserve(renderer, m_Texels, SDL_TEXTUREACCESS_TARGET, source.w, source.h);
  if (scratch == nullptr) {
    return false;
  }
  m_TexelPixels.resize(static_cast<size_t>(source.w) * static_cast<size_t>(source.h));
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_Rect corner{0, 0, source.w, source.h};
  const bool read = SDL_SetRenderTarget(renderer, scratch) == 0 &&
                    SDL_RenderCopy(renderer, texture, &source, &corner) == 0 &&
                    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888,
                                         m_TexelPixels.data(), source.w * 4) == 0;
  SDL_SetTextureBlendMode(texture, blend);
  const bool restored = SDL_SetRenderTarget(renderer, target) == 0;
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  return read && restored;
}

// A pixel is covered when its centre, measured along the two sides from the first corner, lies
// in [0, side); it shows the texel under its centre.
bool CGfxSdlTurnedCopy::Draw(SDL_Renderer* renderer, SDL_Texture* texture,
                             const GfxSpriteCopy& copy) {
  const SDL_Rect bounds = CoverBounds(renderer, copy);
  if (bounds.w == 0 || bounds.h == 0) {
    return true;
  }
  if (!ReadTexels(renderer, texture, copy)) {
    return false;
  }
  const double ax = copy.acrossU.x, ay = copy.acrossU.y, bx = copy.acrossV.x, by = copy.acrossV.y;
  const double lengthU = std::hypot(ax, ay);
  const double lengthV = std::hypot(bx, by);
  m_CoverPixels.assign(static_cast<size_t>(bounds.w) * static_cast<size_t>(bounds.h), 0);
  for (int row = 0; row < bounds.h; ++row) {
    const double dy = bounds.y + row + 0.5 - copy.corner.y;
    for (int column = 0; column < bounds.w; ++column) {
      const double dx = bounds.x + column + 0.5 - copy.corner.x;
      const double s = (dx * ax + dy * ay) / lengthU;
      const double t = (dx * bx + dy * by) / lengthV;
      if (s < -kEdgeTolerance || s >= lengthU - kEdgeTolerance || t < -kEdgeTolerance ||
          t >= lengthV - kEdgeTolerance) {
        continue;
      }
      const int u = TexelAlong(s, lengthU, copy.u0, copy.u1);
      const int v = TexelAlong(t, lengthV, copy.v0, copy.v1);
      m_CoverPixels[static_cast<size_t>(row) * static_cast<size_t>(bounds.w) +
                    static_cast<size_t>(column)] =
          Modulated(m_TexelPixels[static_cast<size_t>(v) * static_cast<size_t>(copy.source.w) +
                                  static_cast<size_t>(u)],
                    copy);
    }
  }
  SDL_Texture* cover =
      Reserve(renderer, m_Cover, SDL_TEXTUREACCESS_STREAMING, bounds.w, bounds.h);
  const SDL_Rect corner{0, 0, bounds.w, bounds.h};
  return cover != nullptr && SDL_SetTextureBlendMode(cover, SDL_BLENDMODE_BLEND) == 0 &&
         SDL_UpdateTexture(cover, &corner, m_CoverPixels.data(), bounds.w * 4) == 0 &&
         SDL_RenderCopy(renderer, cover, &corner, &bounds) == 0;
}
