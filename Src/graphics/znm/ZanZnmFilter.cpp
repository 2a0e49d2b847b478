/*
 * Script commands that change the canvas as a whole or recolour its pixels: turns, mirrors,
 * resampling, light, gamma, greyscale and a 3 by 3 filter. Each command reads its arguments from
 * the line starting at pos, lets trailing ones it does not find keep their defaults, and then
 * mostly hands the work to a CZanPicture method. The greyscale walks the pixels itself through a
 * table computed beforehand. RunCommands drops the result of these commands, so a false answer
 * does not stop the script.
 */
#include "graphics/znm/ZanZnm.h"
#include "graphics/znm/ZnmCanvas.h"

namespace {

constexpr int32_t kBilinear = 2;
constexpr int32_t kTransparent = 3;

// The arguments of the resampling commands: the two sizes as written, then the optional
// interpolation, overflow and no-averaging.
struct Sampling {
  int32_t width = 0;
  int32_t height = 0;
  int32_t interpolation = kBilinear;
  int32_t overflow = kTransparent;
  bool noAveraging = true;
};

// The chain stops at the first word that is missing or unknown, and everything after it keeps its
// default. With only NEAREST_NEIGHBOUR on the line, interpolation becomes 1 while overflow stays 3
// and noAveraging stays true.
void ReadSampling(const char* line, size_t* pos, Sampling* s) {
  if (ZanZnm::ReadInterpolation(line, pos, &s->interpolation) &&
      ZanZnm::ReadOverflow(line, pos, &s->overflow)) {
    ZanZnm::ReadBool(line, pos, &s->noAveraging);
  }
}

// Both sizes are required. The canvas is tested here so that CmdResamplePercent can use its
// dimensions afterwards.
bool ReadResample(const CZanPicture* canvas, const char* line, size_t* pos, Sampling* s) {
  if (!ZanZnm::ReadInt(line, pos, &s->width) || !ZanZnm::ReadInt(line, pos, &s->height) ||
      !canvas->IsValid()) {
    return false;
  }
  ReadSampling(line, pos, s);
  return true;
}

// The sizes arrive in 64 bits so that the limit is tested on the real value; the narrowing casts
// come only after it has passed. Zero and negative sizes are refused first, as the cast to
// unsigned would turn a negative one into a huge number.
bool Resample(CZanPicture* canvas, int64_t width, int64_t height, const Sampling& s) {
  if (width <= 0 || height <= 0 || !ZnmSizeAllowed(uint64_t(width), uint64_t(height))) {
    return false;
  }
  return canvas->Resample2(static_cast<int32_t>(width), static_cast<int32_t>(height),
                           s.interpolation, s.overflow, s.noAveraging);
}

}  // namespace

