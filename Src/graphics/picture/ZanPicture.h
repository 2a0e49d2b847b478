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
  // For a decoder that stores every row: the plane is made without the opaque fill (a new plane
  // reads 0 until written). An existing plane is kept as it is.
  bool AlphaCreateForEveryRow();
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

private:
  // calloc'd, so a large picture costs no memory until its rows are written.
  struct FreeDeleter {
    void operator()(uint8_t* p) const;
  };
  using Plane = std::unique_ptr<uint8_t[], FreeDeleter>;
  static Plane AllocPlane(size_t bytes);
  bool MakeAlphaPlane(bool opaque);

  uint32_t m_nWidth = 0;
  uint32_t m_nHeight = 0;
  uint32_t m_nType = kTypeUnknown;
  Plane m_pBits;
  Plane m_pAlpha;
};
