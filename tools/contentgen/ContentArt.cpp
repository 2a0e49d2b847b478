#include "ContentArt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/piece/PieceCatalogue.h"

constexpr int32_t kCell = 26;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kTitleFont = "Title";
constexpr const char* kMenuFont = "Menu";

// The frame's own size ("size<frame>") where frames differ, else the item's.
int32_t ContentFrameWidth(const ContentItem& item, int32_t frame, int32_t def) {
  int32_t w = 0, h = 0;
  if (ContentParseSize(item.Param("size" + std::to_string(frame)), w, h)) {
    return w;
  }
  return item.nWidth > 0 ? item.nWidth : def;
}

int32_t ContentFrameHeight(const ContentItem& item, int32_t frame, int32_t def) {
  int32_t w = 0, h = 0;
  if (ContentParseSize(item.Param("size" + std::to_string(frame)), w, h)) {
    return h;
  }
  return item.nHeight > 0 ? item.nHeight : def;
}

namespace {

// The n-th of the blank-separated "colours" for the n-th frame, else "colour".
uint32_t FrameColour(const ContentItem& item, int32_t frame, uint32_t def) {
  const std::string colours = item.Param("colours");
  if (!colours.empty()) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (begin < colours.size()) {
      const size_t end = std::min(colours.find(' ', begin), colours.size());
      if (end > begin) {
        parts.push_back(colours.substr(begin, end - begin));
      }
      begin = end + 1;
    }
    const auto at = std::find(item.Frames.begin(), item.Frames.end(), frame);
    const size_t index = static_cast<size_t>(at - item.Frames.begin());
    if (!parts.empty()) {
      return static_cast<uint32_t>(std::strtoul(parts[index % parts.size()].c_str(), nullptr, 16));
    }
  }
  const std::string piece = item.Param("piece");
  if (!piece.empty()) {
    return ContentLighten(0xFF000000u | ContentPieceColour(piece), 0.25f) & 0xFFFFFFu;
  }
  return item.ColourParam("colour", def);
}

// The text of a frame: the n-th of the '|'-separated "texts" where frame is the n-th frame of
// the item, else "text".
std::string FrameText(const ContentItem& item, int32_t frame) {
  const std::string texts = item.Param("texts");
  if (!texts.empty()) {
    const auto at = std::find(item.Frames.begin(), item.Frames.end(), frame);
    size_t index = static_cast<size_t>(at - item.Frames.begin());
    size_t begin = 0;
    while (index-- > 0 && begin != std::string::npos) {
      begin = texts.find('|', begin);
      begin = begin == std::string::npos ? begin : begin + 1;
    }
    if (begin != std::string::npos) {
      return texts.substr(begin, texts.find('|', begin) - begin);
    }
  }
  return item.Param("text");
}

int32_t FrameIndex(const ContentItem& item, int32_t frame) {
  const auto at = std::find(item.Frames.begin(), item.Frames.end(), frame);
  return static_cast<int32_t>(at - item.Frames.begin());
}

// A cargo piece: the cells of a catalogue shape in a piece colour, both by name, or for a
// numbered piece (piececolour=1..6, the title's drifting cargo) the colour of that number and
// the shape at that place in "shapes".
ContentCanvas Piece(const ContentItem& item, int32_t, ContentContext&) {
  const int32_t number = item.IntParam("piececolour", 0);
  const std::vector<std::string> shapes = ContentSplitBlanks(item.Param("shapes"));
  const auto place = static_cast<size_t>(number - 1);
  const std::string shape = number <= 0              ? item.Param("shape")
                            : place < shapes.size() ? shapes[place]
                                                    : std::string();
  const char* numbered = number > 0 ? GetColourName(number) : nullptr;
  const std::string colourName = numbered != nullptr ? numbered : item.Param("colour");
  const bool hot = ZanAsciiEqualNoCase(item.Param("hot"), "true");
  for (const PieceCatalogueRow& row : PieceCatalogue()) {
    if (!ZanAsciiEqualNoCase(row.pszName, shape)) {
      continue;
    }
    ContentCanvas canvas(row.nWidth * kCell, row.nHeight * kCell);
    uint32_t face = 0xFF000000u | ContentPieceColour(colourName);
    if (hot) {
      face = ContentLighten(face, 0.35f);
    }
    for (int32_t y = 0; y < row.nHeight; ++y) {
      for (int32_t x = 0; x < row.nWidth; ++x) {
        if (row.pCells[y * row.nWidth + x] == 0) {
          continue;
        }
        const int32_t x0 = x * kCell;
        const int32_t y0 = y * kCell;
        if (hot) {
          canvas.FillRect(x0, y0, x0 + kCell - 1, y0 + kCell - 1, 0xFFFFFFFFu);
          canvas.Bevel(x0 + 2, y0 + 2, x0 + kCell - 3, y0 + kCell - 3, 3, face);
        } else {
          canvas.Bevel(x0, y0, x0 + kCell - 1, y0 + kCell - 1, 3, face);
        }
        if (ZanAsciiEqualNoCase(colourName, "SPECIAL")) {
          std::vector<ContentCanvas::Point> star;
          for (int i = 0; i < 10; ++i) {
            const float r = (i % 2 == 0) ? 8.0f : 3.5f;
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            star.push_back({static_cast<float>(x0) + 13 + r * std::cos(a),
                            static_cast<float>(y0) + 13 + r * std::sin(a)});
          }
          canvas.FillPolygon(star, 0xFFFFF6C0u);
        }
      }
    }
    return canvas;
  }
  return ContentCanvas(kCell, kCell);
}

