#pragma once

#include <cstddef>
#include <cstdint>

class CZanPicture;

// Decodes a JPEG held in memory (baseline or progressive; grey, colour, CMYK and YCCK).
// Any warning from the decoder (truncation, corrupt entropy data) fails the decode, except stray
// bytes before a marker, which are logged and skipped.
class CZanJpegDecoder {
public:
  // False with a log line when the bytes are not a whole, sound image of this kind or the
  // picture would be too large; the picture is then left to its caller to empty.
  static bool Decode(const uint8_t* data, size_t size, CZanPicture& picture);
};
