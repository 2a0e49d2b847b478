// Image scripts: one script that makes a 512 x 512 canvas, fills it, draws a 256 x 256 PNG,
// resamples, rotates, filters, turns it grey and prints a text, beside the same operations
// called directly. Their ratio is the interpreter's overhead.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRez.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPngWriter.h"
#include "graphics/text/ZanText.h"
#include "graphics/znm/ZanZnm.h"

namespace {

// BM_Direct repeats these steps by hand in the same order, so a change here needs its twin there.
// The rotation is in thousandths of a degree: 30000 here is 30.0f there.
constexpr const char* kScript =
    "ZNM 1.0\n"
    "startsize 512 512\n"
    "fill 40 80 120\n"
    "draw ART/PIC.PNG 128 128\n"
    "resample 384 384\n"
    "rotate 30000\n"
    "filter3\n"
    "grayscale\n"
    "textraw Quorvane 0 0 383 383 Sans 2048 2048 255 255 255 255\n";

// Serves one PNG by name.
class BenchRez : public CZanRez {
public:
  // Works in two steps: without a buffer it only reports the size, and with one it copies,
  // provided *size says there is room for the whole file. In both cases *size ends as the file's
  // length.
  bool Load(const char* path, uint8_t** buffer, int32_t* size, char** foundPath,
            int32_t* foundLength) override {
    if (std::strcmp(path, "ART/PIC.PNG") != 0) {
      return false;
    }
    const auto bytes = static_cast<int32_t>(m_Png.size());
    if (buffer != nullptr) {
      if (*buffer == nullptr || *size < bytes) {
        return false;
      }
      std::memcpy(*buffer, m_Png.data(), m_Png.size());
    }
    *size = bytes;
    if (foundPath != nullptr && *foundPath != nullptr && foundLength != nullptr) {
      std::strncpy(*foundPath, path, size_t(*foundLength) - 1);
    }
    return true;
  }
  std::vector<uint8_t> m_Png;
};

struct Setup {
  Setup() {
    std::vector<uint32_t> pixels(256 * 256);
    for (uint32_t i = 0; i < pixels.size(); ++i) {
      // Red is the column, green the row and blue a faster ramp. Pixel 258, row 1 and column 2,
      // gives 0xFF02010E, since 258 * 7 = 1806 leaves 14 in the low byte. The row stays below 256,
      // so it cannot spill into red.
      pixels[i] = 0xFF000000u | (i & 0xFF) << 16 | (i >> 8) << 8 | ((i * 7) & 0xFF);
    }
    CZanPngWriter::WriteArgb(pixels.data(), 256, 256, 1024, false, rez.m_Png);
    const std::string records = "[font]\nname=Sans\nsystem=true\nfile=dejavu/DejaVuSans.ttf\n";
    info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr);
    text.Init(&info, nullptr, CZanText::kSystemFontsFolder);
  }
  // The info stands before the text system that keeps using it, so it is destroyed after it.
  BenchRez rez;
  CZanInfo info;
  CZanText text;
};

Setup& TheSetup() {
  static Setup s_Setup;
  return s_Setup;
}

void BM_Script(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    // A new canvas for each pass, as in BM_Direct, so both pay for making it.
    CZanPicture canvas;
    benchmark::DoNotOptimize(ZanZnm::RunScript(&s.rez, reinterpret_cast<const uint8_t*>(kScript),
                                               std::strlen(kScript), &canvas, 9, 24, &s.text,
                                               nullptr, 0));
  }
}
BENCHMARK(BM_Script)->Unit(benchmark::kMillisecond);

void DirectGrey(CZanPicture& p) {
  for (uint32_t y = 0; y < p.GetHeight(); ++y) {
    uint8_t* row = p.GetRow(y);
    for (uint32_t x = 0; x < p.GetWidth(); ++x) {
      uint8_t* px = row + size_t{x} * 3;
      // Three equal weights make this the plain mean, rounded down: 120, 80 and 40 give 240 * 255
      // / 765 = 80.
      const auto v = static_cast<uint8_t>((px[0] * 255u + px[1] * 255u + px[2] * 255u) / 765u);
      px[0] = px[1] = px[2] = v;
    }
  }
}

void BM_Direct(benchmark::State& state) {
  Setup& s = TheSetup();
  // The weights add up to 16, the divisor passed to Filter, so a flat area keeps its value.
  const int32_t kernel[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};
  for (auto _ : state) {
    CZanPicture canvas;
    canvas.Create(512, 512, 24, 9);
    for (uint32_t y = 0; y < 512; ++y) {
      uint8_t* row = canvas.GetRow(y);
      for (uint32_t x = 0; x < 512; ++x) {
        // The script's fill 40 80 120 backwards, because a pixel is stored blue first.
        row[x * 3] = 120;
        row[x * 3 + 1] = 80;
        row[x * 3 + 2] = 40;
      }
    }
    CZanPicture picture;
    picture.Decode(s.rez.m_Png.data(), s.rez.m_Png.size(), CZanPicture::kTypePng);
    for (uint32_t y = 0; y < 256; ++y) {
      // Copied row by row, since the canvas rows are longer than the picture's. This relies on the
      // PNG decoding to three bytes a pixel; columns and rows 128 to 383 are covered, well within
      // 512.
      std::memcpy(canvas.GetRow(128 + y) + 128 * 3, picture.GetRow(y), 256 * 3);
    }
    canvas.Resample2(384, 384, 2, 3, true);
    canvas.Rotate2(30.0f, 2, 3, ZanRgbQuad{}, true, true);
    canvas.Filter(kernel, 3, 16, 0);
    DirectGrey(canvas);
    // Inclusive corners of the canvas, which is 384 wide and high after the resampling. They are
    // passed by address, so they are set anew for each pass.
    int32_t r[4] = {0, 0, 383, 383};
    s.text.DrawToCxImage("Quorvane", &canvas, &r[0], &r[1], &r[2], &r[3], "Sans", 2048, 2048,
                         0xFFFFFF, 255, 0, 0, 0, 127, 0, 0, 0);
    benchmark::DoNotOptimize(canvas.GetRow(0));
  }
}
BENCHMARK(BM_Direct)->Unit(benchmark::kMillisecond);

}  // namespace