// Frame 1 + mask, the mask's bits telling which of N (1), E (2), S (4), W (8) are blockers too:
// edges without a neighbour get a rim, so neighbouring tiles join into one wall.
ContentCanvas Blockers(const ContentItem& item, int32_t frame, ContentContext&) {
  const uint32_t face = 0xFF000000u | FrameColour(item, frame, 0xB8B8C0);
  const int32_t mask = std::clamp(frame - 1, 0, 15);
  ContentCanvas canvas(kCell, kCell, face);
  const uint32_t dark = ContentDarken(face, 0.5f);
  const uint32_t light = ContentLighten(face, 0.5f);
  if ((mask & 1) == 0) canvas.FillRect(0, 0, kCell - 1, 2, light);
  if ((mask & 8) == 0) canvas.FillRect(0, 0, 2, kCell - 1, light);
  if ((mask & 4) == 0) canvas.FillRect(0, kCell - 3, kCell - 1, kCell - 1, dark);
  if ((mask & 2) == 0) canvas.FillRect(kCell - 3, 0, kCell - 1, kCell - 1, dark);
  for (int i = 0; i < 3; ++i) {
    canvas.FillRect(6 + i * 5, 8 + i * 4, 8 + i * 5, 9 + i * 4, ContentDarken(face, 0.2f));
  }
  return canvas;
}

// The bracket a belt button sits on ("art=mount" frame 6, drawn beside and under the button):
// plain steel with two screws and no label, so it reads as the button's holder, not a second
// button.
ContentCanvas ButtonMount(int32_t w, int32_t h) {
  ContentCanvas canvas(w, h);
  const float r = static_cast<float>(std::min(h / 3, 12));
  constexpr uint32_t kSteel = 0xFF4A5360u;
  canvas.FillRoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), r, 0xFF1E232Bu);
  canvas.FillRoundRect(2, 2, static_cast<float>(w - 2), static_cast<float>(h - 2), r - 2, kSteel);
  canvas.Gradient(4, 4, w - 5, h / 2, ContentLighten(kSteel, 0.2f), kSteel);
  for (const int32_t y : {6, h - 9}) {
    canvas.FillRect(5, y, 7, y + 2, ContentDarken(kSteel, 0.6f));
  }
  return canvas;
}

// Convention of the GUI controls: 1 normal, 2 pressed, 3 disabled, 4 hover; 6 the plain art.
ContentCanvas Button(const ContentItem& item, int32_t frame, ContentContext& context) {
  const int32_t w = ContentFrameWidth(item, frame, 150);
  const int32_t h = ContentFrameHeight(item, frame, 44);
  if (frame == 6 && item.Param("art") == "mount") {
    return ButtonMount(w, h);
  }
  uint32_t face = 0xFF000000u | FrameColour(item, frame, 0x2E6FB8);
  uint32_t ink = item.ColourParam("ink", 0xFFFFFF);
  if (frame == 2) face = ContentDarken(face, 0.3f);
  if (frame == 3) {
    face = ContentMix(face, 0xFF808080u, 0.7f);
    ink = 0xC0C0C0;
  }
  if (frame == 4) face = ContentLighten(face, 0.3f);
  ContentCanvas canvas(w, h);
  const float r = static_cast<float>(std::min(h / 3, 12));
  canvas.FillRoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), r,
                       ContentDarken(face, 0.5f));
  canvas.FillRoundRect(2, 2, static_cast<float>(w - 2), static_cast<float>(h - 2), r - 2, face);
  canvas.Gradient(4, 4, w - 5, h / 2, ContentLighten(face, 0.35f), face);
  const int32_t shift = frame == 2 ? 1 : 0;
  const int32_t px = item.IntParam("px", std::clamp(h * 2 / 5, 9, 28));
  context.Text.Draw(canvas, FrameText(item, frame), kTitleFont, px, ink, 4 + shift, 2 + shift,
                    w - 5 + shift, h - 3 + shift);
  return canvas;
}

// Two-state boxes: 1 off, 2 on, 3 disabled, 4 hover.
ContentCanvas Checkbox(const ContentItem& item, int32_t frame, ContentContext&) {
  const int32_t side = ContentFrameWidth(item, frame, 28);
  ContentCanvas canvas(side, side);
  const uint32_t face = frame == 3 ? 0xFF8A8A8Au : frame == 4 ? 0xFFF2F6FFu : 0xFFE0E6F0u;
  canvas.FillRoundRect(0, 0, static_cast<float>(side), static_cast<float>(side), 5, 0xFF203050u);
  canvas.FillRoundRect(3, 3, static_cast<float>(side - 3), static_cast<float>(side - 3), 3, face);
  if (frame == 2) {
    const float s = static_cast<float>(side);
    canvas.FillPolygon({{s * 0.2f, s * 0.5f}, {s * 0.32f, s * 0.38f}, {s * 0.45f, s * 0.58f},
                        {s * 0.75f, s * 0.2f}, {s * 0.85f, s * 0.32f}, {s * 0.45f, s * 0.8f}},
                       0xFF20A040u);
  }
  return canvas;
}

