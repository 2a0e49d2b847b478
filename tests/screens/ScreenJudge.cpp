#include "ScreenJudge.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Rounding the work surface's scaling onto the window may move an edge by a pixel.
constexpr int kSlack = 1;
// A number keeps this far from its holder's sides: glyphs that touch a panel's rim read as
// running out of it.
constexpr int kNumberMargin = 4;

// A veil covers the screen; a glimpse shows only a part of a panel by design.
bool IsBoxed(const ReportItem& item) { return item.role != "veil" && item.role != "glimpse"; }

ReportRect Grown(const ReportRect& r, int by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Overlapping by more than the rounding on both axes.
bool Overlap(const ReportRect& a, const ReportRect& b) {
  const ReportRect m = Meet(a, b);
  return m.right - m.left > kSlack && m.bottom - m.top > kSlack;
}

std::string Named(const ReportItem& item) {
  return item.role + " '" + item.name + "' at " + Describe(item.drawn);
}

// The rectangle a text takes: the room it needs, or its box when it needs none.
ReportRect TextArea(const ReportItem& text) {
  return text.needed.Empty() ? text.drawn : text.needed;
}

// Which modal layer each item is in: every veil starts a new one.
std::vector<int> Layers(const DrawReport& report) {
  std::vector<int> layers;
  int layer = 0;
  for (const ReportItem& item : report.items) {
    layer += item.role == "veil" && !item.visible.Empty() ? 1 : 0;
    layers.push_back(layer);
  }
  return layers;
}

}  // namespace

bool IsCut(const ReportItem& item, const DrawReport& report) {
  const ReportRect seen = Meet(item.drawn, report.shown);
  return IsBoxed(item) && !seen.Empty() && !item.drawn.Empty() &&
         !Contains(Grown(item.visible, kSlack), item.drawn);
}

namespace {

void JudgeCuts(const DrawReport& report, std::vector<std::string>* out) {
  for (const ReportItem& item : report.items) {
    if (IsCut(item, report)) {
      out->push_back(Named(item) + " is cut: only " + Describe(item.visible) + " shows");
    }
  }
}

bool Shows(const ReportItem& item) { return !item.visible.Empty(); }

// The item, grown by the margin on its left and right, lies wholly on the nearest holder drawn
// before it (among the roles, over the same veil) that its centre lies on.
void JudgeHolder(const DrawReport& report, const std::vector<int>& layers, size_t i,
                 std::initializer_list<const char*> holders, int margin,
                 std::vector<std::string>* out) {
  const std::vector<ReportItem>& items = report.items;
  const ReportRect& drawn = items[i].drawn;
  const ReportRect c{drawn.left - margin, drawn.top, drawn.right + margin, drawn.bottom};
  const int cx = (c.left + c.right) / 2;
  const int cy = (c.top + c.bottom) / 2;
  for (size_t p = i; p-- > 0 && layers[p] == layers[i];) {
    const ReportRect& holder = items[p].drawn;
    const bool holds = std::any_of(holders.begin(), holders.end(),
                                   [&](const char* role) { return items[p].role == role; });
    if (holds && Shows(items[p]) && cx >= holder.left && cx < holder.right && cy >= holder.top &&
        cy < holder.bottom) {
      if (!Contains(Grown(holder, kSlack), c)) {
        out->push_back(Named(items[i]) +
                       (margin > 0 ? " runs to the side of " : " sticks out of ") +
                       Named(items[p]));
      }
      return;
    }
  }
}

void JudgeControls(const DrawReport& report, const std::vector<int>& layers,
                   std::vector<std::string>* out) {
  const std::vector<ReportItem>& items = report.items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].role != "control" || !Shows(items[i])) {
      continue;
    }
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (layers[j] != layers[i] || !Shows(items[j]) ||
          !Overlap(items[i].visible, items[j].visible)) {
        continue;
      }
      if (items[j].role == "control") {
        out->push_back(Named(items[i]) + " and " + Named(items[j]) + " overlap");
      } else if (items[j].role == "panel" || items[j].role == "edge") {
        out->push_back(Named(items[i]) + " is covered by " + Named(items[j]));
      }
    }
    JudgeHolder(report, layers, i, {"panel"}, 0, out);
  }
}

