/*
 * Drives the global action queue in whole frames of 16 ms and collects the WM_COMMAND messages
 * posted meanwhile, so a test can queue an action, step time and read the effects from m_Links,
 * m_Cues and Posts.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/GameplayKelFixture.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/player/Player.h"
#include "platform/win32/WinQueue.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"

// The queue on g_ZanKel with recording links, in play, the frames 16 ms apart.
class ActionTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    m_Cues.Fill();
    g_ActionMgr.Clear();
    g_Player.Clear();
    g_dwGameTime = 50000;
    g_dwFrameTime = 16;
    g_PlaySubState = kPlaySubStatePlay;
    // Throws away commands still waiting in the thread's queue, or the test's first Posts would
    // return them.
    Posts();
  }

  void TearDown() override {
    g_ActionMgr.Clear();
    g_Player.Clear();
    g_PlaySubState = 0;
    g_dwFrameTime = 0;
    Posts();
    GameplayKelTest::TearDown();
  }

  void Frame() {
    // The clock moves first, so Update sees the new time: 50016 on the first frame.
    g_dwGameTime += g_dwFrameTime;
    g_ActionMgr.Update();
  }

  // The WM_COMMAND posts since the last call, as "post id param".
  static std::vector<std::string> Posts() {
    std::vector<std::string> posts;
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      posts.push_back("post " + std::to_string(msg.wParam) + " " + std::to_string(msg.lParam));
    }
    return posts;
  }

  RecordingLinks m_Links;
  CueSounds m_Cues;
};
