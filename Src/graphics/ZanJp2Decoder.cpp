/*
 * Decodes a JPEG 2000 image held in memory into a picture, using OpenJPEG. Decode recognises the
 * format from the leading bytes, opens a stream over the buffer through the read, skip and seek
 * callbacks, and reads the header. The size is checked before the pixel data is decoded, so an
 * oversized image is turned away before that cost. The decoded components are then checked and
 * converted to 8-bit BGRA rows, and the picture is not touched until this last stage.
 */
#include "graphics/ZanJp2Decoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/ZanLogFile.h"
#include "graphics/ZanPicture.h"

namespace {

constexpr std::array<uint8_t, 12> kJp2Signature = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50,
                                                   0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::array<uint8_t, 4> kCodestreamStart = {0xFF, 0x4F, 0xFF, 0x51};

// Lets unique_ptr release the OpenJPEG handle on each early return; the two deleters below do the
// same.
struct CodecDeleter {
  void operator()(opj_codec_t* p) const { opj_destroy_codec(p); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* p) const { opj_stream_destroy(p); }
};
struct ImageDeleter {
  void operator()(opj_image_t* p) const { opj_image_destroy(p); }
};

// The read position over the caller's buffer, which is borrowed and not freed here. The callbacks
// keep pos at or below size, so size - pos cannot wrap round.
struct Jp2Input {
  const uint8_t* data;
  OPJ_UINT64 size;
  OPJ_UINT64 pos;
};

OPJ_SIZE_T ReadFromMemory(void* buffer, OPJ_SIZE_T count, void* user) {
  auto* in = static_cast<Jp2Input*>(user);
  const OPJ_UINT64 left = in->size - in->pos;
  if (left == 0) {
    // OpenJPEG takes -1, not 0, as the end of the stream.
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
  // A skip past the end stops at the end and reports the shorter distance: 100 asked with 30 left
  // returns 30.
  const OPJ_UINT64 n = std::min<OPJ_UINT64>(static_cast<OPJ_UINT64>(count), in->size - in->pos);
  in->pos += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekInMemory(OPJ_OFF_T position, void* user) {
  auto* in = static_cast<Jp2Input*>(user);
  // A position equal to the size is accepted; the next read then reports the end.
  if (position < 0 || static_cast<OPJ_UINT64>(position) > in->size) {
    return OPJ_FALSE;
  }
  in->pos = static_cast<OPJ_UINT64>(position);
  return OPJ_TRUE;
}

void OnError(const char* message, void*) {
  g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed: %s", message);
}

void OnQuiet(const char*, void*) {}

std::unique_ptr<opj_stream_t, StreamDeleter> OpenStream(Jp2Input& input) {
  std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE,
                                                                        OPJ_TRUE));
  if (stream) {
    // The null argument means the stream does not free the input on destruction, so the input must
    // outlive the stream.
    opj_stream_set_user_data(stream.get(), &input, nullptr);
    // OpenJPEG works out the bytes remaining from this length, as it cannot measure a custom
    // stream itself.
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
  if (codec && opj_setup_decoder(codec.get(), &parameters) &&
      opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE)) {
    opj_set_error_handler(codec.get(), OnError, nullptr);
    opj_set_warning_handler(codec.get(), OnQuiet, nullptr);
    opj_set_info_handler(codec.get(), OnQuiet, nullptr);
    return codec;
  }
  return nullptr;
}

// OpenJPEG holds every sample in four bytes, so the cap counts samples, not pixels.
bool IsSizeAllowed(const opj_image_t& image) {
  // These edges are unsigned, so without this test the subtractions below could wrap to huge
  // sizes.
  if (image.x1 <= image.x0 || image.y1 <= image.y0) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the image area is empty\n");
    return false;
  }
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
  // A picture with four components reaches the cap at a quarter of the pixels a grey one may have.
  if (width * height * image.numcomps > CZanPicture::kMaxPixels) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the image has too many samples\n");
    return false;
  }
  return true;
}

// Guards what the conversion relies on: SampleAt divides by dx and dy and subtracts 1 from w and
// h, and ToByte shifts by the precision.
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