// Title-line labels each centred over its own x: "labels=234:SCORE|472:LEVEL", so a panel
// can name the numbers it holds where they stand.
void DrawLabels(ContentCanvas& canvas, const ContentItem& item, int32_t px,
                ContentContext& context) {
  const std::string labels = item.Param("labels");
  for (size_t begin = 0; !labels.empty() && begin <= labels.size();) {
    const size_t end = std::min(labels.find('|', begin), labels.size());
    const std::string label = labels.substr(begin, end - begin);
    const size_t colon = label.find(':');
    if (colon != std::string::npos) {
      const int32_t x = std::atoi(label.substr(0, colon).c_str());
      // The box reaches as far to each side as the nearer edge allows, so the label stays centred.
      const int32_t reach = std::min(x, canvas.Width() - x);
      if (reach > 0) {
        context.Text.Draw(canvas, label.substr(colon + 1), kTitleFont, px,
                          item.ColourParam("ink", 0xFFE9A0), x - reach, 6, x + reach,
                          6 + px * 3 / 2);
      }
    }
    begin = end + 1;
  }
}

// A frame's see-through window, "window4=left,top,right,bottom" (inclusive): a bezel over the
// pictures behind it.
void CutWindow(ContentCanvas& canvas, const ContentItem& item, int32_t frame) {
  int32_t r[4] = {};
  const std::string window = item.Param("window" + std::to_string(frame));
  if (window.empty() ||
      std::sscanf(window.c_str(), "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) != 4) {
    return;
  }
  for (int32_t y = std::max(r[1], 0); y <= std::min(r[3], canvas.Height() - 1); ++y) {
    for (int32_t x = std::max(r[0], 0); x <= std::min(r[2], canvas.Width() - 1); ++x) {
      canvas.Set(x, y, 0);
    }
  }
}

// A frame drawn see-through, "opacity3=30" (percent; "opacity" for every frame): a gloss or
// shimmer laid over other pictures.
void ApplyOpacity(ContentCanvas& canvas, const ContentItem& item, int32_t frame) {
  const int32_t percent = std::clamp(
      item.IntParam("opacity" + std::to_string(frame), item.IntParam("opacity", 100)), 0, 100);
  for (int32_t y = 0; percent < 100 && y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      const uint32_t pixel = canvas.At(x, y);
      const uint32_t alpha = (pixel >> 24) * static_cast<uint32_t>(percent) / 100;
      canvas.Set(x, y, (alpha << 24) | (pixel & 0xFFFFFFu));
    }
  }
}

// The '|'-separated entries of a parameter, empty ones left out.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> entries;
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = std::min(text.find('|', begin), text.size());
    if (end > begin) {
      entries.push_back(text.substr(begin, end - begin));
    }
    begin = end + 1;
  }
  return entries;
}

// An entry "left,top,right,bottom:rest" (inclusive box in canvas pixels).
struct BoxEntry {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::string rest;
};

bool ParseBoxEntry(const std::string& entry, BoxEntry& out) {
  const size_t colon = entry.find(':');
  if (colon == std::string::npos ||
      std::sscanf(entry.substr(0, colon).c_str(), "%d,%d,%d,%d", &out.left, &out.top, &out.right,
                  &out.bottom) != 4 ||
      out.right < out.left || out.bottom < out.top) {
    return false;
  }
  out.rest = entry.substr(colon + 1);
  return true;
}

// The largest size from px down that fits the text on one line inside the box.
int32_t FittedSize(const std::string& text, int32_t px, const BoxEntry& box,
                   ContentContext& context) {
  const int32_t w = box.right - box.left + 1;
  const int32_t h = box.bottom - box.top + 1;
  while (px > 7 && (context.Text.Width(text, kTitleFont, px) > w || px * 6 / 5 > h)) {
    --px;
  }
  return px;
}

void DrawNotes(ContentCanvas& canvas, const ContentItem& item, int32_t frame, int32_t px,
               ContentContext& context) {
  const uint32_t ink = item.ColourParam("noteink", 0xFFE9A0);
  for (const ContentBakedText& note : ContentPanelNotes(item, frame)) {
    uint32_t flags = CZanText::kNoWrap;
    flags |= note.align == '<' ? CZanText::kLeft : note.align == '>' ? CZanText::kRight : 0u;
    const BoxEntry box{note.left, note.top, note.right, note.bottom, note.text};
    const int32_t size = FittedSize(note.text, item.IntParam("notepx", px), box, context);
    context.Text.Draw(canvas, note.text, kTitleFont, size, ink, box.left, box.top, box.right,
                      box.bottom, flags);
  }
}

void DrawParagraphs(ContentCanvas& canvas, const ContentItem& item, ContentContext& context) {
  for (const ContentBakedText& para : ContentPanelParagraphs(item)) {
    int32_t px = item.IntParam("parapx", 18);
    while (px > 8 && !context.Text.Fits(para.text, kMenuFont, px, para.left, para.top, para.right,
                                        para.bottom)) {
      --px;
    }
    context.Text.Draw(canvas, para.text, kMenuFont, px, item.ColourParam("paraink", 0xFFFFFF),
                      para.left, para.top, para.right, para.bottom, CZanText::kTop);
  }
}

// Sunk wells of their own colour, "insets=25,110,465,378:0xF2E8D0": a light ground for texts
// the screens write in dark ink, or a dark one that sets a row apart; a second colour
// ("...:0x0A1630:0x2790FD") rims the well in place of its own darker shade.
void DrawInsets(ContentCanvas& canvas, const ContentItem& item) {
  for (const std::string& entry : Entries(item.Param("insets"))) {
    BoxEntry box;
    if (!ParseBoxEntry(entry, box)) {
      continue;
    }
    char* next = nullptr;
    const uint32_t face =
        0xFF000000u | static_cast<uint32_t>(std::strtoul(box.rest.c_str(), &next, 16));
    const uint32_t rim =
        *next == ':' ? 0xFF000000u | static_cast<uint32_t>(std::strtoul(next + 1, nullptr, 16))
                     : ContentDarken(face, 0.6f);
    const auto l = static_cast<float>(box.left), t = static_cast<float>(box.top);
    const auto r = static_cast<float>(box.right + 1), b = static_cast<float>(box.bottom + 1);
    canvas.FillRoundRect(l, t, r, b, 8, rim);
    canvas.FillRoundRect(l + 2, t + 2, r - 2, b - 2, 6, face);
  }
}

