/*
 * Collects what a frame draws and writes it as a text report after the present. NoteText keeps the
 * texts of each texture across frames, and NoteDraw adds lines for the current frame, looking up
 * the texts of the texture drawn. Presented maps those lines from view to window pixels, writes
 * them and clears them, while Dropped only clears them. All functions share one State without
 * locking, and a CScope sets the role that NoteDraw reads, so it must be alive during the draw.
 */
#include "graphics/frame/ZanDrawReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/frame/ZanDisplayRenderViewFrameLayout.h"
#include "platform/file/FileStream.h"
#include "platform/file/FileSystem.h"

namespace ZanDrawReport {
namespace {

// Right and bottom exclusive, in view pixels until the frame is written.
struct Box {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct TextNote {
  RECT box{};
  RECT needed{};
  std::string text;
};

// One reported line of the frame: an item of a role, or a text (role None).
struct Line {
  ZanDrawRole role = ZanDrawRole::None;
  std::string name;
  Box drawn;
  Box needed;
  Box clip;
};

struct State {
  bool active = false;
  std::string path;
  ZanDrawRole role = ZanDrawRole::None;
  std::string name;
  // The texture pointer serves only as a key and is not dereferenced here. Notes outlive the frame
  // until they are replaced, covered or forgotten.
  std::unordered_map<const CZanTex*, std::vector<TextNote>> texts;
  std::vector<Line> lines;
  uint64_t frames = 0;
};

// The variable is read on the first call only, and an empty value counts as unset.
State& Get() {
  static State state = [] {
    State s;
    const char* path = std::getenv("ZAN_DRAW_REPORT");
    s.active = path != nullptr && path[0] != 0;
    s.path = s.active ? path : "";
    return s;
  }();
  return state;
}

const char* RoleName(ZanDrawRole role) {
  switch (role) {
    case ZanDrawRole::Control:
      return "control";
    case ZanDrawRole::Panel:
      return "panel";
    case ZanDrawRole::Edge:
      return "edge";
    case ZanDrawRole::Veil:
      return "veil";
    case ZanDrawRole::Glyph:
      return "number";
    case ZanDrawRole::Glimpse:
      return "glimpse";
    case ZanDrawRole::None:
      break;
  }
  return "text";
}

Box Meet(const Box& a, const Box& b) {
  // Boxes that do not overlap give an empty box instead of a negative one: 0..10 and 20..30 first
  // give left 20 and right 10, then right is raised to 20.
  Box m{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom)};
  m.right = std::max(m.right, m.left);
  m.bottom = std::max(m.bottom, m.top);
  return m;
}

// Where a point of the picture (its own pixels, source corner at 0) lands in view pixels.
ZanRenderPoint Place(const DrawnQuad& q, float u, float v) {
  // Scaling and rotation work around the centre, so the centre itself lands on q.x, q.y. With
  // centre 0, scale 2, no rotation and x = 100, u = 10 lands at 120.
  const float dx = (u - q.centre.x) * q.scaleX;
  const float dy = (v - q.centre.y) * q.scaleY;
  const float c = std::cos(q.rotation);
  const float s = std::sin(q.rotation);
  return {q.x + dx * c - dy * s, q.y + dx * s + dy * c};
}

// The bounds of a rectangle of the picture once placed.
Box PlaceBox(const DrawnQuad& q, float left, float top, float right, float bottom) {
  // The box starts inside out, so the first corner sets every side. All four corners are needed,
  // as rotation can make any of them the outermost.
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const ZanRenderPoint corner : {Place(q, left, top), Place(q, right, top),
                                      Place(q, left, bottom), Place(q, right, bottom)}) {
    b.left = std::min(b.left, corner.x);
    b.top = std::min(b.top, corner.y);
    b.right = std::max(b.right, corner.x);
    b.bottom = std::max(b.bottom, corner.y);
  }
  return b;
}

// Text rectangles are inclusive texture pixels; the drawn picture may show only a source part.
Box PlaceTextRect(const DrawnQuad& q, const RECT& r, const RECT& source) {
  // Adding 1 makes the inclusive right and bottom exclusive. A text over pixels 10 to 19 with the
  // source starting at 4 covers 6 to 16 of the picture.
  return PlaceBox(
      q, static_cast<float>(r.left - source.left), static_cast<float>(r.top - source.top),
      static_cast<float>(r.right + 1 - source.left), static_cast<float>(r.bottom + 1 - source.top));
}

bool Inside(const RECT& r, const RECT& source) {
  // An overlap is enough, so a text partly cut off by the source is still reported. The text is
  // inclusive and the source exclusive on the right and bottom, hence the mixed comparisons.
  return r.left < source.right && r.right >= source.left && r.top < source.bottom &&
         r.bottom >= source.top;
}

void AddTexts(State& st, const DrawnQuad& q, const RECT& source, const Box& clip) {
  const auto found = st.texts.find(q.tex);
  if (found == st.texts.end()) {
    return;
  }
  for (const TextNote& note : found->second) {
    if (!Inside(note.box, source)) {
      continue;
    }
    Line line;
    line.name = note.text;
    line.drawn = PlaceTextRect(q, note.box, source);
    line.needed = PlaceTextRect(q, note.needed, source);
    line.clip = clip;
    st.lines.push_back(std::move(line));
  }
}

// A view box in window pixels, rounded outwards to whole pixels.
struct Mapper {
  const ZanFrameLayout& layout;
  float halfW;
  float halfH;

