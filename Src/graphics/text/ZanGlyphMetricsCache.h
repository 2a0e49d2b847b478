#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <unordered_map>

// The metrics of the glyphs one drawing call has loaded, by glyph index and load flags: the
// call lays out, measures and draws at one size, and loading a glyph only for its metrics again
// would cost as much as rendering it. Lives no longer than that call.
class ZanGlyphMetricsCache {
public:
  struct Entry {
    FT_Glyph_Metrics metrics{};
    FT_Pos advanceX = 0;
  };

  const Entry* Find(FT_UInt index, FT_Int32 loadFlags) const {
    const auto it = m_Entries.find(Key(index, loadFlags));
    return it != m_Entries.end() ? &it->second : nullptr;
  }
  const Entry& Add(FT_UInt index, FT_Int32 loadFlags, const FT_GlyphSlot slot) {
    return m_Entries[Key(index, loadFlags)] = {slot->metrics, slot->advance.x};
  }

private:
  static uint64_t Key(FT_UInt index, FT_Int32 loadFlags) {
    return uint64_t{index} << 32 | static_cast<uint32_t>(loadFlags);
  }

  std::unordered_map<uint64_t, Entry> m_Entries;
};
