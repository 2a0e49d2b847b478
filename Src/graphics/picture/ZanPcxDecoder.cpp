/*
 * Turns a PCX image in memory into rows of the caller's picture, one scan line at a time. The
 * header is checked first, then the palette is chosen, which also settles where the pixel data
 * ends; only then is the size weighed against the data and the picture allocated. Each line goes
 * from the run-length stream into a line buffer, through the palette or the colour planes into a
 * BGRA buffer, and on into the picture. Later steps index with header values without testing them
 * again, so the checks must stay ahead of them.
 */
#include "graphics/picture/ZanPcxDecoder.h"

#include <array>
#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kMaker = 0x0A;
constexpr size_t kPaletteBlock = 769;  // marker 0x0C and 256 RGB entries, at the end of the file
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr uint8_t kPaletteVersion = 5;
// A run (two bytes) gives at most 63 bytes, which bounds what a file of this length can cover.
constexpr uint64_t kMaxRunRatio = 32;

using Rgb = std::array<uint8_t, 3>;

// ReadHeader fills this by position, so the order of the fields must match its initialiser.
struct PcxHeader {
  uint8_t encoding, bitsPerPixel, planes;
  uint16_t xMin, yMin, xMax, yMax, bytesPerLine;
};


// Returns false so that a caller can log and leave in one statement.
bool Fail(const char* why) {
  g_Log.PrintfAndKeep("CZanPcxDecoder::Decode failed because %s\n", why);
  return false;
}

// With fewer than 8 bits these layouts give an index of at most 15, which the 16 header colours
// cover.
bool IsSupportedLayout(uint8_t bits, uint8_t planes) {
  if (bits == 8) {
    return planes == 1 || planes == 3 || planes == 4;
  }
  return (bits == 1 && planes >= 1 && planes <= 4) || ((bits == 2 || bits == 4) && planes == 1);
}

// Scan-line bytes from the encoded stream; a run may carry on into the next line.
class PcxStream {
public:
  PcxStream(const uint8_t* data, size_t end, bool runLength)
      : m_pData(data), m_nEnd(end), m_bRunLength(runLength) {}

  bool ReadLine(uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (m_nRunLeft == 0 && !NextRun()) {
        return Fail("the data is cut short");
      }
      --m_nRunLeft;
      out[i] = m_nRunValue;
    }
    return true;
  }

private:
  // Runs of length 0 are skipped.
  bool NextRun() {
    // A loop, because a run byte of 0xC0 has length 0 and yields nothing, so the next code must be
    // read.
    while (m_nRunLeft == 0) {
      if (m_nPos >= m_nEnd) {
        return false;
      }
      const uint8_t b = m_pData[m_nPos++];
      // The top two bits mark a run and the low six hold its length: 0xC5 0x07 gives five bytes of
      // 7. In a raw file every byte stands for itself, even from 0xC0 up.
      if (!m_bRunLength || (b & 0xC0) != 0xC0) {
        m_nRunValue = b;
        m_nRunLeft = 1;
      } else if (m_nPos >= m_nEnd) {
        // A run byte was the last one, so its value is absent.
        return false;
      } else {
        m_nRunValue = m_pData[m_nPos++];
        m_nRunLeft = b & 0x3F;
      }
    }
    return true;
  }

  const uint8_t* m_pData;
  size_t m_nEnd;
  size_t m_nPos = kHeaderSize;
  bool m_bRunLength;
  // Kept between calls to ReadLine, which is what lets a run cross a line end.
  uint32_t m_nRunLeft = 0;
  uint8_t m_nRunValue = 0;
};

