/*
 * Keeps one record per powerup kind and takes it from purchase to effect. Buy trades the player's
 * tokens for a count; Use spends one, starts the running time and launches a projectile, whose
 * landing calls Apply. If no projectile can be launched, Use calls Apply itself. Update runs the
 * remaining times down, and Load takes a saved set only if all its records pass the checks. Init
 * must run, or a Load of an enabled set succeed, before GetPowerup and Buy answer to any kind.
 */
#include "gameplay/powerup/PowerupMgr.h"

#include <algorithm>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanLogFile.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupProjectileLogic.h"
#include "gameplay/ship/ShipInst.h"

CPowerupMgr g_PowerupMgr;

namespace {

// Queued action types.
constexpr uint32_t kShopPulseDelay = 150;
// The layout items a projectile flies to, and where on them it lands.
constexpr int32_t kUnplaced = -999;
// The order of the saved records.
constexpr std::array<int32_t, 3> kSaveOrder = {CPowerup::kTime, CPowerup::kSingle,
                                               CPowerup::kProfit};

// Guards the indexing of m_Powerups: 0 is the empty record and 4 would lie past the end.
bool IsKind(int32_t kind) { return kind >= CPowerup::kSingle && kind <= CPowerup::kProfit; }

// The state Reset leaves, which is what a disabled manager has to save. The price is not compared
// because it is not in the stream.
bool IsEmpty(const CPowerup& p) {
  return p.m_nKind == 0 && p.m_nCount == 0 && p.m_nLevel == 0 && p.m_nAmount == 0 &&
         p.m_nDuration == 0 && p.m_nRemaining == 0;
}

// What Init, the uses and the updates can leave in the record of kind.
bool IsReachable(const CPowerup& p, int32_t kind) {
  // Amount and duration must be exactly what LevelValues gives for the saved level. The remaining
  // time is bounded by the duration, so PROFIT may have up to 30,000 ms left, while SINGLE and
  // TIME, with duration 0, must have none.
  int32_t amount = 0;
  int32_t duration = 0;
  return p.m_nKind == kind && p.m_nCount >= 0 && p.m_nCount <= CPowerup::kMaxCount &&
         CPowerup::LevelValues(kind, p.m_nLevel, &amount, &duration) && p.m_nAmount == amount &&
         p.m_nDuration == duration && p.m_nRemaining >= 0 && p.m_nRemaining <= duration * 1000;
}

}  // namespace

void CPowerupMgr::Init() {
  for (const int32_t kind : {CPowerup::kTime, CPowerup::kSingle, CPowerup::kProfit}) {
    CPowerup& powerup = m_Powerups[kind];
    powerup.Clear();
    // The kind must be set after Clear, which wipes it, and before SetupForProgress, which does
    // nothing for kNone.
    powerup.m_nKind = kind;
    powerup.m_nLevel = 1;
    powerup.SetupForProgress();
  }
  m_bEnabled = true;
}

void CPowerupMgr::Term() {
  for (CPowerup& powerup : m_Powerups) {
    powerup.Clear();
  }
  Reset();
}

void CPowerupMgr::Reset() {
  for (CPowerup& powerup : m_Powerups) {
    powerup.Clear();
  }
  m_bEnabled = false;
}

bool CPowerupMgr::GetPowerup(int32_t kind, PowerupRecord* out) {
  const CPowerup* record = GetPowerup(kind);
  if (record == nullptr || out == nullptr) {
    return false;
  }
  *out = {record->m_nCount, record->m_nPrice, record->m_nDuration, record->m_nRemaining};
  return true;
}

// The pointer leads into m_Powerups itself, so a change made through it changes the manager's
// record. It is null while the manager is disabled or for a kind outside 1..3.
CPowerup* CPowerupMgr::GetPowerup(int32_t kind) {
  return m_bEnabled && IsKind(kind) ? &m_Powerups[kind] : nullptr;
}

int32_t CPowerupMgr::GetProfitMultiplier() {
  const CPowerup& profit = m_Powerups[CPowerup::kProfit];
  return m_bEnabled && profit.m_nRemaining > 0 ? profit.m_nAmount : 1;
}

void CPowerupMgr::Update() {
  if (!m_bEnabled) {
    return;
  }
  for (CPowerup& powerup : m_Powerups) {
    if (powerup.m_nKind != CPowerup::kNone) {
      // Stops at 0 instead of going negative: 10 ms left and a 16 ms frame give 0, which ends the
      // PROFIT multiplier.
      powerup.m_nRemaining =
          std::max(powerup.m_nRemaining - static_cast<int32_t>(g_dwFrameTime), 0);
    }
  }
}

