#pragma once

#include <cstdint>

#include "app/kel/KelObj.h"

class CAni;
class CAniCmd;
class CSprite;

// The animation program a sprite carries: which command of which animation runs, how long it
// still waits, and the values the commands hand to the sprite's logic. The sprite's logic calls
// Step once per update.
class CAniProg : public CKelObj {
public:
  enum : uint16_t {
    kFlowNext = 0,
    kFlowUntilFrame = 1,
    kFlowUntilMin = 2,
    kFlowUntilMax = 3,
    kFlowUntilMinPlusOne = 4,
    kFlowUntilMaxMinusOne = 5,
    kFlowRepeat = 6,
    kFlowJumpToSecond = 7,
    kFlowRestart = 8,
    kFlowStop = 9,
  };

  CAniProg(CZanKel* kel, int32_t id) : CKelObj(kel, id) {}

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pSprite != nullptr; }
  void Free() override;
  int32_t TypeId() override { return 0; }

  // The state a sprite's Init gives: no animation, speed 1, waiting in ms, stopped.
  void Reset(CSprite* sprite, bool deliverOnce);
  // Starts the animation from its first command; null, or one without commands, leaves the
  // program idle.
  void Start(CAni* ani);
  // One update: the command's return value, or -1 while idle.
  int32_t Step();
  void NextCommand();
  void JumpTo(int32_t index);
  void Restart();

  CSprite* m_pSprite = nullptr;
  CAni* m_pAni = nullptr;
  CAniCmd* m_pCmd = nullptr;
  int32_t m_nPos = 0;
  uint32_t m_dwWait = 0;
  bool m_bWaitInMs = true;
  bool m_bStopped = true;
  bool m_bDeliverOnce = false;
  int32_t m_nCurReturn = 0;
  int32_t m_nPrevReturn = 0;
  float m_fSpeed = 1.0f;

private:
  // False while the wait goes on.
  bool WaitIsOver();
  void RunFrameOp();
  void RunPosition();
  void RunSound();
  void SetWait();
  void RunFlow();
  bool FrameIsAt(uint16_t flow) const;
  void MoveTo(int32_t index);
  int32_t Deliver();
};
