/*
 * Works on a texture's 32-bit ARGB pixels in system-side code: copying, blending, filling, testing
 * and masking rectangles. Operations on two textures go through ForEachPair, which clips with
 * CreateRects and locks the source and then the destination; those on one go through ForEachPixel,
 * which clips with CreateRect and takes one lock. The callers supply just the per-pixel rule and
 * their log texts. Rectangles here include their right and bottom edges, unlike the usual Windows
 * RECT, so a width is right - left + 1. GetPixel and SetPixel lock a single pixel themselves.
 */
#include "graphics/tex/ZanTex.h"

#include <algorithm>
#include <utility>

#include "foundation/log/ZanLogFile.h"
#include "graphics/frame/ZanDrawReport.h"
#include "graphics/tex/ZanTexLoaderSourceBase.h"
#include "graphics/tex/ZanTexLock.h"
#include "graphics/tex/ZanTexMgr.h"

ZAN_DEFINE_CLASS_NAME(CZanTex, "CZanTex")

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xff; }

// (d * (255 - w) + s * w) / 255 on red, green and blue; the alpha of d stays.
uint32_t Blend(uint32_t d, uint32_t s, uint32_t wr, uint32_t wg, uint32_t wb) {
  const auto mix = [&](int shift, uint32_t w) {
    return ((Channel(d, shift) * (255 - w) + Channel(s, shift) * w) / 255) << shift;
  };
  return (d & 0xff000000) | mix(16, wr) | mix(8, wg) | mix(0, wb);
}

}  // namespace

CZanTex::~CZanTex() {
  // This comes first, while the object is still whole; SetSource(nullptr) then releases the source
  // if the texture owns it.
  ZanDrawReport::ForgetTexts(this);
  SetSource(nullptr);
}

void CZanTex::SetSource(CZanTexLoaderSourceBase* source) {
  // Setting the same source again must do nothing: releasing it first could leave m_pSource
  // pointing at a freed object.
  if (m_pSource == source) {
    return;
  }
  // The flag is read for the old source, so m_nFlags must still describe that one when this is
  // called. Changing the flags first could release a borrowed source or leak an owned one.
  if (m_pSource != nullptr && (m_nFlags & kFlagSourceNotOwned) == 0) {
    m_pSource->Release();
  }
  m_pSource = source;
}

void CZanTex::LogFail(const char* text) const {
  // Without a manager or its log the failure goes unrecorded, and callers have just the return
  // value. The text is passed as an argument so that a percent sign in it is not taken as a
  // format.
  if (m_pMgr != nullptr && m_pMgr->m_pLog != nullptr) {
    m_pMgr->m_pLog->PrintfAndKeep("%s", text);
  }
}

// The float sizes are copies of the integer ones and must change with them. The flags are replaced
// as a whole, not merged, so a bit that should survive has to be passed in again.
void CZanTex::KeepSize(int width, int height, int format, uint32_t flags) {
  m_nXSize = width;
  m_nYSize = height;
  m_fXSize = static_cast<float>(width);
  m_fYSize = static_cast<float>(height);
  m_nFormat = format;
  m_nFlags = flags;
}

// Turns an optional rectangle into one inside the texture. Corners may come in either order: on a
// texture 100 wide, left 150 and right -5 become 0 and 99. A rectangle wholly outside fails
// instead of shrinking to nothing, and out is then left as it was.
bool CZanTex::CreateRect(const RECT* rect, RECT* out) {
  if (rect == nullptr) {
    *out = RECT{0, 0, m_nXSize - 1, m_nYSize - 1};
    return true;
  }
  RECT r{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
         std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
  if (r.left >= m_nXSize) {
    LogFail("CZanTex::CreateRect failed destRect.left >= GetXSizeInt()\n");
    return false;
  }
  if (r.top >= m_nYSize) {
    LogFail("CZanTex::CreateRect failed destRect.top >= GetYSizeInt()\n");
    return false;
  }
  if (r.right < 0) {
    LogFail("CZanTex::CreateRect failed destRect.right < 0\n");
    return false;
  }
  if (r.bottom < 0) {
    LogFail("CZanTex::CreateRect failed destRect.bottom < 0\n");
    return false;
  }
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, m_nXSize - 1);
  r.bottom = std::min<LONG>(r.bottom, m_nYSize - 1);
  *out = r;
  return true;
}

