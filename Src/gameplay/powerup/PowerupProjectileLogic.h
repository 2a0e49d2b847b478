#pragma once

#include <cstdint>

class CDynamic;
class CLogic;

inline constexpr const char* kPowerupProjectileLogic = "PowerupProjectileLogic";
inline constexpr const char* kAlphaTrailLogic = "AlphaTrailLogic";

// What a powerup projectile carries: its kind, the sign it shows on landing, and the flight from
// the use button to the target.
struct ProjectileFlight {
  int32_t nKind;
  int32_t nSignFrame;
  int32_t nX0;
  int32_t nY0;
  int32_t nX1;
  int32_t nY1;
};

void StoreProjectileFlight(CLogic* logic, const ProjectileFlight& flight);
ProjectileFlight LoadProjectileFlight(const CLogic& logic);

// The projectile: spins, flies to its target leaving fading trails, then lands its powerup's
// effect and queues the landing sign.
int PowerupProjectileLogic(CDynamic* dynamic);
