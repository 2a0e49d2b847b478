#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SpecialsFixture.h"

// Tablet page info files for the tests, in the text or the XML form, and an archive holding
// them as "PAGES_PAGES" beside special orders as "SPECIALS_SPECIALS".
namespace pagesfix {

using Record = specialsfix::Record;

std::string Text(const std::vector<Record>& records);
std::string Xml(const std::vector<Record>& records);
// An authored page and a filler page, their bodies named after them ("L3P2", "F1").
Record Page(int32_t level, int32_t number, const std::string& header);
Record Filler(int32_t number, const std::string& header);
std::vector<uint8_t> Archive(const std::string& pages, const std::string& specials);

// Level 1 pages 1-3 (headers BOSS, 1, GIRL), level 5 pages 1-4, level 7 pages 1, 2 and 4,
// and four fillers F1-F4.
std::vector<Record> StandardPages();
// The MOON tutorial order (id 1, shape 19), three MARS orders (ids 2-4, shapes 15, 14, 16)
// and one JUPITER order (id 5, shape 17); each intro names its {$Count}.
std::vector<Record> StandardOrders();

}  // namespace pagesfix
