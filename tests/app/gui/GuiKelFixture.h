#pragma once

#include <string>
#include <vector>

#include "app/gui/GuiTestFixture.h"
#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiSound.h"
#include "app/kel/KelImageFixture.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/ScriptedInput.h"
#include "support/KelFrame.h"

// A PNG whose left half is fully transparent and whose right half is opaque.
inline std::string HalfClearPng(uint32_t width, uint32_t height, uint32_t argb) {
  std::vector<uint32_t> pixels(size_t{width} * height, argb);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width / 2; ++x) {
      pixels[size_t{y} * width + x] = argb & 0xFFFFFF;
    }
  }
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(CZanPngWriter::WriteArgb(pixels.data(), width, height, width * 4, true, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// The colours of the four frames of the button sets.
inline constexpr uint32_t kFrameColours[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00};

// The sounds the controls asked for, in order.
inline std::vector<std::string>& PlayedSounds() {
  static std::vector<std::string> s_Played;
  return s_Played;
}

inline void RecordSound(CZanKel*, const char* name) { PlayedSounds().emplace_back(name); }

// A root over an archive of control pictures, the main window as the manager's target, the
// window layer's scripted mouse routed to the manager, and the sounds recorded.
class GuiKelTest : public KelImageTest {
protected:
  void SetUp() override {
    KelImageTest::SetUp();
    g_hWnd = m_hWnd;
    CZanGui::ResetForTests();
    PlayedSounds().clear();
    ZanGuiSetSoundPlayer(&RecordSound);
    LoadPictures();
    ASSERT_TRUE(m_Gui.Init());
  }

  void TearDown() override {
    m_Gui.Clear();
    ZanGuiSetSoundPlayer(nullptr);
    CZanGui::ResetForTests();
    ZanResetStartupGlobals();
    KelImageTest::TearDown();
  }

  void LoadPictures() {
    std::vector<rezfix::Item> items;
    for (int frame = 1; frame <= 4; ++frame) {
      const std::string png = SolidPng(8, 6, kFrameColours[frame - 1]);
      items.push_back({"IMAGES/BTN/BTN" + std::to_string(frame) + ".PNG", png});
      items.push_back({"IMAGES/KNOB/KNOB" + std::to_string(frame) + ".PNG",
                       SolidPng(6, 6, kFrameColours[frame - 1])});
    }
    items.push_back({"IMAGES/HOLE/HOLE1.PNG", HalfClearPng(8, 6, 0xff808080)});
    for (int frame = 0; frame <= 10; ++frame) {
      items.push_back({"IMAGES/LEVEL/LEVEL" + std::to_string(frame) + ".PNG",
                       SolidPng(4, 4, 0xff000000 + frame)});
    }
    Open(items);
    LoadSets();
  }

  void LoadSets() { ASSERT_EQ(Images()->LoadFromRezDir(Dir("IMAGES"), "GAME", "_"), 4); }

  CImageSet* Set(const char* name) { return Images()->FindImageSet(name); }

  // One frame of a screen: the clock moved on, the controls updated, the Kel frame run.
  void Frame(uint32_t ms) {
    m_Clock.Advance(ms);
    m_Gui.Update();
    KelRunFrame(*m_pKel);
  }

  // Routes the waiting mouse messages to the manager; the commands posted meanwhile.
  std::vector<int32_t> Pump() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_LBUTTONUP, PM_REMOVE) != 0) {
      const auto x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(msg.lParam)));
      const auto y = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(msg.lParam) >> 16));
      if (msg.message == WM_MOUSEMOVE) {
        m_Gui.OnMouseMove(msg.wParam, x, y);
      } else if (msg.message == WM_LBUTTONDOWN) {
        m_Gui.OnLButtonDown(msg.wParam, x, y);
      } else {
        m_Gui.OnLButtonUp(msg.wParam, x, y);
      }
    }
    return TakeCommands();
  }

  CZanGui m_Gui;
};
