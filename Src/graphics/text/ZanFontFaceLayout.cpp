/*
 * Places and measures a line of codes without drawing it. Layout and MeasureLine both set the
 * character size and then run WalkGlyphs, which keeps the pen and passes each glyph's metrics to
 * their callback; Layout stores a pen and a box per code, while MeasureLine widens one box over
 * the line. Metrics come through LoadMetrics, from the cache when one is set. Pens and metrics are
 * 26.6 values, boxes whole pixels, and y grows downwards from the top of the line.
 */
#include <map>
#include <utility>
#include <vector>

#include "graphics/text/ZanFontFace.h"
#include "graphics/text/ZanTextCodes.h"

namespace {

// The value met most often; a tie goes to the one met first.
int64_t MostCommon(const std::vector<int64_t>& values) {
  std::map<int64_t, std::pair<size_t, size_t>> seen;  // count, first position
  for (size_t i = 0; i < values.size(); ++i) {
    // An entry that already exists keeps its first position; only its count grows.
    auto [it, fresh] = seen.try_emplace(values[i], 0, i);
    ++it->second.first;
  }
  int64_t best = values.front();
  std::pair<size_t, size_t> bestSeen{0, 0};
  for (const auto& [value, counted] : seen) {
    // The map runs in order of value, so the position has to settle ties: for 5, 3, 3, 5 the 3 is
    // seen first with two hits, then 5 replaces it because it was met at position 0. The list must
    // not be empty.
    if (counted.first > bestSeen.first ||
        (counted.first == bestSeen.first && counted.second < bestSeen.second)) {
      best = value;
      bestSeen = counted;
    }
  }
  return best;
}

}  // namespace

// Gives the cached entry if there is one, else loads the glyph and caches it, or fills scratch
// when no cache is set; null means the load failed. The result may point into scratch, so scratch
// must outlive its use. The cache key holds no character size, so one cache may serve only one
// size.
const ZanGlyphMetricsCache::Entry* ZanFontFace::LoadMetrics(FT_UInt index, FT_Int32 loadFlags,
                                                            ZanGlyphMetricsCache::Entry& scratch) {
  if (m_pMetricsCache != nullptr) {
    if (const ZanGlyphMetricsCache::Entry* known = m_pMetricsCache->Find(index, loadFlags)) {
      return known;
    }
  }
  if (FT_Load_Glyph(m_pFace, index, loadFlags) != 0) {
    return nullptr;
  }
  if (m_pMetricsCache != nullptr) {
    return &m_pMetricsCache->Add(index, loadFlags, m_pFace->glyph);
  }
  scratch = {m_pFace->glyph->metrics, m_pFace->glyph->advance.x};
  return &scratch;
}

// Visits each code of 32 or more with its pen once its glyph is loaded; kerning moves the pen
// first and every advance after. A glyph that does not load ends the walk with false.
template <class Visit>
bool ZanFontFace::WalkGlyphs(const char32_t* codes, FT_Int32 loadFlags, int32_t charSpacing,
                             Visit visit) {
  int64_t penX = 0;
  int64_t penY = 0;
  FT_UInt previous = 0;
  bool hasPrevious = false;
  for (int32_t i = 0; codes[i] != 0; ++i) {
    if (codes[i] < 32) {
      continue;
    }
    const FT_UInt index = FT_Get_Char_Index(m_pFace, codes[i]);
    if (hasPrevious) {
      AddKerning(previous, index, penX, penY);
    }
    ZanGlyphMetricsCache::Entry scratch;
    const ZanGlyphMetricsCache::Entry* glyph = LoadMetrics(index, loadFlags, scratch);
    if (glyph == nullptr) {
      return false;
    }
    previous = index;
    hasPrevious = true;
    // After a cache hit the face's glyph slot still holds some earlier glyph, so visitors must use
    // the metrics passed here and not the slot.
    visit(i, penX, penY, glyph->metrics);
    penX += glyph->advanceX + charSpacing;
  }
  return true;
}

// The font-box right edge of the first and the last code, as the layout and the measuring use
// them; any other position keeps its own.
int64_t ZanFontFace::FontBoxRight(int32_t position, int32_t count, int64_t penX,
                                  int64_t ownRight) const {
  // The last position is tested first, so a text of one code gets the xMax edge. With a pen of 640
  // and a scaled xMax of 768 that edge is 1408 / 64 = 22.
  if (position == count - 1) {
    return (penX + ScaleFontUnits(m_pFace->bbox.xMax)) / 64;
  }
  if (position == 0) {
    return (penX + ScaleFontUnits(m_pFace->bbox.xMin)) / 64;
  }
  return ownRight;
}

