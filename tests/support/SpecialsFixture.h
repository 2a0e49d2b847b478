#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Special-order info files for the tests: records of name=value parameters written in the text
// or the XML form of an info file, and an archive holding one as "SPECIALS_SPECIALS".
namespace specialsfix {

using Record = std::vector<std::pair<std::string, std::string>>;

std::string Text(const std::vector<Record>& records);
std::string Xml(const std::vector<Record>& records);
// The same forms for records of another type (the XML element named in lower case).
std::string TypedText(const std::string& type, const std::vector<Record>& records);
std::string TypedXml(const std::string& type, const std::vector<Record>& records);
// An archive with the bytes as the item SPECIALS/SPECIALS.ZNF.
std::vector<uint8_t> Archive(const std::string& bytes);

// Three MARS orders (shapes "food", "BigZig" and TOOLS; the first with reminders 1, 2 and 4),
// a refused MARS record without intro, a refused MOON record of an unknown shape, the MOON
// tutorial order and one JUPITER order of shape MEDICAL. Accepted ids: 1, 2, 3, 4 (tutorial),
// 5 (JUPITER).
std::vector<Record> StandardOrders();

}  // namespace specialsfix
