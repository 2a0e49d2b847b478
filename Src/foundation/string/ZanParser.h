#pragma once

#include <cstdint>

#include "foundation/collection/ZanCollectionList.h"
#include "foundation/string/ZanString.h"

// Splits a string into tokens by character classes, in this order of precedence: a delimiter ends
// the open token, an ignored character vanishes, a skip-start character starts cutting text out
// and a skip-end character stops it; every other character joins the token (unless cut out).
// Skip characters neither start nor end tokens. Callers change the four sets before parsing.
class CZanParser {
public:
  CZanParser();
  // A null delimiter set means the default one.
  explicit CZanParser(const CZanString* delimiters);
  CZanParser(const CZanParser&) = delete;
  CZanParser& operator=(const CZanParser&) = delete;
  virtual ~CZanParser() = default;

  // Hands every token to OnToken; returns how many there were (0 for a null or empty text).
  int32_t Parse(const CZanString* text);

  // Receives the parser's working string, which is reused for the next token: copy what you keep.
  // The plain parser only counts tokens.
  virtual void OnToken(CZanString* token) {}

  // The characters 0x01 to 0x20: every control character and the space.
  static const CZanString& DefaultDelimiters();
  // The default ignored, skip-start and skip-end sets, all empty.
  static const CZanString& DefaultEmptySet();

  CZanString m_sDelimiters;
  CZanString m_sIgnored;
  CZanString m_sSkipStart;
  CZanString m_sSkipEnd;
};

// A parser that keeps a heap copy of every token in its list, in order; tokens of several Parse
// calls accumulate until the parser is destroyed.
class CZanParserToZanCollectionList : public CZanParser {
public:
  CZanParserToZanCollectionList() = default;
  explicit CZanParserToZanCollectionList(const CZanString* delimiters) : CZanParser(delimiters) {}
  ~CZanParserToZanCollectionList() override;

  void OnToken(CZanString* token) override;

  CZanCollectionList m_Tokens;
  // When true the list holds the only reference to each copy, so removing a token deletes it.
  bool m_bOwnTokens = true;
};
