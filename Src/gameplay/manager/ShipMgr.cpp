/*
 * Owns the ship types and ship instances and runs the instances from frame to frame. A ship is
 * built from a type, entered in m_Insts and given a sprite that knows it by id; the cache and the
 * active slot add references of their own. Update purges ships that nothing but the list still
 * holds, then redraws and moves the visible ones. Init or Load must have filled m_Ships before a
 * ship can be built, and Clear undoes both.
 */
#include "gameplay/manager/ShipMgr.h"

#include <algorithm>

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/WinCursor.h"

CShipMgr g_ShipMgr;

namespace {

constexpr int32_t kThrustLayer = 99;

// The wait cursor for as long as the object lives, the arrow after it.
class WaitCursor {
public:
  explicit WaitCursor(bool show) : m_bShown(show) {
    if (m_bShown) {
      SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    }
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() {
    if (m_bShown) {
      SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    }
  }

private:
  bool m_bShown;
};

CZanRezItem* FindFixupItem() {
  uint32_t code = 0;
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (root == nullptr || !ZanRezPackType("FIX", 3, &code)) {
    return nullptr;
  }
  return root->FindItemByPathAndType("INFO_VIREZADUVUVUZIV", code);
}

}  // namespace

CShipMgr::CShipMgr() = default;

CShipMgr::~CShipMgr() {
  m_Cache.Empty();
  for (CShipInst* inst : m_Insts) {
    inst->Release();
  }
}

// Resets plain values only and leaves the lists as they are, which is why Clear calls it after
// emptying them.
void CShipMgr::Reset() {
  m_bInitialised = false;
  m_nNextId = kFirstIdBase;
  m_nUseCounter = 0;
  m_nActiveId = 0;
  m_nShipTimer = 0;
  m_Cache.m_nCapacity = 0;
}

void CShipMgr::Clear() {
  m_Cache.Empty();
  // The ships' sprites go with them: a load gives the same ids out again, and a sprite left
  // behind would follow the loaded ship without ever taking its picture.
  if (g_ZanKel.m_pDynamicMgr != nullptr) {
    for (const int32_t id : {kThrustSpriteId, CShipInst::kSpriteId}) {
      g_ZanKel.m_pDynamicMgr->DeleteSpritesById(id);
    }
  }
  g_GameplayLinks.numbers->RemoveShipTimerDisplay();
  // The active ship is found through m_Insts, so its extra reference has to be given back before
  // the list is cleared.
  ReleaseActiveShipInst();
  for (CShipInst* inst : m_Insts) {
    inst->Release();
  }
  m_Insts.clear();
  m_Ships.clear();
  m_Fixup.Free();
  Reset();
}

// Without the SHIPS directory this stops early, and m_bInitialised stays false from the Clear. A
// missing fixup item does not stop it: m_Fixup is then simply left freed.
void CShipMgr::Init() {
  Clear();
  if (!LoadShips()) {
    return;
  }
  if (CZanRezItem* item = FindFixupItem()) {
    if (const uint8_t* bytes = item->Load()) {
      m_Fixup.Load(reinterpret_cast<const char*>(bytes), item->GetSize());
    }
    item->FreeData();
  }
  CreateThrustSprite();
  g_GameplayLinks.numbers->CreateShipTimerDisplay(g_PlayMode == kPlayModeRelax ? 950 : 920,
                                                  g_PlayMode == kPlayModeRelax ? 540 : 632);
  m_Cache.Empty();
  m_Cache.m_nCapacity = kCacheCapacity;
  m_bInitialised = true;
}

bool CShipMgr::LoadShips() {
  m_Ships.clear();
  CZanRezDir* root = g_RezMgr.IsOpen() ? g_RezMgr.GetRoot() : nullptr;
  CZanRezDir* ships = root != nullptr ? root->FindDir("SHIPS") : nullptr;
  if (ships == nullptr) {
    return false;
  }
  for (CZanRezDir* dir = ships->GetFirstDir(); dir != nullptr; dir = dir->GetNextInHash()) {
    // A type that fails to load is passed over, so the result can be true with m_Ships still
    // empty. CreateRandomShipInst checks for that.
    LoadShip(dir->GetName().c_str());
  }
  return true;
}

bool CShipMgr::LoadShip(const char* name) {
  auto ship = std::make_unique<CShip>();
  if (!ship->Load(name)) {
    return false;
  }
  m_Ships.push_back(std::move(ship));
  return true;
}

CShip* CShipMgr::FindShip(const char* name) const {
  if (name == nullptr) {
    return nullptr;
  }
  for (const auto& ship : m_Ships) {
    if (ZanAsciiEqualNoCase(ship->GetName(), name)) {
      return ship.get();
    }
  }
  return nullptr;
}

int32_t CShipMgr::GetShipIndex(const CShip* ship) const {
  for (size_t i = 0; i < m_Ships.size(); ++i) {
    if (m_Ships[i].get() == ship) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void CShipMgr::AddInst(CShipInst* inst) { m_Insts.push_back(inst); }

// The sprite starts at 0, 0 and is put in place by ShipInstLogic, which finds the ship by the id
// stored in m_nUser. Null means no usable sprite; the ship itself can exist without one.
CSprite* CShipMgr::CreateInstSprite(const CShipInst& inst) const {
  CSprite* sprite = g_ZanKel.m_pDynamicMgr != nullptr
                        ? g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
                              "ShipInstLogic", CShipInst::kSpriteId, 0, 0, 0)
                        : nullptr;
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return nullptr;
  }
  sprite->m_pLogic->m_nUser = static_cast<uint32_t>(inst.m_nId);
  return sprite;
}

void CShipMgr::CreateThrustSprite() const {
  if (g_ZanKel.m_pDynamicMgr == nullptr) {
    return;
  }
  // The old flame goes first, so that repeated calls do not pile up sprites running the same
  // logic.
  g_ZanKel.m_pDynamicMgr->DeleteSpritesById(kThrustSpriteId);
  g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("ShipActiveThrustLogic", kThrustSpriteId, 100,
                                                   60, kThrustLayer);
}

// Everything that can be missing is chosen before the instance is allocated, so an unknown name
// returns null with nothing to undo. The returned ship carries just the list's reference: a caller
// that wants to keep it must add one before the next purge.
CShipInst* CShipMgr::CreateShipInst(const char* name, float x, float y) {
  CShip* ship = FindShip(name);
  CShipLook* look = ship != nullptr ? ship->ChooseLook() : nullptr;
  CShipBlockerLayout* layout = ship != nullptr ? ship->ChooseBlockerLayout() : nullptr;
  if (look == nullptr || layout == nullptr) {
    return nullptr;
  }
  auto* inst = new CShipInst();
  inst->SetHeapOwned(true);
  if (!inst->Init(ship->m_CargoLayout, ship->GetName(), x, y, *look, *layout)) {
    inst->Release();
    return nullptr;
  }
  // Stamps are taken after Init has succeeded, so a failed build uses none up. From a counter of 7
  // the look gets 8 and the layout 9, and the instance's own look and layout are given the same
  // numbers.
  look->m_nUseStamp = TakeUseStamp();
  layout->m_nUseStamp = TakeUseStamp();
  inst->m_Look.m_nUseStamp = look->m_nUseStamp;
  inst->m_BlockerLayout.m_nUseStamp = layout->m_nUseStamp;
  // The list takes over the reference the new object starts with. This comes before the sprite is
  // made, because ShipInstLogic deletes a sprite whose id is not in the list.
  AddInst(inst);
  CreateInstSprite(*inst);
  ship->LoadImages();
  inst->LoadLookImages();
  inst->Render();
  return inst;
}

// Returns the very pointer it was given when nothing is swapped, which the caller relies on to
// tell a swap by comparing pointers.
const char* CShipMgr::SubstituteName(const char* picked) const {
  // The cache count is taken before the new ship is appended. Filling an empty cache early in a
  // game therefore sees 0, 1, 2 and 3 for the first four ships, which can be swapped, and 4 for
  // the fifth, which cannot.
  const bool easy = g_CurrentLevel <= 2 && g_GameStats.m_nShipsDocked <= 3 &&
                    m_Cache.GetCount() <= 3;
  if (easy && ZanAsciiEqualNoCase(picked, "cruiser")) {
    return "SHUTTLE";
  }
  if (easy && ZanAsciiEqualNoCase(picked, "starship")) {
    return "TRANSPORT";
  }
  return picked;
}

CShipInst* CShipMgr::CreateRandomShipInst(float x, float y) {
  if (m_Ships.empty()) {
    return nullptr;
  }
  // The cast to unsigned before the remainder keeps the index in range: with five types a draw of
  // 17 picks index 2.
  const char* picked = m_Ships[static_cast<size_t>(ZanRand()) % m_Ships.size()]->GetName();
  const char* name = SubstituteName(picked);
  // The substitute may not be among the loaded types; the first type then stands in, so the build
  // still has a name it can find.
  if (name != picked && FindShip(name) == nullptr) {
    name = m_Ships[0]->GetName();
  }
  return CreateShipInst(name, x, y);
}

CShipInst* CShipMgr::TakeShipInst(float x, float y) {
  CShipInst* inst = m_Cache.TakeOldest();
  // An empty cache means building a ship on the spot, which is what the wait cursor covers.
  if (inst == nullptr) {
    const WaitCursor wait(true);
    return CreateRandomShipInst(x, y);
  }
  inst->m_bHidden = false;
  inst->m_fX = x;
  inst->m_fY = y;
  inst->m_nLayer = CShipInst::kLayer;
  CShip* ship = inst->GetShip();
  int32_t first = 0;
  int32_t last = 0;
  if (ship != nullptr) {
    // The level may have changed since the ship was built. If the range is now 3 to 6 and the ship
    // has layout 2, another layout is chosen.
    ship->GetBlockerLayoutRange(g_CurrentLevel, &first, &last);
    const int32_t number = inst->m_BlockerLayout.m_nNumber;
    if (number < first || number > last) {
      inst->RechooseBlockerLayout();
    }
  }
  return inst;
}

CShipInst* CShipMgr::FindShipInst(int32_t id) const {
  const auto found = std::find_if(m_Insts.begin(), m_Insts.end(),
                                  [id](const CShipInst* inst) { return inst->m_nId == id; });
  return found != m_Insts.end() ? *found : nullptr;
}

// A count of 1 means the list's own reference is the last one. Releasing inside the predicate
// works because erase_if tests each element once and then drops the pointers it said true for.
void CShipMgr::PurgeUnusedInsts() {
  std::erase_if(m_Insts, [](CShipInst* inst) {
    if (inst->GetRefCount() != 1) {
      return false;
    }
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics != nullptr ? dynamics->GetFirstSprite() : nullptr; d != nullptr;
         d = dynamics->GetNextSprite()) {
      auto* sprite = static_cast<CSprite*>(d);
      if (sprite->m_nId == CShipInst::kSpriteId && sprite->m_pLogic != nullptr &&
          sprite->m_pLogic->m_nUser == static_cast<uint32_t>(inst->m_nId)) {
        // The sprite is only marked for deletion, so the walk over the sprites can go on. It is
        // hidden and loses its image set before the ship is released.
        sprite->m_dwVisualFlags |= CVisual::kHidden;
        sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
        sprite->SetImageSet(nullptr, 0);
      }
    }
    inst->Release();
    return true;
  });
}

