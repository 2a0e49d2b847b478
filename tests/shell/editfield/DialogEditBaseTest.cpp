/*
 * Opens a small edit dialog inside a simulated shell and checks typing, pasting, focus, caret and
 * drawing of its fields. Open stores the field count and initial text in globals, starts a fresh
 * simulation and runs it until the dialog is open. Input tests then queue keys or clicks and run a
 * frame so that they take effect, while drawing tests call the dialog and field functions directly
 * and compare pane pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string/ZanStringUtf.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/editfield/DialogEditBase.h"
#include "app/kel/Image.h"
#include "graphics/tex/ZanTex.h"
#include "support/ShellSim.h"

namespace {

constexpr int32_t kEditState = 62;
// The state factory is a plain function that receives just an id, so the dialog's setup travels
// through these globals. They must be set before the dialog is opened.
int g_nFields = 1;
std::string g_sInitial;

// An edit dialog over the generic pane with one or three fields, 60 apart.
class CTestEditDialog : public CDialogEditBase {
public:
  const char* GetPaneName() override { return "GAME_DIALOGS_PANES_GENERIC"; }
  bool OnCreate() override {
    for (int i = 0; i < g_nFields; ++i) {
      // The first field alone gets the initial text. With three fields the rows lie at y 100, 160
      // and 220.
      if (AddField(245, 100 + 60 * i, i, i == 0 ? g_sInitial.c_str() : nullptr) == nullptr) {
        return false;
      }
    }
    return AddDialogButtons(&g_DialogDesc, kButtonOk, 0, 0);
  }
};

CZanGameState* MakeEditDialog(int32_t id) {
  return id == kEditState ? new CTestEditDialog() : nullptr;
}

bool IsValidUtf8(const std::string& text) {
  // UTF-8 never decodes to more characters than it has bytes, so one slot per byte plus one for
  // the terminator is enough. A negative result means malformed text.
  std::vector<char32_t> points(text.size() + 1);
  return ZanDecodeUtf8(points.data(), text.c_str(), static_cast<int32_t>(points.size())) >= 0;
}

class EditFieldTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_nFields = 1;
    g_sInitial.clear();
  }
  void TearDown() override { m_pSim.reset(); }
  void Open(int fields, const std::string& initial = "", uint64_t startMs = 100000) {
    g_nFields = fields;
    g_sInitial = initial;
    ShellSim::Options options;
    options.makeState = &MakeEditDialog;
    options.startMs = startMs;
    // Destroys the old simulation before the new one is built; assigning alone would construct the
    // second while the first still lived. This matters to tests that call Open twice.
    m_pSim.reset();
    m_pSim = std::make_unique<ShellSim>(options);
    ASSERT_TRUE(m_pSim->Start()) << m_pSim->Error();
    ASSERT_TRUE(OpenDialog(kEditState, true));
    ASSERT_TRUE(Sim().RunUntilPhase(CDialogBaseState::kPhaseOpen));
  }
  ShellSim& Sim() { return *m_pSim; }
  CDialogEditBase* Dialog() { return dynamic_cast<CDialogEditBase*>(m_pSim->Dialog()); }
  EditField* Field(int index) { return Dialog()->GetField(index); }
  // Gives the index of the first focused field, or -1 when none has the focus.
  int Focused() {
    for (int i = 0; i < Dialog()->GetFieldCount(); ++i) {
      if (Field(i)->focused) {
        return i;
      }
    }
    return -1;
  }

  std::unique_ptr<ShellSim> m_pSim;
};

struct TypingCase {
  const char* name;
  std::string initial;
  std::string typed;
  int backspaces;
  std::string expected;
  // Number of sounds expected: one for each key that changes the text, none for a refused one.
  int ticks;
};

class TypingTest : public EditFieldTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, TypedCharactersReachTheFocusedField) {
  const TypingCase& c = GetParam();
  Open(1, c.initial);
  const int before = Sim().SoundPlays();
  Sim().Type(c.typed.c_str());
  for (int i = 0; i < c.backspaces; ++i) {
    Sim().Key(VK_BACK);
  }
  Sim().RunFrames(1);
  EXPECT_EQ(Field(0)->text, c.expected);
  EXPECT_EQ(Sim().SoundPlays() - before, c.ticks);
}

// A field holds at most 511 bytes: with 511 letters a typed b is refused in silence, while a
// backspace leaves 510 and ticks once. Typed characters outside ASCII are ignored, but such text
// can be there from the start, and one backspace then removes both bytes of the accented letter.
const TypingCase kTypingCases[] = {
    {"Ascii", "", "Ada Lx", 0, "Ada Lx", 6},
    {"AccentedIgnored", "", "\xC3\xA9", 0, "", 0},
    {"ControlIgnored", "", "\x01\x1F\x7F", 0, "", 0},
    {"FullFieldRefuses", std::string(511, 'a'), "b", 0, std::string(511, 'a'), 0},
    {"BackspaceThenTyping", std::string(511, 'a'), "", 1, std::string(510, 'a'), 1},
    {"BackspaceOnEmpty", "", "", 1, "", 0},
    {"BackspaceTakesAWholeCharacter", "x\xC3\xA9", "", 1, "x", 1},
};

// The case name becomes part of the test name, so it must be unique and use just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, TypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditFieldTest, TabMovesTheFocusOnlyBetweenSeveralFields) {
  Open(1);
  Sim().Key(VK_TAB);
  Sim().RunFrames(1);
  EXPECT_EQ(Focused(), 0) << "one field keeps the focus";
  Open(3);
  EXPECT_EQ(Focused(), 0);
  Sim().KeyWithShift(VK_TAB);
  Sim().RunFrames(1);
  EXPECT_EQ(Focused(), 2) << "backwards from the first is the last";
  // Takes the focus away by hand. Tab then moves from an assumed field 0 to field 1, not to field
  // 0 itself.
  Field(2)->focused = false;
  Sim().Key(VK_TAB);
  Sim().RunFrames(1);
  EXPECT_EQ(Focused(), 1) << "none focused counts as the first";
}

TEST_F(EditFieldTest, AClickOnTheEdgePixelFocusesTheField) {
  Open(3);
  const RECT rect = Field(1)->screenRect;
  EXPECT_EQ(rect.right - rect.left, 359);
  EXPECT_EQ(rect.bottom - rect.top, 35);
  // The right and bottom edges belong to the field, so a rectangle with differences of 359 and 35
  // accepts clicks on 360 by 36 pixels.
  Sim().Click(rect.right, rect.bottom);
  Sim().RunFrames(1);
  EXPECT_EQ(Focused(), 1);
  Sim().Click(rect.left - 1, rect.top);
  Sim().RunFrames(1);
  EXPECT_EQ(Focused(), 1) << "one pixel outside is no field";
  Sim().Click(Field(2)->screenRect.left, Field(2)->screenRect.top);
  Sim().RunFrames(1);
  EXPECT_EQ(Focused(), 2);
}

struct PasteCase {
  const char* name;
  std::string initial;
  std::string clipboard;
  std::string expected;
};

class PasteTest : public EditFieldTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, PastedTextLosesControlsAndStaysWhole) {
  const PasteCase& c = GetParam();
  Open(1, c.initial);
  Sim().SetClipboard(c.clipboard.c_str());
  Sim().KeyWithCtrl('V');
  Sim().RunFrames(1);
  EXPECT_EQ(Field(0)->text, c.expected);
  EXPECT_TRUE(IsValidUtf8(Field(0)->text));
  // The paste command is seen even when the text is refused or nothing fits.
  EXPECT_TRUE(Sim().Saw(kCmdPaste));
}

// One paste takes at most 255 bytes and the field at most 511, and neither limit may split a
// character. With 254 letters and a two-byte character, the cut at 255 would fall inside it, so
// 254 bytes remain; a field with 510 bytes has no room for both bytes and stays as it is. Invalid
// UTF-8 rejects the whole paste, its good letters included. The last clipboard literal is in two
// pieces because b would otherwise be read as a hex digit of the escape.
const PasteCase kPasteCases[] = {
    {"ControlsDropped", "Ada", " L\r\n[Misc]\tQ\x7F", "Ada L[Misc]Q"},
    {"AccentsKept", "", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    {"At255Bytes", "", std::string(300, 'x'), std::string(255, 'x')},
    {"CutBeforeASplitCharacter", "", std::string(254, 'a') + "\xC3\xA9", std::string(254, 'a')},
    {"FieldFullAtABoundary", std::string(510, 'a'), "\xC3\xA9", std::string(510, 'a')},
    {"InvalidUtf8Refused", "ok", "a\xFF" "b", "ok"},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditFieldTest, TheCaretBlinksOnRealTimeAcrossTheClockWrap) {
  // The real-time clock passes 2^32 ms while the dialog is open.
  Open(1, "", 0xFFFFF000ull);
  std::vector<bool> states;
  // Sampling each 64 ms is well below the 250 ms blink, so no toggle is missed. The 39 gaps
  // between samples cover 2496 ms, about 10 toggles, and the bounds leave room for changes that
  // fall on frame steps.
  for (int i = 0; i < 40; ++i) {
    states.push_back(Field(0)->caretOn);
    Sim().RunMs(64);
  }
  int toggles = 0;
  for (size_t i = 1; i < states.size(); ++i) {
    toggles += states[i] != states[i - 1] ? 1 : 0;
  }
  EXPECT_GE(toggles, 8) << "250 ms blinks over 2.5 s, the wrap included";
  EXPECT_LE(toggles, 11);
}

// Every pixel of the dialog's pane, row by row.
std::vector<uint32_t> PanePixels(CDialogEditBase* dialog) {
  CZanTex* tex = dialog->GetPaneFrame()->m_pTex;
  std::vector<uint32_t> pixels;
  for (int y = 0; y < tex->GetYSizeInt(); ++y) {
    for (int x = 0; x < tex->GetXSizeInt(); ++x) {
      pixels.push_back(tex->GetPixel(x, y));
    }
  }
  return pixels;
}

// A focus move draws again only the fields whose focus it changes, and the pane it leaves is the
// one a redraw of every field paints.
TEST_F(EditFieldTest, AFocusMoveDrawsOnlyTheFieldsItChanges) {
  Open(3);
  for (int i = 0; i < 3; ++i) {
    Field(i)->text = "FIELD " + std::to_string(i);
  }
  // The texts were set directly on the fields, so the pane has to be painted once before the
  // steps.
  Dialog()->RedrawPane();
  struct Step {
    const char* name;
    void (*move)(CDialogEditBase* dialog, const RECT& third);
    int focused;
    std::vector<bool> dirty;
  };
  // The steps build on each other: the focus goes 0, 1, 0, 2, 2, 0, 2. A move marks the field
  // losing the focus and the one gaining it; a click on the focused field marks none.
  const Step steps[] = {
      {"Tab", [](CDialogEditBase* d, const RECT&) { d->FocusNext(); }, 1, {true, true, false}},
      {"ShiftTab", [](CDialogEditBase* d, const RECT&) { d->FocusPrev(); }, 0, {true, true, false}},
      {"ClickOnAnother",
       [](CDialogEditBase* d, const RECT& third) { d->OnLButtonDown(0, third.left, third.top); },
       2,
       {true, false, true}},
      {"ClickOnTheFocused",
       [](CDialogEditBase* d, const RECT& third) { d->OnLButtonDown(0, third.right, third.top); },
       2,
       {false, false, false}},
      {"TabFromTheLast", [](CDialogEditBase* d, const RECT&) { d->FocusNext(); }, 0,
       {true, false, true}},
      {"ShiftTabFromTheFirst", [](CDialogEditBase* d, const RECT&) { d->FocusPrev(); }, 2,
       {true, false, true}},
  };
  for (const Step& step : steps) {
    step.move(Dialog(), Field(2)->screenRect);
    EXPECT_EQ(Focused(), step.focused) << step.name;
    std::vector<bool> dirty;
    for (int i = 0; i < 3; ++i) {
      dirty.push_back(Field(i)->dirty);
    }
    EXPECT_EQ(dirty, step.dirty) << step.name;
    // Draws the marked fields and clears their flags. It comes after the flags are read, and
    // without it marks from one step would show up in the next.
    Dialog()->UpdateCarets();
  }
  const std::vector<uint32_t> drawn = PanePixels(Dialog());
  Dialog()->RedrawPane();
  EXPECT_EQ(drawn, PanePixels(Dialog())) << "the fields left alone still show what they should";
}

// A text longer than the field is printed inside the field's inner rectangle and nowhere else,
// its neighbours' texts and the rest of the pane untouched.
TEST_F(EditFieldTest, AFieldsTextStaysInsideTheField) {
  Open(3);
  Field(1)->text = "NEIGHBOUR";
  ASSERT_TRUE(DrawEditField(Field(1)));
  ASSERT_TRUE(DrawEditField(Field(0)));
  // The baseline already holds the neighbour's text and the empty first field, so a difference
  // after the next draw comes from the long text alone.
  const std::vector<uint32_t> empty = PanePixels(Dialog());
  Field(0)->text = std::string(120, 'W');
  ASSERT_TRUE(DrawEditField(Field(0)));
  const std::vector<uint32_t> printed = PanePixels(Dialog());
  const int width = Dialog()->GetPaneFrame()->m_pTex->GetXSizeInt();
  const RECT& field = Field(0)->paneRect;
  int changed = 0;
  for (size_t i = 0; i < printed.size(); ++i) {
    const int x = static_cast<int>(i) % width;
    const int y = static_cast<int>(i) / width;
    // The printable area starts one pixel in from the left and three from the top, and ends one
    // pixel before the right and bottom edges. Pixels are stored row by row, hence the modulo and
    // division for x and y.
    const bool inner = x >= field.left + 1 && x <= field.right - 1 && y >= field.top + 3 &&
                       y <= field.bottom - 1;
    if (printed[i] != empty[i]) {
      ++changed;
      EXPECT_TRUE(inner) << "pixel " << x << "," << y << " outside the field changed";
    }
  }
  // Guards against passing when nothing was printed at all.
  EXPECT_GT(changed, 0) << "the text is printed";
}

TEST_F(EditFieldTest, TheCaretShowsOnlyInTheFocusedField) {
  Open(3);
  // Both carets are switched on, so focus alone decides what is shown. Field 0 has the focus from
  // opening and its display text is the bare underscore.
  Field(0)->caretOn = true;
  Field(1)->caretOn = true;
  EXPECT_TRUE(DrawEditField(Field(0)));
  EXPECT_TRUE(DrawEditField(Field(1)));
  EXPECT_EQ(GetEditFieldDisplayText(Field(0)), "_");
  EXPECT_EQ(ShellSim::PixelOf("GAME_DIALOGS_PANES_GENERIC", 1, Field(1)->x, Field(1)->y),
            ShellSim::kEditColour)
      << "an unfocused field shows frame 1";
  // The focused field contains the caret, so its background is sampled near the right edge and not
  // at the field's own x.
  EXPECT_EQ(ShellSim::PixelOf("GAME_DIALOGS_PANES_GENERIC", 1, Field(0)->paneRect.right - 2,
                              Field(0)->y),
            ShellSim::kEditFocusedColour)
      << "the focused one frame 2";
}

}  // namespace
