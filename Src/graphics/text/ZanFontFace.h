#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <limits>

#include "graphics/text/ZanGlyphMetricsCache.h"
#include "graphics/text/ZanTextLayout.h"

class CZanImageBase;
class CZanPicture;
class CZanTex;
class ZanLogFile;

// Where one line is drawn: any of the targets may be null.
struct ZanTextTargets {
  CZanPicture* picture = nullptr;
  CZanImageBase* image = nullptr;
  CZanTex* texture = nullptr;

  bool Any() const { return picture != nullptr || image != nullptr || texture != nullptr; }
};

// Inclusive on all four edges.
struct ZanTextClip {
  int64_t left = std::numeric_limits<int32_t>::min();
  int64_t top = std::numeric_limits<int32_t>::min();
  int64_t right = std::numeric_limits<int32_t>::max();
  int64_t bottom = std::numeric_limits<int32_t>::max();
};

// One rendered glyph's coverage and where its first row and column land in the target.
struct ZanGlyphBitmap {
  const uint8_t* buffer = nullptr;
  int32_t rows = 0;
  int32_t width = 0;
  int32_t pitch = 0;
  int64_t left = 0;
  int64_t topRow = 0;
};

// The FreeType side of one font: the open face and the gamma curve its coverage goes through.
class ZanFontFace {
public:
  // Layout flag.
  static constexpr uint32_t kLayoutNoFontBox = 0x02;
  // Measure flags.
  static constexpr uint32_t kMeasureInk = 0x01;
  static constexpr uint32_t kMeasureNoFontBox = 0x02;
  static constexpr uint32_t kMeasureHinted = 0x04;
  // Line-drawing flags.
  static constexpr uint32_t kLineNoFontBox = 0x02;
  static constexpr uint32_t kLineHinted = 0x04;
  static constexpr uint32_t kLineCommonBottom = 0x08;
  static constexpr uint32_t kLineCommonTop = 0x10;
  static constexpr uint32_t kLineNoAntialias = 0x20;

  explicit ZanFontFace(ZanLogFile* log) : m_pLog(log) {}
  ZanFontFace(const ZanFontFace&) = delete;
  ZanFontFace& operator=(const ZanFontFace&) = delete;
  ~ZanFontFace();

  // Open face index of a file or of bytes that must outlive the face; gamma per mille, above 0.
  bool LoadFile(const char* path, int32_t index, int32_t gamma);
  bool LoadMemory(int32_t size, const uint8_t* bytes, int32_t index, int32_t gamma);
  void SetGamma(int32_t gamma);
  // Font units to 26.6 at the current size; 0 without units per EM.
  int64_t ScaleFontUnits(int64_t value) const;

  bool Layout(ZanTextLayout& layout, const char32_t* codes, int32_t sizeX, int32_t sizeY,
              uint32_t layoutFlags, int32_t charSpacing);
  // The extent of a line of codes in pixels from its first pen (start values when nothing was
  // measured) and, when asked for, its most common glyph top and bottom in 26.6.
  bool MeasureLine(const char32_t* codes, ZanTextBox& extent, int32_t sizeX, int32_t sizeY,
                   uint32_t measureFlags, int32_t charSpacing, int64_t* commonTop,
                   int64_t* commonBottom);
  // Draws one line with its top-left at (x, y); colour 0x00BBGGRR.
  bool DrawLine(const ZanTextTargets& targets, const char32_t* codes, int64_t x, int64_t y,
                int32_t sizeX, int32_t sizeY, uint32_t colour, uint32_t opacity, uint32_t lineFlags,
                int32_t charSpacing, const ZanTextClip& clip);
  bool RenderGlyph(const ZanTextTargets& targets, FT_GlyphSlot slot, uint32_t colour,
                   uint32_t opacity, uint32_t lineFlags, int64_t inkHeight, int64_t inkTop,
                   const ZanTextClip& clip);
  void BlendIntoPicture(CZanPicture* picture, const ZanGlyphBitmap& glyph, uint32_t opacity,
                        uint32_t lineFlags, const ZanTextClip& clip, uint32_t colour) const;
  void BlendIntoImage(CZanImageBase* image, const ZanGlyphBitmap& glyph, uint32_t opacity,
                      uint32_t lineFlags, const ZanTextClip& clip, uint32_t colour) const;
  void BlendIntoTexture(CZanTex* texture, const ZanGlyphBitmap& glyph, uint32_t opacity,
                        uint32_t lineFlags, const ZanTextClip& clip, uint32_t colour) const;

  // The strength a coverage byte gives at that opacity.
  uint8_t Strength(uint8_t coverage, uint32_t opacity, uint32_t lineFlags) const;

  // Set for the span of one drawing call at one size (see ZanGlyphMetricsCache); null otherwise.
  ZanGlyphMetricsCache* m_pMetricsCache = nullptr;

  bool m_bLoaded = false;
  FT_Face m_pFace = nullptr;
  double m_dGamma = 3.0;
  std::array<uint8_t, 256> m_Gamma{};
  ZanLogFile* m_pLog = nullptr;

private:
  // Checks shared by both loads and the library made when missing; closes an open face.
  bool Prepare(int32_t index, int32_t gamma);
  // Takes the face FreeType opened (or its error) and finishes the load.
  bool Finish(FT_Error error, FT_Face face, int32_t gamma);
  void Close();
  // Moves the pen by the face's kerning of the pair, when it has kerning.
  void AddKerning(FT_UInt previous, FT_UInt index, int64_t& penX, int64_t& penY) const;
  // The glyph's metrics, from the call's cache or by loading it; null when it does not load.
  const ZanGlyphMetricsCache::Entry* LoadMetrics(FT_UInt index, FT_Int32 loadFlags,
                                                 ZanGlyphMetricsCache::Entry& scratch);
  template <class Visit>
  bool WalkGlyphs(const char32_t* codes, FT_Int32 loadFlags, int32_t charSpacing, Visit visit);
  int64_t FontBoxRight(int32_t position, int32_t count, int64_t penX, int64_t ownRight) const;
};