void JudgeTexts(const DrawReport& report, const std::vector<int>& layers,
                std::vector<std::string>* out) {
  const std::vector<ReportItem>& items = report.items;
  for (size_t i = 0; i < items.size(); ++i) {
    const ReportItem& text = items[i];
    if (!text.IsText() || !Shows(text)) {
      continue;
    }
    // A number has no box of its own: it keeps to the panel or edge item it is drawn on.
    if (text.role == "number") {
      JudgeHolder(report, layers, i, {"panel", "edge"}, kNumberMargin, out);
    }
    if (!text.needed.Empty() && !Contains(Grown(text.drawn, kSlack), text.needed)) {
      out->push_back(Named(text) + " does not fit its box: it needs " + Describe(text.needed));
    }
    for (size_t j = i + 1; j < items.size(); ++j) {
      const ReportItem& over = items[j];
      const bool covers = over.role == "control" || over.role == "panel" || over.IsText();
      if (covers && layers[j] == layers[i] && Shows(over) &&
          Overlap(TextArea(text), over.IsText() ? TextArea(over) : over.drawn)) {
        out->push_back(Named(text) + " is covered by " + Named(over));
      }
    }
  }
}

// A veil stills what lies under it: with the veils drawn right after it that meet it (the two
// doors), it covers all that shows, or the screen's sides stay lit beside a dialog.
void JudgeVeils(const DrawReport& report, std::vector<std::string>* out) {
  const std::vector<ReportItem>& items = report.items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].role != "veil" || !Shows(items[i])) {
      continue;
    }
    ReportRect covered = items[i].visible;
    while (i + 1 < items.size() && items[i + 1].role == "veil" && Shows(items[i + 1]) &&
           !Meet(covered, items[i + 1].visible).Empty()) {
      const ReportRect& next = items[++i].visible;
      covered = {std::min(covered.left, next.left), std::min(covered.top, next.top),
                 std::max(covered.right, next.right), std::max(covered.bottom, next.bottom)};
    }
    if (!Contains(Grown(covered, kSlack), report.shown)) {
      out->push_back(Named(items[i]) + " veils only " + Describe(covered) + " of " +
                     Describe(report.shown));
    }
  }
}

// Sliders and check boxes show a value; without a text on their row of the panel, or a heading
// right above them, a player cannot tell what they set.
bool SetsAValue(const ReportItem& item) {
  std::string name = item.name;
  std::transform(name.begin(), name.end(), name.begin(), ::toupper);
  return name.find("SLIDER") != std::string::npos || name.find("CHECK") != std::string::npos;
}

// On the control's row, or above it across its width and no further off than half its height.
bool Labels(const ReportItem& text, const ReportRect& control) {
  const ReportRect area = TextArea(text);
  const bool onRow = area.top < control.bottom && area.bottom > control.top;
  const bool heading = area.bottom <= control.top &&
                       control.top - area.bottom <= (control.bottom - control.top) / 2 &&
                       area.left < control.right && area.right > control.left;
  return text.IsText() && Shows(text) && (onRow || heading);
}

void JudgeLabels(const DrawReport& report, std::vector<std::string>* out) {
  for (const ReportItem& control : report.items) {
    if (control.role != "control" || !Shows(control) || !SetsAValue(control)) {
      continue;
    }
    const bool labelled =
        std::any_of(report.items.begin(), report.items.end(),
                    [&](const ReportItem& t) { return Labels(t, control.drawn); });
    if (!labelled) {
      out->push_back(Named(control) + " has no text on its row saying what it sets");
    }
  }
}

}  // namespace

std::vector<std::string> JudgeScreen(const DrawReport& report, int captureWidth,
                                     int captureHeight) {
  std::vector<std::string> out;
  if (captureWidth != report.outputWidth || captureHeight != report.outputHeight) {
    out.push_back("the window is " + std::to_string(captureWidth) + "x" +
                  std::to_string(captureHeight) + " but the frame was drawn for " +
                  std::to_string(report.outputWidth) + "x" + std::to_string(report.outputHeight));
  }
  const std::vector<int> layers = Layers(report);
  JudgeCuts(report, &out);
  JudgeVeils(report, &out);
  JudgeControls(report, layers, &out);
  JudgeTexts(report, layers, &out);
  JudgeLabels(report, &out);
  return out;
}
