/*
 * Turns the program's arguments into one text, splits it into tokens and reads switches and number
 * lists. The value switches share GetCmdLineSwitchValue, which isolates the text after ':' or '=';
 * the resolution and aspect ratio readers split that value again and store the window size in
 * globals. The colour and vector parsers take a text of their own and go through ParseNumbers,
 * writing over defaults that are already in place.
 */
#include "foundation/info/ZanCommandLine.h"

#include <algorithm>
#include <cstring>

#include "foundation/info/ZanLocalizedString.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanParser.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "foundation/string/ZanString.h"

namespace {

// The smallest window the size switches accept.
constexpr int32_t kMinWindowWidth = 20;
constexpr int32_t kMinWindowHeight = 15;
// GetCmdLineIntSwitch neither reads nor gives a number below this.
constexpr int32_t kMinIntSwitch = 128;

// Switch names are ASCII, compared through the one case-blind helper; a token character outside
// ASCII matches only itself.
bool SameLetterNoCase(char32_t c, char name) {
  const auto n = static_cast<unsigned char>(name);
  return c < 0x80 ? ZanAsciiLower(static_cast<char>(c)) == ZanAsciiLower(name) : c == n;
}

// The cast is unchecked, so a list handed to the readers must hold CZanString objects, as the
// parser's token list does.
const CZanString* TokenAt(const CZanCollectionList::CElem* elem) {
  return static_cast<const CZanString*>(const_cast<CZanCollectionList::CElem*>(elem)->GetObject());
}

// True when the token is '-' or '/' followed by the name, in any case; the name's length is
// returned in *nameLength.
bool StartsWithSwitch(const CZanString& token, const char* name, int32_t* nameLength) {
  const auto length = static_cast<int32_t>(std::strlen(name));
  *nameLength = length;
  if (token.GetLength() < length + 1 || (token.GetAt(0) != '-' && token.GetAt(0) != '/')) {
    return false;
  }
  for (int32_t i = 0; i < length; ++i) {
    if (!SameLetterNoCase(token.GetAt(i + 1), name[i])) {
      return false;
    }
  }
  return true;
}

// Splits a switch value at the given delimiters.
int32_t SplitValue(const CZanString& value, const char* delimiters,
                   CZanParserToZanCollectionList& parts) {
  parts.m_sDelimiters.SetUtf8(delimiters);
  return parts.Parse(&value);
}

// The first count tokens of text with the default delimiters, converted by convert into out;
// true when there were at least count tokens.
template <typename Convert>
bool ParseNumbers(const CZanString* text, int32_t count, Convert convert) {
  CZanParserToZanCollectionList parser;
  parser.Parse(text);
  int32_t index = 0;
  // Stops after count tokens, so further ones are ignored; with fewer, convert is not called for
  // the rest and their defaults stand.
  for (const auto* elem = parser.m_Tokens.GetHeadElem(); elem != nullptr && index < count;
       elem = elem->GetNext()) {
    convert(index++, *TokenAt(elem));
  }
  return index == count;
}

}  // namespace

std::string ZanJoinCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc && argv != nullptr; ++i) {
    if (argv[i] == nullptr) {
      continue;
    }
    // Tested on the line rather than on i, so skipped or empty leading arguments leave no blank in
    // front.
    if (!line.empty()) {
      line += ' ';
    }
    line += argv[i];
  }
  return line;
}

CZanCollectionList* TokenizeCommandLine(CZanParserToZanCollectionList* parser,
                                        const CZanString* commandLine) {
  if (parser == nullptr || commandLine == nullptr) {
    return nullptr;
  }
  parser->Parse(commandLine);
  // The list is a member of the parser, so it lasts no longer than the parser does.
  return &parser->m_Tokens;
}

bool GetCmdLineSwitchValue(const char* name, CZanCollectionList* tokens, CZanString* value) {
  if (name == nullptr || tokens == nullptr || value == nullptr) {
    return false;
  }
  for (const auto* elem = tokens->GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    const CZanString& token = *TokenAt(elem);
    int32_t length = 0;
    if (!StartsWithSwitch(token, name, &length)) {
      continue;
    }
    // This token decides, whatever follows the name.
    const char32_t separator = token.GetAt(length + 1);
    // For "-RESOLUTION:800x600" the name has 10 letters, the separator sits at 11, the value
    // starts at 12 and the token needs at least 13 characters.
    if ((separator != ':' && separator != '=') || token.GetLength() < length + 3) {
      return false;
    }
    value->Clear();
    value->Insert(&token, 0, length + 2, kZanEnd);
    return true;
  }
  return false;
}

