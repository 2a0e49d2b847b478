/*
 * Runs the goto-level and resolution dialogs over a test game window on the null backend, with
 * scripted input in place of a user. The script must be set before the dialog is shown, because
 * the call returns only once the dialog has closed. Results come back in three ways: the return
 * value, the global level, and commands posted to the game window, which Pump delivers to GameProc
 * for recording in g_Posted. Text in a dialog's fields has to be read by a script step, while the
 * dialog still exists.
 */
#include <gtest/gtest.h>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "shell/devdialogs/DevDialogTemplates.h"
#include "shell/devdialogs/GotoLevelDialog.h"
#include "shell/devdialogs/ResolutionDialog.h"
#include "support/DialogScript.h"

namespace {

// The commands the game window was posted while a dialog ran over it.
std::vector<std::pair<WPARAM, LPARAM>> g_Posted;

LRESULT GameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    g_Posted.emplace_back(wParam, lParam);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class DevDialogsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetWindowLayerForTests(EWinBackend::Null);
    g_Posted.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = GameProc;
    wc.lpszClassName = "GameWindow";
    RegisterClassA(&wc);
    g_hWnd = CreateWindowExA(0, "GameWindow", "Game", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr,
                             nullptr, nullptr);
    ShowWindow(g_hWnd, SW_SHOW);
    // Both levels are globals that the tests overwrite, so they are saved here and put back in
    // TearDown.
    m_nLevel = g_CurrentLevel;
    m_nPlayedLevel = g_LevelMgr.m_nLevel;
  }
  void TearDown() override {
    g_CurrentLevel = m_nLevel;
    g_LevelMgr.m_nLevel = m_nPlayedLevel;
    g_hWnd = nullptr;
    ResetWindowLayerForTests(EWinBackend::Null);
  }
  // Dispatches what the dialog posted to the game window.
  static void Pump() {
    MSG msg{};
    // The commands are posted, so g_Posted stays empty until this loop has run; checks on it come
    // after Pump.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      DispatchMessageA(&msg);
    }
  }

  int32_t m_nLevel = 0;
  int32_t m_nPlayedLevel = 0;
};

struct GotoCase {
  const char* name;
  bool typed;  // typed into the field, else pasted past its digit filter
  const char* text;
  int32_t level;
};

class GotoLevelTest : public DevDialogsTest, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoLevelTest, OkSetsTheLevelAndRestartsIt) {
  const GotoCase& c = GetParam();
  // None of the expected levels is 12, so a dialog that left the level alone would fail in every
  // case.
  g_CurrentLevel = 12;
  // Letters and a minus sign can only get into the field by pasting; the dialog must cope with
  // them when it reads the text.
  const DialogStep enter = c.typed ? DialogRetype(c.text) : DialogPaste(kIdGotoLevel, c.text);
  ScriptDialog({enter, DialogKey(VK_RETURN)});
  EXPECT_TRUE(ShowGotoLevelDialog());
  EXPECT_EQ(g_CurrentLevel, c.level);
  Pump();
  ASSERT_EQ(g_Posted.size(), 1u);
  EXPECT_EQ(g_Posted[0], (std::pair<WPARAM, LPARAM>{40147, 1}));
}

// Levels are kept within 1 to 999: 1500 becomes 999, 0 and -3 become 1, and text without a number
// counts as 1. The eleven-digit number does not fit in 32 bits and must still end at 999 instead
// of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Texts, GotoLevelTest,
    ::testing::Values(GotoCase{"Plain", true, "42", 42}, GotoCase{"Above999", true, "1500", 999},
                      GotoCase{"Letters", false, "abc", 1}, GotoCase{"Negative", false, "-3", 1},
                      GotoCase{"Overflow", true, "99999999999", 999},
                      GotoCase{"Zero", true, "0", 1}),
    [](const ::testing::TestParamInfo<GotoCase>& info) { return std::string(info.param.name); });

TEST_F(DevDialogsTest, GotoLevelShowsThePlayedLevelAndCancelKeepsTheCurrentOne) {
  // The two levels differ, so the text found in the field shows which of them the dialog starts
  // from.
  g_LevelMgr.m_nLevel = 37;
  g_CurrentLevel = 12;
  std::string shown;
  ScriptDialog({[&shown](HWND dialog) {
                  char text[32];
                  GetDlgItemTextA(dialog, kIdGotoLevel, text, sizeof text);
                  shown = text;
                },
                DialogType("5"), DialogKey(VK_ESCAPE)});
  EXPECT_FALSE(ShowGotoLevelDialog());
  EXPECT_EQ(shown, "37");
  EXPECT_EQ(g_CurrentLevel, 12);
  Pump();
  EXPECT_TRUE(g_Posted.empty());
}

// The two output fields as they were when the step ran.
DialogStep ReadSides(std::vector<std::pair<std::string, std::string>>* seen) {
  // The step keeps only the pointer, so the vector must outlive the dialog. The tests pass a local
  // one and the dialog closes before they return.
  return [seen](HWND dialog) {
    char width[32];
    char height[32];
    GetDlgItemTextA(dialog, kIdResWidth, width, sizeof width);
    GetDlgItemTextA(dialog, kIdResHeight, height, sizeof height);
    seen->emplace_back(width, height);
  };
}

