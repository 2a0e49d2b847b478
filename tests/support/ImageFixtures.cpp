/*
 * Builds image files in memory as PNG, TGA, PCX, JPEG and JPEG 2000, paired with the RGBA pixels a
 * decoder should get from them. A maker computes a pattern, encodes it and rewrites the expected
 * pixels to what the format can hold, so the two must change together. Expected pixels are stored
 * top row first; MaxPictureDifference flips rows when it compares a decoded picture with them.
 * Failures in the raw libpng and OpenJPEG encoders abort the program instead of giving back a
 * broken file.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPngWriter.h"

namespace {

// Every byte starts at 255, so a maker that writes only the colours leaves its pixels opaque.
RgbaImage Blank(uint32_t width, uint32_t height) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.rgba.assign(size_t{width} * height * 4, 255);
  return image;
}

// Low byte first, as TGA stores its numbers: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped.
void PutU16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Packs each pixel with alpha in the top byte and blue in the lowest: R 1, G 2, B 3, A 4 gives
// 0x04010203.
std::vector<uint32_t> ToArgb(const RgbaImage& image) {
  std::vector<uint32_t> argb;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const uint8_t* p = &image.rgba[i];
    argb.push_back(uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
  }
  return argb;
}

// libpng hands over the file in pieces, so each call appends to the vector that was registered
// with png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Palette and 16-bit grey files, which our own writer does not make, straight through libpng.
std::vector<uint8_t> WritePngRaw(uint32_t width, uint32_t height, int depth, int colorType,
                                 const std::vector<png_color>& palette,
                                 const std::vector<png_byte>& transparency,
                                 const std::vector<std::vector<uint8_t>>& rows) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point with a nonzero value, which ends the
  // program.
  if (setjmp(png_jmpbuf(png))) {
    std::abort();
  }
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  png_set_IHDR(png, info, width, height, depth, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette and its transparency must be set before png_write_info, which writes them out
  // ahead of the pixel rows.
  if (!palette.empty()) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (!transparency.empty()) {
    png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
  }
  png_write_info(png, info);
  // Rows go out as they are, so the caller must already have them in file layout: one byte per
  // pixel for the 8-bit palette, two for 16-bit grey.
  for (const auto& row : rows) {
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

ImageFixture PalettePng(uint32_t width, uint32_t height) {
  const std::vector<png_color> palette = {{0, 0, 0}, {255, 0, 0}, {0, 200, 40}, {10, 20, 250}};
  const std::vector<png_byte> transparency = {0, 128, 255};  // the last entry has none: opaque
  ImageFixture f{{}, Blank(width, height), true, 0};
  std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(width));
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // Neighbours differ and each row shifts the cycle by two: (1, 1) gives index 3, which is 10,
      // 20, 250 with alpha 255.
      const uint8_t index = static_cast<uint8_t>((x + 2 * y) % 4);
      rows[y][x] = index;
      uint8_t* p = f.expected.At(x, y);
      p[0] = palette[index].red;
      p[1] = palette[index].green;
      p[2] = palette[index].blue;
      p[3] = index < transparency.size() ? transparency[index] : 255;
    }
  }
  f.bytes = WritePngRaw(width, height, 8, PNG_COLOR_TYPE_PALETTE, palette, transparency, rows);
  return f;
}

// The expected grey is the high byte of each sample alone, so a decoder must cut 16 bits down to 8
// without rounding up.
ImageFixture Grey16Png(uint32_t width, uint32_t height) {
  ImageFixture f{{}, Blank(width, height), false, 0};
  std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(size_t{width} * 2));
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // At (1, 1) this is 4099 + 7967 = 12066, or 0x2F22: the file gets 2F 22 and the expected
      // grey is 47.
      const unsigned v = (x * 4099u + y * 257u * 31u) & 0xffff;
      rows[y][x * 2] = static_cast<uint8_t>(v >> 8);  // PNG samples are big-endian
      rows[y][x * 2 + 1] = static_cast<uint8_t>(v);
      uint8_t* p = f.expected.At(x, y);
      p[0] = p[1] = p[2] = static_cast<uint8_t>(v >> 8);
    }
  }
  f.bytes = WritePngRaw(width, height, 16, PNG_COLOR_TYPE_GRAY, {}, {}, rows);
  return f;
}

// Encoder output of OpenJPEG into a growing buffer; JP2 boxes need seeking back.
struct Jp2Output {
  std::vector<uint8_t> bytes;
  // Where the next write lands; after a seek back it lies before the end of bytes.
  size_t pos = 0;
};

OPJ_SIZE_T Jp2Write(void* data, OPJ_SIZE_T count, void* user) {
  auto* out = static_cast<Jp2Output*>(user);
  // Grows only when the write passes the end. With 200 bytes held and pos at 40, four bytes
  // replace 40 to 43 and the size stays 200.
  if (out->pos + count > out->bytes.size()) {
    out->bytes.resize(out->pos + count);
  }
  std::copy_n(static_cast<const uint8_t*>(data), count,
              out->bytes.begin() + static_cast<ptrdiff_t>(out->pos));
  out->pos += count;
  return count;
}

// Moves the position without writing; if that leaves a gap past the end, the resize in the next
// Jp2Write fills it with zeros.
OPJ_OFF_T Jp2Skip(OPJ_OFF_T count, void* user) {
  auto* out = static_cast<Jp2Output*>(user);
  out->pos += static_cast<size_t>(count);
  return count;
}

// The position counts from the start of the output, unlike the relative count of a skip.
OPJ_BOOL Jp2Seek(OPJ_OFF_T position, void* user) {
  static_cast<Jp2Output*>(user)->pos = static_cast<size_t>(position);
  return OPJ_TRUE;
}

// Encodes and frees the image: lossless, one layer, the colour transform when asked.
std::vector<uint8_t> EncodeJpeg2000(opj_image_t* image, bool jp2File, bool mct) {
  // x1 and y1 serve as width and height here because the makers leave the image origin at zero;
  // they must be set before the call.
  const uint32_t side = std::min(image->x1, image->y1);
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.tcp_numlayers = 1;
  parameters.tcp_rates[0] = 0;  // lossless
  parameters.cp_disto_alloc = 1;
  // Each further resolution halves the picture, so small ones get fewer: a shorter side of 3 gives
  // 1, 4 gives 2, 8 to 63 gives 3, and 64 or more gives 6.
  parameters.numresolution = std::min<int>(6, 1 + static_cast<int>(side >= 4) +
                                                  static_cast<int>(side >= 8) +
                                                  3 * static_cast<int>(side >= 64));
  // The transform mixes the first three components sample by sample, so it needs three of equal
  // size that hold red, green and blue.
  parameters.tcp_mct = mct ? 1 : 0;
  opj_codec_t* codec = opj_create_compress(jp2File ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  opj_setup_encoder(codec, &parameters, image);
  Jp2Output output;
  // OPJ_FALSE makes this an output stream. It keeps a bare pointer to the local output, with no
  // free function, so output must outlive it.
  opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
  opj_stream_set_user_data(stream, &output, nullptr);
  opj_stream_set_write_function(stream, Jp2Write);
  opj_stream_set_skip_function(stream, Jp2Skip);
  opj_stream_set_seek_function(stream, Jp2Seek);
  // The three calls must run in this order; the first to fail skips the rest and aborts.
  if (!opj_start_compress(codec, image, stream) || !opj_encode(codec, stream) ||
      !opj_end_compress(codec, stream)) {
    std::abort();
  }
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  // The caller's image is gone after this and must not be touched again.
  opj_image_destroy(image);
  // A member of a local is not moved implicitly, so without std::move the bytes would be copied.
  return std::move(output.bytes);
}

// Repeats the top bits in the low ones so that the ends of the range stay exact: 0 gives 0, 16
// gives 132 and 31 gives 255.
uint8_t Expand5(unsigned five) { return static_cast<uint8_t>((five << 3) | (five >> 2)); }

// The TGA bytes of one pixel, and what a decoder must make of it.
void TgaPixel(TgaKind kind, uint8_t* rgba, std::vector<uint8_t>& out) {
  // The pixel is both input and output: its file bytes are appended to out, and rgba is then
  // overwritten with what those bytes still hold.
  switch (kind) {
    case TgaKind::Rgb16: {
      // Five bits per channel, blue lowest and the top bit clear. A red of 200 is stored as 25 and
      // expected back as 206.
      const unsigned r = rgba[0] >> 3, g = rgba[1] >> 3, b = rgba[2] >> 3;
      PutU16(out, b | g << 5 | r << 10);
      rgba[0] = Expand5(r);
      rgba[1] = Expand5(g);
      rgba[2] = Expand5(b);
      rgba[3] = 255;
      break;
    }
    // The red byte serves as the grey value or as the palette index; the two agree because the
    // palette written by MakeTgaFixture is a grey ramp.
    case TgaKind::Grey8:
    case TgaKind::Mapped8:
      out.push_back(rgba[0]);
      rgba[1] = rgba[2] = rgba[0];
      rgba[3] = 255;
      break;
    case TgaKind::GreyAlpha16:
      out.insert(out.end(), {rgba[0], rgba[3]});
      rgba[1] = rgba[2] = rgba[0];
      break;
    case TgaKind::Rgb24:
    case TgaKind::Rgba32:
      // TGA stores blue first; alpha follows only in the 32-bit kind.
      out.insert(out.end(), {rgba[2], rgba[1], rgba[0]});
      if (kind == TgaKind::Rgba32) {
        out.push_back(rgba[3]);
      } else {
        rgba[3] = 255;
      }
      break;
  }
}

// Run-length packets: a run for two or more equal neighbours in a row, raw packets otherwise.
std::vector<uint8_t> TgaRunLength(const std::vector<std::vector<uint8_t>>& pixels) {
  std::vector<uint8_t> out;
  // The index advances inside the loop by the length of the packet just written.
  for (size_t i = 0; i < pixels.size();) {
    size_t run = 1;
    while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) {
      ++run;
    }
    if (run >= 2) {
      // The top bit marks a run and the low seven bits hold its length less one: three equal
      // pixels give 0x82 and one pixel, and the longest run, 128, gives 0xFF.
      out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      out.insert(out.end(), pixels[i].begin(), pixels[i].end());
      i += run;
      continue;
    }
    size_t raw = 1;
    // Stops at a pixel equal to the one before it, so the first of an equal group still joins the
    // raw packet: A B C C C becomes 0x02 A B C, then 0x81 C.
    while (i + raw < pixels.size() && raw < 128 && pixels[i + raw] != pixels[i + raw - 1]) {
      ++raw;
    }
    out.push_back(static_cast<uint8_t>(raw - 1));
    for (size_t k = 0; k < raw; ++k) {
      out.insert(out.end(), pixels[i + k].begin(), pixels[i + k].end());
    }
    i += raw;
  }
  return out;
}

void PcxRunLength(const uint8_t* line, size_t count, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < count;) {
    size_t run = 1;
    // The count has six bits, so a run ends at 63 and a longer one continues in a new pair.
    while (i + run < count && run < 63 && line[i + run] == line[i]) {
      ++run;
    }
    // A byte with both top bits set would read as a count, so even a lone one needs a count of 1
    // before it: C5 becomes C1 C5, a lone 20 stays 20, and three of them become C3 20.
    if (run > 1 || (line[i] & 0xC0) == 0xC0) {
      out.push_back(static_cast<uint8_t>(0xC0 | run));
    }
    out.push_back(line[i]);
    i += run;
  }
}

}  // namespace

// The casts wrap the values at 256, giving each channel a different course so that swapped
// channels or rows show up. Pixel (1, 0) is 37, 7, 13 with alpha 1.
RgbaImage MakeTestPattern(uint32_t width, uint32_t height) {
  RgbaImage image = Blank(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(x * 37 + y * 11);
      p[1] = static_cast<uint8_t>((x * 7) ^ (y * 29));
      p[2] = static_cast<uint8_t>((x + y) * 13);
      // Alpha counts the pixels in row order, so a picture of 256 pixels or more holds every alpha
      // value.
      p[3] = static_cast<uint8_t>(size_t{y} * width + x);
    }
  }
  return image;
}

// Slow gradients suit lossy JPEG, which would distort sharp steps. Red stays within 40 to 199,
// green within 60 to 199 and blue within 101 to 200, so nothing wraps; alpha stays 255.
RgbaImage MakeSmoothPattern(uint32_t width, uint32_t height) {
  RgbaImage image = Blank(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(40 + x * 160 / width);
      p[1] = static_cast<uint8_t>(60 + y * 140 / height);
      p[2] = static_cast<uint8_t>(200 - (x + y) * 100 / (width + height));
    }
  }
  return image;
}

// Gives the largest difference in a single channel, 0 for an exact match, or -1 when the picture
// is invalid or has another size. A caller checking for a small result must rule out -1 too.
int MaxPictureDifference(const CZanPicture& picture, const RgbaImage& expected, bool withAlpha) {
  if (!picture.IsValid() || picture.GetWidth() != expected.width ||
      picture.GetHeight() != expected.height) {
    return -1;
  }
  int worst = 0;
  for (uint32_t y = 0; y < expected.height; ++y) {
    for (uint32_t x = 0; x < expected.width; ++x) {
      // The picture counts its rows from the bottom: with a height of 4, expected row 0 is
      // compared with picture row 3.
      const ZanRgbQuad got = picture.GetPixelColor(static_cast<int32_t>(x),
                                                   static_cast<int32_t>(expected.height - 1 - y));
      const uint8_t* want = expected.At(x, y);
      worst = std::max({worst, std::abs(got.rgbRed - want[0]), std::abs(got.rgbGreen - want[1]),
                        std::abs(got.rgbBlue - want[2])});
      if (withAlpha) {
        worst = std::max(worst, std::abs(got.rgbReserved - want[3]));
      }
    }
  }
  return worst;
}

// The palette and 16-bit grey kinds return early through WritePngRaw; the others share
// CZanPngWriter and differ only in alpha and interlacing.
ImageFixture MakePngFixture(PngKind kind, uint32_t width, uint32_t height) {
  if (kind == PngKind::PaletteTransparent) {
    return PalettePng(width, height);
  }
  if (kind == PngKind::Grey16) {
    return Grey16Png(width, height);
  }
  ImageFixture f{{}, MakeTestPattern(width, height), kind != PngKind::Rgb, 0};
  // Alpha is made opaque before the pixels are packed, so that the writer's input and the expected
  // picture agree.
  if (!f.hasAlpha) {
    for (size_t i = 3; i < f.expected.rgba.size(); i += 4) {
      f.expected.rgba[i] = 255;
    }
  }
  const std::vector<uint32_t> argb = ToArgb(f.expected);
  CZanPngWriter::WriteArgb(argb.data(), width, height, size_t{width} * 4, f.hasAlpha, f.bytes,
                           {.interlaced = kind == PngKind::Interlaced});
  return f;
}

ImageFixture MakeTgaFixture(TgaKind kind, bool runLength, bool topOrigin, uint32_t width,
                            uint32_t height) {
  const bool greyAlpha = kind == TgaKind::GreyAlpha16;
  ImageFixture f{{}, MakeTestPattern(width, height), kind == TgaKind::Rgba32 || greyAlpha, 0};
  const bool mapped = kind == TgaKind::Mapped8;
  const bool grey = kind == TgaKind::Grey8 || greyAlpha;
  const uint8_t depth = kind == TgaKind::Rgb16 || greyAlpha ? 16 : kind == TgaKind::Rgb24 ? 24
                        : kind == TgaKind::Rgba32 ? 32 : 8;
  // The number of alpha bits per pixel, which goes into the descriptor byte. It is 0 for 16-bit
  // colour, whose top bit therefore carries no alpha.
  const uint8_t attributeBits = depth == 32 || greyAlpha ? 8 : 0;
  // 1 is mapped, 2 true colour and 3 grey; run-length coding adds 8, so packed true colour is type
  // 10.
  const uint8_t type = static_cast<uint8_t>((mapped ? 1 : grey ? 3 : 2) + (runLength ? 8 : 0));
  std::vector<uint8_t>& out = f.bytes;
  // The leading 3 is the length of the id text that follows the 18-byte header; a reader must skip
  // it to find the palette or pixels.
  out = {3, static_cast<uint8_t>(mapped), type};
  PutU16(out, 0);
  PutU16(out, mapped ? 256 : 0);
  out.push_back(mapped ? 24 : 0);
  PutU16(out, 0);
  PutU16(out, 0);
  PutU16(out, width);
  PutU16(out, height);
  out.push_back(depth);
  // Bit 5 says that the first row in the file is the top one.
  out.push_back(static_cast<uint8_t>((topOrigin ? 0x20 : 0) | attributeBits));
  out.insert(out.end(), {'i', 'd', '!'});
  if (mapped) {
    for (unsigned i = 0; i < 256; ++i) {  // a grey ramp: index i is grey i
      out.insert(out.end(),
                 {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)});
    }
  }
  std::vector<std::vector<uint8_t>> pixels;
  for (uint32_t row = 0; row < height; ++row) {
    // row follows the file and y the picture: with a bottom origin and a height of 4, the first
    // row written is y 3.
    const uint32_t y = topOrigin ? row : height - 1 - row;
    for (uint32_t x = 0; x < width; ++x) {
      std::vector<uint8_t> px;
      // Runs need repeats: the left half of every other row is one colour.
      uint8_t* p = f.expected.At(x, y);
      // Pixel 0 has already been through TgaPixel here, but converting it again gives the same
      // bytes: 200 became 206, and both store 25. The copies therefore form a true run.
      if (y % 2 == 0 && x < width / 2) {
        std::copy_n(f.expected.At(0, y), 4, p);
      }
      TgaPixel(kind, p, px);
      pixels.push_back(px);
    }
  }
  if (runLength) {
    const std::vector<uint8_t> packed = TgaRunLength(pixels);
    out.insert(out.end(), packed.begin(), packed.end());
  } else {
    for (const auto& px : pixels) {
      out.insert(out.end(), px.begin(), px.end());
    }
  }
  return f;
}

ImageFixture MakePcxFixture(PcxKind kind, bool runLength, uint32_t width, uint32_t height) {
  ImageFixture f{{}, MakeTestPattern(width, height), kind == PcxKind::Rgba32, 0};
  const bool ega = kind == PcxKind::Ega16;
  const uint8_t planes = kind == PcxKind::Rgb24 ? 3 : kind == PcxKind::Rgba32 ? 4 : ega ? 4 : 1;
  // Rows are padded to an even number of bytes in each plane: a width of 5 takes 2 bytes at one
  // bit per pixel and 6 at eight.
  const uint32_t bytesPerLine = ega ? (width + 15) / 16 * 2 : (width + 1) / 2 * 2;
  std::vector<uint8_t>& out = f.bytes;
  // The header is 128 bytes; those not set below stay zero, among them the left and top edges.
  out.assign(128, 0);
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = runLength ? 1 : 0;
  out[3] = ega ? 1 : 8;
  // The header holds the last column and row, not the size: a width of 20 is stored as 19.
  out[8] = static_cast<uint8_t>(width - 1);
  out[9] = static_cast<uint8_t>((width - 1) >> 8);
  out[10] = static_cast<uint8_t>(height - 1);
  out[11] = static_cast<uint8_t>((height - 1) >> 8);
  for (unsigned i = 0; i < 16; ++i) {  // header palette: a red ramp
    out[16 + i * 3] = static_cast<uint8_t>(i * 17);
  }
  out[65] = planes;
  out[66] = static_cast<uint8_t>(bytesPerLine);
  out[67] = static_cast<uint8_t>(bytesPerLine >> 8);
  // Holds one row with its planes one after another, each bytesPerLine long.
  std::vector<uint8_t> line(size_t{planes} * bytesPerLine);
  for (uint32_t y = 0; y < height; ++y) {
    // Clearing is needed for each row because the 16-colour case only ORs bits in, and it keeps
    // the padding at zero.
    std::fill(line.begin(), line.end(), uint8_t{0});
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = f.expected.At(x, y);
      // The red byte becomes the index, and green and blue follow the palette appended at the end:
      // 200 is expected as 200, 55, 100. The two formulas must stay the same.
      if (kind == PcxKind::Palette8) {
        line[x] = p[0];
        p[1] = static_cast<uint8_t>(255 - p[0]);
        p[2] = static_cast<uint8_t>(p[0] / 2);
      } else if (ega) {
        // One bit of the index goes to each plane, leftmost pixel in the highest bit: index 5 at x
        // 3 sets 0x10 in planes 0 and 2. The header's ramp turns it into red 85.
        const unsigned index = p[0] & 15;
        for (unsigned plane = 0; plane < 4; ++plane) {
          line[plane * bytesPerLine + x / 8] |=
              static_cast<uint8_t>(((index >> plane) & 1) << (7 - x % 8));
        }
        p[0] = static_cast<uint8_t>(index * 17);
        p[1] = p[2] = 0;
      } else {
        for (unsigned c = 0; c < planes; ++c) {
          line[c * bytesPerLine + x] = p[c];
        }
      }
      if (kind != PcxKind::Rgba32) {
        p[3] = 255;
      }
    }
    // Packing one row at a time keeps a run from crossing into the next row.
    if (runLength) {
      PcxRunLength(line.data(), line.size(), out);
    } else {
      out.insert(out.end(), line.begin(), line.end());
    }
  }
  if (kind == PcxKind::Palette8) {
    // The 256-colour palette sits at the very end of the file, behind this marker byte, and
    // readers look for it 769 bytes from the end.
    out.push_back(0x0C);
    for (unsigned i = 0; i < 256; ++i) {
      out.insert(out.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                             static_cast<uint8_t>(i / 2)});
    }
  }
  return f;
}

ImageFixture MakeJpegFixture(JpegKind kind, uint32_t width, uint32_t height) {
  const bool grey = kind == JpegKind::Grey;
  const bool cmyk = kind == JpegKind::CmykAdobe || kind == JpegKind::CmykPlain;
  ImageFixture f{{}, MakeSmoothPattern(width, height), false, 6};
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  // The standard handler exits the program on a fatal error, so the calls below need no checks.
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates the buffer and may replace it as it grows; pointer and size are final
  // only after jpeg_finish_compress, and the buffer is ours to free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = grey ? 1 : cmyk ? 4 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
  // Needs in_color_space to be set already, and itself sets write_Adobe_marker, so the marker and
  // the progressive script are chosen after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 98, TRUE);
  // Adobe's CMYK is stored inverted and flagged with its marker; plain CMYK has neither.
  cinfo.write_Adobe_marker = kind != JpegKind::CmykPlain && cmyk;
  if (kind == JpegKind::Progressive) {
    jpeg_simple_progression(&cinfo);
  }
  jpeg_start_compress(&cinfo, TRUE);
  // Four bytes per pixel is enough for every kind; grey and RGB use just the front of the row.
  std::vector<uint8_t> row(size_t{width} * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = f.expected.At(x, y);
      if (grey) {
        p[1] = p[2] = p[0];
        row[x] = p[0];
      } else if (cmyk) {
        const bool inverted = kind == JpegKind::CmykAdobe;
        for (int c = 0; c < 3; ++c) {
          // A red of 40 means 215 of cyan: the plain kind stores 215 and the inverted one 40.
          row[x * 4 + c] = static_cast<uint8_t>(inverted ? p[c] : 255 - p[c]);
        }
        // No black ink in either form, so the colour depends on the other three alone.
        row[x * 4 + 3] = inverted ? 255 : 0;
      } else {
        std::copy_n(p, 3, &row[x * 3]);
      }
    }
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  jpeg_finish_compress(&cinfo);
  f.bytes.assign(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return f;
}

ImageFixture MakeJpeg2000Fixture(uint32_t components, bool jp2File, uint32_t width,
                                 uint32_t height) {
  // An even number of components means that the last one is alpha: grey with alpha for 2, RGB with
  // alpha for 4.
  ImageFixture f{{}, MakeTestPattern(width, height), components == 2 || components == 4, 0};
  std::vector<opj_image_cmptparm_t> parms(components);
  for (auto& c : parms) {
    c = opj_image_cmptparm_t{};
    c.dx = c.dy = 1;
    c.w = width;
    c.h = height;
    c.prec = 8;
  }
  opj_image_t* image = opj_image_create(components, parms.data(),
                                        components >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
  // opj_image_create leaves the extent unset, and both the encoder and EncodeJpeg2000 read it.
  image->x1 = width;
  image->y1 = height;
  const bool colour = components >= 3;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = f.expected.At(x, y);
      if (!colour) {
        p[1] = p[2] = p[0];
      }
      if (!f.hasAlpha) {
        p[3] = 255;
      }
      const size_t i = size_t{y} * width + x;
      for (uint32_t c = 0; c < components; ++c) {
        const bool isAlpha = f.hasAlpha && c == components - 1;
        // With two components, the first takes the red byte as grey and the second takes alpha;
        // with three or four, the component number is the channel.
        image->comps[c].data[i] = isAlpha ? p[3] : p[colour ? c : 0];
      }
    }
  }
  // Without this mark the last component would be just one more channel to a reader.
  if (f.hasAlpha) {
    image->comps[components - 1].alpha = 1;
  }
  f.bytes = EncodeJpeg2000(image, jp2File, colour);
  return f;
}

ImageFixture MakeSyccJpeg2000Fixture(uint32_t chromaDx, uint32_t chromaDy, uint32_t width,
                                     uint32_t height) {
  ImageFixture f{{}, MakeTestPattern(width, height), false, 2};
  // Chroma can only survive subsampling where it is the same over each block, so each block
  // takes its first pixel's colour and the pixels differ only in brightness: adding one amount
  // to red, green and blue moves the luma alone.
  std::vector<opj_image_cmptparm_t> parms(3);
  for (uint32_t c = 0; c < 3; ++c) {
    parms[c] = opj_image_cmptparm_t{};
    parms[c].dx = c == 0 ? 1 : chromaDx;
    parms[c].dy = c == 0 ? 1 : chromaDy;
    // Rounded up so that a partial block at the edge keeps its chroma sample: a width of 5 at a
    // step of 2 needs 3.
    parms[c].w = (width + parms[c].dx - 1) / parms[c].dx;
    parms[c].h = (height + parms[c].dy - 1) / parms[c].dy;
    parms[c].prec = 8;
  }
  opj_image_t* image = opj_image_create(3, parms.data(), OPJ_CLRSPC_SYCC);
  image->x1 = width;
  image->y1 = height;
  // A copy, because the loop overwrites the block's first pixel before the others in the block
  // read it.
  const RgbaImage pattern = f.expected;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* base = pattern.At(x - x % chromaDx, y - y % chromaDy);
      // Runs from -16 to 15. Halving the base and adding 64 gives 64 to 191, so the sum stays
      // within 48 to 206; clipping would alter the chroma within a block.
      const int lift = static_cast<int>((x * 7 + y * 13) % 32) - 16;
      uint8_t* p = f.expected.At(x, y);
      for (int c = 0; c < 3; ++c) {
        p[c] = static_cast<uint8_t>(std::clamp(base[c] / 2 + 64 + lift, 0, 255));
      }
      p[3] = 255;
    }
  }
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = f.expected.At(x, y);
      const double r = p[0], g = p[1], b = p[2];
      image->comps[0].data[size_t{y} * width + x] =
          static_cast<OPJ_INT32>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
      // One sample per block, taken at its first pixel. The weights in each chroma formula add up
      // to zero, so the other pixels, which differ only by lift, would give the same value.
      if (x % chromaDx == 0 && y % chromaDy == 0) {
        // The chroma row is the rounded-up width: at a picture width of 5 and steps of 2, pixel
        // (4, 2) goes to 1 * 3 + 2 = 5.
        const size_t i = size_t{y / chromaDy} * parms[1].w + x / chromaDx;
        image->comps[1].data[i] =
            static_cast<OPJ_INT32>(std::lround(128 - 0.168736 * r - 0.331264 * g + 0.5 * b));
        image->comps[2].data[i] =
            static_cast<OPJ_INT32>(std::lround(128 + 0.5 * r - 0.418688 * g - 0.081312 * b));
      }
    }
  }
  // The samples are already luma and chroma, so the transform stays off; the JP2 wrapper is needed
  // to record that colour space.
  f.bytes = EncodeJpeg2000(image, true, false);
  return f;
}

// Returns the bytes alone, as one grey value describes the whole picture. A flat picture packs
// very small, so large dimensions still give a short file.
std::vector<uint8_t> MakeFlatJpeg2000(uint32_t width, uint32_t height, uint8_t grey) {
  opj_image_cmptparm_t parms{};
  parms.dx = parms.dy = 1;
  parms.w = width;
  parms.h = height;
  parms.prec = 8;
  opj_image_t* image = opj_image_create(1, &parms, OPJ_CLRSPC_GRAY);
  image->x1 = width;
  image->y1 = height;
  std::fill_n(image->comps[0].data, size_t{width} * height, OPJ_INT32{grey});
  return EncodeJpeg2000(image, true, false);
}