ContentCanvas PanelFace(const ContentItem& item, int32_t frame, int32_t w, int32_t h,
                        ContentContext& context) {
  const uint32_t face = 0xFF000000u | FrameColour(item, frame, 0x24406A);
  if (ZanAsciiEqualNoCase(item.Param("flat"), "true")) {
    return ContentCanvas(w, h, face);
  }
  ContentCanvas canvas(w, h);
  const float r = static_cast<float>(std::min({w, h, 60}) / 4);
  canvas.Panel(0, 0, static_cast<float>(w), static_cast<float>(h), r, face);
  // Belts and doors: slats every so many pixels across the face.
  const int32_t stripes = item.IntParam("stripes", 0);
  for (int32_t x = stripes; stripes > 0 && x < w - 6; x += stripes) {
    canvas.FillRect(x, 8, x + 1, h - 9, ContentDarken(face, 0.35f));
    canvas.FillRect(x + 2, 8, x + 2, h - 9, ContentLighten(face, 0.2f));
  }
  const std::string title = item.Param("title");
  const int32_t px = item.IntParam("px", std::clamp(h / 6, 10, 30));
  if (!title.empty()) {
    context.Text.Draw(canvas, title, kTitleFont, px, item.ColourParam("ink", 0xFFE9A0), 8, 6,
                      w - 9, 6 + px * 3 / 2);
  }
  DrawLabels(canvas, item, px, context);
  const std::string text = FrameText(item, frame);
  if (!text.empty()) {
    context.Text.Draw(canvas, text, kMenuFont, std::max(px, 12), item.ColourParam("ink", 0xFFFFFF),
                      8, title.empty() ? 4 : px * 2, w - 9, h - 5, 0);
  }
  return canvas;
}

// A panel; "body=left,top,right,bottom" draws it only there, the rest of the picture left
// clear, for a panel that must stand off its anchor (the picture's centre) to hold the buttons
// a screen places around that anchor.
ContentCanvas Panel(const ContentItem& item, int32_t frame, ContentContext& context) {
  const int32_t w = ContentFrameWidth(item, frame, 200);
  const int32_t h = ContentFrameHeight(item, frame, 100);
  BoxEntry body{0, 0, w - 1, h - 1, ""};
  ParseBoxEntry(item.Param("body") + ":", body);
  ContentCanvas canvas(w, h);
  canvas.Draw(
      PanelFace(item, frame, body.right - body.left + 1, body.bottom - body.top + 1, context),
      body.left, body.top);
  DrawInsets(canvas, item);
  DrawNotes(canvas, item, frame, item.IntParam("px", std::clamp(h / 6, 10, 30)), context);
  DrawParagraphs(canvas, item, context);
  CutWindow(canvas, item, frame);
  ApplyOpacity(canvas, item, frame);
  return canvas;
}

// Number glyphs: 0..9 the digits, 10 the suffix, 11 the separator, 12 the prefix, 13 a colon,
// 15 the bonus prefix. One height for the whole set.
ContentCanvas Digits(const ContentItem& item, int32_t frame, ContentContext& context) {
  static const char* kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::string glyph;
  if (frame >= 0 && frame <= 9) glyph = kDigits[frame];
  if (frame == 10) glyph = item.Param("suffix", "%");
  if (frame == 11) glyph = ",";
  if (frame == 12) glyph = item.Param("prefix", "$");
  if (frame == 13) glyph = ":";
  if (frame == 15) glyph = "+$";
  const int32_t px = item.IntParam("px", 22);
  const int32_t h = px * 5 / 4;
  const int32_t w = std::max(context.Text.Width(glyph, kTitleFont, px) + 3, px / 3);
  ContentCanvas canvas(w, h);
  const uint32_t ink = FrameColour(item, frame, 0xFFFFFF);
  // Placed by the font's line box, not by its own ink, so every glyph of the set stands on one
  // baseline: a separator sits low like a comma, a colon between the digits' top and bottom.
  const uint32_t flags = CZanText::kNoWrap | CZanText::kLineBoxes;
  // A dark outline under the glyph keeps it readable on any backdrop.
  for (int d = 0; d < 4; ++d) {
    context.Text.Draw(canvas, glyph, kTitleFont, px, 0x101018, (d & 1) * 2, (d >> 1) * 2,
                      w - 1 - (1 - (d & 1)) * 2, h - 1 - (1 - (d >> 1)) * 2, flags);
  }
  context.Text.Draw(canvas, glyph, kTitleFont, px, ink, 1, 1, w - 2, h - 2, flags);
  return canvas;
}

// The sky of a backdrop: a gradient in the tint, a few faint moons and the stars.
ContentCanvas Sky(int32_t w, int32_t h, uint32_t tint, uint32_t seed) {
  ContentCanvas canvas(w, h);
  canvas.Gradient(0, 0, w - 1, h - 1, 0xFF000000u | ContentDarken(0xFF000000u | tint, 0.6f),
                  0xFF000000u | tint);
  ZanSeedRand(seed);
  for (int i = 0; i < 5; ++i) {
    const float x = static_cast<float>(ZanRand() % w);
    const float y = static_cast<float>(ZanRand() % h);
    const float r = static_cast<float>(80 + ZanRand() % 160);
    canvas.FillDisc(x, y, r, ContentArgb(0x18, ContentLighten(0xFF000000u | tint, 0.5f)));
  }
  canvas.Stars(seed, w * h / 900, tint);
  return canvas;
}

