/*
 * Paints a ship's picture in two stages, each built as a list of paint steps and run by
 * CShipPainter. RenderComposite layers hull, tinted mask, decal, tech and blocker tiles into the
 * composite frame; RenderPieces copies that frame into the final one and lays the cargo pieces
 * over it. Moving a piece therefore needs only the second stage, but a changed look or blocker
 * layout needs both, composite first. Each stage clears its own dirty flag only after a complete
 * paint.
 */
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/piece/PieceInst.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"
#include "gameplay/ship/ShipPaintPlan.h"
#include "gameplay/ship/ShipPainter.h"

namespace {

constexpr int32_t kRenderFinal = 0;
constexpr int32_t kRenderComposite = 4;

// Blend 1..4 pick recolour modes 2..5; anything else the plain mode 1.
int32_t RecolourMode(int32_t blend) { return blend >= 1 && blend <= 4 ? blend + 1 : 1; }

}  // namespace

// Fills the plan bottom layer first, since later steps cover earlier ones. On false the plan may
// already hold some steps, so the caller must drop it.
bool CShipInst::BuildCompositePlan(ShipPaintPlan* plan) const {
  CShip* ship = GetShip();
  CImageSet* hull = ship != nullptr ? ship->GetHullSet() : nullptr;
  CImageSet* tiles = g_ZanKel.m_pImageMgr != nullptr
                         ? g_ZanKel.m_pImageMgr->FindImageSet("GAME_BLOCKERS")
                         : nullptr;
  CImage* hullFrame = hull != nullptr ? hull->GetImage(1) : nullptr;
  CImage* mask = hull != nullptr ? hull->GetImage(2) : nullptr;
  CImage* decal = m_pDecalSet != nullptr ? m_pDecalSet->GetImage(m_Look.m_nDecal) : nullptr;
  CImage* tech = m_pTechSet != nullptr ? m_pTechSet->GetImage(m_Look.m_nTech) : nullptr;
  if (hullFrame == nullptr || mask == nullptr || decal == nullptr || tech == nullptr ||
      tiles == nullptr) {
    return false;
  }
  ShipPaintStep tint;
  tint.dwColour = m_Look.m_dwColour;
  tint.nMode = RecolourMode(m_Look.m_nBlend);
  // Gamma and lightness are kept as whole thousandths: 1500 becomes 1.5.
  tint.fGamma = static_cast<float>(m_Look.m_nGamma) / 1000.0f;
  tint.fLumAdj = static_cast<float>(m_Look.m_nLumAdj) / 1000.0f;
  plan->push_back({ShipPaintStep::kClear});
  plan->push_back({ShipPaintStep::kCompositeOver, hullFrame});
  ShipPaintStep recolour = tint;
  recolour.kind = ShipPaintStep::kRecolorOver;
  recolour.pSource = mask;
  plan->push_back(recolour);
  plan->push_back({ShipPaintStep::kCompositeOver, decal});
  plan->push_back({ShipPaintStep::kCompositeOver, tech});
  const BlockerGrid& blockers = m_BlockerLayout.m_Cells;
  for (int32_t row = 0; row < blockers.Height(); ++row) {
    for (int32_t column = 0; column < blockers.Width(); ++column) {
      const int32_t frame = blockers.GetCell(column, row);
      // Frames below 1 mean no blocker, and cells outside the cargo area get no tile even if the
      // blocker grid names one.
      if (frame < 1 || m_CargoLayout.m_Cells.GetCell(column, row) == kCargoOutside) {
        continue;
      }
      CImage* tile = tiles->GetImage(frame);
      if (tile == nullptr) {
        return false;
      }
      ShipPaintStep step = tint;
      step.kind = ShipPaintStep::kRecolorRotated;
      step.pSource = tile;
      // The painter centres a tile on (x, y), so half a cell is added to the cell's left and top
      // edge.
      step.nX = m_CargoLayout.m_nOffsetFromShipX + kCargoCellPixels * column + kCargoCellPixels / 2;
      step.nY = m_CargoLayout.m_nOffsetFromShipY + kCargoCellPixels * row + kCargoCellPixels / 2;
      plan->push_back(step);
    }
  }
  return true;
}

bool CShipInst::BuildPiecesPlan(ShipPaintPlan* plan) const {
  CImage* composite = GetRenderFrame(kRenderComposite);
  if (composite == nullptr) {
    return false;
  }
  plan->push_back({ShipPaintStep::kCopy, composite});
  for (const CPieceInst* piece : m_Pieces) {
    CImageSet* set = piece->GetImageSet();
    CImage* image = set != nullptr ? set->GetImage(0) : nullptr;
    // A piece without a picture is left out and the rest still drawn, unlike a missing blocker
    // tile, which fails the whole composite.
    if (image == nullptr) {
      continue;
    }
    ShipPaintStep step{ShipPaintStep::kCompositeRotated, image};
    step.nX = m_CargoLayout.m_nOffsetFromShipX + kCargoCellPixels * piece->m_nCargoColumn +
              piece->GetPixelWidth() / 2;
    step.nY = m_CargoLayout.m_nOffsetFromShipY + kCargoCellPixels * piece->m_nCargoRow +
              piece->GetPixelHeight() / 2;
    // The mask keeps the quarter turns in 0..3, so a rotation of 5 draws as 90 degrees and -1 as
    // 270.
    step.nDegrees = 90 * (piece->m_nRotation & 3);
    plan->push_back(step);
  }
  return true;
}

bool CShipInst::RenderComposite() {
  ShipPaintPlan plan;
  CImage* target = GetRenderFrame(kRenderComposite);
  if (target == nullptr || !BuildCompositePlan(&plan) ||
      !CShipPainter::Paint(target, plan.data(), static_cast<int32_t>(plan.size()))) {
    // The dirty flag stays set on failure, so the composite still counts as outstanding.
    return false;
  }
  m_bCompositeDirty = false;
  return true;
}

bool CShipInst::RenderPieces() {
  ShipPaintPlan plan;
  CImage* target = GetRenderFrame(kRenderFinal);
  if (target == nullptr || !BuildPiecesPlan(&plan) ||
      !CShipPainter::Paint(target, plan.data(), static_cast<int32_t>(plan.size()))) {
    return false;
  }
  m_bPiecesDirty = false;
  return true;
}
