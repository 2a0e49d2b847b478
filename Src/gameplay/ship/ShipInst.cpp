/*
 * Sets a ship instance up, swaps its look or blocker layout and drives the making of its picture.
 * Init checks its arguments, empties the instance, copies the look and layouts in, makes the image
 * sets and derives the holds. LoadLookImages, which needs a finished Init, then fetches the look's
 * pictures and adds the frames; BindSprite hands the final one to a sprite. A change of look keeps
 * the holds and pieces, while a change of blocker layout gives up the pieces and rebuilds the
 * holds.
 */
#include "gameplay/ship/ShipInst.h"

#include <cstdio>
#include <cstring>

#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceInst.h"
#include "gameplay/ship/Ship.h"

namespace {

constexpr int32_t kRenderFinal = 0;
constexpr int32_t kRenderComposite = 4;

std::unique_ptr<CImageSet> MakeSet(const char* typeName, const char* kind) {
  char name[128];
  std::snprintf(name, sizeof(name), "SHIPS_%s_%s", typeName, kind);
  auto set = std::make_unique<CImageSet>(&g_ZanKel, 0);
  set->SetName(name);
  return set;
}

// The look's numbered picture from the type's folder into the set, unless already there.
bool LoadNumbered(CImageSet* set, const char* typeName, const char* folder, const char* stem,
                  int32_t number) {
  // The look's number doubles as the image's index in the set, so a picture loaded before is found
  // here and not fetched again. For type T, folder DECALS, stem DECAL and number 3 the item sought
  // below is SHIPS_T_DECALS_DECAL03.
  if (set->GetImage(number) != nullptr) {
    return true;
  }
  char path[160];
  std::snprintf(path, sizeof(path), "SHIPS_%s_%s_%s%02i", typeName, folder, stem, number);
  CZanRezItem* item = FindShipImageItem(path);
  return item != nullptr && set->AddImageFromRezItem(item, number, 1) != nullptr;
}

}  // namespace

CShipInst::CShipInst() = default;

CShipInst::~CShipInst() { ReleasePieces(); }

void CShipInst::ReleasePieces() {
  for (CPieceInst* piece : m_Pieces) {
    piece->Release();
  }
  m_Pieces.clear();
}

// The list takes its own reference here and ReleasePieces gives it back; the caller's reference is
// not used up.
void CShipInst::AddPiece(CPieceInst* piece) {
  piece->AddRef();
  m_Pieces.push_back(piece);
}

void CShipInst::Clear() {
  ReleasePieces();
  m_nId = 0;
  m_bInitialised = false;
  m_bPiecesDirty = false;
  m_bCompositeDirty = false;
  m_bHidden = false;
  std::memset(m_szTypeName, 0, sizeof(m_szTypeName));
  m_fX = 0.0f;
  m_fY = 0.0f;
  m_nLayer = 0;
  m_fRotation = 0.0f;
  m_fScale = 1.0f;
  m_nTransparency = 0;
  m_Look.Clear();
  m_CargoLayout.Clear();
  m_BlockerLayout.Clear();
  m_Sequencer = CShipSequencer{};
  m_InitialHold.Reset();
  m_LiveHold.Reset();
  m_nIsolatedHoles = 0;
  m_Rumble = Rumble{};
  m_nGapFillX = 0;
  m_nGapFillY = 0;
  m_pDecalSet.reset();
  m_pTechSet.reset();
  m_pRenderSet.reset();
}

bool CShipInst::Init(const CShipCargoLayout& cargo, const char* typeName, float x, float y,
                     const CShipLook& look, const CShipBlockerLayout& blocker) {
  // Bad arguments are refused before Clear, so a failure here leaves the instance as it was. A
  // failure further down leaves it partly filled, with m_bInitialised false.
  if (typeName == nullptr || typeName[0] == '\0' || !look.m_bValid || !cargo.m_bLoaded ||
      !blocker.m_bLoaded) {
    return false;
  }
  // Clear empties m_Look and both layouts before the copies below, so the arguments must not refer
  // to this instance's own members. It also zeroes m_szTypeName, which keeps the name terminated
  // when strncpy fills all 63 characters.
  Clear();
  m_fX = x;
  m_fY = y;
  m_nLayer = kLayer;
  std::strncpy(m_szTypeName, typeName, kMaxTypeName);
  m_Look.CopyFrom(look);
  m_CargoLayout.CopyFrom(cargo);
  blocker.CopyTo(m_BlockerLayout);
  if (!CreateImageSets() || !BuildCargoGrid()) {
    return false;
  }
  m_nId = g_ShipMgr.TakeNextId();
  m_Sequencer.Init(m_nId);
  m_bInitialised = true;
  return true;
}

