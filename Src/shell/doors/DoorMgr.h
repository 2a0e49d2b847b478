#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The two play-screen doors that slide shut over the field between levels and apart again: the
// door state, where each door stands, the timing of a move, the 4:3 or wide layout, the door
// sounds and the ambient fade that goes with them, and the doors' save section.
class CDoorMgr {
public:
  enum EState : int32_t { kOpen = 0, kClosed = 1, kOpening = 2, kClosing = 3 };
  enum EDoor : int { kLeft = 0, kRight = 1 };
  struct DoorRect {
    int32_t nOpenX = 0;
    int32_t nOpenY = 0;
    int32_t nClosedX = 0;
    int32_t nClosedY = 0;
  };
  static constexpr size_t kSaveSize = 28;
  static constexpr int32_t kMoveMs = 1200;
  static constexpr uint32_t kAmbientFadeMs = 1500;
  static constexpr int32_t kLeftId = 8501;
  static constexpr int32_t kRightId = 8502;
  static constexpr int32_t kLayer = 20000;

  bool Init(int32_t state);
  void Reset();
  bool SetState(int32_t state);
  bool Open();
  bool Close();
  void UpdateOpening();
  void UpdateClosing();
  // The per-frame step: the running move, if any.
  void Update();
  DoorRect GetDoorRect(int door) const;
  bool UseWideDoors() const;
  bool CreateSprites();
  void BindImages();
  // The section's bytes between ptr and end: the position after it, or null when the room is
  // short or the bytes hold no door state (nothing written, nothing changed).
  uint8_t* Save(uint8_t* ptr, const uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  int32_t GetState() const { return m_nState; }
  int32_t GetX(int door) const { return door == kLeft ? m_nLeftX : m_nRightX; }
  int32_t GetY(int door) const { return door == kLeft ? m_nLeftY : m_nRightY; }

private:
  void StartMove();
  void MoveDoors(bool opening);
  void PlaceAt(bool open);

  int32_t m_nState = kOpen;
  int32_t m_nLeftX = 0;
  int32_t m_nLeftY = 0;
  int32_t m_nRightX = 0;
  int32_t m_nRightY = 0;
  int32_t m_nMoveStart = 0;
  int32_t m_nMoveEnd = 0;
  // Per layout (4:3 first, then wide), per door (left, then right).
  std::array<std::array<DoorRect, 2>, 2> m_Table{};
};

extern CDoorMgr g_DoorMgr;