// Null or the ship already active changes nothing, so its arrival is not restarted and its timer
// not refilled. The instance must be in m_Insts, since the active ship is looked up there by id.
void CShipMgr::SetActiveShipInst(CShipInst* inst) {
  if (inst == nullptr || inst->m_nId == m_nActiveId) {
    return;
  }
  ReleaseActiveShipInst();
  m_nActiveId = inst->m_nId;
  inst->AddRef();
  inst->m_Sequencer.Start(CShipSequencer::kArrive, kCmdShipArrived, 0);
  // The time allowed follows the room to fill: 40 empty cells give 40 * 750 = 30000 ms.
  m_nShipTimer = kTimerMsPerCell * inst->m_CargoLayout.m_Cells.CountCells(kCargoEmpty);
}

// The ship is not destroyed here, because the list still holds it; it goes at the next purge if
// nothing else does.
void CShipMgr::ReleaseActiveShipInst() {
  if (CShipInst* active = GetActiveShipInst()) {
    active->Release();
  }
  m_nActiveId = 0;
}

CShipInst* CShipMgr::GetActiveShipInst() const {
  return m_nActiveId != 0 ? FindShipInst(m_nActiveId) : nullptr;
}

bool CShipMgr::IsActiveShipReady() const {
  const CShipInst* active = GetActiveShipInst();
  return active != nullptr && active->IsReady();
}