bool ZanFontFace::Layout(ZanTextLayout& layout, const char32_t* codes, int32_t sizeX, int32_t sizeY,
                         uint32_t layoutFlags, int32_t charSpacing) {
  if (!layout.Init(codes)) {
    return false;
  }
  // At 72 dpi a point is a pixel, so a size of 1280 means 20 pixels.
  if (!m_bLoaded || FT_Set_Char_Size(m_pFace, sizeX, sizeY, 72, 72) != 0) {
    layout.Free();
    return false;
  }
  const FT_Size_Metrics& size = m_pFace->size->metrics;
  // The descender is negative below the baseline, so subtracting it adds its depth: 1216 and -320
  // give 1536, or 24 pixels.
  const int64_t lineHeight = size.ascender - size.descender;
  const bool fontBox = (layoutFlags & kLayoutNoFontBox) == 0;
  const int32_t count = layout.m_nCodes;
  const bool ok = WalkGlyphs(codes, FT_LOAD_NO_HINTING, charSpacing,
                             [&](int32_t i, int64_t penX, int64_t penY, const FT_Glyph_Metrics& m) {
                               // The index is the position in the text, control codes included, so
                               // glyphs stay matched to their codes although the walk skips those
                               // below 32.
                               ZanTextGlyph& g = layout.m_Glyphs[static_cast<size_t>(i)];
                               g.penX = penX;
                               g.penY = penY;
                               g.box.left = (penX + m.horiBearingX) / 64;
                               g.box.right = (penX + m.horiBearingX + m.width) / 64;
                               g.box.top = penY / 64;
                               g.box.bottom = (lineHeight + penY) / 64;
                               if (fontBox) {
                                 g.box.right = FontBoxRight(i, count, penX, g.box.right);
                               }
                             });
  if (!ok) {
    // Frees the glyphs already placed, so a failed call leaves no half-filled layout.
    layout.Free();
  }
  return ok;
}

bool ZanFontFace::MeasureLine(const char32_t* codes, ZanTextBox& extent, int32_t sizeX,
                              int32_t sizeY, uint32_t measureFlags, int32_t charSpacing,
                              int64_t* commonTop, int64_t* commonBottom) {
  // These failures leave extent as it was; a glyph that fails later leaves it partly widened.
  if (codes == nullptr || codes[0] == 0 || !m_bLoaded ||
      FT_Set_Char_Size(m_pFace, sizeX, sizeY, 72, 72) != 0) {
    return false;
  }
  extent = ZanTextBox{};
  const FT_Size_Metrics& size = m_pFace->size->metrics;
  const int64_t ascender = size.ascender;
  const int64_t lineHeight = size.ascender - size.descender;
  const bool ink = (measureFlags & kMeasureInk) != 0;
  const bool fontBox = (measureFlags & kMeasureNoFontBox) == 0;
  const FT_Int32 load = (measureFlags & kMeasureHinted) != 0 ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING;
  const int32_t count = ZanCodeCount(codes);
  std::vector<int64_t> tops;
  std::vector<int64_t> bottoms;
  const bool ok = WalkGlyphs(codes, load, charSpacing,
                             [&](int32_t i, int64_t penX, int64_t penY, const FT_Glyph_Metrics& m) {
                               ZanTextBox glyph;
                               glyph.left = (penX + m.horiBearingX) / 64;
                               glyph.right = (penX + m.horiBearingX + m.width) / 64;
                               if (fontBox) {
                                 glyph.right = FontBoxRight(i, count, penX, glyph.right);
                               }
                               // The bearing is measured up from the baseline, which lies one
                               // ascender below the top of the line. An ascender of 1216, a
                               // bearing of 896 and a height of 960 give ink from 320 to 1280, or
                               // pixels 5 to 20.
                               const int64_t inkTop = ascender - m.horiBearingY + penY;
                               const int64_t inkBottom = inkTop + m.height;
                               glyph.top = ink ? inkTop / 64 : penY / 64;
                               glyph.bottom = ink ? inkBottom / 64 : (lineHeight + penY) / 64;
                               extent.Widen(glyph);
                               // Kept in 26.6 and for either kind of box, since DrawLine needs the
                               // fraction to snap the common edge to a pixel.
                               tops.push_back(inkTop);
                               bottoms.push_back(inkBottom);
                             });
  if (!ok) {
    return false;
  }
  // Without a visited glyph the caller's value stays, so callers should set it beforehand.
  if (commonTop != nullptr && !tops.empty()) {
    *commonTop = MostCommon(tops);
  }
  if (commonBottom != nullptr && !bottoms.empty()) {
    *commonBottom = MostCommon(bottoms);
  }
  return true;
}
