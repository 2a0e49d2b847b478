/*
 * Builds number sprites and lays their glyphs out. Build makes sure both logics exist, chooses the
 * image set, lists the parent with the dynamic manager and adds a fixed number of hidden children.
 * Refresh then deals the characters of the text out to those children in list order. RunParent
 * repeats the Refresh on every run, so a changed value, flag or position shows without a further
 * call. Text longer than the child list is cut off at the end.
 */
#include "presentation/number/SpriteNumBase.h"

#include <algorithm>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "presentation/format/NumberFormat.h"

namespace {

// A padding blank is drawn with frame 0, so it counts as a leading zero.
bool IsGlyphZero(char c) { return c == '0' || c == ' '; }

void SetHidden(CVisual* visual, bool hidden) {
  visual->m_dwVisualFlags = hidden ? (visual->m_dwVisualFlags | CVisual::kHidden)
                                   : (visual->m_dwVisualFlags & ~CVisual::kHidden);
}

}  // namespace

CLogic* EnsureNumberLogic(const char* name, KelLogicFn function) {
  CLogicMgr* logics = g_ZanKel.m_pLogicMgr;
  if (logics == nullptr) {
    return nullptr;
  }
  // Looking first avoids registering the same name again for each new number.
  CLogic* found = logics->Find(name);
  return found != nullptr ? found : logics->Register(function, name, 0);
}

int32_t CSpriteNumBase::WithCurrencyGlyph(int32_t flags) {
  if ((flags & kCurrency) == 0) {
    return flags;
  }
  return flags | (g_NumberFormat.bCurrencySymbolAtEnd ? kSuffix : kPrefix);
}

bool CSpriteNumBase::Build(const char* setName, int32_t x, int32_t y, int32_t layer,
                           int32_t children, const LogicNames& logics) {
  if (EnsureNumberLogic(logics.parent, logics.parentFn) == nullptr ||
      EnsureNumberLogic(logics.digit, logics.digitFn) == nullptr ||
      g_ZanKel.m_pDynamicMgr == nullptr) {
    return false;
  }
  if (SetImageSetByNameFirst(setName) == nullptr) {
    return false;
  }
  CLogic* parentLogic = KelFindByName(logics.parent, g_ZanKel.m_pLogicMgr);
  if (parentLogic == nullptr || !Init(x, y, layer, parentLogic)) {
    return false;
  }
  // Once listed, the number has to be removed through the dynamic manager. m_bListed tells Discard
  // so if adding a child fails below.
  g_ZanKel.m_pDynamicMgr->InsertDynamic(this, true);
  m_bListed = true;
  CLogic* digitLogic = KelFindByName(logics.digit, g_ZanKel.m_pLogicMgr);
  // Children start hidden, and Refresh shows those that the text needs.
  const uint32_t childFlags =
      kHidden | ((m_nFlags & kDigitsClipped) != 0 ? uint32_t{kClipToBackFrame} : 0u);
  for (int32_t i = 0; i < children; ++i) {
    CSprite* child = AddChild(x, y, layer, digitLogic);
    if (child == nullptr) {
      return false;
    }
    child->m_dwVisualFlags |= childFlags;
    child->SetDrawRole(ZanDrawRole::Glyph);
  }
  Refresh();
  return true;
}

void CSpriteNumBase::Discard(CSpriteNumBase* number) {
  if (number->m_bListed && g_ZanKel.m_pDynamicMgr != nullptr) {
    g_ZanKel.m_pDynamicMgr->DeleteDynamic(number);
  } else {
    delete number;
  }
}

std::string CSpriteNumBase::Text(bool* zero) const {
  std::string text = ValueText(zero);
  // 'S' and 'P' are markers that GlyphFrame maps to the suffix and prefix frames, not letters to
  // be read.
  if ((m_nFlags & kSuffix) != 0) {
    text += 'S';
  }
  if ((m_nFlags & kPrefix) != 0) {
    text.insert(text.begin(), 'P');
  }
  return text;
}

// Returns -1 for a character that has no frame, such as '-'.
int32_t CSpriteNumBase::GlyphFrame(char c) const {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  switch (c) {
    case ' ':
      return 0;
    case ',':
    case ':':
      return m_nSeparatorFrame;
    case 'S':
      return m_nSuffixFrame;
    case 'P':
      return m_nPrefixFrame;
    default:
      return -1;
  }
}

