/*
 * Decodes JPEG 2000 data in memory into a picture by way of OpenJPEG. Decode picks the format from
 * the leading bytes, checks the size and tile grid itself, and only then lets the library read
 * through the memory callbacks. The header OpenJPEG returns is checked again before the costly
 * decode, and the components after it, ahead of any sample access. CopyToPicture then converts the
 * samples to 8-bit BGRA rows; the picture is not touched before that step.
 */
#include "graphics/picture/ZanJp2Decoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

namespace {

constexpr std::array<uint8_t, 12> kJp2Signature = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50,
                                                   0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::array<uint8_t, 4> kCodestreamStart = {0xFF, 0x4F, 0xFF, 0x51};

// These deleters let unique_ptr release the library's objects on each early return.
struct CodecDeleter {
  void operator()(opj_codec_t* p) const { opj_destroy_codec(p); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* p) const { opj_stream_destroy(p); }
};
struct ImageDeleter {
  void operator()(opj_image_t* p) const { opj_image_destroy(p); }
};

// The callbacks share this cursor over borrowed bytes. pos never passes size, which they all rely
// on when subtracting the two.
struct Jp2Input {
  const uint8_t* data;
  OPJ_UINT64 size;
  OPJ_UINT64 pos;
};

// A short read is normal; the end is reported as -1, the value OpenJPEG takes for end of data.
// With 10 bytes left, a request for 64 returns 10 and the next one -1.
OPJ_SIZE_T ReadFromMemory(void* buffer, OPJ_SIZE_T count, void* user) {
  auto* in = static_cast<Jp2Input*>(user);
  const OPJ_UINT64 left = in->size - in->pos;
  if (left == 0) {
    return static_cast<OPJ_SIZE_T>(-1);
  }
  const OPJ_SIZE_T n = static_cast<OPJ_SIZE_T>(std::min<OPJ_UINT64>(count, left));
  std::memcpy(buffer, in->data + in->pos, n);
  in->pos += n;
  return n;
}

OPJ_OFF_T SkipInMemory(OPJ_OFF_T count, void* user) {
  auto* in = static_cast<Jp2Input*>(user);
  if (count < 0) {
    return -1;
  }
  // A skip past the end stops there, and the distance really moved is returned.
  const OPJ_UINT64 n = std::min<OPJ_UINT64>(static_cast<OPJ_UINT64>(count), in->size - in->pos);
  in->pos += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekInMemory(OPJ_OFF_T position, void* user) {
  auto* in = static_cast<Jp2Input*>(user);
  // The position just behind the last byte is allowed; a read from there reports the end.
  if (position < 0 || static_cast<OPJ_UINT64>(position) > in->size) {
    return OPJ_FALSE;
  }
  in->pos = static_cast<OPJ_UINT64>(position);
  return OPJ_TRUE;
}

// The most significant byte comes first: 00 00 01 02 is 258.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Where the codestream starts: at once for a raw codestream, else in the JP2 file's "jp2c"
// box. size when there is none.
size_t FindCodestream(const uint8_t* data, size_t size, OPJ_CODEC_FORMAT format) {
  if (format == OPJ_CODEC_J2K) {
    return 0;
  }
  for (uint64_t pos = 0; pos + 8 <= size;) {
    // A box opens with a 4-byte length, which counts the header too, and a 4-byte type. Length 1
    // means a 64-bit length follows the type, making the header 16 bytes; length 0 means the box
    // runs to the end of the data.
    uint64_t length = ReadU32(data + pos);
    uint64_t header = 8;
    if (length == 1 && pos + 16 <= size) {
      length = uint64_t{ReadU32(data + pos + 8)} << 32 | ReadU32(data + pos + 12);
      header = 16;
    } else if (length == 0) {
      length = size - pos;
    }
    // Tested ahead of the length check, so the codestream box is accepted whatever length it
    // states.
    if (std::memcmp(data + pos + 4, "jp2c", 4) == 0) {
      return static_cast<size_t>(pos + header);
    }
    // A length of at least the header guarantees progress, and one within the remaining bytes
    // keeps pos from passing size or wrapping. A box of 20 bytes at 12 leads on to 32.
    if (length < header || length > size - pos) {
      break;
    }
    pos += length;
  }
  return size;
}

// OpenJPEG allocates its tile tables while it reads the header, so the image and tile grid
// of the SIZ segment are checked first: the size against the cap, and every tile must have
// room for its tile-part header (12 bytes of SOT and 2 of SOD).
bool IsGridPlausible(const uint8_t* data, size_t size, OPJ_CODEC_FORMAT format) {
  const size_t start = FindCodestream(data, size, format);
  // The fields below end 40 bytes after start, so 42 bytes cover them. When no codestream was
  // found start equals size, which leaves 0 bytes and fails here as well.
  if (start > size || size - start < 42 || ReadU32(data + start) != 0xFF4FFF51u) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the codestream header is missing\n");
    return false;
  }
  const uint8_t* siz = data + start + 8;  // past SOC, SIZ, its length and capabilities
  const uint64_t x1 = ReadU32(siz), y1 = ReadU32(siz + 4), x0 = ReadU32(siz + 8),
                 y0 = ReadU32(siz + 12), tileW = ReadU32(siz + 16), tileH = ReadU32(siz + 20),
                 tileX0 = ReadU32(siz + 24), tileY0 = ReadU32(siz + 28);
  // These tests also protect the tile count: the tile sizes are divisors, and x1 > x0 >= tileX0
  // keeps the unsigned differences from wrapping.
  if (x1 <= x0 || y1 <= y0 || tileW == 0 || tileH == 0 || tileX0 > x0 || tileY0 > y0) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the image or tile grid is empty\n");
    return false;
  }
  if (!CZanPicture::IsSizeAllowed(x1 - x0, y1 - y0, "CZanJp2Decoder::Decode")) {
    return false;
  }
  // Both divisions round up. An area 1000 x 600 from origin 0 with 256 x 256 tiles needs 4 * 3 =
  // 12 tiles, so at least 12 * 14 = 168 bytes from start on.
  const uint64_t tiles = ((x1 - tileX0 + tileW - 1) / tileW) * ((y1 - tileY0 + tileH - 1) / tileH);
  if (tiles > (size - start) / 14) {
    g_Log.PrintfAndKeep(
        "CZanJp2Decoder::Decode failed because the data is too short for %llu tiles\n",
        static_cast<unsigned long long>(tiles));
    return false;
  }
  return true;
}

