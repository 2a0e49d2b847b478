// Writes the seed files of the tablet pages fuzz target, the standard pages in both forms:
//   build/test/tabletpages_fuzz_seeds tests/fuzz/corpus/tabletpages_fuzz
#include "support/PagesFixture.h"
#include "support/SeedFile.h"

int main(int argc, char** argv) {
  const auto pages = pagesfix::StandardPages();
  return WriteSeedTexts(
      argc, argv, {{"pages.znf", pagesfix::Text(pages)}, {"pages.xml", pagesfix::Xml(pages)}});
}
