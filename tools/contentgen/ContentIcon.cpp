/*
 * Draws the desktop icon from one list of shapes in a 256-unit square and turns that list into PNG
 * pixels or SVG text. The Add functions append shapes in painting order, so a later shape covers
 * an earlier one. IconShapes builds the list on first use and hands the same one to both writers.
 * The PNG path multiplies the coordinates by its own scale, while the SVG path keeps them and
 * leaves scaling to the viewBox.
 */
#include "ContentIcon.h"

#include <cstdio>

#include "ContentArt.h"
#include "ContentCanvas.h"

namespace {

// The drawing's own units: a square of this side.
constexpr float kSide = 256.0f;

// One shape in drawing units, where kind decides how points and radius are read. A new kind needs
// a case in both SvgElement and ContentIconPng; without one, SvgElement would write it as a
// polygon.
struct IconShape {
  enum class Kind { kRoundRect, kPolygon, kDisc };
  Kind kind;
  std::vector<ContentCanvas::Point> points;  // a round rect's two corners; a disc's centre
  float radius;
  uint32_t colour;  // 0xAARRGGBB
};

IconShape RoundRect(float x0, float y0, float x1, float y1, float radius, uint32_t colour) {
  return {IconShape::Kind::kRoundRect, {{x0, y0}, {x1, y1}}, radius, colour};
}

IconShape Polygon(std::vector<ContentCanvas::Point> points, uint32_t colour) {
  return {IconShape::Kind::kPolygon, std::move(points), 0, colour};
}

IconShape Disc(float cx, float cy, float radius, uint32_t colour) {
  return {IconShape::Kind::kDisc, {{cx, cy}}, radius, colour};
}

// The sky: a rimmed rounded square in the backdrops' blue, a gloss over its upper half, stars.
void AddSky(std::vector<IconShape>& shapes) {
  constexpr uint32_t kTint = 0xFF203060u;
  shapes.push_back(RoundRect(8, 8, 248, 248, 44, ContentDarken(kTint, 0.55f)));
  shapes.push_back(RoundRect(14, 14, 242, 242, 38, kTint));
  shapes.push_back(RoundRect(20, 20, 236, 128, 32, ContentArgb(0x28, 0xFFFFFF)));
  static constexpr float kStars[][3] = {{40, 44, 2.5f}, {92, 30, 2},   {214, 40, 3},
                                        {186, 26, 2},   {30, 120, 2},  {226, 118, 2.5f}};
  for (const auto& star : kStars) {
    shapes.push_back(Disc(star[0], star[1], star[2], 0xD0E8ECFFu));
  }
}

// The freighter of the ship symbols, nose to the right, in the box x0..x0+w by y0..y0+h.
void AddShip(std::vector<IconShape>& shapes, float x0, float y0, float w, float h) {
  constexpr uint32_t kHull = 0xFFB8C4D8u;
  // Maps fractions of the box to drawing units: in the box at 28, 44 of 200 by 84, the nose at
  // (0.98, 0.5) lands on (224, 86).
  auto at = [=](float fx, float fy) { return ContentCanvas::Point{x0 + w * fx, y0 + h * fy}; };
  shapes.push_back(Polygon({at(0.12f, 0.2f), at(0.7f, 0.15f), at(0.98f, 0.5f), at(0.7f, 0.85f),
                            at(0.12f, 0.8f)}, kHull));
  // The lower half is laid over the hull in a darker tone. It reuses the hull's own corners, so
  // both outlines have to change together.
  shapes.push_back(Polygon({at(0.12f, 0.5f), at(0.98f, 0.5f), at(0.7f, 0.85f), at(0.12f, 0.8f)},
                           ContentDarken(kHull, 0.3f)));
  // The windows sit at 0.38 of the height, above the centre line where the shading starts.
  for (int i = 0; i < 5; ++i) {
    const ContentCanvas::Point window = at(0.25f + 0.1f * static_cast<float>(i), 0.38f);
    shapes.push_back(Disc(window.x, window.y, h * 0.05f, 0xFF80E0FFu));
  }
  // The hull begins at 0.12 of the width, which leaves this strip free for the flame behind the
  // tail.
  shapes.push_back(Polygon({at(0.12f, 0.35f), at(0, 0.5f), at(0.12f, 0.65f)}, 0xFFFFA030u));
}

// A piece cell as the game draws it: a dark rim bottom-right, a light one top-left, the face.
void AddCell(std::vector<IconShape>& shapes, float x0, float y0, float side, const char* colour) {
  const uint32_t face = 0xFF000000u | ContentPieceColour(colour);
  const float rim = side * 0.15f;
  // The order makes the bevel: the dark square fills the cell, the light triangle covers its
  // top-left half, and the face hides the middle. With a side of 40 the rim is 6 wide and the face
  // 28.
  shapes.push_back(RoundRect(x0, y0, x0 + side, y0 + side, 0, ContentDarken(face, 0.45f)));
  shapes.push_back(
      Polygon({{x0, y0}, {x0 + side, y0}, {x0, y0 + side}}, ContentLighten(face, 0.45f)));
  shapes.push_back(RoundRect(x0 + rim, y0 + rim, x0 + side - rim, y0 + side - rim, 0, face));
}

// The hold below the ship: a dark grid packed with cells of four pieces.
void AddHold(std::vector<IconShape>& shapes) {
  // Four columns of 40 from 48 end at 208, so the hold is centred in the 256 units. The backing
  // plate reaches 6 further on each side.
  constexpr float kCell = 40.0f;
  constexpr float kLeft = 48.0f;
  constexpr float kTop = 140.0f;
  static const char* kCells[2][4] = {{"BLUE", "BLUE", "BLUE", "YELLOW"},
                                     {"PINK", "GREEN", "GREEN", "YELLOW"}};
  shapes.push_back(RoundRect(kLeft - 6, kTop - 6, kLeft + 4 * kCell + 6, kTop + 2 * kCell + 6, 6,
                             0xFF101828u));
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      AddCell(shapes, kLeft + static_cast<float>(column) * kCell,
              kTop + static_cast<float>(row) * kCell, kCell, kCells[row][column]);
    }
  }
}

