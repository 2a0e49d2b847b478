#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>
#include "gameplay/action/ActionMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/save/SaveSections.h"
#include "gameplay/ship/ShipInst.h"
#include "gameplay/special/SpecialMgr.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/deder/DederMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/monitor/MonitorType.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/talker/Talker.h"
#include "presentation/tips/TipMgr.h"
#include "presentation/tips/TipProfileLink.h"
#include "shell/dialogs/TipProfileBinding.h"
#include "shell/users/UserProfiles.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "support/RezFixtures.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/cheat/CheatMgr.h"
#include "shell/doors/DoorMgr.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/Clock.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinWindow.h"
#include "shell/common/GameGlobals.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/play/PlayState.h"
#include "shell/state/StateMgr.h"
#include "support/GameplayLinkDoubles.h"
#include "support/LogCapture.h"
#include "support/SaveSectionDoubles.h"
#include "support/ShellSim.h"
#include "support/SimPlayer.h"
#include "support/ShipArchive.h"
#include "support/SteppingClock.h"
#include "support/TestNames.h"
#include "shell/play/LevelPlayer.h"

// The play state driven through the game shell headless, shared by the play-state test files.


constexpr int32_t kCmdPlay = 40129;

// The keys a test holds down, as the keyboard answers for them.
class HeldKeys : public CKeyState {
public:
  HeldKeys(std::initializer_list<int> keys) : m_Keys(keys) {}
  int16_t GetAsyncKeyState(int vk) override {
    return std::find(m_Keys.begin(), m_Keys.end(), vk) != m_Keys.end() ? int16_t(0x8000)
                                                                         : int16_t(0);
  }

private:
  std::vector<int> m_Keys;
};

inline CZanGameState* MakePlayState(int32_t id) {
  return id == 4 ? new CPlayState() : nullptr;
}

// The game shell headless with ship types in its archive; the play state entered by the game's
// new-game command, with the game's own queue, levels and player and recording doubles for the
// cues and the presentation.
class PlayStateTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(StartShell(true)); }

  bool StartShell(bool ships, const std::vector<rezfix::Item>& extra = {}) {
    ShellSim::Options options;
    if (ships) {
      options.items = StandardShipTypes(2);
    }
    options.items.insert(options.items.end(), extra.begin(), extra.end());
    options.makeState = &MakePlayState;
    options.userData = m_sUserData;
    // The orders and tablet pages are read once per program and outlive the play screen; each
    // test's archive brings its own.
    g_SpecialMgr.Clear();
    g_TabletPageMgr.Clear();
    m_pSim = std::make_unique<ShellSim>(options);
    if (!m_pSim->Start()) {
      return false;
    }
    UnbindPlayStateSlots();
    CPlayState::ResetMusicCounterForTests();
    // The sections the game manager and the presentation bind at start-up.
    BindSaveSection(SaveSection::CheatMgr, ManagerSection<g_CheatMgr>());
    BindSaveSection(SaveSection::DoorMgr, ManagerSection<g_DoorMgr>());
    BindSaveSection(SaveSection::AmbientMgr, ManagerSection<g_AmbientMgr>());
    // The fixture has no layout file, so the layout's section is a stand-in of its own.
    BindSaveSection(SaveSection::LayoutMgr, &m_Layout);
    // The presentation as the game binds it: the HUD monitors, tips, tablet pages, eye deder and
    // talker behind the ship view, their sections real.
    BindPresentationLinks();
    return true;
  }

  void TearDown() override {
    m_pSim.reset();
    BindSaveSection(SaveSection::LayoutMgr, nullptr);
    g_pTipProfile = nullptr;
    g_SpecialMgr.Clear();
    g_TabletPageMgr.Clear();
  }

  bool StartGame(int32_t mode, int32_t level) {
    g_PlayMode = mode;
    g_StartLevel = level;
    g_CurrentLevel = level;
    SendOverTransition(kCmdPlay);
    return g_pPlayState != nullptr;
  }

  // A command that enters the play screen: its transition waits for its time to pass while it
  // draws, so the clock steps meanwhile.
  void SendOverTransition(int32_t id) {
    CSteppingClock stepping;
    CFakeClock& clock = m_pSim->Clock();
    stepping.SetNowMs(clock.MonotonicMs());
    SetActiveClock(&stepping);
    m_pSim->Send(id);
    SetActiveClock(&clock);
    clock.SetNowMs(stepping.MonotonicMs());
  }

  CPlayState& Play() { return *g_pPlayState; }

  // Frames until the sub-state is reached; false after the limit.
  bool RunUntilSub(int32_t subState, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (g_pPlayState != nullptr && Play().Fields().subState == subState) {
        return true;
      }
      m_pSim->RunFrames(1);
    }
    return false;
  }

  // From the tween to play with a docked ship ready.
  bool PlayWithShip() {
    m_pSim->Send(40286);
    if (!RunUntilSub(kPlaySubStatePlay)) {
      return false;
    }
    for (int i = 0; i < 2000 && !g_ShipMgr.IsActiveShipReady(); ++i) {
      m_pSim->RunFrames(1);
    }
    return g_ShipMgr.IsActiveShipReady();
  }

  bool Cued(const char* name) const {
    const auto& cues = m_pSim->Cues().Names();
    return std::find(cues.begin(), cues.end(), name) != cues.end();
  }

  std::unique_ptr<ShellSim> m_pSim;
  // The user-data folder the next start uses; a fresh one when empty.
  std::string m_sUserData;
  FixedSectionDouble m_Layout{8, 7};
};

// Level 1 played by the scripted player from the tween on (see PlayFromTween).
inline std::vector<int32_t> PlayLevelOne(PlayStateTest* test, ShellSim& sim, int maxFrames) {
  (void)test;
  return PlayFromTween(sim, maxFrames);
}