// Clips a copy against both textures and gives two rectangles of equal size, or fails with a log
// text when nothing overlaps. The outputs are written only on success. The source is cut to its
// own bounds first, and then whatever is lost at a destination edge is taken off the same side of
// the source.
bool CZanTex::CreateRects(CZanTex* src, const RECT* srcRect, int x, int y, RECT* srcOut,
                          RECT* dstOut) {
  const auto fail = [this](const char* text) {
    LogFail(text);
    return false;
  };
  if (src == nullptr) {
    return fail("CZanTex::CreateRects failed pSrcTex is null\n");
  }
  if (!src->Exists()) {
    return fail("CZanTex::CreateRects failed pSrcTex->Exists is false\n");
  }
  const int64_t sw = src->GetXSizeInt();
  const int64_t sh = src->GetYSizeInt();
  if (sw <= 0) {
    return fail("CZanTex::CreateRects failed pSrcTex->GetXSizeInt() <= 0\n");
  }
  if (sh <= 0) {
    return fail("CZanTex::CreateRects failed pSrcTex->GetYSizeInt() <= 0\n");
  }
  if (!Exists()) {
    return fail("CZanTex::CreateRects failed Exists is false\n");
  }
  const int64_t dw = m_nXSize;
  const int64_t dh = m_nYSize;
  if (dw <= 0) {
    return fail("CZanTex::CreateRects failed GetXSizeInt() <= 0\n");
  }
  if (dh <= 0) {
    return fail("CZanTex::CreateRects failed GetYSizeInt() <= 0\n");
  }
  // 64-bit throughout, so no far-off position can overflow.
  int64_t sl = 0, st = 0, sr = sw - 1, sb = sh - 1;
  if (srcRect != nullptr) {
    // Cutting the left or top here does not move the destination: a source rectangle starting at
    // -5 is read from 0, and that pixel still lands on x.
    sl = std::max<int64_t>(std::min(srcRect->left, srcRect->right), 0);
    st = std::max<int64_t>(std::min(srcRect->top, srcRect->bottom), 0);
    sr = std::min<int64_t>(std::max(srcRect->left, srcRect->right), sw - 1);
    sb = std::min<int64_t>(std::max(srcRect->top, srcRect->bottom), sh - 1);
  }
  // The destination takes its size from the clipped source, so the two match from here on and each
  // later cut must be made to both.
  int64_t dl = x, dt = y, dr = x + (sr - sl), db = y + (sb - st);
  if (db < 0) {
    return fail("CZanTex::CreateRects failed destRect.bottom < 0\n");
  }
  if (dr < 0) {
    return fail("CZanTex::CreateRects failed destRect.right < 0\n");
  }
  if (y >= dh) {
    return fail("CZanTex::CreateRects failed destRect.top >= GetYSizeInt()\n");
  }
  if (x >= dw) {
    return fail("CZanTex::CreateRects failed destRect.left >= GetXSizeInt()\n");
  }
  // With a source 64 wide, a destination 100 wide and x 80, dr is 143; 44 columns go, leaving
  // source 0..19 for destination 80..99.
  if (dr >= dw) {
    sr -= dr - (dw - 1);
    dr = dw - 1;
  }
  // Here dl is negative, so subtracting it moves the source start to the right: x -10 begins
  // reading at column 10 and writing at 0.
  if (dl < 0) {
    sl -= dl;
    dl = 0;
  }
  if (db >= dh) {
    sb -= db - (dh - 1);
    db = dh - 1;
  }
  if (dt < 0) {
    st -= dt;
    dt = 0;
  }
  // These last tests catch a source rectangle that lay wholly outside its texture, which the
  // clamping above leaves with its edges crossed or out of range.
  if (sb < 0) {
    return fail("CZanTex::CreateRects failed sourceRect.bottom < 0\n");
  }
  if (sr < 0) {
    return fail("CZanTex::CreateRects failed sourceRect.right < 0\n");
  }
  if (st >= sh) {
    return fail("CZanTex::CreateRects failed sourceRect.top >= pSrcTex->GetYSizeInt()\n");
  }
  if (sl >= sw) {
    return fail("CZanTex::CreateRects failed sourceRect.left >= pSrcTex->GetXSizeInt()\n");
  }
  *srcOut = RECT{static_cast<LONG>(sl), static_cast<LONG>(st), static_cast<LONG>(sr),
                 static_cast<LONG>(sb)};
  *dstOut = RECT{static_cast<LONG>(dl), static_cast<LONG>(dt), static_cast<LONG>(dr),
                 static_cast<LONG>(db)};
  return true;
}

