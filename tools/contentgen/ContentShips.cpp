/*
 * Loads a ship's text source and makes from it the ship pictures and the binary layouts of its
 * hold. ContentLoadShip fills the ContentShipSource that the other functions work on: the rows of
 * characters from the source, and the hold's pixel offsets from the ship's info file. CargoCode is
 * the one place where a cargo character becomes a cell code, so pictures, cargo layout and blocker
 * layouts agree on the hold's shape. ContentFindShipRecipe gives out the two picture recipes by
 * name.
 */
#include "ContentShips.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "foundation/control/ZanFixup.h"
#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanInfoRecord.h"

namespace {

// Pixels per hold cell; hull size, grid and emblem position are all worked out from it.
constexpr int32_t kCell = 26;
constexpr int32_t kPasses = 9;

// The offset counts on both sides, which centres the hold: 10 cells with an offset of 40 give 260
// + 80 = 340 pixels.
int32_t HullWidth(const ContentShipSource& ship) {
  return ship.Width() * kCell + 2 * ship.nOffsetX;
}
int32_t HullHeight(const ContentShipSource& ship) {
  return ship.Height() * kCell + 2 * ship.nOffsetY;
}

// The hull outline: a tapered body with the nose to the right, around the hold.
std::vector<ContentCanvas::Point> HullShape(float w, float h) {
  return {{w * 0.02f, h * 0.08f}, {w * 0.90f, h * 0.03f}, {w, h * 0.35f},
          {w, h * 0.65f}, {w * 0.90f, h * 0.97f}, {w * 0.02f, h * 0.92f}};
}

// The item's ship, read again for each frame: the sources are a few hundred bytes.
std::optional<ContentShipSource> ShipFor(const ContentItem& item, const ContentContext& context) {
  ContentShipSource ship;
  std::string error;
  // The message of a failed load is dropped here; ShipPicture only learns that there is no ship.
  if (!ContentLoadShip(context, item.Param("ship"), ship, &error)) {
    return std::nullopt;
  }
  return ship;
}

void DrawHull(ContentCanvas& canvas, const ContentShipSource& ship, const ContentItem&,
              int32_t frame) {
  const int32_t w = canvas.Width();
  const int32_t h = canvas.Height();
  const auto shape = HullShape(static_cast<float>(w), static_cast<float>(h));
  if (frame == 2) {
    // The look's colour tints the body; the hold stays clear so the grid shows through.
    canvas.FillPolygon(shape, 0x70FFFFFFu);
  } else {
    canvas.FillPolygon(shape, 0xFF505868u);
    // Shrinking to 0.96 and 0.92 and shifting by half of what is lost keeps the inner body
    // centred, so the darker outline shows as a rim.
    auto inner = shape;
    for (auto& p : inner) {
      p.x = p.x * 0.96f + static_cast<float>(w) * 0.02f;
      p.y = p.y * 0.92f + static_cast<float>(h) * 0.04f;
    }
    canvas.FillPolygon(inner, 0xFF8890A0u);
  }
  for (int32_t y = 0; y < ship.Height(); ++y) {
    for (int32_t x = 0; x < ship.Width(); ++x) {
      // Code 3 is no part of the hold, so the hull stays visible there. Codes 0 and 4 are both
      // drawn as cells.
      if (ship.CargoCode(x, y) == 3) {
        continue;
      }
      const int32_t x0 = ship.nOffsetX + x * kCell;
      const int32_t y0 = ship.nOffsetY + y * kCell;
      if (frame == 2) {
        // Takes back the tint that the polygon above laid over the whole body, for this cell only.
        for (int32_t py = y0; py < y0 + kCell; ++py) {
          for (int32_t px = x0; px < x0 + kCell; ++px) {
            canvas.Set(px, py, 0);
          }
        }
        continue;
      }
      // The second, lighter rectangle is inset by one pixel, and the dark edge left around it
      // forms the grid lines.
      canvas.FillRect(x0, y0, x0 + kCell - 1, y0 + kCell - 1, 0xFF1A2030u);
      canvas.FillRect(x0 + 1, y0 + 1, x0 + kCell - 2, y0 + kCell - 2, 0xFF283448u);
    }
  }
}

// Tech frames put an emblem on the nose, decal frames stripes along the tail: both clear of
// the hold, on a transparent picture of the hull's size.
void DrawEmblem(ContentCanvas& canvas, const ContentShipSource& ship, const ContentItem& item,
                int32_t frame) {
  const int32_t w = canvas.Width();
  const int32_t h = canvas.Height();
  const uint32_t colour = frame % 2 == 1 ? 0xFFF0D040u : 0xFF40E0F0u;
  const float right = static_cast<float>(ship.nOffsetX + ship.Width() * kCell);
  if (item.Param("style") == "tech") {
    // The emblem sits 45% of the way from the hold's right edge to the nose. With the hold ending
    // at 300 in a 340 wide hull, its centre is at 318.
    const float cx = right + (static_cast<float>(w) - right) * 0.45f;
    const float cy = static_cast<float>(h) / 2;
    canvas.FillDisc(cx, cy, 14, colour);
    canvas.FillDisc(cx, cy, 8, 0xFF203040u);
    canvas.FillDisc(cx, cy, 4, colour);
  } else {
    // The frame number sets the count: frame 0 has one stripe at 10, frame 2 has three at 10, 20
    // and 30.
    for (int32_t i = 0; i < frame + 1; ++i) {
      const int32_t x = 10 + i * 10;
      canvas.FillRect(x, h / 2 - 30, x + 5, h / 2 + 30, colour);
    }
  }
}

using ShipDraw = void (*)(ContentCanvas&, const ContentShipSource&, const ContentItem&, int32_t);

// Ship pictures are all of the hull's size, so a tech or decal lies exactly over the hull.
template <ShipDraw draw>
ContentCanvas ShipPicture(const ContentItem& item, int32_t frame, ContentContext& context) {
  const std::optional<ContentShipSource> ship = ShipFor(item, context);
  // A ship that does not load gives a picture of one pixel instead of an error.
  if (!ship) {
    return ContentCanvas(1, 1);
  }
  ContentCanvas canvas(HullWidth(*ship), HullHeight(*ship));
  draw(canvas, *ship, item, frame);
  return canvas;
}

}  // namespace

