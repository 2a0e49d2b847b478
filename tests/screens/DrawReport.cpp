/*
 * Reads a draw report from text into a header and a list of items, and offers lookup, a comparable
 * text form and rectangle helpers. Parse has to succeed before Find or Signature says anything
 * about a frame. Both work on the items in their drawn order.
 */
#include "DrawReport.h"

#include <algorithm>
#include <sstream>

namespace {

bool ReadRect(std::istringstream& in, ReportRect* r) {
  return static_cast<bool>(in >> r->left >> r->top >> r->right >> r->bottom);
}

// The rest of the line after one space: names and texts may hold spaces.
std::string Rest(std::istringstream& in) {
  // What is left starts with the separating space: " Main menu" becomes "Main menu", and a line
  // without a name gives an empty string.
  std::string rest;
  std::getline(in, rest);
  return rest.empty() ? rest : rest.substr(1);
}

}  // namespace

bool DrawReport::Parse(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) {
    return false;
  }
  std::istringstream head(line);
  std::string word;
  std::string output;
  std::string shownWord;
  // Only the first word is checked; the other two are read to step over them.
  if (!(head >> word >> frame >> output >> outputWidth >> outputHeight >> shownWord) ||
      word != "frame" || !ReadRect(head, &shown)) {
    return false;
  }
  items.clear();
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    ReportItem item;
    // The role comes first because it decides whether a third rectangle follows. A blank line has
    // no role and fails the whole report.
    if (!(in >> item.role) || !ReadRect(in, &item.drawn) || !ReadRect(in, &item.visible) ||
        (item.IsText() && !ReadRect(in, &item.needed))) {
      return false;
    }
    item.name = Rest(in);
    items.push_back(std::move(item));
  }
  return true;
}

const ReportItem* DrawReport::Find(const std::string& role, const std::string& prefix) const {
  for (const ReportItem& item : items) {
    // rfind from position 0 tests the beginning only, and an empty prefix fits every name. The
    // result points into items, so it dies when they are replaced.
    if (item.role == role && item.name.rfind(prefix, 0) == 0 && !item.visible.Empty()) {
      return &item;
    }
  }
  return nullptr;
}

std::string DrawReport::Signature() const {
  std::ostringstream out;
  out << outputWidth << 'x' << outputHeight << '\n';
  for (const ReportItem& item : items) {
    out << item.role << ' ' << Describe(item.drawn) << ' ' << Describe(item.visible) << ' '
        << item.name << '\n';
  }
  return out.str();
}

ReportRect Meet(const ReportRect& a, const ReportRect& b) {
  ReportRect m{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give an empty one, not a reversed one: spans 0-10 and 20-30 give
  // left 20 and right 10, raised to 20.
  m.right = std::max(m.right, m.left);
  m.bottom = std::max(m.bottom, m.top);
  return m;
}

bool Contains(const ReportRect& outer, const ReportRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Describe(const ReportRect& r) {
  std::ostringstream out;
  out << '(' << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ')';
  return out.str();
}
