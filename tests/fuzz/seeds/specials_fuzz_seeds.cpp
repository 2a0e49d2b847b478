// Writes the seed files of the special-orders fuzz target, the standard orders in both forms:
//   build/test/specials_fuzz_seeds tests/fuzz/corpus/specials_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "support/SeedFile.h"
#include "support/SpecialsFixture.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const auto orders = specialsfix::StandardOrders();
  const bool ok = WriteSeedFile(argv[1], "orders.znf", Bytes(specialsfix::Text(orders))) &&
                  WriteSeedFile(argv[1], "orders.xml", Bytes(specialsfix::Xml(orders)));
  return ok ? 0 : 1;
}
