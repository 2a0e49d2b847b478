// The hold analyses on a packed 48 x 48 hold, the worst the belt and placement meet, beside a
// plain iterative flood fill over the same cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gameplay/colour/ColourGroups.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceInst.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/ShipInst.h"

namespace {

constexpr int32_t kSide = 48;

// A 48 x 48 hold packed with one-colour pieces. With gaps, every even row leaves runs of three
// empty cells ("1111 000 1" repeated) between full rows: a double fits in each run, and wherever
// it goes it leaves a hole. Without gaps the hold is full but for the last piece's two cells.
struct PackedHold {
  explicit PackedHold(bool gaps) {
    g_PieceMgr.Reset();
    CShipCargoLayout cargo;
    cargo.m_bLoaded = true;
    cargo.m_Cells.Create(kSide, kSide);
    CShipBlockerLayout blocker;
    blocker.m_bLoaded = true;
    blocker.m_Cells.Create(kSide, kSide);
    CShipLook look;
    look.Set(1, "Bench", 0, 1, 0, 0, 0);
    ship.Init(cargo, "BENCH", 512, 384, look, blocker);
    for (int32_t row = 0; row < kSide; ++row) {
      for (int32_t column = 0; column < kSide; column += 2) {
        const bool gapRow = gaps && row % 2 == 0;
        const bool last = !gaps && row == kSide - 1 && column == kSide - 2;
        if (gapRow && column % 8 == 6) {
          Place(column + 1, row, kShapeSingle);
        } else if (!(gapRow && column % 8 == 4) && !last) {
          Place(column, row, kShapeDouble);
        }
      }
    }
  }

  CPieceInst* Place(int32_t column, int32_t row, int32_t shape) {
    auto* piece = new CPieceInst();
    piece->SetHeapOwned(true);
    piece->m_nId = static_cast<int32_t>(pieces.size()) + 1;
    piece->m_nColour = kColourBlue;
    piece->m_nShape = shape;
    int32_t bonus = 0;
    ship.PlacePiece(piece, column, row, &bonus);
    pieces.push_back(piece);
    return piece;
  }

  ~PackedHold() {
    ship.Clear();
    for (CPieceInst* piece : pieces) {
      piece->Release();
    }
  }

  CShipInst ship;
  std::vector<CPieceInst*> pieces;
};

void CountIsolatedHoles(benchmark::State& state) {
  PackedHold hold(true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hold.ship.m_LiveHold.CountIsolatedHoles());
  }
}
BENCHMARK(CountIsolatedHoles)->Unit(benchmark::kMicrosecond);

void ShapeFitsWithoutNewHoleNowhere(benchmark::State& state) {
  PackedHold hold(true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hold.ship.ShapeFitsWithoutNewHole(kShapeDouble));
  }
}
BENCHMARK(ShapeFitsWithoutNewHoleNowhere)->Unit(benchmark::kMicrosecond);

void ClosesCompartmentWholeHold(benchmark::State& state) {
  PackedHold hold(false);
  CPieceInst* last = hold.Place(kSide - 2, kSide - 1, kShapeDouble);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hold.ship.ClosesCompartment(*last, kSide - 2, kSide - 1));
  }
}
BENCHMARK(ClosesCompartmentWholeHold)->Unit(benchmark::kMicrosecond);

// A plain iterative fill over the piece cells from the last cell, with a visited map.
void PlainFloodFill(benchmark::State& state) {
  PackedHold hold(false);
  hold.Place(kSide - 2, kSide - 1, kShapeDouble);
  const CargoGrid& grid = hold.ship.m_LiveHold;
  std::vector<int32_t> stack;
  std::vector<uint8_t> seen;
  for (auto _ : state) {
    seen.assign(static_cast<size_t>(kSide * kSide), 0);
    stack.assign(1, kSide * kSide - 1);
    int32_t reached = 0;
    while (!stack.empty()) {
      const int32_t at = stack.back();
      stack.pop_back();
      const int32_t x = at % kSide;
      const int32_t y = at / kSide;
      if (seen[static_cast<size_t>(at)] != 0 || grid.GetCell(x, y) != kCargoFilled) {
        continue;
      }
      seen[static_cast<size_t>(at)] = 1;
      ++reached;
      if (y > 0) stack.push_back(at - kSide);
      if (x < kSide - 1) stack.push_back(at + 1);
      if (y < kSide - 1) stack.push_back(at + kSide);
      if (x > 0) stack.push_back(at - 1);
    }
    benchmark::DoNotOptimize(reached);
  }
}
BENCHMARK(PlainFloodFill)->Unit(benchmark::kMicrosecond);

}  // namespace
