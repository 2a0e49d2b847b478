#include "graphics/picture/ZanPngDecoder.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

namespace {

// Deflate never expands by more than this, so an image needing more raw bytes than its file
// could inflate to is refused before anything is allocated for it.
constexpr uint64_t kMaxInflateRatio = 1032;

struct PngInput {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Everything with a destructor lives here, outside the function that libpng may longjmp out of.
struct PngScratch {
  std::vector<png_bytep> rows;
  std::unique_ptr<uint8_t[]> bgra;  // rows with alpha before they are split, top-down
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > in->size - in->pos) {
    png_error(png, "the data ends early");
  }
  std::memcpy(out, in->data + in->pos, count);
  in->pos += count;
}

void OnError(png_structp png, png_const_charp message) {
  g_Log.PrintfAndKeep("CZanPngDecoder::Decode failed: %s\n", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Asks libpng for 8-bit BGR or BGRA rows whatever the file holds; true when they carry alpha.
bool SetTransforms(png_structp png, png_infop info) {
  const png_byte colorType = png_get_color_type(png, info);
  const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 ||
                     png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
    png_set_gray_to_rgb(png);
  }
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return alpha;
}

bool IsPlausible(png_structp png, png_infop info, size_t fileSize) {
  const uint64_t width = png_get_image_width(png, info);
  const uint64_t height = png_get_image_height(png, info);
  if (!CZanPicture::IsSizeAllowed(width, height, "CZanPngDecoder::Decode")) {
    return false;
  }
  const uint64_t bitsPerPixel =
      uint64_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
  const uint64_t rawBytes = height * ((width * bitsPerPixel + 7) / 8 + 1);
  if (rawBytes > uint64_t{fileSize} * kMaxInflateRatio) {
    g_Log.PrintfAndKeep(
        "CZanPngDecoder::Decode failed because the data is too short for the size\n");
    return false;
  }
  return true;
}

// Rows with alpha go through scratch to be split: one row at a time, or the whole image when
// it is interlaced (every row is needed until the last pass).
bool ReadAlphaRows(png_structp png, bool interlaced, PngScratch& scratch, CZanPicture& picture) {
  const uint32_t width = picture.GetWidth();
  const uint32_t height = picture.GetHeight();
  const size_t rowBytes = size_t{width} * 4;
  const uint32_t kept = interlaced ? height : 1;
  scratch.bgra.reset(new (std::nothrow) uint8_t[rowBytes * kept]);
  if (!scratch.bgra) {
    g_Log.PrintfAndKeep("CZanPngDecoder::Decode failed because memory ran out\n");
    return false;
  }
  if (!interlaced) {
    for (uint32_t y = 0; y < height; ++y) {
      png_read_row(png, scratch.bgra.get(), nullptr);
      picture.StoreBgraRow(height - 1 - y, scratch.bgra.get());
    }
    return true;
  }
  scratch.rows.resize(height);
  for (uint32_t y = 0; y < height; ++y) {
    scratch.rows[y] = scratch.bgra.get() + y * rowBytes;
  }
  png_read_image(png, scratch.rows.data());
  for (uint32_t y = 0; y < height; ++y) {
    picture.StoreBgraRow(height - 1 - y, scratch.rows[y]);
  }
  return true;
}

// The decode proper; libpng longjmps back here on any error.
bool ReadPng(png_structp png, png_infop info, size_t fileSize, PngScratch& scratch,
             CZanPicture& picture) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_info(png, info);
  if (!IsPlausible(png, info, fileSize)) {
    return false;
  }
  const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  const bool alpha = SetTransforms(png, info);
  const uint32_t width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != size_t{width} * (alpha ? 4 : 3) ||
      !picture.Create(width, height, CZanPicture::kBpp, CZanPicture::kTypePng)) {
    return false;
  }
  if (!alpha) {
    // Straight into the picture, bottom-up.
    scratch.rows.resize(height);
    for (uint32_t y = 0; y < height; ++y) {
      scratch.rows[y] = picture.GetRow(height - 1 - y);
    }
    png_read_image(png, scratch.rows.data());
  } else if (!picture.AlphaCreateForEveryRow() ||
             !ReadAlphaRows(png, interlaced, scratch, picture)) {
    return false;
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool CZanPngDecoder::Decode(const uint8_t* data, size_t size, CZanPicture& picture) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    g_Log.PrintfAndKeep("CZanPngDecoder::Decode failed because the data is not a PNG\n");
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    g_Log.PrintfAndKeep("CZanPngDecoder::Decode failed because memory ran out\n");
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngInput input{data, size, 0};
  png_set_read_fn(png, &input, ReadFromMemory);
  PngScratch scratch;
  const bool ok = ReadPng(png, info, size, scratch, picture);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}
