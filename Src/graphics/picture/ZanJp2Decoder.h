#pragma once

#include <cstddef>
#include <cstdint>

class CZanPicture;

// Decodes JPEG 2000 held in memory: JP2 files and raw codestreams with 1 to 4 components
// (grey, grey and alpha, colour, colour and alpha).
class CZanJp2Decoder {
public:
  // False with a log line when the bytes are not a whole, sound image of this kind or the
  // picture would be too large; the picture is then left to its caller to empty.
  static bool Decode(const uint8_t* data, size_t size, CZanPicture& picture);
};
