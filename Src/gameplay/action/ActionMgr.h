#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "gameplay/action/QueuedAction.h"

// The game's staged effects: a fixed table of delayed actions counted down against the game
// clock, each run once its delay is over. A fixed table keeps queueing free of allocation and
// makes the saved queue one block of a known size.
class CActionMgr {
public:
  enum Type : int32_t {
    kFree = 0,
    kPostCommand = 1,
    kSound = 2,
    kBlinkControl = 3,
    kToggleItem = 4,
    kShowItem = 5,
    kHideItem = 6,
    kOpenDoors = 7,
    kCloseDoors = 8,
    kDockNextShip = 9,
    kShipDepart = 10,
    kDarkenOn = 11,
    kDarkenOff = 12,
    kAddTokens = 13,
    kShipFail = 14,
    kNextMusicTrack = 15,
    kTweenAmbient = 16,
    kSpecialThankYou = 17,
    kResetTouchStreak = 18,
    kTouchBonusSound = 19,
    kAddPoints = 20,
    kPauseScreen = 21,
    kBumpShopRow = 22,
    kZoomSign = 24,
    kPostCommandParam = 25,
  };
  // The sound a kSound action plays, its first parameter (saved queues keep the numbers; the
  // lower ones are sounds the game no longer plays).
  enum SoundSlot : int32_t {
    kSoundCompartmentBonus = 6,
    kSoundCargoBonus = 7,
    kSoundSpecialBonus = 8,
    kSoundGameOver = 9,
    kSoundShipDepart = 10,
    kSoundTipLeave = 11,
  };
  static constexpr size_t kCapacity = 4096;
  static constexpr size_t kSavedSize = kCapacity * 6 * 4;
  // The command the ship flights post when done, with the sub-state to go to.

  // Into the first free record (lowest index); false when every record is in use. Producers
  // ignore a refusal: a full table drops the action.
  bool Add(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs);
  void Update();
  // Runs the record's action, then frees it, whatever its type.
  void Execute(QueuedAction& record);
  // Frees every record of the type (non-zero); how many were freed.
  int32_t RemoveType(int32_t type);
  void Clear();
  bool IsTypeQueued(int32_t type) const;

  // The whole table, six ints per record in table order; null when it does not fit. A failed
  // Load leaves the table clear.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  const QueuedAction& At(size_t index) const { return m_Actions[index]; }
  // One past the last record that may be in use: every record from here on is free.
  size_t UsedEnd() const { return m_nEnd; }
  // The record for writing in place, as a saved queue's records are planted; it counts as in
  // use until a pass finds it free, so write it before the next pass.
  QueuedAction& Slot(size_t index) {
    m_nEnd = std::max(m_nEnd, index + 1);
    return m_Actions[index];
  }

private:
  // Drops the free records at the end of the used span.
  void TrimEnd();

  std::array<QueuedAction, kCapacity> m_Actions{};
  // Every record at and past it is free, so the passes over the table, one a frame and more for
  // the look-ups, stop at the few records a game has waiting instead of reading all 4096.
  size_t m_nEnd = 0;
};

extern CActionMgr g_ActionMgr;
