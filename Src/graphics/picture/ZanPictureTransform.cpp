/*
 * Turns pictures by quarter turns, copies them and gives access to single alpha values. New planes
 * are allocated and filled beside the old ones, and AdoptPlanes swaps them in as the last step
 * that touches pixels, so running out of memory leaves the picture unchanged. AllocLike decides
 * from its own object whether an alpha plane is needed, which is why Copy calls it on the source.
 */
#include <cstring>
#include <utility>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

// Takes ownership of both planes and frees the old ones. A null alpha leaves the picture without
// an alpha plane, and the sizes must match what was allocated.
void CZanPicture::AdoptPlanes(uint32_t width, uint32_t height, Plane bits, Plane alpha) {
  m_nWidth = width;
  m_nHeight = height;
  m_pBits = std::move(bits);
  m_pAlpha = std::move(alpha);
}

bool CZanPicture::AllocLike(uint64_t width, uint64_t height, const char* who, Plane* bits,
                            Plane* alpha) const {
  if (!IsSizeAllowed(width, height, who)) {
    return false;
  }
  *bits = AllocPlane(size_t(width * height * 3));
  // Without an alpha plane here, *alpha is left alone, so callers pass in an empty one.
  if (*bits && m_pAlpha) {
    *alpha = AllocPlane(size_t(width * height));
  }
  if (!*bits || (m_pAlpha && !*alpha)) {
    g_Log.PrintfAndKeep("%s failed because memory ran out\n", who);
    return false;
  }
  return true;
}

namespace {

// Moves every pixel of a picture of w x h (screen rows, top first) to the new picture of
// nw x nh, where from(x', y') names the old place of new pixel (x', y').
template <class From>
void MovePixels(const uint8_t* bits, const uint8_t* alpha, uint32_t w, uint32_t h, uint8_t* nbits,
                uint8_t* nalpha, uint32_t nw, uint32_t nh, From from) {
  for (uint32_t ny = 0; ny < nh; ++ny) {
    const size_t nrow = size_t(nh - 1 - ny) * nw;
    for (uint32_t nx = 0; nx < nw; ++nx) {
      // Asking where each new pixel came from fills every place in the new planes exactly once.
      const auto [x, y] = from(nx, ny);
      const size_t at = size_t(h - 1 - y) * w + x;
      std::memcpy(nbits + (nrow + nx) * 3, bits + at * 3, 3);
      if (alpha != nullptr) {
        nalpha[nrow + nx] = alpha[at];
      }
    }
  }
}

}  // namespace

// swapSides must agree with from: the old places it returns are not checked against w and h.
template <class From>
bool CZanPicture::Turn(bool swapSides, const char* who, From from) {
  if (!IsValid()) {
    return false;
  }
  const uint32_t nw = swapSides ? m_nHeight : m_nWidth, nh = swapSides ? m_nWidth : m_nHeight;
  Plane bits, alpha;
  if (!AllocLike(nw, nh, who, &bits, &alpha)) {
    return false;
  }
  MovePixels(m_pBits.get(), m_pAlpha.get(), m_nWidth, m_nHeight, bits.get(), alpha.get(), nw, nh,
             from);
  AdoptPlanes(nw, nh, std::move(bits), std::move(alpha));
  return true;
}

bool CZanPicture::RotateRight() {
  const uint32_t h = m_nHeight;
  // The new top left comes from the old bottom left: for 4 x 2, (0, 0) reads (0, 1).
  return Turn(true, "CZanPicture::RotateRight",
              [h](uint32_t nx, uint32_t ny) { return std::pair{ny, h - 1 - nx}; });
}

bool CZanPicture::RotateLeft() {
  const uint32_t w = m_nWidth;
  return Turn(true, "CZanPicture::RotateLeft",
              [w](uint32_t nx, uint32_t ny) { return std::pair{w - 1 - ny, nx}; });
}

bool CZanPicture::Rotate180() {
  const uint32_t w = m_nWidth, h = m_nHeight;
  return Turn(false, "CZanPicture::Rotate180",
              [w, h](uint32_t nx, uint32_t ny) { return std::pair{w - 1 - nx, h - 1 - ny}; });
}

bool CZanPicture::Copy(const CZanPicture& src) {
  if (&src == this) {
    return true;
  }
  if (!src.IsValid()) {
    // Copying an invalid picture counts as success and empties this one.
    Destroy();
    return true;
  }
  Plane bits, alpha;
  if (!src.AllocLike(src.m_nWidth, src.m_nHeight, "CZanPicture::Copy", &bits, &alpha)) {
    return false;
  }
  const size_t pixels = size_t(src.m_nWidth) * src.m_nHeight;
  std::memcpy(bits.get(), src.m_pBits.get(), pixels * 3);
  if (alpha) {
    std::memcpy(alpha.get(), src.m_pAlpha.get(), pixels);
  }
  AdoptPlanes(src.m_nWidth, src.m_nHeight, std::move(bits), std::move(alpha));
  m_nType = src.m_nType;
  return true;
}

uint8_t CZanPicture::AlphaGet(int32_t x, int32_t y) const {
  if (!IsInside(x, y)) {
    return 0;
  }
  // Inside a picture that has no alpha plane, pixels read as opaque; 0 is returned only outside or
  // where it is stored.
  return m_pAlpha ? GetAlphaRow(uint32_t(y))[x] : 255;
}

void CZanPicture::AlphaSet(int32_t x, int32_t y, uint8_t alpha) {
  // Does nothing without an alpha plane; one is not created here.
  if (IsInside(x, y) && m_pAlpha) {
    GetAlphaRow(uint32_t(y))[x] = alpha;
  }
}
