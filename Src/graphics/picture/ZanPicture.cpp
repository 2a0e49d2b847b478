/*
 * Owns the colour and alpha planes of a picture, fills them through the decoder for the given
 * type, and reads, writes and mirrors them in place. A decode empties the picture and passes it to
 * a decoder; the JPEG and PCX ones call back into Create and then write row by row. The colour
 * plane decides whether the picture is valid, and the width and height describe both planes, so
 * they change together. Row and pixel access checks its bounds against those sizes.
 */
#include "graphics/picture/ZanPicture.h"

#include <algorithm>
#include <cstring>
#include <cinttypes>
#include <cstdlib>
#include <utility>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanJp2Decoder.h"
#include "graphics/picture/ZanJpegDecoder.h"
#include "graphics/picture/ZanPcxDecoder.h"
#include "graphics/picture/ZanPngDecoder.h"
#include "graphics/picture/ZanTgaDecoder.h"

// Planes come from calloc, so they must go back through free rather than delete[].
void CZanPicture::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

CZanPicture::Plane CZanPicture::AllocPlane(size_t bytes) {
  // The zeroed bytes make a new colour plane black and a new alpha plane transparent. A failed
  // allocation gives an empty Plane, which callers must test.
  return Plane(static_cast<uint8_t*>(std::calloc(bytes, 1)));
}

bool CZanPicture::IsSizeAllowed(uint64_t width, uint64_t height, const char* who) {
  // The sides are tested first, so the product cannot wrap for huge 64-bit values. 16384 x 16384
  // is exactly 2^28 pixels and still passes.
  if (width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
      width * height <= kMaxPixels) {
    return true;
  }
  g_Log.PrintfAndKeep("%s refused a picture of %" PRIu64 "x%" PRIu64 "\n", who, width, height);
  return false;
}

bool CZanPicture::Create(uint32_t width, uint32_t height, uint32_t bpp, uint32_t type) {
  // Emptying first means that every refusal below leaves an empty picture, without an old alpha
  // plane of another size.
  Destroy();
  if (bpp != kBpp) {
    g_Log.PrintfAndKeep("CZanPicture::Create failed because %" PRIu32 " bits per pixel is not 24\n",
                        bpp);
    return false;
  }
  if (!IsSizeAllowed(width, height, "CZanPicture::Create")) {
    return false;
  }
  m_pBits = AllocPlane(size_t{width} * height * 3);
  if (!m_pBits) {
    g_Log.PrintfAndKeep("CZanPicture::Create failed because memory ran out\n");
    return false;
  }
  // Set only once the plane exists, so the sizes never describe memory that was not obtained.
  m_nWidth = width;
  m_nHeight = height;
  m_nType = type;
  return true;
}

// The type comes from the caller and is not worked out from the bytes. The bytes must not lie in
// this picture's own planes, which are freed first.
bool CZanPicture::Decode(const uint8_t* data, size_t size, uint32_t type) {
  Destroy();
  if (data == nullptr || size == 0) {
    g_Log.PrintfAndKeep("CZanPicture::Decode failed because there are no bytes\n");
    return false;
  }
  bool ok = false;
  switch (type) {
    case kTypePng: ok = CZanPngDecoder::Decode(data, size, *this); break;
    case kTypeJpg: ok = CZanJpegDecoder::Decode(data, size, *this); break;
    case kTypeJp2: ok = CZanJp2Decoder::Decode(data, size, *this); break;
    case kTypeTga: ok = CZanTgaDecoder::Decode(data, size, *this); break;
    case kTypePcx: ok = CZanPcxDecoder::Decode(data, size, *this); break;
    default:
      g_Log.PrintfAndKeep("CZanPicture::Decode failed because image type %" PRIu32
                          " is not supported\n", type);
      break;
  }
  if (!ok) {
    // A decoder may fail after Create, halfway through the rows; this drops what it left.
    Destroy();
    return false;
  }
  m_nType = type;
  return true;
}

void CZanPicture::Destroy() {
  m_pBits.reset();
  m_pAlpha.reset();
  m_nWidth = 0;
  m_nHeight = 0;
  m_nType = kTypeUnknown;
}

uint8_t* CZanPicture::GetRow(uint32_t y) {
  // The const overload does the bounds check. Without as_const this would call itself without end.
  return std::as_const(*this).GetRow(y) ? m_pBits.get() + y * GetRowBytes() : nullptr;
}

const uint8_t* CZanPicture::GetRow(uint32_t y) const {
  return IsValid() && y < m_nHeight ? m_pBits.get() + y * GetRowBytes() : nullptr;
}

bool CZanPicture::AlphaCreate() { return MakeAlphaPlane(true); }

// A new plane stays at zero, so a row that the caller does not write remains transparent.
bool CZanPicture::AlphaCreateForEveryRow() { return MakeAlphaPlane(false); }

bool CZanPicture::MakeAlphaPlane(bool opaque) {
  if (!IsValid()) {
    return false;
  }
  // An existing plane is kept with its contents, whichever way it was asked for, and counts as
  // success.
  if (!m_pAlpha) {
    const size_t bytes = size_t{m_nWidth} * m_nHeight;
    m_pAlpha = AllocPlane(bytes);
    if (!m_pAlpha) {
      g_Log.PrintfAndKeep("CZanPicture::AlphaCreate failed because memory ran out\n");
      return false;
    }
    if (opaque) {
      std::fill_n(m_pAlpha.get(), bytes, uint8_t{255});
    }
  }
  return true;
}

