/*
 * Keeps the level's order of colours and draws from its first three places. The bag of 1 to 6
 * serves twice: Choose takes its numbers as colours, while PickColour and PickIndex take them as
 * places in that order, so Choose or Load must come before any pick.
 */
#include "gameplay/belt/PieceColors.h"

#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/SaveCursor.h"

CPieceColors g_PieceColors;

namespace {

constexpr int32_t kDrawAttempts = 10;
// The first three level colours are the ones the belt deals.
constexpr int32_t kDealtColours = 3;

}  // namespace

void CPieceColors::RefillBag() { m_Bag.Init(kColourCount, 1); }

void CPieceColors::Choose() {
  RefillBag();
  for (int32_t& colour : m_anColours) {
    // Six draws without refilling empty the bag, so each colour comes exactly once.
    colour = m_Bag.Draw(1, false);
  }
}

void CPieceColors::Clear() {
  m_anColours.fill(0);
  m_anSpare.fill(0);
  m_Bag.Clear();
  m_nLastColour = 0;
  m_bLastWasSpecial = false;
}

int32_t CPieceColors::PickColour() {
  for (int32_t i = 0; i < kDrawAttempts; ++i) {
    const int32_t value = m_Bag.Draw(0, true);
    // With the order 5, 2, 6, 1, 3, 4 a drawn 3 gives colour 6, while a drawn 4 is a miss and
    // costs one attempt.
    if (value >= 1 && value <= kDealtColours) {
      return m_anColours[static_cast<size_t>(value - 1)];
    }
  }
  return m_anColours[0];
}

int32_t CPieceColors::PickIndex() {
  for (int32_t i = 0; i < kDrawAttempts; ++i) {
    const int32_t index = m_Bag.Draw(0, true) - 1;
    if (index >= 0 && index < kDealtColours) {
      return index;
    }
  }
  return 0;
}

uint8_t* CPieceColors::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  for (size_t i = 0; i < kColourCount; ++i) {
    out.Int(m_anColours[i]);
    out.Int(m_anSpare[i]);
  }
  return out.End();
}

const uint8_t* CPieceColors::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  std::array<int32_t, kColourCount> colours{};
  std::array<int32_t, kColourCount> spare{};
  for (size_t i = 0; i < kColourCount; ++i) {
    colours[i] = in.Int();
    spare[i] = in.Int();
    // Values are judged only while the reader is good, so a short section is not logged as a wrong
    // colour.
    if (in.Ok() && (colours[i] < 1 || colours[i] > kColourCount)) {
      g_Log.PrintfAndKeep("g_PieceColors: saved level colour %d is no colour\n", colours[i]);
      in.Fail();
    }
  }
  Clear();
  if (!in.Ok()) {
    return nullptr;
  }
  m_anColours = colours;
  m_anSpare = spare;
  RefillBag();
  ZanRand();
  return in.End();
}