// A work-area picture may be cut from the sky of the back frame it sits in ("in=1424x800",
// "at=200,12", the work area's corner in the frame), so that its moons and stars run on across
// the work area's edges on a wide screen.
ContentCanvas Backdrop(const ContentItem& item, int32_t frame, ContentContext& context) {
  const int32_t w = ContentFrameWidth(item, frame, 1024);
  const int32_t h = ContentFrameHeight(item, frame, 768);
  // Destination backdrops take their tint by the destination's number.
  static const uint32_t kDestTints[7] = {0x303848, 0x602818, 0x584020, 0x504830,
                                         0x183068, 0x403858, 0x280838};
  const int32_t dest = item.IntParam("dest", 0);
  const uint32_t tint =
      dest >= 1 && dest <= 7 ? kDestTints[dest - 1] : item.ColourParam("tint", 0x203060);
  const auto seed = static_cast<uint32_t>(item.IntParam("seed", 1) + dest);
  int32_t frameW = 0;
  int32_t frameH = 0;
  int32_t atX = 0;
  int32_t atY = 0;
  ContentCanvas canvas(w, h);
  if (ContentParseSize(item.Param("in"), frameW, frameH) &&
      std::sscanf(item.Param("at").c_str(), "%d,%d", &atX, &atY) == 2) {
    canvas.Draw(Sky(frameW, frameH, tint, seed), -atX, -atY);
  } else {
    canvas.Draw(Sky(w, h, tint, seed), 0, 0);
  }
  // A pale plate where the program prints a line of its own in a fixed dark ink ("plate=x0,y0,
  // x1,y1"): the title's version line is dark orange, which the night sky would swallow.
  float px0 = 0;
  float py0 = 0;
  float px1 = 0;
  float py1 = 0;
  if (std::sscanf(item.Param("plate").c_str(), "%f,%f,%f,%f", &px0, &py0, &px1, &py1) == 4) {
    const uint32_t plate = 0xFF000000u | item.ColourParam("platecolour", 0xC8D4E8);
    canvas.FillRoundRect(px0, py0, px1, py1, 6, ContentDarken(plate, 0.45f));
    canvas.FillRoundRect(px0 + 1, py0 + 1, px1 - 1, py1 - 1, 5, plate);
  }
  const std::string title = item.Param("title");
  if (!title.empty()) {
    const int32_t px = item.IntParam("px", 40);
    context.Text.Draw(canvas, title, kTitleFont, px, item.ColourParam("ink", 0xFFFFFF), 0,
                      item.IntParam("titley", 20), w - 1, item.IntParam("titley", 20) + px * 2);
  }
  return canvas;
}

std::vector<ContentCanvas::Point> StarPoints(float cx, float cy, float outer, float inner,
                                             int points, float turn) {
  std::vector<ContentCanvas::Point> star;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float a = -kPi / 2 + turn + static_cast<float>(i) * kPi / static_cast<float>(points);
    star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return star;
}

// What a symbol's drawing needs: its canvas, centre, radius, colour and the frame's phase (0..1
// over the set's frames).
struct GlyphPen {
  ContentCanvas& canvas;
  const ContentItem& item;
  float cx, cy, r;
  uint32_t colour;
  float phase;
};

void DrawStar(const GlyphPen& g) {
  const float pulse = 0.75f + 0.25f * std::sin(g.phase * 2 * kPi);
  g.canvas.FillDisc(g.cx, g.cy, g.r * pulse, ContentArgb(0x40, g.colour));
  g.canvas.FillPolygon(StarPoints(g.cx, g.cy, g.r * pulse, g.r * 0.4f * pulse, 5, g.phase * kPi),
                       g.colour);
}

void DrawGear(const GlyphPen& g) {
  g.canvas.FillPolygon(StarPoints(g.cx, g.cy, g.r, g.r * 0.75f, 10, g.phase * kPi / 5), g.colour);
  g.canvas.FillRing(g.cx, g.cy, g.r * 0.45f, g.r * 0.3f, ContentDarken(g.colour, 0.4f));
}

// A coin turning about its upright axis.
void DrawCoin(const GlyphPen& g) {
  const float squash = std::max(0.15f, std::fabs(std::cos(g.phase * kPi)));
  g.canvas.FillPolygon(StarPoints(g.cx, g.cy, g.r, g.r, 24, 0), ContentDarken(g.colour, 0.3f));
  std::vector<ContentCanvas::Point> face;
  for (int i = 0; i < 32; ++i) {
    const float a = static_cast<float>(i) * kPi / 16;
    face.push_back({g.cx + g.r * 0.85f * squash * std::cos(a), g.cy + g.r * 0.85f * std::sin(a)});
  }
  g.canvas.FillPolygon(face, g.colour);
}

// Keypad directions: 8 up, 2 down, 4 left, 6 right, the rest diagonal; the arrow bobs. The
// arrow is drawn pointing up and turned clockwise by the direction's angle from up.
void DrawArrow(const GlyphPen& g) {
  static const float kAngles[10] = {0, 225, 180, 135, 270, 0, 90, 315, 0, 45};
  const float a = kAngles[std::clamp(g.item.IntParam("dir", 8), 0, 9)] * kPi / 180.0f;
  const float bob = g.r * 0.15f * std::sin(g.phase * 2 * kPi);
  auto at = [&](float fx, float fy) {
    const float x = fx * g.r, y = fy * g.r + bob;
    return ContentCanvas::Point{g.cx + x * std::cos(a) - y * std::sin(a),
                                g.cy + x * std::sin(a) + y * std::cos(a)};
  };
  g.canvas.FillPolygon({at(0, -0.95f), at(0.7f, -0.1f), at(0.25f, -0.1f), at(0.25f, 0.8f),
                        at(-0.25f, 0.8f), at(-0.25f, -0.1f), at(-0.7f, -0.1f)}, g.colour);
}

