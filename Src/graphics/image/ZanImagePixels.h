#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

// Zeroed pixels for a heap image of width x height, or null (with a log line naming who) when
// the size is not positive, is past the picture cap or cannot be had. Zeroed rather than left
// undefined so that no operation ever reads an indeterminate pixel.
template <class Pixel>
std::unique_ptr<Pixel[]> ZanAllocImagePixels(int32_t width, int32_t height, const char* who) {
  if (width <= 0 || height <= 0 ||
      !CZanPicture::IsSizeAllowed(uint64_t(width), uint64_t(height), who)) {
    return nullptr;
  }
  std::unique_ptr<Pixel[]> pixels(new (std::nothrow) Pixel[size_t(width) * size_t(height)]());
  if (!pixels) {
    g_Log.PrintfAndKeep("%s failed because memory ran out\n", who);
  }
  return pixels;
}
