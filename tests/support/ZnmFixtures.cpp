/*
 * Builds in memory the archive and info text that the image-script tests run over, and wires both
 * into a working text system. Small helpers encode pixels of known value as PNG bytes, which
 * Archive() packs with scripts and a font under fixed paths. InfoText() refers to some of those
 * paths, and the scripts refer to its record ids, so the two must change together. World opens the
 * archive first, then parses the text, then starts the text system over both, and takes them down
 * in the reverse direction.
 */
#include "ZnmFixtures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <initializer_list>

#include "FontFixtures.h"
#include "ImageFixtures.h"
#include "RezFixtures.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/picture/ZanPngWriter.h"

namespace znmfix {

namespace {

// A PNG of 0xAARRGGBB pixels, top row first.
std::string Png(uint32_t width, uint32_t height, std::initializer_list<uint32_t> argb,
                bool withAlpha) {
  const std::vector<uint32_t> pixels(argb);
  std::vector<uint8_t> out;
  // The stride is in bytes, so a 4-pixel row is 16. The list must hold at least width * height
  // pixels, as nothing here checks its length.
  CZanPngWriter::WriteArgb(pixels.data(), width, height, size_t{width} * 4, withAlpha, out);
  return {out.begin(), out.end()};
}

// 3 x 10, opaque; row r (from the top) is red 10 + 20 r.
std::string TallPng() {
  std::vector<uint32_t> pixels;
  for (uint32_t r = 0; r < 10; ++r) {
    for (int x = 0; x < 3; ++x) {
      // The shift applies to the whole sum: row 3 gives 70, so 0xFF460000. The last row reaches
      // 190, so red never spills into alpha.
      pixels.push_back(0xFF000000u | (10 + 20 * r) << 16);
    }
  }
  std::vector<uint8_t> out;
  CZanPngWriter::WriteArgb(pixels.data(), 3, 10, 12, false, out);
  return {out.begin(), out.end()};
}

// Opaque pixels from a fixed generator: too busy to compress below the shared file buffer.
std::string NoisePng(uint32_t width, uint32_t height) {
  std::vector<uint32_t> pixels(size_t{width} * height);
  uint32_t state = 12345;
  for (uint32_t& p : pixels) {
    // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same picture on each run.
    state = state * 1664525u + 1013904223u;
    // Shifting by 8 leaves 24 bits of colour, keeping the alpha byte at 0xFF.
    p = 0xFF000000u | state >> 8;
  }
  std::vector<uint8_t> out;
  CZanPngWriter::WriteArgb(pixels.data(), width, height, size_t{width} * 4, false, out);
  return {out.begin(), out.end()};
}

// Copying by range keeps zero bytes inside the data, which a C string would end at.
std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

std::string FanScript() {
  std::string s = "ZNM 1.0\nstartsize 1 1\n";
  for (int i = 0; i < 4; ++i) {
    // The path is this script's own, so each level multiplies the draws by four: 4, 16, 64 and so
    // on.
    s += "draw ART/FAN.ZNM 0 0\n";
  }
  return s;
}

}  // namespace

std::vector<uint8_t> Archive() {
  return rezfix::Archive({
      // Quadrants: red, green over blue, yellow.
      {"ART/QUAD.PNG", Png(4, 4,
                           {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,  //
                            0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,  //
                            0xFF0000FF, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFF00,  //
                            0xFF0000FF, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFF00},
                           false)},
      {"ART/TALL.PNG", TallPng()},
      // One colour at four alphas.
      {"ART/GLASS.PNG", Png(2, 2, {0x00C86432, 0x80C86432, 0xFFC86432, 0x40C86432}, true)},
      {"ART/DUO.PNG", Png(2, 2, {0xFF0A141E, 0xFF28323C, 0xFF46505A, 0xFF646E78}, false)},
      {"ART/MASK.PNG", Png(2, 2, {0xFF000000, 0x00000000, 0x80000000, 0x20000000}, true)},
      {"ART/KEYED.PNG", Png(2, 2, {0xFFFF00FF, 0xFF010203, 0xFF040506, 0xFF070809}, false)},
      {"ART/PHOTO.JPG", Bytes(MakeJpegFixture(JpegKind::Colour, 8, 8).bytes)},
      {"ART/LARGE.PNG", NoisePng(160, 160)},
      {"ART/BROKEN.PNG", "\x89PNG but nothing more"},
      {"ART/NEST.ZNM", "ZNM 1.0\nstartsize 2 2\nfill 0 255 0\n"},
      {"ART/SELF.ZNM", "ZNM 1.0\nstartimage ART/SELF.ZNM\n"},
      {"ART/FAN.ZNM", FanScript()},
      {"ART/COMPOSED.ZNM",
       "ZNM 1.0\nstartimage ART/QUAD.PNG\ndraw ART/GLASS.PNG 1 1\ntext HELLO 0 0 3 3 Box 256 "
       "256\n"},
      {"FONTS/BOX.TTF", Bytes(fontfix::WriteBoxFont(fontfix::StandardBoxFont()))},
  });
}

std::string InfoText() {
  // FIT takes its increment of 64 from the defaults, while FITSTUCK overrides it with 0, a step
  // that makes no progress.
  return "[font]\nname=Box\nfile=FONTS/BOX.TTF\n"
         "[text_defaults]\nscale_font_to_fit_rect_increment=64\n"
         "[text]\nid=HELLO\nval=AB\n"
         "[text]\nid=MOVED\nval=A\nxmin_abs=10\nxmin_rel=5\n"
         "[text]\nid=SHIFTED\nval=A\nxmin_rel=5\n"
         "[text]\nid=COLOURED\nval=A\nfont_color_red=511\nfont_color_green=256\n"
         "font_color_blue=0\nfont_opacity=255\n"
         "[text]\nid=PICTURE\nval=A\nimage=ART/GLASS.PNG\n"
         "[text]\nid=PICTURECOPY\nval=A\nimage=ART/GLASS.PNG\nimagecopyalpha=true\n"
         "horiz_center=LEFT\nvert_center=TOP\nimage_adj_x=1\n"
         "[text]\nid=FIT\nval=AAAA\nscale_font_to_fit_rect_enabled=true\n"
         "scale_font_to_fit_rect_min_font_size=640\n"
         "[text]\nid=FITSTUCK\nval=AAAA\nscale_font_to_fit_rect_enabled=true\n"
         "scale_font_to_fit_rect_increment=0\nscale_font_to_fit_rect_min_font_size=640\n"
         "[text]\nid=FITNEGATIVE\nval=AAAA\nscale_font_to_fit_rect_enabled=true\n"
         "scale_font_to_fit_rect_min_font_size=-64\n"
         "[text]\nid=HALF\nval=A\nfont_scale=50\n";
}

World::World() {
  // Held in a member declared before m_Mgr, so the bytes outlive the manager opened over them.
  m_Archive = Archive();
  const std::string info = InfoText();
  m_bReady = m_Mgr.OpenFromMemory(m_Archive.data(), m_Archive.size()) &&
             m_Info.ParseText(info.data(), static_cast<int32_t>(info.size()), nullptr);
  m_Rez.SetRezMgr(&m_Mgr);
  // Needs m_Rez already pointing at m_Mgr. An earlier failure skips Init, and a missing default
  // font also leaves the world not ready.
  m_bReady =
      m_bReady && m_Text.Init(&m_Info, &m_Rez, nullptr) && m_Text.GetDefaultFont() != nullptr;
}

World::~World() {
  // Must precede FT_Done_FreeType, which destroys the library's remaining faces along with it.
  m_Text.Term();
  if (g_pFreeTypeLibrary != nullptr) {
    FT_Done_FreeType(g_pFreeTypeLibrary);
  }
  // Comes last because the check above still reads the global library pointer.
  ZanResetStartupGlobals();
}

}  // namespace znmfix
