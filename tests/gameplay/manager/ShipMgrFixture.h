#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/kel/LogicMgr.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/logic/ShipLogics.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/WinQueue.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"
#include "support/RezFixtures.h"
#include "support/ShipArchive.h"

// The ship manager over an archive of ship types on g_ZanKel, with the ship logics registered
// and the game clock stepped by hand.
class ShipMgrTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    m_Cues.Fill();
    g_ZanKel.m_pLogicMgr->Register(&ShipInstLogic, "ShipInstLogic", 0);
    g_ZanKel.m_pLogicMgr->Register(&ShipActiveThrustLogic, "ShipActiveThrustLogic", 0);
    RegisterIdle(CPieceMgr::kLogicName);
    g_dwGameTime = 100000;
    g_CurrentLevel = 1;
    g_PlaySubState = kPlaySubStatePlay;
    g_PieceMgr.Reset();
  }

  void TearDown() override {
    g_ShipMgr.Clear();
    g_PieceMgr.Clear();
    g_CurrentLevel = 1;
    g_PlaySubState = 0;
    // Textures read from the archive go before the archive does.
    GameplayKelTest::TearDown();
    g_RezMgr.Term();
  }

  void Open(const std::vector<rezfix::Item>& items) {
    m_Archive = rezfix::Archive(items);
    ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
    g_ShipMgr.Init();
    ASSERT_TRUE(g_ShipMgr.IsInitialised());
  }

  // One 16 ms frame of the game clock, the manager and the sprites.
  void Frame() {
    g_dwGameTime += 16;
    g_dwFrameTime = 16;
    g_ShipMgr.Update();
    g_ZanKel.m_pDynamicMgr->Update(false);
  }

  // The WM_COMMAND ids posted since the last call.
  std::vector<WPARAM> Commands() {
    std::vector<WPARAM> ids;
    MSG msg{};
    // Only commands: a shown window always has a paint waiting.
    while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      ids.push_back(msg.wParam);
    }
    return ids;
  }

  RecordingLinks m_Links;
  CueSounds m_Cues;
  std::vector<uint8_t> m_Archive;
};