// Runs op(source, destination) over the clipped area and stores the result in the destination. The
// destination is locked for reading as well as writing, because op is given its old value. True
// means that all pixels were handled.
template <class Op>
bool CZanTex::ForEachPair(CZanTex* src, const RECT* srcRect, int x, int y,
                          const PairTexts& texts, Op op) {
  RECT s{};
  RECT d{};
  if (!CreateRects(src, srcRect, x, y, &s, &d)) {
    LogFail(texts.clip);
    return false;
  }
  CZanTexLock srcLock;
  if (!src->LockRect(&srcLock, CZanTexLock::kModeRead, &s)) {
    LogFail(texts.srcLock);
    return false;
  }
  CZanTexLock dstLock;
  if (!LockRect(&dstLock, CZanTexLock::kModeReadWrite, &d)) {
    LogFail(texts.dstLock);
    // The source is already locked at this point and has to be given back before leaving.
    src->UnlockRect(&srcLock);
    return false;
  }
  const int width = d.right - d.left + 1;
  const int height = d.bottom - d.top + 1;
  // Rows are fetched one at a time through Row, counted from the top of the locked rectangle, so
  // no assumption is made about the distance between rows.
  for (int row = 0; row < height; ++row) {
    const uint32_t* from = srcLock.Row(row);
    uint32_t* to = dstLock.Row(row);
    for (int col = 0; col < width; ++col) {
      to[col] = op(from[col], to[col]);
    }
  }
  src->UnlockRect(&srcLock);
  UnlockRect(&dstLock);
  return true;
}

// Calls op on each pixel of the clipped area until it returns true, which ends the walk and is
// left in *found. The caller must set *found to false first, or no pixel is visited. The return
// value tells only whether the clip and the lock worked, not whether anything was found.
template <class Op>
bool CZanTex::ForEachPixel(const RECT* rect, int mode, const char* clipText, const char* lockText,
                           bool* found, Op op) {
  RECT r{};
  if (!CreateRect(rect, &r)) {
    LogFail(clipText);
    return false;
  }
  CZanTexLock lock;
  if (!LockRect(&lock, mode, &r)) {
    LogFail(lockText);
    return false;
  }
  const int width = r.right - r.left + 1;
  const int height = r.bottom - r.top + 1;
  for (int row = 0; row < height && !*found; ++row) {
    uint32_t* pixels = lock.Row(row);
    for (int col = 0; col < width && !*found; ++col) {
      *found = op(pixels[col]);
    }
  }
  UnlockRect(&lock);
  return true;
}

// Each result bit comes from the source where srcMask is set and from the destination where
// dstMask is set; a bit in both masks is ORed, and one in neither becomes 0. Masks 0x00ffffff and
// 0xff000000 copy the colour and keep the destination's alpha.
bool CZanTex::CopyRect(CZanTex* src, const RECT* srcRect, int x, int y, uint32_t srcMask,
                       uint32_t dstMask, bool maxAlpha) {
  const PairTexts texts{"CZanTex::CopyRect failed CreateRects failed\n",
                        "CZanTex::CopyRect failed source rect lock failed\n",
                        "CZanTex::CopyRect failed dest rect lock failed\n"};
  const bool plain = srcMask == 0xffffffff && dstMask == 0;
  return ForEachPair(src, srcRect, x, y, texts, [&](uint32_t s, uint32_t d) -> uint32_t {
    if (!maxAlpha) {
      return plain ? s : (s & srcMask) | (d & dstMask);
    }
    // The alphas are compared in place in the top byte, which gives the same order as shifting
    // them down. In this mode the masks' own alpha bits have no effect.
    const uint32_t alpha = std::max(s & 0xff000000, d & 0xff000000);
    if (plain) {
      return (s & 0x00ffffff) | alpha;
    }
    return (s & srcMask & 0x00ffffff) | (d & dstMask & 0x00ffffff) | alpha;
  });
}