bool CShipInst::BuildCargoGrid() {
  const CargoGrid& cargo = m_CargoLayout.m_Cells;
  const BlockerGrid& blocker = m_BlockerLayout.m_Cells;
  // Without cells or with unequal sizes both holds stay untouched.
  if (!cargo.HasCells() || !blocker.HasCells() || cargo.Width() != blocker.Width() ||
      cargo.Height() != blocker.Height()) {
    return false;
  }
  // The live hold becomes the cargo layout with a blocked cell wherever the blocker grid is not 0.
  // Pieces in m_Pieces are not stamped in again, which is how ClearPieces empties the hold.
  m_LiveHold.Assign(cargo);
  for (int32_t y = 0; y < cargo.Height(); ++y) {
    for (int32_t x = 0; x < cargo.Width(); ++x) {
      if (blocker.GetCell(x, y) != 0) {
        m_LiveHold.SetCell(x, y, kCargoBlocked);
      }
    }
  }
  return m_InitialHold.Assign(m_LiveHold);
}

bool CShipInst::CreateImageSets() {
  m_pDecalSet = MakeSet(m_szTypeName, "DECAL");
  m_pTechSet = MakeSet(m_szTypeName, "TECH");
  m_pRenderSet = MakeSet(m_szTypeName, "RENDER");
  return true;
}

CShip* CShipInst::GetShip() const { return g_ShipMgr.FindShip(m_szTypeName); }

CImage* CShipInst::GetRenderFrame(int32_t index) const {
  return m_pRenderSet != nullptr ? m_pRenderSet->GetImage(index) : nullptr;
}

bool CShipInst::LoadLookImages() {
  CShip* ship = GetShip();
  int32_t width = 0;
  int32_t height = 0;
  if (!m_bInitialised || m_pDecalSet == nullptr || ship == nullptr ||
      !ship->GetHullSize(&width, &height) ||
      !LoadNumbered(m_pDecalSet.get(), m_szTypeName, "DECALS", "DECAL", m_Look.m_nDecal) ||
      !LoadNumbered(m_pTechSet.get(), m_szTypeName, "TECHS", "TECH", m_Look.m_nTech)) {
    return false;
  }
  // Composed from several pictures, the frames keep an alpha plane so that the sprite shows
  // the hull's outline rather than a box.
  for (const int32_t frame : {kRenderFinal, kRenderComposite}) {
    // The frames are added only when absent: EmptyLookSets leaves m_pRenderSet alone, so they
    // outlive a change of look.
    if (GetRenderFrame(frame) == nullptr &&
        m_pRenderSet->AddEmptyImage(width, height, frame, 1) == nullptr) {
      return false;
    }
  }
  return true;
}

bool CShipInst::Render() { return RenderComposite() && RenderPieces(); }

bool CShipInst::BindSprite(CSprite* sprite) {
  CImage* frame = GetRenderFrame(kRenderFinal);
  if (sprite == nullptr || frame == nullptr) {
    return false;
  }
  sprite->SetImageSet(m_pRenderSet.get(), kRenderFinal);
  return true;
}

void CShipInst::ClearPieces() {
  ReleasePieces();
  BuildCargoGrid();
  m_bPiecesDirty = true;
}

void CShipInst::EmptyLookSets() {
  if (m_pDecalSet != nullptr) {
    m_pDecalSet->DeleteAllImages();
    m_pTechSet->DeleteAllImages();
  }
}

bool CShipInst::ChangeLook(bool next) {
  CShip* ship = GetShip();
  CShipLook* look = ship == nullptr ? nullptr
                    : next          ? ship->GetNextLook(m_Look)
                                    : ship->GetPrevLook(m_Look);
  if (look == nullptr) {
    return false;
  }
  EmptyLookSets();
  look->m_nUseStamp = g_ShipMgr.TakeUseStamp();
  m_Look.CopyFrom(*look);
  m_bCompositeDirty = true;
  return LoadLookImages() && Render();
}

bool CShipInst::ChangeBlockerLayout(int32_t step) {
  CShip* ship = GetShip();
  if (ship == nullptr) {
    return false;
  }
  CShipBlockerLayout* layout = step > 0   ? ship->GetNextBlockerLayout(m_BlockerLayout)
                               : step < 0 ? ship->GetPrevBlockerLayout(m_BlockerLayout)
                                          : ship->ChooseBlockerLayout();
  if (layout == nullptr) {
    return false;
  }
  // This first rebuild, still from the old layout, takes the released pieces' cells out of the
  // live hold even if the second one refuses the new layout for its size.
  ReleasePieces();
  BuildCargoGrid();
  m_bPiecesDirty = true;
  layout->m_nUseStamp = g_ShipMgr.TakeUseStamp();
  layout->CopyTo(m_BlockerLayout);
  BuildCargoGrid();
  m_bCompositeDirty = true;
  // A rechosen layout (step 0) keeps the decal and tech pictures already loaded.
  if (step != 0) {
    EmptyLookSets();
    LoadLookImages();
  }
  return Render();
}
