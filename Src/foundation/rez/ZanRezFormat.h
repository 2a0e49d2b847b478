#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/util/ZanByteOrder.h"

// The archive file layout shared by the reader and the archive writer. All numbers are unsigned
// 32-bit little-endian; positions are absolute offsets from the start of the file.
inline constexpr size_t kRezHeaderSize = 168;
inline constexpr size_t kRezBannerOffset = 2;
inline constexpr size_t kRezTitleOffset = 64;
inline constexpr size_t kRezTextFieldSize = 60;
inline constexpr size_t kRezFormatVersionOffset = 127;
inline constexpr size_t kRezRootBlockPosOffset = 131;
inline constexpr size_t kRezRootBlockSizeOffset = 135;
inline constexpr size_t kRezRootBlockTimeOffset = 139;
inline constexpr size_t kRezHeaderValue143Offset = 143;
inline constexpr size_t kRezHeaderValue147Offset = 147;
inline constexpr size_t kRezMaxValueCountOffset = 151;
inline constexpr size_t kRezMaxDirNameSizeOffset = 155;
inline constexpr size_t kRezMaxItemNameSizeOffset = 159;
inline constexpr size_t kRezMaxNoteSizeOffset = 163;
inline constexpr size_t kRezHeaderFlagOffset = 167;
inline constexpr uint32_t kRezFormatVersion = 1;

// Entry kinds: 1 is a directory, every other value an item.
inline constexpr uint32_t kRezKindDir = 1;
// Fixed part of a directory entry before its name, and of an item entry before its name.
inline constexpr size_t kRezDirEntryFixedSize = 16;
inline constexpr size_t kRezItemEntryFixedSize = 28;

// Longest type text a code can hold.
inline constexpr size_t kRezMaxTypeLength = 4;

struct ZanRezHeader {
  uint32_t FormatVersion = 0;
  uint32_t RootBlockPos = 0;
  uint32_t RootBlockSize = 0;
  uint32_t RootBlockTime = 0;
  uint32_t HeaderValue143 = 0;
  uint32_t HeaderValue147 = 0;
  uint32_t MaxValueCount = 0;
  uint32_t MaxDirNameSize = 0;
  uint32_t MaxItemNameSize = 0;
  uint32_t MaxNoteSize = 0;
  uint8_t HeaderFlag = 0;
  // Title: up to 60 characters, trailing blanks cut.
  char Title[kRezTextFieldSize + 1] = {};
};

// Decodes the fields of a 168-byte header; no field is checked.
void ZanRezDecodeHeader(const uint8_t* bytes, ZanRezHeader* header);
// The check an archive header passes: the three text-block marks and version 1.
bool ZanRezHeaderPassesCheck(const uint8_t* bytes);

// Path parts are runs of name characters: space to '.', digits and letters. Every other byte
// separates parts, so '\', '/', ':' and '_' all do.
inline bool IsRezNameChar(unsigned char c) {
  return (c >= 0x20 && c <= 0x2E) || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// Packs an extension of up to four characters, upper-cased, first character in the most
// significant used byte; "" gives 0. False for longer extensions, which have no code.
bool ZanRezPackType(const char* ext, size_t length, uint32_t* code);
// Writes the code's non-zero bytes from the most significant down into buffer (5 bytes or more).
char* ZanRezTypeToString(char* buffer, uint32_t code);
