/*
 * Does the arithmetic of the game's account in 64 bits, then stores the result cut to its range,
 * so a large step cannot wrap an int. Token changes go through one clamping setter, and shipped
 * points reach the score by way of AddScore. Save and Load share one fixed order of five ints.
 */
#include "gameplay/player/Player.h"

#include <algorithm>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/level/LevelMgr.h"

CPlayer g_Player;

// The answer tells a caller how far the request overshot: spending 80 of 50 tokens stores 0 and
// answers -30.
int64_t CPlayer::SetTokensClamped(int64_t balance) {
  m_nTokens = static_cast<int32_t>(std::clamp<int64_t>(balance, 0, kMaxTokens));
  return balance;
}

int64_t CPlayer::AddTokens(int32_t n) { return SetTokensClamped(int64_t{m_nTokens} + n); }

int64_t CPlayer::SpendTokens(int32_t n) { return SetTokensClamped(int64_t{m_nTokens} - n); }

void CPlayer::ClampTokens() { SetTokensClamped(m_nTokens); }

// A loaded score may be anything, so the sum saturates instead of overflowing.
int64_t CPlayer::AddScore(int32_t n) {
  int64_t sum = 0;
  if (__builtin_add_overflow(m_nScore, int64_t{n}, &sum)) {
    // The sum can only overflow in the direction of n, so its sign picks the end to saturate at.
    sum = n > 0 ? kMaxScore : INT64_MIN;
  }
  m_nScore = std::min(sum, kMaxScore);
  return m_nScore;
}

void CPlayer::AddPoints(int32_t n) {
  m_nShippingTotal = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{m_nShippingTotal} + n, INT32_MIN, INT32_MAX));
  AddScore(n);
}

int32_t CPlayer::ApplyRelaxPenalty(int32_t points) {
  if (g_PlayMode != kPlayModeRelax || m_nShippingTotal >= g_LevelMgr.GetShippingGoal()) {
    return points;
  }
  int32_t penalty = points;
  if (g_CurrentLevel == 1) {
    penalty = 1;
  } else if (g_CurrentLevel == 2) {
    penalty = std::min(points, 5);
  }
  // The total stops at 0 but the answer is the whole penalty: on level 2, a total of 3 and 8
  // points give 0 and 5.
  m_nShippingTotal = static_cast<int32_t>(
      std::max<int64_t>(int64_t{m_nShippingTotal} - penalty, 0));
  return penalty;
}

uint8_t* CPlayer::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  const auto score = static_cast<uint64_t>(m_nScore);
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(score)));
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(score >> 32)));
  out.Int(m_nShippingTotal);
  out.Int(m_nTokens);
  out.Int(m_nTouchStreak);
  return out.End();
}

const uint8_t* CPlayer::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  const auto low = static_cast<uint32_t>(in.Int());
  const auto high = static_cast<uint32_t>(in.Int());
  const int32_t total = in.Int();
  const int32_t tokens = in.Int();
  const int32_t streak = in.Int();
  // The fields are set only after all five ints were read, so a short buffer changes nothing.
  if (!in.Ok()) {
    return nullptr;
  }
  m_nScore = static_cast<int64_t>((uint64_t{high} << 32) | low);
  m_nShippingTotal = total;
  m_nTokens = tokens;
  m_nTouchStreak = streak;
  return in.End();
}