bool HasCrudeZnmsSwitch(CZanCollectionList* tokens) {
  if (tokens == nullptr) {
    return false;
  }
  for (const auto* elem = tokens->GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    const CZanString& token = *TokenAt(elem);
    int32_t length = 0;
    // The exact length makes this a flag: a longer token such as "-CRUDEZNMS2" is passed over and
    // the search goes on.
    if (StartsWithSwitch(token, "CRUDEZNMS", &length) && token.GetLength() == length + 1) {
      return true;
    }
  }
  return false;
}

bool GetCmdLineIntSwitch(const char* name, CZanCollectionList* tokens, int32_t* value,
                         int32_t def) {
  CZanString text;
  if (value == nullptr || def < kMinIntSwitch || !GetCmdLineSwitchValue(name, tokens, &text)) {
    return false;
  }
  // With a default of 1024, 64 becomes 128, 500 stays and 5000 becomes 1024. The default is at
  // least 128 here, so the cap cannot undo the floor.
  const int32_t number = std::max(text.ToInt32(), kMinIntSwitch);
  *value = std::min(number, def);
  return true;
}

bool ReadResolutionSwitch(CZanCollectionList* tokens, int32_t maxWidth, int32_t maxHeight) {
  CZanString value;
  // std::clamp needs a lower bound no higher than its upper one, so negative maximums are turned
  // away first.
  if (maxWidth < 0 || maxHeight < 0 || !GetCmdLineSwitchValue("RESOLUTION", tokens, &value)) {
    return false;
  }
  CZanParserToZanCollectionList parts;
  // Exactly two parts also means that both list elements read below exist.
  if (SplitValue(value, "xX", parts) != 2) {
    return false;
  }
  const auto* first = parts.m_Tokens.GetHeadElem();
  g_nWindowWidth = std::clamp(TokenAt(first)->ToInt32(), 0, maxWidth);
  g_nWindowHeight = std::clamp(TokenAt(first->GetNext())->ToInt32(), 0, maxHeight);
  return true;
}

bool ReadAspectRatioSwitch(CZanCollectionList* tokens, int32_t areaWidth, int32_t areaHeight,
                           float minRatio, float maxRatio) {
  CZanString value;
  if (areaWidth < kMinWindowWidth || areaHeight < kMinWindowHeight ||
      !GetCmdLineSwitchValue("ASPECTRATIO", tokens, &value)) {
    return false;
  }
  CZanParserToZanCollectionList parts;
  float ratio = 0.0f;
  // Two parts are divided, so "16:9" gives about 1.78; anything else is read whole as a decimal.
  if (SplitValue(value, ":", parts) == 2) {
    const auto* first = parts.m_Tokens.GetHeadElem();
    const int32_t height = TokenAt(first->GetNext())->ToInt32();
    if (height == 0) {
      return false;
    }
    ratio = static_cast<float>(TokenAt(first)->ToInt32()) / static_cast<float>(height);
  } else {
    ratio = value.ToFloat();
  }
  int32_t width = 0;
  int32_t height = 0;
  // Fitted into locals, so the globals keep their old size when a check fails.
  if (!FitSizeToAspectRatio(&width, &height, areaWidth, areaHeight, ratio, minRatio, maxRatio) ||
      width < kMinWindowWidth || height < kMinWindowHeight) {
    return false;
  }
  g_nWindowWidth = width;
  g_nWindowHeight = height;
  return true;
}

bool ParseColor(const CZanString* text, uint32_t def, uint32_t* color) {
  if (color == nullptr) {
    return false;
  }
  uint32_t result = def;
  // Index 0, 1 and 2 shift by 16, 8 and 0. Text "1 2" over 0xff102030 gives 0xff010230 and false,
  // as blue had no token.
  const bool complete = ParseNumbers(text, 3, [&](int32_t index, const CZanString& token) {
    const int shift = 16 - 8 * index;
    result = (result & ~(0xffu << shift)) | (static_cast<uint32_t>(token.ToUInt8()) << shift);
  });
  *color = result;
  return complete;
}

bool ParseVector3(const ZanVector3* def, const CZanString* text, ZanVector3* out) {
  if (out == nullptr) {
    return false;
  }
  *out = def != nullptr ? *def : ZanVector3{};
  // The default is already in *out, so a short text returns false with the missing parts at their
  // default values.
  float* parts[] = {&out->x, &out->y, &out->z};
  return ParseNumbers(text, 3, [&](int32_t index, const CZanString& token) {
    *parts[index] = token.ToFloat();
  });
}

bool ParseFloat4(const float* def, const CZanString* text, float* out) {
  if (out == nullptr) {
    return false;
  }
  // out needs room for four floats, and all four are set before parsing so that a short text
  // leaves none unset.
  for (int i = 0; i < 4; ++i) {
    out[i] = def != nullptr ? def[i] : 0.0f;
  }
  return ParseNumbers(text, 4, [&](int32_t index, const CZanString& token) {
    out[index] = token.ToFloat();
  });
}
