/*
 * Rewrites a grid of cell ids in place by pattern rules read from control file text. Load turns
 * GROUP lines into named id sets and PASS lines into lists of pointers to command sections, which
 * several passes can share. Apply then lends the caller's grid to the object for one run and gives
 * each command of the chosen pass every cell in turn. Commands reach cells, groups and the outside
 * flag through their owner, so the owner must outlive them.
 */
#include "foundation/control/ZanFixup.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanParseInt.h"
#include "foundation/util/ZanRandom.h"

namespace {

constexpr int32_t kOutsideCell = -1;

// Offsets of the centre and the neighbours in pattern order: centre, NW, N, NE, E, SE, S, SW, W.
// Rows grow downwards.
constexpr std::array<std::pair<int32_t, int32_t>, 9> kNeighbours = {
    {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename List>
auto* FindNamed(List& lists, std::string_view name) {
  auto found = std::find_if(lists.begin(), lists.end(), [&](const auto& list) {
    return ZanAsciiEqualNoCase(list.m_Name, name);
  });
  return found != lists.end() ? &*found : nullptr;
}

bool KeyIs(const ControlFileLine& line, std::string_view key) {
  return ZanAsciiEqualNoCase(line.m_Key, key);
}

}  // namespace

bool CFixupCommandBase::Match(int32_t column, int32_t row, const char* pattern) {
  const int32_t cell = m_pOwner->GetCell(column, row);
  // Tested before the pattern, so off the grid the flag alone answers and '~' has no effect. With
  // the flag set, a CHECK at column 0 has its NW, W and SW positions met whatever they name.
  if (cell == kOutsideCell) {
    return m_pOwner->GetOutside();
  }
  if (pattern == nullptr) {
    return false;
  }
  std::string_view rest = pattern;
  const bool negate = !rest.empty() && rest.front() == '~';
  if (negate) {
    rest.remove_prefix(1);
  }
  if (rest == "*") {
    return true;
  }
  // The first character alone decides between id and group, so a group whose name begins with a
  // digit cannot be reached from a pattern. For "~12" and a cell of 7, the comparison gives false
  // and the negation turns it into a match.
  if (!rest.empty() && IsDigit(rest.front())) {
    return (cell == ZanParseIntSaturated(rest)) != negate;
  }
  const CZanFixupGroup* group = m_pOwner->FindGroup(rest);
  // An unknown group matches no cell, with or without '~', since this leaves before the negation.
  if (group == nullptr) {
    return false;
  }
  const auto& ids = group->m_Elements;
  return (std::find(ids.begin(), ids.end(), cell) != ids.end()) != negate;
}

bool CFixupCommandCheck::Run(int32_t column, int32_t row) {
  // All nine positions have to match, and the first miss ends the test. A position without a
  // pattern matches only a cell that reads as -1 while the flag is set.
  for (size_t i = 0; i < kNeighbours.size(); ++i) {
    const std::optional<std::string>& pattern = m_Patterns[i];
    if (!Match(column + kNeighbours[i].first, row + kNeighbours[i].second,
               pattern ? pattern->c_str() : nullptr)) {
      return false;
    }
  }
  Owner()->SetCell(column, row, m_nResult);
  return true;
}

bool CFixupCommandRand::Run(int32_t column, int32_t row) {
  if (!Match(column, row, m_Pattern ? m_Pattern->c_str() : nullptr)) {
    return false;
  }
  // 64 bits: percents are outside input and may be anything.
  int64_t draw = ZanRand() % 100;
  // Each percent takes its own slice of the draw. With 30 and 50, a draw of 45 misses the first,
  // drops to 15 and takes the second; a draw of 90 drops to 60, then to 10, and leaves the cell
  // alone.
  for (const auto& [percent, id] : m_Choices) {
    if (draw < percent) {
      Owner()->SetCell(column, row, id);
      return true;
    }
    draw -= percent;
  }
  return false;
}

bool CFixupCommandSetOutside::Run(int32_t /*column*/, int32_t /*row*/) {
  Owner()->SetOutside(m_bOutside);
  return true;
}

bool CZanFixup::Load(const char* text, size_t size) {
  Free();
  if (text == nullptr) {
    return false;
  }
  CControlFileBufferMgr file(text, size);
  if (!file.Load()) {
    return false;
  }
  const ControlFileSection* fixup = ControlFileFindSection(file.GetSections(), "FIXUP");
  if (fixup == nullptr) {
    return false;
  }
  m_bLoaded = true;
  // Patterns keep group names as text until Match looks them up, so a GROUP line may stand below
  // the PASS line that needs it.
  for (const ControlFileLine& line : fixup->m_Lines) {
    if (KeyIs(line, "GROUP")) {
      LoadGroup(line);
    }
  }
  for (const ControlFileLine& line : fixup->m_Lines) {
    if (KeyIs(line, "PASS")) {
      LoadPass(line, file.GetSections());
    }
  }
  return true;
}

void CZanFixup::LoadGroup(const ControlFileLine& line) {
  const std::vector<std::string>& values = line.m_Values;
  // The first line of a name wins; a later one is ignored, not merged.
  if (values.empty() || FindGroup(values.front()) != nullptr) {
    return;
  }
  CZanFixupGroup& group = m_Groups.emplace_back();
  group.m_Name = values.front();
  for (size_t i = 1; i < values.size(); ++i) {
    group.m_Elements.push_back(ZanParseIntSaturated(values[i]));
  }
}

void CZanFixup::LoadPass(const ControlFileLine& line, const ControlFileSectionList& sections) {
  const std::vector<std::string>& values = line.m_Values;
  if (values.empty() || FindNamed(m_Passes, values.front()) != nullptr) {
    return;
  }
  CZanFixupPass& pass = m_Passes.emplace_back();
  pass.m_Name = values.front();
  for (size_t i = 1; i < values.size(); ++i) {
    // A name without a section in the file is skipped, and a section named twice is stored twice
    // and runs twice.
    if (CZanFixupCommandSection* section = FindOrParseSection(values[i], sections)) {
      pass.m_Elements.push_back(section);
    }
  }
}

CZanFixupCommandSection* CZanFixup::FindOrParseSection(const std::string& name,
                                                       const ControlFileSectionList& sections) {
  if (CZanFixupCommandSection* parsed = FindNamed(m_CommandSections, name)) {
    return parsed;
  }
  const ControlFileSection* source = ControlFileFindSection(sections, name.c_str());
  if (source == nullptr) {
    return nullptr;
  }
  CZanFixupCommandSection& section = m_CommandSections.emplace_back();
  section.m_Name = name;
  for (const ControlFileLine& line : source->m_Lines) {
    if (std::unique_ptr<CFixupCommandBase> command = ParseCommand(line)) {
      section.m_Elements.push_back(std::move(command));
    }
  }
  return &section;
}

std::unique_ptr<CFixupCommandBase> CZanFixup::ParseCommand(const ControlFileLine& line) {
  const std::vector<std::string>& values = line.m_Values;
  if (KeyIs(line, "CHECK") && !values.empty()) {
    CFixupCommandCheck::Patterns patterns;
    // The first value is the result, so pattern i comes from value i + 1. Four values fill centre,
    // NW and N and leave six patterns unset; values past the tenth are ignored.
    for (size_t i = 0; i < patterns.size() && i + 1 < values.size(); ++i) {
      patterns[i] = values[i + 1];
    }
    return std::make_unique<CFixupCommandCheck>(this, ZanParseIntSaturated(values.front()),
                                                std::move(patterns));
  }
  if (KeyIs(line, "RAND")) {
    std::optional<std::string> pattern;
    if (!values.empty()) {
      pattern = values.front();
    }
    CFixupCommandRand::Choices choices;
    for (size_t i = 1; i < values.size(); i += 2) {
      // Percent and id alternate after the pattern. Values "A 30 5 50" give (30, 5) and (50, 0),
      // the last percent getting id 0 for want of its own.
      const int32_t id = (i + 1 < values.size()) ? ZanParseIntSaturated(values[i + 1]) : 0;
      choices.emplace_back(ZanParseIntSaturated(values[i]), id);
    }
    return std::make_unique<CFixupCommandRand>(this, std::move(pattern), std::move(choices));
  }
  if (KeyIs(line, "SETOUTSIDE")) {
    const bool outside = !values.empty() && ZanAsciiEqualNoCase(values.front(), "TRUE");
    return std::make_unique<CFixupCommandSetOutside>(this, outside);
  }
  return nullptr;
}

bool CZanFixup::Apply(int32_t width, int32_t height, const char* pass,
                      std::span<int32_t> cells) {
  if (width <= 0 || height <= 0 || cells.data() == nullptr ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) != cells.size()) {
    return false;
  }
  const CZanFixupPass* found = (pass != nullptr) ? FindNamed(m_Passes, pass) : nullptr;
  if (found == nullptr) {
    return false;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_pCells = cells.data();
  // Column outer, row inner: the grid changes in place, so each write is seen by the cells
  // after it and by the commands that follow.
  for (const CZanFixupCommandSection* section : found->m_Elements) {
    for (const std::unique_ptr<CFixupCommandBase>& command : section->m_Elements) {
      for (int32_t column = 0; column < width; ++column) {
        for (int32_t row = 0; row < height; ++row) {
          command->Run(column, row);
        }
      }
    }
  }
  // The grid belongs to the caller, so the borrowed pointer is dropped; between runs GetCell gives
  // -1 and SetCell does nothing.
  m_nWidth = 0;
  m_nHeight = 0;
  m_pCells = nullptr;
  return true;
}

// Passes point into m_CommandSections, so both are emptied together. The outside flag keeps its
// value across a reload.
void CZanFixup::Free() {
  m_Groups.clear();
  m_Passes.clear();
  m_CommandSections.clear();
  m_bLoaded = false;
}

int32_t* CZanFixup::CellAt(int32_t column, int32_t row) const {
  if (m_pCells == nullptr || column < 0 || row < 0 || column >= m_nWidth || row >= m_nHeight) {
    return nullptr;
  }
  // Rows lie one after another: with width 4, column 2 of row 1 is index 6. Widening before the
  // multiplication keeps a large grid's index from overflowing 32 bits.
  return &m_pCells[static_cast<size_t>(column) + static_cast<size_t>(row) * m_nWidth];
}

int32_t CZanFixup::GetCell(int32_t column, int32_t row) const {
  const int32_t* cell = CellAt(column, row);
  return (cell != nullptr) ? *cell : kOutsideCell;
}

void CZanFixup::SetCell(int32_t column, int32_t row, int32_t id) {
  if (int32_t* cell = CellAt(column, row)) {
    *cell = id;
  }
}

const CZanFixupGroup* CZanFixup::FindGroup(std::string_view name) const {
  return FindNamed(m_Groups, name);
}