void DrawRing(const GlyphPen& g) { g.canvas.FillRing(g.cx, g.cy, g.r, g.r * 0.7f, g.colour); }

void DrawSquare(const GlyphPen& g) {
  const auto w = static_cast<float>(g.canvas.Width());
  const auto h = static_cast<float>(g.canvas.Height());
  g.canvas.FillRoundRect(1, 1, w - 1, h - 1, 4, ContentArgb(0xA0, g.colour));
  g.canvas.FillRoundRect(4, 4, w - 4, h - 4, 3, ContentArgb(0xFF, ContentLighten(g.colour, 0.5f)));
}

// A flame blowing to the left from the right edge, its length flickering.
void DrawFlame(const GlyphPen& g) {
  const auto w = static_cast<float>(g.canvas.Width());
  const auto h = static_cast<float>(g.canvas.Height());
  const float fw = w * (0.7f + 0.3f * std::sin(g.phase * 2 * kPi + 1.0f));
  g.canvas.FillPolygon({{w, g.cy - h * 0.4f}, {w - fw, g.cy}, {w, g.cy + h * 0.4f}}, g.colour);
  g.canvas.FillPolygon({{w, g.cy - h * 0.2f}, {w - fw * 0.6f, g.cy}, {w, g.cy + h * 0.2f}},
                       0xFFFFF4C0u);
}

// A freighter seen from the side, nose to the right, with a window row and an engine glow.
void DrawShip(const GlyphPen& g) {
  const auto w = static_cast<float>(g.canvas.Width());
  const auto h = static_cast<float>(g.canvas.Height());
  g.canvas.FillPolygon({{w * 0.12f, h * 0.2f}, {w * 0.7f, h * 0.15f}, {w * 0.98f, h * 0.5f},
                        {w * 0.7f, h * 0.85f}, {w * 0.12f, h * 0.8f}}, g.colour);
  g.canvas.FillPolygon({{w * 0.12f, h * 0.5f},
                        {w * 0.7f, h * 0.5f},
                        {w * 0.98f, h * 0.5f},
                        {w * 0.7f, h * 0.85f},
                        {w * 0.12f, h * 0.8f}},
                       ContentDarken(g.colour, 0.3f));
  for (int i = 0; i < 5; ++i) {
    g.canvas.FillDisc(w * (0.25f + 0.1f * static_cast<float>(i)), h * 0.38f, h * 0.05f,
                      0xFF80E0FFu);
  }
  g.canvas.FillPolygon({{w * 0.12f, h * 0.35f}, {0, h * 0.5f}, {w * 0.12f, h * 0.65f}},
                       0xFFFFA030u);
}

void DrawDisc(const GlyphPen& g) {
  g.canvas.FillDisc(g.cx, g.cy, g.r, ContentArgb(0x50, g.colour));
  g.canvas.FillDisc(g.cx, g.cy, g.r * (0.55f + 0.2f * std::sin(g.phase * 2 * kPi)), g.colour);
}

// The symbol's colour: the frame's colour.
uint32_t GlyphColour(const ContentItem& item, int32_t frame) {
  return 0xFF000000u | FrameColour(item, frame, 0xFFD040);
}

// Small symbols: a shape in a colour, its frames turning, pulsing or pointing by the frame.
ContentCanvas Glyph(const ContentItem& item, int32_t frame, ContentContext& context) {
  static const std::pair<std::string_view, void (*)(const GlyphPen&)> kShapes[] = {
      {"star", DrawStar}, {"gear", DrawGear},     {"coin", DrawCoin},   {"arrow", DrawArrow},
      {"ring", DrawRing}, {"square", DrawSquare}, {"flame", DrawFlame}, {"disc", DrawDisc},
      {"ship", DrawShip}};
  const int32_t w = ContentFrameWidth(item, frame, 48);
  const int32_t h = ContentFrameHeight(item, frame, w);
  ContentCanvas canvas(w, h);
  const int32_t count = std::max(static_cast<int32_t>(item.Frames.size()), 1);
  const GlyphPen pen{canvas,
                     item,
                     static_cast<float>(w) / 2,
                     static_cast<float>(h) / 2,
                     static_cast<float>(std::min(w, h)) / 2 - 1,
                     GlyphColour(item, frame),
                     static_cast<float>(FrameIndex(item, frame)) / static_cast<float>(count)};
  const std::string shape = item.Param("shape", "disc");
  const auto found = std::find_if(std::begin(kShapes), std::end(kShapes),
                                  [&](const auto& entry) { return entry.first == shape; });
  (found != std::end(kShapes) ? found->second : DrawDisc)(pen);
  const std::string text = FrameText(item, frame);
  if (!text.empty()) {
    context.Text.Draw(canvas, text, kTitleFont, item.IntParam("px", h / 3), 0x101010, 0, 0, w - 1,
                      h - 1);
  }
  return canvas;
}