bool CShipMgr::IsActiveShipFull() const {
  const CShipInst* active = GetActiveShipInst();
  return active != nullptr && active->m_LiveHold.CountCells(kCargoEmpty) == 0;
}

int32_t CShipMgr::FillCache(bool showWaitCursor, uint32_t maxMs, int32_t maxCount) {
  // Checked here as well as in Fill, so that the cursor does not change when there is nothing to
  // build.
  if (m_Cache.IsFull()) {
    return 0;
  }
  const WaitCursor wait(showWaitCursor);
  return m_Cache.Fill(maxMs, maxCount);
}

// A composite that was redrawn takes the pieces with it, whether or not they were marked; marked
// pieces are also redrawn without it.
void CShipMgr::RenderDirty(CShipInst& inst) const {
  if (inst.m_bCompositeDirty && inst.RenderComposite()) {
    inst.RenderPieces();
  }
  if (inst.m_bPiecesDirty) {
    inst.RenderPieces();
  }
}

void CShipMgr::Update() {
  CShipInst* active = GetActiveShipInst();
  // The timer runs only while the active ship is ready and has an empty cell, and stops at 0. It
  // is lowered before the display is refreshed, which so shows this frame's value.
  if (active != nullptr && active->IsReady() && active->m_LiveHold.CountCells(kCargoEmpty) > 0) {
    m_nShipTimer = std::max(m_nShipTimer - static_cast<int32_t>(g_dwFrameTime), 0);
  }
  g_GameplayLinks.numbers->RefreshShipTimerDisplay();
  PurgeUnusedInsts();
  // A sequencer may post or start flights, never add or remove instances.
  for (CShipInst* inst : std::vector<CShipInst*>(m_Insts)) {
    // Ships waiting in the cache are hidden, so their drawing, sequencer and rumble stand still
    // until TakeShipInst shows them.
    if (inst->m_bHidden) {
      continue;
    }
    RenderDirty(*inst);
    inst->m_Sequencer.Update();
    inst->UpdateRumble();
  }
  // Looked up again, so that the count goes to whichever ship is active after the sequencers have
  // run.
  if ((active = GetActiveShipInst()) != nullptr) {
    active->m_nIsolatedHoles = active->m_LiveHold.CountIsolatedHoles();
  }
}
