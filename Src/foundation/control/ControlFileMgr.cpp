/*
 * Parses control text into sections of keyed lines, one character at a time through the manager's
 * virtual GetChar, so disk and memory input go through the same steps. Load drops the old
 * sections, then Parse opens the input, runs the parser into the section list and closes the input
 * again. Conditionals are settled during that single pass, so skipped lines leave no trace in the
 * result. The find functions then search the sections in the order they were first met.
 */
#include "foundation/control/ControlFileMgr.h"

#include <optional>

#include "foundation/string/ZanAsciiCase.h"
#include "platform/file/FileSystem.h"

namespace {

constexpr int kEnd = -1;
// Differs from kEnd because the end itself can be pending, when a lone CR is the last character.
constexpr int kNothingPending = -2;

bool IsSeparator(int c) {
  return c >= 0 &&
         CControlFileMgr::kSeparators.find(static_cast<char>(c)) != std::string_view::npos;
}

bool EndsLine(int c) { return c == kEnd || c == CControlFileMgr::kLineEnd; }

// One pass over a manager's characters, building its sections.
class ControlFileParser {
public:
  ControlFileParser(CControlFileMgr& mgr, ControlFileSectionList& sections)
      : m_Mgr(mgr), m_Sections(sections) {}

  bool Run() {
    m_pCurrent = &m_Sections.emplace_back();
    for (;;) {
      const int c = Next();
      if (c == kEnd) {
        return true;
      }
      if (IsSeparator(c) || c == CControlFileMgr::kLineEnd) {
        continue;
      }
      if (c == CControlFileMgr::kComment) {
        SkipLine();
      } else if (c == CControlFileMgr::kDirective) {
        // Directives are read even in an inactive part, or the #else or #endif that ends it would
        // be missed.
        if (!Directive()) {
          return false;
        }
      } else if (m_nInactive > 0) {
        SkipLine();
      } else if (c == CControlFileMgr::kSectionOpen) {
        Header();
      } else {
        Line(c);
      }
    }
  }

private:
  // CR LF reads as LF, so text written on any system parses alike; a lone CR is a separator.
  int Next() {
    int c = m_nPending;
    m_nPending = kNothingPending;
    if (c == kNothingPending) {
      c = m_Mgr.GetChar();
    }
    if (c == '\r') {
      const int following = m_Mgr.GetChar();
      if (following == CControlFileMgr::kLineEnd) {
        return following;
      }
      // The character after a lone CR is kept for the next call. For CR CR LF, the first call
      // returns CR and keeps the second CR, which the next call joins with the LF.
      m_nPending = following;
    }
    return c;
  }

  void SkipLine() {
    int c = Next();
    while (!EndsLine(c)) {
      c = Next();
    }
  }

  // Appends characters to out (capped) until the line end, the end, or a character that stops
  // the run; returns the character that ended it.
  template <typename Stops>
  int ReadRun(std::string& out, Stops stops) {
    for (;;) {
      const int c = Next();
      if (EndsLine(c) || stops(c)) {
        return c;
      }
      // Characters over the cap are still read, so they do not turn into a further token: of 3000
      // characters, 2047 are kept and 953 dropped.
      if (out.size() < CControlFileMgr::kMaxToken) {
        out.push_back(static_cast<char>(c));
      }
    }
  }

  int ReadToken(std::string& out) { return ReadRun(out, IsSeparator); }

  bool Directive() {
    std::string word;
    std::string argument;
    // For "#ifdef NAME more" the word is "ifdef", the argument is "NAME" and the rest of the line
    // is skipped.
    int ended = ReadToken(word);
    if (!EndsLine(ended)) {
      int c = Next();
      while (IsSeparator(c)) {
        c = Next();
      }
      if (!EndsLine(c)) {
        argument.push_back(static_cast<char>(c));
        ended = ReadToken(argument);
        if (!EndsLine(ended)) {
          SkipLine();
        }
      }
    }
    // IsDefined is false for an empty name, so a bare #ifdef starts an inactive part and a bare
    // #ifndef an active one.
    if (ZanAsciiEqualNoCase(word, "ifdef")) {
      return Push(m_Mgr.IsDefined(argument.c_str()));
    }
    if (ZanAsciiEqualNoCase(word, "ifndef")) {
      return Push(!m_Mgr.IsDefined(argument.c_str()));
    }
    if (ZanAsciiEqualNoCase(word, "else") && !m_Levels.empty()) {
      const bool wasActive = m_Levels.back();
      Pop();
      // This cannot exceed the depth limit, since Pop has just freed a level.
      Push(!wasActive);
    } else if (ZanAsciiEqualNoCase(word, "endif") && !m_Levels.empty()) {
      Pop();
    }
    // Unknown words, and an #else or #endif with no open level, are ignored rather than failing
    // the parse.
    return true;
  }

  // A level that could not be pushed would make its #endif close an outer level instead.
  bool Push(bool active) {
    if (m_Levels.size() >= CControlFileMgr::kMaxLevels) {
      return false;
    }
    m_Levels.push_back(active);
    m_nInactive += active ? 0 : 1;
    return true;
  }

  void Pop() {
    m_nInactive -= m_Levels.back() ? 0 : 1;
    m_Levels.pop_back();
  }

  void Header() {
    std::string name;
    // Blanks and other separators belong to the name, as only the closing bracket or the line's
    // end stops the run.
    ReadRun(name, [](int c) { return c == CControlFileMgr::kSectionClose; });
    for (ControlFileSection& section : m_Sections) {
      if (ZanAsciiEqualNoCase(section.m_Name, name)) {
        // A header seen before reopens its section, so later lines are added after the earlier
        // ones.
        m_pCurrent = &section;
        return;
      }
    }
    m_pCurrent = &m_Sections.emplace_back();
    m_pCurrent->m_Name = std::move(name);
  }

