#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/object/ZanObject.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/motion/ShipSequencer.h"
#include "gameplay/ship/ShipBlockerLayout.h"
#include "gameplay/ship/ShipCargoLayout.h"
#include "gameplay/ship/ShipLook.h"
#include "gameplay/ship/ShipPaintPlan.h"
#include "platform/win32/WinMessages.h"

class CImage;
class CImageSet;
class CPieceInst;
class CShip;
class CSprite;

// One ship on screen: its copies of a look and both layouts, the live hold pieces go into, the
// pieces placed, its flight and shaking, and the image sets its picture is made in.
class CShipInst : public CZanObject {
public:
  static constexpr size_t kMaxTypeName = 63;
  static constexpr int32_t kLayer = 100;
  static constexpr int32_t kSpriteId = 8201;
  // Saved pieces beyond a full 48 x 48 hold of one-cell pieces cannot be real.
  static constexpr int32_t kMaxSavedPieces = 2304;

  enum BonusKind : int32_t { kBonusNone = 0, kBonusTouch = 1, kBonusCompartment = 2 };

  struct Rumble {
    bool bActive = false;
    int32_t nOffsetX = 0;
    int32_t nOffsetY = 0;
    int32_t nTimerX = 0;
    int32_t nTimerY = 0;
    int32_t nElapsed = 0;
    bool bQuick = false;
  };

  CShipInst();
  CShipInst(const CShipInst&) = delete;
  CShipInst& operator=(const CShipInst&) = delete;
  ~CShipInst() override;

  bool Init(const CShipCargoLayout& cargo, const char* typeName, float x, float y,
            const CShipLook& look, const CShipBlockerLayout& blocker);
  void Clear();
  bool BuildCargoGrid();
  bool CreateImageSets();
  bool LoadLookImages();
  bool Render();
  bool RenderComposite();
  bool RenderPieces();
  // The drawing steps of the two stages; false when an image they need is missing.
  bool BuildCompositePlan(ShipPaintPlan* plan) const;
  bool BuildPiecesPlan(ShipPaintPlan* plan) const;
  bool BindSprite(CSprite* sprite);
  void ClearPieces();
  bool NextLook() { return ChangeLook(true); }
  bool PrevLook() { return ChangeLook(false); }
  bool NextBlockerLayout() { return ChangeBlockerLayout(1); }
  bool PrevBlockerLayout() { return ChangeBlockerLayout(-1); }
  bool RechooseBlockerLayout() { return ChangeBlockerLayout(0); }
  CShip* GetShip() const;
  CImageSet* GetRenderSet() const { return m_pRenderSet.get(); }
  CImage* GetRenderFrame(int32_t index) const;

  // Placement and analysis.
  RECT GetCargoRect() const;
  bool CellToScreen(int32_t row, int32_t column, int32_t* x, int32_t* y) const;
  bool ScreenToPicture(int32_t sx, int32_t sy, int32_t* px, int32_t* py) const;
  bool PictureToScreen(int32_t px, int32_t py, int32_t* sx, int32_t* sy) const;
  void PictureToCell(int32_t px, int32_t py, int32_t* column, int32_t* row) const;
  bool ScreenToCell(int32_t sx, int32_t sy, int32_t* column, int32_t* row) const;
  bool CanPlaceAtScreen(const CPieceInst& piece, int32_t centreX, int32_t centreY) const;
  bool PlaceAtScreen(CPieceInst* piece, int32_t centreX, int32_t centreY, int32_t* bonusKind);
  bool PlacePiece(CPieceInst* piece, int32_t column, int32_t row, int32_t* bonusKind);
  bool ShapeFitsSomewhere(int32_t shape) const;
  bool ShapeFitsWithoutNewHole(int32_t shape) const;
  int32_t GetFillPercent() const;
  float GetFillPercentF() const;
  int32_t GetFillPercentIgnoringHoles() const;
  int32_t CountColourCells(int32_t colour) const;
  bool IsReady() const;
  // A one-cell piece into a random isolated hole; compartmentBonus is what closing a compartment
  // with it is worth (0 when it closes none), which the caller pays.
  bool FillIsolatedHole(int32_t* compartmentBonus);
  CPieceInst* GetPieceAt(int32_t column, int32_t row) const;

  // Colour groups and compartments.
  bool TouchesSameColour(const CPieceInst& piece, int32_t column, int32_t row) const;
  int32_t CollectTouchGroup(const CPieceInst& piece, int32_t column, int32_t row) const;
  bool ClosesCompartment(const CPieceInst& piece, int32_t column, int32_t row) const;

  // The developer's blocker editing; each false on an instance not initialised. Clearing leaves
  // the ring of the layout blocked and generates the inside with the fix-up rules; filling
  // blocks every cell; saving writes a new numbered layout of the type's developer folder.
  bool EditClearBlockers();
  bool EditFillBlockers();
  bool ApplyBlockerFixup();
  bool EditSaveBlockerLayout();

  // Motion.
  bool IsSequenceRunning() const { return m_Sequencer.IsRunning(); }
  void StartRumble();
  void UpdateRumble();

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  int32_t m_nId = 0;
  bool m_bInitialised = false;
  bool m_bPiecesDirty = false;
  bool m_bCompositeDirty = false;
  bool m_bHidden = false;
  char m_szTypeName[kMaxTypeName + 1] = {};
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  int32_t m_nLayer = 0;
  float m_fRotation = 0.0f;
  float m_fScale = 1.0f;
  int32_t m_nTransparency = 0;
  CShipLook m_Look;
  CShipCargoLayout m_CargoLayout;
  CShipBlockerLayout m_BlockerLayout;
  CShipSequencer m_Sequencer;
  CargoGrid m_InitialHold;
  CargoGrid m_LiveHold;
  // Each holds a reference.
  std::vector<CPieceInst*> m_Pieces;
  int32_t m_nIsolatedHoles = 0;
  Rumble m_Rumble;
  int32_t m_nGapFillX = 0;
  int32_t m_nGapFillY = 0;
  // Named "SHIPS_<type>_DECAL", "_TECH" and "_RENDER", owned by the instance: ships of one type
  // each compose their own picture.
  std::unique_ptr<CImageSet> m_pDecalSet;
  std::unique_ptr<CImageSet> m_pTechSet;
  std::unique_ptr<CImageSet> m_pRenderSet;

private:
  // Every blocker cell set to blocked(grid, x, y); the holds rebuilt when one changed.
  bool SetBlockerCells(bool (*blocked)(const BlockerGrid&, int32_t, int32_t));
  void ReleasePieces();
  void AddPiece(CPieceInst* piece);
  bool ChangeLook(bool next);
  // +1 next, -1 previous, 0 chosen for the current level.
  bool ChangeBlockerLayout(int32_t step);
  void EmptyLookSets();
  bool HotSpot(int32_t* hx, int32_t* hy) const;
  bool FootprintInside(const CPieceInst& piece, int32_t centreX, int32_t centreY,
                       int32_t* column, int32_t* row) const;
  void ScorePlacement(CPieceInst* piece, int32_t column, int32_t row, bool touched,
                      int32_t* bonusKind);
};
