#pragma once

#include <cstdint>

// The running account of one game: the 64-bit score, this level's shipping total, the token
// balance and the touch-bonus streak.
class CPlayer {
public:
  static constexpr int64_t kMaxScore = 999'999'999'999;
  static constexpr int32_t kMaxTokens = 999'999;
  static constexpr int32_t kSaveInts = 5;

  void Clear() { *this = CPlayer{}; }
  // Both clamp the balance to 0..999,999 and answer the unclamped result.
  int64_t AddTokens(int32_t n);
  int64_t SpendTokens(int32_t n);
  void ClampTokens();
  // Adds n (sign-extended), capped at 999,999,999,999; answers the new score.
  int64_t AddScore(int32_t n);
  // Points shipped count toward the shipping total and the score together.
  void AddPoints(int32_t n);
  // Relax only, while the shipping goal is not met: takes a penalty off the shipping total (1 on
  // level 1, at most 5 on level 2) and answers it; otherwise answers points and changes nothing.
  int32_t ApplyRelaxPenalty(int32_t points);

  int64_t GetScore() const { return m_nScore; }
  int32_t GetShippingTotal() const { return m_nShippingTotal; }
  void SetShippingTotal(int32_t total) { m_nShippingTotal = total; }
  int32_t GetTokens() const { return m_nTokens; }
  int32_t GetTouchStreak() const { return m_nTouchStreak; }
  void SetTouchStreak(int32_t streak) { m_nTouchStreak = streak; }

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

private:
  int64_t SetTokensClamped(int64_t balance);

  int64_t m_nScore = 0;
  int32_t m_nShippingTotal = 0;
  int32_t m_nTokens = 0;
  int32_t m_nTouchStreak = 0;
};

extern CPlayer g_Player;
