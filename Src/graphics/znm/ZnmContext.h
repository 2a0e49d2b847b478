#pragma once

#include <cstdint>
#include <memory>

class CZanText;
struct ZnmRunShared;

// One node of a ZnmUsedNames list.
struct ZnmNameNode {
  ZnmNameNode* pNext = nullptr;
  ZnmNameNode* pPrev = nullptr;
  std::unique_ptr<char[]> pName;
};

// What a run reports it used: the text ids of its text commands and the file names of its image
// commands, each as the script wrote it, once each (case-blind), newest at the head.
struct ZnmUsedNames {
  ZnmUsedNames() = default;
  ZnmUsedNames(const ZnmUsedNames&) = delete;
  ZnmUsedNames& operator=(const ZnmUsedNames&) = delete;
  ~ZnmUsedNames();

  ZnmNameNode* pTextHead = nullptr;
  ZnmNameNode* pTextTail = nullptr;
  ZnmNameNode* pFileHead = nullptr;
  ZnmNameNode* pFileTail = nullptr;
};

// The settings of one run, handed to every command. pShared belongs to the outermost run and is
// handed down to the scripts it nests.
struct ZnmContext {
  ZnmUsedNames* pUsedNames = nullptr;
  uint32_t nImageType = 0;
  uint32_t nBpp = 24;
  CZanText* pText = nullptr;
  int32_t nDepth = 0;
  ZnmRunShared* pShared = nullptr;
};

// What a script may ask for, in one place. A script drawing itself would nest without end, and
// one drawing itself on several lines multiplies its runs with every level, so both the depth
// and the number of nested runs under one outermost run are bounded.
struct ZnmLimits {
  uint64_t nMaxSide;
  uint64_t nMaxPixels;
  // Scratch masks of the outline effect, which grow with the square of its factor, and the side
  // of its disc kernel (outline width times factor, plus a margin), which every shape pixel
  // stamps.
  uint64_t nMaxWorkPixels;
  double dMaxKernelSide;
  int32_t nMaxDepth = 8;
  int32_t nMaxNestedRuns = 256;
};

// Outlines cost the square of their factor in time and memory; larger factors are held to this.
constexpr int32_t kZnmMaxOutlineFactor = 16;

// The limits in force; the defaults are the picture's own caps.
extern ZnmLimits g_ZnmLimits;
void ZnmResetLimits();
// True when a picture of that size fits the limits.
bool ZnmSizeAllowed(uint64_t width, uint64_t height);
// True when the enlarged masks and the disc kernel of an outline of a picture of that size fit the
// limits; outlineWidth in pixels.
bool ZnmOutlineAllowed(uint64_t width, uint64_t height, double outlineWidth, int32_t factor);

// Set at start-up when the command line asks for crude image scripts: outlines are then skipped.
extern bool g_bCrudeZnms;
