/*
 * Encodes pixels as PNG through libpng. WritePicture and WriteArgb check their input and wrap it
 * as a RowSource, which hands over one top-down RGB or RGBA row at a time; Encode sets up libpng
 * and the row buffer, and EncodeRows drives the passes while WriteToVector appends the compressed
 * bytes to the caller's vector. An error in those passes leaves through OnError and a longjmp, so
 * EncodeRows has to hold the jump target before the first call that can fail. SaveFile is a
 * separate step that puts finished bytes on disk.
 */
#include "graphics/picture/ZanPngWriter.h"

#include <png.h>

#include <functional>
#include <new>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"
#include "platform/file/FileStream.h"

namespace {

// Fills one RGB or RGBA row, top row 0.
using RowSource = std::function<void(uint32_t y, uint8_t* row)>;

struct PngImage {
  uint32_t width;
  uint32_t height;
  // Selects 4 bytes a pixel instead of 3, both for the row buffer and the PNG colour type, so a
  // RowSource must write exactly that many.
  bool alpha;
};

// libpng requires that an error handler does not return; the jump makes setjmp in EncodeRows
// return 1.
void OnError(png_structp png, png_const_charp message) {
  g_Log.PrintfAndKeep("CZanPngWriter failed: %s\n", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void WriteToVector(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // A C++ exception must not unwind through libpng's C frames, so it is turned into a libpng error
  // here.
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    png_error(png, "memory ran out");
  }
}

// A vector has nothing to flush, but with a null callback libpng would fall back on its stdio
// flush and treat the vector as a FILE.
void FlushNothing(png_structp) {}

// The encode proper; libpng longjmps back here on any error. The row buffer is the caller's,
// so nothing with a destructor is skipped.
bool EncodeRows(png_structp png, png_infop info, const PngImage& image, const RowSource& source,
                std::vector<uint8_t>& row, bool interlaced) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_IHDR(png, info, image.width, image.height, 8,
               image.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Gives 7 passes for Adam7 and 1 otherwise. libpng wants the full rows again in each pass and
  // picks out the pixels it needs, so source must give the same row for the same y each time.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (uint32_t y = 0; y < image.height; ++y) {
      source(y, row.data());
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  return true;
}

bool Encode(const PngImage& image, const RowSource& source, std::vector<uint8_t>& out,
            CZanPngWriter::Options options) {
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  // Either allocation failing ends in the same branch; png_destroy_write_struct accepts a png that
  // is still null.
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    g_Log.PrintfAndKeep("CZanPngWriter failed because memory ran out\n");
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  std::vector<uint8_t> row(size_t{image.width} * (image.alpha ? 4 : 3));
  const bool ok = EncodeRows(png, info, image, source, row, options.interlaced);
  png_destroy_write_struct(&png, &info);
  // Bytes already appended before an error are dropped, so a failed encode never leaves half a
  // file in out.
  if (!ok) {
    out.clear();
  }
  return ok;
}

}  // namespace

bool CZanPngWriter::WritePicture(const CZanPicture& picture, std::vector<uint8_t>& out,
                                 Options options) {
  if (!picture.IsValid()) {
    out.clear();
    g_Log.PrintfAndKeep("CZanPngWriter::WritePicture failed because the picture is empty\n");
    return false;
  }
  const PngImage image{picture.GetWidth(), picture.GetHeight(), picture.AlphaIsValid()};
  const RowSource source = [&](uint32_t y, uint8_t* row) {
    // Picture row 0 is the bottom one and PNG starts at the top: with a height of 4, y 0 reads row
    // 3.
    const uint32_t from = image.height - 1 - y;
    const uint8_t* bgr = picture.GetRow(from);
    const uint8_t* alpha = picture.GetAlphaRow(from);
    for (uint32_t x = 0; x < image.width; ++x, bgr += 3) {
      *row++ = bgr[2];
      *row++ = bgr[1];
      *row++ = bgr[0];
      if (alpha != nullptr) {
        *row++ = alpha[x];
      }
    }
  };
  return Encode(image, source, out, options);
}

bool CZanPngWriter::WriteArgb(const uint32_t* pixels, uint32_t width, uint32_t height,
                              size_t pitch, bool withAlpha, std::vector<uint8_t>& out,
                              Options options) {
  // The pitch is in bytes, so a width of 10 needs at least 40; anything less would make rows
  // overlap.
  if (pixels == nullptr || width == 0 || height == 0 || pitch < size_t{width} * 4) {
    out.clear();
    g_Log.PrintfAndKeep("CZanPngWriter::WriteArgb failed because the buffer is not valid\n");
    return false;
  }
  const PngImage image{width, height, withAlpha};
  const auto* base = reinterpret_cast<const uint8_t*>(pixels);
  const RowSource source = [&](uint32_t y, uint8_t* row) {
    const auto* line = reinterpret_cast<const uint32_t*>(base + y * pitch);
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t argb = line[x];
      *row++ = static_cast<uint8_t>(argb >> 16);
      *row++ = static_cast<uint8_t>(argb >> 8);
      *row++ = static_cast<uint8_t>(argb);
      if (withAlpha) {
        *row++ = static_cast<uint8_t>(argb >> 24);
      }
    }
  };
  return Encode(image, source, out, options);
}

bool CZanPngWriter::SaveFile(const char* path, const std::vector<uint8_t>& bytes) {
  CFileStream file;
  if (path == nullptr || !file.Open(path, "wb")) {
    g_Log.PrintfAndKeep("CZanPngWriter::SaveFile failed because %s cannot be opened\n",
                        path != nullptr ? path : "(null)");
    return false;
  }
  const bool written = file.Write(bytes.data(), bytes.size()) == bytes.size();
  // Closing comes before the results are judged, because buffered data may fail to reach the disk
  // only at that point.
  const bool closed = file.Close();
  if (!written || !closed) {
    g_Log.PrintfAndKeep("CZanPngWriter::SaveFile failed because %s could not be written\n", path);
    return false;
  }
  return true;
}
