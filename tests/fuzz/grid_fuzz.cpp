#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/grid/BlockerGrid.h"
#include "gameplay/grid/CargoGrid.h"

namespace {

// A grid read back from what it wrote must be the same grid.
template <class Grid>
void RoundTrip(const Grid& grid) {
  std::vector<uint8_t> bytes(grid.SerialisedSize());
  Grid copy;
  if (grid.Write(bytes.data(), bytes.data() + bytes.size()) == nullptr ||
      copy.Read(bytes.data(), bytes.data() + bytes.size()) == nullptr ||
      (grid.HasCells() && !copy.Equals(grid))) {
    std::abort();
  }
}

}  // namespace

// The input is read as a cargo and as a blocker grid; what reads is written back and analysed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CargoGrid cargo;
  if (cargo.Read(data, data + size) != nullptr) {
    RoundTrip(cargo);
    cargo.CountIsolatedHoles();
    CargoGrid mask;
    mask.Create(2, 3);
    mask.SetCell(0, 0, kCargoFilled);
    mask.SetCell(0, 1, kCargoFilled);
    mask.SetCell(1, 2, kCargoFilled);
    cargo.FitsAnywhere(mask);
    cargo.Stamp(mask, cargo.Width() - 1, 1);
    cargo.Rotate90();
  }
  BlockerGrid blocker;
  if (blocker.Read(data, data + size) != nullptr) {
    RoundTrip(blocker);
  }
  return 0;
}
