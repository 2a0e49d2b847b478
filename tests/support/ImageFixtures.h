#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CZanPicture;

// Encoded test images made by our own writers and the system encoders, each with the pixels a
// decoder must give back.
struct RgbaImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // top row first, four bytes a pixel

  uint8_t* At(uint32_t x, uint32_t y) { return &rgba[(size_t{y} * width + x) * 4]; }
  const uint8_t* At(uint32_t x, uint32_t y) const { return &rgba[(size_t{y} * width + x) * 4]; }
};

struct ImageFixture {
  std::vector<uint8_t> bytes;
  RgbaImage expected;
  bool hasAlpha = false;
  int tolerance = 0;  // per channel; 0 for lossless formats
};

// Busy pixels with every alpha from 0 to 255 across the image.
RgbaImage MakeTestPattern(uint32_t width, uint32_t height);
// Soft gradients, opaque, that lossy coders keep close.
RgbaImage MakeSmoothPattern(uint32_t width, uint32_t height);
// The largest channel difference between picture (bottom-up) and expected (top-down); alpha is
// compared when withAlpha (255 standing for a picture without an alpha plane). -1 when the
// sizes differ or the picture is empty.
int MaxPictureDifference(const CZanPicture& picture, const RgbaImage& expected, bool withAlpha);

enum class PngKind { Rgb, Rgba, Interlaced, PaletteTransparent, Grey16 };
enum class JpegKind { Colour, Grey, Progressive, CmykAdobe, CmykPlain };
enum class TgaKind { Rgb24, Rgba32, Rgb16, Grey8, Mapped8, GreyAlpha16 };
enum class PcxKind { Palette8, Rgb24, Rgba32, Ega16 };

ImageFixture MakePngFixture(PngKind kind, uint32_t width, uint32_t height);
ImageFixture MakeJpegFixture(JpegKind kind, uint32_t width, uint32_t height);
// Lossless JPEG 2000 of 1 to 4 components, in a JP2 file or as a raw codestream.
ImageFixture MakeJpeg2000Fixture(uint32_t components, bool jp2File, uint32_t width,
                                 uint32_t height);
// Lossless sYCC JPEG 2000 in a JP2 file, the two chroma components subsampled by the factors
// (1 and 1 for 4:4:4, 2 and 2 for 4:2:0, 2 and 1 for 4:2:2); the expected picture is the RGB it
// was made from, so the tolerance covers the rounding of the colour transform.
ImageFixture MakeSyccJpeg2000Fixture(uint32_t chromaDx, uint32_t chromaDy, uint32_t width,
                                     uint32_t height);
// A one-grey lossless JP2 file: large pictures in very few bytes.
std::vector<uint8_t> MakeFlatJpeg2000(uint32_t width, uint32_t height, uint8_t grey);
ImageFixture MakeTgaFixture(TgaKind kind, bool runLength, bool topOrigin, uint32_t width,
                            uint32_t height);
ImageFixture MakePcxFixture(PcxKind kind, bool runLength, uint32_t width, uint32_t height);
