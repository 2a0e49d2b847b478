#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/picture/ZanPicture.h"
#include "support/LogCapture.h"

// One damaged variant of a sound file: bytes at an offset replaced.
struct Patch {
  std::string name;
  size_t offset;
  std::vector<uint8_t> bytes;
};

inline std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, const Patch& patch) {
  std::copy(patch.bytes.begin(), patch.bytes.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(patch.offset));
  return bytes;
}

inline std::vector<uint8_t> BigEndian32(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

inline std::vector<uint8_t> BigEndian16(uint32_t v) {
  return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

inline std::vector<uint8_t> LittleEndian16(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
}

// Decodes bytes that must be refused: false, an empty picture and a log line naming the decoder.
inline void ExpectRefused(const std::vector<uint8_t>& bytes, uint32_t type, const char* decoder,
                          const std::string& what) {
  LogCapture log;
  CZanPicture picture;
  EXPECT_FALSE(picture.Decode(bytes.data(), bytes.size(), type)) << what;
  EXPECT_FALSE(picture.IsValid()) << what;
  EXPECT_NE(log.Text().find(decoder), std::string::npos) << what << ": " << log.Text();
}

// Every proper prefix of a sound file must be refused (from 1 byte up; 0 bytes is no data).
inline void ExpectEveryTruncationRefused(const std::vector<uint8_t>& bytes, uint32_t type) {
  LogCapture log;
  for (size_t length = 1; length < bytes.size(); ++length) {
    CZanPicture picture;
    EXPECT_FALSE(picture.Decode(bytes.data(), length, type)) << "cut to " << length;
    EXPECT_FALSE(picture.IsValid());
  }
}

// The cap shows in the log as the size that was refused.
inline void ExpectSizeRefused(const std::vector<uint8_t>& bytes, uint32_t type,
                              const std::string& size) {
  LogCapture log;
  CZanPicture picture;
  EXPECT_FALSE(picture.Decode(bytes.data(), bytes.size(), type)) << size;
  EXPECT_NE(log.Text().find("refused a picture of " + size), std::string::npos)
      << size << ": " << log.Text();
}
