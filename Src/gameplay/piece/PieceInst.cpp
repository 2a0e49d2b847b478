/*
 * Works out a live piece's size, screen rectangle, hit area and image from its shape, colour,
 * rotation and centre. Sizes come from the mask that g_PieceMgr holds for the current rotation, so
 * a quarter turn swaps width and height with no size stored here.
 */
#include "gameplay/piece/PieceInst.h"

#include <algorithm>
#include <cstdio>

#include "app/kel/ImageMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"

int32_t CPieceInst::Rotate() {
  if (m_nRotation >= 0 && m_nRotation <= 3) {
    m_nRotation = (m_nRotation + 1) % 4;
  }
  return m_nRotation;
}

const CargoGrid* CPieceInst::GetMask() const {
  // Rotate() leaves a rotation outside 0..3 alone, so it is clamped here before it serves as an
  // index.
  return g_PieceMgr.GetMask(m_nShape, std::clamp(m_nRotation, 0, 3));
}

int32_t CPieceInst::GetPixelWidth() const {
  const CargoGrid* mask = GetMask();
  return mask != nullptr ? mask->Width() * kCargoCellPixels : 0;
}

int32_t CPieceInst::GetPixelHeight() const {
  const CargoGrid* mask = GetMask();
  return mask != nullptr ? mask->Height() * kCargoCellPixels : 0;
}

RECT CPieceInst::GetRect(int32_t margin) const {
  const int32_t width = GetPixelWidth();
  const int32_t height = GetPixelHeight();
  const int32_t left = PixelOf(m_fX) - width / 2;
  const int32_t top = PixelOf(m_fY) - height / 2;
  // With a width of 96 and the centre at 100, left is 52 and right 147, the last pixel inside.
  return RECT{left - margin, top - margin, left + width - 1 + margin, top + height - 1 + margin};
}

bool CPieceInst::HitTest(int32_t px, int32_t py) const {
  const RECT rect = GetRect(0);
  const int32_t width = GetPixelWidth();
  const int32_t height = GetPixelHeight();
  // For left 52 and width 96 this accepts x from 44 to 155, both included.
  return px >= rect.left - 8 && px <= rect.left + width + 7 && py >= rect.top - 6 &&
         py <= rect.top + height + 5;
}

int32_t CPieceInst::GetShapeValue() const { return g_PieceMgr.GetShapeValue(m_nShape); }

CImageSet* CPieceInst::GetImageSet() const {
  char name[96];
  if (m_nShape == kShapeNone || !FormatPieceImageName(m_nColour, name, m_nShape, sizeof(name)) ||
      g_ZanKel.m_pImageMgr == nullptr) {
    return nullptr;
  }
  if (m_bHot) {
    // "_HOT" and its terminator need 5 bytes. The longest plain name has 29 characters, so the
    // 96-byte buffer has room.
    std::snprintf(name + std::char_traits<char>::length(name), 8, "_HOT");
  }
  return g_ZanKel.m_pImageMgr->FindImageSet(name);
}