// The list is built on the first call and then kept, so the returned reference stays valid for
// later callers.
const std::vector<IconShape>& IconShapes() {
  static const std::vector<IconShape> shapes = [] {
    std::vector<IconShape> all;
    AddSky(all);
    AddShip(all, 28, 44, 200, 84);
    AddHold(all);
    return all;
  }();
  return shapes;
}

// %g drops trailing zeros, so 256 is written as "256" and 2.5 as "2.5".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// SVG takes the opacity apart from the colour. 0xD0E8ECFF becomes fill #E8ECFF with fill-opacity
// 208 / 255 = 0.816; an opaque colour gets no opacity attribute.
std::string Fill(uint32_t colour) {
  char text[64];
  std::snprintf(text, sizeof text, "fill=\"#%06X\"", colour & 0xFFFFFFu);
  std::string fill = text;
  const uint32_t alpha = colour >> 24;
  if (alpha != 0xFF) {
    std::snprintf(text, sizeof text, " fill-opacity=\"%.3f\"", static_cast<double>(alpha) / 255.0);
    fill += text;
  }
  return fill;
}

std::string SvgElement(const IconShape& shape) {
  const auto& p = shape.points;
  switch (shape.kind) {
    case IconShape::Kind::kRoundRect:
      // The shape holds two corners but SVG wants a size, so the corners are subtracted: a cell
      // from 48 to 88 gets width 40.
      return "<rect x=\"" + Number(p[0].x) + "\" y=\"" + Number(p[0].y) + "\" width=\"" +
             Number(p[1].x - p[0].x) + "\" height=\"" + Number(p[1].y - p[0].y) + "\" rx=\"" +
             Number(shape.radius) + "\" " + Fill(shape.colour) + "/>";
    case IconShape::Kind::kDisc:
      return "<circle cx=\"" + Number(p[0].x) + "\" cy=\"" + Number(p[0].y) + "\" r=\"" +
             Number(shape.radius) + "\" " + Fill(shape.colour) + "/>";
    case IconShape::Kind::kPolygon:
      break;
  }
  std::string points;
  for (const ContentCanvas::Point& point : p) {
    points += (points.empty() ? "" : " ") + Number(point.x) + "," + Number(point.y);
  }
  return "<polygon points=\"" + points + "\" " + Fill(shape.colour) + "/>";
}

}  // namespace

std::vector<uint8_t> ContentIconPng(int32_t size) {
  ContentCanvas canvas(size, size);
  // Points and radii take the same factor, which keeps the proportions: at 48 pixels it is 0.1875,
  // and the sky's edge at 8 moves to 1.5.
  const float s = static_cast<float>(size) / kSide;
  for (const IconShape& shape : IconShapes()) {
    const auto& p = shape.points;
    switch (shape.kind) {
      case IconShape::Kind::kRoundRect:
        canvas.FillRoundRect(p[0].x * s, p[0].y * s, p[1].x * s, p[1].y * s, shape.radius * s,
                             shape.colour);
        break;
      case IconShape::Kind::kDisc:
        canvas.FillDisc(p[0].x * s, p[0].y * s, shape.radius * s, shape.colour);
        break;
      case IconShape::Kind::kPolygon: {
        std::vector<ContentCanvas::Point> scaled;
        for (const ContentCanvas::Point& point : p) {
          scaled.push_back({point.x * s, point.y * s});
        }
        canvas.FillPolygon(scaled, shape.colour);
        break;
      }
    }
  }
  return canvas.Png();
}

std::string ContentIconSvg() {
  const std::string side = Number(kSide);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" +
                    side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
  for (const IconShape& shape : IconShapes()) {
    svg += "  " + SvgElement(shape) + "\n";
  }
  return svg + "</svg>\n";
}

// Each PNG is drawn afresh from the shapes at its own size, not shrunk from a larger picture. The
// name goes into the paths unchanged.
ContentFiles ContentIconFiles(const std::string& name) {
  ContentFiles files;
  for (const int32_t size : kContentIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    files["hicolor/" + folder + "/apps/" + name + ".png"] = ContentIconPng(size);
  }
  const std::string svg = ContentIconSvg();
  files["hicolor/scalable/apps/" + name + ".svg"] = std::vector<uint8_t>(svg.begin(), svg.end());
  return files;
}
