/*
 * Checks the generated application icon in its raster and scalable forms. The first test decodes
 * the PNG of each size and samples a few spots given in the drawing's 256-unit square; the second
 * parses the SVG and inspects its top-level shapes. Both look for the same blue, which ties the
 * two forms together. The last test compares the set of output paths with the icon theme layout.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <set>
#include <string>

#include "contentgen/ContentIcon.h"
#include "graphics/picture/ZanPicture.h"

namespace {

// A spot of the drawing (in its 256-unit square) inside the face of the hold's first cell, a
// blue piece cell: wherever the icon is drawn it shows the piece's own blue there.
constexpr float kBlueFaceX = 68.0f;
constexpr float kBlueFaceY = 160.0f;
// Packed as 0xRRGGBB, the order Rgb() builds, so it is the same colour as the "#008FF5" sought in
// the SVG.
constexpr uint32_t kBlueFace = 0x008FF5;

uint32_t Rgb(const ZanRgbQuad& q) {
  return (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
}

TEST(ContentIconTest, EverySizeIsTheSameDrawingOnASquareOfThatSide) {
  for (const int32_t size : kContentIconSizes) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> png = ContentIconPng(size);
    CZanPicture picture;
    // Fatal, because the size and pixel checks below need a decoded picture.
    ASSERT_TRUE(picture.Decode(png.data(), png.size(), CZanPicture::kTypePng));
    ASSERT_EQ(picture.GetWidth(), static_cast<uint32_t>(size));
    ASSERT_EQ(picture.GetHeight(), static_cast<uint32_t>(size));
    // Rows are kept bottom-up.
    auto at = [&](float x, float y) {
      const auto px = static_cast<int32_t>(x * static_cast<float>(size) / 256.0f);
      const auto py = static_cast<int32_t>(y * static_cast<float>(size) / 256.0f);
      // The row is flipped since y counts down from the top. At side 48 the blue spot (68, 160)
      // scales to (12, 30) and is read from stored row 17.
      return picture.GetPixelColor(px, size - 1 - py, true);
    };
    EXPECT_EQ(at(0, 0).rgbReserved, 0) << "the rounded corners are see-through";
    EXPECT_EQ(at(255, 255).rgbReserved, 0);
    EXPECT_EQ(at(128, 128).rgbReserved, 255) << "the sky is solid";
    EXPECT_EQ(at(kBlueFaceX, kBlueFaceY).rgbReserved, 255);
    EXPECT_EQ(Rgb(at(kBlueFaceX, kBlueFaceY)), kBlueFace);
  }
}

TEST(ContentIconTest, TheScalableFormIsAnSvgOfPlainFilledShapes) {
  TiXmlDocument document;
  document.Parse(ContentIconSvg().c_str());
  ASSERT_FALSE(document.Error()) << document.ErrorDesc();
  const TiXmlElement* svg = document.RootElement();
  ASSERT_NE(svg, nullptr);
  EXPECT_STREQ(svg->Value(), "svg");
  EXPECT_STREQ(svg->Attribute("viewBox"), "0 0 256 256");
  const std::set<std::string> kinds = {"rect", "circle", "polygon"};
  int shapes = 0;
  bool blueFace = false;
  for (const TiXmlElement* e = svg->FirstChildElement(); e != nullptr;
       e = e->NextSiblingElement()) {
    ++shapes;
    EXPECT_TRUE(kinds.count(e->Value())) << e->Value();
    const char* fill = e->Attribute("fill");
    // Must stop here on null, as the std::string built next needs a real pointer.
    ASSERT_NE(fill, nullptr);
    // Seven characters fit '#' and six hex digits, so a short form or a colour name fails.
    EXPECT_EQ(std::string(fill).size(), 7u) << fill;
    blueFace = blueFace || std::string(fill) == "#008FF5";
  }
  EXPECT_GT(shapes, 20);
  EXPECT_TRUE(blueFace) << "the hold's blue cells are the piece's own colour";
}

TEST(ContentIconTest, TheFilesFollowTheIconThemeLayout) {
  std::set<std::string> paths;
  for (const auto& [path, bytes] : ContentIconFiles("quorvane")) {
    EXPECT_FALSE(bytes.empty()) << path;
    paths.insert(path);
  }
  // Whole sets are compared, so a missing path fails as much as an extra one, while the order of
  // the files does not matter.
  EXPECT_EQ(paths, (std::set<std::string>{"hicolor/128x128/apps/quorvane.png",
                                          "hicolor/256x256/apps/quorvane.png",
                                          "hicolor/48x48/apps/quorvane.png",
                                          "hicolor/64x64/apps/quorvane.png",
                                          "hicolor/scalable/apps/quorvane.svg"}));
}

}  // namespace
