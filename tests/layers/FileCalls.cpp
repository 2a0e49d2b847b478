#include "layers/FileCalls.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "layers/IncludeRules.h"

namespace {

// Names refused wherever they are named, called or not: a pointer to fopen or a macro that
// stands for it opens a stream as surely as the call. The C library's headers declare the large-
// file names, the temporary files and folders and the renames relative to a folder beside them.
constexpr std::string_view kRefusedNames[] = {
    "fopen",    "fopen64",  "freopen",   "freopen64", "fdopen",   "tmpfile", "tmpfile64",
    "popen",    "mkstemp",  "mkstemps",  "mkostemp",  "mkostemps", "mkdtemp", "renameat",
    "renameat2"};

// Refused as calls only, whatever their arguments: "system" is a plain word too.
constexpr std::string_view kRefusedCalls[] = {"system"};

// Calls refused when they take the arguments of the file call of that name.
struct PathCall {
  std::string_view name;
  int arguments;
};
constexpr PathCall kPathCalls[] = {{"remove", 1}, {"rename", 2}};

// Names refused wherever std:: qualifies them.
constexpr std::string_view kRefusedStdNames[] = {"filesystem", "ifstream", "ofstream", "fstream",
                                                 "filebuf"};

// Words after which a name followed by '(' is still a call, not a declaration.
constexpr std::string_view kCallKeywords[] = {"return", "else", "case", "throw", "do",
                                              "co_return", "co_yield", "co_await", "not"};

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Blanks [from, to) except line breaks, so that line numbers stay.
void BlankRange(std::string& text, size_t from, size_t to) {
  for (size_t i = from; i < std::min(to, text.size()); ++i) {
    if (text[i] != '\n') {
      text[i] = ' ';
    }
  }
}

// The end of a quoted literal starting at its opening quote: after the closing quote, or at the
// line's end for an unclosed one.
size_t QuotedEnd(const std::string& text, size_t open) {
  const char quote = text[open];
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote || text[i] == '\n') {
      return i + 1;
    }
  }
  return text.size();
}

// The end of a raw string literal whose quote is at open (R"delim( ... )delim").
size_t RawEnd(const std::string& text, size_t open) {
  const size_t paren = text.find('(', open);
  if (paren == std::string::npos) {
    return text.size();
  }
  const std::string close = ")" + text.substr(open + 1, paren - open - 1) + "\"";
  const size_t end = text.find(close, paren);
  return end == std::string::npos ? text.size() : end + close.size();
}

// The word (identifier or number) ending at end (exclusive).
std::string_view WordBefore(const std::string& text, size_t end) {
  size_t start = end;
  while (start > 0 && IsWordChar(text[start - 1])) {
    --start;
  }
  return std::string_view(text).substr(start, end - start);
}

// A quote inside a number is a digit separator (1'000, 0xFF'FF); after a word that is no number
// (L'x', u8'x') or after no word at all it opens a character literal.
bool IsDigitSeparator(const std::string& text, size_t quote) {
  const std::string_view word = WordBefore(text, quote);
  return !word.empty() && word.front() >= '0' && word.front() <= '9';
}

// Whether the quote opens a raw string: R right before it, alone or after an encoding prefix.
bool OpensRawString(const std::string& text, size_t quote) {
  const std::string_view word = WordBefore(text, quote);
  return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

// The text with comments and string and character literals blanked.
std::string Blanked(std::string text) {
  size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = std::string_view(text).substr(i);
    size_t end = i + 1;
    if (rest.starts_with("//")) {
      end = std::min(text.find('\n', i), text.size());
    } else if (rest.starts_with("/*")) {
      const size_t close = text.find("*/", i + 2);
      end = close == std::string::npos ? text.size() : close + 2;
    } else if (text[i] == '"' && OpensRawString(text, i)) {
      end = RawEnd(text, i);
    } else if (text[i] == '"' || (text[i] == '\'' && !IsDigitSeparator(text, i))) {
      end = QuotedEnd(text, i);
    } else {
      i = end;
      continue;
    }
    BlankRange(text, i, end);
    i = end;
  }
  return text;
}

size_t SkipBlanksBack(const std::string& text, size_t at, size_t floor = 0) {
  while (at > floor && IsBlank(text[at - 1])) {
    --at;
  }
  return at;
}

// How a name at some place is reached.
struct NameUse {
  bool member = false;       // x.name or p->name
  bool declared = false;     // a type or a declarator stands before it
  std::string_view qualifier;  // the namespace before "::", empty when none
  bool qualified = false;
};