// Rows may differ in length, so the longest one counts; without rows the width is 0.
int32_t ContentShipSource::Width() const {
  size_t width = 0;
  for (const std::string& row : Cargo) {
    width = std::max(width, row.size());
  }
  return static_cast<int32_t>(width);
}

// '.' gives 0, '#' gives 4 and any other character 3. Positions outside the layout or past the end
// of a short row also give 3, so callers can walk the full rectangle. The row is checked before it
// is used as an index.
uint8_t ContentShipSource::CargoCode(int32_t x, int32_t y) const {
  if (y < 0 || y >= Height() || x < 0 ||
      static_cast<size_t>(x) >= Cargo[static_cast<size_t>(y)].size()) {
    return 3;
  }
  const char c = Cargo[static_cast<size_t>(y)][static_cast<size_t>(x)];
  return c == '.' ? 0 : c == '#' ? 4 : 3;
}

bool ContentLoadShip(const ContentContext& context, const std::string& type,
                     ContentShipSource& ship, std::string* error) {
  const std::string path = context.sSrcDir + "/ships/" + type + ".txt";
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  // Clears what an earlier load left, since the rows below are only appended.
  ship = {};
  std::vector<std::string>* block = nullptr;
  for (std::string line; std::getline(in, line);) {
    // Both headers are matched by their beginning. "[blockers" has no closing bracket, so further
    // text may follow it, but the order in the file alone gives a blocker layout its index.
    if (line.rfind("[cargo]", 0) == 0) {
      block = &ship.Cargo;
    } else if (line.rfind("[blockers", 0) == 0) {
      ship.Blockers.emplace_back();
      // Taken anew after each emplace_back, because growing the vector can move its elements.
      block = &ship.Blockers.back();
    } else if (block != nullptr && !line.empty()) {
      // Empty lines are skipped, so a row without hold cells still needs some character to keep
      // its place. Lines above the first header are ignored.
      block->push_back(line);
    }
  }
  if (ship.Height() == 0 || ship.Width() > kGridMaxSide || ship.Height() > kGridMaxSide) {
    *error = path + " has no cargo layout of up to 48 x 48 cells";
    return false;
  }
  const std::string infoPath = context.sMainDir + "/SHIPS/" + type + "/SHIPINFO.znf";
  std::string text;
  CZanInfo info;
  const ZanInfoType* offsets = nullptr;
  // The order matters: the text is read, then parsed, and only then searched. The offsets below
  // rely on the first record found here.
  if (!ZanReadWholeFile(infoPath.c_str(), text) ||
      !info.ParseText(text.data(), static_cast<int32_t>(text.size()), nullptr) ||
      (offsets = info.FindType("CargoLayout")) == nullptr || offsets->GetFirstRecord() == nullptr) {
    *error = "no hold offsets in " + infoPath;
    return false;
  }
  ship.nOffsetX = offsets->GetFirstRecord()->GetInt("OffsetFromShipX", 0);
  ship.nOffsetY = offsets->GetFirstRecord()->GetInt("OffsetFromShipY", 0);
  return true;
}

