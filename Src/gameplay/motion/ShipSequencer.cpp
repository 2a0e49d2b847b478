/*
 * Turns a flight type into start values, end values and time windows for the mover, then drives
 * the ship with them. Start() looks the ship up by id and arms the mover. Update(), run once a
 * frame, counts down a wait, advances the mover and copies its values to the ship. When the values
 * reach their end, the type goes back to kNone and the command is posted. Init() has to come
 * first, since Update() does nothing while m_bActive is false.
 */
#include "gameplay/motion/ShipSequencer.h"

#include "app/kel/ZanKel.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"

namespace {

constexpr uint32_t kArriveMs = 2000;
constexpr uint32_t kFailMs = 3500;

// Transparency is 0 here whatever the ship shows, so a flight starts from 0.
CShipMover::Values ShipValues(const CShipInst& ship) {
  return {ship.m_fX, ship.m_fY, ship.m_fRotation, ship.m_fScale, 0};
}

}  // namespace

void CShipSequencer::Init(int32_t shipId) {
  *this = CShipSequencer{};
  m_nShipId = shipId;
  m_bActive = true;
}

// During a wait the mover's start equals its end and IsDone() is already true; the wait term keeps
// this true until the departure begins.
bool CShipSequencer::IsRunning() const {
  return m_nType != kNone && m_Mover.m_bArmed && (m_nWait > 0 || !m_Mover.IsDone());
}

bool CShipSequencer::Start(int32_t type, int32_t command, int32_t param) {
  CShipInst* ship = g_ShipMgr.FindShipInst(m_nShipId);
  CShip* shipType = ship != nullptr ? g_ShipMgr.FindShip(ship->m_szTypeName) : nullptr;
  // Tested before anything is written, so a refused start leaves a flight under way as it was.
  if (shipType == nullptr || type < kArrive || type > kFail) {
    return false;
  }
  const uint32_t now = g_dwGameTime;
  m_nWait = 0;
  CShipMover::Values start = ShipValues(*ship);
  CShipMover::Values end = start;
  if (type == kArrive) {
    start = {-712.0f, static_cast<float>(384 + shipType->m_nOffsetCenterY), 0.0f, 1.0f, 0};
    end = start;
    end.fX = static_cast<float>(512 + shipType->m_nOffsetCenterX);
    const CShipMover::Window flight{now, now + kArriveMs};
    m_Mover.Start(start, end, flight, flight, flight, {});
    PlayCue("GAME_SHIPS_ARRIVE");
  } else if (type == kDepart) {
    const bool beyondGoal = g_Player.GetShippingTotal() > g_LevelMgr.GetShippingGoal();
    const uint32_t delay = ship->m_Rumble.bQuick ? 1000 : 3300;
    const uint32_t flight = beyondGoal ? 2500 : 1750;
    end.fX = beyondGoal ? 2024.0f : 1774.0f;
    // The ship holds its position for the delay while rotation and scale run from now. With now
    // 10000, no quick rumble and the goal not passed, position runs from 13300 to 15050.
    m_Mover.Start(start, end, {now + delay, now + delay + flight}, {now, now + delay + flight},
                  {now, now + delay + flight}, {});
    g_GameplayLinks.monitors->PostLaunchCountdown();
    ship->StartRumble();
    PlayCue(ship->m_Rumble.bQuick ? "GAME_SHIPS_RUMBLEQUICK" : "GAME_SHIPS_RUMBLE");
    g_ActionMgr.Add(CActionMgr::kSound, CActionMgr::kSoundShipDepart, 0, delay);
  } else if (type == kWaitDepart) {
    start.fRotation = 0.0f;
    start.fScale = 1.0f;
    m_Mover.Start(start, start, {}, {}, {}, {});
    m_nWait = kWaitMs;
  } else {
    end.fX += static_cast<float>(ZanRand() % 101 - 50);
    end.fY += static_cast<float>(ZanRand() % 51 - 25);
    end.fRotation += 17.5f;
    end.fScale = 0.001f;
    end.nTransparency = 255;
    const CShipMover::Window drift{now, now + kFailMs};
    // The empty window makes transparency jump from 0 to 255 as the drift ends, instead of fading.
    m_Mover.Start(start, end, drift, drift, drift, {now + kFailMs, now + kFailMs});
    PlayCue("GAME_SHIPS_FAIL");
  }
  m_nCommand = command;
  m_nType = type;
  m_nParam = param;
  return true;
}

void CShipSequencer::Update() {
  if (!m_bActive || !m_Mover.m_bArmed || m_nType == kNone) {
    return;
  }
  if (m_nWait > 0) {
    m_nWait -= static_cast<int32_t>(g_dwFrameTime);
    if (m_nWait <= 0) {
      m_nWait = 0;
      if (m_nType == kWaitDepart) {
        // Start() replaces the command and parameter given with the wait, so those are not posted.
        Start(kDepart, kCmdDockNextShip, 0);
        return;
      }
    }
  }
  if (m_Mover.IsDone()) {
    return;
  }
  CShipInst* ship = g_ShipMgr.FindShipInst(m_nShipId);
  if (ship == nullptr) {
    return;
  }
  m_Mover.Advance();
  ship->m_fX = m_Mover.m_Current.fX;
  ship->m_fY = m_Mover.m_Current.fY;
  ship->m_fRotation = m_Mover.m_Current.fRotation;
  ship->m_fScale = m_Mover.m_Current.fScale;
  ship->m_nTransparency = m_Mover.m_Current.nTransparency;
  if (m_Mover.IsDone()) {
    // Cleared before posting, so the next Update() returns early and the command goes out once. A
    // command of 0 or less posts nothing.
    m_nType = kNone;
    if (m_nCommand > 0) {
      PostMessageA(g_ZanKel.m_hWnd, WM_COMMAND, static_cast<WPARAM>(m_nCommand),
                   static_cast<LPARAM>(m_nParam));
    }
  }
}

// Load() must read in this order. Six values of 4 bytes and the mover's 96 make the 120 of
// kSavedSize.
void CShipSequencer::Save(SaveWriter& out) const {
  for (const int32_t value :
       {m_bActive ? 1 : 0, m_nType, m_nShipId, m_nCommand, m_nParam, m_nWait}) {
    out.Int(value);
  }
  m_Mover.Save(out);
}

void CShipSequencer::Load(SaveReader& in) {
  m_bActive = in.Flag();
  m_nType = in.Int();
  m_nShipId = in.Int();
  m_nCommand = in.Int();
  m_nParam = in.Int();
  m_nWait = in.Int();
  m_Mover.Load(in);
}
