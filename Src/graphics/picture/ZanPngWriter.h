#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CZanPicture;

// Encodes pictures and 32-bit pixel buffers as PNG files in memory (8-bit RGB, or RGBA when
// there is alpha), for screen captures and test images.
struct ZanPngWriteOptions {
  bool interlaced = false;
};

class CZanPngWriter {
public:
  using Options = ZanPngWriteOptions;

  // The picture top row first, RGBA when it has an alpha plane. False with a log line for an
  // invalid picture or when encoding fails; out is then empty.
  static bool WritePicture(const CZanPicture& picture, std::vector<uint8_t>& out,
                           Options options = {});
  // A top-down buffer of 0xAARRGGBB pixels, pitch bytes from one row to the next; alpha is
  // written only when withAlpha is set.
  static bool WriteArgb(const uint32_t* pixels, uint32_t width, uint32_t height, size_t pitch,
                        bool withAlpha, std::vector<uint8_t>& out, Options options = {});
  // Writes bytes to a file in one go; false with a log line when that fails.
  static bool SaveFile(const char* path, const std::vector<uint8_t>& bytes);
};
