#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gameplay/powerup/Powerup.h"

// The three powerups of a game: counts bought in the shop, uses fired from the play buttons as
// projectiles, and the effects they bring when they land.
// What the HUD and the shop show of one powerup kind.
struct PowerupRecord {
  int32_t nCount = 0;
  int32_t nPrice = 0;
  // The effect's length in seconds and what is left of a running one in ms.
  int32_t nDuration = 0;
  int32_t nRemaining = 0;
};

class CPowerupMgr {
public:
  static constexpr int32_t kProjectileId = 8901;
  static constexpr int32_t kProjectileLayer = 900;
  static constexpr size_t kSavedSize = 76;

  void Init();
  void Term();
  void Reset();
  bool IsEnabled() const { return m_bEnabled; }
  CPowerup* GetPowerup(int32_t kind);
  // The same record's values as the HUD and the shop show them: the record of kind 1..3
  // (1 SINGLE, 2 TIME, 3 PROFIT) while the manager is enabled; false otherwise.
  bool GetPowerup(int32_t kind, PowerupRecord* out);
  // The running PROFIT powerup's multiplier, 1 while none runs.
  int32_t GetProfitMultiplier();
  void Update();
  bool Use(CPowerup* powerup);
  bool Apply(CPowerup* powerup);
  bool LaunchProjectile(int32_t kind);
  bool Buy(int32_t kind);

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Refuses records the manager could not have written, leaving it as Reset does.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

private:
  bool ProjectileTarget(int32_t kind, int32_t* x, int32_t* y) const;
  int32_t SignFrame(int32_t kind);

  bool m_bEnabled = false;
  // Indexed by kind; record 0 stays empty.
  std::array<CPowerup, 4> m_Powerups;
};

extern CPowerupMgr g_PowerupMgr;
