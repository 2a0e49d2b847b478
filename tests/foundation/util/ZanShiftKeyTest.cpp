/*
 * Checks which key codes and state bits count as a held shift key, using a key state backend that
 * the test controls.
 */
#include "foundation/util/ZanShiftKey.h"

#include <gtest/gtest.h>

#include "platform/win32/KeyState.h"

namespace {

class CKeys : public CKeyState {
public:
  // Reports the state for one chosen key and 0 for others, so a row shows which codes are asked
  // for.
  int16_t GetAsyncKeyState(int vk) override { return vk == m_nDown ? m_nState : int16_t{0}; }
  int m_nDown = -1;
  int16_t m_nState = 0;
};

struct ShiftCase {
  int down;
  int16_t state;
  bool shift;
};

TEST(IsShiftKeyDown, Table) {
  const ShiftCase cases[] = {
      {VK_LSHIFT, static_cast<int16_t>(0x8000), true},
      {VK_RSHIFT, static_cast<int16_t>(0x8001), true},
      // Only the high bit means down; the low bit is "pressed since the last call".
      {VK_LSHIFT, 0x0001, false},
      {0x10, static_cast<int16_t>(0x8000), false},
  };
  CKeys keys;
  SetKeyStateBackend(&keys);
  for (const auto& c : cases) {
    keys.m_nDown = c.down;
    keys.m_nState = c.state;
    EXPECT_EQ(IsShiftKeyDown(), c.shift) << std::hex << c.down << " " << c.state;
  }
  // The backend is a local object and must be unhooked before it goes away.
  ResetKeyStateForTests();
  EXPECT_FALSE(IsShiftKeyDown());
}

}  // namespace