int32_t CSpriteNumBase::GlyphWidth(char c) const {
  if (m_pImageSet == nullptr || m_pImageSet->GetImage(0) == nullptr) {
    return 0;
  }
  const int32_t frame = GlyphFrame(c);
  CImage* image = frame >= 0 ? m_pImageSet->GetImage(frame) : nullptr;
  if (image == nullptr) {
    // A character without an image takes the width of the set's lowest image, so it still fills a
    // place in the row.
    image = m_pImageSet->GetImage(m_pImageSet->m_nMinIndex);
  }
  return (image != nullptr ? image->m_nWidth : 0) + m_nSpacing;
}

void CSpriteNumBase::PlaceGlyph(CSprite* child, char c, int32_t x, bool hiddenZero) {
  child->m_nX = x;
  child->m_nY = m_nY;
  child->m_nLayer = m_nLayer;
  child->m_fScaleX = m_fScaleX;
  child->m_fScaleY = m_fScaleY;
  const int32_t frame = GlyphFrame(c);
  // Position and scale are already set, but the child keeps the hidden flag that Refresh gave it.
  if (frame < 0) {
    return;
  }
  child->SetImageSet(m_pImageSet, frame);
  SetHidden(child, hiddenZero || (m_nFlags & kAllHidden) != 0);
}

void CSpriteNumBase::Refresh() {
  // Hides all children first, so those left over from a longer earlier text do not stay visible.
  for (auto* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    SetHidden(static_cast<CSprite*>(elem->GetObject()), true);
  }
  bool zero = false;
  const std::string text = Text(&zero);
  if (text.empty()) {
    return;
  }
  int64_t total = 0;
  for (char c : text) {
    total += GlyphWidth(c);
  }
  const int32_t first = GlyphWidth(text[0]);
  int64_t x = m_nX;
  // x is the middle of the first glyph. With m_nX 100 and three glyphs 10 wide, centring gives 100
  // + 5 - 15 = 90, so the glyphs sit at 90, 100 and 110. Right alignment gives 75, 85 and 95,
  // ending at 100. Centring wins when both flags are set.
  if ((m_nFlags & kCentred) != 0) {
    x += first / 2 - total / 2;
  } else if ((m_nFlags & kRightAligned) != 0) {
    x += first / 2 - total;
  }
  // Leading zeros are hidden unless padding is on or the value is 0. A 5 padded to width 3 is two
  // blanks and a 5, drawn as 005; without the flag, "05:30" shows as 5:30.
  const bool keepZeros = (m_nFlags & kZeroPadded) != 0 || zero;
  bool onlyZeros = true;
  size_t i = 0;
  for (auto* elem = m_List.GetHeadElem(); elem != nullptr && i < text.size();
       elem = elem->GetNext(), ++i) {
    onlyZeros = onlyZeros && IsGlyphZero(text[i]);
    PlaceGlyph(static_cast<CSprite*>(elem->GetObject()), text[i], static_cast<int32_t>(x),
               onlyZeros && !keepZeros);
    if (i + 1 < text.size()) {
      // Steps from middle to middle, half of each width: neighbours 10 and 6 wide lie 8 apart.
      x += (GlyphWidth(text[i]) + GlyphWidth(text[i + 1])) / 2;
    }
  }
  // PlaceGlyph may have unhidden children, so a hidden parent hides them again.
  if (IsHidden()) {
    for (auto* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
      SetHidden(static_cast<CSprite*>(elem->GetObject()), true);
    }
  }
}

void CSpriteNumBase::SetDigitAlpha(int32_t transparency) {
  for (auto* elem = m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    auto* child = static_cast<CSprite*>(elem->GetObject());
    child->m_dwVisualFlags |= kTransparent;
    // Clamped before narrowing, since 256 would otherwise wrap to 0 and turn opaque.
    child->m_nTransparency = static_cast<uint8_t>(std::clamp(transparency, 0, 255));
  }
}

int CSpriteNumBase::RunParent(CDynamic* dynamic) {
  auto* number = static_cast<CSpriteNumBase*>(dynamic);
  CLogic* logic = number->m_pLogic;
  // The first run moves the state from 0 to 15 and refreshes in the same call; in any other state
  // nothing is done.
  if (logic->m_nState == 0) {
    logic->m_nState = kRunningState;
    number->m_nFlags |= kStarted;
  }
  if (logic->m_nState == kRunningState) {
    number->Refresh();
    number->RunChildLogics();
  }
  return 1;
}
