#pragma once

#include <cstdint>

// Copies length bytes of source without their leading and trailing blanks (bytes 0x00..0x20),
// cut to destSize - 1 bytes and NUL-terminated. Bytes 0x80 and above are text, not blanks, so a
// UTF-8 name keeps its last letter. Nothing is written when dest is null or destSize < 1.
void TrimCopy(int32_t length, const char* source, char* dest, int32_t destSize);

// ASCII case-blind comparison of the two texts with their blanks trimmed; 0 when either is null.
// Negative, 0 or positive as the first orders before, with or after the second.
int32_t CompareTrimmedNoCase(const char* a, const char* b);

// ASCII case-blind comparison of two NUL-terminated texts; 0 when either is null.
int32_t CompareNoCaseCopy(const char* a, const char* b);

// True when the whole text matches the pattern: '*' matches any run of characters (also none),
// '?' any one character, anything else itself exactly (callers upper-case both sides first).
// Runs in at most pattern length x text length steps, whatever the pattern. False for null.
bool WildcardMatch(const char* pattern, const char* text);
