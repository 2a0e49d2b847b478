/*
 * Collects the texts baked into panel pictures and adds them to a draw report as text items. Read
 * must run first: it turns the manifest's panel items into a list of picture sizes with labels in
 * picture pixels. AddTo then finds the picture for each panel or edge item through Match and
 * scales its labels to where the item was drawn.
 */
#include "PanelLabels.h"

#include <cmath>
#include <cstdlib>

#include "contentgen/ContentArt.h"
#include "contentgen/ContentManifest.h"

namespace {

// A picture scaled onto the window keeps its shape to within rounding.
constexpr double kShapeSlack = 0.02;

// The baked box includes its last column and row, while report rectangles exclude theirs: 10 to 19
// becomes 10 to 20.
ReportRect Exclusive(const ContentBakedText& t) {
  return {t.left, t.top, t.right + 1, t.bottom + 1};
}

}  // namespace

void CPanelLabels::Read(const ContentManifest& manifest) {
  m_Arts.clear();
  for (const ContentItem& item : manifest.Items()) {
    if (item.sRecipe != "panel") {
      continue;
    }
    const std::vector<ContentBakedText> paras = ContentPanelParagraphs(item);
    for (const int32_t frame : item.Frames) {
      Art art{
          item.sName, ContentFrameWidth(item, frame, 0), ContentFrameHeight(item, frame, 0), {}};
      std::vector<ContentBakedText> texts = ContentPanelNotes(item, frame);
      texts.insert(texts.end(), paras.begin(), paras.end());
      // Dropping pictures without a size also keeps Match and AddTo from dividing by zero.
      if (texts.empty() || art.width <= 0 || art.height <= 0) {
        continue;
      }
      for (const ContentBakedText& t : texts) {
        art.labels.push_back({Exclusive(t), t.text});
      }
      // Frames of one size cannot be told apart by their drawn rectangle: their texts are one.
      Art* same = nullptr;
      for (Art& known : m_Arts) {
        same = known.name == art.name && known.width == art.width && known.height == art.height
                   ? &known
                   : same;
      }
      if (same == nullptr) {
        // For a repeated name and size the longer list of labels wins, and on a tie the first one
        // read stays.
        m_Arts.push_back(std::move(art));
      } else if (same->labels.size() < art.labels.size()) {
        same->labels = std::move(art.labels);
      }
    }
  }
}

const CPanelLabels::Art* CPanelLabels::Match(const ReportItem& panel) const {
  const int w = panel.drawn.right - panel.drawn.left;
  const int h = panel.drawn.bottom - panel.drawn.top;
  for (const Art& art : m_Arts) {
    // Compares proportions by cross-multiplying: a 100x50 picture drawn at 201x100 gives 1.005 and
    // fits, at 210x100 it gives 1.05 and does not. The division is in doubles, so a height of 0
    // gets as far as the h > 0 test, which rejects it.
    const double shape = static_cast<double>(w) * art.height / (static_cast<double>(h) * art.width);
    if (art.name == panel.name && h > 0 && std::abs(shape - 1.0) <= kShapeSlack) {
      return &art;
    }
  }
  return nullptr;
}

void CPanelLabels::AddTo(DrawReport* report) const {
  // A new list is built because inserting into report->items would invalidate the loop over it.
  // Panels stay in the result, so a second call on the same report would add their texts again.
  std::vector<ReportItem> items;
  for (const ReportItem& item : report->items) {
    items.push_back(item);
    const Art* art = item.role == "panel" || item.role == "edge" ? Match(item) : nullptr;
    if (art == nullptr) {
      continue;
    }
    const ReportRect& d = item.drawn;
    const double sx = static_cast<double>(d.right - d.left) / art->width;
    const double sy = static_cast<double>(d.bottom - d.top) / art->height;
    for (const Label& label : art->labels) {
      ReportItem text;
      text.role = "text";
      text.name = label.text;
      // With a 100 pixel wide picture drawn from 50 to 250, sx is 2 and a label starting at 10
      // lands at 70.
      text.drawn = {d.left + static_cast<int>(std::lround(label.box.left * sx)),
                    d.top + static_cast<int>(std::lround(label.box.top * sy)),
                    d.left + static_cast<int>(std::lround(label.box.right * sx)),
                    d.top + static_cast<int>(std::lround(label.box.bottom * sy))};
      // A text shows no more than its panel does, so one on a covered part gets an empty visible
      // rectangle.
      text.visible = Meet(text.drawn, item.visible);
      items.push_back(std::move(text));
    }
  }
  report->items = std::move(items);
}
