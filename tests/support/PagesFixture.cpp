/*
 * Builds page and order records for tests and turns them into text, XML or an archive. The record
 * makers feed the standard lists, a caller passes a list through one of the two writers, and the
 * resulting strings go into the archive. Nothing is shared between calls, so a test may change its
 * own copy of a list before writing it.
 */
#include "PagesFixture.h"

#include "RezFixtures.h"

namespace pagesfix {

std::string Text(const std::vector<Record>& records) {
  return specialsfix::TypedText("Page", records);
}

std::string Xml(const std::vector<Record>& records) {
  return specialsfix::TypedXml("Page", records);
}

Record Page(int32_t level, int32_t number, const std::string& header) {
  return {{"Level", std::to_string(level)},
          {"Page", std::to_string(number)},
          {"Header", header},
          {"Body", "L" + std::to_string(level) + "P" + std::to_string(number)}};
}

Record Filler(int32_t number, const std::string& header) {
  return {{"Filler", "true"}, {"Header", header}, {"Body", "F" + std::to_string(number)}};
}

std::vector<uint8_t> Archive(const std::string& pages, const std::string& specials) {
  return rezfix::Archive({{"PAGES/PAGES.ZNF", pages}, {"SPECIALS/SPECIALS.ZNF", specials}});
}

std::vector<Record> StandardPages() {
  std::vector<Record> pages = {Page(1, 1, "BOSS"), Page(1, 2, "1"), Page(1, 3, "GIRL")};
  for (int32_t number = 1; number <= 4; ++number) {
    // The headers run from "5" to "8": number 1 gives "5" and number 4 gives "8".
    pages.push_back(Page(5, number, std::to_string(number + 4)));
  }
  // Number 3 is skipped, which leaves a gap in this level's page numbers.
  for (const int32_t number : {1, 2, 4}) {
    pages.push_back(Page(7, number, "BOSS"));
  }
  for (int32_t number = 1; number <= 4; ++number) {
    // Fillers 2 and 4 get "GIRL", fillers 1 and 3 get "10".
    pages.push_back(Filler(number, number % 2 == 0 ? "GIRL" : "10"));
  }
  return pages;
}

std::vector<Record> StandardOrders() {
  return {
      {{"Intro", "First order: {$Count} fragile"}, {"Shape", "FRAGILE"}, {"Dest", "MOON"},
       {"Tutorial", "true"}},
      {{"Intro", "Mars food {$Count}"}, {"Shape", "FOOD"}, {"Dest", "MARS"}},
      {{"Intro", "Mars tools {$Count}"}, {"Shape", "TOOLS"}, {"Dest", "MARS"}},
      {{"Intro", "Mars sports {$Count}"}, {"Shape", "SPORTS"}, {"Dest", "MARS"}},
      {{"Intro", "Jupiter medicine {$Count}"}, {"Shape", "MEDICAL"}, {"Dest", "JUPITER"}},
  };
}

}  // namespace pagesfix
