// Bytes choose a small picture and a run of transforms, resampling, filters and image and mask
// operations with arbitrary arguments. Sizes, factors and widths are either small or extreme
// (refused ones: zero, negative, past the cap, NaN); sizes that the cap allows but that are
// merely huge would only cost time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImageOutline.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/image/ZanMask.h"
#include "graphics/image/ZanMaskOutline.h"
#include "graphics/image/ZanMaskShape.h"
#include "graphics/picture/ZanPicture.h"

namespace {

// Hands out the input byte by byte. Past the end each read gives 0, so an operation begun on the
// last bytes still gets all its arguments.
class Bytes {
public:
  Bytes(const uint8_t* data, size_t size) : m_p(data), m_n(size) {}
  bool Empty() const { return m_i >= m_n; }
  uint8_t U8() { return m_i < m_n ? m_p[m_i++] : 0; }
  // The first byte is the highest: 01 02 03 04 reads as 0x01020304.
  int32_t I32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      v = v << 8 | U8();
    }
    return int32_t(v);
  }
  // Takes the four bytes as the float's bits, so NaN, infinities and denormals can all turn up.
  float F32() {
    const uint32_t bits = uint32_t(I32());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  bool Bool() { return (U8() & 1) != 0; }
  // A size: small mostly, else one that must be refused.
  int32_t Size() {
    // Bytes below 220 give 1 to 20, so 45 gives 6. The rest pick from the table: 220 % 6 is 4,
    // which gives 16385.
    const uint8_t b = U8();
    if (b < 220) {
      return 1 + b % 20;
    }
    const int32_t extreme[] = {0, -1, INT32_MIN, INT32_MAX, 16385, 100000};
    return extreme[b % 6];
  }
  // Ordinary widths run from 0 to 219 / 48, about 4.56, in steps of 1/48, so fractional widths are
  // common.
  double Width() {
    const uint8_t b = U8();
    if (b < 220) {
      return b / 48.0;
    }
    const double extreme[] = {NAN, INFINITY, -3.0, 1e30, 0.0, 3000.0};
    return extreme[b % 6];
  }
  // Gives 0 to 3 for bytes below 220. Above that, odd bytes give INT32_MAX and even ones their
  // negative, so 221 is the maximum and 220 is -220.
  int32_t Factor() {
    const uint8_t b = U8();
    return b < 220 ? b % 4 : (b % 2 ? INT32_MAX : -b);
  }
  // The remainder keeps its sign, so corners lie from -99 to 99 and a rectangle may be inverted or
  // lie outside the image.
  ZanRect Rect() { return ZanRect{I32() % 100, I32() % 100, I32() % 100, I32() % 100}; }
  // The rectangle is read even when null is returned, so the bytes used are the same either way.
  // The pointer refers to the caller's r, which must outlive its use.
  ZanRect* MaybeRect(ZanRect& r) {
    r = Rect();
    return Bool() ? &r : nullptr;
  }

private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_i = 0;
};

void PictureStep(CZanPicture& p, Bytes& in) {
  switch (in.U8() % 10) {
    case 0: p.RotateLeft(); break;
    case 1: p.RotateRight(); break;
    case 2: p.Rotate180(); break;
    case 3: p.Resample2(in.Size(), in.Size(), in.U8() % 18, in.U8() % 8, in.Bool()); break;
    case 4: {
      const ZanRgbQuad bg{in.U8(), in.U8(), in.U8(), in.U8()};
      p.Rotate2(in.F32(), in.U8() % 18, in.U8() % 8, bg, in.Bool(), in.Bool());
      break;
    }
    case 5: {
      int32_t k[9];
      for (int32_t& v : k) {
        // Half the coefficients are small, from -4 to 4 (byte 10 gives -3); the others may be any
        // int, to strain the sums.
        v = in.Bool() ? in.I32() : in.U8() % 9 - 4;
      }
      p.Filter(k, in.Bool() ? 3 : in.I32(), in.I32(), in.I32());
      break;
    }
    case 6: p.Light(in.I32(), in.I32()); break;
    case 7: p.Gamma(in.F32()); break;
    case 8: {
      CZanPicture copy;
      copy.Copy(p);
      p.Copy(copy);
      break;
    }
    // Takes the remaining values 8 and 9. Coordinates from -99 to 99 often miss the picture, so
    // out-of-range access is tried too.
    default:
      p.AlphaSet(in.I32() % 100, in.I32() % 100, in.U8());
      p.AlphaGet(in.I32() % 100, in.I32() % 100);
      break;
  }
}

