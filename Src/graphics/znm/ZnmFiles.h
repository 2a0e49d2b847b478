#pragma once

#include <cstdint>
#include <memory>

#include "graphics/znm/ZanZnm.h"

// What one outermost run shares with the scripts it nests.
struct ZnmRunShared {
  // The file buffer of the outermost level, made on first use.
  std::unique_ptr<uint8_t[]> pBuffer;
  int32_t nNestedRuns = 0;
};

// The bytes of one file a command named, in the run's shared buffer or a block of its own.
struct ZnmFileBytes {
  const uint8_t* pData = nullptr;
  int32_t nSize = 0;
  std::unique_ptr<uint8_t[]> pOwned;
  char sFound[ZanZnm::kLineCapacity] = {};
};

// How the bytes of a named file may be taken.
enum class ZnmFileKind {
  // An image or a nested script.
  Any,
  // An image only, decided by the found name's type.
  Image,
};

// The two-step read: the size, then the bytes through the ".*" retry. The shared buffer serves
// only the outermost level, and only when shared is allowed.
bool ZnmReadFile(CZanRez* rez, const char* name, const ZnmContext& ctx, bool shared,
                 ZnmFileBytes* out);
// Reads and decodes a named file into picture (replacing it); a nested script runs one level
// deeper. The name is not recorded.
bool ZnmLoadPicture(CZanRez* rez, const char* name, const ZnmContext& ctx, ZnmFileKind kind,
                    bool shared, CZanPicture* picture);
