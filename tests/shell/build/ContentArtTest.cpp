#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "ContentPackFixture.h"
#include "contentgen/ContentArt.h"
#include "support/TestNames.h"

namespace {

// A box in a picture's pixels, edges included.
struct Box {
  int32_t left, top, right, bottom;
};

// Frames of the generated pictures, drawn by their recipes as the build draws them.
class ContentArt {
public:
  ContentArt() {
    std::string error;
    EXPECT_TRUE(m_Manifest.Load(ContentPack::SourcePath("content/manifest.znf"), &error)) << error;
    m_Context.sMainDir = ContentPack::SourcePath("content/main");
    m_Context.sSrcDir = ContentPack::SourcePath("content/src");
    EXPECT_TRUE(m_Context.Text.Init(m_Context.sMainDir + "/info/game.znf", &error)) << error;
  }

  const ContentItem* Item(const std::string& name) const { return m_Manifest.Find("set", name); }

  ContentCanvas Draw(const ContentItem& item, int32_t frame) {
    const ContentArtRecipe recipe = ContentFindArtRecipe(item.sRecipe);
    EXPECT_NE(recipe, nullptr) << item.sName;
    return recipe != nullptr ? recipe(item, frame, m_Context) : ContentCanvas(1, 1);
  }

private:
  ContentManifest m_Manifest;
  ContentContext m_Context;
};

// The rows with ink (alpha above half) of a glyph: first and last, -1 without ink.
std::pair<int32_t, int32_t> InkRows(const ContentCanvas& canvas) {
  int32_t first = -1, last = -1;
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      if ((canvas.At(x, y) >> 24) > 0x80) {
        first = first < 0 ? y : first;
        last = y;
      }
    }
  }
  return {first, last};
}