// Writes one byte per cell over the full rectangle, so short rows come out padded with code 3.
std::vector<uint8_t> ContentCargoLayoutFile(const ContentShipSource& ship) {
  GridCells<uint8_t> grid;
  grid.Create(ship.Width(), ship.Height());
  for (int32_t y = 0; y < ship.Height(); ++y) {
    for (int32_t x = 0; x < ship.Width(); ++x) {
      grid.At(x, y) = ship.CargoCode(x, y);
    }
  }
  std::vector<uint8_t> file(grid.SerialisedSize());
  grid.Write(file.data(), file.data() + file.size());
  return file;
}

bool ContentBlockerLayoutFile(const ContentContext& context, const ContentShipSource& ship,
                              size_t index, std::vector<uint8_t>& file, std::string* error) {
  if (index >= ship.Blockers.size()) {
    *error = "the ship source has no blocker layout " + std::to_string(index);
    return false;
  }
  std::string rules;
  const std::string rulesPath = context.sMainDir + "/info/VIREZADUVUVUZIV.fix";
  CZanFixup fixup;
  if (!ZanReadWholeFile(rulesPath.c_str(), rules) || !fixup.Load(rules.data(), rules.size())) {
    *error = "cannot load the fix-up rules " + rulesPath;
    return false;
  }
  const std::vector<std::string>& rows = ship.Blockers[index];
  const int32_t w = ship.Width();
  const int32_t h = ship.Height();
  // The padded grid of the editor's run: a blocked ring around the layout.
  const int32_t pw = w + 2;
  const int32_t ph = h + 2;
  // Everything starts blocked, and only the inner cells are overwritten, which leaves the ring at
  // 1. With w = 10 a padded row has 12 cells, and cell (0, 0) has index 13.
  std::vector<int32_t> cells(static_cast<size_t>(pw * ph), 1);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // A blocker layout may have fewer or shorter rows than the hold; cells it does not cover
      // count as unmarked.
      const bool marked = static_cast<size_t>(y) < rows.size() &&
                          static_cast<size_t>(x) < rows[static_cast<size_t>(y)].size() &&
                          rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'X';
      // Any cargo code but 0 blocks, so cells outside the hold and '#' cells are blocked even
      // without an X.
      const bool blocked = ship.CargoCode(x, y) != 0 || marked;
      cells[static_cast<size_t>((y + 1) * pw + x + 1)] = blocked ? 1 : 0;
    }
  }
  // Runs FIXUP1 to FIXUP9 in order over the same cells, so a pass works on what the earlier ones
  // left.
  for (int32_t pass = 1; pass <= kPasses; ++pass) {
    fixup.Apply(pw, ph, ("FIXUP" + std::to_string(pass)).c_str(), cells);
  }
  // Copies the inner cells back without the ring. These cells are 32 bits wide, unlike the bytes
  // of the cargo layout.
  GridCells<int32_t> grid;
  grid.Create(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      grid.At(x, y) = cells[static_cast<size_t>((y + 1) * pw + x + 1)];
    }
  }
  file.assign(grid.SerialisedSize(), 0);
  grid.Write(file.data(), file.data() + file.size());
  return true;
}

// An unknown name gives null; the comparison minds case.
ContentArtRecipe ContentFindShipRecipe(const std::string& name) {
  if (name == "hull") {
    return ShipPicture<DrawHull>;
  }
  if (name == "emblem") {
    return ShipPicture<DrawEmblem>;
  }
  return nullptr;
}
