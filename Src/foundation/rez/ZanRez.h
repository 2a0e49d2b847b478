#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// The resource provider handed to every loader. Load(path, buffer, size, foundPath, foundLength):
// - buffer null: size query, *size receives the item's size;
// - *buffer null: a buffer of the read size is allocated with new uint8_t[] (the caller frees it
//   with delete[]); *buffer set: the caller's buffer, whose capacity *size must give (a missing
//   or negative size fails without writing, since the buffer could not be bounded);
// - *size of 0 or more caps the read; negative means no cap; *size receives the bytes read;
// - '*' and '?' in the last path part match item NAME.TYPE texts;
// - foundPath (may be null) receives the path found, allocated when *foundPath is null.
// False when nothing was found or read; buffers this call allocated are then freed.
class CZanRez : public CZanObject {
public:
  virtual bool Load(const char* path, uint8_t** buffer, int32_t* size, char** foundPath,
                    int32_t* foundLength) = 0;
};