// A bar filled to the frame's share of the last frame (slider ranges, timer pies drawn flat).
ContentCanvas Meter(const ContentItem& item, int32_t frame, ContentContext&) {
  const int32_t w = ContentFrameWidth(item, frame, 280);
  const int32_t h = ContentFrameHeight(item, frame, 30);
  const int32_t last = item.Frames.empty() ? 1 : std::max(item.Frames.back(), 1);
  ContentCanvas canvas(w, h);
  const uint32_t colour = 0xFF000000u | FrameColour(item, frame, 0x40C060);
  if (ZanAsciiEqualNoCase(item.Param("shape"), "pie")) {
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    const float r = static_cast<float>(std::min(w, h)) / 2 - 2;
    canvas.FillDisc(cx, cy, r, 0x60000000u);
    std::vector<ContentCanvas::Point> pie = {{cx, cy}};
    const float share = static_cast<float>(frame) / static_cast<float>(last);
    for (int i = 0; i <= 48; ++i) {
      const float a = -kPi / 2 + 2 * kPi * share * static_cast<float>(i) / 48;
      pie.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    canvas.FillPolygon(pie, ContentArgb(0xC0, colour));
    return canvas;
  }
  canvas.FillRoundRect(0, static_cast<float>(h) * 0.3f, static_cast<float>(w),
                       static_cast<float>(h) * 0.7f, static_cast<float>(h) * 0.2f, 0xFF202838u);
  const float fill =
      static_cast<float>(w - 4) * static_cast<float>(frame) / static_cast<float>(last);
  if (fill > 0) {
    canvas.FillRoundRect(2, static_cast<float>(h) * 0.3f + 2, 2 + fill,
                         static_cast<float>(h) * 0.7f - 2, static_cast<float>(h) * 0.15f, colour);
  }
  return canvas;
}

// A bar whose shine moves along it from frame to frame (timer bars).
ContentCanvas Strip(const ContentItem& item, int32_t frame, ContentContext&) {
  const int32_t w = ContentFrameWidth(item, frame, 148);
  const int32_t h = ContentFrameHeight(item, frame, 16);
  const uint32_t colour = 0xFF000000u | FrameColour(item, frame, 0x40C040);
  ContentCanvas canvas(w, h);
  canvas.Gradient(0, 0, w - 1, h - 1, ContentLighten(colour, 0.3f), ContentDarken(colour, 0.3f));
  const int32_t count = std::max(static_cast<int32_t>(item.Frames.size()), 1);
  const int32_t x = FrameIndex(item, frame) * w / count;
  canvas.FillRect(x, 0, x + w / 8, h - 1, 0x50FFFFFFu);
  ApplyOpacity(canvas, item, frame);
  return canvas;
}

// Static noise of the monitor, a new pattern each frame.
ContentCanvas Noise(const ContentItem& item, int32_t frame, ContentContext&) {
  const int32_t w = ContentFrameWidth(item, frame, 210);
  const int32_t h = ContentFrameHeight(item, frame, 144);
  ContentCanvas canvas(w, h);
  ZanSeedRand(static_cast<uint32_t>(frame * 977 + 13));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t v = static_cast<uint32_t>(ZanRand() % 200);
      canvas.Set(x, y, 0xFF000000u | (v << 16) | (v << 8) | v);
    }
  }
  return canvas;
}

// Page dots: the frame's dot lit among count.
ContentCanvas Dots(const ContentItem& item, int32_t frame, ContentContext&) {
  const int32_t count = std::max(item.IntParam("count", 1), 1);
  ContentCanvas canvas(count * 20, 16);
  for (int32_t i = 0; i < count; ++i) {
    canvas.FillDisc(static_cast<float>(i * 20 + 10), 8, 6,
                    i + 1 == frame ? 0xFFFFE060u : 0xFF506070u);
  }
  return canvas;
}

// A planet map: bands of the colour, wrapping left to right.
// A planet's banded colour at a height (rows of a flat map, or arc along a sphere's meridian).
uint32_t PlanetBand(uint32_t base, float along, int32_t planet) {
  const float band = std::sin(along * 0.2f + static_cast<float>(planet)) * 0.25f;
  return band > 0 ? ContentLighten(base, band) : ContentDarken(base, -band);
}

