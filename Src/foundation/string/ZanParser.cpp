/*
 * Cuts a string into tokens in one pass over its characters. Parse sorts each character by the
 * four sets, builds the open token in one working string and passes it to the virtual OnToken when
 * a delimiter or the end of the text closes it. The list-keeping subclass copies each token there,
 * because the working string is cleared for the next one.
 */
#include "foundation/string/ZanParser.h"

#include <new>

namespace {

bool IsIn(const CZanString& set, char32_t c) { return set.FindChar(c, 0, kZanEnd) >= 0; }

CZanString MakeDefaultDelimiters() {
  CZanString set(32);
  for (char32_t c = 0x01; c <= 0x20; ++c) {
    set.AppendChar(c);
  }
  return set;
}

}  // namespace

const CZanString& CZanParser::DefaultDelimiters() {
  // Built on first use, so a parser constructed during another unit's static initialisation still
  // finds the set ready.
  static const CZanString s_Delimiters = MakeDefaultDelimiters();
  return s_Delimiters;
}

const CZanString& CZanParser::DefaultEmptySet() {
  static const CZanString s_Empty;
  return s_Empty;
}

CZanParser::CZanParser() : CZanParser(nullptr) {}

CZanParser::CZanParser(const CZanString* delimiters) {
  m_sDelimiters.Set(delimiters != nullptr ? delimiters : &DefaultDelimiters());
  m_sIgnored.Set(&DefaultEmptySet());
  m_sSkipStart.Set(&DefaultEmptySet());
  m_sSkipEnd.Set(&DefaultEmptySet());
}

int32_t CZanParser::Parse(const CZanString* text) {
  if (text == nullptr || text->GetLength() == 0) {
    return 0;
  }
  CZanString token(text->GetLength());
  bool open = false;
  bool skipping = false;
  int32_t count = 0;
  // With '<' as skip-start and '>' as skip-end, "ab<c d>e" gives "ab" and "e": the blank closes
  // "ab" although skipping is on, and c and d are dropped.
  for (int32_t i = 0; i < text->GetLength(); ++i) {
    const char32_t c = text->GetAt(i);
    if (IsIn(m_sDelimiters, c)) {
      // Closes a token even inside a skipped stretch.
      if (open) {
        OnToken(&token);
        ++count;
        open = false;
      }
    } else if (IsIn(m_sIgnored, c)) {
      continue;
    } else if (IsIn(m_sSkipStart, c)) {
      skipping = true;
    } else if (IsIn(m_sSkipEnd, c)) {
      skipping = false;
    } else if (!skipping) {
      if (!open) {
        token.Clear();
        open = true;
      }
      token.AppendChar(c);
    }
  }
  if (open) {
    OnToken(&token);
    ++count;
  }
  return count;
}

CZanParserToZanCollectionList::~CZanParserToZanCollectionList() { m_Tokens.RemoveAll(); }

void CZanParserToZanCollectionList::OnToken(CZanString* token) {
  auto* copy = new (std::nothrow) CZanString(token);
  if (copy == nullptr) {
    return;
  }
  if (m_bOwnTokens) {
    m_Tokens.AddOwned(copy);
  } else if (!m_Tokens.AddTail(copy)) {
    // The list did not take the copy, so nothing else would free it.
    delete copy;
  }
}
