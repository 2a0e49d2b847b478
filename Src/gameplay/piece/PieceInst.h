#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "platform/win32/WinMessages.h"

class CargoGrid;
class CImageSet;

// One live piece: on the belt, in the player's hand, placed in a ship or falling away. Its sizes
// come from the catalogue and read 0 while the catalogue is not loaded or the shape unknown.
class CPieceInst : public CZanObject {
public:
  static constexpr int32_t kStartDepth = 3000;

  // 0 -> 1 -> 2 -> 3 -> 0; any other rotation stays. The new rotation.
  int32_t Rotate();
  int32_t GetPixelWidth() const;
  int32_t GetPixelHeight() const;
  // Left and top from the centre less half the size, right and bottom inclusive, every side moved
  // out by the margin.
  RECT GetRect(int32_t margin) const;
  // The pick-up area: the rectangle widened by 8 pixels left and right, 6 up and down.
  bool HitTest(int32_t px, int32_t py) const;
  // The mask of the current rotation (clamped into 0..3); null without the catalogue.
  const CargoGrid* GetMask() const;
  int32_t GetShapeValue() const;
  // "GAME_PIECES_<colour>_<shape>", with "_HOT" while hot, from the Kel root's images.
  CImageSet* GetImageSet() const;

  int32_t m_nId = 0;
  int32_t m_nShape = 0;
  int32_t m_nColour = 0;
  int32_t m_nRotation = 0;
  bool m_bShown = false;
  bool m_bHot = false;
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  int32_t m_nDepth = kStartDepth;
  int32_t m_nCargoColumn = -1;
  int32_t m_nCargoRow = -1;
};
