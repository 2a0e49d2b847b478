/*
 * Decodes TGA bytes into a CZanPicture in one forward walk. Decode reads the fixed header, and
 * TgaReader::Read then checks it, loads the colour map and compares the remaining length with the
 * picture size before it creates the picture. Pixels go from NextPixel, which turns a stored pixel
 * into Bgra, to Put, which finds its place; ReadRaw and ReadRunLength differ only in how they pace
 * the two. The steps share m_nPos, which must stay at or below m_nSize once the length check has
 * passed.
 */
#include "graphics/picture/ZanTgaDecoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kTypeMapped = 1;
constexpr uint8_t kTypeTrueColor = 2;
constexpr uint8_t kTypeGrey = 3;
// Added to a base type it marks the run-length form: 9, 10 and 11 are 1, 2 and 3 packed.
constexpr uint8_t kRunLengthBit = 8;
constexpr uint8_t kTopOriginBit = 0x20;
constexpr uint8_t kRightToLeftBit = 0x10;

using Bgra = std::array<uint8_t, 4>;

struct TgaHeader {
  uint8_t idLength, mapType, imageType;
  uint16_t mapFirst, mapLength;
  uint8_t mapEntryBits;
  uint16_t width, height;
  uint8_t pixelBits, descriptor;
};


// Needs kHeaderSize bytes at p. Fields are picked out one by one because the 16-bit ones lie at
// odd offsets; bytes 8 to 11, the image origin, are passed over.
TgaHeader ReadHeader(const uint8_t* p) {
  return TgaHeader{p[0], p[1], p[2], ZanLoadLe16(p + 3), ZanLoadLe16(p + 5), p[7],
                   ZanLoadLe16(p + 12), ZanLoadLe16(p + 14), p[16], p[17]};
}

