/*
 * Reads and writes the fixed pieces of a rez file: numbers, header and type codes. Numbers are
 * handled byte by byte, lowest first, so the machine's byte order and alignment do not matter.
 * ZanRezDecodeHeader does not call ZanRezHeaderPassesCheck and neither takes a length, so the
 * caller must have the whole header in memory and do the check itself.
 */
#include "foundation/ZanRezFormat.h"

#include <cstring>

// The bytes 78 56 34 12 in hex give 0x12345678. Each is widened before its shift, as a plain int
// could overflow at 24.
uint32_t ZanRezGet32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void ZanRezPut32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

void ZanRezDecodeHeader(const uint8_t* bytes, ZanRezHeader* header) {
  header->FormatVersion = ZanRezGet32(bytes + kRezFormatVersionOffset);
  header->RootBlockPos = ZanRezGet32(bytes + kRezRootBlockPosOffset);
  header->RootBlockSize = ZanRezGet32(bytes + kRezRootBlockSizeOffset);
  header->RootBlockTime = ZanRezGet32(bytes + kRezRootBlockTimeOffset);
  header->HeaderValue143 = ZanRezGet32(bytes + kRezHeaderValue143Offset);
  header->HeaderValue147 = ZanRezGet32(bytes + kRezHeaderValue147Offset);
  header->MaxValueCount = ZanRezGet32(bytes + kRezMaxValueCountOffset);
  header->MaxDirNameSize = ZanRezGet32(bytes + kRezMaxDirNameSizeOffset);
  header->MaxItemNameSize = ZanRezGet32(bytes + kRezMaxItemNameSizeOffset);
  header->MaxNoteSize = ZanRezGet32(bytes + kRezMaxNoteSizeOffset);
  header->HeaderFlag = bytes[kRezHeaderFlagOffset];
  std::memcpy(header->Title, bytes + kRezTitleOffset, kRezTextFieldSize);
  // The field in the file may be full with no NUL, and strlen below needs one.
  header->Title[kRezTextFieldSize] = '\0';
  // The title ends at its first NUL or before its trailing blanks.
  size_t length = std::strlen(header->Title);
  // A title of blanks only ends up empty.
  while (length > 0 && header->Title[length - 1] == ' ') {
    --length;
  }
  header->Title[length] = '\0';
}

bool ZanRezHeaderPassesCheck(const uint8_t* bytes) {
  return bytes[0] == 13 && bytes[63] == 10 && bytes[126] == 26 &&
         ZanRezGet32(bytes + kRezFormatVersionOffset) == kRezFormatVersion;
}

std::string ZanRezUpperCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = ZanRezUpper(c);
  }
  return out;
}

bool ZanRezPackType(const char* ext, size_t length, uint32_t* code) {
  // On failure *code is left as it was; an empty type succeeds with code 0.
  if (length > kRezMaxTypeLength) {
    return false;
  }
  uint32_t packed = 0;
  for (size_t i = 0; i < length; ++i) {
    // The first character ends up highest: "WAV" packs to 0x574156. The unsigned cast stops a
    // character above 127 from spreading its sign over the others.
    packed = (packed << 8) | static_cast<uint8_t>(ZanRezUpper(ext[i]));
  }
  *code = packed;
  return true;
}

// Zero bytes are skipped, so 0x574156 gives "WAV" with nothing in front. The buffer needs 5 bytes,
// for four characters and the NUL.
char* ZanRezTypeToString(char* buffer, uint32_t code) {
  char* out = buffer;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<char>((code >> shift) & 0xFF);
    if (c != '\0') {
      *out++ = c;
    }
  }
  *out = '\0';
  return buffer;
}
