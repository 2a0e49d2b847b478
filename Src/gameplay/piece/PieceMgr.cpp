/*
 * Owns the shape table and the list of live pieces, and writes and reads both the list and the id
 * counter as a save section. Reset() loads the shapes before play; the lookups answer null or 0
 * until then. Creating or loading a piece appends it to the list and makes a sprite that carries
 * its id. Pieces leave the list through PurgeUnused(), once no one else holds a reference, or all
 * together through Clear().
 */
#include "gameplay/piece/PieceMgr.h"

#include <algorithm>
#include <bit>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanByteOrder.h"

CPieceMgr g_PieceMgr;

namespace {

// Field order of a saved instance.
enum RecordField : size_t {
  kFieldId,
  kFieldRotation,
  kFieldShape,
  kFieldColour,
  kFieldShown,
  kFieldHot,
  kFieldX,
  kFieldY,
  kFieldDepth,
  kFieldColumn,
  kFieldRow,
  // Eleven fields of 4 bytes make the 44 of kRecordSize; a new field changes both the record size
  // and the save layout.
  kFieldCount,
};

int32_t LoadInt(const uint8_t* at) { return static_cast<int32_t>(ZanLoadLe32(at)); }
void StoreInt(uint8_t* at, int32_t value) { ZanStoreLe32(at, static_cast<uint32_t>(value)); }

// A saved hold column or row: -1 while not placed, else inside a 48 x 48 hold.
bool CellOrUnplaced(int32_t value) { return value >= -1 && value < kGridMaxSide; }

}  // namespace

// Unlike Clear() this leaves g_ZanKel alone: it is another global, and the order in which globals
// of different source files are destroyed is not fixed.
CPieceMgr::~CPieceMgr() { ReleaseInsts(); }

void CPieceMgr::Reset() {
  Clear();
  m_bShapesLoaded = LoadShapes();
}

void CPieceMgr::Clear() {
  ReleaseInsts();
  // The sprites go at once, not at their next run: a load gives the same ids out again, and one
  // left behind would draw a loaded piece twice.
  if (g_ZanKel.m_pDynamicMgr != nullptr) {
    g_ZanKel.m_pDynamicMgr->DeleteSpritesById(kSpriteId);
  }
  for (auto& shape : m_Shapes) {
    shape.reset();
  }
  m_nNextId = kFirstIdBase;
  m_bShapesLoaded = false;
}

void CPieceMgr::ReleaseInsts() {
  // Holders elsewhere keep theirs; the list lets go of its own.
  for (CPieceInst* inst : m_Insts) {
    inst->Release();
  }
  m_Insts.clear();
}

bool CPieceMgr::LoadShapes() {
  for (auto& shape : m_Shapes) {
    shape.reset();
  }
  // Stops at the first row that fails, with the earlier shapes left in the table. The caller sets
  // m_bShapesLoaded, which keeps GetShape() from handing them out.
  return std::all_of(PieceCatalogue().begin(), PieceCatalogue().end(),
                     [this](const PieceCatalogueRow& row) { return AddShape(row); });
}

bool CPieceMgr::AddShape(const PieceCatalogueRow& row) {
  auto piece = std::make_unique<CPiece>();
  // The id range is tested before the id is used as an index. Slot 0 stays empty, and a second row
  // with the same id is refused.
  if (!piece->Init(row) || row.nId < 1 || row.nId > kShapeCount ||
      m_Shapes[static_cast<size_t>(row.nId)] != nullptr) {
    return false;
  }
  m_Shapes[static_cast<size_t>(row.nId)] = std::move(piece);
  return true;
}

const CPiece* CPieceMgr::GetShape(int32_t shape) const {
  if (!m_bShapesLoaded || shape < 1 || shape > kShapeCount) {
    return nullptr;
  }
  return m_Shapes[static_cast<size_t>(shape)].get();
}

const CargoGrid* CPieceMgr::GetMask(int32_t shape, int32_t rotation) const {
  const CPiece* piece = GetShape(shape);
  if (piece == nullptr || rotation < 0 || rotation >= CPiece::kRotations) {
    return nullptr;
  }
  // Points into the shape itself, so it is good only until Clear() or LoadShapes() drops the
  // shapes.
  return &piece->m_Rotations[static_cast<size_t>(rotation)].mask;
}

int32_t CPieceMgr::GetShapeValue(int32_t shape) const {
  const CPiece* piece = GetShape(shape);
  return piece != nullptr ? piece->m_nValue : 0;
}

int32_t CPieceMgr::GetShapeCellCount(int32_t shape) const {
  const CargoGrid* mask = GetMask(shape, 0);
  return mask != nullptr ? mask->CountCells(kCargoFilled) : 0;
}

// No reference is added here: the one a new object starts with is the list's, which is why
// PurgeUnused() looks for a count of 1.
CPieceInst* CPieceMgr::AppendInst() {
  auto* inst = new CPieceInst();
  inst->SetHeapOwned(true);
  m_Insts.push_back(inst);
  return inst;
}

bool CPieceMgr::CreateSprite(const CPieceInst& inst) const {
  if (g_ZanKel.m_pDynamicMgr == nullptr) {
    return false;
  }
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(kLogicName, kSpriteId, 0, 0, 0);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  // The sprite gets the id and not a pointer, so it adds no reference; FindPieceInst() gives null
  // for that id once the piece is purged.
  sprite->m_pLogic->m_nUser = static_cast<uint32_t>(inst.m_nId);
  return true;
}

