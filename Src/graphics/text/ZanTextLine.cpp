/*
 * Copies one line's codes, its break code included, out of the layout and adds the zero that ends
 * them.
 */
#include "graphics/text/ZanTextLine.h"

void ZanTextLine::Init(const ZanTextLayout& layout, const ZanTextLineIter& iter) {
  m_nFirst = iter.first;
  m_nLast = iter.last;
  m_Codes.clear();
  for (int32_t i = iter.first; i <= iter.last; ++i) {
    m_Codes.push_back(layout.m_Glyphs[static_cast<size_t>(i)].code);
  }
  m_Codes.push_back(0);
  m_nCodes = iter.last - iter.first + 1;
}