  Box operator()(const Box& b) const {
    // The middle of the view lands on the output centre, and distances from it are scaled.
    const auto x = [&](float v) { return layout.outputCenterX + (v - halfW) * layout.scaleX; };
    const auto y = [&](float v) { return layout.outputCenterY + (v - halfH) * layout.scaleY; };
    // The 0.01 absorbs float error that would otherwise add a pixel: 99.995 gives 100 and not 99
    // on the left, 200.004 gives 200 and not 201 on the right.
    return {std::floor(x(b.left) + 0.01f), std::floor(y(b.top) + 0.01f),
            std::ceil(x(b.right) - 0.01f), std::ceil(y(b.bottom) - 0.01f)};
  }
};

// A glyph drawn on the row of the glyph before it, of the same set and no further from it than
// its own height, continues that number.
bool Continues(const Line& number, const Box& glyph, const std::string& name) {
  // With a height of 20 and a number ending at 100, a glyph starting at 120 still joins it, while
  // one at 121 begins a new number. The same reach holds on the left, so digits may be drawn from
  // right to left.
  const float height = glyph.bottom - glyph.top;
  return number.role == ZanDrawRole::Glyph && number.name == name &&
         std::abs(number.drawn.top - glyph.top) <= 1 &&
         std::abs(number.drawn.bottom - glyph.bottom) <= 1 &&
         glyph.right >= number.drawn.left - height && glyph.left <= number.drawn.right + height;
}

void AddGlyph(State& st, const Box& glyph, const Box& clip) {
  // Only the last line can grow, so another line reported between two glyphs splits the number.
  // The clip stays that of the first glyph.
  if (!st.lines.empty() && Continues(st.lines.back(), glyph, st.name)) {
    Box& drawn = st.lines.back().drawn;
    drawn.left = std::min(drawn.left, glyph.left);
    drawn.right = std::max(drawn.right, glyph.right);
    drawn.top = std::min(drawn.top, glyph.top);
    drawn.bottom = std::max(drawn.bottom, glyph.bottom);
    st.lines.back().needed = drawn;
    return;
  }
  Line line;
  line.role = ZanDrawRole::Glyph;
  line.name = st.name;
  line.drawn = glyph;
  line.needed = glyph;
  line.clip = clip;
  st.lines.push_back(std::move(line));
}

// The boxes are whole numbers by now, so the casts drop no fraction.
void Print(CFileStream& out, const Box& b) {
  out.Printf(" %d %d %d %d", static_cast<int>(b.left), static_cast<int>(b.top),
               static_cast<int>(b.right), static_cast<int>(b.bottom));
}

void Write(State& st, const ZanFrameLayout& layout, int outputWidth, int outputHeight) {
  // The report is written under a temporary name and renamed once complete, so that the final path
  // does not show a half-written frame. If the file cannot be opened, this frame goes unreported.
  const std::string temporary = st.path + ".part";
  CFileStream out;
  if (!out.Open(temporary, "w")) {
    return;
  }
  const Mapper map{layout, static_cast<float>(layout.viewWidth / 2),
                   static_cast<float>(layout.viewHeight / 2)};
  const Box view{0, 0, static_cast<float>(layout.viewWidth), static_cast<float>(layout.viewHeight)};
  const Box window{0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
  const Box shown = Meet(map(view), window);
  out.Printf("frame %llu output %d %d shown", static_cast<unsigned long long>(st.frames),
             outputWidth, outputHeight);
  Print(out, shown);
  out.Printf("\n");
  for (const Line& line : st.lines) {
    const Box drawn = map(line.drawn);
    out.Printf("%s", RoleName(line.role));
    Print(out, drawn);
    // The second box is what remains visible after the clip, the view and the window; it is empty
    // when nothing does.
    Print(out, Meet(Meet(drawn, map(line.clip)), shown));
    if (line.role == ZanDrawRole::None || line.role == ZanDrawRole::Glyph) {
      Print(out, map(line.needed));
    }
    // The name comes last because a text may contain spaces, so it takes the rest of the line.
    out.Printf(" %s\n", line.name.c_str());
  }
  out.Close();
  RenameFile(temporary, st.path);
}

// Names and texts go on one line of the report.
std::string OneLine(const char* text) {
  std::string s = text != nullptr ? text : "";
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return s;
}

}  // namespace

bool Active() { return Get().active; }

CScope::CScope(ZanDrawRole role, const char* name) {
  State& st = Get();
  if (!st.active || role == ZanDrawRole::None) {
    return;
  }
  st.role = role;
  st.name = OneLine(name);
  // Names of roles become one word, whereas printed texts keep their spaces.
  std::replace(st.name.begin(), st.name.end(), ' ', '_');
  m_bSet = true;
}

CScope::~CScope() {
  if (m_bSet) {
    // Roles do not stack: the end of a scope sets None and does not bring back the role of an
    // outer one.
    Get().role = ZanDrawRole::None;
  }
}

void NoteText(const CZanTex* tex, const RECT& box, const RECT& needed, const char* text) {
  State& st = Get();
  if (!st.active || tex == nullptr) {
    return;
  }
  std::vector<TextNote>& notes = st.texts[tex];
  // A text printed into exactly the same box replaces the earlier one, so repeated printing does
  // not pile up notes.
  std::erase_if(notes, [&](const TextNote& n) {
    return n.box.left == box.left && n.box.top == box.top && n.box.right == box.right &&
           n.box.bottom == box.bottom;
  });
  notes.push_back({box, needed, OneLine(text)});
}

void ForgetTexts(const CZanTex* tex) {
  State& st = Get();
  if (st.active) {
    st.texts.erase(tex);
  }
}

void CoverTexts(const CZanTex* tex, const RECT& area) {
  State& st = Get();
  const auto found = st.active ? st.texts.find(tex) : st.texts.end();
  if (found == st.texts.end()) {
    return;
  }
  // What shows of a text is its ink, where it was measured; its right and bottom are exclusive.
  std::erase_if(found->second, [&](const TextNote& n) {
    // A needed box without width means nothing was measured, so the text's own box stands in. The
    // area is inclusive, so one ending at 99 covers ink whose exclusive right is 100.
    const RECT& ink = n.needed.right > n.needed.left ? n.needed : n.box;
    return ink.left >= area.left && ink.top >= area.top && ink.right <= area.right + 1 &&
           ink.bottom <= area.bottom + 1;
  });
}

void NoteDraw(const DrawnQuad& quad, const RECT& clip) {
  State& st = Get();
  if (!st.active || quad.width <= 0 || quad.height <= 0) {
    return;
  }
  // Without a source the whole picture is drawn. The clip is inclusive, so 0..799 becomes 0..800
  // below.
  const RECT source = quad.source != nullptr ? *quad.source : RECT{0, 0, quad.width, quad.height};
  const Box clipBox{static_cast<float>(clip.left), static_cast<float>(clip.top),
                    static_cast<float>(clip.right + 1), static_cast<float>(clip.bottom + 1)};
  const Box drawn = PlaceBox(quad, 0, 0, static_cast<float>(source.right - source.left),
                             static_cast<float>(source.bottom - source.top));
  if (st.role == ZanDrawRole::Glyph) {
    AddGlyph(st, drawn, clipBox);
  } else if (st.role != ZanDrawRole::None) {
    Line line;
    line.role = st.role;
    line.name = st.name;
    line.drawn = drawn;
    line.clip = clipBox;
    st.lines.push_back(std::move(line));
  }
  // The texts follow the line of their own picture, and are reported even when the picture has no
  // role.
  if (quad.tex != nullptr && st.role != ZanDrawRole::Glimpse) {
    AddTexts(st, quad, source, clipBox);
  }
}

void Presented(const ZanFrameLayout& layout, int outputWidth, int outputHeight) {
  State& st = Get();
  if (!st.active) {
    return;
  }
  ++st.frames;
  Write(st, layout, outputWidth, outputHeight);
  // Cleared even if writing failed, so no line carries over into the next frame's report.
  st.lines.clear();
}

void Dropped() {
  State& st = Get();
  if (st.active) {
    st.lines.clear();
  }
}

}  // namespace ZanDrawReport