// The mask is derived from the image before the switch, so mask operations start from real
// content. Several cases pass one image as both source and target to exercise work in place.
void ImageStep(CZanImageRGBA32Generic& img, CZanImageGray8Generic& mask, Bytes& in) {
  CZanImageRGBA32Generic small(in.U8() % 8 + 1, in.U8() % 8 + 1);
  ZanMaskFromImage(&mask, &img, in.Bool());
  ZanRect a, b;
  switch (in.U8() % 9) {
    case 0: ZanImageCompositeRotated(&img, &small, in.I32(), in.I32(), in.F32()); break;
    case 1:
      ZanImageRecolorRotated(&img, &img, in.I32() % 64, in.I32() % 64, in.I32(), in.I32(),
                             in.I32(), in.F32(), in.U8() % 7, in.F32(), in.F32());
      break;
    case 2: ZanImageCopyKeyed(&img, &small, in.I32(), in.MaybeRect(a), in.MaybeRect(b)); break;
    case 3:
      ZanImageAlphaFromColor(in.I32(), &img, nullptr, in.I32(), in.MaybeRect(a), in.MaybeRect(b));
      break;
    case 4:
      ZanImageOutline(&img, &img, in.I32(), in.I32(), in.U8() % 2, in.Factor(), in.Bool(),
                      in.MaybeRect(a), in.Width(), in.F32());
      break;
    case 5: ZanMaskOutline(&mask, &mask, in.Width(), in.Factor(), in.Bool()); break;
    case 6:
      ZanMaskScale(&mask, in.I32());
      ZanMaskMaxInto(&mask, &mask, in.MaybeRect(a));
      break;
    case 7:
      ZanMaskPaintOver(in.I32(), &mask, &img, in.MaybeRect(a), in.MaybeRect(b));
      ZanMaskColorize(in.I32(), &mask, &img, in.Bool(), in.Bool(), in.MaybeRect(a),
                      in.MaybeRect(b));
      break;
    // The kernel gets its disc before the stamping call takes it, and seeds carries results
    // between the mask calls, so their order matters.
    default: {
      CZanImageGray8Generic kernel(in.U8() % 12 + 1, in.U8() % 12 + 1);
      ZanMaskMakeDisc(&kernel, in.Width());
      CZanImageGray8Generic seeds;
      ZanMaskMax5x5(&mask, &seeds);
      ZanMaskEdgeRing(&seeds, &mask);
      ZanMaskStampMax(&seeds, &mask, &kernel);
      break;
    }
  }
}

// The picture's pixels as 0xAARRGGBB, top row first.
void FillFrom(const CZanPicture& p, CZanImageRGBA32Generic& img) {
  // Expects both pictures to have the same size. The rows are flipped: with a height of 4, image
  // row 0 comes from picture row 3. The pitch counts pixels here, as bits points to 32-bit values.
  auto* bits = static_cast<uint32_t*>(img.GetBits());
  for (int32_t y = 0; y < img.GetHeight(); ++y) {
    for (int32_t x = 0; x < img.GetWidth(); ++x) {
      const ZanRgbQuad q = p.GetPixelColor(x, img.GetHeight() - 1 - y);
      bits[y * img.GetPitch() + x] = uint32_t(q.rgbReserved) << 24 | uint32_t(q.rgbRed) << 16 |
                                     uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  CZanPicture p;
  if (!p.Create(in.U8() % 16 + 1, in.U8() % 16 + 1, 24, 0) || (in.Bool() && !p.AlphaCreate())) {
    return 0;
  }
  const auto seed = uint32_t(in.I32());
  for (uint32_t y = 0; y < p.GetHeight(); ++y) {
    for (uint32_t x = 0; x < p.GetWidth(); ++x) {
      // Setting the lowest bit makes the multiplier odd, so a zero seed still gives a pattern and
      // different sums stay different modulo 2^32. With seed 0, pixel (1, 0) gets 7920, or 0x1EF0,
      // whose two lowest bytes are 0xF0 and 0x1E.
      const uint32_t v = (x * 7919u + y * 104729u + 1) * (seed | 1);
      p.SetPixelColor(int32_t(x), int32_t(y),
                      ZanRgbQuad{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)},
                      true);
    }
  }
  for (int step = 0; step < 8 && !in.Empty(); ++step) {
    // A few turns can grow the picture; keep every input quick. Pictures stay a little larger
    // than the largest kernel (12), so every edge and inner case of each operation is reached.
    if (p.GetWidth() * p.GetHeight() > 24 * 24) {
      // The test is on area: 30 by 20 is 600, over 576, and shrinks, while 40 by 14 is 560 and
      // stays.
      p.Resample2(16, 16, 1, 1, true);
    }
    if (in.Bool()) {
      PictureStep(p, in);
      continue;
    }
    // Image and mask are built afresh from the picture and dropped after the step, so only picture
    // steps carry over to later ones.
    CZanImageRGBA32Generic img(int32_t(p.GetWidth()), int32_t(p.GetHeight()));
    CZanImageGray8Generic mask(int32_t(p.GetWidth()), int32_t(p.GetHeight()));
    FillFrom(p, img);
    ImageStep(img, mask, in);
  }
  return 0;
}
