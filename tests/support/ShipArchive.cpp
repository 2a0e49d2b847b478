/*
 * Builds archive items for ship types in memory. ShipTypeItems turns one spec into pairs of path
 * and bytes: solid-colour PNGs for the pictures, text for the info file, and grid files for the
 * hold and its blockers. StandardShipTypes runs it for four names and joins the results. Nothing
 * is kept between calls, so the spec alone decides the paths and their order.
 */
#include "ShipArchive.h"

#include <cstdio>

#include "contentwriters/GridFiles.h"
#include "graphics/picture/ZanPngWriter.h"

namespace {

std::string Png(int32_t width, int32_t height, uint32_t argb) {
  const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), argb);
  std::vector<uint8_t> bytes;
  // Rows are packed without padding, so the stride is four bytes per pixel: a picture 160 wide has
  // rows of 640 bytes.
  CZanPngWriter::WriteArgb(pixels.data(), static_cast<uint32_t>(width),
                           static_cast<uint32_t>(height), static_cast<size_t>(width) * 4, true,
                           bytes);
  return {bytes.begin(), bytes.end()};
}

// Pads to at least two digits: 1 gives "01" and 12 gives "12", while 100 keeps all three.
std::string Numbered(const char* stem, int32_t number) {
  char name[32];
  std::snprintf(name, sizeof(name), "%s%02d", stem, number);
  return name;
}

int32_t Side(const ShipTypeSpec& spec, int32_t usual) {
  return spec.nPartSide > 0 ? spec.nPartSide : usual;
}

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

std::string ShipInfoText(const std::vector<std::string>& looks) {
  std::string text =
      "[ThrustOffset]\nx=-40\ny=6\n[ScreenDisplay]\nOffsetCenterX=10\nOffsetCenterY=-20\n"
      "[CargoLayout]\nOffsetFromShipX=20\nOffsetFromShipY=30\n";
  // Each look is appended as it stands, so it must end with a newline; otherwise the next
  // "[ShipLook]" header would join its last line.
  for (const std::string& look : looks) {
    text += "[ShipLook]\n" + look;
  }
  return text;
}

std::vector<rezfix::Item> ShipTypeItems(const ShipTypeSpec& spec) {
  const std::string at = "SHIPS/" + spec.sName + "/";
  std::vector<rezfix::Item> items;
  if (spec.bHull) {
    items.push_back({at + "HULL01.PNG", Png(spec.nHullWidth, spec.nHullHeight, 0xFF808080)});
    items.push_back({at + "HULL02.PNG", Png(spec.nHullWidth, spec.nHullHeight, 0x80FFFFFF)});
  }
  // The flag sits in the loop condition, so a spec without thrust adds no frames.
  for (int32_t i = 1; spec.bThrust && i <= 3; ++i) {
    items.push_back({at + "THRUST/" + Numbered("FLAME", i) + ".PNG",
                     Png(Side(spec, 30), Side(spec, 10), 0xFFFF8000)});
  }
  for (const int32_t tech : spec.techs) {
    items.push_back({at + "TECHS/" + Numbered("TECH", tech) + ".PNG",
                     Png(Side(spec, 16), Side(spec, 16), 0xFF00FF00)});
  }
  for (const int32_t decal : spec.decals) {
    items.push_back({at + "DECALS/" + Numbered("DECAL", decal) + ".PNG",
                     Png(Side(spec, 16), Side(spec, 8), 0xFF0000FF)});
  }
  if (spec.bInfo) {
    items.push_back({at + "SHIPINFO.ZNF", spec.sInfo.empty() ? ShipInfoText() : spec.sInfo});
  }
  // Read even when the cargo layout is left out, because the blocker layouts take their width and
  // height from it.
  const CargoGrid hold = CargoGridFromRows(spec.hold);
  if (spec.bCargo) {
    items.push_back({at + "CARGOLAYOUT.QCD",
                     AsText(MakeGridFile(GridFileSpec(hold.Width(), hold.Height(), 1,
                                                      GridCellsFromRows(spec.hold))))});
  }
  for (int32_t i = 0; i < spec.nBlockerLayouts; ++i) {
    std::vector<int32_t> cells(static_cast<size_t>(hold.Width() * hold.Height()), 0);
    // The remainder wraps layouts beyond the last cell: with 12 cells, layout 13 marks cell 1
    // again.
    cells[static_cast<size_t>(i) % cells.size()] = 1;
    items.push_back({at + "BLOCKERLAYOUTS/" + Numbered("BLOCKERLAYOUT", i) + ".QBD",
                     AsText(MakeGridFile(GridFileSpec(hold.Width(), hold.Height(), 4, cells)))});
  }
  return items;
}

std::vector<rezfix::Item> StandardShipTypes(int32_t blockerLayouts) {
  std::vector<rezfix::Item> items;
  for (const char* name : {"SHUTTLE", "TRANSPORT", "CRUISER", "STARSHIP"}) {
    ShipTypeSpec spec;
    spec.sName = name;
    spec.nBlockerLayouts = blockerLayouts;
    const std::vector<rezfix::Item> type = ShipTypeItems(spec);
    items.insert(items.end(), type.begin(), type.end());
  }
  return items;
}
