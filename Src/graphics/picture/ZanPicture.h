#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// One pixel as the picture's accessors exchange it: blue, green, red and alpha (or reserved).
struct ZanRgbQuad {
  uint8_t rgbBlue = 0;
  uint8_t rgbGreen = 0;
  uint8_t rgbRed = 0;
  uint8_t rgbReserved = 0;
};

// The engine's decoded picture: 24-bit BGR pixels in rows stored bottom-up (row 0 is the bottom
// of the picture), with an optional separate alpha plane of one byte per pixel (0 transparent,
// 255 opaque) laid out the same way. Pictures come from the decoders of the formats below or are
// created blank for drawing; textures and image scripts read and change them in place.
class CZanPicture {
public:
  // Image-type tags, as the loaders and image scripts name the encoded formats.
  static constexpr uint32_t kTypeUnknown = 0;
  static constexpr uint32_t kTypeJpg = 3;
  static constexpr uint32_t kTypePng = 4;
  static constexpr uint32_t kTypeTga = 7;
  static constexpr uint32_t kTypePcx = 8;
  // JPEG 2000: JP2 files and raw codestreams alike.
  static constexpr uint32_t kTypeJp2 = 11;

  // Largest picture any decoder or Create accepts.
  static constexpr uint64_t kMaxSide = 16384;
  static constexpr uint64_t kMaxPixels = uint64_t{1} << 28;
  static constexpr uint32_t kBpp = 24;

  CZanPicture() = default;
  CZanPicture(const CZanPicture&) = delete;
  CZanPicture& operator=(const CZanPicture&) = delete;
  CZanPicture(CZanPicture&&) noexcept = default;
  CZanPicture& operator=(CZanPicture&&) noexcept = default;
  ~CZanPicture() = default;

  // True when a picture of that size may be made; otherwise logs "<who> refused a picture of
  // WxH\n" and answers false. Every decoder asks before it allocates.
  static bool IsSizeAllowed(uint64_t width, uint64_t height, const char* who);

  // A blank picture of the size: black, without alpha, tagged with the type. Only 24 bits per
  // pixel are kept. False (and the picture emptied) for a refused size or a failed allocation.
  bool Create(uint32_t width, uint32_t height, uint32_t bpp, uint32_t type);
  // Decodes size bytes of the given type into this picture, replacing what it held. False with a
  // log line for corrupt or unsupported bytes; the picture is then empty.
  bool Decode(const uint8_t* data, size_t size, uint32_t type);
  void Destroy();

  bool IsValid() const { return m_pBits != nullptr; }
  uint32_t GetWidth() const { return m_nWidth; }
  uint32_t GetHeight() const { return m_nHeight; }
  uint32_t GetBpp() const { return IsValid() ? kBpp : 0; }
  uint32_t GetType() const { return m_nType; }
  // Bytes in one row of colour (3 per pixel, no padding).
  size_t GetRowBytes() const { return size_t{m_nWidth} * 3; }

  // Colour row y (0 = bottom), BGR triples; null outside the picture.
  uint8_t* GetRow(uint32_t y);
  const uint8_t* GetRow(uint32_t y) const;

  // The alpha plane: created fully opaque, kept through flips, removed by AlphaDelete.
  bool AlphaCreate();
  void AlphaDelete() { m_pAlpha.reset(); }
  bool AlphaIsValid() const { return m_pAlpha != nullptr; }
  // Alpha row y (0 = bottom); null without an alpha plane or outside the picture.
  uint8_t* GetAlphaRow(uint32_t y);
  const uint8_t* GetAlphaRow(uint32_t y) const;

  // Stores width BGRA pixels as row y (0 = bottom): the colour, and the alpha when the picture
  // has an alpha plane. For the decoders.
  void StoreBgraRow(uint32_t y, const uint8_t* bgra);

  bool IsInside(int32_t x, int32_t y) const;
  // The pixel at (x, y), y counted from the bottom; alpha is 255 without a plane, and the
  // reserved byte 0 unless withAlpha. Outside the picture: all zero.
  ZanRgbQuad GetPixelColor(int32_t x, int32_t y, bool withAlpha = true) const;
  // Positions outside the picture are ignored; setAlpha writes the alpha plane when there is one.
  void SetPixelColor(int32_t x, int32_t y, ZanRgbQuad color, bool setAlpha = false);

