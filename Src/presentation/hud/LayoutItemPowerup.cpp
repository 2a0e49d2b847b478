/*
 * Runs a powerup button from the manager's record of its kind. After the button's own update, each
 * frame copies the record to the screen: it enables or disables the button, places the owned count
 * beside it and, for the profit kind, picks the countdown frame from the time left.
 */
#include "presentation/hud/LayoutItemPowerup.h"

#include <algorithm>
#include <limits>

#include "app/gui/ZanInterpolate.h"
#include "app/kel/Sprite.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/hud/LayoutItemNum.h"
#include "presentation/hud/NumberDisplay.h"
#include "presentation/layout/LayoutPlacement.h"

namespace {

constexpr int32_t kSingle = 1;
constexpr int32_t kProfit = 3;
constexpr const char* kCountdownSet = "GAME_LAYOUT_ITEMS_POWERUPS_SCOREMULTIPLIER_COUNTDOWN";

}  // namespace

int32_t PowerupCountdownFrame(int32_t durationSeconds, int32_t remainingMs) {
  // Holding the duration at 0 or more gives the next clamp valid bounds.
  const int64_t duration =
      std::clamp<int64_t>(int64_t{durationSeconds} * 1000, 0, std::numeric_limits<int32_t>::max());
  // Time left beyond the duration counts as nothing gone. For a 10 s effect, 12000 ms left gives 0
  // and so frame 1, while 2500 ms left gives 7500 of 10000, three quarters of the way to frame 60.
  const int64_t gone = std::clamp<int64_t>(duration - remainingMs, 0, duration);
  return Zan_InterpolateOverTime(static_cast<int32_t>(gone), 0, 1, static_cast<int32_t>(duration),
                                 CLayoutItemPowerup::kCountdownFrames);
}

CLayoutItemPowerup::~CLayoutItemPowerup() {
  if (IsCreated() || m_nCount != 0) {
    CLayoutItemPowerup::Term();
  }
}

bool CLayoutItemPowerup::Create(int32_t id, const CZanInfo& info, const char* name) {
  return CreatePowerup(id, info, name, m_nKind, m_sSetName, m_nPowerupCommand);
}

bool CLayoutItemPowerup::CreatePowerup(int32_t id, const CZanInfo& info, const char* name,
                                       int32_t kind, const char* setName, int32_t commandId) {
  m_nKind = kind;
  m_nCountX = 50;
  m_nCountY = -2;
  if (!CreateButton(id, info, name, 80, 6, setName, commandId, 0x8080)) {
    return false;
  }
  m_nCount = CreateNumberDisplay({"GAME_NUMBERS_POWERUPS", ClampedSum(GetZ(), 1), 2, 2, 0x402});
  if (m_nCount == 0) {
    return false;
  }
  // The other kinds keep a serial of 0, which Update handles as having no countdown.
  if (kind == kProfit) {
    CSprite* countdown = SpawnFollower(80, 6, ClampedSum(GetZ(), 4), kCountdownSet, 1);
    SetSpriteHidden(countdown, true);
    m_nCountdown = SerialOf(countdown);
  }
  return true;
}

void CLayoutItemPowerup::Term() {
  DeleteSprite(&m_nCountdown);
  DropNumberDisplay(&m_nCount);
  CLayoutItemButton::Term();
}

void CLayoutItemPowerup::Reset() {
  CLayoutItemButton::Reset();
  // The kind, set name and command stay as they are, since Create needs them again.
  m_nCount = m_nCountdown = 0;
  m_nCountX = m_nCountY = 0;
}

bool CLayoutItemPowerup::CanUse(int32_t count, int32_t remaining) const {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  // An effect still running blocks a second use, and kind 1 also needs the ship to have isolated
  // holes. The null test must stay ahead of the calls on the ship.
  return count >= 1 && remaining == 0 && ship != nullptr && ship->IsReady() &&
         (m_nKind != kSingle || ship->m_nIsolatedHoles != 0);
}

void CLayoutItemPowerup::Update() {
  CLayoutItemButton::Update();
  PowerupRecord record;
  // Without a record the button, count and countdown keep their last look.
  if (!g_PowerupMgr.GetPowerup(m_nKind, &record)) {
    return;
  }
  SetButtonEnabled(GetButton(), CanUse(record.nCount, record.nRemaining));
  ShowNumberAt(m_nCount, record.nCount, ClampedSum(m_nX, m_nCountX), ClampedSum(m_nY, m_nCountY));
  CSprite* countdown = FindFollower(m_nCountdown);
  SetSpriteHidden(countdown, record.nRemaining == 0);
  if (countdown != nullptr && record.nRemaining != 0) {
    countdown->SetFrame(PowerupCountdownFrame(record.nDuration, record.nRemaining));
  }
}

void CLayoutItemPowerup::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_POWERUPS", 1);
}