// Scales a sample of any accepted precision to 0..255, rounding to nearest. A 12-bit 2048 gives
// (2048 * 255 + 2047) / 4095 = 128.
uint8_t ToByte(OPJ_INT32 sample, const opj_image_comp_t& comp) {
  int64_t value = sample;
  if (comp.sgnd) {
    // Signed samples are centred on zero, so half the range is added: at 8 bits, -128 becomes 0
    // and 127 becomes 255.
    value += int64_t{1} << (comp.prec - 1);
  }
  const int64_t top = (int64_t{1} << comp.prec) - 1;
  value = std::clamp<int64_t>(value, 0, top);
  return static_cast<uint8_t>(top == 255 ? value : (value * 255 + top / 2) / top);
}

// The sample of a component under picture pixel (x, y), y counted from the top; subsampled
// components are stretched by their factors.
OPJ_INT32 SampleAt(const opj_image_comp_t& comp, uint32_t x, uint32_t y) {
  // With dx 2, picture columns 4 and 5 both read sample 2. The limit repeats the last sample where
  // a component is too narrow for the picture.
  const uint32_t cx = std::min(x / comp.dx, comp.w - 1);
  const uint32_t cy = std::min(y / comp.dy, comp.h - 1);
  return comp.data[size_t{cy} * comp.w + cx];
}

// Grey (1), grey and alpha (2), colour (3), colour and alpha (4) components to BGRA rows.
bool CopyToPicture(const opj_image_t& image, CZanPicture& picture) {
  const uint32_t width = image.x1 - image.x0;
  const uint32_t height = image.y1 - image.y0;
  const OPJ_UINT32 count = image.numcomps;
  const bool alpha = count == 2 || count == 4;
  if (!picture.Create(width, height, CZanPicture::kBpp, CZanPicture::kTypeJp2) ||
      (alpha && !picture.AlphaCreate())) {
    return false;
  }
  const opj_image_comp_t* comps = image.comps;
  const bool colour = count >= 3;
  std::vector<uint8_t> row(size_t{width} * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* px = &row[size_t{x} * 4];
      const uint8_t red = ToByte(SampleAt(comps[0], x, y), comps[0]);
      // Grey images put their one component in red, green and blue alike.
      px[2] = red;
      px[1] = colour ? ToByte(SampleAt(comps[1], x, y), comps[1]) : red;
      px[0] = colour ? ToByte(SampleAt(comps[2], x, y), comps[2]) : red;
      // Alpha is the last component, index 1 after grey or 3 after colour; without one the pixel
      // is opaque.
      px[3] = alpha ? ToByte(SampleAt(comps[count - 1], x, y), comps[count - 1]) : 255;
    }
    // The source runs from the top down and the picture's rows from the bottom up, so source row 0
    // is stored at height - 1.
    picture.StoreBgraRow(height - 1 - y, row.data());
  }
  return true;
}

}  // namespace

bool CZanJp2Decoder::Decode(const uint8_t* data, size_t size, CZanPicture& picture) {
  OPJ_CODEC_FORMAT format;
  // The length is tested first, so a short buffer is never read past its end.
  if (size >= kJp2Signature.size() && std::equal(kJp2Signature.begin(), kJp2Signature.end(), data)) {
    format = OPJ_CODEC_JP2;
  } else if (size >= kCodestreamStart.size() &&
             std::equal(kCodestreamStart.begin(), kCodestreamStart.end(), data)) {
    format = OPJ_CODEC_J2K;
  } else {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the data is not JPEG 2000\n");
    return false;
  }
  // Declared before the stream that points to it, so it is destroyed after it.
  Jp2Input input{data, size, 0};
  auto stream = OpenStream(input);
  auto codec = OpenCodec(format);
  if (!stream || !codec) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the decoder could not be set up\n");
    return false;
  }
  opj_image_t* header = nullptr;
  const bool read = opj_read_header(stream.get(), codec.get(), &header);
  // Takes ownership before the result is looked at, so a header image handed over by a failed read
  // is freed too.
  std::unique_ptr<opj_image_t, ImageDeleter> image(header);
  if (!read || !image || !IsSizeAllowed(*image)) {
    return false;
  }
  // Both calls must succeed: the second finishes reading the stream after the pixel data.
  if (!opj_decode(codec.get(), stream.get(), image.get()) ||
      !opj_end_decompress(codec.get(), stream.get())) {
    g_Log.PrintfAndKeep("CZanJp2Decoder::Decode failed because the image data is damaged\n");
    return false;
  }
  return AreComponentsSound(*image) && CopyToPicture(*image, picture);
}
