#pragma once

#include <cstddef>
#include <cstdint>

class CPieceInst;
class CShipInst;
class CZanStroke;
class CZanTouchEvent;

// The player's hand: picks a piece off the belt, carries it with the mouse or a finger, turns
// it, and places it into the docked ship's hold (scoring it) or drops it.
class CPieceGrabber {
public:
  static constexpr uint32_t kMouseBlockMs = 3000;
  static constexpr int32_t kPickMinX = 16;
  static constexpr int32_t kPickMaxX = 987;
  static constexpr int32_t kFingerLift = 60;
  static constexpr int32_t kSnapReach = 26;
  static constexpr int32_t kNoSnap = -999;
  static constexpr float kPulseMin = 0.95f;
  static constexpr float kPulseMax = 1.1f;
  static constexpr float kPulsePerMs = 0.0005f;
  static constexpr int32_t kDropPenalty = 50;
  static constexpr int32_t kHolePenalty = 25;
  static constexpr int64_t kMaxScore = 999'999'999'999;
  // Bytes of the saved section: eight values of 32 bits.
  static constexpr size_t kSectionSize = 32;

  CPieceGrabber() = default;
  CPieceGrabber(const CPieceGrabber&) = delete;
  CPieceGrabber& operator=(const CPieceGrabber&) = delete;
  ~CPieceGrabber();

  void Reset();
  void Update();
  // Looked up by id, no reference; a held id whose piece is gone empties the hand.
  CPieceInst* GetHeldPiece();
  bool PickUp(CPieceInst* piece);
  bool Drop();
  bool OnMouseMove(int32_t x, int32_t y);
  bool OnLButtonDown(int32_t x, int32_t y);
  bool Rotate(int32_t x, int32_t y);
  bool OnTouchDown(CZanStroke* stroke, const CZanTouchEvent& event);
  bool OnTouchMove(CZanStroke* stroke, const CZanTouchEvent& event);
  bool OnTouchUp(CZanStroke* stroke, const CZanTouchEvent& event);
  void ScorePlacement(CShipInst* ship, CPieceInst* piece, int32_t placementKind);
  // Marks a touch event at this timeGetTime value; the mouse is ignored for a while after.
  void NoteTouch(uint32_t now);

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Refuses a short section, leaving the grabber reset; a held piece that is on the belt or in a
  // ship leaves the hand empty.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  // The scale a piece's sprite shows: the pulse while this piece waits in touch mode for the
  // next touch, else 1.
  float GetPulseScaleFor(const CPieceInst& piece) const;
  bool IsHolding() const { return m_nHeldId != 0; }
  int32_t GetHeldId() const { return m_nHeldId; }
  bool IsTouchHeld() const { return m_bTouchHeld; }
  int32_t GetHeldMs() const { return m_nHeldMs; }
  int32_t GetIdleMs() const { return m_nIdleMs; }
  float GetPulse() const { return m_fPulse; }

  bool m_bEnabled = false;
  int32_t m_nLastPlacementTime = 0;

private:
  static bool FitsAt(const CShipInst& ship, const CPieceInst& piece, int32_t x, int32_t y);
  static bool OverHold(const CPieceInst& piece, const CShipInst& ship);
  bool MouseBlocked() const;
  bool StrokeEnded() const;
  void EmptyHand();
  void ClearTouch();
  void Follow(CPieceInst* piece, int32_t x, int32_t y);
  void DropOffHold(CPieceInst* piece);
  bool Place(CShipInst* ship, CPieceInst* piece, int32_t x, int32_t y);
  void SnapToGrid(const CShipInst& ship, const CPieceInst& piece, int32_t* x, int32_t* y) const;
  bool PickFromBelt(int32_t x, int32_t y);
  void StepPulse();

  int32_t m_nHeldId = 0;
  // The reference the hand holds, released through this pointer.
  CPieceInst* m_pHeld = nullptr;
  int32_t m_nHeldMs = 0;
  int32_t m_nIdleMs = 0;
  bool m_bTouchHeld = false;
  int32_t m_nTouchId = 0;
  int32_t m_nRotateTouchId = 0;
  float m_fPulse = 1.0f;
  bool m_bPulseGrowing = true;
  bool m_bTouchSeen = false;
  uint32_t m_dwLastTouchTime = 0;
  int32_t m_nSnapX = kNoSnap;
  int32_t m_nSnapY = kNoSnap;
  int32_t m_nSnapRotation = 0;
};

extern CPieceGrabber g_PieceGrabber;
