#pragma once

#include <cstdint>
#include <string>

class CZanInfo;

// Reader of the text form: "[type]" starts a record, "name=value" adds a parameter, '#' starts a
// comment, a backslash escapes the next character. In a meta file, "[[file name]]" opens the
// block of one info file.
class CZanInfoTextReader {
public:
  // Never reads past text + length; the text needs no terminator.
  CZanInfoTextReader(const char* text, int32_t length) : m_pText(text), m_nLength(length) {}

  // The next line that holds at least one character, with escapes resolved and comments cut;
  // leading blanks skipped, trailing ones kept. False at the end of the text. Lines are read
  // whole, whatever their length.
  bool ReadLine(std::string& line);

  // Parses the text into info. With a block name, only the blocks of that name are read (every
  // line when it is empty), and a text that holds no such block fails.
  static bool Parse(CZanInfo& info, const char* text, int32_t length, const char* blockName);

private:
  bool AtLineEnd() const;
  void SkipToLineEnd();

  const char* m_pText;
  int32_t m_nLength;
  int32_t m_nPos = 0;
};
