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

}  // namespace

bool ZanTextRender(CZanText* text, CZanImageBase* target, const char* textOrId, CZanRez* rez,
                   CZanInfo* info, const ZanTextRenderParams* params, bool lookUpById) {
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
  const int32_t width = target->GetWidth();
  const int32_t height = target->GetHeight();
  CZanImageGray8Generic t(width, height);
  CZanImageGray8Generic s(width, height);
  if (!t.IsValid() || !s.IsValid()) {
    return false;
  }
  const int32_t rect[4] = {p.m_bUseRect ? p.m_nLeft : 0, p.m_bUseRect ? p.m_nTop : 0,
                           p.m_bUseRect ? p.m_nRight : width - 1,
                           p.m_bUseRect ? p.m_nBottom : height - 1};
  char font[256];
  p.m_sFontName.GetUtf8(font, sizeof font);
  if (!DrawMask(text, &t, utf8, font, p, rect, false)) {
    return false;
  }
  if ((p.m_nShadowX != 0 || p.m_nShadowY != 0) && !DrawMask(text, &s, utf8, font, p, rect, true)) {
    return false;
  }
  CZanImageGray8Generic a(width, height);
  CZanImageGray8Generic o(width, height);
  if (!a.IsValid() || !o.IsValid()) {
    return false;
  }
  if (p.m_bOutline) {
    DrawOutline(p, t, s, a, o);
  }
  auto* bits = static_cast<uint32_t*>(target->GetBits());
  const int32_t pitch = target->GetPitch();
  const bool known = p.m_nMode <= ZanTextRenderParams::kModeNoTrans;
  if (bits != nullptr && known) {
    for (int32_t y = 0; y < height; ++y) {
      uint32_t* row = bits + static_cast<size_t>(y) * static_cast<size_t>(pitch);
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width);
      for (int32_t x = 0; x < width; ++x) {
        const size_t i = at + static_cast<size_t>(x);
        row[x] = ZanTextCompositePixel(p, row[x], t.m_pBuffer[i], s.m_pBuffer[i], o.m_pBuffer[i]);
      }
    }
  }
  target->Unlock();
  return bits != nullptr && known;
}

bool ZanTextRenderToTexture(const char* text, CZanTex* texture, const ZanTextRenderParams* params) {
  CZanImageRGBA32Video view(texture);
  return ZanTextRender(g_pZanText, &view, text, g_pZanRez, g_pStringTableInfo, params, false);
}