// The message goes in as an argument, so a percent sign inside it is not read as a format.
void OnError(const char* message, void*) {
  g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed: %s", message);
}

// Warnings and information from the library are dropped.
void OnQuiet(const char*, void*) {}

// The stream keeps a pointer to input, so input must outlive it. With no free function given,
// destroying the stream leaves input alone.
std::unique_ptr<opj_stream_t, StreamDeleter> OpenStream(Jp2Input& input) {
  std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE,
                                                                        OPJ_TRUE));
  if (stream) {
    opj_stream_set_user_data(stream.get(), &input, nullptr);
    opj_stream_set_user_data_length(stream.get(), input.size);
    opj_stream_set_read_function(stream.get(), ReadFromMemory);
    opj_stream_set_skip_function(stream.get(), SkipInMemory);
    opj_stream_set_seek_function(stream.get(), SeekInMemory);
  }
  return stream;
}

std::unique_ptr<opj_codec_t, CodecDeleter> OpenCodec(OPJ_CODEC_FORMAT format) {
  std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(format));
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  // Strict mode makes OpenJPEG fail on a truncated codestream instead of delivering a partly
  // filled image. On any failure here the codec is destroyed and the caller gets null.
  if (codec && opj_setup_decoder(codec.get(), &parameters) &&
      opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE)) {
    opj_set_error_handler(codec.get(), OnError, nullptr);
    opj_set_warning_handler(codec.get(), OnQuiet, nullptr);
    opj_set_info_handler(codec.get(), OnQuiet, nullptr);
    return codec;
  }
  return nullptr;
}

// OpenJPEG holds every sample in four bytes, so the cap counts samples, not pixels. A flat
// picture compresses to almost nothing, so no ratio of samples to bytes tells a damaged file.
std::atomic<uint64_t> s_nMaxSamples{CZanPicture::kMaxPixels};

