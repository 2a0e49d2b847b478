#pragma once

#include <memory>

// A text decoded into 32-bit codes, zero-terminated.
using ZanTextCodes = std::unique_ptr<char32_t[]>;

// Decodes strict UTF-8 (surrogates accepted) into room for one code per byte plus the
// terminator; null for a null text or at the first illegal or cut-off sequence.
ZanTextCodes Zan_DecodeUtf8(const char* text);

// Codes before the terminator.
int32_t ZanCodeCount(const char32_t* codes);
