// Writes the seed files of the special-orders fuzz target, the standard orders in both forms:
//   build/test/specials_fuzz_seeds tests/fuzz/corpus/specials_fuzz
#include "support/SeedFile.h"
#include "support/SpecialsFixture.h"

int main(int argc, char** argv) {
  const auto orders = specialsfix::StandardOrders();
  return WriteSeedTexts(
      argc, argv,
      {{"orders.znf", specialsfix::Text(orders)}, {"orders.xml", specialsfix::Xml(orders)}});
}