  // The first character was already taken by Run, so it starts the key here. "size = 10, 20 ;
  // note" gives the key "size" and the values "10" and "20": each separator ends a token, and runs
  // of them are skipped.
  void Line(int first) {
    ControlFileLine& line = m_pCurrent->m_Lines.emplace_back();
    line.m_Key.push_back(static_cast<char>(first));
    if (EndsLine(ReadToken(line.m_Key))) {
      return;
    }
    for (;;) {
      const int c = Next();
      if (EndsLine(c)) {
        return;
      }
      if (IsSeparator(c)) {
        continue;
      }
      // A semicolon starts a comment only where a token would begin; inside one, as in "a;b", it
      // is plain text.
      if (c == CControlFileMgr::kComment) {
        SkipLine();
        return;
      }
      std::string& value = line.m_Values.emplace_back(1, static_cast<char>(c));
      if (EndsLine(ReadToken(value))) {
        return;
      }
    }
  }

  CControlFileMgr& m_Mgr;
  ControlFileSectionList& m_Sections;
  // Stays valid while sections are added, because a std::list does not move its elements.
  ControlFileSection* m_pCurrent = nullptr;
  std::vector<bool> m_Levels;
  // The number of false entries in m_Levels. Lines are kept only while it is 0, so an active level
  // inside an inactive one (false, true: count 1) is still skipped.
  size_t m_nInactive = 0;
  int m_nPending = kNothingPending;
};

}  // namespace

const ControlFileSection* ControlFileFindSection(const ControlFileSectionList& sections,
                                                 const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  for (const ControlFileSection& section : sections) {
    if (ZanAsciiEqualNoCase(section.m_Name, name)) {
      return &section;
    }
  }
  return nullptr;
}

const ControlFileLine* ControlFileFindLine(const ControlFileSection* section, const char* key) {
  if (section == nullptr || section->m_Lines.empty()) {
    return nullptr;
  }
  if (key == nullptr) {
    // A null key asks for the first line whatever its key, which suits sections read for a single
    // line.
    return &section->m_Lines.front();
  }
  for (const ControlFileLine& line : section->m_Lines) {
    if (ZanAsciiEqualNoCase(line.m_Key, key)) {
      return &line;
    }
  }
  return nullptr;
}

CControlFileMgr::~CControlFileMgr() = default;

bool CControlFileMgr::Open(const char* name) {
  Close();
  // Only regular files: opening a pipe or a device could block or never end.
  const std::optional<uint64_t> size =
      name != nullptr ? RegularFileSize(name) : std::nullopt;
  if (!size) {
    return false;
  }
  if (!m_File.Open(name, "r")) {
    return false;
  }
  m_nFileLeft = static_cast<size_t>(*size);
  m_bFileEnd = false;
  return true;
}

void CControlFileMgr::Close() { m_File.Close(); }

int CControlFileMgr::GetChar() {
  // Once the size taken at opening is used up, this reports the end without reading the file, even
  // if the file has grown.
  const int c = m_nFileLeft > 0 ? m_File.GetChar() : EOF;
  if (c == EOF) {
    m_bFileEnd = true;
    return kEnd;
  }
  --m_nFileLeft;
  return c;
}

bool CControlFileMgr::AtEnd() { return m_bFileEnd; }

bool CControlFileMgr::Load(const char* name) {
  FreeSections();
  m_Name = (name != nullptr) ? name : "";
  const bool parsed = Parse();
  // Set before the result is checked, because FreeSections clears the list only when this flag is
  // on; otherwise a failed parse would leave its half-built sections behind.
  m_bParsed = true;
  if (!parsed) {
    FreeSections();
  }
  return parsed;
}

bool CControlFileMgr::Parse() {
  if (!Open(m_Name.c_str())) {
    return false;
  }
  const bool ok = ControlFileParser(*this, m_Sections).Run();
  // The input is closed whether or not the parser succeeded.
  Close();
  return ok;
}

void CControlFileMgr::FreeSections() {
  if (m_bParsed) {
    m_Sections.clear();
  }
  m_bParsed = false;
}

// Names outlast a Load and FreeSections, so they apply to later loads until they are cleared here.
void CControlFileMgr::FreeDefines() { m_Defines.clear(); }

bool CControlFileMgr::AddDefine(const char* name) {
  if (name == nullptr || *name == '\0') {
    return false;
  }
  // A name added twice is stored twice, which makes no difference to IsDefined.
  m_Defines.emplace_back(name);
  return true;
}

bool CControlFileMgr::IsDefined(const char* name) const {
  if (name == nullptr || *name == '\0') {
    return false;
  }
  for (const std::string& defined : m_Defines) {
    if (ZanAsciiEqualNoCase(defined, name)) {
      return true;
    }
  }
  return false;
}

void CControlFileBufferMgr::SetBuffer(const char* data, size_t size) {
  m_pData = data;
  m_nSize = size;
  m_nPos = 0;
  m_bEnd = false;
}

bool CControlFileBufferMgr::Open(const char* /*name*/) { return m_pData != nullptr && m_nSize > 0; }

// Forgets the buffer, and Parse calls this when done, so another Load needs a new SetBuffer first.
void CControlFileBufferMgr::Close() { SetBuffer(nullptr, 0); }

int CControlFileBufferMgr::GetChar() {
  if (m_pData == nullptr || m_nPos >= m_nSize) {
    m_bEnd = true;
    return kEnd;
  }
  // Without the unsigned cast, a byte of 0xFF would become -1 where char is signed and be taken
  // for the end.
  return static_cast<unsigned char>(m_pData[m_nPos++]);
}

bool CControlFileBufferMgr::AtEnd() { return m_bEnd; }