namespace ZanZnm {

bool CmdRotateLeft(CZanRez*, CZanPicture* canvas, const char*, size_t, const ZnmContext&) {
  return canvas->IsValid() && canvas->RotateLeft();
}

bool CmdRotateRight(CZanRez*, CZanPicture* canvas, const char*, size_t, const ZnmContext&) {
  return canvas->IsValid() && canvas->RotateRight();
}

bool CmdRotate180(CZanRez*, CZanPicture* canvas, const char*, size_t, const ZnmContext&) {
  return canvas->IsValid() && canvas->Rotate180();
}

bool CmdFlip(CZanRez*, CZanPicture* canvas, const char*, size_t, const ZnmContext&) {
  canvas->Flip();
  return canvas->IsValid();
}

bool CmdMirror(CZanRez*, CZanPicture* canvas, const char*, size_t, const ZnmContext&) {
  canvas->Mirror();
  return canvas->IsValid();
}

bool CmdResample(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  Sampling s;
  return ReadResample(canvas, line, &pos, &s) && Resample(canvas, s.width, s.height, s);
}

bool CmdResamplePercent(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                        const ZnmContext&) {
  Sampling s;
  // The two numbers are thousandths of the present size: 500 turns a width of 640 into 320, and
  // 1000 keeps it. The product is formed in 64 bits and the division rounds down, so a tiny factor
  // can give 0, which Resample refuses.
  return ReadResample(canvas, line, &pos, &s) &&
         Resample(canvas, int64_t{ZnmWidth(*canvas)} * s.width / 1000,
                  int64_t{ZnmHeight(*canvas)} * s.height / 1000, s);
}

bool CmdRotate(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  int32_t angle = 0;
  Sampling s;
  ZnmRgb background;
  bool optimise = true;
  bool keepSize = true;
  if (!ReadInt(line, &pos, &angle) || !canvas->IsValid()) {
    return false;
  }
  if (ReadInterpolation(line, &pos, &s.interpolation) && ReadOverflow(line, &pos, &s.overflow) &&
      ZnmReadRgb(line, &pos, &background) && ReadBool(line, &pos, &optimise)) {
    ReadBool(line, &pos, &keepSize);
  }
  // The turned bounding box is at most the diagonal on each side.
  const uint64_t diagonal = uint64_t(ZnmWidth(*canvas)) + uint64_t(ZnmHeight(*canvas));
  // Width plus height stands in for the diagonal and is never below it: 300 by 400 gives 700 where
  // the true diagonal is 500. The test applies only when the line turns keepSize off.
  if (!keepSize && !ZnmSizeAllowed(diagonal, diagonal)) {
    return false;
  }
  // The quad takes blue first and red third.
  const ZanRgbQuad quad{background.b, background.g, background.r, 0};
  // The angle is written in thousandths, so 45000 is passed on as 45.0.
  return canvas->Rotate2(static_cast<float>(angle) / 1000.0f, s.interpolation, s.overflow, quad,
                         optimise, keepSize);
}

bool CmdLight(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  int32_t brightness = 0;
  int32_t contrast = 0;
  if (!ReadInt(line, &pos, &brightness)) {
    return false;
  }
  ReadInt(line, &pos, &contrast);
  // Values outside the ranges are refused, not clamped; the limits themselves are allowed. A
  // missing contrast stays 0.
  if (brightness < -255 || brightness > 255 || contrast < -100 || contrast > 100 ||
      !canvas->IsValid()) {
    return false;
  }
  return canvas->Light(brightness, contrast);
}

bool CmdGamma(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  int32_t value = 0;
  if (!ReadInt(line, &pos, &value) || !canvas->IsValid()) {
    return false;
  }
  const float gamma = static_cast<float>(value) / 1000.0f;
  // The accepted numbers run from 100 to 5000, that is 0.1 to 5.0.
  return gamma >= 0.1f && gamma <= 5.0f && canvas->Gamma(gamma);
}

bool CmdGrayscale(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  ZnmRect r;
  ZnmRgb weights{255, 255, 255};
  int32_t add = 0;
  int32_t mul = 1;
  int32_t div = 1;
  int32_t offset = 0;
  if (ZnmReadRectOr(line, &pos, *canvas, &r) && ZnmReadRgb(line, &pos, &weights) &&
      ReadInt(line, &pos, &add) && ReadInt(line, &pos, &mul) && ReadInt(line, &pos, &div)) {
    ReadInt(line, &pos, &offset);
  }
  const uint32_t sum = uint32_t{weights.r} + weights.g + weights.b;
  // Without weights there is no mean to take: the pixels stay as they are.
  if (sum == 0) {
    return true;
  }
  // The weighted mean is a byte, so the rest of the formula is one table.
  const uint32_t divisor = div == 0 ? 1u : static_cast<uint32_t>(div);
  uint8_t grey[256];
  for (uint32_t mean = 0; mean < 256; ++mean) {
    // Mean 100 with add 20, mul 3, div 2 and offset 5 gives 120 * 3 / 2 + 5 = 185. The arithmetic
    // is unsigned, so large arguments wrap where signed overflow would be undefined.
    const uint32_t v = (mean + static_cast<uint32_t>(add)) * static_cast<uint32_t>(mul) / divisor +
                       static_cast<uint32_t>(offset);
    grey[mean] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
  ZnmForScriptRect(*canvas, r, [&](uint8_t* px, int32_t, int32_t) {
    const ZnmRgb c = ZnmGet(px);
    // Dividing by the sum of the weights keeps the index within 0 to 255, whatever the weights
    // are. With equal weights it is the plain average: 30, 60 and 90 give 60.
    const uint8_t g =
        grey[(uint32_t{c.r} * weights.r + uint32_t{c.g} * weights.g + uint32_t{c.b} * weights.b) /
             sum];
    ZnmPut(px, {g, g, g});
  });
  return true;
}

// The default kernel has a centre of 8 among eight ones, which add up to the default divisor 16,
// so an evenly coloured area keeps its value.
bool CmdFilter3(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  // Nine kernel values row by row, the divisor and the offset.
  int32_t v[11] = {1, 1, 1, 1, 8, 1, 1, 1, 1, 16, 0};
  // Numbers on the line replace the defaults from the front. A line with just nine numbers sets
  // the kernel and keeps divisor 16 and offset 0.
  for (int32_t& n : v) {
    if (!ReadInt(line, &pos, &n)) {
      break;
    }
  }
  return canvas->IsValid() && canvas->Filter(v, 3, v[9], v[10]);
}

}  // namespace ZanZnm
