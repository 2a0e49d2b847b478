#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/util/ZanRandomBag.h"

// The level's colours: a random order of the six real colours, of which the belt deals only the
// first three (apart from specials and the cheat), and what the colour choice remembers between
// pieces.
class CPieceColors {
public:
  static constexpr int32_t kColourCount = 6;
  // Bytes of the saved section: six pairs of colour and spare value.
  static constexpr size_t kSectionSize = 48;

  // Fills the bag with 1..6 and draws the six level colours from it without repeats.
  void Choose();
  // Everything zero, the bag empty.
  void Clear();
  // Up to 10 draws from the bag (refilled when used up): the first draw of 1, 2 or 3 gives the
  // level colour at that place; after 10 misses the first level colour.
  int32_t PickColour();
  // A place 0..2 drawn from the bag (up to 10 draws, else 0).
  int32_t PickIndex();
  int32_t GetColour(int32_t index) const { return m_anColours[static_cast<size_t>(index)]; }
  // The level's colours as a whole, which a retry keeps and gives back.
  using Colours = std::array<int32_t, kColourCount>;
  const Colours& GetColours() const { return m_anColours; }
  void SetColours(const Colours& colours) { m_anColours = colours; }

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Refuses a short section and colours outside 1..6 (a 0 would stall the belt for good); a
  // refused load leaves the colours cleared.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  int32_t m_nLastColour = 0;
  bool m_bLastWasSpecial = false;

private:
  void RefillBag();

  std::array<int32_t, kColourCount> m_anColours{};
  std::array<int32_t, kColourCount> m_anSpare{};
  ZanRandomBag m_Bag;
};

extern CPieceColors g_PieceColors;