bool CZanTex::BlitRect(CZanTex* src, const RECT* srcRect, int x, int y, uint32_t color) {
  // A colour of 0 draws nothing and counts as success, even when src is null.
  if (color == 0) {
    return true;
  }
  const PairTexts texts{"CZanTex::BlitRect failed CreateRects returned false\n",
                        "CZanTex::BlitRect failed source rect lock failed\n",
                        "CZanTex::BlitRect failed dest rect lock failed\n"};
  const bool srcAlpha = src != nullptr && src->HasAlpha();
  const bool dstAlpha = HasAlpha();
  const uint32_t fr = Channel(color, 16);
  const uint32_t fg = Channel(color, 8);
  const uint32_t fb = Channel(color, 0);
  // The alpha byte of color plays no part in the blend: 0x80ffffff is as full as 0xffffffff.
  const bool full = (color & 0x00ffffff) == 0x00ffffff;
  // Stays true only if the colour is full and each source pixel is solid; one translucent pixel
  // clears it for good.
  bool opaque = full;
  const bool blitted =
      ForEachPair(src, srcRect, x, y, texts, [&](uint32_t s, uint32_t d) -> uint32_t {
        const uint32_t a = Channel(s, 24);
        opaque = opaque && (!srcAlpha || a == 0xff);
        if (full) {
          if (srcAlpha) {
            return Blend(d, s, a, a, a);
          }
          // A source without alpha replaces the colour outright, and its top byte must not
          // overwrite an alpha channel that the destination uses.
          return dstAlpha ? (s & 0x00ffffff) | (d & 0xff000000) : s;
        }
        if (!srcAlpha) {
          return Blend(d, s, fr, fg, fb);
        }
        // Source alpha and tint multiply into one weight per channel: alpha 128 with a tint of 128
        // gives 64.
        return Blend(d, s, a * fr / 255, a * fg / 255, a * fb / 255);
      });
  // A picture copied whole over the texts printed here hides them.
  RECT from{};
  RECT covered{};
  // ForEachPair keeps its clipped rectangle to itself, so the same inputs are clipped once more to
  // find the area that was covered.
  if (blitted && opaque && CreateRects(src, srcRect, x, y, &from, &covered)) {
    ZanDrawReport::CoverTexts(this, covered);
  }
  return blitted;
}

// Keeps the larger alpha of the two pixels and leaves the destination's colour alone, so masks can
// be laid over one another in any order with the same result.
bool CZanTex::CombineMaskRect(CZanTex* src, const RECT* srcRect, int x, int y) {
  const PairTexts texts{"CZanTex::CombineMaskRect failed CreateRects returned false\n",
                        "CZanTex::CombineMaskRect failed source rect lock failed\n",
                        "CZanTex::CombineMaskRect failed dest rect lock failed\n"};
  return ForEachPair(src, srcRect, x, y, texts, [](uint32_t s, uint32_t d) -> uint32_t {
    return (d & 0xff000000) < (s & 0xff000000) ? (d & 0x00ffffff) | (s & 0xff000000) : d;
  });
}

// Replaces only the bits set in mask: a mask of 0xff000000 sets the alpha and keeps the colour.
bool CZanTex::FillRegion(uint32_t argb, uint32_t mask, const RECT* rect) {
  bool found = false;
  return ForEachPixel(rect, CZanTexLock::kModeReadWrite,
                      "CZanTex::FillRegion failed CreateRect failed\n",
                      "CZanTex::FillRegion failed LockRect failed\n", &found,
                      [&](uint32_t& pixel) {
                        pixel = (pixel & ~mask) | (argb & mask);
                        // Returning true would end the walk after this first pixel.
                        return false;
                      });
}

