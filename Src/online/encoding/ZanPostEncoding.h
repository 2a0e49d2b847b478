#pragma once

#include <cstdint>

// Scrambled post bodies and replies. A body asks the server to unscramble its data; a reply in
// the same form is unscrambled here. The key field is always 0.

// "action=decrypt&type=zanenc1&key=0&data=" followed by the text and its check byte as letter
// pairs and a zero. False when the text is empty or the room after the prefix is below
// 2 x text length + 4.
bool ZanEncodeText(int32_t bufferSize, char* buffer, const char* text);
// "action=decrypt&type=simpbin&key=0&data=" followed by the scrambled bytes. The buffer must hold
// data length + 64 bytes. Answers the body length, 0 for empty or missing data.
int32_t ZanEncodeBinary(int32_t dataLength, char* buffer, const char* data);
// Unwraps a text reply into the caller's buffer of size bytes, zero-terminated. On failure the
// reply itself is copied there (cut to size - 1 and terminated) and the answer is false.
bool ZanDecodeText(int32_t size, const char* reply, char* buffer);
// Unwraps a binary reply of received bytes into the caller's buffer, which must hold the data and
// a terminating zero. On failure the reply itself is copied there as for text.
bool ZanDecodeBinary(char* buffer, int32_t size, const char* reply, int32_t received);
