#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ContentArt.h"
#include "ContentContext.h"
#include "gameplay/grid/GridCells.h"

// A ship type's text source, content/src/ships/<TYPE>.txt: a [cargo] block of rows ('.' hold,
// '#' hull edge, ' ' outside) and [blockersNN] blocks of the same size where 'X' blocks a hold
// cell. Its offsets come from content/main/SHIPS/<TYPE>/SHIPINFO.znf.
struct ContentShipSource {
  std::vector<std::string> Cargo;
  std::vector<std::vector<std::string>> Blockers;
  // Where the hold grid starts in the hull picture: the type's SHIPINFO offsets, checked in.
  int32_t nOffsetX = 0;
  int32_t nOffsetY = 0;
  int32_t Width() const;
  int32_t Height() const { return static_cast<int32_t>(Cargo.size()); }
  // The cargo code of a cell: 0 hold, 4 hull edge, 3 outside.
  uint8_t CargoCode(int32_t x, int32_t y) const;
};

bool ContentLoadShip(const ContentContext& context, const std::string& type,
                     ContentShipSource& ship, std::string* error);

// The cargo layout file of a ship.
std::vector<uint8_t> ContentCargoLayoutFile(const ContentShipSource& ship);
// Blocker layout index of a ship: its blockers, the hull cells blocked too, tiled by the
// shipped fix-up rules (content/main/info/VIREZADUVUVUZIV.fix) as the blocker editor tiles.
bool ContentBlockerLayoutFile(const ContentContext& context, const ContentShipSource& ship,
                              size_t index, std::vector<uint8_t>& file, std::string* error);

// The ship image recipes: "hull" (frame 1 the hull with its hold, 2 the tint mask), "emblem"
// (tech and decal pictures of the hull's size).
ContentArtRecipe ContentFindShipRecipe(const std::string& name);
