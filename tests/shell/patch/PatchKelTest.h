#pragma once

#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "shell/KelShellTest.h"
#include "shell/common/GameGlobals.h"
#include "shell/patch/PatchState.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/users/UserProfiles.h"
#include "support/SteppingClock.h"

// The destination map's tests on the sprite library, a stepping clock and the archive the test
// opens: entering the map at a player's highest level and running it frame by frame, with the
// play globals and the map's module values as at program start afterwards.
class PatchKelTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(10000);
    ResetPatchForTests();
    g_dwFrameTime = 16;
    g_dwGameTime = 50000;
  }
  void TearDown() override {
    g_StateMgr.Term();
    FreeKel();
    g_RezMgr.Term();
    ResetPatchForTests();
    ResetClockForTests();
    ResetUserProfile(&g_CurrentUser);
    g_dwFrameTime = 0;
    g_dwGameTime = 0;
    g_PlayMode = 0;
    g_StartLevel = 0;
    g_CurrentLevel = 0;
    g_bDevMode = false;
    KelShellTest::TearDown();
  }
  // The transition into the map is waited out on the stepping clock.
  bool EnterMap(int32_t highestLevel) {
    g_CurrentUser.HighestLevel = highestLevel;
    m_Clock.SetStepping(true);
    const bool entered = g_StateMgr.ChangeState(kStatePatch, 0, 0, 0);
    m_Clock.SetStepping(false);
    return entered;
  }
  // Frames of 16 ms of game and wall time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      m_Clock.Advance(16);
      g_dwGameTime += 16;
      g_StateMgr.GetCurrentState()->Update();
    }
  }

  CSteppingClock m_Clock;
};