bool IsColourDepth(uint8_t bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// One pixel of 15/16 (5-5-5, the attribute bit ignored as most writers leave it clear), 24 or
// 32 bits; grey pixels are one byte.
Bgra DecodeColour(const uint8_t* p, uint8_t bits) {
  if (bits == 15 || bits == 16) {
    const unsigned v = ZanLoadLe16(p);
    // Repeating the top bits at the bottom stretches 0..31 over the full 0..255: 31 gives 255 and
    // 16 gives 132. A plain shift would stop at 248.
    auto expand = [](unsigned five) { return static_cast<uint8_t>((five << 3) | (five >> 2)); };
    return {expand(v & 31), expand((v >> 5) & 31), expand((v >> 10) & 31), 255};
  }
  // The fourth byte is touched only at 32 bits; at 24 it belongs to the next pixel or lies past
  // the data.
  return {p[0], p[1], p[2], bits == 32 ? p[3] : uint8_t{255}};
}

class TgaReader {
public:
  TgaReader(const uint8_t* data, size_t size, const TgaHeader& header, CZanPicture& picture)
      : m_pData(data), m_nSize(size), m_Header(header), m_Picture(picture) {}

  bool Read() {
    // The ID field is skipped unread. Its length comes from the file and may point past the end,
    // which is why later steps compare m_nPos with m_nSize before they subtract.
    m_nPos = kHeaderSize + m_Header.idLength;
    // The order matters: the map's entry size is valid only after CheckHeader, and the pixel data
    // starts where ReadMap stops. All three run before Create, so a few bytes claiming a huge size
    // cost no picture memory.
    if (!CheckHeader() || !ReadMap() || !CheckDataLength()) {
      return false;
    }
    const uint8_t base = m_Header.imageType & ~kRunLengthBit;
    // For mapped images the 8-bit index says nothing about alpha, so the width of the map entries
    // decides.
    const bool alpha = base == kTypeMapped ? m_Header.mapEntryBits == 32
                                           : m_Header.pixelBits == 32 || IsGreyWithAlpha();
    if (!m_Picture.Create(m_Header.width, m_Header.height, CZanPicture::kBpp,
                          CZanPicture::kTypeTga) ||
        (alpha && !m_Picture.AlphaCreate())) {
      return false;
    }
    return (m_Header.imageType & kRunLengthBit) != 0 ? ReadRunLength() : ReadRaw();
  }

private:
  bool Fail(const char* why) {
    g_Log.PrintfAndKeep("CZanTgaDecoder::Decode failed because %s\n", why);
    return false;
  }

  bool CheckHeader() {
    const uint8_t base = m_Header.imageType & ~kRunLengthBit;
    if (m_Header.imageType > 11 ||
        (base != kTypeMapped && base != kTypeTrueColor && base != kTypeGrey) ||
        m_Header.mapType > 1) {
      return Fail("the image type is not supported");
    }
    const bool depthOk = base == kTypeTrueColor ? IsColourDepth(m_Header.pixelBits)
                         : base == kTypeGrey    ? m_Header.pixelBits == 8 || IsGreyWithAlpha()
                                                : m_Header.pixelBits == 8;
    if (!depthOk || (base == kTypeMapped && (m_Header.mapType != 1 || m_Header.mapLength == 0))) {
      return Fail("the pixel depth or colour map is not supported");
    }
    // A true-colour or grey file may carry a map too. It is not used for its pixels, but its entry
    // size must be known to step over it.
    if (m_Header.mapType == 1 && !IsColourDepth(m_Header.mapEntryBits)) {
      return Fail("the colour map depth is not supported");
    }
    return CZanPicture::IsSizeAllowed(m_Header.width, m_Header.height, "CZanTgaDecoder::Decode");
  }

  bool ReadMap() {
    if (m_Header.mapType == 0) {
      return true;
    }
    // Rounds up to whole bytes, so 15 bits take 2.
    const size_t entryBytes = (m_Header.mapEntryBits + 7u) / 8;
    // The first test guards the subtraction, which is unsigned and would wrap to a huge remainder.
    if (m_nPos > m_nSize || size_t{m_Header.mapLength} * entryBytes > m_nSize - m_nPos) {
      return Fail("the colour map is cut short");
    }
    for (uint32_t i = 0; i < m_Header.mapLength; ++i, m_nPos += entryBytes) {
      m_Map.push_back(DecodeColour(m_pData + m_nPos, m_Header.mapEntryBits));
    }
    return true;
  }

  // Raw data must be all there; a run packet (one header byte, one pixel) gives at most 128
  // pixels, which bounds what a run-length file of this length can cover.
  bool CheckDataLength() {
    if (m_nPos > m_nSize) {
      return Fail("the data is cut short");
    }
    const uint64_t pixels = uint64_t{m_Header.width} * m_Header.height;
    const uint64_t left = m_nSize - m_nPos;
    const uint64_t bytes = PixelBytes();
    // With 3-byte pixels a run packet is 4 bytes for up to 128 pixels, so 400 bytes cover at most
    // 12800. This is only an upper bound; ReadRunLength still checks each packet as it goes.
    const bool fits = (m_Header.imageType & kRunLengthBit) != 0 ? pixels <= left * 128 / (1 + bytes)
                                                                : pixels * bytes <= left;
    return fits || Fail("the data is too short for the size");
  }

  // Grey pictures with alpha come as 16-bit pixels, the grey byte then the alpha byte; the
  // descriptor's attribute bits say 8, though some writers leave them 0.
  bool IsGreyWithAlpha() const {
    return (m_Header.imageType & ~kRunLengthBit) == kTypeGrey && m_Header.pixelBits == 16;
  }

  size_t PixelBytes() const { return (m_Header.pixelBits + 7u) / 8; }

  bool NextPixel(Bgra& out) {
    // The subtraction cannot wrap, since CheckDataLength made sure that m_nPos is within the data
    // and it moves on only after this test.
    if (PixelBytes() > m_nSize - m_nPos) {
      return Fail("the data is cut short");
    }
    const uint8_t* p = m_pData + m_nPos;
    m_nPos += PixelBytes();
    const uint8_t base = m_Header.imageType & ~kRunLengthBit;
    if (base == kTypeGrey) {
      out = {p[0], p[0], p[0], IsGreyWithAlpha() ? p[1] : uint8_t{255}};
    } else if (base == kTypeTrueColor) {
      // Indices count from mapFirst, not from 0: with mapFirst 16, index 20 is m_Map[4]. Values
      // below mapFirst or past the last entry are refused.
      out = DecodeColour(p, m_Header.pixelBits);
    } else if (p[0] < m_Header.mapFirst ||
               p[0] - m_Header.mapFirst >= static_cast<int>(m_Map.size())) {
      return Fail("a colour index lies outside the colour map");
    } else {
      out = m_Map[p[0] - m_Header.mapFirst];
    }
    return true;
  }

  // Pixels arrive bottom row first unless the descriptor says top first, each row left to
  // right unless it says right to left.
  void Put(uint64_t index, const Bgra& c) {
    // Index counts pixels in file order. With w 4 and h 10, index 6 is column 2 of file row 1; a
    // top-first file puts it at y 8, as picture row 0 is the bottom. A width of 0 never gets here,
    // because then there are no pixels to loop over.
    const uint32_t w = m_Header.width;
    const uint32_t h = m_Header.height;
    const uint32_t column = static_cast<uint32_t>(index % w);
    const uint32_t fileRow = static_cast<uint32_t>(index / w);
    const uint32_t x = (m_Header.descriptor & kRightToLeftBit) != 0 ? w - 1 - column : column;
    const uint32_t y = (m_Header.descriptor & kTopOriginBit) != 0 ? h - 1 - fileRow : fileRow;
    m_Picture.SetPixelColor(static_cast<int32_t>(x), static_cast<int32_t>(y),
                            ZanRgbQuad{c[0], c[1], c[2], c[3]}, true);
  }

  bool ReadRaw() {
    const uint64_t pixels = uint64_t{m_Header.width} * m_Header.height;
    Bgra c{};
    for (uint64_t i = 0; i < pixels; ++i) {
      if (!NextPixel(c)) {
        return false;
      }
      Put(i, c);
    }
    return true;
  }

  // Packets may run on from one row into the next; a packet past the last pixel is cut.
  bool ReadRunLength() {
    const uint64_t pixels = uint64_t{m_Header.width} * m_Header.height;
    Bgra c{};
    for (uint64_t i = 0; i < pixels;) {
      if (m_nPos >= m_nSize) {
        return Fail("the data is cut short");
      }
      const uint8_t packet = m_pData[m_nPos++];
      // The low seven bits hold the count less one and the top bit marks a run: 0x85 is a run of 6
      // pixels, 0x05 is 6 separate ones.
      const uint64_t end = std::min<uint64_t>(pixels, i + (packet & 0x7f) + 1);
      const bool run = (packet & 0x80) != 0;
      // A run reads its pixel once, before the loop, and c keeps it for each Put; a raw packet
      // reads a new one every time round.
      if (run && !NextPixel(c)) {
        return false;
      }
      for (; i < end; ++i) {
        if (!run && !NextPixel(c)) {
          return false;
        }
        Put(i, c);
      }
    }
    // Bytes after the last pixel, such as a TGA 2.0 footer, are left unread.
    return true;
  }

  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
  TgaHeader m_Header;
  CZanPicture& m_Picture;
  // Entry 0 stands for index mapFirst.
  std::vector<Bgra> m_Map;
};

}  // namespace

bool CZanTgaDecoder::Decode(const uint8_t* data, size_t size, CZanPicture& picture) {
  if (size < kHeaderSize) {
    g_Log.PrintfAndKeep("CZanTgaDecoder::Decode failed because the header is cut short\n");
    return false;
  }
  return TgaReader(data, size, ReadHeader(data), picture).Read();
}
