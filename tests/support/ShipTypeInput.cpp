/*
 * Converts between a ship type spec and a flat byte string. Packing builds the type's items and
 * copies out those PartPaths lists; unpacking walks the same list and gives each record its path
 * back. The records carry no names, so both directions depend on that shared order.
 */
#include "ShipTypeInput.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Must spell the path exactly as ShipTypeItems does, numbered from 00, since packing finds items
// by comparing whole paths.
std::string BlockerPath(const std::string& at, size_t number) {
  char name[32];
  std::snprintf(name, sizeof(name), "BLOCKERLAYOUT%02zu.QBD", number);
  return at + "BLOCKERLAYOUTS/" + name;
}

// The item paths of an input's parts, in input order.
std::vector<std::string> PartPaths(const std::string& typeName, size_t blockers) {
  const std::string at = "SHIPS/" + typeName + "/";
  std::vector<std::string> paths = {at + "SHIPINFO.ZNF", at + "CARGOLAYOUT.QCD"};
  for (size_t i = 0; i < blockers; ++i) {
    paths.push_back(BlockerPath(at, i));
  }
  return paths;
}

}  // namespace

std::vector<uint8_t> PackShipTypeInput(const ShipTypeSpec& spec) {
  const std::vector<rezfix::Item> items = ShipTypeItems(spec);
  const auto blockers = static_cast<size_t>(std::max(spec.nBlockerLayouts, 0));
  std::vector<uint8_t> input = {static_cast<uint8_t>(blockers)};
  for (const std::string& path : PartPaths(spec.sName, blockers)) {
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const rezfix::Item& i) { return i.sPath == path; });
    // A part the spec leaves out still gets a record of length zero, which keeps the later records
    // in their places.
    const std::string bytes = item != items.end() ? item->sBytes : std::string();
    const size_t length = std::min<size_t>(bytes.size(), 0xFFFF);
    // Low byte first: a length of 300 is written as 0x2C, 0x01.
    input.push_back(static_cast<uint8_t>(length));
    input.push_back(static_cast<uint8_t>(length >> 8));
    input.insert(input.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
  }
  return input;
}

std::vector<rezfix::Item> UnpackShipTypeInput(const char* typeName, const uint8_t* data,
                                              size_t size) {
  std::vector<rezfix::Item> items;
  if (size == 0) {
    return items;
  }
  size_t at = 1;
  for (const std::string& path : PartPaths(typeName, data[0])) {
    // Needs both length bytes present, which also keeps the subtraction below from wrapping under
    // zero.
    if (at + 2 > size) {
      break;
    }
    // A length beyond the input is cut to what is left: 300 claimed with 3 bytes remaining yields
    // 3.
    const size_t length = std::min<size_t>(data[at] | size_t{data[at + 1]} << 8, size - at - 2);
    at += 2;
    items.push_back({path, std::string(reinterpret_cast<const char*>(data + at), length)});
    at += length;
  }
  return items;
}