// Judges the header as OpenJPEG parsed it, before opj_decode.
bool IsSizeAllowed(const opj_image_t& image) {
  if (image.x1 <= image.x0 || image.y1 <= image.y0) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the image area is empty\n");
    return false;
  }
  // CopyToPicture knows layouts for one to four components only.
  if (image.numcomps < 1 || image.numcomps > 4) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because %u components are not supported\n",
                        image.numcomps);
    return false;
  }
  const uint64_t width = image.x1 - image.x0;
  const uint64_t height = image.y1 - image.y0;
  if (!CZanPicture::IsSizeAllowed(width, height, "CZanJp2Decoder::Decode")) {
    return false;
  }
  // The size check above has already bounded the area. A 4000 x 3000 image with 3 components
  // counts as 36,000,000 samples.
  if (width * height * image.numcomps > s_nMaxSamples.load(std::memory_order_relaxed)) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the image has too many samples\n");
    return false;
  }
  return true;
}

// SampleAt and ToByte depend on this: dx and dy are divisors, w - 1 and h - 1 must not wrap, and
// the precision is a shift count. It has to run after decoding, which is what fills in data.
bool AreComponentsSound(const opj_image_t& image) {
  for (OPJ_UINT32 c = 0; c < image.numcomps; ++c) {
    const opj_image_comp_t& comp = image.comps[c];
    if (comp.data == nullptr || comp.w == 0 || comp.h == 0 || comp.dx == 0 || comp.dy == 0 ||
        comp.prec < 1 || comp.prec > 31) {
      g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because component %u is unusable\n", c);
      return false;
    }
  }
  return true;
}

// Signed samples are first moved up by half the range, so -128 at 8 bits becomes 0. Other depths
// are scaled with rounding: 2048 at 12 bits gives (2048 * 255 + 2047) / 4095 = 128, and a single
// bit gives 0 or 255.
uint8_t ToByte(OPJ_INT32 sample, const opj_image_comp_t& comp) {
  int64_t value = sample;
  if (comp.sgnd) {
    value += int64_t{1} << (comp.prec - 1);
  }
  const int64_t top = (int64_t{1} << comp.prec) - 1;
  value = std::clamp<int64_t>(value, 0, top);
  return static_cast<uint8_t>(top == 255 ? value : (value * 255 + top / 2) / top);
}

// The sample of a component under picture pixel (x, y), y counted from the top; subsampled
// components are stretched by their factors.
OPJ_INT32 SampleAt(const opj_image_comp_t& comp, uint32_t x, uint32_t y) {
  // With dx 2, pixels 4 and 5 share column 2. The minimum repeats the last column or row when a
  // component is smaller than the picture needs.
  const uint32_t cx = std::min(x / comp.dx, comp.w - 1);
  const uint32_t cy = std::min(y / comp.dy, comp.h - 1);
  return comp.data[size_t{cy} * comp.w + cx];
}

// A sample on the scale 0 to 255; chroma is centred on 0 instead.
double Level(OPJ_INT32 sample, const opj_image_comp_t& comp, bool chroma) {
  const double half = std::ldexp(1.0, static_cast<int>(comp.prec) - 1);
  const double top = std::ldexp(1.0, static_cast<int>(comp.prec)) - 1;
  const bool sgnd = comp.sgnd != 0;
  // Unsigned chroma moves down by half the range and signed luma up by it; the other two cases are
  // already centred as needed. At 8 bits, unsigned chroma 128 becomes 0. The result is not
  // clamped, which is left to ToLevel.
  const double offset = chroma && !sgnd ? -half : !chroma && sgnd ? half : 0;
  return (sample + offset) * 255 / top;
}

