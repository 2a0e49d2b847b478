/*
 * Builds form bodies whose data field is scrambled, and unscrambles replies of the same form. Text
 * travels as two letters per byte and ends in a check byte; binary data travels as raw scrambled
 * bytes without one. Each message uses a new Scrambler, because the chain depends on all bytes
 * before and both directions must start it alike. A reply that fails a decoder's tests is copied
 * to the buffer as it came, and the result is false.
 */
#include "online/encoding/ZanPostEncoding.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "foundation/string/ZanAsciiCase.h"
#include "online/encoding/ZanPostTables.h"

namespace {

constexpr std::string_view kReplyStart = "action=decrypt&";
constexpr int kPrefixRoom = 64;

// The chain: each byte's table-B position, mixed with the previous position, is written as its
// table-A position; unscrambling runs the same steps backwards.
class Scrambler {
public:
  // The chain keeps the table-B position from before the mixing. Unscramble recovers that same
  // value and keeps it too, so both sides stay in step as long as the bytes are taken in order.
  uint8_t Scramble(uint8_t byte) {
    const uint8_t value = kZanPostPositionsB[byte];
    const uint8_t out = kZanPostPositionsA[static_cast<uint8_t>(value ^ m_nChain)];
    m_nChain = value;
    return out;
  }
  uint8_t Unscramble(uint8_t byte) {
    m_nChain = static_cast<uint8_t>(kZanPostTableA[byte] ^ m_nChain);
    return kZanPostTableB[m_nChain];
  }

private:
  uint8_t m_nChain = kZanPostChainStart;
};

// Returns the full length the prefix needs even when it was cut to fit, so a result of room or
// more means it did not fit.
int Prefix(char* buffer, int32_t room, const char* type) {
  return std::snprintf(buffer, static_cast<size_t>(room), "action=decrypt&type=%s&key=%i&data=",
                       type, 0);
}

// strchr also finds the terminator, hence the test for '\0'. An unknown letter gives 32, outside
// the 0 to 15 of a half byte.
int LetterValue(const char* alphabet, char letter) {
  const char* found = std::strchr(alphabet, letter);
  return (found != nullptr && letter != '\0') ? static_cast<int>(found - alphabet) : 32;
}

bool StartsWithReply(std::string_view reply) {
  return reply.size() >= kReplyStart.size() &&
         ZanAsciiEqualNoCase(reply.substr(0, kReplyStart.size()), kReplyStart);
}

// Cuts the reply to size - 1 bytes and terminates it. The result is always false, so a decoder can
// return this call directly as its failure.
bool CopyReply(char* buffer, int32_t size, std::string_view reply) {
  if (buffer != nullptr && size > 0) {
    const size_t n = reply.size() < static_cast<size_t>(size - 1) ? reply.size() : size - 1;
    std::memcpy(buffer, reply.data(), n);
    buffer[n] = '\0';
  }
  return false;
}

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

bool ZanEncodeText(int32_t bufferSize, char* buffer, const char* text) {
  if (buffer == nullptr || text == nullptr || text[0] == '\0' || bufferSize <= 0) {
    return false;
  }
  const size_t length = std::strlen(text);
  const int prefix = Prefix(buffer, bufferSize, "zanenc1");
  // The prefix is tested first so that the subtraction stays positive. A text of 5 bytes writes 10
  // letters, 2 check letters and a terminator, 13 in all; the test asks for 14.
  if (prefix < 0 || prefix >= bufferSize ||
      static_cast<size_t>(bufferSize - prefix) < 2 * length + 4) {
    buffer[0] = '\0';
    return false;
  }
  Scrambler scrambler;
  char* out = buffer + prefix;
  uint8_t check = 0;
  auto put = [&](uint8_t byte) {
    const uint8_t scrambled = scrambler.Scramble(byte);
    *out++ = kZanPostHighAlphabet[scrambled >> 4];
    *out++ = kZanPostLowAlphabet[scrambled & 0xf];
  };
  for (size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    check ^= byte;
    put(byte);
  }
  // The XOR of the plain bytes goes last through the same chain, where ZanDecodeText expects it.
  put(check);
  *out = '\0';
  return true;
}

// No buffer size is passed: the caller must provide at least kPrefixRoom bytes, and enough for the
// prefix plus dataLength. The payload overwrites the prefix's terminator and gets none of its own,
// so the returned length alone marks the end.
int32_t ZanEncodeBinary(int32_t dataLength, char* buffer, const char* data) {
  if (buffer == nullptr || data == nullptr || dataLength <= 0) {
    return 0;
  }
  const int prefix = Prefix(buffer, kPrefixRoom, "simpbin");
  Scrambler scrambler;
  for (int32_t i = 0; i < dataLength; ++i) {
    buffer[prefix + i] = static_cast<char>(scrambler.Scramble(static_cast<uint8_t>(data[i])));
  }
  return prefix + dataLength;
}

bool ZanDecodeText(int32_t size, const char* reply, char* buffer) {
  if (reply == nullptr || buffer == nullptr || size <= 0) {
    return false;
  }
  const std::string_view text(reply);
  const size_t equals = text.rfind('=');
  if (text.size() <= kReplyStart.size() || !StartsWithReply(text) ||
      equals == std::string_view::npos || equals < kReplyStart.size()) {
    return CopyReply(buffer, size, text);
  }
  std::string_view letters = text.substr(equals + 1);
  // Drops whatever follows the last lower-case letter, such as a line break, so that it does not
  // upset the pairing.
  while (!letters.empty() && !IsLowerLetter(letters.back())) {
    letters.remove_suffix(1);
  }
  const size_t pairs = letters.size() / 2;
  // The check byte is not stored, so its place serves the terminator: 6 pairs give 5 characters
  // and need 6 bytes.
  if (pairs == 0 || pairs > static_cast<size_t>(size)) {
    return CopyReply(buffer, size, text);
  }
  Scrambler scrambler;
  uint8_t check = 0;
  uint8_t last = 0;
  for (size_t i = 0; i < pairs; ++i) {
    const int value = LetterValue(kZanPostHighAlphabet, letters[2 * i]) * 16 +
                      LetterValue(kZanPostLowAlphabet, letters[2 * i + 1]);
    last = scrambler.Unscramble(static_cast<uint8_t>(value));
    if (i + 1 < pairs) {
      check ^= last;
      buffer[i] = static_cast<char>(last);
    }
  }
  // On a mismatch the raw reply replaces the bytes decoded so far.
  if (last != check) {
    return CopyReply(buffer, size, text);
  }
  buffer[pairs - 1] = '\0';
  return true;
}

bool ZanDecodeBinary(char* buffer, int32_t size, const char* reply, int32_t received) {
  if (buffer == nullptr || reply == nullptr || size <= 0 || received < 0) {
    return false;
  }
  const std::string_view text(reply, static_cast<size_t>(received));
  if (text.size() < 16 || !StartsWithReply(text)) {
    return CopyReply(buffer, size, text);
  }
  size_t data = std::string_view::npos;
  int found = 0;
  // Counts to the fourth '=', the one after "data" when action, type and key come before it.
  // Searching from the end would not do, since the raw payload may itself contain that byte.
  for (size_t i = 0; i < text.size() && i < 64; ++i) {
    if (text[i] == '=' && ++found == 4) {
      data = i + 1;
      break;
    }
  }
  // The payload must be shorter than the buffer, which leaves room for the terminator.
  if (data == std::string_view::npos || text.size() - data >= static_cast<size_t>(size)) {
    return CopyReply(buffer, size, text);
  }
  Scrambler scrambler;
  const size_t count = text.size() - data;
  for (size_t i = 0; i < count; ++i) {
    buffer[i] = static_cast<char>(scrambler.Unscramble(static_cast<uint8_t>(text[data + i])));
  }
  buffer[count] = '\0';
  return true;
}
