#pragma once

#include <cstdint>

// Building blocks of the UTF conversions, shared by the free routines and CZanString so that the
// string can decode and encode straight into its own or a caller's buffer.

// Decodes NUL-terminated UTF-8 into out (n cells, zero-filled first, the last always 0); the
// number of code points, or -1 when the text is invalid or does not fit.
int32_t ZanDecodeUtf8(char32_t* out, const char* text, int32_t n);

// Bytes of the UTF-8 form of one code point (U+FFFD stands in for values from 0x200000 up); 0 for
// a surrogate, which has none.
int32_t ZanUtf8Length(char32_t codePoint);

// Bytes of the UTF-8 form of count code points, or -1 when one of them is a surrogate.
int64_t ZanUtf8Size(const char32_t* text, int32_t count);

// Encodes count code points (none of them a surrogate) into out, stopping before the first
// sequence that would not fit in room bytes; the number of bytes written. No terminator.
int64_t ZanEncodeUtf8(const char32_t* text, int32_t count, char* out, int64_t room);
