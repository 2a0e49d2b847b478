// Writes the seed archives of the image-set fuzz target with the project's own writers:
//   build/test/kel_images_fuzz_seeds tests/fuzz/corpus/kel_images_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/picture/ZanPngWriter.h"
#include "rezwriter/RezWriter.h"

namespace {

// Packs small single-colour PNGs and a few other items into archives, one RezWriter for each
// archive, and writes them under the folder in argv[1]. Png produces the picture bytes, and the
// main function pairs them with item paths.
std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint32_t argb) {
  // Widening width first makes the product a size_t instead of a 32-bit value.
  const std::vector<uint32_t> pixels(size_t{width} * height, argb);
  std::vector<uint8_t> bytes;
  // The fourth argument is the row length in bytes at four bytes a pixel, so 12 for a width of 3.
  CZanPngWriter::WriteArgb(pixels.data(), width, height, width * 4, true, bytes);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::vector<std::vector<std::pair<std::string, std::vector<uint8_t>>>> seeds = {
      {{"A/BTN1.PNG", Png(2, 2, 0xff112233)}, {"A/BTN2.PNG", Png(3, 1, 0x80445566)}},
      {{"MENU/BUTTONS/B1.PNG", Png(2, 2, 0xffffffff)}, {"MENU/LAZY/P3-IL.PNG", Png(1, 1, 0)},
       {"MENU/TEXT/T1.TXT", {'x'}}},
      {{"A/X99998.PNG", Png(1, 1, 0xff000000)}, {"A/Y1.JPG", {0xff, 0xd8, 0xff}}},
  };
  int failures = 0;
  for (size_t i = 0; i < seeds.size(); ++i) {
    RezWriter writer;
    std::string error;
    for (const auto& [path, bytes] : seeds[i]) {
      // A refused item counts as a failure, but the archive is still written with the others.
      if (!writer.AddItem(path, bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        ++failures;
      }
    }
    // The index starts at 0 and the names at 1, so the first archive is seed1.rez.
    const std::string out = std::string(argv[1]) + "/seed" + std::to_string(i + 1) + ".rez";
    if (!writer.WriteFile(out, &error)) {
      std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
