// Golden scripts: each NAME.znm beside this file runs over the fixture archive, and NAME.expect
// holds the result code, the canvas size, whether it has alpha, probe pixels worked out by hand
// (script coordinates: x from the left, y from the top) and a hash of the whole canvas.
// ZNM_REWRITE_HASHES=1 rewrites the hash lines, never the probes; a mismatch writes
// NAME.actual.png into the working folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPngWriter.h"
#include "graphics/znm/ZanZnm.h"
#include "support/LogCapture.h"
#include "support/ZnmFixtures.h"

namespace {

namespace fs = std::filesystem;

// The path is the one compiled in through __FILE__, so the source folder must still be there when
// the tests run.
fs::path GoldenFolder() { return fs::path(__FILE__).parent_path(); }

std::vector<std::string> GoldenNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(GoldenFolder())) {
    if (entry.path().extension() == ".znm") {
      names.push_back(entry.path().stem().string());
    }
  }
  // A directory is listed in no fixed order; sorting keeps the order of the tests the same
  // everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const fs::path& path) {
  // A file that cannot be opened gives an empty string, which the test reports for a missing
  // expectation.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// FNV-1a over the size, the alpha flag and every stored row of colour and alpha.
uint64_t CanvasHash(const CZanPicture& p) {
  uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](uint8_t byte) {
    h ^= byte;
    h *= 1099511628211ull;
  };
  for (const uint32_t v : {p.GetWidth(), p.GetHeight(), p.AlphaIsValid() ? 1u : 0u}) {
    for (int shift = 0; shift < 32; shift += 8) {
      // Numbers go in low byte first, whatever the machine's own byte order, so a stored hash
      // holds on other machines.
      mix(static_cast<uint8_t>(v >> shift));
    }
  }
  // An invalid canvas adds no rows, so its hash covers the size and the alpha flag alone.
  for (uint32_t row = 0; p.IsValid() && row < p.GetHeight(); ++row) {
    for (size_t i = 0; i < p.GetRowBytes(); ++i) {
      mix(p.GetRow(row)[i]);
    }
    for (uint32_t x = 0; p.AlphaIsValid() && x < p.GetWidth(); ++x) {
      mix(p.GetAlphaRow(row)[x]);
    }
  }
  return h;
}

struct Probe {
  int32_t x = 0;
  int32_t y = 0;
  int r = 0;
  int g = 0;
  int b = 0;
  int a = -1;  // not checked when absent
};

struct Expect {
  int32_t result = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  bool alpha = false;
  std::vector<Probe> probes;
  std::string hash;
};

// Each line starts with a key. Lines with an unknown key are passed over, and what the file does
// not mention keeps its default, such as result 0 and size 0 by 0.
Expect ParseExpect(const std::string& text) {
  Expect e;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "result") {
      words >> e.result;
    } else if (key == "size") {
      words >> e.width >> e.height;
    } else if (key == "alpha") {
      std::string v;
      words >> v;
      e.alpha = v == "yes";
    } else if (key == "probe") {
      Probe p;
      words >> p.x >> p.y >> p.r >> p.g >> p.b;
      // A failed read can store 0, which would then be checked as an alpha; -1 is put back, so
      // "probe 3 4 255 0 0" checks the colour alone.
      if (!(words >> p.a)) {
        p.a = -1;
      }
      e.probes.push_back(p);
    } else if (key == "hash") {
      words >> e.hash;
    }
  }
  return e;
}

std::string HashText(uint64_t h) {
  char text[32];
  // Always 16 digits with leading zeros, since hashes are compared as text.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

void RewriteHash(const fs::path& path, const std::string& text, const std::string& hash) {
  std::istringstream in(text);
  std::ostringstream out;
  std::string line;
  bool written = false;
  while (std::getline(in, line)) {
    // Searching backwards from position 0 can match only at the start of the line. Other lines are
    // copied as they are, and a file without a hash line gets one at its end.
    if (line.rfind("hash ", 0) == 0) {
      line = "hash " + hash;
      written = true;
    }
    out << line << "\n";
  }
  if (!written) {
    out << "hash " << hash << "\n";
  }
  std::ofstream(path, std::ios::binary) << out.str();
}

class ZanZnmGoldenTest : public ::testing::TestWithParam<std::string> {
protected:
  LogCapture m_Log;
};

TEST_P(ZanZnmGoldenTest, MatchesItsExpectation) {
  const std::string name = GetParam();
  const std::string script = ReadAll(GoldenFolder() / (name + ".znm"));
  const fs::path expectPath = GoldenFolder() / (name + ".expect");
  const std::string expectText = ReadAll(expectPath);
  ASSERT_FALSE(expectText.empty()) << "no " << expectPath;
  const Expect e = ParseExpect(expectText);
  znmfix::World world;
  ASSERT_TRUE(world.IsReady());
  CZanPicture canvas;
  const int32_t result =
      ZanZnm::RunScript(world.Rez(), reinterpret_cast<const uint8_t*>(script.data()), script.size(),
                        &canvas, 9, 24, world.Text(), nullptr, 0);
  // EXPECT rather than ASSERT from here on, so that a mismatch still reaches the code below that
  // saves the picture.
  EXPECT_EQ(result, e.result);
  EXPECT_EQ(canvas.GetWidth(), e.width);
  EXPECT_EQ(canvas.GetHeight(), e.height);
  EXPECT_EQ(canvas.AlphaIsValid(), e.alpha);
  for (const Probe& p : e.probes) {
    // Probes count rows from the top, the picture from the bottom: on a canvas 10 high, y 0 reads
    // row 9.
    const ZanRgbQuad q =
        canvas.GetPixelColor(p.x, static_cast<int32_t>(canvas.GetHeight()) - 1 - p.y);
    const std::string at = "probe " + std::to_string(p.x) + " " + std::to_string(p.y);
    EXPECT_EQ(q.rgbRed, p.r) << at;
    EXPECT_EQ(q.rgbGreen, p.g) << at;
    EXPECT_EQ(q.rgbBlue, p.b) << at;
    if (p.a >= 0) {
      EXPECT_EQ(q.rgbReserved, p.a) << at;
    }
  }
  const std::string hash = HashText(CanvasHash(canvas));
  const char* rewrite = std::getenv("ZNM_REWRITE_HASHES");
  if (rewrite != nullptr && std::string(rewrite) == "1") {
    // Only the hash comparison is replaced; a wrong result, size or probe still fails in this
    // mode.
    RewriteHash(expectPath, expectText, hash);
  } else {
    EXPECT_EQ(hash, e.hash);
  }
  // A script that fails may leave no valid canvas, and then there is nothing to save.
  if (HasFailure() && canvas.IsValid()) {
    std::vector<uint8_t> png;
    if (CZanPngWriter::WritePicture(canvas, png)) {
      CZanPngWriter::SaveFile((name + ".actual.png").c_str(), png);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ZanZnmGoldenTest, ::testing::ValuesIn(GoldenNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           for (char& c : n) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a-b" becomes "a_b"; two scripts that differ only in such
                             // characters would clash. The cast is needed because isalnum is
                             // undefined for negative char values.
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return n;
                         });

}  // namespace
