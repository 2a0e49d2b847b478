// Turns bytes into drawing parameters and a text, and draws the text with a box font into small
// targets of each kind, plainly and through the layered renderer: no input may crash, hang or
// write outside a target.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/rez/ZanRez.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextRender.h"
#include "support/FontFixtures.h"

namespace {

constexpr int32_t kSide = 32;
// The first 16 bytes are parameters and each of them is read below; what follows is the text, so a
// 16-byte input draws an empty string.
constexpr size_t kHeader = 16;

// Serves the one font file.
class FontRez : public CZanRez {
public:
  // Any path gets the same font. Each call hands out a fresh new[] copy, because the static bytes
  // must outlive whatever becomes of the buffer.
  bool Load(const char* /*path*/, uint8_t** buffer, int32_t* size, char** /*found*/,
            int32_t* /*foundLength*/) override {
    static const std::vector<uint8_t> bytes = [] {
      fontfix::BoxFont font = fontfix::StandardBoxFont();
      font.kerning.push_back({'A', 'V', -200});
      // A code point above 0xFFFF takes four bytes in UTF-8, so texts can reach a glyph outside
      // the 16-bit range.
      font.glyphs.push_back({0x1F600, 700, -100, -300, 800, 900});
      return fontfix::WriteBoxFont(font);
    }();
    *buffer = new uint8_t[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), *buffer);
    *size = static_cast<int32_t>(bytes.size());
    return true;
  }
};

CZanText& Text() {
  static FontRez rez;
  static CZanText text;
  // The static initialiser runs Init and LoadFont once per process, so later inputs reuse the
  // loaded font.
  static const bool started = [] {
    text.Init(nullptr, &rez, nullptr);
    return text.LoadFont("box.ttf", "Box", false, 0, false, 3000) != nullptr;
  }();
  (void)started;
  return text;
}

// Maps 0 to 127 onto itself and 128 to 255 onto -128 to -1, so 0xFF gives -1.
int32_t Signed(uint8_t b) { return static_cast<int8_t>(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader || size > 2048) {
    return 0;
  }
  // Sizes stay below 64 pixels so one input stays quick.
  const int32_t sizeX = (data[0] | data[1] << 8) % 4096;
  const int32_t sizeY = (data[2] | data[3] << 8) % 4096;
  const uint32_t flags = data[4] | data[5] << 8;
  // Edges run from -128 to 127, so the rectangle can be inverted, empty or outside the 32-pixel
  // target.
  ZanTextRect rect{Signed(data[10]), Signed(data[11]), Signed(data[12]), Signed(data[13])};
  const uint32_t colour = data[15] * 0x010101u;
  const auto* bytes = reinterpret_cast<const char*>(data + kHeader);
  // The input has no terminator of its own, so strnlen stops at the first NUL or at the end of the
  // input.
  const std::string text(bytes, strnlen(bytes, size - kHeader));

  CZanPicture picture;
  picture.Create(kSide, kSide, 24, CZanPicture::kTypeUnknown);
  CZanImageGray8Generic gray(kSide, kSide);
  CZanImageRGBA32Generic rgba(kSide, kSide);
  CZanText& system = Text();
  for (CZanImageBase* image :
       {static_cast<CZanImageBase*>(&gray), static_cast<CZanImageBase*>(&rgba)}) {
    // Draw takes the edges by address, so every image starts from its own copy.
    ZanTextRect r = rect;
    system.Draw(text.c_str(), &picture, image, nullptr, &r.left, &r.top, &r.right, &r.bottom, "box",
                sizeX, sizeY, colour, data[14], Signed(data[6]), Signed(data[7]), colour, data[14],
                Signed(data[8]), flags, Signed(data[9]) * 16);
  }
  ZanTextRenderParams params;
  params.m_nMode = data[15] % 7;
  params.m_nSizeX = sizeX;
  params.m_nSizeY = sizeY;
  params.m_nFlags = flags;
  params.m_nShadowX = Signed(data[6]) / 8;
  params.m_nShadowY = Signed(data[7]) / 8;
  // One byte feeds several fields, and the width shares bits 1 and 2 with two of the flags. For
  // 0x86 the outline is off, the factor is 2, the width is 3 * 0.75 = 2.25, and both later flags
  // are on.
  params.m_bOutline = (data[14] & 1) != 0;
  params.m_nOutlineFactor = 1 + (data[14] >> 7);
  params.m_dOutlineWidth = (data[14] >> 1 & 7) * 0.75;
  params.m_bOutlineAroundShadow = (data[14] & 2) != 0;
  params.m_bOutlineDilate = (data[14] & 4) != 0;
  ZanTextRender(&system, &rgba, text.c_str(), nullptr, nullptr, &params, false);
  return 0;
}