bool CPowerupMgr::Use(CPowerup* powerup) {
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (powerup == nullptr || powerup->m_nKind == CPowerup::kNone || ship == nullptr ||
      !ship->IsReady() || powerup->m_nCount <= 0) {
    return false;
  }
  // Unlock entries may have been reached since Init, so the strength is worked out afresh for each
  // use.
  powerup->SetupForProgress();
  if (powerup->m_nKind == CPowerup::kSingle) {
    int32_t compartmentBonus = 0;
    // The hole is filled before the count goes down, so a SINGLE that finds nothing to fill costs
    // nothing.
    if (!ship->FillIsolatedHole(&compartmentBonus)) {
      return false;
    }
    // The ship shows and sounds the compartment the filler closes; the points come with it.
    if (compartmentBonus > 0) {
      g_ActionMgr.Add(CActionMgr::kAddPoints, compartmentBonus, 0, 0);
    }
  }
  --powerup->m_nCount;
  // Seconds become ms: PROFIT gets 30,000, the others 0. The time starts at the use, not at the
  // landing, and a second PROFIT sets it back to 30,000 instead of adding to it. It must be set
  // before the launch, because SignFrame reads the multiplier.
  powerup->m_nRemaining = powerup->m_nDuration * 1000;
  // What cannot fly lands at once: a spent powerup always brings its effect.
  if (!LaunchProjectile(powerup->m_nKind)) {
    Apply(powerup);
  }
  return true;
}

bool CPowerupMgr::Apply(CPowerup* powerup) {
  if (powerup == nullptr) {
    return false;
  }
  switch (powerup->m_nKind) {
    case CPowerup::kSingle:
      // Use has already filled the hole; the landing only marks the ship's pieces as dirty.
      if (CShipInst* ship = g_ShipMgr.GetActiveShipInst()) {
        ship->m_bPiecesDirty = true;
      }
      return true;
    case CPowerup::kTime: {
      // A settled level keeps its clock, and with it its time rating.
      if (g_bLevelDecided) {
        return false;
      }
      const int64_t limit = static_cast<int64_t>(g_LevelMgr.GetTimeLimit()) * 1000;
      const int64_t left = g_LevelTimeLeft;
      const int64_t raised =
          std::min(left + static_cast<int64_t>(powerup->m_nAmount) * 1000, limit);
      // The bonus fills the clock up to the level's limit but never shortens it. With a limit of
      // 180 s and 170 s left, 30 s more gives 180 s; with 190 s left, the lower bound keeps 190 s.
      // The sums are 64-bit so the step to ms cannot overflow.
      g_LevelTimeLeft = static_cast<uint32_t>(std::clamp<int64_t>(raised, left, UINT32_MAX));
      return true;
    }
    case CPowerup::kProfit:
      // The multiplier has run since Use set the remaining time, so only the monitors need to be
      // told here.
      g_GameplayLinks.monitors->PostPowerupProfit();
      return true;
    default:
      return false;
  }
}

// x and y may be written even when the answer is false, so use them only after true.
bool CPowerupMgr::ProjectileTarget(int32_t kind, int32_t* x, int32_t* y) const {
  bool found = false;
  int32_t dx = 0;
  int32_t dy = 0;
  if (kind == CPowerup::kSingle) {
    const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
    found = ship != nullptr;
    *x = found ? ship->m_nGapFillX : kUnplaced;
    *y = found ? ship->m_nGapFillY : kUnplaced;
  } else {
    found = g_GameplayLinks.layout->FindItemPos(
        kind == CPowerup::kTime ? kItemDeadline : kItemMonitor, x, y);
    dx = kind == CPowerup::kTime ? -15 : -125;
    dy = kind == CPowerup::kTime ? -23 : 69;
  }
  // This has to come before the offsets are added: -999 moved by -15 would be -1014 and no longer
  // be known as unplaced.
  if (!found || *x == kUnplaced || *y == kUnplaced) {
    return false;
  }
  *x += dx;
  *y += dy;
  return true;
}

