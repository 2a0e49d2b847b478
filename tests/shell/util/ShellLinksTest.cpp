/*
 * Checks the window title and clipboard helpers at their length limits, with texts whose bytes,
 * characters and UTF-16 units differ in number. Each title case gets a new window, and the title
 * is read back to see whether it changed. The clipboard test needs no window and starts from a
 * reset window layer.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "shell/util/ShellLinks.h"
#include "support/TestNames.h"

namespace {

// Leaves all messages to the default handling, which also keeps the title text.
LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

struct TitleCase {
  const char* name;
  std::string text;
  bool set;
};

class WindowTitleTest : public ::testing::TestWithParam<TitleCase> {
protected:
  void SetUp() override {
    ResetWindowLayerForTests();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "TitleTest";
    RegisterClassA(&wc);
    // The title "before" is the mark of a refused text: it must still be there when the helper
    // returns false.
    g_hWnd = CreateWindowExA(0, "TitleTest", "before", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(g_hWnd, nullptr);
  }
  void TearDown() override {
    g_hWnd = nullptr;
    ResetWindowLayerForTests();
  }
  std::string Title() const {
    // Ample for the longest case, 255 letters of two bytes or 510 bytes, so a read-back is not
    // cut.
    char text[2048] = {};
    GetWindowTextA(g_hWnd, text, sizeof text);
    return text;
  }
};

TEST_P(WindowTitleTest, ATitleBeyondAsciiMustFitAWideTitle) {
  EXPECT_EQ(SetWindowTitleText(GetParam().text.c_str()), GetParam().set);
  EXPECT_EQ(Title(), GetParam().set ? GetParam().text : "before");
}

const std::string kE = "\xC3\xA9";              // one UTF-16 unit
const std::string kClef = "\xF0\x9D\x84\x9E";   // two UTF-16 units

// A title that is not plain ASCII may have at most 255 UTF-16 units. A clef takes two, so 127 of
// them make 254 and fit, while 128 make 256 and do not. Plain letters are not held to this, as the
// 400 show.
const TitleCase kTitleCases[] = {
    {"plain", "Quorvane Dastrel", true},
    {"long plain", Repeat("a", 400), true},
    {"accented", "Quorvane D" + kE + "strel", true},
    {"tab goes the wide way", "a\tb", true},
    {"255 units", Repeat(kE, 255), true},
    {"256 units", Repeat(kE, 256), false},
    {"254 units in pairs", Repeat(kClef, 127), true},
    {"256 units in pairs", Repeat(kClef, 128), false},
    {"broken sequence", "Quorvane \xC3(", false},
    {"lone continuation", "\x80", false},
};

INSTANTIATE_TEST_SUITE_P(Titles, WindowTitleTest, ::testing::ValuesIn(kTitleCases),
                         ZanNameFromLabel());

TEST(ClipboardTextTest, APasteIsHeldTo255BytesBetweenCharacters) {
  ResetWindowLayerForTests();
  std::string text;
  // 254 bytes and a two-byte letter would need 256, one over the limit, so the letter is dropped
  // whole. With 253 they come to exactly 255 and it stays.
  ASSERT_TRUE(WriteClipboardText((Repeat("a", 254) + kE + "tail").c_str()));
  ASSERT_TRUE(ReadClipboardText(&text));
  EXPECT_EQ(text, Repeat("a", 254)) << "the character across the limit goes whole";
  ASSERT_TRUE(WriteClipboardText((Repeat("a", 253) + kE + "tail").c_str()));
  ASSERT_TRUE(ReadClipboardText(&text));
  EXPECT_EQ(text, Repeat("a", 253) + kE);
  ResetWindowLayerForTests();
}

}  // namespace
