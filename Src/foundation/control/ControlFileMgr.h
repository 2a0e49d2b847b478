#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/FileStream.h"

// A control file: sections in square brackets, lines of a key and blank-, '='-, ','- or
// tab-separated values, ';' comments and #ifdef/#ifndef/#else/#endif conditionals. There is no
// quoting: a token is any run of characters other than the separators and the line end.

// One line: its key and its value texts in order (a value's length is its text's size).
struct ControlFileLine {
  std::string m_Key;
  std::vector<std::string> m_Values;
};

struct ControlFileSection {
  std::string m_Name;
  std::vector<ControlFileLine> m_Lines;
};

// The first section always exists and has the empty name: it holds the lines before any header.
using ControlFileSectionList = std::list<ControlFileSection>;

// The first section of that name (case-blind), or null.
const ControlFileSection* ControlFileFindSection(const ControlFileSectionList& sections,
                                                 const char* name);
// The section's first line with that key (case-blind), its first line for a null key, or null.
const ControlFileLine* ControlFileFindLine(const ControlFileSection* section, const char* key);

// The disk form: reads the file named to Load. The engine itself parses from memory
// (CControlFileBufferMgr); both forms share one parser.
class CControlFileMgr {
public:
  // Longest token kept; the rest of a longer token is skipped.
  static constexpr size_t kMaxToken = 2047;
  // Deepest #ifdef/#ifndef nesting; a deeper one fails the parse.
  static constexpr size_t kMaxLevels = 1024;
  static constexpr std::string_view kSeparators = " =,\t\r";
  static constexpr char kLineEnd = '\n';
  static constexpr char kSectionOpen = '[';
  static constexpr char kSectionClose = ']';
  static constexpr char kComment = ';';
  static constexpr char kDirective = '#';

  CControlFileMgr() = default;
  CControlFileMgr(const CControlFileMgr&) = delete;
  CControlFileMgr& operator=(const CControlFileMgr&) = delete;
  virtual ~CControlFileMgr();

  // Opens a regular file; its size at opening bounds the read.
  virtual bool Open(const char* name);
  virtual void Close();
  // The next byte as 0..255, or -1 at the end.
  virtual int GetChar();
  // True once a read has found no further character.
  virtual bool AtEnd();

  // Parses the input (the file of that name for the disk form); on failure nothing stays parsed.
  bool Load(const char* name = "dummy");
  void FreeSections();
  void FreeDefines();
  // Names tested by #ifdef and #ifndef; set before Load. False for a null or empty name.
  bool AddDefine(const char* name);
  bool IsDefined(const char* name) const;

  bool IsParsed() const { return m_bParsed; }
  const ControlFileSectionList& GetSections() const { return m_Sections; }
  const std::string& GetName() const { return m_Name; }

protected:
  // False when the input cannot be opened or the conditionals nest too deeply.
  bool Parse();

private:
  CFileStream m_File;
  size_t m_nFileLeft = 0;
  bool m_bFileEnd = false;
  std::string m_Name;
  ControlFileSectionList m_Sections;
  std::vector<std::string> m_Defines;
  bool m_bParsed = false;
};

// The memory form: parses a buffer the caller keeps alive until Load returns.
class CControlFileBufferMgr : public CControlFileMgr {
public:
  CControlFileBufferMgr() = default;
  CControlFileBufferMgr(const char* data, size_t size) { SetBuffer(data, size); }
  ~CControlFileBufferMgr() override = default;

  void SetBuffer(const char* data, size_t size);

  // The name is ignored: true when there is data to read.
  bool Open(const char* name) override;
  void Close() override;
  int GetChar() override;
  bool AtEnd() override;

private:
  const char* m_pData = nullptr;
  size_t m_nSize = 0;
  size_t m_nPos = 0;
  bool m_bEnd = false;
};