double Luminance(uint32_t rgb) {
  const auto channel = [](uint32_t v) {
    const double c = static_cast<double>(v & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

// The prefix glyph (frame 12) of a number is the currency symbol only where the number is shown
// as money; the ship-full percentage shows it too, so there it must draw nothing.
TEST(ContentArtTest, ThePrefixGlyphIsCurrencyOnlyOnMoney) {
  ContentArt art;
  const struct {
    const char* set;
    bool money;
  } kSets[] = {{"GAME_NUMBERS_SHIPFULL", false}, {"GAME_NUMBERS_GOAL", true},
               {"GAME_NUMBERS_CURRENT", true},   {"GAME_NUMBERS_PERFECTION", true},
               {"GAME_NUMBERS_CARGO_BLUE", true}};
  for (const auto& [set, money] : kSets) {
    const ContentItem* item = art.Item(set);
    ASSERT_NE(item, nullptr) << set;
    EXPECT_EQ(InkRows(art.Draw(*item, 12)).first >= 0, money) << set;
  }
}

// The thousands separator hangs from the digits' baseline like a comma, not at their top like
// an apostrophe: its ink ends at or below the digits' last row and starts below their middle.
TEST(ContentArtTest, TheSeparatorSitsOnTheDigitsBaseline) {
  ContentArt art;
  for (const char* set :
       {"GAME_NUMBERS_SCORE", "GAME_NUMBERS_PERFECTION", "GAME_NUMBERS_TWEENTOKENS"}) {
    const ContentItem* item = art.Item(set);
    ASSERT_NE(item, nullptr) << set;
    const auto digit = InkRows(art.Draw(*item, 0));
    const auto comma = InkRows(art.Draw(*item, 11));
    ASSERT_TRUE(digit.first >= 0 && comma.first >= 0) << set;
    EXPECT_GE(comma.second, digit.second) << set;
    EXPECT_GT(comma.first, (digit.first + digit.second) / 2) << set;
  }
}

// Each arrow's ink leans toward its point: its centre of ink lies off the picture's centre in
// the direction its keypad number names.
TEST(ContentArtTest, TipArrowsPointWhereTheirDirectionSays) {
  ContentArt art;
  const struct {
    int dir, dx, dy;
  } kDirs[] = {{8, 0, -1}, {2, 0, 1}, {4, -1, 0}, {6, 1, 0},
               {9, 1, -1}, {3, 1, 1}, {1, -1, 1}, {7, -1, -1}};
  for (const auto& [dir, dx, dy] : kDirs) {
    const std::string name = "GAME_TIPS_ARROWS_DIR" + std::to_string(dir);
    const ContentItem* item = art.Item(name);
    ASSERT_NE(item, nullptr) << name;
    const ContentCanvas arrow = art.Draw(*item, item->Frames.front());
    double sx = 0, sy = 0, mass = 0;
    for (int32_t y = 0; y < arrow.Height(); ++y) {
      for (int32_t x = 0; x < arrow.Width(); ++x) {
        const double a = arrow.At(x, y) >> 24;
        sx += a * x;
        sy += a * y;
        mass += a;
      }
    }
    ASSERT_GT(mass, 0) << name;
    const double cx = sx / mass - (arrow.Width() - 1) / 2.0;
    const double cy = sy / mass - (arrow.Height() - 1) / 2.0;
    const auto side = [](double v) { return v > 0.5 ? 1 : v < -0.5 ? -1 : 0; };
    EXPECT_EQ(side(cx), dx) << name << " leans " << cx << "," << cy;
    EXPECT_EQ(side(cy), dy) << name << " leans " << cx << "," << cy;
  }
}

// A destination drawn as a sphere: nothing of it falls outside its disc (no gloss hanging off
// the rim onto the sky), and it is lit from the upper left, its lower right in shade.
TEST(ContentArtTest, ARoundPlanetIsALitDiscAndNothingBeyond) {
  ContentArt art;
  for (const char* set : {"PATCH_DESTINATIONS_MOON", "PATCH_DESTINATIONS_NEPTUNE",
                          "GAME_LAYOUT_ITEMS_TWEEN_TABLET_PATCH_DESTS",
                          "GAME_LAYOUT_ITEMS_TWEEN_PROGRESS_DESTINATIONS_MARS"}) {
    const ContentItem* item = art.Item(set);
    ASSERT_NE(item, nullptr) << set;
    const ContentCanvas planet = art.Draw(*item, item->Frames.front());
    const double cx = planet.Width() / 2.0, cy = planet.Height() / 2.0;
    const double r = std::min(cx, cy) - 2;
    int32_t beyond = 0;
    double lit = 0, shaded = 0;
    for (int32_t y = 0; y < planet.Height(); ++y) {
      for (int32_t x = 0; x < planet.Width(); ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const uint32_t pixel = planet.At(x, y);
        if (std::hypot(dx, dy) > r + 1) {
          beyond += (pixel >> 24) != 0 ? 1 : 0;
        } else if (std::hypot(dx, dy) < r * 0.8 && std::abs(dx + dy) > r * 0.4) {
          (dx + dy < 0 ? lit : shaded) += Luminance(pixel & 0xFFFFFF);
        }
      }
    }
    EXPECT_EQ(beyond, 0) << set << ": pixels drawn off the disc";
    EXPECT_GT(lit, shaded * 2) << set << ": the upper left is not lit above the lower right";
  }
}

// The title's drifting cargo reads as cargo: each of the six is a piece of whole cells with a
// gap in its outline (not a plain tile), no larger than three cells a side, in a colour of its
// own.
TEST(ContentArtTest, TheTitlesDriftingCargoIsPiecesOfCells) {
  constexpr int32_t kCell = 26;
  ContentArt art;
  std::vector<uint32_t> colours;
  for (int32_t n = 1; n <= 6; ++n) {
    char set[32];
    std::snprintf(set, sizeof set, "TITLE_PIECES_PIECE%02i", n);
    const ContentItem* item = art.Item(set);
    ASSERT_NE(item, nullptr) << set;
    const ContentCanvas piece = art.Draw(*item, item->Frames.front());
    EXPECT_EQ(piece.Width() % kCell, 0) << set;
    EXPECT_EQ(piece.Height() % kCell, 0) << set;
    EXPECT_LE(std::max(piece.Width(), piece.Height()), 3 * kCell) << set;
    std::vector<uint32_t> cells;  // the centre of each cell, 0 for an empty one
    for (int32_t y = kCell / 2; y < piece.Height(); y += kCell) {
      for (int32_t x = kCell / 2; x < piece.Width(); x += kCell) {
        cells.push_back((piece.At(x, y) >> 24) != 0 ? piece.At(x, y) : 0);
      }
    }
    EXPECT_GT(std::count(cells.begin(), cells.end(), 0u), 0)
        << set << ": a plain tile, not a piece";
    const auto filled = std::find_if(cells.begin(), cells.end(), [](uint32_t c) { return c != 0; });
    ASSERT_NE(filled, cells.end()) << set;
    colours.push_back(*filled);
  }
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(std::adjacent_find(colours.begin(), colours.end()), colours.end())
      << "two pieces share a colour";
}

// A value the screen prints at a fixed place over the picture, and where its label must be
// (empty for a place that must stay clear, such as the buttons' row).
struct Value {
  Box at;
  Box label;
};

struct LabelCase {
  const char* name;
  const char* set;
  int32_t frame;
  std::vector<Value> values;
};

constexpr Box kClear{0, 0, -1, -1};

std::vector<Value> RelaxRows() {
  std::vector<Value> rows;
  for (const int32_t y : {163, 218, 273, 328, 383}) {
    rows.push_back({{360, y - 10, 500, y + 10}, {20, y - 12, 359, y + 12}});
  }
  rows.push_back({{33, 430, 520, 482}, kClear});
  return rows;
}

std::vector<Value> BoardRows(bool delivery) {
  std::vector<Value> rows = {{{38, 104, 589, 126}, kClear}, {{38, 154, 589, 568}, kClear},
                             {{38, 60, 37, 59}, {30, 60, 90, 103}},
                             {{109, 60, 108, 59}, {109, 60, 381, 103}}};
  rows.push_back({{388, 60, 387, 59}, {388, 60, delivery ? 522 : 600, 103}});
  if (delivery) {
    rows.push_back({{533, 60, 532, 59}, {523, 60, 600, 103}});
  }
  return rows;
}

// The places are the screens' own: the options dialog's check boxes (hit areas widened to the
// right) and slider ranges, the tablet's award coins and numbers (in the award picture, which
// the page paints at (16, 65)), the Relax results, the high-score rows, the ships-left number
// and the timer bar.
const LabelCase kLabelCases[] = {
    {"options dialog", "GAME_DIALOGS_PANES_OPTIONS", 1,
     {{{64, 98, 92, 126}, {94, 98, 283, 126}},
      {{64, 127, 92, 155}, {94, 127, 298, 155}},
      {{64, 156, 92, 184}, {94, 156, 298, 184}},
      {{68, 210, 348, 240}, {68, 185, 348, 209}},
      {{68, 277, 348, 307}, {68, 252, 348, 276}},
      {{68, 344, 348, 374}, {68, 319, 348, 343}},
      {{0, 393, 419, 437}, kClear}}},
    {"mode choice", "DIALOGS_MODESELECT_PANES", 1,
     {{{55, 443, 315, 513}, {30, 100, 340, 440}}, {{386, 443, 646, 513}, {361, 100, 671, 440}}}},
    {"level award", "GAME_LAYOUT_ITEMS_TWEEN_TABLET_AWARD", 1,
     {{{52, 113, 112, 173}, kClear},
      {{179, 124, 279, 156}, {112, 80, 329, 123}},
      {{52, 230, 112, 290}, kClear},
      {{179, 241, 279, 273}, {112, 197, 329, 240}},
      {{52, 343, 112, 403}, kClear},
      {{179, 354, 279, 386}, {112, 310, 329, 353}}}},
    {"destination award", "GAME_LAYOUT_ITEMS_TWEEN_TABLET_PATCH", 1,
     {{{0, 0, 329, 150}, kClear}, {{52, 304, 112, 364}, kClear},
      {{179, 316, 279, 348}, {112, 270, 329, 315}}}},
    {"relax results", "GAME_LAYOUT_ITEMS_TWEEN_RELAX", 1, RelaxRows()},
    {"delivery scores", "SCORES_BOARDS_DELIVERY_LOCAL", 1, BoardRows(true)},
    {"relax scores", "SCORES_BOARDS_RELAX_LOCAL", 1, BoardRows(false)},
    {"ships left", "GAME_LAYOUT_ITEMS_COUNTER", 1, {{{56, 10, 96, 40}, {0, 0, 55, 49}}}},
    {"level timer", "GAME_LAYOUT_ITEMS_DEADLINE", 1, {{{2, 12, 150, 28}, {151, 0, 299, 39}}}},
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class ContentLabelTest : public ::testing::TestWithParam<LabelCase> {};

// The labels are what the picture shows beyond its plain panel: each value has label ink in its
// label's place, and no label ink falls on a value or a place that must stay clear.
TEST_P(ContentLabelTest, EveryValueIsNamedAndNoLabelCoversOne) {
  ContentArt art;
  const LabelCase& c = GetParam();
  const ContentItem* item = art.Item(c.set);
  ASSERT_NE(item, nullptr) << c.set;
  ContentItem plain = *item;
  plain.Params.erase("notes");
  plain.Params.erase("paras");
  const ContentCanvas labelled = art.Draw(*item, c.frame);
  const ContentCanvas bare = art.Draw(plain, c.frame);
  const auto ink = [&](const Box& b) {
    int32_t count = 0;
    for (int32_t y = std::max(b.top, 0); y <= std::min(b.bottom, labelled.Height() - 1); ++y) {
      for (int32_t x = std::max(b.left, 0); x <= std::min(b.right, labelled.Width() - 1); ++x) {
        count += labelled.At(x, y) != bare.At(x, y) ? 1 : 0;
      }
    }
    return count;
  };
  for (const Value& v : c.values) {
    EXPECT_EQ(ink(v.at), 0) << "a label covers (" << v.at.left << "," << v.at.top << ")";
    if (v.label.right >= v.label.left) {
      EXPECT_GT(ink(v.label), 20) << "nothing names the value at (" << v.at.left << ","
                                  << v.at.top << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, ContentLabelTest, ::testing::ValuesIn(kLabelCases), ZanNameFromLabel());


// Inks the screens write in over our pictures, and where: the ground there must be light or dark
// enough to read them (a contrast of 4.5 or more everywhere). The generic dialog writes its body in
// dark red; the score boards write the newest game's row in blue above the table; the title prints
// its version line in dark orange, centred in the strip under its picture (a longer version text
// reaches further to the sides).
struct InkCase {
  const char* name;
  const char* set;
  int32_t frame;
  uint32_t ink;
  Box at;
};

const InkCase kInkCases[] = {
    {"generic dialog body", "GAME_DIALOGS_PANES_GENERIC", 0, 0x72231A, {25, 120, 465, 368}},
    {"newest delivery score", "SCORES_BOARDS_DELIVERY_LOCAL", 1, 0x2790FD, {38, 104, 589, 126}},
    {"newest online delivery score",
     "SCORES_BOARDS_DELIVERY_NET",
     1,
     0x2790FD,
     {38, 104, 589, 126}},
    {"newest relax score", "SCORES_BOARDS_RELAX_LOCAL", 1, 0x2790FD, {38, 104, 590, 126}},
    {"newest online relax score", "SCORES_BOARDS_RELAX_NET", 1, 0x2790FD, {38, 104, 590, 126}},
    {"title version line", "TITLE_SCREENS", 1, 0x804A00, {446, 751, 578, 766}},
};

void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

class ContentInkTest : public ::testing::TestWithParam<InkCase> {};

TEST_P(ContentInkTest, TheGroundUnderAScreensInkReadsWithIt) {
  ContentArt art;
  const InkCase& c = GetParam();
  const ContentItem* item = art.Item(c.set);
  ASSERT_NE(item, nullptr) << c.set;
  const ContentCanvas canvas = art.Draw(*item, c.frame);
  const double ink = Luminance(c.ink);
  double worst = 100;
  for (int32_t y = c.at.top; y <= c.at.bottom; y += 2) {
    for (int32_t x = c.at.left; x <= c.at.right; x += 4) {
      const double ground = Luminance(canvas.At(x, y) & 0xFFFFFF);
      worst = std::min(worst, (std::max(ground, ink) + 0.05) / (std::min(ground, ink) + 0.05));
    }
  }
  EXPECT_GE(worst, 4.5);
}

INSTANTIATE_TEST_SUITE_P(, ContentInkTest, ::testing::ValuesIn(kInkCases), ZanNameFromLabel());

}  // namespace