// Colour index of pixel x: packed bits in one plane, or one bit from each plane.
uint8_t IndexAt(const uint8_t* line, const PcxHeader& h, uint32_t x) {
  if (h.planes == 1) {
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so the shift
    // is 8 - 4 - 4 = 0 and the low half of byte 1 is taken.
    const uint32_t bit = x * h.bitsPerPixel;
    const unsigned shift = 8 - h.bitsPerPixel - bit % 8;
    return static_cast<uint8_t>((line[bit / 8] >> shift) & ((1u << h.bitsPerPixel) - 1));
  }
  uint8_t index = 0;
  // Plane p supplies bit p of the index: bits set in planes 0 and 2 give 1 + 4 = 5.
  for (unsigned p = 0; p < h.planes; ++p) {
    index |= static_cast<uint8_t>(((line[p * h.bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p);
  }
  return index;
}

// Keeps only a pointer and a reference, so the bytes and the picture must outlive it.
class PcxReader {
public:
  PcxReader(const uint8_t* data, size_t size, CZanPicture& picture)
      : m_pData(data), m_nSize(size), m_Picture(picture) {}

  bool Read() {
    if (!ReadHeader()) {
      return false;
    }
    const size_t end = ChoosePalette();
    // Zero is free to mean failure, since a valid end is never below the 128 header bytes; that
    // also keeps the subtraction below from wrapping.
    if (end == 0) {
      return false;
    }
    // Both window edges are inclusive: 0 to 639 is 640 pixels.
    const uint32_t width = m_Header.xMax - m_Header.xMin + 1u;
    const uint32_t height = m_Header.yMax - m_Header.yMin + 1u;
    const uint64_t lineBytes = uint64_t{m_Header.planes} * m_Header.bytesPerLine;
    const uint64_t ratio = m_Header.encoding == 1 ? kMaxRunRatio : 1;
    // Refuses a header that promises more than the data could expand to, before anything is
    // allocated. A 640 x 480 image with 640 bytes per line needs 307200 bytes, so at least 9600
    // encoded ones.
    if (lineBytes * height > (end - kHeaderSize) * ratio) {
      return Fail("the data is too short for the size");
    }
    // The alpha plane needs an existing picture, and must be there before the first row is stored
    // or the alpha would be dropped.
    if (!m_Picture.Create(width, height, CZanPicture::kBpp, CZanPicture::kTypePcx) ||
        (m_Header.planes == 4 && m_Header.bitsPerPixel == 8 && !m_Picture.AlphaCreate())) {
      return false;
    }
    PcxStream stream(m_pData, end, m_Header.encoding == 1);
    std::vector<uint8_t> line(lineBytes);
    std::vector<uint8_t> bgra(size_t{width} * 4);
    for (uint32_t y = 0; y < height; ++y) {
      if (!stream.ReadLine(line.data(), line.size())) {
        return false;
      }
      LineToBgra(line.data(), width, bgra.data());
      m_Picture.StoreBgraRow(height - 1 - y, bgra.data());
    }
    return true;
  }

private:
  bool ReadHeader() {
    if (m_nSize < kHeaderSize || m_pData[0] != kMaker) {
      return Fail("the data is not a PCX");
    }
    const uint8_t* p = m_pData;
    m_Header = PcxHeader{p[2], p[3], p[65], ZanLoadLe16(p + 4), ZanLoadLe16(p + 6),
                         ZanLoadLe16(p + 8), ZanLoadLe16(p + 10), ZanLoadLe16(p + 66)};
    if (m_Header.encoding > 1 || !IsSupportedLayout(m_Header.bitsPerPixel, m_Header.planes)) {
      return Fail("the encoding or pixel layout is not supported");
    }
    if (m_Header.xMax < m_Header.xMin || m_Header.yMax < m_Header.yMin) {
      return Fail("the image window is empty");
    }
    const uint64_t width = m_Header.xMax - m_Header.xMin + 1u;
    const uint64_t height = m_Header.yMax - m_Header.yMin + 1u;
    if (!CZanPicture::IsSizeAllowed(width, height, "CZanPcxDecoder::Decode")) {
      return false;
    }
    // Guarantees that every pixel lies inside its plane's bytes, which the line conversion relies
    // on. Ten pixels at 1 bit need 2 bytes, as one holds only 8.
    if (uint64_t{m_Header.bytesPerLine} * 8 < width * m_Header.bitsPerPixel) {
      return Fail("the line length is too short for the width");
    }
    return true;
  }

  // Eight-bit single-plane files end in a 256-colour palette, required from version 5 on (so a
  // cut file is not taken for one without); older ones are grey. Others use the 16 colours in
  // the header. Returns where the pixel data ends, or 0 when the palette is missing.
  size_t ChoosePalette() {
    const bool wide = m_Header.bitsPerPixel == 8 && m_Header.planes == 1;
    if (!wide) {
      for (size_t i = 0; i < 16; ++i) {
        m_Palette[i] = {m_pData[16 + i * 3], m_pData[17 + i * 3], m_pData[18 + i * 3]};
      }
      // Plain two-colour images ignore the header colours: 0 is black and 1 is white.
      if (m_Header.bitsPerPixel == 1 && m_Header.planes == 1) {
        m_Palette[0] = {0, 0, 0};
        m_Palette[1] = {255, 255, 255};
      }
      return m_nSize;
    }
    // The length test comes first so that the marker is not looked for inside or before the
    // header.
    if (m_nSize >= kHeaderSize + kPaletteBlock &&
        m_pData[m_nSize - kPaletteBlock] == kPaletteMarker) {
      const uint8_t* p = m_pData + m_nSize - kPaletteBlock + 1;
      for (size_t i = 0; i < 256; ++i, p += 3) {
        m_Palette[i] = {p[0], p[1], p[2]};
      }
      return m_nSize - kPaletteBlock;
    }
    if (m_pData[1] >= kPaletteVersion) {
      Fail("the 256-colour palette is missing");
      return 0;
    }
    for (size_t i = 0; i < 256; ++i) {
      const auto v = static_cast<uint8_t>(i);
      m_Palette[i] = {v, v, v};
    }
    return m_nSize;
  }

  // A line holds its planes one after another, each bytesPerLine long, in the order red, green,
  // blue, alpha; bytes past the width are padding and are not read.
  void LineToBgra(const uint8_t* line, uint32_t width, uint8_t* bgra) const {
    const size_t stride = m_Header.bytesPerLine;
    const bool direct = m_Header.bitsPerPixel == 8 && m_Header.planes >= 3;
    for (uint32_t x = 0; x < width; ++x, bgra += 4) {
      if (direct) {
        bgra[0] = line[2 * stride + x];
        bgra[1] = line[stride + x];
        bgra[2] = line[x];
        bgra[3] = m_Header.planes == 4 ? line[3 * stride + x] : 255;
        continue;
      }
      const Rgb& c = m_Palette[m_Header.bitsPerPixel == 8 ? line[x] : IndexAt(line, m_Header, x)];
      bgra[0] = c[2];
      bgra[1] = c[1];
      bgra[2] = c[0];
      bgra[3] = 255;
    }
  }

  const uint8_t* m_pData;
  size_t m_nSize;
  CZanPicture& m_Picture;
  PcxHeader m_Header{};
  std::array<Rgb, 256> m_Palette{};
};

}  // namespace

// On failure the picture may already be allocated and partly filled, as a cut line is noticed only
// when it is reached.
bool CZanPcxDecoder::Decode(const uint8_t* data, size_t size, CZanPicture& picture) {
  return PcxReader(data, size, picture).Read();
}
