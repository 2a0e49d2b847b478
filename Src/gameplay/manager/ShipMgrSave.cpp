/*
 * Writes the manager's ships to a save buffer and rebuilds them from one. Ships are stored whole,
 * while the active ship and the cache are stored as ids, which Load turns back into pointers once
 * the ships are in m_Insts. The order of reads must match the order of writes, as the fields carry
 * no tags.
 */
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanLogFile.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"

namespace {

// The smallest instance record: every fixed field, four grids without cells and no pieces.
constexpr size_t kMinInstRecord = 4 + 16 + 64 + 24 + 4 + 28 + 8 + 64 + 12 + 12 + 12 + 12 + 12 +
                                  12 + CShipSequencer::kSavedSize + 4;

}  // namespace

uint8_t* CShipMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bInitialised ? 1 : 0);
  out.Int(m_nNextId);
  out.Int(m_nUseCounter);
  out.Int(m_nActiveId);
  out.Int(static_cast<int32_t>(m_Insts.size()));
  for (const CShipInst* inst : m_Insts) {
    out.Run([inst](uint8_t* at, uint8_t* stop) { return inst->Save(at, stop); });
  }
  out.Int(m_Cache.m_nCapacity);
  out.Int(m_Cache.GetCount());
  for (const CShipInst* inst : m_Cache.GetInsts()) {
    out.Int(inst->m_nId);
  }
  return out.End();
}

const uint8_t* CShipMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  // The old state goes first and the types are loaded next, because the ships read below ask for
  // their type. After a failed read the ships already added stay until the next Clear.
  Clear();
  if (!LoadShips()) {
    return nullptr;
  }
  SaveReader in(ptr, end);
  m_bInitialised = in.Flag();
  m_nNextId = in.Int();
  m_nUseCounter = in.Int();
  // Kept aside until the ships exist; an id that matches none of them leaves no ship active.
  const int32_t activeId = in.Int();
  const int32_t count = in.Int();
  if (!in.Holds(count, kMinInstRecord)) {
    g_Log.PrintfAndKeep("g_ShipMgr: the saved section claims %d ships\n", count);
    return nullptr;
  }
  for (int32_t i = 0; i < count; ++i) {
    auto* inst = new CShipInst();
    inst->SetHeapOwned(true);
    in.Run([inst](const uint8_t* at, const uint8_t* stop) { return inst->Load(at, stop); });
    if (!in.Ok()) {
      // Not in m_Insts yet, so Clear would not reach it and it has to be released here.
      inst->Release();
      return nullptr;
    }
    // Must come before the sprite's first run below, which looks the ship up by id.
    AddInst(inst);
    if (CShip* ship = inst->GetShip(); inst->m_bInitialised && ship != nullptr) {
      ship->LoadImages();
    }
    inst->LoadLookImages();
    inst->m_bCompositeDirty = true;
    // One run binds the sprite and puts it where the ship was, before the first frame draws.
    if (CSprite* sprite = CreateInstSprite(*inst)) {
      sprite->m_pLogic->Call(sprite);
    }
  }
  if (CShipInst* active = FindShipInst(activeId); active != nullptr && activeId != 0) {
    m_nActiveId = activeId;
    // The same extra reference SetActiveShipInst takes, but without starting an arrival.
    active->AddRef();
    active->Render();
  }
  const int32_t capacity = in.Int();
  const int32_t cached = in.Int();
  if (capacity < 0 || capacity > kCacheCapacity || !in.Holds(cached, 4)) {
    g_Log.PrintfAndKeep("g_ShipMgr: a cache of %d for %d ships cannot be\n", cached, capacity);
    return nullptr;
  }
  m_Cache.Empty();
  m_Cache.m_nCapacity = capacity;
  for (int32_t i = 0; i < cached; ++i) {
    // The id is read before either test, so an unknown ship or a full cache still uses up its four
    // bytes and the reader stays in step.
    if (CShipInst* inst = FindShipInst(in.Int()); inst != nullptr && !m_Cache.IsFull()) {
      m_Cache.Append(inst);
    }
  }
  CreateThrustSprite();
  g_GameplayLinks.numbers->CreateShipTimerDisplay(g_PlayMode == kPlayModeRelax ? 950 : 920,
                                                  g_PlayMode == kPlayModeRelax ? 540 : 632);
  return in.End();
}
