#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/text/ZanTextLayout.h"

// One line of a laid-out text: its codes from its first glyph to its last, both included, and
// zero-terminated.
class ZanTextLine {
public:
  void Init(const ZanTextLayout& layout, const ZanTextLineIter& iter);

  const char32_t* Codes() const { return m_Codes.data(); }

  std::vector<char32_t> m_Codes;
  int32_t m_nCodes = 0;
  ZanTextBox m_Box;
  int32_t m_nFirst = 0;
  int32_t m_nLast = 0;
};
