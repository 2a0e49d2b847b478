#pragma once

#include <string>
#include <vector>

#include "DrawReport.h"

class ContentManifest;

// The texts baked into the panel pictures (the labels and paragraphs of the content manifest),
// which the frame draws as pictures and so never reports as texts. Each is added to a report as
// a text of the panel or edge item that carries it, mapped through the rectangle it was drawn at.
class CPanelLabels {
public:
  void Read(const ContentManifest& manifest);
  // After each drawn panel or edge item whose picture carries texts, those texts in window pixels.
  void AddTo(DrawReport* report) const;

private:
  struct Label {
    ReportRect box;
    std::string text;
  };
  // One frame size of a picture and the texts its frames of that size carry.
  struct Art {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<Label> labels;
  };

  const Art* Match(const ReportItem& panel) const;

  std::vector<Art> m_Arts;
};
