/*
 * Prints styled text into a texture by gathering a style and an optional outline into one
 * parameter block for the layered renderer. DrawTextToTexture copies the style into a text info
 * and hands it to DrawTextInfoToTexture, which checks the input, fills the block and renders.
 * After a successful draw, and only while the draw report is active, the text is also measured so
 * that the report gets its box and the room it needs.
 */
#include "graphics/text/ZanTextUtils.h"

#include "graphics/frame/ZanDrawReport.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/text/TextStyle.h"
#include "graphics/text/ZanTextRender.h"

void CZanTextUtilsTextInfo::SetFromStyle(const TextStyle& style) {
  // The style's name may fill its whole array without a terminator. The copy is one byte longer
  // and starts as zeros, so it ends in a zero even then.
  char name[sizeof style.szFontName + 1] = {};
  for (size_t i = 0; i < sizeof style.szFontName && style.szFontName[i] != 0; ++i) {
    name[i] = style.szFontName[i];
  }
  m_sFontName.SetUtf8(name);
  m_nSizeX = style.nSizeX;
  m_nSizeY = style.nSizeY;
  m_dwColor = style.dwColor;
  m_nOpacity = style.nOpacity;
  m_nShadowX = style.nShadowX;
  m_nShadowY = style.nShadowY;
  m_dwShadowColor = style.dwShadowColor;
  m_nShadowOpacity = style.nShadowOpacity;
  m_nFlags = style.nFlags;
  m_nLineSpacing = style.nLineSpacing;
  m_nCharSpacing = style.nCharSpacing;
}

namespace {

// Tells the draw report the text's box and the room the text needs in it.
void ReportText(const CZanTextUtilsTextInfo& info, const char* text, const ZanTextRect& rect,
                const CZanTex* texture) {
  // Measuring needs the global text object. Without it nothing is reported, but the text is
  // already drawn.
  if (g_pZanText == nullptr) {
    return;
  }
  char font[256];
  info.m_sFontName.GetUtf8(font, sizeof font);
  // Measure takes the four edges by address, so it works on a copy and the report still gets the
  // original box.
  RECT needed{rect.left, rect.top, rect.right, rect.bottom};
  if (!g_pZanText->Measure(text, &needed.left, &needed.top, &needed.right, &needed.bottom, font,
                           info.m_nSizeX, info.m_nSizeY, info.m_dwColor,
                           static_cast<uint32_t>(info.m_nOpacity), info.m_nShadowX,
                           info.m_nShadowY, info.m_dwShadowColor,
                           static_cast<uint32_t>(info.m_nShadowOpacity), info.m_nLineSpacing,
                           info.m_nFlags | CZanText::kMeasure, info.m_nCharSpacing)) {
    return;
  }
  ZanDrawReport::NoteText(texture, RECT{rect.left, rect.top, rect.right, rect.bottom}, needed,
                          text);
}

}  // namespace

bool CZanTextUtils::DrawTextToTexture(const char* text, const ZanTextRect& rect, CZanTex* texture,
                                      const TextStyle& style, const ZanTextOutlineEffect* effect) {
  // The info keeps its defaults for combine and the weights, so on this path only the effect can
  // ask for combining.
  CZanTextUtilsTextInfo info;
  info.SetFromStyle(style);
  return texture != nullptr && DrawTextInfoToTexture(&info, effect, text, rect, texture);
}

bool CZanTextUtils::DrawTextInfoToTexture(const CZanTextUtilsTextInfo* info,
                                          const ZanTextOutlineEffect* effect, const char* text,
                                          const ZanTextRect& rect, CZanTex* texture) {
  if (text == nullptr || text[0] == 0 || info == nullptr || texture == nullptr ||
      texture->GetXSizeInt() <= 0 || texture->GetYSizeInt() <= 0) {
    return false;
  }
  ZanTextRenderParams p;
  // Either side can ask for combining; a null effect leaves the choice to the info.
  const bool combine = info->m_bCombine || (effect != nullptr && effect->m_bCombine);
  p.m_nMode = combine ? ZanTextRenderParams::kModeCombine : ZanTextRenderParams::kModeNormal;
  if (effect != nullptr) {
    p.m_bOutline = true;
    p.m_dOutlineWidth = effect->m_dWidth;
    p.m_dwOutlineColor = effect->m_dwColor;
    p.m_nOutlineOpacity = effect->m_nOpacity;
    p.m_nOutlineWeight = effect->m_nWeight;
    p.m_nOutlineFactor = effect->m_nFactor;
    p.m_bOutlineDilate = effect->m_bDilate;
    p.m_bOutlineAroundShadow = effect->m_bAroundShadow;
  }
  p.m_sFontName = info->m_sFontName;
  p.m_nSizeX = info->m_nSizeX;
  p.m_nSizeY = info->m_nSizeY;
  p.m_dwColor = info->m_dwColor;
  // The opacities are expected within 0..255, since the cast keeps only the low eight bits: 255
  // stays 255, but 256 would become 0.
  p.m_nOpacity = static_cast<uint8_t>(info->m_nOpacity);
  p.m_nTextWeight = info->m_nTextWeight;
  p.m_nShadowX = info->m_nShadowX;
  p.m_nShadowY = info->m_nShadowY;
  p.m_dwShadowColor = info->m_dwShadowColor;
  p.m_nShadowOpacity = static_cast<uint8_t>(info->m_nShadowOpacity);
  p.m_nShadowWeight = info->m_nShadowWeight;
  p.m_nFlags = info->m_nFlags;
  p.m_nLineSpacing = info->m_nLineSpacing;
  p.m_nCharSpacing = info->m_nCharSpacing;
  p.m_nLeft = rect.left;
  p.m_nTop = rect.top;
  p.m_nRight = rect.right;
  p.m_nBottom = rect.bottom;
  p.m_bUseRect = true;
  const bool drawn = ZanTextRenderToTexture(text, texture, &p);
  if (drawn && ZanDrawReport::Active()) {
    ReportText(*info, text, rect, texture);
  }
  return drawn;
}
