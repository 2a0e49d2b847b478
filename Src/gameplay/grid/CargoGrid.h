#pragma once

#include <cstdint>

#include "gameplay/grid/GridCells.h"

// One hold cell is this many pixels square, on screen and in the ship's picture.
inline constexpr int32_t kCargoCellPixels = 26;

// Cargo cell codes. Piece masks use only empty (not part of the piece) and filled.
enum CargoCode : uint8_t {
  kCargoEmpty = 0,
  kCargoFilled = 1,
  kCargoBlocked = 2,
  kCargoOutside = 3,
  kCargoHullEdge = 4,
};

// A grid of cargo codes: a ship type's cargo layout, a live hold, or a piece mask. Mask operations
// look only at mask cells equal to 1.
class CargoGrid : public GridCells<uint8_t> {
public:
  // The cell; outside (3) for a point outside the grid; empty (0) for a grid without cells.
  uint8_t GetCell(int32_t x, int32_t y) const;
  // False outside the grid or without cells.
  bool SetCell(int32_t x, int32_t y, uint8_t code);
  // A quarter turn clockwise: (x, y) moves to (height - 1 - y, x); width and height swap.
  void Rotate90();
  // Sets every grid cell under a mask cell of 1 placed at (x, y) to filled, skipping those outside;
  // the number set. Nothing is tested: callers run CanPlace first.
  int32_t Stamp(const CargoGrid& mask, int32_t x, int32_t y);
  // Every mask cell of 1, with the mask's top-left on (column, row), lands inside on an empty cell.
  bool CanPlace(const CargoGrid& mask, int32_t row, int32_t column) const;
  bool FitsAnywhere(const CargoGrid& mask) const;
  int32_t CountCells(uint8_t code) const;
  // An empty cell whose four neighbours are outside the grid or not empty: only a one-cell piece
  // can fill it.
  bool IsIsolatedHole(int32_t x, int32_t y) const;
  int32_t CountIsolatedHoles() const;
  // One isolated hole chosen by ZanRand among all of them, rows outer and columns inner.
  bool PickIsolatedHole(int32_t* row, int32_t* column) const;
  bool LoadFromRez(const char* name) { return GridCells::LoadFromRez(name, "QCD"); }
};
