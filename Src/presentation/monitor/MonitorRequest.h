#pragma once

#include <cstddef>
#include <cstdint>

class SaveReader;
class SaveWriter;

// A message gameplay hands to the HUD monitors, kept and saved by value.
struct MonitorRequest {
  static constexpr size_t kTextSize = 256;
  static constexpr size_t kBlockSize = 20 + kTextSize;

  // The request types; a higher type outranks a lower one.
  enum Type : int32_t {
    kTouchBonus = 1,
    kSectionBonus = 2,
    kCargoBonus = 3,
    kSpecialBonus = 4,
    kReminder = 6,
    kThankYou = 8,
    kPowerupProfit = 10,
    kLaunchCountdown = 11,
  };

  int32_t nType = 0;
  int32_t nColour = 0;
  int32_t nReserved = 0;
  int32_t nDestination = 0;
  int32_t nAmount = 0;
  char sText[kTextSize] = {};

  // At most 255 bytes of the text, never part of a character, the rest of the field zeroed.
  void SetText(const char* text);
  void Write(SaveWriter& out) const;
  // The text comes back terminated and cut between characters whatever the bytes held.
  void Read(SaveReader& in);
  bool operator==(const MonitorRequest&) const = default;
};

// The monitor that shows a request type: 1 Bonus, 2 Character, 4 Powerup, 5 Launch; 0 for none.
int32_t MonitorIdOfType(int32_t type);
