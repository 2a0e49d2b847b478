#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/control/ControlFileMgr.h"

class CZanFixup;

// A named, ordered list: a group of cell ids, a pass of command sections or a command section.
template <typename T>
struct CZanFixupNamedList {
  std::string m_Name;
  std::vector<T> m_Elements;
};

// One command of a command section, run once for every cell of the grid.
class CFixupCommandBase {
public:
  enum Kind : int32_t { kCheck = 0, kRand = 1, kSetOutside = 4 };

  CFixupCommandBase(Kind kind, CZanFixup* owner) : m_nKind(kind), m_pOwner(owner) {}
  CFixupCommandBase(const CFixupCommandBase&) = delete;
  CFixupCommandBase& operator=(const CFixupCommandBase&) = delete;
  virtual ~CFixupCommandBase() = default;

  // True when the command changed something.
  virtual bool Run(int32_t column, int32_t row) = 0;
  // Whether the cell matches the pattern: a cell id, a group name, "*", any of them after '~' to
  // negate, or null for a pattern the line left out. Cells outside the grid, and cells holding
  // -1, match as the rule set's outside flag says.
  virtual bool Match(int32_t column, int32_t row, const char* pattern);

  Kind GetKind() const { return m_nKind; }

protected:
  CZanFixup* Owner() const { return m_pOwner; }

private:
  Kind m_nKind;
  CZanFixup* m_pOwner;
};

// Sets the cell to the result when the cell and its eight neighbours match the patterns.
class CFixupCommandCheck : public CFixupCommandBase {
public:
  // Centre, NW, N, NE, E, SE, S, SW, W.
  using Patterns = std::array<std::optional<std::string>, 9>;

  CFixupCommandCheck(CZanFixup* owner, int32_t result, Patterns patterns)
      : CFixupCommandBase(kCheck, owner), m_nResult(result), m_Patterns(std::move(patterns)) {}

  bool Run(int32_t column, int32_t row) override;

private:
  int32_t m_nResult;
  Patterns m_Patterns;
};

// Sets a matching cell to one of several ids, each with its percent chance.
class CFixupCommandRand : public CFixupCommandBase {
public:
  // (percent, id)
  using Choices = std::vector<std::pair<int32_t, int32_t>>;

  // A missing pattern matches only cells that count as outside.
  CFixupCommandRand(CZanFixup* owner, std::optional<std::string> pattern, Choices choices)
      : CFixupCommandBase(kRand, owner),
        m_Pattern(std::move(pattern)),
        m_Choices(std::move(choices)) {}

  bool Run(int32_t column, int32_t row) override;

private:
  std::optional<std::string> m_Pattern;
  Choices m_Choices;
};

// Changes the rule set's outside flag, for this and every later run.
class CFixupCommandSetOutside : public CFixupCommandBase {
public:
  CFixupCommandSetOutside(CZanFixup* owner, bool outside)
      : CFixupCommandBase(kSetOutside, owner), m_bOutside(outside) {}

  bool Run(int32_t column, int32_t row) override;

private:
  bool m_bOutside;
};

using CZanFixupGroup = CZanFixupNamedList<int32_t>;
using CZanFixupCommandSection = CZanFixupNamedList<std::unique_ptr<CFixupCommandBase>>;
using CZanFixupPass = CZanFixupNamedList<CZanFixupCommandSection*>;

// Auto-tiling rules that rewrite a grid of cell ids in place, loaded from a control file with a
// section "FIXUP" of GROUP and PASS lines.
class CZanFixup {
public:
  CZanFixup() = default;
  CZanFixup(const CZanFixup&) = delete;
  CZanFixup& operator=(const CZanFixup&) = delete;
  ~CZanFixup() = default;

  // False for a null or empty text or one without a section "FIXUP".
  bool Load(const char* text, size_t size);
  // Runs one pass over a width x height grid stored row by row. False when the pass is unknown
  // or the cells do not hold exactly width x height ids.
  bool Apply(int32_t width, int32_t height, const char* pass, std::span<int32_t> cells);
  void Free();

  bool IsLoaded() const { return m_bLoaded; }
  bool GetOutside() const { return m_bOutside; }
  void SetOutside(bool outside) { m_bOutside = outside; }
  // Command sections parsed, each once however many passes name it.
  size_t GetCommandSectionCount() const { return m_CommandSections.size(); }

  // The cell of the current run, or -1 outside the grid.
  int32_t GetCell(int32_t column, int32_t row) const;
  void SetCell(int32_t column, int32_t row, int32_t id);
  const CZanFixupGroup* FindGroup(std::string_view name) const;

private:
  void LoadGroup(const ControlFileLine& line);
  void LoadPass(const ControlFileLine& line, const ControlFileSectionList& sections);
  CZanFixupCommandSection* FindOrParseSection(const std::string& name,
                                              const ControlFileSectionList& sections);
  std::unique_ptr<CFixupCommandBase> ParseCommand(const ControlFileLine& line);
  // The cell of the current run, or null outside the grid.
  int32_t* CellAt(int32_t column, int32_t row) const;

  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t* m_pCells = nullptr;
  bool m_bLoaded = false;
  std::vector<CZanFixupGroup> m_Groups;
  std::vector<CZanFixupPass> m_Passes;
  // A list, so that the passes' pointers stay valid as sections are added.
  std::list<CZanFixupCommandSection> m_CommandSections;
  bool m_bOutside = false;
};
