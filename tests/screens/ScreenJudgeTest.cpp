/*
 * Feeds small hand-written draw reports through DrawReport::Parse to JudgeScreen and compares the
 * findings with those expected. One table puts items on a fixed 1280x720 frame, a second adds
 * texts baked into a panel through CPanelLabels before judging, and two plain tests cover a window
 * size mismatch and malformed reports. Each test builds its own report, so no state passes between
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelLabels.h"
#include "ScreenJudge.h"
#include "contentgen/ContentManifest.h"
#include "support/TestNames.h"

namespace {

// A 1280x720 window whose shown part is all of it; the lines follow in drawing order.
constexpr const char* kHead = "frame 7 output 1280 720 shown 0 0 1280 720\n";

// One frame to judge and what should come of it. A case expects either no finding at all or
// exactly one, so its items must not trip a second rule by accident.
struct JudgeCase {
  // Also the source of the generated test's name, so keep it distinct from the other labels.
  const char* name;
  // One item a line: role, drawn rectangle, visible rectangle, then for a text or number the
  // rectangle it needs, then the name, which may hold spaces. Rectangles are left, top, right,
  // bottom. A needed rectangle of 0 0 0 0 is empty, and the judge then uses the drawn box instead.
  const char* lines;
  // A part of the one finding expected; empty for none.
  const char* finding;
};

// Several cases sit close to a limit, so changing a tolerance in the judge can flip them. The
// number ending at 1008 passes: with its margin of 4 it reaches 1012, inside the edge item's 1015.
// The one ending at 1014 reaches 1018, past 1015 plus one pixel of slack, and is found. The slider
// is 30 high, so a heading may stand up to 15 above it: the text ending at 327 is 1 away and
// labels it, the one ending at 300 is 28 away and does not.
const JudgeCase kCases[] = {
    {"a whole screen",
     "control 100 100 200 140 100 100 200 140 PLAY\n"
     "panel 300 100 700 500 300 100 700 500 PANE\n"
     "control 350 400 450 440 350 400 450 440 OK\n"
     "text 320 120 680 160 320 120 680 160 330 125 600 155 Options\n",
     ""},
    {"a control cut by the clip", "control 1099 17 1271 63 1099 17 1102 63 OPTIONS\n",
     "control 'OPTIONS' at (1099,17)-(1271,63) is cut: only (1099,17)-(1102,63) shows"},
    {"an item parked outside the window", "edge -333 510 -53 665 0 510 0 665 MONITOR\n", ""},
    {"a pixel lost to rounding", "control 0 0 100 40 1 0 100 40 A\n", ""},
    {"overlapping controls",
     "control 415 719 609 768 415 719 609 768 MAINMENU\n"
     "control 560 719 753 768 560 719 753 768 RIGHTARROW\n",
     "control 'MAINMENU' at (415,719)-(609,768) and control 'RIGHTARROW' at (560,719)-(753,768) "
     "overlap"},
    {"controls apart on either side of a veil",
     "control 100 100 200 140 100 100 200 140 PLAY\n"
     "veil 0 0 1280 720 0 0 1280 720 FADE\n"
     "control 120 110 220 150 120 110 220 150 OK\n",
     ""},
    {"a veil over the work area only",
     "veil 178 10 1102 703 178 10 1102 703 FADES\n",
     "veil 'FADES' at (178,10)-(1102,703) veils only (178,10)-(1102,703) of (0,0)-(1280,720)"},
    {"two doors shut together", "veil -175 -1 557 769 0 0 557 720 DOOR\n"
     "veil 468 -1 1200 769 468 0 1280 720 DOOR\n", ""},
    {"a veil away from the screen parts nothing",
     "control 415 719 609 768 415 719 609 768 MAINMENU\n"
     "veil 1400 0 2000 720 1280 0 1280 720 DOORS\n"
     "control 560 719 753 768 560 719 753 768 RIGHTARROW\n",
     "control 'MAINMENU' at (415,719)-(609,768) and control 'RIGHTARROW' at (560,719)-(753,768) "
     "overlap"},
    {"a glimpse of the next board at the edge", "glimpse 909 188 1365 622 909 188 1280 622 BOARD\n",
     ""},
    {"a control under a bar drawn after it",
     "control 983 41 993 52 983 41 993 52 PLAYMINIMIZE\n"
     "edge 726 9 1015 48 726 9 1015 48 DEADLINE\n",
     "control 'PLAYMINIMIZE' at (983,41)-(993,52) is covered by edge 'DEADLINE'"},
    {"a control sticking out of its panel",
     "panel 175 400 849 600 175 400 849 600 GAMEOVER\n"
     "control 129 560 341 620 129 560 341 620 RETRY\n",
     "control 'RETRY' at (129,560)-(341,620) sticks out of panel 'GAMEOVER'"},
    {"a text covered by a control",
     "text 300 200 700 240 300 200 700 240 310 205 690 235 Packed\n"
     "control 400 220 500 260 400 220 500 260 CONTINUE\n",
     "text 'Packed' at (300,200)-(700,240) is covered by control 'CONTINUE'"},
    {"a label drawn over its button",
     "control 400 220 500 260 400 220 500 260 BUTTON\n"
     "text 400 220 500 260 400 220 500 260 410 225 490 255 GO\n",
     ""},
    {"a text larger than its box", "text 178 684 1103 704 178 684 1103 704 602 683 679 706 v1\n",
     "text 'v1' at (178,684)-(1103,704) does not fit its box: it needs (602,683)-(679,706)"},
    {"a slider without a label",
     "panel 300 100 700 500 300 100 700 500 PANE\n"
     "control 375 328 645 358 375 328 645 358 SLIDERS_RANGE\n",
     "control 'SLIDERS_RANGE' at (375,328)-(645,358) has no text on its row"},
    {"a slider under its heading",
     "panel 300 100 700 500 300 100 700 500 PANE\n"
     "text 370 310 650 327 370 310 650 327 0 0 0 0 Music volume\n"
     "control 375 328 645 358 375 328 645 358 SLIDERS_RANGE\n",
     ""},
    {"a slider a row below the nearest text",
     "panel 300 100 700 500 300 100 700 500 PANE\n"
     "text 370 280 650 300 370 280 650 300 0 0 0 0 Tips\n"
     "control 375 328 645 358 375 328 645 358 SLIDERS_RANGE\n",
     "control 'SLIDERS_RANGE' at (375,328)-(645,358) has no text on its row"},
    {"a number on its edge item",
     "edge 870 66 1015 211 870 66 1015 211 SHIPPING\n"
     "number 918 120 1008 145 918 120 1008 145 918 120 1008 145 DIGITS\n",
     ""},
    {"a number running off its edge item",
     "edge 870 66 1015 211 870 66 1015 211 SHIPPING\n"
     "number 905 120 1025 145 905 120 1025 145 905 120 1025 145 DIGITS\n",
     "number 'DIGITS' at (905,120)-(1025,145) runs to the side of edge 'SHIPPING'"},
    {"a number touching its edge item's side",
     "edge 870 66 1015 211 870 66 1015 211 SHIPPING\n"
     "number 918 119 1014 146 918 119 1014 146 918 119 1014 146 DIGITS\n",
     "number 'DIGITS' at (918,119)-(1014,146) runs to the side of edge 'SHIPPING'"},
    {"a label covered by its number",
     "panel 163 300 684 829 163 300 684 829 RELAX\n"
     "text 202 346 502 368 202 346 502 368 0 0 0 0 SHIPS\n"
     "number 420 340 470 372 420 340 470 372 420 340 470 372 DIGITS\n",
     "text 'SHIPS' at (202,346)-(502,368) is covered by number 'DIGITS'"},
    {"a labelled check box",
     "panel 300 100 700 500 300 100 700 500 PANE\n"
     "control 370 219 398 247 370 219 398 247 CHECKBOXES\n"
     "text 410 219 650 247 410 219 650 247 410 221 560 245 Full screen\n",
     ""},
};

class ScreenJudgeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(ScreenJudgeTest, FindsWhatAPlayerWouldSee) {
  const JudgeCase& c = GetParam();
  DrawReport report;
  ASSERT_TRUE(report.Parse(std::string(kHead) + c.lines));
  // The same size as in kHead, so the window size check adds no finding of its own.
  const std::vector<std::string> findings = JudgeScreen(report, 1280, 720);
  if (c.finding[0] == 0) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(findings.empty()) << findings.front();
    return;
  }
  // Stops the test here on any other count, which keeps findings[0] below valid. Zero findings
  // also fail, hence the guard in the message.
  ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "" : findings.back());
  EXPECT_NE(findings[0].find(c.finding), std::string::npos) << findings[0];
}

// GoogleTest accepts only unique names of letters, digits and underscores, so the labels go
// through a name generator.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenJudgeTest, ::testing::ValuesIn(kCases), ZanNameFromLabel());

// A 400x300 options panel drawn at half size; the slider sits beside where the note is baked in.
struct BakedCase {
  const char* name;
  const char* notes;
  // Only the count is compared, not which rule spoke.
  size_t findings;
};

// At half size from the panel's corner (100,100), the first note lands at (110,150)-(175,165): on
// the row of the slider at (180,152)-(290,164) and clear of it. The last lands at
// (185,150)-(295,165), across the slider.
const BakedCase kBaked[] = {
    {"a note beside the slider", "notes=20,100,150,130:<Music volume\n", 0},
    {"no note", "", 1},
    {"a note the slider covers", "notes=170,100,390,130:<Music volume\n", 1},
};

class PanelLabelsTest : public ::testing::TestWithParam<BakedCase> {};

TEST_P(PanelLabelsTest, TheTextsBakedIntoAPanelLabelItsControls) {
  const BakedCase& c = GetParam();
  ContentManifest manifest;
  std::string error;
  // The set has the name of the panel in the report below, and its 400x300 size is twice the
  // 200x150 drawn there.
  ASSERT_TRUE(manifest.Parse(std::string("[set]\nname=PANE\nfamily=dialogs\nrecipe=panel\n"
                                         "frames=0\nsize=400x300\n") + c.notes,
                             &error)) << error;
  CPanelLabels labels;
  labels.Read(manifest);
  DrawReport report;
  ASSERT_TRUE(report.Parse(std::string(kHead) +
                           "panel 100 100 300 250 100 100 300 250 PANE\n"
                           "control 180 152 290 164 180 152 290 164 SLIDERS_RANGE\n"));
  // Must come before judging: JudgeScreen looks for a slider's label only among the report's
  // items.
  labels.AddTo(&report);
  const std::vector<std::string> findings = JudgeScreen(report, 1280, 720);
  EXPECT_EQ(findings.size(), c.findings) << (findings.empty() ? "" : findings.front());
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLabelsTest, ::testing::ValuesIn(kBaked), ZanNameFromLabel());

TEST(ScreenJudgeWindowTest, AFrameDrawnForAnotherSizeThanTheWindowIsFound) {
  DrawReport report;
  // A head with no items is a whole report, and it leaves the size mismatch as the only thing to
  // find.
  ASSERT_TRUE(report.Parse(kHead));
  const std::vector<std::string> findings = JudgeScreen(report, 1100, 688);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0], "the window is 1100x688 but the frame was drawn for 1280x720");
}

// In turn: nothing at all, a head without its shown rectangle, a control with three numbers
// instead of two rectangles, and a text lacking the needed rectangle that its role requires.
TEST(DrawReportTest, RefusesWhatIsNotAWholeReport) {
  DrawReport report;
  EXPECT_FALSE(report.Parse(""));
  EXPECT_FALSE(report.Parse("frame 1 output 1280 720\n"));
  EXPECT_FALSE(report.Parse(std::string(kHead) + "control 1 2 3\n"));
  EXPECT_FALSE(report.Parse(std::string(kHead) + "text 0 0 10 10 0 0 10 10 Hi\n"));
}

}  // namespace
