/*
 * Builds a complete TrueType file in memory from a list of rectangles. WriteBoxFont numbers the
 * glyphs, has a function write each table into a byte vector and passes them to Assemble, which
 * adds the directory and the padding. Glyph ids are list positions plus one, because id 0 is the
 * empty .notdef, and cmap, loca, hmtx and kern all have to agree on that numbering.
 */
#include "FontFixtures.h"

#include <algorithm>
#include <map>

namespace fontfix {
namespace {

// Collects bytes in big-endian order, as TrueType stores its numbers. Values wider than the field
// lose their upper bits without notice.
class Out {
public:
  void U8(uint32_t v) { m_Bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v >> 8);
    U8(v);
  }
  void U32(uint32_t v) {
    U16(v >> 16);
    U16(v);
  }
  void S16(int32_t v) { U16(static_cast<uint32_t>(v) & 0xffff); }
  void Append(const std::vector<uint8_t>& more) {
    m_Bytes.insert(m_Bytes.end(), more.begin(), more.end());
  }
  void Pad4() {
    while (m_Bytes.size() % 4 != 0) {
      U8(0);
    }
  }
  size_t Size() const { return m_Bytes.size(); }
  std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
  std::vector<uint8_t> m_Bytes;
};

// searchRange, entrySelector and rangeShift of a binary-search header over count entries.
void SearchHeader(Out& out, uint32_t count, uint32_t entrySize) {
  uint32_t power = 1, log2 = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  out.U16(power * entrySize);
  out.U16(log2);
  out.U16(count * entrySize - power * entrySize);
}

bool HasBox(const Glyph& g) { return g.xMax > g.xMin && g.yMax > g.yMin; }

struct Bounds {
  int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int16_t maxAdvance = 0;
};

// The box around all outlines and the widest advance. Blank glyphs count for the advance only, and
// a font without any outline keeps a box of zeros.
Bounds FontBounds(const BoxFont& font) {
  Bounds b;
  bool first = true;
  for (const Glyph& g : font.glyphs) {
    b.maxAdvance = std::max(b.maxAdvance, g.advance);
    if (!HasBox(g)) {
      continue;
    }
    // The first outline sets the limits outright; compared with the initial zeros, a font lying
    // wholly right of the origin would get xMin 0.
    b.xMin = first ? g.xMin : std::min(b.xMin, g.xMin);
    b.yMin = first ? g.yMin : std::min(b.yMin, g.yMin);
    b.xMax = first ? g.xMax : std::max(b.xMax, g.xMax);
    b.yMax = first ? g.yMax : std::max(b.yMax, g.yMax);
    first = false;
  }
  return b;
}

std::vector<uint8_t> Head(const BoxFont& font, const Bounds& b) {
  Out o;
  o.U32(0x00010000);
  o.U32(0x00010000);
  // The whole-file checksum stays 0, like the table checksums in Assemble.
  o.U32(0);
  o.U32(0x5F0F3CF5);
  o.U16(0x000B);
  o.U16(font.unitsPerEm);
  for (int i = 0; i < 4; ++i) {
    o.U32(0);  // created and modified
  }
  o.S16(b.xMin);
  o.S16(b.yMin);
  o.S16(b.xMax);
  o.S16(b.yMax);
  o.U16(0);
  o.U16(8);
  o.S16(2);
  o.S16(1);  // long loca offsets
  o.S16(0);
  return o.Bytes();
}

std::vector<uint8_t> Hhea(const BoxFont& font, const Bounds& b, uint32_t glyphCount) {
  Out o;
  o.U32(0x00010000);
  o.S16(font.ascender);
  o.S16(font.descender);
  o.S16(0);
  o.U16(static_cast<uint16_t>(b.maxAdvance));
  o.S16(b.xMin);
  o.S16(0);
  o.S16(b.xMax);
  o.S16(1);
  o.S16(0);
  o.S16(0);
  for (int i = 0; i < 5; ++i) {
    o.S16(0);  // reserved and metric data format
  }
  o.U16(glyphCount);
  return o.Bytes();
}

std::vector<uint8_t> Maxp(uint32_t glyphCount) {
  Out o;
  o.U32(0x00010000);
  o.U16(glyphCount);
  o.U16(4);  // points
  o.U16(1);  // contours
  o.U16(0);
  o.U16(0);
  o.U16(2);  // zones
  for (int i = 0; i < 8; ++i) {
    o.U16(0);
  }
  return o.Bytes();
}

// Format 4 with one segment per character, so start and end codes are the same list. The map hands
// the codes over in ascending order, which the format requires.
std::vector<uint8_t> Cmap4(const std::map<char32_t, uint32_t>& ids) {
  std::vector<std::pair<char32_t, uint32_t>> bmp;
  for (const auto& [code, id] : ids) {
    // Format 4 holds 16-bit codes, and 0xFFFF is taken by the closing segment. Higher characters
    // are found through format 12 alone.
    if (code < 0xFFFF) {
      bmp.emplace_back(code, id);
    }
  }
  const auto segments = static_cast<uint32_t>(bmp.size() + 1);
  Out o;
  o.U16(4);
  // 14 bytes of header, 2 of padding between the arrays and four 2-byte values per segment.
  o.U16(16 + segments * 8);
  o.U16(0);
  o.U16(segments * 2);
  SearchHeader(o, segments, 2);
  for (const auto& entry : bmp) {
    o.U16(entry.first);
  }
  o.U16(0xFFFF);
  o.U16(0);
  for (const auto& entry : bmp) {
    o.U16(entry.first);
  }
  o.U16(0xFFFF);
  for (const auto& entry : bmp) {
    // The delta is added to the code modulo 65536 to get the glyph: for 'A' (65) with id 1 it is
    // 65472, and 65 + 65472 wraps to 1.
    o.U16((entry.second - entry.first) & 0xFFFF);
  }
  // 0xFFFF + 1 wraps to 0, so the closing segment leads to .notdef.
  o.U16(1);
  for (uint32_t i = 0; i < segments; ++i) {
    // A range offset of 0 means the delta alone decides the glyph.
    o.U16(0);
  }
  return o.Bytes();
}

// One group per character, its first and last code the same, again ascending by way of the map.
std::vector<uint8_t> Cmap12(const std::map<char32_t, uint32_t>& ids) {
  Out o;
  o.U16(12);
  o.U16(0);
  o.U32(16 + static_cast<uint32_t>(ids.size()) * 12);
  o.U32(0);
  o.U32(static_cast<uint32_t>(ids.size()));
  for (const auto& [code, id] : ids) {
    o.U32(code);
    o.U32(code);
    o.U32(id);
  }
  return o.Bytes();
}

std::vector<uint8_t> Cmap(const std::map<char32_t, uint32_t>& ids) {
  const std::vector<uint8_t> four = Cmap4(ids);
  Out o;
  o.U16(0);
  o.U16(2);
  o.U16(3);
  o.U16(1);
  // Offsets count from the start of cmap: 4 bytes of header and two records of 8 make 20, and the
  // second subtable follows directly on the first.
  o.U32(20);
  o.U16(3);
  o.U16(10);
  o.U32(20 + static_cast<uint32_t>(four.size()));
  o.Append(four);
  o.Append(Cmap12(ids));
  return o.Bytes();
}

// One closed contour through the four corners, clockwise as TrueType fills.
std::vector<uint8_t> BoxOutline(const Glyph& g) {
  Out o;
  o.S16(1);
  o.S16(g.xMin);
  o.S16(g.yMin);
  o.S16(g.xMax);
  o.S16(g.yMax);
  // The contour's last point index, so four points; the 0 after it says there are no instructions.
  o.U16(3);
  o.U16(0);
  for (int i = 0; i < 4; ++i) {
    // On the curve, with neither the short nor the repeat bits, so each coordinate below takes a
    // full 16-bit delta.
    o.U8(0x01);
  }
  // Points are stored as steps from the one before. A 512 square at the origin gives x steps 0, 0,
  // 512, 0 and y steps 0, 512, 0, -512.
  const int32_t xs[] = {g.xMin, g.xMin, g.xMax, g.xMax};
  const int32_t ys[] = {g.yMin, g.yMax, g.yMax, g.yMin};
  int32_t last = 0;
  for (int32_t x : xs) {
    o.S16(x - last);
    last = x;
  }
  last = 0;
  for (int32_t y : ys) {
    o.S16(y - last);
    last = y;
  }
  // 34 bytes become 36, so every outline starts on a multiple of 4.
  o.Pad4();
  return o.Bytes();
}

void GlyfAndLoca(const BoxFont& font, std::vector<uint8_t>& glyf, std::vector<uint8_t>& loca) {
  Out g, l;
  // loca has one entry more than there are glyphs, each glyph reaching from its entry to the next.
  // Two equal entries mean no outline, which is also how blanks come out below.
  l.U32(0);  // .notdef is empty
  l.U32(0);
  for (const Glyph& glyph : font.glyphs) {
    if (HasBox(glyph)) {
      g.Append(BoxOutline(glyph));
    }
    l.U32(static_cast<uint32_t>(g.Size()));
  }
  glyf = g.Bytes();
  loca = l.Bytes();
}

std::vector<uint8_t> Hmtx(const BoxFont& font) {
  Out o;
  o.U16(0);
  o.S16(0);
  for (const Glyph& g : font.glyphs) {
    o.U16(static_cast<uint16_t>(g.advance));
    // The left side bearing equals xMin, so the outline is drawn where its coordinates put it.
    o.S16(HasBox(g) ? g.xMin : 0);
  }
  return o.Bytes();
}

std::vector<uint8_t> Name(const BoxFont& font) {
  std::vector<std::pair<uint16_t, const std::string*>> names;
  if (!font.family.empty()) {
    names.emplace_back(1, &font.family);
  }
  if (!font.style.empty()) {
    names.emplace_back(2, &font.style);
  }
  Out o, strings;
  o.U16(0);
  o.U16(static_cast<uint32_t>(names.size()));
  // Where the strings begin: 6 bytes of header and 12 per record, 30 for two names.
  o.U16(6 + static_cast<uint32_t>(names.size()) * 12);
  for (const auto& [id, text] : names) {
    o.U16(3);
    o.U16(1);
    o.U16(0x409);
    o.U16(id);
    o.U16(static_cast<uint32_t>(text->size() * 2));
    // Taken before the text is appended, so it is this string's start: "Box" lies at 0 with 6
    // bytes, "Regular" at 6.
    o.U16(static_cast<uint32_t>(strings.Size()));
    for (char c : *text) {
      // Each char is widened to one 16-bit unit, which is right for ASCII and Latin-1 but not for
      // UTF-8 sequences.
      strings.U16(static_cast<unsigned char>(c));
    }
  }
  o.Append(strings.Bytes());
  return o.Bytes();
}

std::vector<uint8_t> Post() {
  Out o;
  o.U32(0x00030000);
  for (int i = 0; i < 7; ++i) {
    o.U32(0);
  }
  return o.Bytes();
}

std::vector<uint8_t> Kern(const BoxFont& font, const std::map<char32_t, uint32_t>& ids) {
  std::map<uint32_t, int16_t> pairs;
  for (const KernPair& p : font.kerning) {
    // The left id in the upper half makes the map's order the one the pair search needs. A pair
    // given twice keeps its last value, and at() throws for a character the font has no glyph for.
    pairs[ids.at(p.left) << 16 | ids.at(p.right)] = p.value;
  }
  const auto count = static_cast<uint32_t>(pairs.size());
  Out o;
  o.U16(0);
  o.U16(1);
  o.U16(0);
  o.U16(14 + count * 6);
  o.U16(0x0001);
  o.U16(count);
  SearchHeader(o, count, 6);
  for (const auto& [key, value] : pairs) {
    o.U32(key);
    o.S16(value);
  }
  return o.Bytes();
}

struct Table {
  const char* tag;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Assemble(std::vector<Table> tables) {
  // The directory is searched by tag and must be sorted; WriteBoxFont may list the tables in any
  // order.
  std::sort(tables.begin(), tables.end(),
            [](const Table& a, const Table& b) { return std::string(a.tag) < b.tag; });
  const auto count = static_cast<uint32_t>(tables.size());
  Out o;
  o.U32(0x00010000);
  o.U16(count);
  SearchHeader(o, count, 16);
  uint32_t offset = 12 + count * 16;
  for (const Table& t : tables) {
    for (int i = 0; i < 4; ++i) {
      o.U8(static_cast<unsigned char>(t.tag[i]));
    }
    o.U32(0);
    o.U32(offset);
    o.U32(static_cast<uint32_t>(t.bytes.size()));
    // The length entry is the true size, while the next offset is rounded up to 4 to match Pad4
    // below: a head of 54 bytes moves it by 56.
    offset += (static_cast<uint32_t>(t.bytes.size()) + 3) & ~3u;
  }
  for (const Table& t : tables) {
    o.Append(t.bytes);
    o.Pad4();
  }
  return o.Bytes();
}

}  // namespace

std::vector<uint8_t> WriteBoxFont(const BoxFont& font) {
  std::map<char32_t, uint32_t> ids;
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    // For a character listed twice the later glyph is the one mapped; the earlier keeps its id but
    // cannot be reached.
    ids[font.glyphs[i].code] = static_cast<uint32_t>(i + 1);
  }
  const auto glyphCount = static_cast<uint32_t>(font.glyphs.size() + 1);
  const Bounds bounds = FontBounds(font);
  std::vector<uint8_t> glyf, loca;
  GlyfAndLoca(font, glyf, loca);
  std::vector<Table> tables = {{"head", Head(font, bounds)},
                               {"hhea", Hhea(font, bounds, glyphCount)},
                               {"maxp", Maxp(glyphCount)},
                               {"cmap", Cmap(ids)},
                               {"loca", loca},
                               {"glyf", glyf},
                               {"hmtx", Hmtx(font)},
                               {"name", Name(font)},
                               {"post", Post()}};
  if (!font.kerning.empty()) {
    tables.push_back({"kern", Kern(font, ids)});
  }
  return Assemble(std::move(tables));
}

BoxFont StandardBoxFont() {
  BoxFont font;
  for (char32_t c = 'A'; c <= 'Z'; ++c) {
    font.glyphs.push_back({c, 640, 0, 0, 512, 512});
  }
  font.glyphs.push_back({'a', 512, 64, 0, 448, 256});
  font.glyphs.push_back({' ', 256, 0, 0, 0, 0});
  return font;
}

}  // namespace fontfix
