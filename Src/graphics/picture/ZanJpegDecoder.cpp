#include "graphics/picture/ZanJpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

namespace {

// Progressive files normally use about ten scans; far more is a file built to make every scan
// walk the whole image again.
constexpr int kMaxScans = 256;
// Huffman coding spends at least one bit on every 8x8 block, so a file of n bytes holds at most
// 512n pixels; a header promising more (a progressive file without scans, say) is refused
// before the picture is allocated.
constexpr uint64_t kMaxPixelsPerByte = 512;

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void LogAndLeave(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  g_Log.PrintfAndKeep("CZanJpegDecoder::Decode failed: %s\n", text);
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Level -1 is a warning: the data is damaged (truncated, bad entropy codes), which we refuse
// rather than show a picture with grey or garbled parts. Stray bytes before a marker are the one
// exception: editors and cameras leave them, and they cost no pixel. Trace levels are dropped.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) {
    return;
  }
  if (cinfo->err->msg_code == JWRN_EXTRANEOUS_DATA) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    g_Log.PrintfAndKeep("CZanJpegDecoder::Decode: %s\n", text);
    return;
  }
  LogAndLeave(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number > kMaxScans) {
    g_Log.PrintfAndKeep("CZanJpegDecoder::Decode failed because the file has over %d scans\n",
                        kMaxScans);
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
  }
}

void InitSource(j_decompress_ptr) {}

// All bytes were handed over at the start, so running dry means the file is truncated: warn
// (which ends the decode) with a fake end marker behind, as libjpeg's own sources do.
boolean FillInput(j_decompress_ptr cinfo) {
  static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
  WARNMS(cinfo, JWRN_JPEG_EOF);
  cinfo->src->next_input_byte = kEnd;
  cinfo->src->bytes_in_buffer = 2;
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  if (count <= 0) {
    return;
  }
  if (static_cast<unsigned long>(count) > src->bytes_in_buffer) {
    src->next_input_byte += src->bytes_in_buffer;
    src->bytes_in_buffer = 0;
    FillInput(cinfo);
    return;
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// CMYK from files with an Adobe marker is stored inverted (0 = full ink); others are plain.
// Each channel is the light its ink lets through, times the light the black lets through.
void CmykRowToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION width, bool inverted) {
  auto light = [inverted](JSAMPLE v) { return inverted ? unsigned{v} : 255u - v; };
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    const unsigned black = light(cmyk[3]);
    for (int c = 0; c < 3; ++c) {
      bgr[2 - c] = static_cast<uint8_t>((light(cmyk[c]) * black + 127) / 255);
    }
  }
}

// Arithmetic coding, which the 6b decoders never read, is refused too: it has no such bound.
bool IsPlausible(const jpeg_decompress_struct& cinfo, size_t dataSize) {
  if (!CZanPicture::IsSizeAllowed(cinfo.image_width, cinfo.image_height,
                                  "CZanJpegDecoder::Decode")) {
    return false;
  }
  if (cinfo.arith_code) {
    g_Log.PrintfAndKeep(
        "CZanJpegDecoder::Decode failed because arithmetic coding is not supported\n");
    return false;
  }
  if (uint64_t{cinfo.image_width} * cinfo.image_height > uint64_t{dataSize} * kMaxPixelsPerByte) {
    g_Log.PrintfAndKeep(
        "CZanJpegDecoder::Decode failed because the data is too short for the size\n");
    return false;
  }
  return true;
}

// The decode proper; the error handler longjmps back here. Nothing here owns memory: the
// picture is the caller's and scratch rows come from libjpeg's pools.
bool ReadJpeg(jpeg_decompress_struct& cinfo, JpegError& error, jpeg_source_mgr& source,
              jpeg_progress_mgr& progress, size_t dataSize, CZanPicture& picture) {
  if (setjmp(error.jump)) {
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.src = &source;
  cinfo.progress = &progress;
  jpeg_read_header(&cinfo, TRUE);
  if (!IsPlausible(cinfo, dataSize)) {
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  const JDIMENSION width = cinfo.output_width;
  const JDIMENSION height = cinfo.output_height;
  if (!picture.Create(width, height, CZanPicture::kBpp, CZanPicture::kTypeJpg)) {
    return false;
  }
  JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                        JPOOL_IMAGE, width * 4, 1)
                            : nullptr;
  while (cinfo.output_scanline < height) {
    uint8_t* row = picture.GetRow(height - 1 - cinfo.output_scanline);
    JSAMPROW target = cmyk ? cmykRow[0] : row;
    if (jpeg_read_scanlines(&cinfo, &target, 1) != 1) {
      return false;
    }
    if (cmyk) {
      CmykRowToBgr(cmykRow[0], row, width, cinfo.saw_Adobe_marker != 0);
    }
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

bool CZanJpegDecoder::Decode(const uint8_t* data, size_t size, CZanPicture& picture) {
  jpeg_decompress_struct cinfo{};
  JpegError error{};
  cinfo.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = LogAndLeave;
  error.mgr.emit_message = OnMessage;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = OnProgress;
  jpeg_source_mgr source{};
  source.next_input_byte = data;
  source.bytes_in_buffer = size;
  source.init_source = InitSource;
  source.fill_input_buffer = FillInput;
  source.skip_input_data = SkipInput;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = TermSource;
  const bool ok = ReadJpeg(cinfo, error, source, progress, size, picture);
  jpeg_destroy_decompress(&cinfo);
  return ok;
}
