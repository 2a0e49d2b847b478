#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/image/ZanImageGray8Base.h"
#include "graphics/image/ZanImageRGBA32Base.h"

// A heap image whose rows are pad pixels longer than its width, the padding holding a marker
// that no operation may touch (checked when it goes): with pad 0 it behaves like the generic
// images.
template <class Base, class Pixel>
class TestImage : public Base {
public:
  static constexpr Pixel kMarker = Pixel(0xa5a5a5a5u);

  TestImage(int32_t width, int32_t height, int32_t pad)
      : m_nWidth(width), m_nHeight(height), m_nPitch(width + pad),
        m_Pixels(size_t(width + pad) * size_t(height), kMarker) {
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        At(x, y) = 0;
      }
    }
  }
  // Rows top first, row-major.
  TestImage(int32_t width, int32_t height, int32_t pad, const std::vector<Pixel>& pixels)
      : TestImage(width, height, pad) {
    Set(pixels);
  }

  // Every operation must leave the padding alone.
  ~TestImage() override { EXPECT_TRUE(PaddingIntact()); }

  bool IsValid() override { return true; }
  int32_t GetWidth() override { return m_nWidth; }
  int32_t GetHeight() override { return m_nHeight; }
  bool Resize(int32_t, int32_t) override { return false; }
  void Free() override {}
  int32_t GetPitch() override { return m_nPitch; }
  int32_t GetPixelCount() override { return m_nPitch * m_nHeight; }
  bool Lock() override {
    if constexpr (sizeof(Pixel) == 4) {
      this->m_pLockedBits = m_Pixels.data();
    }
    return true;
  }
  void Unlock() override {
    if constexpr (sizeof(Pixel) == 4) {
      this->m_pLockedBits = nullptr;
    }
  }
  bool HasAlpha() override { return sizeof(Pixel) == 4; }
  void* GetBits() override { return m_Pixels.data(); }

  Pixel& At(int32_t x, int32_t y) { return m_Pixels[size_t(y) * m_nPitch + x]; }
  void Set(const std::vector<Pixel>& pixels) {
    for (size_t i = 0; i < pixels.size(); ++i) {
      At(int32_t(i % m_nWidth), int32_t(i / m_nWidth)) = pixels[i];
    }
  }
  std::vector<Pixel> Pixels() {
    std::vector<Pixel> out;
    for (int32_t y = 0; y < m_nHeight; ++y) {
      for (int32_t x = 0; x < m_nWidth; ++x) {
        out.push_back(At(x, y));
      }
    }
    return out;
  }
  bool PaddingIntact() const {
    for (size_t i = 0; i < m_Pixels.size(); ++i) {
      if (int32_t(i % m_nPitch) >= m_nWidth && m_Pixels[i] != kMarker) {
        return false;
      }
    }
    return true;
  }

private:
  int32_t m_nWidth;
  int32_t m_nHeight;
  int32_t m_nPitch;
  std::vector<Pixel> m_Pixels;
};

using TestGray = TestImage<CZanImageGray8Base, uint8_t>;
using TestArgb = TestImage<CZanImageRGBA32Base, uint32_t>;

// Every case of a suite runs with plain rows and with padded ones.
inline std::vector<int32_t> PitchPads() { return {0, 3}; }
inline std::string PadName(const ::testing::TestParamInfo<int32_t>& info) {
  return info.param == 0 ? "Plain" : "Padded";
}

// One row of a table: runs an operation on images with rows pad pixels longer and gives what
// it answered and made.
struct PixelCase {
  const char* name;
  std::function<std::vector<uint32_t>(int32_t pad)> run;
  std::vector<uint32_t> expected;
};

class PixelCaseTest : public ::testing::TestWithParam<std::tuple<PixelCase, int32_t>> {
protected:
  void Check() {
    const auto& [c, pad] = GetParam();
    EXPECT_EQ(c.run(pad), c.expected);
  }
};

// A table of named cases, each run with both pitches, and the names of the pairs.
template <class Case, size_t N>
auto CasesWithPads(const Case (&cases)[N]) {
  return ::testing::Combine(::testing::ValuesIn(cases), ::testing::ValuesIn(PitchPads()));
}
template <class Case>
std::string CaseAndPadName(const ::testing::TestParamInfo<std::tuple<Case, int32_t>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == 0 ? "Plain" : "Padded");
}
