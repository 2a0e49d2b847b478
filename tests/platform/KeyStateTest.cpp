/*
 * Checks that key queries go to the installed backend and that every key reads as up when there is
 * none.
 */
#include "platform/win32/KeyState.h"

#include <gtest/gtest.h>

namespace {

class CScriptedKeys : public CKeyState {
public:
  int16_t GetAsyncKeyState(int vk) override {
    // 0x8000 is the sign bit of the 16-bit result, so a held key reads as negative.
    return vk == m_nDown ? static_cast<int16_t>(0x8000) : 0;
  }
  int m_nDown = -1;
};

TEST(KeyState, NullBackendAnswersUp) {
  ResetKeyStateForTests();
  EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_RSHIFT), 0);
}

TEST(KeyState, InstalledBackendIsAskedUntilReset) {
  CScriptedKeys keys;
  keys.m_nDown = VK_RSHIFT;
  SetKeyStateBackend(&keys);
  EXPECT_LT(GetAsyncKeyState(VK_RSHIFT), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT), 0);
  // Uninstalled before keys goes out of scope.
  SetKeyStateBackend(nullptr);
  EXPECT_EQ(GetAsyncKeyState(VK_RSHIFT), 0);
}

}  // namespace
