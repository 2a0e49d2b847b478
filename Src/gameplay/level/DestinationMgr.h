#pragma once

#include <cstdint>

// Destination types: the backdrop, ambient and eye deder of a level.
inline constexpr int32_t kDestMoon = 1;
inline constexpr int32_t kDestMars = 2;
inline constexpr int32_t kDestJupiter = 3;
inline constexpr int32_t kDestSaturn = 4;
inline constexpr int32_t kDestNeptune = 5;
inline constexpr int32_t kDestPluto = 6;
inline constexpr int32_t kDestBlackhole = 7;

// Picks the level's destination among those unlocked so far, avoiding the last one.
class CDestinationMgr {
public:
  static constexpr int32_t kMaxRedraws = 6;

  // For m_nLevel; also kept as the destination.
  int32_t PickDestination();
  // The type's name; null for 0, empty for any other unknown value.
  static const char* GetDestinationName(int32_t type);
  // Case-blind; 0 for a null or unknown name.
  static int32_t GetDestinationType(const char* name);
  // The unlock level of a type (its unlock entry), 0 for unknown types.
  static int32_t GetUnlockLevel(int32_t type);
  static int32_t CountUnlocked(int32_t level);

  // Play termination: level and destination 0.
  void Clear();

  int32_t m_nLevel = 0;
  int32_t m_nDestination = 0;
  int32_t m_nRetryDestination = 0;
  int32_t m_nPreviousDestination = 0;

  // Level, destination and retry destination.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
};

extern CDestinationMgr g_DestinationMgr;
