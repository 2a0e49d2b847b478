#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gameplay/piece/Piece.h"
#include "gameplay/piece/PieceInst.h"

// The shape catalogue and every live piece. The instance list holds one reference to each piece;
// whoever keeps a piece beyond the moment adds its own, and the per-frame purge frees the pieces
// only the list still holds.
class CPieceMgr {
public:
  static constexpr int32_t kFirstIdBase = 1000;
  static constexpr int32_t kSpriteId = 8101;
  static constexpr const char* kLogicName = "PieceInstLogic";
  // Bytes of one saved instance: 11 values of 32 bits.
  static constexpr size_t kRecordSize = 44;
  static constexpr size_t kHeaderSize = 12;

  CPieceMgr() = default;
  CPieceMgr(const CPieceMgr&) = delete;
  CPieceMgr& operator=(const CPieceMgr&) = delete;
  ~CPieceMgr();

  // Releases shapes and instances, counter back to 1000, then loads the catalogue.
  void Reset();
  // The same without loading the catalogue.
  void Clear();
  bool LoadShapes();
  bool AddShape(const PieceCatalogueRow& row);
  bool AreShapesLoaded() const { return m_bShapesLoaded; }

  // A new piece with its PieceInstLogic sprite; null for colour or shape 0, or when the sprite
  // cannot be made (the piece is then left to the next purge).
  CPieceInst* CreatePieceInst(int32_t colour, int32_t shape, float x, float y);
  // No reference is added; null for id 0 or an unknown id.
  CPieceInst* FindPieceInst(int32_t id) const;
  void PurgeUnused();
  int32_t GetInstCount() const { return static_cast<int32_t>(m_Insts.size()); }
  int32_t GetNextId() const { return m_nNextId; }

  const CPiece* GetShape(int32_t shape) const;
  const CargoGrid* GetMask(int32_t shape, int32_t rotation) const;
  int32_t GetShapeValue(int32_t shape) const;
  // Filled cells of a shape's mask; 0 for an unknown shape.
  int32_t GetShapeCellCount(int32_t shape) const;

  // The save section from ptr up to end; the end of what was written, or null when it does not
  // fit.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Reads the section from ptr up to end; the end of what was read, or null when the section is
  // short, its count claims more records than the bytes hold, the catalogue or a sprite fails.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

private:
  CPieceInst* AppendInst();
  bool CreateSprite(const CPieceInst& inst) const;
  void ReleaseInsts();

  bool m_bShapesLoaded = false;
  int32_t m_nNextId = kFirstIdBase;
  std::array<std::unique_ptr<CPiece>, kShapeCount + 1> m_Shapes;
  std::vector<CPieceInst*> m_Insts;
};

extern CPieceMgr g_PieceMgr;