// SINGLE and TIME use their kinds, 1 and 2, as frames. A running PROFIT uses its multiplier plus
// one, so multipliers 2 to 6 give frames 3 to 7 and do not clash with them.
int32_t CPowerupMgr::SignFrame(int32_t kind) {
  return kind == CPowerup::kProfit ? GetProfitMultiplier() + 1 : kind;
}

// False means that no projectile is on its way and the caller must bring the effect itself. The
// cue is played only after the sprite exists.
bool CPowerupMgr::LaunchProjectile(int32_t kind) {
  if (!IsKind(kind) || !g_GameplayLinks.playScreen->HasPlayState() ||
      g_ZanKel.m_pDynamicMgr == nullptr) {
    return false;
  }
  const CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  const CZanGuiCtrl* button = gui != nullptr ? gui->FindCtrl(UsePowerupCommand(kind)) : nullptr;
  int32_t x1 = 0;
  int32_t y1 = 0;
  if (button == nullptr || !ProjectileTarget(kind, &x1, &y1)) {
    return false;
  }
  const ProjectileFlight flight{kind, SignFrame(kind), button->m_nCentreX, button->m_nCentreY, x1,
                                y1};
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
      kPowerupProjectileLogic, kProjectileId, flight.nX0, flight.nY0, kProjectileLayer);
  if (sprite == nullptr) {
    return false;
  }
  // The logic reads its flight from these slots in its first state and again at take-off and
  // landing.
  StoreProjectileFlight(sprite->m_pLogic, flight);
  PlayCue("GAME_POWERUPS_USE");
  return true;
}

bool CPowerupMgr::Buy(int32_t kind) {
  if (!m_bEnabled || !IsKind(kind)) {
    return false;
  }
  CPowerup& powerup = m_Powerups[kind];
  // A full stack takes no more tokens.
  if (g_Player.GetTokens() < powerup.m_nPrice || powerup.m_nCount >= CPowerup::kMaxCount) {
    return false;
  }
  // The balance was checked above, so the clamp in SpendTokens does not cut the price: 160 tokens
  // less 150 for TIME leaves 10.
  g_Player.SpendTokens(powerup.m_nPrice);
  ++powerup.m_nCount;
  g_GameplayLinks.shop->RedrawRows();
  g_ActionMgr.Add(CActionMgr::kBumpShopRow, kind, 0, kShopPulseDelay);
  CountStat(kStatPowerupsBought, 0);
  return true;
}

// One flag and six ints for each of three records make 19 ints, the 76 bytes of kSavedSize. Load
// must read the fields in the same order.
uint8_t* CPowerupMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bEnabled ? 1 : 0);
  for (const int32_t kind : kSaveOrder) {
    const CPowerup& p = m_Powerups[kind];
    for (const int32_t value : {p.m_nKind, p.m_nCount, p.m_nLevel, p.m_nAmount, p.m_nDuration,
                                p.m_nRemaining}) {
      out.Int(value);
    }
  }
  return out.End();
}

const uint8_t* CPowerupMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  Reset();
  SaveReader in(ptr, end);
  const bool enabled = in.Flag();
  // The records are read into a local set and checked there, so no half-read set reaches
  // m_Powerups. Record 0 is not in the stream and stays empty.
  std::array<CPowerup, 4> loaded;
  for (const int32_t kind : kSaveOrder) {
    CPowerup& p = loaded[kind];
    for (int32_t* field : {&p.m_nKind, &p.m_nCount, &p.m_nLevel, &p.m_nAmount, &p.m_nDuration,
                           &p.m_nRemaining}) {
      *field = in.Int();
    }
  }
  if (!in.Ok()) {
    g_Log.PrintfAndKeep("g_PowerupMgr: the saved section is cut short\n");
    return nullptr;
  }
  for (const int32_t kind : kSaveOrder) {
    CPowerup& p = loaded[kind];
    // An enabled manager needs three valid records, a disabled one three empty ones; a mixture is
    // refused.
    if (enabled ? !IsReachable(p, kind) : !IsEmpty(p)) {
      g_Log.PrintfAndKeep(
          "g_PowerupMgr: saved powerup %d (kind %d, count %d, level %d) cannot be\n", kind,
          p.m_nKind, p.m_nCount, p.m_nLevel);
      return nullptr;
    }
    // Prices are not saved; without one a loaded powerup would be free in the shop.
    p.m_nPrice = CPowerup::PriceOf(p.m_nKind);
  }
  m_Powerups = loaded;
  m_bEnabled = enabled;
  return in.End();
}