TEST_F(DevDialogsTest, PresetListHoldsTheSizesInOrder) {
  const auto presets = GetResolutionPresets();
  ASSERT_EQ(presets.size(), 42u);
  EXPECT_STREQ(presets[0].text, "Zandrex Normal - 4:3 - 1024x768");
  EXPECT_STREQ(presets[1].text, "Zandrex Wide - 16:10 - 1280x800");
  EXPECT_EQ(presets[1].width, 1200);
  EXPECT_STREQ(presets[41].text, "Prime Test Square - 1:1 - 911x911");
}

TEST_F(DevDialogsTest, ChoosingTheWidePresetFillsItsSizeAndSwapTurnsIt) {
  std::vector<std::pair<std::string, std::string>> seen;
  // The opened list starts on the chosen first item; one arrow down is the wide preset.
  ScriptDialog({DialogClick(kIdResPresets), DialogKey(VK_DOWN), DialogKey(VK_SPACE),
                ReadSides(&seen), DialogClick(kIdResSwap), ReadSides(&seen), DialogKey(VK_ESCAPE)});
  EXPECT_FALSE(ShowResolutionDialog());
  // One reading from before the swap and one from after it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"1200", "800"}));
  EXPECT_EQ(seen[1], (std::pair<std::string, std::string>{"800", "1200"}));
}

// The expected sides are strings because they are compared with the text of the output fields.
struct AspectCase {
  const char* name;
  const char* text;
  const char* width;
  const char* height;
};

class CalculateTest : public DevDialogsTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CalculateTest, FitsTheRatioInsideTheMaximum) {
  const AspectCase& c = GetParam();
  std::vector<std::pair<std::string, std::string>> seen;
  // The width field starts at 321, which no case expects, so a 0 there must have been written by
  // the calculation.
  ScriptDialog({DialogPaste(kIdResWidth, "321"), DialogPaste(kIdResAspect, c.text),
                DialogPaste(kIdResMaxWidth, "1024"), DialogPaste(kIdResMaxHeight, "768"),
                DialogClick(kIdResCalculate), ReadSides(&seen), DialogKey(VK_ESCAPE)});
  ShowResolutionDialog();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{c.width, c.height}));
}

// 5:2 takes the full width, and 1024 * 2 / 5 = 409.6 is cut to 409; 1024 / 1.43 gives 716 the same
// way. 1:2 at full width would be 2048 high, so the height of 768 decides and the width is 384.
// The ratio 4 is refused with zeros, as are ratios with a zero or missing part and plain words.
INSTANTIATE_TEST_SUITE_P(Ratios, CalculateTest,
                         ::testing::Values(AspectCase{"FiveToTwo", "5:2", "1024", "409"},
                                           AspectCase{"Decimal", "1.43", "1024", "716"},
                                           AspectCase{"Tall", "1:2", "384", "768"},
                                           AspectCase{"TooWide", "4", "0", "0"},
                                           AspectCase{"ZeroHeight", "5:0", "0", "0"},
                                           AspectCase{"ZeroBoth", "0:0", "0", "0"},
                                           AspectCase{"MissingPart", "5:", "0", "0"},
                                           AspectCase{"Words", "wide", "0", "0"}),
                         [](const ::testing::TestParamInfo<AspectCase>& info) {
                           return std::string(info.param.name);
                         });

// "answer" is what the dialog call returns and "posted" whether a size was sent; an empty field
// makes the two differ.
struct SizeCase {
  const char* name;
  const char* width;
  const char* height;
  bool answer;
  bool posted;
};

class ResolutionOkTest : public DevDialogsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ResolutionOkTest, PostsOnlySizesInRange) {
  const SizeCase& c = GetParam();
  ScriptDialog(
      {DialogPaste(kIdResWidth, c.width), DialogPaste(kIdResHeight, c.height), DialogClick(IDOK)});
  // The beep counter is not reset between tests, so only its growth during this dialog is
  // compared.
  const int beeps = GetMessageBeepCount();
  EXPECT_EQ(ShowResolutionDialog(), c.answer);
  Pump();
  EXPECT_EQ(GetMessageBeepCount() - beeps, c.answer ? 0 : 1);
  if (c.posted) {
    // The height goes into the upper 16 bits and the width into the lower: 800 by 600 is 600 *
    // 65536 + 800 = 39322400. This is worked out only for posted sizes, so the empty width never
    // reaches stoi.
    const LPARAM size = std::stoi(c.height) << 16 | std::stoi(c.width);
    EXPECT_EQ(g_Posted, (std::vector<std::pair<WPARAM, LPARAM>>{{40267, size}}));
  } else {
    EXPECT_TRUE(g_Posted.empty());
  }
}

// Both limits are inclusive: 128 and 4096 pass, 127 and 4097 get a beep and post nothing. An empty
// width closes the dialog as accepted, without a beep and without a command.
INSTANTIATE_TEST_SUITE_P(Sizes, ResolutionOkTest,
                         ::testing::Values(SizeCase{"InRange", "800", "600", true, true},
                                           SizeCase{"Smallest", "128", "4096", true, true},
                                           SizeCase{"Narrow", "127", "600", false, false},
                                           SizeCase{"Tall", "800", "4097", false, false},
                                           SizeCase{"Empty", "", "600", true, false}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
