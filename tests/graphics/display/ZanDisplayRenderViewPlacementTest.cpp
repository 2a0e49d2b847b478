// Where sprites land on SDL's software renderer: the pixels whose centres lie inside the drawn
// quad, each showing the texel under its centre, at fractional, negative and turned positions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/GfxTestFixture.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "support/TestNames.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr float kPi = std::numbers::pi_v<float>;
// Pixel centres nearer than this to an edge of the quad or of a colour may fall either way.
constexpr double kMargin = 0.02;

struct PlacementCase {
  const char* name;
  int texWidth, texHeight;
  float x, y, scaleX, scaleY, rotation;
  ZanRenderPoint centre;
  // Unturned copies that scale go through SDL's own stretch, whose texel choice near texel
  // edges is its own: only the covered set is checked for them.
  bool texelsChecked = true;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The texture's four quarters: red or blue by column half, with or without green by row half.
uint32_t TexelColour(int u, int v, int width, int height) {
  return 0xff000000u | (u < width / 2 ? 0xff0000u : 0x0000ffu) | (v < height / 2 ? 0x00ff00u : 0);
}

// What a pixel must show, computed from the quad alone: the pixel centre taken back through the
// draw's translation, turn and scale into texel space. None where it lies too near an edge.
std::optional<uint32_t> Expected(const PlacementCase& c, int px, int py) {
  const double dx = px + 0.5 - c.x;
  const double dy = py + 0.5 - c.y;
  const double cosine = std::cos(c.rotation);
  const double sine = std::sin(c.rotation);
  const double u = (dx * cosine + dy * sine) / c.scaleX + c.centre.x;
  const double v = (-dx * sine + dy * cosine) / c.scaleY + c.centre.y;
  const double marginU = kMargin / std::fabs(c.scaleX);
  const double marginV = kMargin / std::fabs(c.scaleY);
  const auto near = [](double value, double line, double margin) {
    return std::fabs(value - line) < margin;
  };
  if (near(u, 0, marginU) || near(u, c.texWidth, marginU) || near(v, 0, marginV) ||
      near(v, c.texHeight, marginV) || near(u, c.texWidth / 2, marginU) ||
      near(v, c.texHeight / 2, marginV)) {
    return std::nullopt;
  }
  if (u < 0 || u >= c.texWidth || v < 0 || v >= c.texHeight) {
    return 0xff000000u;
  }
  return TexelColour(static_cast<int>(u), static_cast<int>(v), c.texWidth, c.texHeight);
}

class SdlPlacement : public GfxTest {
protected:
  void SetUp() override { Start(EWinBackend::Sdl, kWidth, kHeight); }

  // The back buffer's colours without alpha, row by row.
  std::vector<uint32_t> BackBuffer() {
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    EXPECT_EQ(Device()->ReadPixels(nullptr, all, pixels.data(), kWidth * 4), D3D_OK);
    for (uint32_t& pixel : pixels) {
      pixel &= 0xffffff;
    }
    return pixels;
  }
};

class SdlPlacementTest : public SdlPlacement,
                         public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SdlPlacementTest, CoversThePixelsWhoseCentresLieInside) {
  const PlacementCase& c = GetParam();
  CZanTex* tex = TexMgr()->CreateSolidTex(c.texWidth, c.texHeight, 0xff000000, 1, 0);
  ASSERT_NE(tex, nullptr);
  for (int v = 0; v < c.texHeight; ++v) {
    for (int u = 0; u < c.texWidth; ++u) {
      ASSERT_TRUE(tex->SetPixel(u, v, TexelColour(u, v, c.texWidth, c.texHeight), 0xffffffff));
    }
  }
  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->DrawTexEx(tex, c.x, c.y, c.scaleX, c.scaleY, c.rotation, &c.centre, 0xffffffff, nullptr);
  View()->EndDrawing();
  const std::vector<uint32_t> pixels = BackBuffer();
  int wrong = 0;
  int covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::optional<uint32_t> want = Expected(c, x, y);
      const uint32_t got = pixels[static_cast<size_t>(y * kWidth + x)];
      covered += got != 0;
      if (!want.has_value()) {
        continue;
      }
      const uint32_t wanted = *want & 0xffffff;
      if (c.texelsChecked ? got != wanted : (got != 0) != (wanted != 0)) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << ", not "
                      << wanted;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(covered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SdlPlacementTest,
    ::testing::Values(
        PlacementCase{"fractional x", 4, 4, 20.75f, 10, 1, 1, 0, {0, 0}},
        PlacementCase{"fractional y", 4, 4, 10, 5.25f, 1, 1, 0, {0, 0}},
        PlacementCase{"fractional and scaled", 6, 4, 7.3f, 9.6f, 1.5f, 2.25f, 0, {0, 0}, false},
        PlacementCase{"shrunk", 8, 8, 40.6f, 30.2f, 0.75f, 0.5f, 0, {4, 4}, false},
        PlacementCase{"negative", 8, 8, -2.5f, -1.75f, 1, 1, 0, {0, 0}},
        PlacementCase{"negative centred", 8, 8, 1.3f, 2.6f, 1, 1, 0, {4, 4}},
        PlacementCase{"mirrored", 6, 4, 30.4f, 20.2f, -2, 1, 0, {3, 2}},
        PlacementCase{"eighth turn", 8, 8, 32, 24, 1, 1, kPi / 4, {4, 4}},
        PlacementCase{"eighth turn fractional", 8, 8, 31.3f, 23.8f, 2, 2, kPi / 4, {4, 4}},
        PlacementCase{"third turn", 12, 4, 30.3f, 20.7f, 1.5f, 2, 2 * kPi / 3, {6, 2}},
        PlacementCase{"third turn backwards", 12, 4, 30, 24, 2, 2, -2 * kPi / 3, {6, 2}},
        PlacementCase{"turned off the edge", 8, 8, 1.2f, 2.1f, 2, 2, kPi / 4, {4, 4}},
        PlacementCase{"mirrored and turned", 8, 4, 40.5f, 22, -2, 3, kPi / 6, {4, 2}},
        PlacementCase{"quarter turn fractional", 4, 2, 20.3f, 20.6f, 2, 2, kPi / 2, {2, 1}}),
    ZanNameFromLabel());

// An eighth turn of an 8x8 texture covers its diamond of about 64 pixels around the centre.
TEST_F(SdlPlacement, EighthTurnLightsItsWholeDiamond) {
  CZanTex* tex = TexMgr()->CreateSolidTex(8, 8, 0xffffffff, 1, 0);
  ASSERT_TRUE(View()->BeginDrawing(true));
  const ZanRenderPoint centre{4, 4};
  View()->DrawTexEx(tex, 32, 24, 1, 1, kPi / 4, &centre, 0xffffffff, nullptr);
  View()->EndDrawing();
  const std::vector<uint32_t> pixels = BackBuffer();
  int lit = 0;
  long sumX = 0;
  long sumY = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (pixels[static_cast<size_t>(y * kWidth + x)] != 0) {
        ++lit;
        sumX += x;
        sumY += y;
      }
    }
  }
  EXPECT_NEAR(lit, 64, 4);
  // Centred on (32, 24): the mean pixel centre sits there.
  EXPECT_NEAR(static_cast<double>(sumX) / lit + 0.5, 32, 0.25);
  EXPECT_NEAR(static_cast<double>(sumY) / lit + 0.5, 24, 0.25);
}

