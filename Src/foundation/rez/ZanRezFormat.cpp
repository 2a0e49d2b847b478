/*
 * Translates raw archive bytes into the values the reader works with: the fixed header into a
 * ZanRezHeader, and extensions to and from 32-bit type codes. Decoding and checking are separate
 * steps, so a caller can decode a header it has not checked.
 */
#include "foundation/rez/ZanRezFormat.h"

#include <cstring>

#include "foundation/string/ZanAsciiCase.h"

void ZanRezDecodeHeader(const uint8_t* bytes, ZanRezHeader* header) {
  header->FormatVersion = ZanLoadLe32(bytes + kRezFormatVersionOffset);
  header->RootBlockPos = ZanLoadLe32(bytes + kRezRootBlockPosOffset);
  header->RootBlockSize = ZanLoadLe32(bytes + kRezRootBlockSizeOffset);
  header->RootBlockTime = ZanLoadLe32(bytes + kRezRootBlockTimeOffset);
  header->HeaderValue143 = ZanLoadLe32(bytes + kRezHeaderValue143Offset);
  header->HeaderValue147 = ZanLoadLe32(bytes + kRezHeaderValue147Offset);
  header->MaxValueCount = ZanLoadLe32(bytes + kRezMaxValueCountOffset);
  header->MaxDirNameSize = ZanLoadLe32(bytes + kRezMaxDirNameSizeOffset);
  header->MaxItemNameSize = ZanLoadLe32(bytes + kRezMaxItemNameSizeOffset);
  header->MaxNoteSize = ZanLoadLe32(bytes + kRezMaxNoteSizeOffset);
  header->HeaderFlag = bytes[kRezHeaderFlagOffset];
  std::memcpy(header->Title, bytes + kRezTitleOffset, kRezTextFieldSize);
  // Title has one byte more than the stored field, so a title that fills all 60 bytes still ends
  // for strlen.
  header->Title[kRezTextFieldSize] = '\0';
  // The title ends at its first NUL or before its trailing blanks.
  size_t length = std::strlen(header->Title);
  while (length > 0 && header->Title[length - 1] == ' ') {
    --length;
  }
  header->Title[length] = '\0';
}

bool ZanRezHeaderPassesCheck(const uint8_t* bytes) {
  return bytes[0] == 13 && bytes[63] == 10 && bytes[126] == 26 &&
         ZanLoadLe32(bytes + kRezFormatVersionOffset) == kRezFormatVersion;
}

bool ZanRezPackType(const char* ext, size_t length, uint32_t* code) {
  if (length > kRezMaxTypeLength) {
    return false;
  }
  uint32_t packed = 0;
  for (size_t i = 0; i < length; ++i) {
    // Each character moves the earlier ones up a byte: "wav" becomes 0x574156 and leaves the top
    // byte 0.
    packed = (packed << 8) | static_cast<uint8_t>(ZanAsciiUpper(ext[i]));
  }
  *code = packed;
  return true;
}

char* ZanRezTypeToString(char* buffer, uint32_t code) {
  char* out = buffer;
  // Skipping zero bytes drops the unused top of a short code, so 0x574156 gives "WAV" and 0 gives
  // an empty string.
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<char>((code >> shift) & 0xFF);
    if (c != '\0') {
      *out++ = c;
    }
  }
  *out = '\0';
  return buffer;
}
