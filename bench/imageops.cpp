// The picture's resampling and the image compositing beside plain loops and SDL's own linear
// stretch doing the same work: the difference is what our generality (any kernel, overflow rule
// and alpha) costs on the common cases. The SDL stretch is linked here only as a yardstick.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanResampleKernel.h"

namespace {

// Fills three colour bytes a pixel and a separate alpha plane with values that change along both
// axes. The casts keep the low byte, so x = 300, y = 5 gives 44, 5, 41 and alpha 49.
CZanPicture Pattern(uint32_t w, uint32_t h) {
  CZanPicture p;
  p.Create(w, h, 24, CZanPicture::kTypePng);
  p.AlphaCreate();
  for (uint32_t y = 0; y < h; ++y) {
    uint8_t* row = p.GetRow(y);
    uint8_t* alpha = p.GetAlphaRow(y);
    for (uint32_t x = 0; x < w; ++x) {
      row[x * 3] = uint8_t(x);
      row[x * 3 + 1] = uint8_t(y);
      row[x * 3 + 2] = uint8_t(x ^ y);
      alpha[x] = uint8_t(x + y);
    }
  }
  return p;
}

// Times Resample2 alone on a w x h pattern brought to nw x nh. The copy is made with the clock
// stopped.
void Resample(benchmark::State& state, uint32_t w, uint32_t h, int32_t nw, int32_t nh,
              int32_t interpolation, bool noAveraging) {
  const CZanPicture source = Pattern(w, h);
  for (auto _ : state) {
    state.PauseTiming();
    // Resample2 changes the picture in place, so each pass needs a new copy at the source size;
    // reusing p would resample from nw x nh to itself after the first pass.
    CZanPicture p;
    p.Copy(source);
    state.ResumeTiming();
    if (!p.Resample2(nw, nh, interpolation, kZanOverflowRepeat, noAveraging)) {
      state.SkipWithError("resample failed");
      // SkipWithError does not leave the loop by itself.
      break;
    }
    benchmark::DoNotOptimize(p.GetRow(0));
  }
}

void BM_Resample2Averaging(benchmark::State& state) {
  Resample(state, 1024, 768, 512, 384, kZanInterpBilinear, false);
}

// The same halving as a plain 2 x 2 box over colour and alpha.
void BM_PlainBox2x2(benchmark::State& state) {
  const CZanPicture source = Pattern(1024, 768);
  // Allocated once, outside the timed loop.
  std::vector<uint8_t> out(512 * 384 * 3), outAlpha(512 * 384);
  for (auto _ : state) {
    for (uint32_t y = 0; y < 384; ++y) {
      const uint8_t* r0 = source.GetRow(2 * y);
      const uint8_t* r1 = source.GetRow(2 * y + 1);
      const uint8_t* a0 = source.GetAlphaRow(2 * y);
      const uint8_t* a1 = source.GetAlphaRow(2 * y + 1);
      uint8_t* o = &out[y * 512 * 3];
      for (uint32_t x = 0; x < 512; ++x) {
        for (int c = 0; c < 3; ++c) {
          // Two source pixels take six bytes: for x = 10, c = 1 the sum reads bytes 61 and 64 of
          // both rows. Adding 2 rounds to nearest, so 1 + 2 + 2 + 2 gives 2, and the largest sum,
          // 1022, still yields 255.
          o[x * 3 + c] = uint8_t((r0[x * 6 + c] + r0[x * 6 + 3 + c] + r1[x * 6 + c] +
                                  r1[x * 6 + 3 + c] + 2) / 4);
        }
        outAlpha[y * 512 + x] =
            uint8_t((a0[2 * x] + a0[2 * x + 1] + a1[2 * x] + a1[2 * x + 1] + 2) / 4);
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(outAlpha.data());
  }
}

void BM_Resample2BilinearUp(benchmark::State& state) {
  Resample(state, 512, 384, 1024, 768, kZanInterpBilinear, true);
}

// Stretches between the same sizes as BM_Resample2BilinearUp, with alpha carried inside the 32-bit
// pixels.
void BM_SdlSoftStretchLinear(benchmark::State& state) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 512, 384, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  if (src == nullptr || dst == nullptr) {
    state.SkipWithError("no surfaces");
    return;
  }
  auto* pixels = static_cast<uint32_t*>(src->pixels);
  for (int i = 0; i < 512 * 384; ++i) {
    pixels[i] = uint32_t(i) * 2654435761u;
  }
  for (auto _ : state) {
    if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    benchmark::DoNotOptimize(dst->pixels);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// The salt shifts the sequence, so images filled with 1 and 2 differ at every position; the
// product wraps at 32 bits and varies the alpha byte too.
void FillImage(CZanImageRGBA32Generic& img, uint32_t salt) {
  auto* bits = static_cast<uint32_t*>(img.GetBits());
  for (int32_t i = 0; i < img.GetPixelCount(); ++i) {
    bits[i] = (uint32_t(i) + salt) * 2654435761u;
  }
}

void BM_ImageCompositeOver(benchmark::State& state) {
  CZanImageRGBA32Generic src(1024, 768), dst(1024, 768);
  FillImage(src, 1);
  FillImage(dst, 2);
  for (auto _ : state) {
    ZanImageCompositeOver(&dst, &src);
    benchmark::DoNotOptimize(dst.GetBits());
  }
}

// The compositing rule written straight over two buffers.
void BM_PlainCompositeLoop(benchmark::State& state) {
  CZanImageRGBA32Generic src(1024, 768), dst(1024, 768);
  FillImage(src, 1);
  FillImage(dst, 2);
  const auto* s = static_cast<const uint32_t*>(src.GetBits());
  auto* d = static_cast<uint32_t*>(dst.GetBits());
  // The result stays in d, so later passes blend over the previous one, as in
  // BM_ImageCompositeOver.
  for (auto _ : state) {
    for (int i = 0; i < 1024 * 768; ++i) {
      const uint32_t sp = s[i], dp = d[i], sa = sp >> 24, da = dp >> 24;
      if (sa == 0) {
        continue;
      }
      if (sa == 255 || da == 0) {
        d[i] = sp;
        continue;
      }
      // The source's weight grows as the destination gets more transparent: sa = da = 128 gives
      // 128 + 63 = 191, and an opaque destination gives sa itself. It never exceeds 255, so 255 -
      // w cannot wrap.
      const uint32_t w = sa + (255 - sa) * (255 - da) / 255;
      // The larger alpha is kept, not a blend of the two.
      uint32_t out = (sa > da ? sa : da) << 24;
      for (int shift = 0; shift <= 16; shift += 8) {
        // With w = 191, channels 200 over 100 give 44600 / 255 = 174, rounded down.
        out |= ((w * (sp >> shift & 0xff) + (255 - w) * (dp >> shift & 0xff)) / 255) << shift;
      }
      d[i] = out;
    }
    benchmark::DoNotOptimize(d);
  }
}

}  // namespace

// Registered in pairs, so each result prints next to its yardstick.
BENCHMARK(BM_Resample2Averaging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBox2x2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample2BilinearUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftStretchLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageCompositeOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCompositeLoop)->Unit(benchmark::kMillisecond);