uint8_t ToLevel(double value) {
  // Rounding and clamping precede the narrowing, since the colour formulas can leave 0 to 255.
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// sYCC (luma and two colour differences, the latter often at half resolution) to red, green
// and blue with the full-range coefficients of the standard.
void YccToBgr(const opj_image_comp_t* comps, uint32_t x, uint32_t y, uint8_t* px) {
  const double luma = Level(SampleAt(comps[0], x, y), comps[0], false);
  const double cb = Level(SampleAt(comps[1], x, y), comps[1], true);
  const double cr = Level(SampleAt(comps[2], x, y), comps[2], true);
  // Luma 100 with cr 50 and cb 0 gives red 170, green 64 and blue 100. Blue is stored first, as in
  // the other branch of CopyToPicture.
  px[2] = ToLevel(luma + 1.402 * cr);
  px[1] = ToLevel(luma - 0.344136 * cb - 0.714136 * cr);
  px[0] = ToLevel(luma + 1.772 * cb);
}

// Grey (1), grey and alpha (2), colour (3), colour and alpha (4) components to BGRA rows.
bool CopyToPicture(const opj_image_t& image, CZanPicture& picture) {
  const uint32_t width = image.x1 - image.x0;
  const uint32_t height = image.y1 - image.y0;
  const OPJ_UINT32 count = image.numcomps;
  // With two or four components the last one is the alpha.
  const bool alpha = count == 2 || count == 4;
  if (!picture.Create(width, height, CZanPicture::kBpp, CZanPicture::kTypeJp2) ||
      (alpha && !picture.AlphaCreate())) {
    return false;
  }
  const opj_image_comp_t* comps = image.comps;
  const bool colour = count >= 3;
  // Only an image marked as sYCC is converted; three or four components in any other colour space
  // are taken as red, green and blue.
  const bool ycc = colour && image.color_space == OPJ_CLRSPC_SYCC;
  // One row buffer is reused for the whole picture; each pixel overwrites all four of its bytes.
  std::vector<uint8_t> row(size_t{width} * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* px = &row[size_t{x} * 4];
      if (ycc) {
        YccToBgr(comps, x, y, px);
      } else {
        const uint8_t red = ToByte(SampleAt(comps[0], x, y), comps[0]);
        px[2] = red;
        // Grey images repeat their first component in all three colours.
        px[1] = colour ? ToByte(SampleAt(comps[1], x, y), comps[1]) : red;
        px[0] = colour ? ToByte(SampleAt(comps[2], x, y), comps[2]) : red;
      }
      px[3] = alpha ? ToByte(SampleAt(comps[count - 1], x, y), comps[count - 1]) : 255;
    }
    // Rows are stored in reverse: of 3 rows, the top one (y 0) goes to index 2.
    picture.StoreBgraRow(height - 1 - y, row.data());
  }
  return true;
}

}  // namespace

void CZanJp2Decoder::SetMaxSamples(uint64_t samples) {
  // The limit can be lowered but not raised past kMaxPixels. Relaxed order is enough, as no other
  // data is published along with the number.
  s_nMaxSamples.store(std::min<uint64_t>(samples, CZanPicture::kMaxPixels),
                      std::memory_order_relaxed);
}

bool CZanJp2Decoder::Decode(const uint8_t* data, size_t size, CZanPicture& picture) {
  OPJ_CODEC_FORMAT format;
  // The size is tested first, so short data is never read past its end.
  if (size >= kJp2Signature.size() &&
      std::equal(kJp2Signature.begin(), kJp2Signature.end(), data)) {
    format = OPJ_CODEC_JP2;
  } else if (size >= kCodestreamStart.size() &&
             std::equal(kCodestreamStart.begin(), kCodestreamStart.end(), data)) {
    format = OPJ_CODEC_J2K;
  } else {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the data is not JPEG 2000\n");
    return false;
  }
  // This must stay ahead of opj_read_header, which already allocates by the tile grid.
  if (!IsGridPlausible(data, size, format)) {
    return false;
  }
  Jp2Input input{data, size, 0};
  // input is declared before the stream that points to it, so it is destroyed after it.
  auto stream = OpenStream(input);
  auto codec = OpenCodec(format);
  if (!stream || !codec) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the decoder could not be set up\n");
    return false;
  }
  opj_image_t* header = nullptr;
  const bool read = opj_read_header(stream.get(), codec.get(), &header);
  // Ownership is taken before read is examined, so an image handed back by a failed call is freed
  // too.
  std::unique_ptr<opj_image_t, ImageDeleter> image(header);
  if (!read || !image || !IsSizeAllowed(*image)) {
    return false;
  }
  // The codestream must also finish properly; decoded samples alone do not count as success.
  if (!opj_decode(codec.get(), stream.get(), image.get()) ||
      !opj_end_decompress(codec.get(), stream.get())) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the image data is damaged\n");
    return false;
  }
  return AreComponentsSound(*image) && CopyToPicture(*image, picture);
}
