// Writes the seeds of the ship-type fuzz target from the ship fixtures: the standard type, one
// with six blocker layouts and a wide hold, one whose info file has no looks and one whose look
// has a name longer than an info line may be:
//   build/test/shiptype_fuzz_seeds tests/fuzz/corpus/shiptype_fuzz
#include <cstdio>
#include <string>

#include "support/SeedFile.h"
#include "support/ShipTypeInput.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  ShipTypeSpec standard;
  ShipTypeSpec wide;
  wide.hold = {"300000", "000000", "400300"};
  wide.nBlockerLayouts = 6;
  ShipTypeSpec plain;
  plain.sInfo = ShipInfoText({});
  // A look's name past the info reader's line limit.
  ShipTypeSpec named;
  named.sInfo =
      ShipInfoText({"Color=1 2 3\nTech=1\nDecal=1\nName=" + std::string(12000, 'n') + "\n"});
  const std::string folder = argv[1];
  const bool ok = WriteSeedFile(folder, "standard", PackShipTypeInput(standard)) &&
                  WriteSeedFile(folder, "wide", PackShipTypeInput(wide)) &&
                  WriteSeedFile(folder, "nolooks", PackShipTypeInput(plain)) &&
                  WriteSeedFile(folder, "longname", PackShipTypeInput(named));
  return ok ? 0 : 1;
}
