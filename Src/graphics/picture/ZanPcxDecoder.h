#pragma once

#include <cstddef>
#include <cstdint>

class CZanPicture;

// Decodes a PCX held in memory: 1, 2, 4 and 8 bits per pixel in 1 to 4 planes, run-length
// encoded or raw; four 8-bit planes give colour and alpha.
class CZanPcxDecoder {
public:
  // False with a log line when the bytes are not a whole, sound image of this kind or the
  // picture would be too large; the picture is then left to its caller to empty.
  static bool Decode(const uint8_t* data, size_t size, CZanPicture& picture);
};
