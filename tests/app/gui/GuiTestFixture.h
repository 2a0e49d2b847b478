#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/KelTestFixture.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/WinQueue.h"

// Mouse buttons held down, as GetAsyncKeyState reports them.
class FakeButtons : public CKeyState {
public:
  int16_t GetAsyncKeyState(int vk) override {
    return m_Down.count(vk) != 0 ? static_cast<int16_t>(0x8000) : 0;
  }
  std::set<int> m_Down;
};

// Takes the WM_COMMANDs waiting in the queue; their commands (wParam), each checked to carry
// lParam 0.
inline std::vector<int32_t> TakeCommands() {
  std::vector<int32_t> commands;
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE) != 0) {
    EXPECT_EQ(msg.lParam, 0);
    commands.push_back(static_cast<int32_t>(msg.wParam));
  }
  return commands;
}

// The main window (g_hWnd) on the null backend, the fake clock, scripted mouse buttons and a
// manager bound to the window.
class GuiTest : public KelWindowTest {
protected:
  void SetUp() override {
    KelWindowTest::SetUp();
    StartGui();
  }

  void TearDown() override {
    m_Gui.Clear();
    CZanGui::ResetForTests();
    ZanResetStartupGlobals();
    KelWindowTest::TearDown();
  }

  void StartGui() {
    g_hWnd = m_hWnd;
    CZanGui::ResetForTests();
    SetKeyStateBackend(&m_Buttons);
    ASSERT_TRUE(m_Gui.Init());
    TakeCommands();
  }

  FakeButtons m_Buttons;
  CZanGui m_Gui;
};

// A rectangle from its corners.
inline RECT Rect(LONG left, LONG top, LONG right, LONG bottom) {
  return RECT{left, top, right, bottom};
}