uint8_t* CZanPicture::GetAlphaRow(uint32_t y) {
  return std::as_const(*this).GetAlphaRow(y) ? m_pAlpha.get() + size_t{y} * m_nWidth : nullptr;
}

const uint8_t* CZanPicture::GetAlphaRow(uint32_t y) const {
  return m_pAlpha && y < m_nHeight ? m_pAlpha.get() + size_t{y} * m_nWidth : nullptr;
}

// Each pixel's four bytes are copied whole and the next pixel overwrites the fourth, so a pixel
// costs one store; the last one is copied byte by byte to stay inside the row.
namespace {

// Built for the baseline processor and for AVX2 (picked as the program loads), where the loop
// runs as byte shuffles 32 pixels at a time.
[[gnu::target_clones("avx2", "default")]] void SplitBgra(uint8_t* __restrict row,
                                                         uint8_t* __restrict alpha,
                                                         const uint8_t* __restrict bgra,
                                                         size_t width) {
  // Without an alpha plane the fourth source byte is dropped, and copying just three keeps the
  // last pixel's write inside the row.
  if (alpha == nullptr) {
    for (size_t x = 0; x < width; ++x) {
      std::memcpy(row + x * 3, bgra + x * 4, 3);
    }
    return;
  }
  for (size_t x = 0; x < width; ++x) {
    row[x * 3] = bgra[x * 4];
    row[x * 3 + 1] = bgra[x * 4 + 1];
    row[x * 3 + 2] = bgra[x * 4 + 2];
    alpha[x] = bgra[x * 4 + 3];
  }
}

}  // namespace

void CZanPicture::StoreBgraRow(uint32_t y, const uint8_t* bgra) {
  uint8_t* row = GetRow(y);
  uint8_t* alpha = GetAlphaRow(y);
  const size_t width = m_nWidth;
  // Catches an empty picture and a y past the top. A missing alpha row is no error, as the split
  // handles null.
  if (row == nullptr || width == 0) {
    return;
  }
  // The pointers are declared __restrict, so the source pixels must not overlap the picture's own
  // planes.
  SplitBgra(row, alpha, bgra, width);
}

bool CZanPicture::IsInside(int32_t x, int32_t y) const {
  return IsValid() && x >= 0 && y >= 0 && static_cast<uint32_t>(x) < m_nWidth &&
         static_cast<uint32_t>(y) < m_nHeight;
}

ZanRgbQuad CZanPicture::GetPixelColor(int32_t x, int32_t y, bool withAlpha) const {
  ZanRgbQuad c;
  if (!IsInside(x, y)) {
    return c;
  }
  // The row cannot be null here, because IsInside has already checked validity and both
  // coordinates.
  const uint8_t* p = GetRow(static_cast<uint32_t>(y)) + size_t(x) * 3;
  c.rgbBlue = p[0];
  c.rgbGreen = p[1];
  c.rgbRed = p[2];
  if (withAlpha) {
    c.rgbReserved = m_pAlpha ? GetAlphaRow(static_cast<uint32_t>(y))[x] : 255;
  }
  return c;
}

void CZanPicture::SetPixelColor(int32_t x, int32_t y, ZanRgbQuad color, bool setAlpha) {
  if (!IsInside(x, y)) {
    return;
  }
  uint8_t* p = GetRow(static_cast<uint32_t>(y)) + size_t(x) * 3;
  p[0] = color.rgbBlue;
  p[1] = color.rgbGreen;
  p[2] = color.rgbRed;
  // No plane is created on demand; without one the alpha value is ignored.
  if (setAlpha && m_pAlpha) {
    GetAlphaRow(static_cast<uint32_t>(y))[x] = color.rgbReserved;
  }
}

namespace {

// Reverses the order of rows of rowBytes each.
void ReverseRows(uint8_t* plane, size_t rowBytes, uint32_t rows) {
  // There must be at least one row, or rows - 1 would wrap; the validity check in Flip ensures it.
  // With 5 rows, 0 and 4 swap, then 1 and 3, and the middle one stays.
  for (uint32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(plane + top * rowBytes, plane + (top + 1) * rowBytes,
                     plane + bottom * rowBytes);
  }
}

// Reverses the order of pixels of pixelBytes each within every row.
void ReversePixels(uint8_t* plane, uint32_t width, uint32_t rows, size_t pixelBytes) {
  for (uint32_t y = 0; y < rows; ++y) {
    uint8_t* row = plane + size_t{y} * width * pixelBytes;
    // Whole pixels are swapped, so blue, green and red keep their order within each. A width of 4
    // swaps 0 with 3 and 1 with 2; a width of 0 would wrap.
    for (uint32_t l = 0, r = width - 1; l < r; ++l, --r) {
      std::swap_ranges(row + l * pixelBytes, row + (l + 1) * pixelBytes, row + r * pixelBytes);
    }
  }
}

}  // namespace

void CZanPicture::Flip() {
  if (!IsValid()) {
    return;
  }
  ReverseRows(m_pBits.get(), GetRowBytes(), m_nHeight);
  // Alpha has to follow the colour, or each pixel would take the transparency of another row. Its
  // rows are one byte per pixel, hence the plain width.
  if (m_pAlpha) {
    ReverseRows(m_pAlpha.get(), m_nWidth, m_nHeight);
  }
}

void CZanPicture::Mirror() {
  if (!IsValid()) {
    return;
  }
  // The last argument is the pixel size: 3 bytes for colour here, 1 for alpha below.
  ReversePixels(m_pBits.get(), m_nWidth, m_nHeight, 3);
  if (m_pAlpha) {
    ReversePixels(m_pAlpha.get(), m_nWidth, m_nHeight, 1);
  }
}
