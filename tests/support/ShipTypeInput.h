#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RezFixtures.h"
#include "ShipArchive.h"

// A ship type's info file, hold and blocker layouts as one fuzz input: the number of blocker
// layouts (one byte), then the info file, the hold and each blocker layout as a 16-bit
// little-endian length and that many bytes (cut short where the input ends).
std::vector<uint8_t> PackShipTypeInput(const ShipTypeSpec& spec);
// The archive items of the type's info file, hold and blocker layouts that an input holds.
std::vector<rezfix::Item> UnpackShipTypeInput(const char* typeName, const uint8_t* data,
                                              size_t size);
