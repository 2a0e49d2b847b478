/*
 * Prints styled text onto the background page or into an image's texture, and copies picture
 * frames within image sets. The text functions check their target and pass it to
 * CZanTextUtils::DrawTextToTexture; the fitted variant first lets FittedStyle shrink the size by
 * repeated measuring. ResetImageFrame looks up a set by name and leaves the index checks to
 * CopyImageFrame. The drawing changes the images themselves, so whoever shares such an image sees
 * the result.
 */
#include "presentation/util/ShellImages.h"

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "graphics/text/TextStyle.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextUtils.h"

namespace {

constexpr int32_t kSmallestFittedSize = 600;
constexpr int32_t kFitStep = 50;
constexpr int32_t kRowIconX = 488;

ZanTextRect TextRectOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

bool HasText(const char* text) { return text != nullptr && text[0] != 0; }

// The text's measured box lies inside the rectangle, edges included.
bool Fits(const TextStyle& style, const char* text, const RECT& rect) {
  // With no text renderer, or when measuring fails below, the text counts as fitting, so
  // FittedStyle stops shrinking instead of going down to the smallest size for nothing.
  if (g_pZanText == nullptr) {
    return true;
  }
  // Measure writes its result through these pointers, so it gets copies and rect stays intact for
  // the comparison.
  int32_t left = rect.left;
  int32_t top = rect.top;
  int32_t right = rect.right;
  int32_t bottom = rect.bottom;
  if (!g_pZanText->Measure(text, &left, &top, &right, &bottom, style.szFontName, style.nSizeX,
                           style.nSizeY, style.dwColor, static_cast<uint32_t>(style.nOpacity),
                           style.nShadowX, style.nShadowY, style.dwShadowColor,
                           static_cast<uint32_t>(style.nShadowOpacity), style.nLineSpacing,
                           style.nFlags | CZanText::kMeasure, style.nCharSpacing)) {
    return true;
  }
  return left >= rect.left && top >= rect.top && right <= rect.right && bottom <= rect.bottom;
}

// Negative indexes are turned away before the lookup; one past the end shows as a null image.
bool InSet(CImageSet* set, int32_t index) {
  return set != nullptr && index >= 0 && set->GetImage(index) != nullptr;
}

}  // namespace

bool DrawTextOnScreen(const TextStyle& style, const char* text, const RECT& rect) {
  // The validity test must come first, since the page manager is dereferenced right after it.
  if (!HasText(text) || !g_ZanKel.IsValid() || !g_ZanKel.m_pPageMgr->m_pPage2) {
    return false;
  }
  return CZanTextUtils::DrawTextToTexture(text, TextRectOf(rect),
                                          g_ZanKel.m_pPageMgr->m_pPage2->m_pTex, style, nullptr);
}

bool DrawTextOnImage(const TextStyle& style, const char* text, CImage* image, const RECT& rect) {
  if (!HasText(text) || image == nullptr || image->m_pTex == nullptr) {
    return false;
  }
  return CZanTextUtils::DrawTextToTexture(text, TextRectOf(rect), image->m_pTex, style, nullptr);
}

TextStyle FittedStyle(const TextStyle& style, const char* text, const RECT& rect) {
  TextStyle fitted = style;
  // At 600 or below the loop ends whether or not the text fits, so the result may still overflow
  // the rectangle.
  while (HasText(text) && fitted.nSizeY > kSmallestFittedSize && !Fits(fitted, text, rect)) {
    const int32_t size = fitted.nSizeY - kFitStep;
    if (fitted.nSizeX > 0) {
      // Worked out before nSizeY changes, as it needs the old height: 350 by 700 becomes 350 * 650
      // / 700 = 325 by 650. The 64-bit product cannot overflow, and a width size of 0 is left
      // alone.
      fitted.nSizeX = static_cast<int32_t>(int64_t{fitted.nSizeX} * size / fitted.nSizeY);
    }
    fitted.nSizeY = size;
  }
  return fitted;
}

bool DrawTextOnImageFitted(const RECT& rect, const TextStyle& style, CImage* image,
                           const char* text) {
  return DrawTextOnImage(FittedStyle(style, text, rect), text, image, rect);
}

CImage* ResetImageFrame(const char* setName, int32_t index) {
  CImageMgr* images = g_ZanKel.m_pImageMgr;
  CImageSet* set = images != nullptr && setName != nullptr ? images->FindImageSet(setName)
                                                           : nullptr;
  // A missing manager, name or set arrives here as a null set, which CopyImageFrame answers with
  // null.
  return CopyImageFrame(0, set, index);
}

CImage* CopyImageFrame(int32_t sourceIndex, CImageSet* set, int32_t destIndex) {
  if (!InSet(set, sourceIndex) || !InSet(set, destIndex)) {
    return nullptr;
  }
  CImage* dest = set->GetImage(destIndex);
  return dest->CopyFrom(set->GetImage(sourceIndex)) ? dest : nullptr;
}

bool DrawRowIcon(CImage* source, int32_t y, CImage* dest) {
  return dest != nullptr && dest->BlitFrom(source, kRowIconX, y);
}