// What stands before the name, reading back no further than floor.
NameUse UseBefore(const std::string& text, size_t start, size_t floor) {
  NameUse use;
  const size_t at = SkipBlanksBack(text, start, floor);
  const std::string_view before = std::string_view(text).substr(floor, at - floor);
  if (before.ends_with('.') || before.ends_with("->")) {
    use.member = true;
  } else if (before.ends_with("::")) {
    use.qualified = true;
    use.qualifier = WordBefore(text, SkipBlanksBack(text, at - 2));
  } else if (at > floor && IsWordChar(text[at - 1])) {
    use.declared = !Contains(kCallKeywords, WordBefore(text, at));
  } else if (before.ends_with('>') || before.ends_with('~') ||
             ((before.ends_with('*') || before.ends_with('&')) && !before.ends_with("&&"))) {
    // A declarator: "Item* remove(", "T& remove(", "std::vector<T> remove(", "~remove(".
    const size_t mark = SkipBlanksBack(text, at - 1);
    use.declared = before.ends_with('~') || (mark > 0 && (IsWordChar(text[mark - 1]) ||
                                                         text[mark - 1] == '>'));
  }
  return use;
}

// The number of arguments of a call whose '(' is at open; -1 when no '(' follows.
int ArgumentsAfter(const std::string& text, size_t nameEnd) {
  size_t open = nameEnd;
  while (open < text.size() && IsBlank(text[open])) {
    ++open;
  }
  if (open >= text.size() || text[open] != '(') {
    return -1;
  }
  int depth = 0;
  int commas = 0;
  bool any = false;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth-- == 0) {
        break;
      }
    } else if (c == ',' && depth == 0) {
      ++commas;
    }
    any = any || !IsBlank(c);
  }
  return any ? commas + 1 : 0;
}

// Where the scan stands: its line, whether it is inside a preprocessor directive, and where the
// text begins that a name may be read back into. A directive is no type or declarator of the
// code after it, and in a directive (a macro's body) every name is a use.
struct ScanPlace {
  int line = 1;
  bool lineStart = true;
  bool directive = false;
  size_t floor = 0;

  void Pass(const std::string& text, size_t at) {
    const char c = text[at];
    if (c == '\n') {
      ++line;
      lineStart = true;
      if (directive && !IsEscapedLineBreak(text, at)) {
        directive = false;
        floor = at + 1;
      }
    } else if (!IsBlank(c)) {
      if (lineStart && c == '#') {
        directive = true;
        floor = at + 1;
      }
      lineStart = false;
    }
  }

  static bool IsEscapedLineBreak(const std::string& text, size_t at) {
    while (at > 0 && text[at - 1] == '\r') {
      --at;
    }
    return at > 0 && text[at - 1] == '\\';
  }
};

bool IsRefused(const std::string& text, std::string_view name, size_t start,
               const ScanPlace& place) {
  const NameUse use = UseBefore(text, start, place.floor);
  if (use.qualified && use.qualifier == "std" && Contains(kRefusedStdNames, name)) {
    return true;
  }
  if (use.member || (use.declared && !place.directive) ||
      (use.qualified && !use.qualifier.empty() && use.qualifier != "std")) {
    return false;
  }
  if (Contains(kRefusedNames, name)) {
    return true;
  }
  const int arguments = ArgumentsAfter(text, start + name.size());
  if (arguments < 0) {
    return false;
  }
  if (Contains(kRefusedCalls, name)) {
    return true;
  }
  return std::any_of(std::begin(kPathCalls), std::end(kPathCalls), [&](const PathCall& call) {
    return call.name == name && call.arguments == arguments;
  });
}

std::vector<CallFault> FaultsIn(const std::string& file, const std::string& original) {
  const std::string text = Blanked(original);
  std::vector<CallFault> faults;
  ScanPlace place;
  size_t i = 0;
  while (i < text.size()) {
    place.Pass(text, i);
    if (!IsWordChar(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsWordChar(text[end])) {
      ++end;
    }
    const std::string_view name = std::string_view(text).substr(i, end - i);
    if (IsRefused(text, name, i, place)) {
      faults.push_back({file, place.line, std::string(name)});
    }
    i = end;
  }
  return faults;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<CallFault> CheckFileCalls(const std::string& srcDir, const std::string& owner) {
  std::vector<CallFault> faults;
  for (const std::string& file : SourcesUnder(srcDir)) {
    if (file.compare(0, owner.size(), owner) == 0) {
      continue;
    }
    const std::vector<CallFault> found = FaultsIn(file, ReadText(srcDir + "/" + file));
    faults.insert(faults.end(), found.begin(), found.end());
  }
  return faults;
}

std::string DescribeCallFaults(const std::vector<CallFault>& faults, const std::string& owner) {
  std::string text;
  for (const CallFault& fault : faults) {
    text += fault.file + ":" + std::to_string(fault.line) + ": " + fault.call + " - only " +
            owner + " may use it\n";
  }
  return text;
}
