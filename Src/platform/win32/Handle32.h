#pragma once

#include <cstdint>

// Handles in 32-bit record slots. Records of fixed size keep a handle in 32 bits, which cannot
// hold a 64-bit pointer; each distinct handle gets a small number of its own instead, for the
// rest of the run. Null is 0 both ways; a number never given out answers null.
uint32_t ZanHandleTo32(const void* handle);
void* ZanHandleFrom32(uint32_t value);
void ResetHandle32ForTests();
