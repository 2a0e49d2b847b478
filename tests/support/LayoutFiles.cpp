/*
 * Builds both forms in memory, keeping types and keys in the order given.
 */
#include "LayoutFiles.h"

std::string LayoutText(const std::vector<LayoutTypeSpec>& types) {
  std::string text = "# layout\n";
  for (const LayoutTypeSpec& type : types) {
    text += "[" + type.sName + "]\n";
    for (const auto& [key, value] : type.keys) {
      text += key + "=" + value + "\n";
    }
  }
  return text;
}

// Names and values go in unescaped, so they must not hold quotes, ampersands or angle brackets.
std::string LayoutXml(const std::vector<LayoutTypeSpec>& types) {
  std::string xml = "<?xml version=\"1.0\"?><zaninfo>";
  for (const LayoutTypeSpec& type : types) {
    xml += "<" + type.sName;
    for (const auto& [key, value] : type.keys) {
      xml += " " + key + "=\"" + value + "\"";
    }
    xml += "/>";
  }
  return xml + "</zaninfo>";
}
