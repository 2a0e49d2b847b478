#pragma once

#include <string>
#include <vector>

// One frame of the program's draw report (ZAN_DRAW_REPORT), in window pixels, right and bottom
// exclusive: what each control, panel, edge item, veil, text and number was drawn at and how much
// of it was left visible, in the order drawn.
struct ReportRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const ReportRect&) const = default;
};

struct ReportItem {
  std::string role;
  std::string name;
  ReportRect drawn;
  ReportRect visible;
  // Texts only: the room the text needs.
  ReportRect needed;

  // A text printed into a picture, or a number drawn in picture glyphs (which needs just the
  // room its glyphs take).
  bool IsText() const { return role == "text" || role == "number"; }
};

struct DrawReport {
  // The count of frames presented so far.
  long frame = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  ReportRect shown;
  std::vector<ReportItem> items;

  // False for text that is not a whole report.
  bool Parse(const std::string& text);
  // The first drawn item of the role whose name begins with the prefix; null when none is.
  const ReportItem* Find(const std::string& role, const std::string& prefix) const;
  // The items as text without the frame count, to see whether two frames show the same.
  std::string Signature() const;
};

ReportRect Meet(const ReportRect& a, const ReportRect& b);
bool Contains(const ReportRect& outer, const ReportRect& inner);
std::string Describe(const ReportRect& r);
