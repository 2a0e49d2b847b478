// Decoding a 1024x768 PNG through the picture object beside libpng decoding the same bytes
// into a plain new buffer: the difference is the picture's own cost (bottom-up rows, the
// separate alpha plane).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPngWriter.h"

#include "Paired.h"

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

// Gradients with some texture, so the file compresses like artwork rather than a flat fill.
const std::vector<uint8_t>& TestPng(bool alpha) {
  static const auto make = [](bool withAlpha) {
    std::vector<uint32_t> argb(size_t{kWidth} * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y) {
      for (uint32_t x = 0; x < kWidth; ++x) {
        const uint32_t r = (x / 4) & 255, g = (y / 3) & 255, b = ((x ^ y) & 15) * 8 + (x + y) / 16;
        argb[size_t{y} * kWidth + x] = ((x + y) & 255) << 24 | r << 16 | g << 8 | (b & 255);
      }
    }
    std::vector<uint8_t> png;
    CZanPngWriter::WriteArgb(argb.data(), kWidth, kHeight, kWidth * 4, withAlpha, png);
    return png;
  };
  static const std::vector<uint8_t> rgb = make(false);
  static const std::vector<uint8_t> rgba = make(true);
  return alpha ? rgba : rgb;
}

bool DecodePicture(const std::vector<uint8_t>& png) {
  CZanPicture picture;
  const bool ok = picture.Decode(png.data(), png.size(), CZanPicture::kTypePng);
  benchmark::DoNotOptimize(picture.GetRow(0));
  return ok;
}

bool DecodeLibpngAlone(const std::vector<uint8_t>& png, bool alpha) {
  // A fresh buffer each time, as every decoded picture needs one.
  std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t{kWidth} * kHeight * 4]);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    return false;
  }
  image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
  benchmark::DoNotOptimize(pixels.get());
  return true;
}

void BM_PictureDecodePngOverLibpngAlone(benchmark::State& state) {
  const bool alpha = state.range(0) != 0;
  const std::vector<uint8_t>& png = TestPng(alpha);
  if (!DecodePicture(png) || !DecodeLibpngAlone(png, alpha)) {
    state.SkipWithError("decode failed");
    return;
  }
  bench::RunPaired(
      state, "libpng alone (simplified API) into a fresh buffer",
      [&png] { DecodePicture(png); }, [&png, alpha] { DecodeLibpngAlone(png, alpha); });
}

}  // namespace

BENCHMARK(BM_PictureDecodePngOverLibpngAlone)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("alpha")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
