#pragma once

#include <cstddef>
#include <cstdint>

class CZanPicture;

// Decodes a PNG held in memory: palettes, transparency chunks, grey, 16-bit samples and
// interlacing are expanded to 24-bit colour, with an alpha plane when the image has alpha.
class CZanPngDecoder {
public:
  // False with a log line when the bytes are not a whole, sound image of this kind or the
  // picture would be too large; the picture is then left to its caller to empty.
  static bool Decode(const uint8_t* data, size_t size, CZanPicture& picture);
};
