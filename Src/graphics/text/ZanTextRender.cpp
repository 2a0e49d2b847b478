#include "graphics/text/ZanTextRender.h"

#include <algorithm>

#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanLocalizedString.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageRGBA32Video.h"
#include "graphics/image/ZanMask.h"
#include "graphics/image/ZanMaskOutline.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextComposite.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLock.h"

CZanRez* g_pZanRez = nullptr;

namespace {

bool Usable(CZanImageBase* target, CZanText* text, const char* textOrId,
            const ZanTextRenderParams* params, bool lookUpById, CZanRez* rez, CZanInfo* info) {
  return target != nullptr && target->IsValid() && target->GetBitsPerPixel() == 32 &&
         text != nullptr && params != nullptr && textOrId != nullptr && textOrId[0] != 0 &&
         params->m_nMode >= 1 && target->GetWidth() >= 1 && target->GetHeight() >= 1 &&
         (!lookUpById || (rez != nullptr && info != nullptr));
}

// Draws the text's coverage (or, for the shadow, the shadow's) into an 8-bit mask.
bool DrawMask(CZanText* text, CZanImageBase* mask, const char* utf8, const char* font,
              const ZanTextRenderParams& p, const int32_t rect[4], bool shadow) {
  int32_t left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
  return text->Draw(utf8, nullptr, mask, nullptr, &left, &top, &right, &bottom, font, p.m_nSizeX,
                    p.m_nSizeY, shadow ? 0 : 0xffffff, shadow ? 0 : 255, shadow ? p.m_nShadowX : 0,
                    shadow ? p.m_nShadowY : 0, shadow ? p.m_dwShadowColor : 0,
                    shadow ? p.m_nShadowOpacity : 0, p.m_nLineSpacing, p.m_nFlags,
                    p.m_nCharSpacing);
}

// The outline around the text, or around text and shadow, into o.
void DrawOutline(const ZanTextRenderParams& p, CZanImageGray8Generic& t, CZanImageGray8Generic& s,
                 CZanImageGray8Generic& a, CZanImageGray8Generic& o) {
  if (p.m_bOutlineAroundShadow) {
    std::transform(t.m_pBuffer.get(), t.m_pBuffer.get() + t.m_nPixelCount, s.m_pBuffer.get(),
                   a.m_pBuffer.get(), [](uint8_t x, uint8_t y) { return std::max(x, y); });
  } else {
    ZanMaskCopy(&a, &t);
  }
  ZanMaskOutline(&o, &a, p.m_dOutlineWidth, p.m_nOutlineFactor, p.m_bOutlineDilate);
}

// The part of the target the layers are drawn and composited in: the clip rectangle where the
// text is clipped to it and a pixel without coverage keeps its colour (the plain mode without an
// outline, whose reach and grid depend on the whole picture), else the whole target.
struct Window {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

Window WindowOf(const ZanTextRenderParams& p, int32_t width, int32_t height) {
  const Window whole{0, 0, width, height};
  if (p.m_nMode != ZanTextRenderParams::kModeNormal || !p.m_bUseRect || p.m_bOutline ||
      (p.m_nFlags & CZanText::kClip) == 0) {
    return whole;
  }
  // The clip is inclusive on every edge, whichever way round the rectangle is given.
  const int32_t left = std::max(std::min(p.m_nLeft, p.m_nRight), 0);
  const int32_t top = std::max(std::min(p.m_nTop, p.m_nBottom), 0);
  const int32_t right = std::min(std::max(p.m_nLeft, p.m_nRight), width - 1);
  const int32_t bottom = std::min(std::max(p.m_nTop, p.m_nBottom), height - 1);
  if (left > right || top > bottom) {
    return whole;
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// The layers composited onto the window's pixels, origin its top-left pixel, rows pitch pixels
// apart.
void Composite(const ZanTextRenderParams& p, const Window& w, const CZanImageGray8Generic& t,
               const CZanImageGray8Generic& s, const CZanImageGray8Generic& o, uint32_t* origin,
               size_t pitch) {
  for (int32_t y = 0; y < w.height; ++y) {
    uint32_t* row = origin + static_cast<size_t>(y) * pitch;
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w.width);
    const uint8_t* tRow = t.m_pBuffer.get() + at;
    const uint8_t* sRow = s.m_pBuffer.get() + at;
    const uint8_t* oRow = o.m_pBuffer.get() + at;
    for (int32_t x = 0; x < w.width; ++x) {
      if (!ZanTextCompositeKeeps(p, tRow[x], sRow[x], oRow[x])) {
        row[x] = ZanTextCompositePixel(p, row[x], tRow[x], sRow[x], oRow[x]);
      }
    }
  }
}

// Draws the layers, then hands the window and a compositing step to paint(window, composite),
// which opens the target's pixels, runs composite(origin, pitch) on them and answers whether it
// could.
template <class Paint>
bool Render(CZanText* text, CZanImageBase* target, const char* textOrId, CZanRez* rez,
            CZanInfo* info, const ZanTextRenderParams* params, bool lookUpById, Paint paint) {
  if (!Usable(target, text, textOrId, params, lookUpById, rez, info)) {
    return false;
  }
  const char* utf8 = textOrId;
  if (lookUpById) {
    utf8 = info->GetRecordString("id", "text", textOrId, "val", nullptr);
    if (utf8 == nullptr || utf8[0] == 0) {
      return false;
    }
  }
  const ZanTextRenderParams& p = *params;
  const Window w = WindowOf(p, target->GetWidth(), target->GetHeight());
  CZanImageGray8Generic t(w.width, w.height);
  CZanImageGray8Generic s(w.width, w.height);
  if (!t.IsValid() || !s.IsValid()) {
    return false;
  }
  // The rectangle as the window sees it: a window of its own starts at or past its smaller edges,
  // so the shift cannot overflow.
  const int32_t rect[4] = {p.m_bUseRect ? p.m_nLeft - w.left : 0,
                           p.m_bUseRect ? p.m_nTop - w.top : 0,
                           p.m_bUseRect ? p.m_nRight - w.left : w.width - 1,
                           p.m_bUseRect ? p.m_nBottom - w.top : w.height - 1};
  char font[256];
  p.m_sFontName.GetUtf8(font, sizeof font);
  if (!DrawMask(text, &t, utf8, font, p, rect, false)) {
    return false;
  }
  if ((p.m_nShadowX != 0 || p.m_nShadowY != 0) && !DrawMask(text, &s, utf8, font, p, rect, true)) {
    return false;
  }
  CZanImageGray8Generic a(w.width, w.height);
  CZanImageGray8Generic o(w.width, w.height);
  if (!a.IsValid() || !o.IsValid()) {
    return false;
  }
  if (p.m_bOutline) {
    DrawOutline(p, t, s, a, o);
  }
  if (p.m_nMode > ZanTextRenderParams::kModeNoTrans) {
    return false;
  }
  return paint(w, [&](uint32_t* origin, size_t pitch) { Composite(p, w, t, s, o, origin, pitch); });
}

}  // namespace

bool ZanTextRender(CZanText* text, CZanImageBase* target, const char* textOrId, CZanRez* rez,
                   CZanInfo* info, const ZanTextRenderParams* params, bool lookUpById) {
  return Render(text, target, textOrId, rez, info, params, lookUpById,
                [target](const Window& w, const auto& composite) {
                  auto* bits = static_cast<uint32_t*>(target->GetBits());
                  const auto pitch = static_cast<size_t>(target->GetPitch());
                  if (bits != nullptr) {
                    composite(bits + static_cast<size_t>(w.top) * pitch +
                                  static_cast<size_t>(w.left),
                              pitch);
                  }
                  target->Unlock();
                  return bits != nullptr;
                });
}

// Only the window is locked: a lock makes the texture upload what it covers again, and keeps an
// opaque texture opaque over all of it, so a field's redraw costs its own size, not the pane's.
bool ZanTextRenderToTexture(const char* text, CZanTex* texture, const ZanTextRenderParams* params) {
  CZanImageRGBA32Video view(texture);
  return Render(g_pZanText, &view, text, g_pZanRez, g_pStringTableInfo, params, false,
                [texture](const Window& w, const auto& composite) {
                  const RECT area{w.left, w.top, w.left + w.width - 1, w.top + w.height - 1};
                  CZanTexLock lock;
                  if (!texture->LockRect(&lock, CZanTexLock::kModeReadWrite, &area)) {
                    return false;
                  }
                  composite(lock.m_pBits, static_cast<size_t>(lock.m_nPitch / 4));
                  return texture->UnlockRect(&lock);
                });
}