  // Upside down (rows reversed) and left to right, colour and alpha alike.
  void Flip();
  void Mirror();

  // Transforms, resampling and filters, for the image scripts. Each moves colour and alpha
  // alike and adds no alpha plane. A new size goes through IsSizeAllowed; a refused argument or
  // size, or memory running out, logs a line, answers false and leaves the picture as it was.

  // Quarter turns; RotateRight (clockwise) takes the top-left pixel to the top-right.
  bool RotateLeft();
  bool RotateRight();
  bool Rotate180();
  // Resamples to the size through the kernel of interpolation (ZanResampleKernel.h) and the
  // overflow rule (COLOR and BACKGROUND read opaque black). Destination pixel d reads source
  // position (d + 0.5) * src / dst - 0.5 on each axis, the kernel's weights summed to 1. Without
  // noAveraging, a size that grows on neither axis takes the area-weighted mean of each pixel's
  // footprint instead. Channels rounded and held to 0..255.
  bool Resample2(int32_t width, int32_t height, int32_t interpolation, int32_t overflow,
                 bool noAveraging);
  // Turns by degrees clockwise on screen about the centre, sampling as Resample2 does; what the
  // turn uncovers follows the overflow rule, with background for COLOR and BACKGROUND. Without
  // keepSize the picture takes the rounded bounding box of the turn. optimiseRightAngles moves
  // pixels exactly for angles within 0.001 degrees of a multiple of 90 (when the size allows).
  bool Rotate2(float degrees, int32_t interpolation, int32_t overflow, ZanRgbQuad background,
               bool optimiseRightAngles, bool keepSize);
  // 3 x 3 convolution of the colour read from a copy: kernel row 0 meets the stored row below
  // (y - 1). Taps outside are left out and the sum scaled by the kernel's whole weight over the
  // weight of the taps inside, so a constant picture stays constant; then divided by divisor
  // (0 means 1) and offset added. Integer arithmetic, truncated, held to 0..255. size must be 3.
  bool Filter(const int32_t* kernel, int32_t size, int32_t divisor, int32_t offset);
  // v' = (v - 128) * (100 + contrast) / 100 + 128 + brightness, rounded and held, per channel.
  bool Light(int32_t brightness, int32_t contrast);
  // v' = 255 * (v / 255)^(1 / gamma), rounded; gamma must be positive and finite.
  bool Gamma(float gamma);
  // Becomes a deep copy of src: size, type, colour and the alpha plane when src has one.
  bool Copy(const CZanPicture& src);
  // The alpha at (x, y) counted from the bottom: 255 without a plane, 0 outside.
  uint8_t AlphaGet(int32_t x, int32_t y) const;
  // Ignored outside the picture or without an alpha plane.
  void AlphaSet(int32_t x, int32_t y, uint8_t alpha);

private:
  // calloc'd, so a large picture costs no memory until its rows are written.
  struct FreeDeleter {
    void operator()(uint8_t* p) const;
  };
  using Plane = std::unique_ptr<uint8_t[], FreeDeleter>;
  static Plane AllocPlane(size_t bytes);
  // Takes new planes of a new size (alpha null when the picture has none), keeping the type.
  void AdoptPlanes(uint32_t width, uint32_t height, Plane bits, Plane alpha);
  // Colour and (when the picture has one) alpha planes for a picture of the size; false with a
  // log line naming who when the size is refused or memory runs out.
  bool AllocLike(uint64_t width, uint64_t height, const char* who, Plane* bits,
                 Plane* alpha) const;
  // A quarter or half turn: new pixel (x', y') (screen rows, top first) comes from from(x', y').
  template <class From>
  bool Turn(bool swapSides, const char* who, From from);

  uint32_t m_nWidth = 0;
  uint32_t m_nHeight = 0;
  uint32_t m_nType = kTypeUnknown;
  Plane m_pBits;
  Plane m_pAlpha;
};
