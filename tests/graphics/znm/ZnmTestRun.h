/*
 * Gives the script tests a common fixture: Run puts the header line before the commands and
 * executes them on the fixture's archive, and ZnmAt and SamePixels look at the result. TearDown
 * restores the global limits and the crude switch, so a test may change them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "graphics/picture/ZanPicture.h"
#include "graphics/znm/ZanZnm.h"
#include "support/LogCapture.h"
#include "support/ZnmFixtures.h"

// The pixel at script point (x, y).
inline ZanRgbQuad ZnmAt(const CZanPicture& p, int32_t x, int32_t y) {
  // Scripts count rows from the top, pictures from the bottom: with a height of 20, y = 0 is row
  // 19.
  return p.GetPixelColor(x, static_cast<int32_t>(p.GetHeight()) - 1 - y);
}

// Runs scripts over the fixture archive with the fixture's text system.
class ZnmTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_World.IsReady()); }
  void TearDown() override {
    ZnmResetLimits();
    ZanZnm::ResetCrudeZnms();
  }

  // The commands after the header line.
  int32_t Run(const std::string& commands, CZanPicture* canvas, int32_t depth = 0,
              CZanText* text = nullptr, ZnmUsedNames* used = nullptr) {
    const std::string script = "ZNM 1.0\n" + commands;
    // A null text stands for the fixture's own text system, so Run cannot be used to test without
    // one.
    return ZanZnm::RunScript(m_World.Rez(), reinterpret_cast<const uint8_t*>(script.data()),
                             script.size(), canvas, 9, 24, text != nullptr ? text : m_World.Text(),
                             used, depth);
  }

  static bool SamePixels(const CZanPicture& a, const CZanPicture& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() ||
        a.AlphaIsValid() != b.AlphaIsValid()) {
      return false;
    }
    for (int32_t y = 0; y < static_cast<int32_t>(a.GetHeight()); ++y) {
      for (int32_t x = 0; x < static_cast<int32_t>(a.GetWidth()); ++x) {
        const ZanRgbQuad p = a.GetPixelColor(x, y);
        const ZanRgbQuad q = b.GetPixelColor(x, y);
        if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue ||
            p.rgbReserved != q.rgbReserved) {
          return false;
        }
      }
    }
    return true;
  }

  // Declared first, so it is built before m_World and outlives it.
  LogCapture m_Log;
  znmfix::World m_World;
};
