/*
 * Lays the PNG files of a family out on one sheet, eight to a row, and returns the sheet as PNG
 * bytes. The sheet's height is fixed by counting file names first; then each picture is decoded,
 * shrunk into its cell and labelled. Files are taken in the order of the container, and one that
 * does not decode uses up no cell.
 */
#include "ContentSheet.h"

#include <algorithm>
#include <string>

#include "ContentCanvas.h"
#include "graphics/picture/ZanPicture.h"

namespace {

// In a cell of 150 rows the picture takes up to 126 from row 2, and the label runs from 130 to
// 148.
constexpr int32_t kCellWidth = 180;
constexpr int32_t kCellHeight = 150;
constexpr int32_t kPictureHeight = 126;
constexpr int32_t kColumns = 8;

bool IsPng(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

// The picture scaled down (never up) to fit the cell, nearest pixel, at the cell's top-left.
void DrawShrunk(ContentCanvas& sheet, const CZanPicture& picture, int32_t x0, int32_t y0) {
  const auto w = static_cast<int32_t>(picture.GetWidth());
  const auto h = static_cast<int32_t>(picture.GetHeight());
  // The tightest limit wins: 352 by 100 gives 0.5 from the width and is drawn as 176 by 50.
  const float scale = std::min({1.0f, static_cast<float>(kCellWidth - 4) / static_cast<float>(w),
                                static_cast<float>(kPictureHeight) / static_cast<float>(h)});
  // At least one pixel is kept, so a very long, thin picture does not vanish.
  const auto sw = std::max(1, static_cast<int32_t>(static_cast<float>(w) * scale));
  const auto sh = std::max(1, static_cast<int32_t>(static_cast<float>(h) * scale));
  for (int32_t y = 0; y < sh; ++y) {
    for (int32_t x = 0; x < sw; ++x) {
      const auto px = static_cast<int32_t>(static_cast<float>(x) / scale);
      const auto py = static_cast<int32_t>(static_cast<float>(y) / scale);
      // The row is turned round for the look-up: the top row of the sheet's copy asks for row h -
      // 1.
      const ZanRgbQuad q = picture.GetPixelColor(px, h - 1 - py, true);
      sheet.Blend(x0 + x, y0 + y, (uint32_t{q.rgbReserved} << 24) | (uint32_t{q.rgbRed} << 16) |
                                      (uint32_t{q.rgbGreen} << 8) | q.rgbBlue);
    }
  }
}

}  // namespace

std::vector<uint8_t> ContentContactSheet(const ContentFiles& files, ContentContext& context) {
  const auto count = static_cast<int32_t>(std::count_if(
      files.begin(), files.end(), [](const auto& file) { return IsPng(file.first); }));
  // Rounds up, so 9 pictures need 2 rows. With no pictures one row remains, and the canvas keeps a
  // height.
  const int32_t rows = std::max(1, (count + kColumns - 1) / kColumns);
  ContentCanvas sheet(kColumns * kCellWidth, rows * kCellHeight, 0xFF303030u);
  for (int32_t y = 0; y < sheet.Height(); ++y) {
    for (int32_t x = 0; x < sheet.Width(); ++x) {
      sheet.Set(x, y, ((x / 8 + y / 8) % 2) != 0 ? 0xFF505050u : 0xFF404040u);
    }
  }
  int32_t index = 0;
  for (const auto& [path, bytes] : files) {
    CZanPicture picture;
    if (!IsPng(path) || !picture.Decode(bytes.data(), bytes.size(), CZanPicture::kTypePng)) {
      continue;
    }
    const int32_t x0 = (index % kColumns) * kCellWidth;
    const int32_t y0 = (index / kColumns) * kCellHeight;
    DrawShrunk(sheet, picture, x0 + 2, y0 + 2);
    // The set's folder and the frame's file: what tells frames of one set apart.
    const size_t last = path.rfind('/');
    // The test for 0 keeps last - 1 from wrapping round. "GAME/IMAGES/BLUE/1.png" is labelled
    // "BLUE/1.png".
    const size_t folder =
        last == std::string::npos || last == 0 ? std::string::npos : path.rfind('/', last - 1);
    const std::string label = folder == std::string::npos ? path : path.substr(folder + 1);
    context.Text.Draw(sheet, label, "Primary", 9, 0xFFFFFF, x0 + 2, y0 + kPictureHeight + 4,
                      x0 + kCellWidth - 3, y0 + kCellHeight - 2,
                      CZanText::kNoWrap | CZanText::kLeft);
    ++index;
  }
  return sheet.Png();
}