// The colour lit by a light from the upper left: diffuse shade toward a dark night side, and a
// soft glint where the light reflects toward the eye.
uint32_t LitColour(uint32_t colour, float nx, float ny, float nz) {
  constexpr float kLx = -0.48f, kLy = -0.52f, kLz = 0.71f;
  const float diffuse = std::max(0.0f, nx * kLx + ny * kLy + nz * kLz);
  const float shade = 0.18f + 0.9f * diffuse;
  // The half vector between the light and the eye (0, 0, 1).
  const float hx = kLx, hy = kLy, hz = kLz + 1.0f;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const float glint = 0.3f * std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 40.0f);
  const auto channel = [&](int shift) {
    const float c = static_cast<float>((colour >> shift) & 0xFF) * shade + 255.0f * glint;
    return static_cast<uint32_t>(std::clamp(c, 0.0f, 255.0f)) << shift;
  };
  return (colour & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// A flat banded map ("round=false", for the spheres the game renders and the small pictures), or
// a lit sphere: bands along the latitudes, closer toward the poles, shaded from the upper left.
ContentCanvas Planet(const ContentItem& item, int32_t frame, ContentContext&) {
  const int32_t w = ContentFrameWidth(item, frame, 256);
  const int32_t h = ContentFrameHeight(item, frame, 128);
  static const uint32_t kColours[7] = {0xA0A0A0, 0xC05030, 0xD0A070, 0xE0C080,
                                       0x4060E0, 0xB0A090, 0x402060};
  // A set of one planet (planet=N) shows it unlocked in frame 1 and greyed in frame 2.
  const int32_t planet = item.IntParam("planet", frame);
  uint32_t base = 0xFF000000u | kColours[std::clamp(planet - 1, 0, 6)];
  if (item.IntParam("planet", 0) != 0 && frame == 2) {
    base = ContentDarken(ContentMix(base, 0xFF808080u, 0.7f), 0.4f);
  }
  if (!ZanAsciiEqualNoCase(item.Param("round"), "true")) {
    ContentCanvas map(w, h, base);
    for (int32_t y = 0; y < h; ++y) {
      map.FillRect(0, y, w - 1, y, PlanetBand(base, static_cast<float>(y), planet));
    }
    return map;
  }
  ContentCanvas canvas(w, h);
  const float cx = static_cast<float>(w) / 2;
  const float cy = static_cast<float>(h) / 2;
  const float r = std::min(cx, cy) - 2;
  canvas.FillDisc(cx, cy, r, 0xFFFFFFFFu);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t alpha = canvas.At(x, y) >> 24;
      if (alpha == 0) {
        continue;
      }
      // The edge pixels the disc covers only in part take the normal at the rim.
      float nx = (static_cast<float>(x) + 0.5f - cx) / r;
      float ny = (static_cast<float>(y) + 0.5f - cy) / r;
      const float d = std::sqrt(nx * nx + ny * ny);
      if (d > 1.0f) {
        nx /= d;
        ny /= d;
      }
      const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
      // Broader bands than on a map, so a sphere shows a few belts rather than stripes.
      const float along = std::asin(std::clamp(ny, -1.0f, 1.0f)) * r * 0.6f;
      const uint32_t lit = LitColour(PlanetBand(base, along, planet), nx, ny, nz);
      canvas.Set(x, y, (alpha << 24) | (lit & 0xFFFFFFu));
    }
  }
  return canvas;
}

// Words on a transparent picture with a dark rim, in the frame's colour.
ContentCanvas Label(const ContentItem& item, int32_t frame, ContentContext& context) {
  const int32_t w = ContentFrameWidth(item, frame, 200);
  const int32_t h = ContentFrameHeight(item, frame, 40);
  ContentCanvas canvas(w, h);
  const int32_t px = item.IntParam("px", h / 2);
  const std::string text = FrameText(item, frame);
  for (int d = 0; d < 4; ++d) {
    context.Text.Draw(canvas, text, kTitleFont, px, 0x000000, (d & 1) * 4, (d >> 1) * 4,
                      w - 1 - (1 - (d & 1)) * 4, h - 1 - (1 - (d >> 1)) * 4);
  }
  context.Text.Draw(canvas, text, kTitleFont, px, FrameColour(item, frame, 0xFFFFFF), 2, 2,
                    w - 3, h - 3);
  return canvas;
}

struct NamedRecipe {
  std::string_view name;
  ContentArtRecipe recipe;
};

constexpr NamedRecipe kRecipes[] = {
    {"piece", Piece},     {"blockers", Blockers}, {"button", Button}, {"checkbox", Checkbox},
    {"panel", Panel},     {"digits", Digits},     {"backdrop", Backdrop}, {"glyph", Glyph},
    {"meter", Meter},     {"strip", Strip},       {"noise", Noise},   {"dots", Dots},
    {"planet", Planet},   {"label", Label},
};

}  // namespace

std::vector<ContentBakedText> ContentPanelNotes(const ContentItem& item, int32_t frame) {
  std::vector<ContentBakedText> notes;
  std::vector<int32_t> frames;
  const std::string only = item.Param("noteframes");
  if (!only.empty() && ContentParseFrames(only, frames) &&
      std::find(frames.begin(), frames.end(), frame) == frames.end()) {
    return notes;
  }
  for (const std::string& entry : Entries(item.Param("notes"))) {
    BoxEntry box;
    if (!ParseBoxEntry(entry, box) || box.rest.empty()) {
      continue;
    }
    ContentBakedText note{box.left, box.top, box.right, box.bottom, box.rest, 0};
    if (note.text[0] == '<' || note.text[0] == '>') {
      note.align = note.text[0];
      note.text.erase(0, 1);
    }
    notes.push_back(std::move(note));
  }
  return notes;
}

std::vector<ContentBakedText> ContentPanelParagraphs(const ContentItem& item) {
  std::vector<ContentBakedText> paras;
  for (const std::string& entry : Entries(item.Param("paras"))) {
    BoxEntry box;
    if (ParseBoxEntry(entry, box) && !box.rest.empty()) {
      paras.push_back({box.left, box.top, box.right, box.bottom, box.rest, 0});
    }
  }
  return paras;
}


uint32_t ContentPieceColour(const std::string& name) {
  static const std::pair<std::string_view, uint32_t> kColours[] = {
      {"BLUE", 0x008FF5},   {"YELLOW", 0xFFC205}, {"PINK", 0xEC69C0},   {"RED", 0xAC0206},
      {"PURPLE", 0x5200C3}, {"GREEN", 0x018905},  {"SINGLE", 0xF4F4F4}, {"SPECIAL", 0xD4A017},
  };
  for (const auto& [colourName, rgb] : kColours) {
    if (ZanAsciiEqualNoCase(colourName, name)) {
      return rgb;
    }
  }
  return 0x909090;
}

ContentArtRecipe ContentFindArtRecipe(const std::string& name) {
  for (const NamedRecipe& r : kRecipes) {
    if (r.name == name) {
      return r.recipe;
    }
  }
  return nullptr;
}