CPieceInst* CPieceMgr::CreatePieceInst(int32_t colour, int32_t shape, float x, float y) {
  if (colour == kColourNone || shape == kShapeNone) {
    return nullptr;
  }
  CPieceInst* inst = AppendInst();
  // Raised before use, so the first piece after a reset gets 1001.
  inst->m_nId = ++m_nNextId;
  inst->m_nColour = colour;
  inst->m_nShape = shape;
  inst->m_fX = x;
  inst->m_fY = y;
  return CreateSprite(*inst) ? inst : nullptr;
}

CPieceInst* CPieceMgr::FindPieceInst(int32_t id) const {
  if (id == 0) {
    return nullptr;
  }
  const auto found = std::find_if(m_Insts.begin(), m_Insts.end(),
                                  [id](const CPieceInst* inst) { return inst->m_nId == id; });
  return found != m_Insts.end() ? *found : nullptr;
}

void CPieceMgr::PurgeUnused() {
  std::erase_if(m_Insts, [](CPieceInst* inst) {
    if (inst->GetRefCount() != 1) {
      return false;
    }
    // Drops the last reference, so the pointer must not be used again; returning true takes it off
    // the list.
    inst->Release();
    return true;
  });
}

uint8_t* CPieceMgr::Save(uint8_t* ptr, uint8_t* end) const {
  // Worked out first, so nothing is written when the section does not fit. Three pieces need 12 +
  // 3 x 44 = 144 bytes.
  const size_t size = kHeaderSize + kRecordSize * m_Insts.size();
  if (ptr == nullptr || end < ptr || static_cast<size_t>(end - ptr) < size) {
    return nullptr;
  }
  StoreInt(ptr, m_bShapesLoaded ? 1 : 0);
  StoreInt(ptr + 4, m_nNextId);
  StoreInt(ptr + 8, static_cast<int32_t>(m_Insts.size()));
  ptr += kHeaderSize;
  for (const CPieceInst* inst : m_Insts) {
    // Must follow the order of RecordField, by which Load() finds the values. Floats go out as
    // their bit patterns and come back exactly.
    const int32_t fields[kFieldCount] = {
        inst->m_nId,        inst->m_nRotation,
        inst->m_nShape,     inst->m_nColour,
        inst->m_bShown,     inst->m_bHot,
        std::bit_cast<int32_t>(inst->m_fX), std::bit_cast<int32_t>(inst->m_fY),
        inst->m_nDepth,     inst->m_nCargoColumn,
        inst->m_nCargoRow};
    for (const int32_t field : fields) {
      StoreInt(ptr, field);
      ptr += 4;
    }
  }
  return ptr;
}

const uint8_t* CPieceMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  if (ptr == nullptr || end < ptr || static_cast<size_t>(end - ptr) < kHeaderSize) {
    return nullptr;
  }
  const int32_t count = LoadInt(ptr + 8);
  const size_t left = static_cast<size_t>(end - ptr) - kHeaderSize;
  // Dividing the bytes left avoids an overflow that multiplying a huge count could cause. With 100
  // bytes left, 2 records fit and a count of 3 is refused.
  if (count < 0 || static_cast<size_t>(count) > left / kRecordSize) {
    g_Log.PrintfAndKeep("g_PieceMgr: the saved section claims %d pieces in %zu bytes\n", count,
                        left);
    return nullptr;
  }
  // A failure above leaves the present pieces untouched. From here on they are gone, and a null
  // return leaves whatever was read so far.
  Clear();
  if (!LoadShapes()) {
    return nullptr;
  }
  // The saved flag replaces the result of loading: with 0 the shapes are in the table, but
  // GetShape() answers null.
  m_bShapesLoaded = LoadInt(ptr) != 0;
  m_nNextId = LoadInt(ptr + 4);
  ptr += kHeaderSize;
  for (int32_t i = 0; i < count; ++i, ptr += kRecordSize) {
    CPieceInst* inst = AppendInst();
    inst->m_nId = LoadInt(ptr + 4 * kFieldId);
    inst->m_nRotation = LoadInt(ptr + 4 * kFieldRotation);
    inst->m_nShape = LoadInt(ptr + 4 * kFieldShape);
    inst->m_nColour = LoadInt(ptr + 4 * kFieldColour);
    inst->m_bShown = LoadInt(ptr + 4 * kFieldShown) != 0;
    inst->m_bHot = LoadInt(ptr + 4 * kFieldHot) != 0;
    inst->m_fX = std::bit_cast<float>(LoadInt(ptr + 4 * kFieldX));
    inst->m_fY = std::bit_cast<float>(LoadInt(ptr + 4 * kFieldY));
    inst->m_nDepth = LoadInt(ptr + 4 * kFieldDepth);
    inst->m_nCargoColumn = LoadInt(ptr + 4 * kFieldColumn);
    inst->m_nCargoRow = LoadInt(ptr + 4 * kFieldRow);
    if (!CellOrUnplaced(inst->m_nCargoColumn) || !CellOrUnplaced(inst->m_nCargoRow)) {
      g_Log.PrintfAndKeep("g_PieceMgr: piece %d lies at no hold cell\n", inst->m_nId);
      return nullptr;
    }
    // Sprites are not part of the section, so each piece gets a new one tied to its saved id.
    if (!CreateSprite(*inst)) {
      return nullptr;
    }
  }
  return ptr;
}