// A turned copy reads its texels back through a scratch target; the clip rectangle and the
// target it draws into must be as they were, for it and for the draws after it.
TEST_F(SdlPlacement, TurnedDrawsKeepTheClipTheTargetAndTheColour) {
  CZanTex* white = TexMgr()->CreateSolidTex(8, 8, 0xffffffff, 1, 0);
  CZanDisplayRenderSurfD3DWin* surf = m_Mgr->CreateRenderSurface(16, 16, 1);
  ASSERT_NE(surf, nullptr);
  const ZanRenderPoint centre{4, 4};
  ASSERT_TRUE(surf->BeginDrawing(true));
  surf->DrawTexEx(white, 8, 8, 1, 1, kPi / 4, &centre, 0xffffffff, nullptr);
  surf->EndDrawing();

  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->FillRect(0, 0, kWidth - 1, kHeight - 1, 0xff0000ff);
  const RECT left{0, 0, 31, kHeight - 1};
  ASSERT_TRUE(View()->SetClip(&left));
  View()->DrawTexEx(white, 32, 10, 1, 1, kPi / 4, &centre, 0x80ff0000, nullptr);
  View()->DrawTex(white, 34, 30, nullptr, 0xff00ff00, nullptr);
  View()->SetClip(nullptr);
  View()->DrawSurf(surf, 0, 24, nullptr, 0xffffffff, nullptr);
  View()->EndDrawing();
  const std::vector<uint32_t> pixels = BackBuffer();
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * kWidth + x)]; };
  // Half red over blue inside the clip, within SDL's rounding of the blend.
  for (const int shift : {0, 8, 16}) {
    EXPECT_NEAR(static_cast<int>((at(30, 10) >> shift) & 0xff), (0x80007f >> shift) & 0xff, 2);
  }
  EXPECT_EQ(at(33, 10), 0x0000ffu);  // the rest of the diamond is clipped away
  EXPECT_EQ(at(36, 32), 0x0000ffu);  // and so is the next sprite
  EXPECT_EQ(at(8, 32), 0xffffffu);   // the diamond drawn into the surface came along
  EXPECT_EQ(at(1, 25), 0x000000u);   // the surface's corner outside its diamond
  m_Mgr->ReleaseRenderSurface(surf);
}

// Texels with alpha keep it through a turn, and the draw's colour scales them further.
TEST_F(SdlPlacement, TurnedTexelsKeepTheirAlpha) {
  CZanTex* tex = TexMgr()->CreateSolidTex(8, 8, 0x80ffffff, CZanTex::kFormatA8R8G8B8, 0);
  ASSERT_NE(tex, nullptr);
  ASSERT_TRUE(View()->BeginDrawing(true));
  View()->FillRect(0, 0, kWidth - 1, kHeight - 1, 0xff0000ff);
  const ZanRenderPoint centre{4, 4};
  View()->DrawTexEx(tex, 32, 24, 1, 1, kPi / 3, &centre, 0xffff00ff, nullptr);
  View()->EndDrawing();
  const uint32_t mixed = BackBuffer()[static_cast<size_t>(24 * kWidth + 32)];
  // Half of magenta over blue: red about 0x80, green 0, blue full.
  EXPECT_NEAR(static_cast<int>(mixed >> 16), 0x80, 2);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xff), 0, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xff), 0xff, 2);
}

}  // namespace
