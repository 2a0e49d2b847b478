/*
 * Turns the text form of an info file into records. Parse draws lines from ReadLine, which has
 * already removed comments and resolved escapes, and ParseLine uses each one to switch blocks,
 * start a record or add a parameter to the current record. TextParse carries that state from line
 * to line.
 */
#include "foundation/info/ZanInfoTextReader.h"

#include <strings.h>

#include "foundation/info/ZanInfo.h"

namespace {

char Unescape(char c) {
  switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return c;
  }
}

bool IsBlankOrBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// State of one parse: which record takes parameter lines, and whether the current block counts.
struct TextParse {
  CZanInfo& info;
  const char* blockName;
  ZanInfoRecord* record = nullptr;
  bool reading = false;
  bool foundBlock = false;
};

// "[[name]...": opens a block. False when the line has no ']'.
bool OpenBlock(TextParse& parse, const std::string& line) {
  const size_t close = line.find(']');
  if (close == std::string::npos) {
    parse.info.LogLine("CZanInfo::ParseText : block line without closing bracket: %.200s\n",
                       line.c_str());
    return false;
  }
  // The line starts with "[[", so close is at least 2 and the length cannot wrap; "[[menu]]" has
  // close 6 and gives "menu".
  const std::string name = line.substr(2, close - 2);
  parse.reading = name.empty() ? *parse.blockName == '\0'
                               : strcasecmp(name.c_str(), parse.blockName) == 0;
  parse.foundBlock = parse.foundBlock || parse.reading;
  return true;
}

bool ParseLine(TextParse& parse, const std::string& line) {
  if (parse.blockName != nullptr && line.starts_with("[[")) {
    return OpenBlock(parse, line);
  }
  if (!parse.reading) {
    return true;
  }
  if (line.front() == '[') {
    // A broken header starts no record: its parameters must not land in the previous one.
    parse.record = parse.info.AddRecord(line);
  } else if (parse.record != nullptr) {
    parse.record->AddParamLine(line);
  }
  return true;
}

}  // namespace

bool CZanInfoTextReader::AtLineEnd() const {
  return m_nPos >= m_nLength || m_pText[m_nPos] == '\r' || m_pText[m_nPos] == '\n';
}

void CZanInfoTextReader::SkipToLineEnd() {
  while (!AtLineEnd()) {
    ++m_nPos;
  }
}

bool CZanInfoTextReader::ReadLine(std::string& line) {
  line.clear();
  // A line that holds only a comment comes out empty, so reading goes on; the caller never gets an
  // empty line, which ParseLine's front() relies on.
  while (line.empty()) {
    while (m_nPos < m_nLength && IsBlankOrBreak(m_pText[m_nPos])) {
      ++m_nPos;
    }
    if (m_nPos >= m_nLength) {
      return false;
    }
    while (!AtLineEnd()) {
      const char c = m_pText[m_nPos++];
      if (c == '\\') {
        if (m_nPos < m_nLength) {
          // Escapes are resolved before the line is interpreted: an escaped '#' stays in the text,
          // but an escaped '[' or '=' still acts as one.
          line.push_back(Unescape(m_pText[m_nPos++]));
        }
      } else if (c == '#') {
        SkipToLineEnd();
      } else {
        line.push_back(c);
      }
    }
  }
  return true;
}

bool CZanInfoTextReader::Parse(CZanInfo& info, const char* text, int32_t length,
                               const char* blockName) {
  if (text == nullptr || length < 1) {
    return false;
  }
  TextParse parse{info, blockName};
  // A null or empty name starts reading at once. An empty one stops at the first named block,
  // while a null one reads on to the end, since "[[" lines then open no block.
  parse.reading = blockName == nullptr || *blockName == '\0';
  parse.foundBlock = parse.reading;
  CZanInfoTextReader reader(text, length);
  std::string line;
  while (reader.ReadLine(line)) {
    // Only a block line without ']' ends the parse early; records added before it stay in info.
    if (!ParseLine(parse, line)) {
      return false;
    }
  }
  // A meta file without the block holds nothing for this file, which is no failure.
  if (!parse.foundBlock) {
    info.LogLine("CZanInfo::ParseText : no block for %.200s\n", blockName);
  }
  return true;
}
