#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/util/ZanRandomBag.h"
#include "gameplay/belt/PieceBelt.h"
#include "platform/win32/WinMessages.h"

class CPieceInst;
class CShipInst;

// The conveyor belt: spawns pieces at its right end, moves them left every frame and lets them
// fall off (Delivery) or pile up at the left end (Relax); owns the belt's sprites and buttons.
class CPieceBeltMgr {
public:
  static constexpr float kSpawnX = 1124.0f;
  static constexpr float kSpawnY = 719.0f;
  static constexpr int32_t kGap = 48;
  static constexpr int32_t kRelaxGap = 24;
  static constexpr float kFallOffX = -100.0f;
  static constexpr int32_t kRelaxLeftStop = 50;
  static constexpr float kRelaxRemovalX = 40.0f;
  // The player's speed setting counts steps of 0.02 px/ms: whole steps cannot drift.
  static constexpr double kSpeedStep = 0.02;
  static constexpr int32_t kMinSpeedSteps = -3;
  static constexpr int32_t kMaxSpeedSteps = 4;
  static constexpr double kOutsidePlaySpeed = 1.05;
  static constexpr double kRelaxSpeed = 0.1;
  static constexpr int32_t kButtonArtSpriteId = 8103;
  static constexpr int32_t kConveyorSpriteId = 8104;
  static constexpr int32_t kLeftFrameSpriteId = 8105;
  static constexpr int32_t kRightFrameSpriteId = 8106;
  static constexpr int32_t kGlintSpriteId = 8102;
  static constexpr int32_t kSpeedButtonsUnlock = 15;
  static constexpr int32_t kRectangleUnlock = 57;
  static constexpr int32_t kDumpRightEdge = 990;
  static constexpr int32_t kDumpPenaltyPerPiece = 5;
  // Bytes of the saved header and of one saved entry.
  static constexpr size_t kHeaderSize = 20;
  static constexpr size_t kEntrySize = 8;

  CPieceBeltMgr() { m_ShapeBag.Clear(); }
  CPieceBeltMgr(const CPieceBeltMgr&) = delete;
  CPieceBeltMgr& operator=(const CPieceBeltMgr&) = delete;
  ~CPieceBeltMgr();

  void Reset();
  void CreateSprites();
  void UpdateSideFrames();
  bool CreateSpeedButtons();
  void UpdateButtonStates();
  void SpeedUp();
  void SlowDown();
  bool CreateDumpButton();
  void Dump();
  void Update();

  bool RemovePiece(const CPieceInst* piece);
  bool IsOnBelt(const CPieceInst* piece) const;
  int32_t CountSpecials() const;
  bool HasShape(int32_t shape) const;
  CPieceInst* PieceAt(int32_t x, int32_t y) const;
  void ClearHot();

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Refuses a short section, a count the bytes cannot hold, a missing or repeated piece; a
  // refused load leaves the belt as Reset does.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  // The speed the belt runs at now, px/ms.
  double GetSpeed() const;
  double GetSpeedAdjustment() const { return m_nSpeedSteps * kSpeedStep; }
  int32_t GetSpeedSteps() const { return m_nSpeedSteps; }
  void SetSpeedSteps(int32_t steps);
  int32_t GetStalledMs() const { return m_nStalledMs; }
  bool AreButtonsCreated() const { return m_bButtonsCreated; }
  const std::vector<CPieceBelt>& GetEntries() const { return m_Entries; }

  // The spawn rules: one new piece at the right end, its colour, its shape for a colour.
  void SpawnPiece();
  int32_t ChooseColour();
  int32_t ChooseShape(int32_t colour);
  int32_t DrawRelaxSpecialShape() const;

  bool m_bActive = false;
  int32_t m_nRelaxSpecialShape = 0;

private:
  int32_t Gap() const;
  int32_t RedrawShape(int32_t colour, int32_t shape, const CShipInst& ship);
  bool SpawnDue() const;
  void MoveAll(float distance);
  bool MovePile(float distance);
  void RemoveFalling();
  void ReleaseEntries();
  void RemoveSprites(int32_t id) const;
  void RemoveControl(int32_t command) const;
  bool CreateButton(int32_t command, int32_t x, int32_t y, const char* set, const RECT& grow) const;

  int32_t m_nSpeedSteps = 0;
  bool m_bButtonsCreated = false;
  int32_t m_nStalledMs = 0;
  std::vector<CPieceBelt> m_Entries;
  ZanRandomBag m_ShapeBag;
};

extern CPieceBeltMgr g_PieceBeltMgr;
