#pragma once

#include <cstddef>
#include <cstdint>

class CZanPicture;

// Decodes a TGA held in memory: colour-mapped, true-colour (15, 16, 24, 32 bits) and grey,
// uncompressed or run-length encoded; 32-bit pixels give an alpha plane.
class CZanTgaDecoder {
public:
  // False with a log line when the bytes are not a whole, sound image of this kind or the
  // picture would be too large; the picture is then left to its caller to empty.
  static bool Decode(const uint8_t* data, size_t size, CZanPicture& picture);
};
