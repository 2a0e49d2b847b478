/*
 * Builds special-order info files in memory. Text and Xml fix the record type to SPECIAL and hand
 * over to the typed writers, which emit records and their pairs in the order given. The resulting
 * string can then go to Archive, which wraps it as a single archive item, while StandardOrders
 * supplies a ready set of records to feed in.
 */
#include "SpecialsFixture.h"

#include "RezFixtures.h"

namespace specialsfix {

std::string TypedText(const std::string& type, const std::vector<Record>& records) {
  std::string text = "# " + type + " records\n";
  for (const Record& record : records) {
    text += "[" + type + "]\n";
    for (const auto& [name, value] : record) {
      text += name + "=" + value + "\n";
    }
  }
  return text;
}

std::string TypedXml(const std::string& type, const std::vector<Record>& records) {
  std::string element;
  // Only ASCII capitals change, so "SPECIAL" gives the element name "special" and other characters
  // pass through as they are.
  for (const char c : type) {
    element += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  std::string text = "<?xml version=\"1.0\"?>\n<zaninfo>\n";
  for (const Record& record : records) {
    text += "  <" + element;
    for (const auto& [name, value] : record) {
      // Values go in unescaped, so a quote, ampersand or angle bracket in a record would break the
      // XML.
      text += " " + name + "=\"" + value + "\"";
    }
    text += "/>\n";
  }
  return text + "</zaninfo>\n";
}

std::string Text(const std::vector<Record>& records) { return TypedText("SPECIAL", records); }

std::string Xml(const std::vector<Record>& records) { return TypedXml("SPECIAL", records); }

std::vector<uint8_t> Archive(const std::string& bytes) {
  return rezfix::Archive({{"SPECIALS/SPECIALS.ZNF", bytes}});
}

std::vector<Record> StandardOrders() {
  return {
      {{"Intro", "The red planet is hungry"},
       {"Shape", "food"},
       {"Dest", "mars"},
       {"Reminder1", "Still hungry"},
       {"Reminder2", "Very hungry"},
       {"Reminder4", "Never read"}},
      {{"Intro", "Zig for Mars"}, {"Shape", "BigZig"}, {"Dest", "MARS"}, {"ThankYou", "Cheers"}},
      {{"Intro", "Tools please"}, {"Shape", "TOOLS"}, {"Dest", "Mars"}},
      {{"Shape", "FOOD"}, {"Dest", "MARS"}, {"ThankYou", "No intro"}},
      {{"Intro", "Bananas"}, {"Shape", "BANANA"}, {"Dest", "MOON"}},
      {{"Intro", "Your first order"}, {"Shape", "CSHAPE"}, {"Dest", "MOON"}, {"Tutorial", "true"}},
      {{"Intro", "Medicine"}, {"Shape", "medical"}, {"Dest", "JUPITER"}},
  };
}

}  // namespace specialsfix
