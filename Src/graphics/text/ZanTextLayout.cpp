/*
 * Cuts a laid-out text into lines by marks on its glyphs and finds each line's ink box. The marks
 * must be set in order: MarkLineBreaks first, as WrapLines starts a new width at each break, then
 * WrapLines, then the walk with NextLine, whose ranges go to GetRangeBox. Init sets codes and
 * indices only, so pens and boxes must be filled in before wrapping and measuring.
 */
#include "graphics/text/ZanTextLayout.h"

#include <algorithm>

#include "graphics/text/ZanTextCodes.h"

void ZanTextBox::Widen(const ZanTextBox& other) {
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

bool ZanTextLayout::Init(const char32_t* codes) {
  Free();
  if (codes == nullptr || codes[0] == 0) {
    return false;
  }
  m_nCodes = ZanCodeCount(codes);
  // The extra glyph holds the terminator, so index m_nCodes is valid.
  m_Glyphs.resize(static_cast<size_t>(m_nCodes) + 1);
  for (int32_t i = 0; i <= m_nCodes; ++i) {
    m_Glyphs[static_cast<size_t>(i)].code = codes[i];
    m_Glyphs[static_cast<size_t>(i)].pos = i;
  }
  m_bValid = true;
  return true;
}

void ZanTextLayout::Free() {
  m_Glyphs.clear();
  m_nCodes = 0;
  m_bValid = false;
}

void ZanTextLayout::MarkLineBreaks() {
  for (size_t i = 0; i < m_Glyphs.size(); ++i) {
    const char32_t c = m_Glyphs[i].code;
    if (c != 0 && c != 10 && c != 13) {
      continue;
    }
    m_Glyphs[i].bBreak = true;
    if (i + 1 < m_Glyphs.size()) {
      const char32_t next = m_Glyphs[i + 1].code;
      // A 13-10 pair counts as one break; 10-10 marks both and so leaves an empty line.
      if ((c == 13 && next == 10) || (c == 10 && next == 13)) {
        ++i;
      }
    }
  }
}

void ZanTextLayout::WrapLines(int64_t width, bool wrapOnChars) {
  if (m_nCodes < 2) {
    return;
  }
  int64_t lineLeft = m_Glyphs[0].box.left;
  int32_t candidate = -1;
  bool afterBreak = false;
  bool afterWrap = false;
  int32_t i = 0;
  while (i + 1 < m_nCodes) {
    const ZanTextGlyph& g = m_Glyphs[static_cast<size_t>(i)];
    ZanTextGlyph& n = m_Glyphs[static_cast<size_t>(i) + 1];
    bool nextNotPrintable = false;
    // After a wrap the walk resumes at the marked glyph, whose mark must not be taken for a line
    // break of the text; the blanks after it are then skipped.
    const bool wrapResumes = g.bBreak && afterWrap && !afterBreak;
    if (g.bBreak && !wrapResumes) {
      afterBreak = true;
    }
    if (afterBreak && !wrapResumes) {
      if (n.code >= 32) {
        lineLeft = n.box.left;
        candidate = -1;
        afterBreak = false;
      } else {
        nextNotPrintable = true;
      }
    }
    if (afterWrap) {
      if (n.code <= 32) {
        n.bSkip = true;
        ++i;
        continue;
      }
      lineLeft = n.box.left;
      candidate = -1;
      afterWrap = false;
    }
    if (nextNotPrintable) {
      ++i;
      continue;
    }
    if (g.code > 32 && (n.code == 32 || n.code == 0 || wrapOnChars)) {
      candidate = i;
    }
    // A glyph wider than the line on its own must not send the walk back to a wrap point it
    // already made: it stays alone on its line instead of looping forever.
    if (n.code >= 32 && n.box.right - lineLeft > width && candidate >= 0 &&
        !m_Glyphs[static_cast<size_t>(candidate)].bBreak) {
      // With width 100 and the glyphs of "ab cd" ending at 30, 60, 70, 100 and 130, d overflows: b
      // gets the mark, the space is skipped and c's left, 70, starts the new line.
      m_Glyphs[static_cast<size_t>(candidate)].bBreak = true;
      afterWrap = true;
      i = candidate;
      continue;
    }
    ++i;
  }
}

int32_t ZanTextLayout::FindBreak(int32_t from) const {
  for (int32_t k = from; k < m_nCodes; ++k) {
    if (m_Glyphs[static_cast<size_t>(k)].bBreak) {
      return k;
    }
  }
  return m_nCodes;
}

bool ZanTextLayout::NextLine(ZanTextLineIter& iter) const {
  if (!m_bValid) {
    return false;
  }
  const bool firstCall = iter.first < 0;
  if (!firstCall && iter.last >= m_nCodes) {
    return false;
  }
  int32_t start = firstCall ? 0 : iter.last + 1;
  for (; start < m_nCodes; ++start) {
    const ZanTextGlyph& g = m_Glyphs[static_cast<size_t>(start)];
    const bool printable = !g.bSkip && g.code >= 32;
    // Breaks before the first line are passed over, later ones make empty lines: 10, a, 10, 10, b
    // gives a, an empty line and b.
    if (printable || (!firstCall && g.bBreak)) {
      break;
    }
  }
  if (start >= m_nCodes) {
    return false;
  }
  // The start's own mark counts on the first line too: a one-letter first word that wrapping
  // marked would otherwise run on into the next line.
  iter.first = start;
  iter.last = FindBreak(start);
  return true;
}

ZanTextBox ZanTextLayout::GetRangeBox(int32_t first, int32_t last, int64_t lineSpacing) const {
  ZanTextBox box;
  const ZanTextGlyph& head = m_Glyphs[static_cast<size_t>(first)];
  const int64_t dx = -(head.penX / 64);
  int64_t dy = -(head.penY / 64);
  for (int32_t i = first; i <= last; ++i) {
    const ZanTextGlyph& g = m_Glyphs[static_cast<size_t>(i)];
    // Blanks skipped by wrapping do not widen the line; a range with nothing to widen it comes
    // back still IsEmpty.
    if (g.code >= 32 && !g.bSkip) {
      box.Widen({g.box.left + dx, g.box.top + dy, g.box.right + dx, g.box.bottom + dy});
    }
    if (g.bBreak) {
      dy += lineSpacing;
    }
  }
  return box;
}
