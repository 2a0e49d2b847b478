#pragma once

#include <cstddef>
#include <cstdint>

class CZanPicture;

// Decodes JPEG 2000 held in memory: JP2 files and raw codestreams with 1 to 4 components
// (grey, grey and alpha, colour, colour and alpha); colour in sYCC becomes RGB.
class CZanJp2Decoder {
public:
  // False with a log line when the bytes are not a whole, sound image of this kind or the
  // picture would be too large; the picture is then left to its caller to empty.
  static bool Decode(const uint8_t* data, size_t size, CZanPicture& picture);

  // Lowers the cap on samples (pixels times components) below the picture cap, for a caller
  // that must bound what a decode allocates, as the fuzz target does; never raises it past that.
  static void SetMaxSamples(uint64_t samples);
};
