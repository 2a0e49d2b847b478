#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/kel/ImageMgr.h"
#include "foundation/util/ZanRandom.h"
#include "presentation/hud/HudTestWorld.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/monitor/MonitorMgr.h"

// The play screen's layout with the monitor casing (item 10) and the monitors' pictures, the
// monitors made afresh and the cues heard.
class MonitorTestWorld : public HudTestWorld {
 protected:
  void SetUp() override {
    HudTestWorld::SetUp();
    CImageMgr* images = g_ZanKel.m_pImageMgr;
    for (int32_t frame = 0; frame <= 5; ++frame) {
      images->AddEmptyImage(210, 144, "GAME_LAYOUT_ITEMS_MONITOR", frame, 255);
      images->AddEmptyImage(210, 144, "GAME_LAYOUT_ITEMS_MONITOR_SNOW", frame, 255);
    }
    for (int32_t frame = 0; frame <= 3; ++frame) {
      images->AddEmptyImage(210, 144, "GAME_LAYOUT_ITEMS_MONITOR_SCREEN", frame, 255);
      images->AddEmptyImage(210, 144, "GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS", frame, 255);
      images->AddEmptyImage(210, 144, "GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS_BLANK", frame, 255);
      images->AddEmptyImage(210, 144, "GAME_LAYOUT_ITEMS_MONITOR_COUNTDOWN", frame, 255);
    }
    g_LayoutMgr.Init();
    ASSERT_NE(Find<CLayoutItemMonitor>(10), nullptr);
    ZanSeedRand(1);
    g_MonitorMgr.Init();
  }
  void TearDown() override {
    g_MonitorMgr.Init();
    HudTestWorld::TearDown();
  }
  // One 16 ms frame of the game clock and the monitors.
  void MonitorFrame() {
    g_dwFrameTime = 16;
    g_dwGameTime += 16;
    g_MonitorMgr.Update();
  }
  static CMonitorType* Monitor(int32_t id) { return g_MonitorMgr.FindById(id); }
  // The states in list order: Bonus, Character, Launch, Powerup.
  static std::array<int32_t, 4> States() {
    std::array<int32_t, 4> states{};
    for (size_t i = 0; i < states.size(); ++i) {
      states[i] = g_MonitorMgr.GetMonitor(i)->GetState();
    }
    return states;
  }
  static MonitorRequest Request(int32_t type, const char* text = "Where is my cargo?") {
    MonitorRequest request;
    request.nType = type;
    request.nColour = 2;
    request.nAmount = 100 * type;
    request.nDestination = 1;
    request.SetText(text);
    return request;
  }
  // Each state the monitor shows and the frame it is first seen after, until it is idle.
  std::vector<std::pair<int32_t, int32_t>> Trace(CMonitorType* monitor, int32_t maxFrames) {
    std::vector<std::pair<int32_t, int32_t>> trace{{monitor->GetState(), 0}};
    for (int32_t frame = 1; frame <= maxFrames && monitor->IsBusy(); ++frame) {
      MonitorFrame();
      if (monitor->GetState() != trace.back().first) {
        trace.emplace_back(monitor->GetState(), frame);
      }
    }
    return trace;
  }
  CSprite* Follower(size_t which) { return Find<CLayoutItemMonitor>(10)->GetFollower(which); }
};