// The corners are inclusive and may come in any order, since CreateRect sorts them; a is the value
// and b the mask.
bool CZanTex::FillRegionXY(int x1, int y1, int x2, int y2, uint32_t a, uint32_t b) {
  const RECT rect{x1, y1, x2, y2};
  return FillRegion(a, b, &rect);
}

// True as soon as one pixel matches argb in the mask bits, not when all of them do. A failed clip
// or lock also gives false, since the result of ForEachPixel is not passed on. With a mask of 0
// the first pixel already matches.
bool CZanTex::CheckRect(uint32_t argb, uint32_t mask, const RECT* rect) {
  bool found = false;
  ForEachPixel(rect, CZanTexLock::kModeRead, "CZanTex::CheckRect failed CreateRect failed\n",
               "CZanTex::CheckRect failed LockRect failed\n", &found,
               [&](uint32_t& pixel) { return (pixel & mask) == (argb & mask); });
  return found;
}

// Sets the alpha to the plain average of red, green and blue, rounded down, and overwrites the old
// alpha: 0x00ff8040 gives 447 / 3 = 149 and becomes 0x95ff8040.
bool CZanTex::CreateMaskFromColors(const RECT* rect) {
  bool found = false;
  return ForEachPixel(rect, CZanTexLock::kModeReadWrite,
                      "CZanTex::CreateMaskFromColors failed CreateRect failed\n",
                      "CZanTex::CreateMaskFromColors failed LockRect failed\n", &found,
                      [](uint32_t& pixel) {
                        const uint32_t mean =
                            (Channel(pixel, 16) + Channel(pixel, 8) + Channel(pixel, 0)) / 3;
                        pixel = (pixel & 0x00ffffff) | (mean << 24);
                        return false;
                      });
}

// A failure returns 0, which is also a possible pixel value, so the result alone does not tell the
// two apart.
uint32_t CZanTex::GetPixel(int x, int y) {
  const char* text = x < 0              ? "CZanTex::GetPixel failed x < 0\n"
                     : x > m_nXSize     ? "CZanTex::GetPixel failed x > GetXSizeInt()\n"
                     : y < 0            ? "CZanTex::GetPixel failed y < 0\n"
                     : y > m_nYSize     ? "CZanTex::GetPixel failed y > GetYSizeInt()\n"
                                        : nullptr;
  if (text != nullptr) {
    LogFail(text);
    return 0;
  }
  CZanTexLock lock;
  // Equal corners make a rectangle of one pixel, as the edges are inclusive, and that pixel is
  // then the first of row 0 in the lock.
  const RECT one{x, y, x, y};
  if (!LockRect(&lock, CZanTexLock::kModeRead, &one)) {
    LogFail("CZanTex::GetPixel failed source rect lock failed\n");
    return 0;
  }
  const uint32_t pixel = *lock.Row(0);
  UnlockRect(&lock);
  return pixel;
}

bool CZanTex::SetPixel(int x, int y, uint32_t argb, uint32_t mask) {
  const char* text = x < 0              ? "CZanTex::SetPixel failed x < 0\n"
                     : x > m_nXSize     ? "CZanTex::SetPixel failed x > GetXSizeInt()\n"
                     : y < 0            ? "CZanTex::SetPixel failed y < 0\n"
                     : y > m_nYSize     ? "CZanTex::SetPixel failed y > GetYSizeInt()\n"
                                        : nullptr;
  if (text != nullptr) {
    LogFail(text);
    return false;
  }
  CZanTexLock lock;
  const RECT one{x, y, x, y};
  // The old pixel is needed for the bits outside mask, so a write-only lock would not do.
  if (!LockRect(&lock, CZanTexLock::kModeReadWrite, &one)) {
    LogFail("CZanTex::SetPixel failed dest rect lock failed\n");
    return false;
  }
  uint32_t* pixel = lock.Row(0);
  *pixel = (*pixel & ~mask) | (argb & mask);
  UnlockRect(&lock);
  return true;
}
