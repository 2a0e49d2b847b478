/*
 * Types codes into the cheat manager under a fake clock and checks which commands reach a test
 * window's queue. The manager collects the letters one by one; when the collected text is a known
 * code it posts one WM_COMMAND, and a long pause or a stray key throws the text away. Other tests
 * cover the flag that records cheating, its saved form and the table of codes.
 */
#include <gtest/gtest.h>

#include "platform/win32/FakeClock.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "shell/cheat/CheatMgr.h"

namespace {

// The tests take commands from the queue without dispatching them, so this procedure has nothing
// to record.
LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class CheatMgrTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetWindowLayerForTests();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(10000);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "CheatTest";
    RegisterClassA(&wc);
    m_hWnd =
        CreateWindowExA(0, "CheatTest", "t", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    m_Mgr.InitCodes();
    m_Mgr.SetWindow(m_hWnd);
  }
  void TearDown() override {
    ResetWindowLayerForTests();
    // The active clock is a member of this fixture and must be replaced before it is destroyed.
    ResetClockForTests();
  }
  // Time moves before each letter, so the first one also comes gapMs after whatever was typed
  // earlier.
  void Type(const char* text, uint32_t gapMs = 100) {
    for (const char* p = text; *p != '\0'; ++p) {
      m_Clock.Advance(gapMs);
      m_Mgr.OnKey(*p);
    }
  }
  // Empties the queue of commands, so each call returns only what was posted since the last one.
  std::vector<WPARAM> Posted() {
    std::vector<WPARAM> ids;
    MSG msg{};
    while (PeekMessageA(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      ids.push_back(msg.wParam);
    }
    return ids;
  }

  CFakeClock m_Clock;
  CCheatMgr m_Mgr;
  HWND m_hWnd = nullptr;
};

TEST_F(CheatMgrTest, ACodeTypedWithShortPausesFiresOnce) {
  EXPECT_EQ(m_Mgr.GetCount(), 12);
  // The eight letters take 11200 ms in all, so the limit must apply to each pause and not to the
  // whole code.
  Type("WENTROGU", 1400);
  EXPECT_EQ(Posted(), std::vector<WPARAM>{40230});
  EXPECT_TRUE(m_Mgr.IsCheated());
  EXPECT_STREQ(m_Mgr.GetTyped(), "");
}

TEST_F(CheatMgrTest, ALongPauseOrAStrayKeyRestartsTheCollection) {
  Type("WENT");
  // With the 100 ms that Type adds, the pause before R is 1700 ms. WENT is dropped, and ROGU alone
  // is no code.
  m_Clock.Advance(1600);
  Type("ROGU");
  EXPECT_TRUE(Posted().empty());
  Type("XWENTROGU");
  EXPECT_TRUE(Posted().empty()) << "a stray letter first keeps the code from matching";
  m_Mgr.OnKey(0x20);
  Type("WENTROGU");
  EXPECT_EQ(Posted(), std::vector<WPARAM>{40230}) << "a key outside the range clears the text";
}

// The saved-game section is the flag as one int; a short one changes nothing.
TEST(CheatMgrSection, TheFlagSavesAsOneIntAndShortBytesAreRefused) {
  CCheatMgr cheats;
  cheats.SetCheated(true);
  uint8_t bytes[4] = {};
  ASSERT_EQ(cheats.Save(bytes, bytes + 3), nullptr);
  ASSERT_EQ(cheats.Save(bytes, bytes + 4), bytes + 4);
  EXPECT_EQ(bytes[0], 1);
  CCheatMgr loaded;
  EXPECT_EQ(loaded.Load(bytes, bytes + 3), nullptr);
  EXPECT_FALSE(loaded.IsCheated());
  bytes[0] = 0;
  // Only the third byte is set, which makes the int 9 * 65536 = 589824; looking at the first byte
  // alone would miss it.
  bytes[2] = 9;
  EXPECT_EQ(loaded.Load(bytes, bytes + 4), bytes + 4);
  EXPECT_TRUE(loaded.IsCheated()) << "any non-zero int reads as set";
}

TEST_F(CheatMgrTest, HarmlessCodesDoNotCountAndCaseMatters) {
  Type("VORMELK");
  EXPECT_EQ(Posted(), std::vector<WPARAM>{40002});
  EXPECT_FALSE(m_Mgr.IsCheated());
  EXPECT_EQ(m_Mgr.FindCode("vormelk"), nullptr);
  m_Mgr.SetWindow(nullptr);
  Type("TRUNDEX");
  EXPECT_TRUE(Posted().empty()) << "without a window nothing is posted";
}

// "counts" tells whether the code marks the game as cheated.
struct CodeCase {
  const char* code;
  WPARAM command;
  bool counts;
};

const CodeCase kCodeCases[] = {
    {"VORMELK", 40002, false},     {"TRUNDEX", 40002, false},    {"MUVRAN", 40194, false},
    {"ZUMPRAWEKIL", 40050, false}, {"QUASTEN", 40050, false},    {"MORTLUKE", 40086, false},
    {"YARBLEDOVN", 40048, true},   {"FLOXTREMA", 40174, true},   {"DRUMBALEK", 40195, true},
    {"WENTROGU", 40230, true},     {"BLASKOMERIV", 40304, true}, {"GRENFALDUMPIKOSV", 40305, true},
};

class CheatCodeTableTest : public CheatMgrTest, public ::testing::WithParamInterface<CodeCase> {};

// Each code gets a new manager from the fixture, so the flag starts unset and an earlier code
// cannot have set it.
TEST_P(CheatCodeTableTest, EachCodePostsItsCommandAndCountsOrNot) {
  Type(GetParam().code);
  EXPECT_EQ(Posted(), std::vector<WPARAM>{GetParam().command});
  EXPECT_EQ(m_Mgr.IsCheated(), GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(Codes, CheatCodeTableTest, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
