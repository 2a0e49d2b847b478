/*
 * Lays text out with a game info file's fonts and blends it onto a canvas. Init has to come first,
 * since it fills the font list that drawing and measuring use. Draw goes through a scratch
 * picture, while Width and Fits measure and touch no canvas.
 */
#include "ContentText.h"

#include <algorithm>

#include "ContentCanvas.h"
#include "graphics/picture/ZanPicture.h"

bool ContentText::Init(const std::string& gameZnf, std::string* error) {
  std::string text;
  if (!ZanReadWholeFile(gameZnf.c_str(), text) ||
      !m_Info.ParseText(text.data(), static_cast<int32_t>(text.size()), nullptr)) {
    *error = "cannot read the fonts of " + gameZnf;
    return false;
  }
  if (!m_Text.Init(&m_Info, nullptr, CZanText::kSystemFontsFolder) || m_Text.GetFonts().empty()) {
    *error = "no font of " + gameZnf + " loads";
    return false;
  }
  return true;
}

void ContentText::Draw(ContentCanvas& canvas, const std::string& text, const char* font,
                       int32_t px, uint32_t colour, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, uint32_t flags) {
  // The text is drawn in white here first, so a pixel's brightness tells how far a glyph covers
  // it.
  CZanPicture scratch;
  if (!scratch.Create(static_cast<uint32_t>(canvas.Width()), static_cast<uint32_t>(canvas.Height()),
                      CZanPicture::kBpp, CZanPicture::kTypePng)) {
    return;
  }
  // The text call gets copies of the box by pointer, as the loop below still needs the caller's
  // edges.
  int32_t l = left, t = top, r = right, b = bottom;
  m_Text.Draw(text.c_str(), &scratch, nullptr, nullptr, &l, &t, &r, &b, font, px * 64, px * 64,
              0xFFFFFF, 255, 0, 0, 0, 0, 0, flags, 0);
  const int32_t height = canvas.Height();
  for (int32_t y = std::max(top, 0); y <= std::min(bottom, height - 1); ++y) {
    for (int32_t x = std::max(left, 0); x <= std::min(right, canvas.Width() - 1); ++x) {
      // The scratch rows count from the bottom: with a height of 100, canvas row 0 is read from
      // row 99.
      const ZanRgbQuad p = scratch.GetPixelColor(x, height - 1 - y, false);
      const uint8_t cover = std::max({p.rgbRed, p.rgbGreen, p.rgbBlue});
      if (cover != 0) {
        canvas.Blend(x, y, 0xFF000000u | colour, static_cast<float>(cover) / 255.0f);
      }
    }
  }
}

int32_t ContentText::Width(const std::string& text, const char* font, int32_t px) {
  int32_t l = 0, t = 0, r = 4095, b = 4095;
  if (!m_Text.Measure(text.c_str(), &l, &t, &r, &b, font, px * 64, px * 64, 0xFFFFFF, 255, 0, 0,
                      0, 0, 0, CZanText::kMeasure | CZanText::kNoWrap | CZanText::kLeft |
                      CZanText::kTop, 0)) {
    return 0;
  }
  // Both edges belong to the box, so l = 0 and r = 9 make 10 pixels.
  return r - l + 1;
}

bool ContentText::Fits(const std::string& text, const char* font, int32_t px, int32_t left,
                       int32_t top, int32_t right, int32_t bottom) {
  // The bottom is opened to 4095 so that wrapped text can measure taller than the box and be
  // caught by the comparison below.
  int32_t l = left, t = top, r = right, b = 4095;
  if (!m_Text.Measure(text.c_str(), &l, &t, &r, &b, font, px * 64, px * 64, 0xFFFFFF, 255, 0, 0,
                      0, 0, 0, CZanText::kMeasure | CZanText::kLeft | CZanText::kTop, 0)) {
    return false;
  }
  return r <= right && b <= bottom;
}
