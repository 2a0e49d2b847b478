#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What the player did, over the whole game (g_GameStats) and in the current level
// (g_LevelStats); each event counts in both.
class CGameStats {
public:
  static constexpr int32_t kShapeSlots = 32;
  static constexpr int32_t kColourSlots = 16;
  static constexpr size_t kSaveSize = 248;

  void Clear() { *this = CGameStats{}; }
  // A fill sample in percent, clamped to 0..100.
  void AddFillSample(float percent);
  // The level's favourite: the colour code with the most pieces placed in g_LevelStats (the
  // first of equals); 0 for the wild codes from 7 up. Whichever record it is asked through.
  static int32_t GetFavouriteColour();
  // One more piece of that shape and colour placed; codes outside the tables count only as
  // placed.
  void CountPlaced(int32_t shape, int32_t colour);

  // rotations .. fillSamples, then the shape and colour tables.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  std::array<int32_t, kShapeSlots> m_ShapePlaced{};
  std::array<int32_t, kColourSlots> m_ColourPlaced{};
  int32_t m_nRotations = 0;
  int32_t m_nPlaced = 0;
  int32_t m_nDropped = 0;
  int32_t m_nPerfectShips = 0;
  int32_t m_nShippedHoles = 0;
  int32_t m_nShipsDocked = 0;
  int32_t m_nRetries = 0;
  int32_t m_nPowerupsBought = 0;
  int32_t m_nPickedUp = 0;
  int32_t m_nDumps = 0;
  int32_t m_nEarlyLaunches = 0;
  float m_fFillSum = 0.0f;
  float m_fFillAverage = 0.0f;
  int32_t m_nFillSamples = 0;
};

extern CGameStats g_GameStats;
extern CGameStats g_LevelStats;

// A counter one up; a loaded counter at its top stays there.
void CountOne(int32_t& counter);
// A counter n up (n may come from a saved game too), held to 32 bits.
void CountBy(int32_t& counter, int32_t n);

// The counters the pieces in play and the shop grow.
enum StatCounter : int32_t {
  kStatRotations,
  kStatPlaced,
  kStatDropped,
  kStatPickedUp,
  kStatDumps,
  kStatShapePlaced,
  kStatColourPlaced,
  kStatPowerupsBought,
};

// The record's counter of that kind (for the placed shapes and colours, the index's); null for
// an unknown kind or an index outside the tables.
int32_t* StatCounterOf(CGameStats& stats, int32_t counter, int32_t index);

// One more of a counter in both the game's and the level's record; index is the shape or colour
// of the placed ones, and shapes and colours outside the tables count nothing.
void CountStat(int32_t counter, int32_t index);
