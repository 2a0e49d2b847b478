// The input is a font file, loaded through the text system as the game loads its fonts and, when
// taken, used to measure and draw a text of capitals, small letters, a kerned pair, an accented
// letter and a glyph it may lack into small targets at a size the input's last byte picks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/rez/ZanRez.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/text/ZanText.h"

namespace {

constexpr int32_t kSide = 32;

// Serves the input as the one font file.
class InputRez : public CZanRez {
 public:
  InputRez(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}
  bool Load(const char* /*path*/, uint8_t** buffer, int32_t* size, char** /*found*/,
            int32_t* /*foundLength*/) override {
    *buffer = new uint8_t[m_nSize];
    std::copy(m_pData, m_pData + m_nSize, *buffer);
    *size = static_cast<int32_t>(m_nSize);
    return true;
  }

 private:
  const uint8_t* m_pData;
  size_t m_nSize;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 0x100000) {
    return 0;
  }
  InputRez rez(data, size);
  CZanText text;
  text.Init(nullptr, &rez, nullptr);
  if (text.LoadFont("fuzz.ttf", "Fuzz", false, 0, (data[size - 1] & 1) != 0, 3000) == nullptr) {
    return 0;
  }
  // 8 to 23 pixels, in 26.6.
  const int32_t pixels = 8 + data[size - 1] % 16;
  const char* sample = "AVa Zy\xC3\xA9\xE2\x82\xAC\n\xF0\x9F\x98\x80 b";
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  text.Measure(sample, &left, &top, &right, &bottom, "Fuzz", pixels * 64, pixels * 64, 0xFFFFFF,
               255, 1, 1, 0, 128, 0, 0, 0);
  CZanImageGray8Generic gray(kSide, kSide);
  CZanImageRGBA32Generic rgba(kSide, kSide);
  for (CZanImageBase* image :
       {static_cast<CZanImageBase*>(&gray), static_cast<CZanImageBase*>(&rgba)}) {
    left = -4;
    top = -4;
    right = kSide + 4;
    bottom = kSide + 4;
    text.Draw(sample, nullptr, image, nullptr, &left, &top, &right, &bottom, "Fuzz", pixels * 64,
              pixels * 64, 0xFFFFFF, 255, 2, 2, 0x102030, 128, 0, CZanText::kClip, 0);
  }
  return 0;
}
