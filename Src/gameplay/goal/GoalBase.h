#pragma once

#include <cstdint>

inline constexpr int32_t kGoalNone = 0;
inline constexpr int32_t kGoalUnit = 1;
inline constexpr int32_t kGoalShape = 2;
inline constexpr int32_t kGoalCargo = 3;

// A count the player must reach within a level.
class CGoalBase {
public:
  virtual ~CGoalBase() = default;

  virtual void Init() { Reset(); }
  virtual void Reset();
  virtual int32_t GetType() const = 0;
  bool IsComplete() const { return m_bComplete; }
  bool IsOneAway() const;
  // Answers true only when the complete flag changed; the flag is kept for the caller's sake.
  virtual bool Update(bool announce);
  virtual int32_t GetCurrentCount() const = 0;
  int32_t GetTarget() const { return m_nTarget; }
  // In 64 bits: counts and targets come from saves too.
  int64_t GetRemaining() const { return int64_t{m_nTarget} - GetCurrentCount(); }
  // Target and param; a goal without a param leaves both.
  virtual void GetSpec(int32_t* target, int32_t* param) const;
  virtual uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  virtual const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
  virtual bool IsSatisfied() const { return GetCurrentCount() >= GetTarget(); }

  int32_t GetLastCount() const { return m_nLastCount; }

protected:
  bool m_bComplete = false;
  bool m_bNoAnnounce = false;
  int32_t m_nSpare1 = 0;
  int32_t m_nSpare2 = 0;
  int32_t m_nTarget = 0;
  int32_t m_nLastCount = -1;
};

class CGoalNone : public CGoalBase {
public:
  int32_t GetType() const override { return kGoalNone; }
  int32_t GetCurrentCount() const override { return 0; }
};

// A goal on one colour or shape, the param.
class CGoalParam : public CGoalBase {
public:
  void Reset() override;
  void GetSpec(int32_t* target, int32_t* param) const override;
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const override;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) override;
  // Reset, then the target and param: negative values and a param above the kind's highest are
  // refused; 0 becomes 1.
  bool Setup(int32_t target, int32_t param);

  int32_t GetParam() const { return m_nParam; }

protected:
  virtual int32_t GetMaxParam() const = 0;

  int32_t m_nParam = 0;
};

// Cells of the param colour in the active ship's hold.
class CGoalUnit : public CGoalParam {
public:
  int32_t GetType() const override { return kGoalUnit; }
  int32_t GetCurrentCount() const override;

protected:
  int32_t GetMaxParam() const override { return 8; }
};

// Pieces of the param shape placed this level.
class CGoalShape : public CGoalParam {
public:
  int32_t GetType() const override { return kGoalShape; }
  int32_t GetCurrentCount() const override;

protected:
  int32_t GetMaxParam() const override { return 19; }
};

// Pieces of the param colour placed this level.
class CGoalCargo : public CGoalParam {
public:
  int32_t GetType() const override { return kGoalCargo; }
  int32_t GetCurrentCount() const override;

protected:
  int32_t GetMaxParam() const override { return 8; }
};
