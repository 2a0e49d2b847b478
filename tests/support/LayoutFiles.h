#pragma once

#include <string>
#include <utility>
#include <vector>

// Layout info files for the layout tests: each type one item's placement, written in the text
// form or the XML form of the info files.
struct LayoutTypeSpec {
  std::string sName;
  std::vector<std::pair<std::string, std::string>> keys;
};

std::string LayoutText(const std::vector<LayoutTypeSpec>& types);
std::string LayoutXml(const std::vector<LayoutTypeSpec>& types);
