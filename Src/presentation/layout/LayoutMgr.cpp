/*
 * Builds, keeps and tears down the play screen's layout items. BuildItems loads the Layout info
 * into m_Info, then makes one item per table row and stores it in m_Items at the item's own id;
 * Init, Load and Reload all build through it. Sprites find their items only through FindItem,
 * which answers null until m_bCreated is set, so that flag is set after the build. Sprites live in
 * the sprite library and are killed by their ids, separately from the items that m_Items owns.
 */
#include "presentation/layout/LayoutMgr.h"

#include <algorithm>
#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/ship/Ship.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/hud/LayoutItemCounter.h"
#include "presentation/hud/LayoutItemDeadline.h"
#include "presentation/hud/LayoutItemLaunch.h"
#include "presentation/hud/LayoutItemMenu.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/hud/LayoutItemPoints.h"
#include "presentation/hud/LayoutItemPowerup.h"
#include "presentation/hud/LayoutItemScoreLevel.h"
#include "presentation/hud/LayoutItemShipping.h"
#include "presentation/hud/LayoutItemSpecialBonus.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutScreen.h"
#include "presentation/panels/LayoutItemTweenGameOver.h"
#include "presentation/panels/LayoutItemTweenPowerup.h"
#include "presentation/panels/LayoutItemTweenProgress.h"
#include "presentation/panels/LayoutItemTweenRelax.h"
#include "presentation/panels/LayoutItemTweenStart.h"
#include "presentation/panels/LayoutItemTweenTablet.h"
#include "presentation/panels/LayoutItemTweenTokens.h"

CLayoutMgr g_LayoutMgr;

namespace {

// Gives an item class with a default constructor a plain function that fits
// LayoutItemRow::pfnMake. The caller owns the result; BuildItems puts it in a unique_ptr at once.
template <class Item>
CLayoutItemBase* Make() {
  return new Item;
}

// The powerup items take constructor arguments, so they cannot use Make and have a maker each.
CLayoutItemBase* MakePowerupTime() {
  return new CLayoutItemPowerup(2, "GAME_LAYOUT_ITEMS_POWERUPS_ADDTIME", kCmdUseAddTime);
}

CLayoutItemBase* MakePowerupSingle() {
  return new CLayoutItemPowerup(1, "GAME_LAYOUT_ITEMS_POWERUPS_FILLSINGLE", kCmdUseFillSingle);
}

CLayoutItemBase* MakePowerupMultiplier() {
  return new CLayoutItemPowerup(3, "GAME_LAYOUT_ITEMS_POWERUPS_SCOREMULTIPLIER",
                                kCmdUseScoreMultiplier);
}

}  // namespace

// Rows are built from top to bottom, and the first one that fails ends the build. The position of
// a row does not choose the slot in m_Items; the id does.
const LayoutItemRow kLayoutItemRows[kLayoutItemCount] = {
    {kItemMonitor, "Monitor", &Make<CLayoutItemMonitor>},
    {kItemScoreLevel, "ScoreLevel", &Make<CLayoutItemScoreLevel>},
    {kItemShipping, "Shipping", &Make<CLayoutItemShipping>},
    {kItemSpecialBonus, "SpecialBonus", &Make<CLayoutItemSpecialBonus>},
    {kItemDeadline, "Deadline", &Make<CLayoutItemDeadline>},
    {kItemCounter, "Counter", &Make<CLayoutItemCounter>},
    {kItemPoints, "Points", &Make<CLayoutItemPoints>},
    {kItemLaunch, "Launch", &Make<CLayoutItemLaunch>},
    {kItemMenu, "Menu", &Make<CLayoutItemMenu>},
    {kItemPowerupTime, "PowerupTime", &MakePowerupTime},
    {kItemPowerupSingle, "PowerupSingle", &MakePowerupSingle},
    {kItemPowerupMultiplier, "PowerupMultiplier", &MakePowerupMultiplier},
    {kItemTweenStart, "TweenStart", &Make<CLayoutItemTweenStart>},
    {kItemTweenMenu, "TweenMenu", &Make<CLayoutItemTweenMenu>},
    {kItemTweenTokens, "TweenTokens", &Make<CLayoutItemTweenTokens>},
    {kItemTweenGameOver, "TweenGameOver", &Make<CLayoutItemTweenGameOver>},
    {kItemTweenTablet, "TweenTablet", &Make<CLayoutItemTweenTablet>},
    {kItemTweenPowerup, "TweenPowerup", &Make<CLayoutItemTweenPowerup>},
    {kItemTweenProgress, "TweenProgress", &Make<CLayoutItemTweenProgress>},
    {kItemTweenRelax, "TweenRelax", &Make<CLayoutItemTweenRelax>},
};

namespace {

constexpr const char* kLoadFailure =
    "CZanInfo::Load : ERROR!!! Failed to process data! file name = %s pRez = %p sMetaFile = %s\n";

// A row without a maker gives null, which BuildItems treats as a failed build.
CLayoutItemBase* MakeFromRow(const LayoutItemRow& row) {
  return row.pfnMake != nullptr ? row.pfnMake() : nullptr;
}

// Null when the archive is closed, has no root, or holds no ZNF entry at the layout path.
CZanRezItem* FindLayoutItem() {
  uint32_t code = 0;
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (!g_RezMgr.IsOpen() || root == nullptr || !ZanRezPackType("ZNF", 3, &code)) {
    return nullptr;
  }
  return root->FindItemByPathAndType(CLayoutMgr::kLayoutPath, code);
}

}  // namespace

CLayoutMgr::CLayoutMgr() : m_pfnMake(&MakeFromRow) { m_Info.InitDefaults(); }

CLayoutMgr::~CLayoutMgr() {
  // The exit steps terminate the layout while the sprite library lives; the sprite library may
  // be gone by now, so it is touched only when something is left.
  const auto present = [](const std::unique_ptr<CLayoutItemBase>& item) { return item != nullptr; };
  const bool anyItem = std::any_of(m_Items.begin(), m_Items.end(), present);
  if (m_bCreated || anyItem) {
    Term();
  }
}

void CLayoutMgr::SetItemMakerForTests(ItemMaker maker) {
  m_pfnMake = maker != nullptr ? maker : &MakeFromRow;
}

template <class Visit>
void CLayoutMgr::ForEachItem(Visit visit) const {
  for (const std::unique_ptr<CLayoutItemBase>& item : m_Items) {
    if (item != nullptr) {
      visit(*item);
    }
  }
}

// Each item is terminated before it is destroyed, so that it releases its sprites through its own
// override of Term while the object is still whole. Slots are left null, so a second call does
// nothing.
void CLayoutMgr::ReleaseItems() {
  for (std::unique_ptr<CLayoutItemBase>& item : m_Items) {
    if (item != nullptr) {
      item->Term();
      item.reset();
    }
  }
}

void CLayoutMgr::Init() {
  Term();
  m_pGui = g_GameplayLinks.playScreen->GetGuiContainer();
  if (!BuildItems(false)) {
    return;
  }
  KillDynamicsById(kDarkenId);
  CreateDarken();
  // Set last: until now FindItem answers null, so nobody gets an item from a layout that is only
  // partly built.
  m_bCreated = true;
}

// Can be called on an empty layout, as Init and Load do before they build. It leaves m_pfnMake
// alone, so a maker set by a test lasts through a rebuild.
void CLayoutMgr::Term() {
  KillDynamicsById(kDarkenId);
  KillDynamicsById(CLayoutItemBase::kSpriteId);
  KillDynamicsById(CLayoutItemBase::kFollowerId);
  ReleaseItems();
  m_Info.Clear();
  // Puts the info back to the state the constructor gave it, so the next parse does not add to old
  // types.
  m_Info.InitDefaults();
  m_bCreated = false;
  m_pGui = nullptr;
  m_bDarken = false;
}

void CLayoutMgr::CreateDarken() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (dynamics != nullptr) {
    dynamics->CreateSpriteByLogicName(kDarkenLogicName, kDarkenId, 0, 0, kDarkenLayer);
  }
}

// Fills m_Info and returns whether that worked. The archive entry has to load even when the
// developer file is wanted; in that case its bytes are freed unread.
bool CLayoutMgr::LoadInfo(bool fromDeveloperFile) {
  CZanRezItem* item = FindLayoutItem();
  const uint8_t* bytes = item != nullptr ? item->Load() : nullptr;
  if (bytes == nullptr) {
    return false;
  }
  if (fromDeveloperFile) {
    item->FreeData();
    // Without a developer data folder the path stays empty, and the test below fails before any
    // file is opened.
    const std::string path =
        g_sDevDataPath.empty() ? std::string() : g_sDevDataPath + "/" + kDeveloperFile;
    std::string text;
    if (path.empty() || !ZanReadWholeFile(path.c_str(), text) ||
        !m_Info.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.c_str())) {
      g_Log.Printf(kLoadFailure, path.c_str(), static_cast<const void*>(nullptr), "(null)");
      return false;
    }
    return true;
  }
  const auto* text = reinterpret_cast<const char*>(bytes);
  const auto length = static_cast<int32_t>(item->GetSize());
  // The content decides the format, since the archive entry may hold XML or the plain text form.
  const bool parsed = CZanInfo::IsXml(text, length) ? m_Info.ParseXml(text, length, nullptr)
                                                    : m_Info.ParseText(text, length, nullptr);
  // Freed only after parsing, because text points into the entry's own data.
  item->FreeData();
  return parsed;
}

// Replaces all items. On failure the items made before the failing row stay in their slots, and
// m_bCreated is not touched here, so the callers decide what a failure means.
bool CLayoutMgr::BuildItems(bool fromDeveloperFile) {
  ReleaseItems();
  if (!LoadInfo(fromDeveloperFile)) {
    return false;
  }
  for (const LayoutItemRow& row : kLayoutItemRows) {
    std::unique_ptr<CLayoutItemBase> item(m_pfnMake(row));
    std::string name = row.sName;
    // In relax mode the item with id 8 reads its placement from a type of its own, the row's name
    // with _Relax added; the other items keep the plain row name.
    if (row.nId == 8 && g_PlayMode == kPlayModeRelax) {
      name += "_Relax";
    }
    // The id becomes an index below, so it must lie in 1..20; m_Items has 21 slots and slot 0
    // stays empty. A rejected item is terminated first, since Create may already have made its
    // sprite.
    if (item == nullptr || !item->Create(row.nId, m_Info, name.c_str()) || !item->IsCreated() ||
        item->GetId() < 1 || item->GetId() > static_cast<int32_t>(kLayoutItemCount)) {
      if (item != nullptr) {
        item->Term();
      }
      return false;
    }
    // If two items report the same id the later one wins, and the earlier is terminated before the
    // move destroys it.
    std::unique_ptr<CLayoutItemBase>& slot = m_Items[static_cast<size_t>(item->GetId())];
    if (slot != nullptr) {
      slot->Term();
    }
    slot = std::move(item);
  }
  return true;
}

// Compares ids instead of indexing with the argument, so a negative or too large id simply finds
// nothing.
CLayoutItemBase* CLayoutMgr::FindItem(int32_t id) const {
  if (!m_bCreated || id == 0) {
    return nullptr;
  }
  for (const std::unique_ptr<CLayoutItemBase>& item : m_Items) {
    if (item != nullptr && item->GetId() == id) {
      return item.get();
    }
  }
  return nullptr;
}

void CLayoutMgr::Update() {
  for (const std::unique_ptr<CLayoutItemBase>& item : m_Items) {
    if (item != nullptr) {
      item->Update();
    }
  }
}

// The order matters: items first take their places for the new screen, then update, and only then
// do the sprite logics run and copy the new positions. Without the last two calls the sprites
// would show the old places until their next regular run.
void CLayoutMgr::OnScreenChange() {
  ForEachItem([](CLayoutItemBase& item) { item.ReapplyState(); });
  Update();
  RunLogicsById(CLayoutItemBase::kSpriteId);
  RunLogicsById(CLayoutItemBase::kFollowerId);
}

bool CLayoutMgr::IsWideLayout() const { return CurrentLayoutScreen().bWide; }

bool CLayoutMgr::AnyItemTravelling() const {
  bool travelling = false;
  ForEachItem([&travelling](const CLayoutItemBase& item) {
    travelling = travelling || item.GetState() == CLayoutItemBase::kTravellingOn ||
                 item.GetState() == CLayoutItemBase::kTravellingOff;
  });
  return travelling;
}

// Unlike Term this keeps m_bCreated, m_pGui, the darken flag and the overlay, so only the items
// and the info are replaced.
void CLayoutMgr::Reload() {
  KillDynamicsById(CLayoutItemBase::kSpriteId);
  KillDynamicsById(CLayoutItemBase::kFollowerId);
  ReleaseItems();
  m_Info.Clear();
  m_Info.InitDefaults();
  BuildItems(true);
  OnScreenChange();
  Update();
  // Toggles still queued for the old items are dropped first; one left over would toggle an item a
  // second time and send it back.
  g_ActionMgr.RemoveType(CActionMgr::kToggleItem);
  for (int32_t id = 1; id <= static_cast<int32_t>(kLayoutItemCount); ++id) {
    // The last argument varies from item to item, from 100 for a remainder of 0 to 2500 for 2400,
    // so the items do not all start together.
    g_ActionMgr.Add(CActionMgr::kToggleItem, id, 0, 100 + static_cast<uint32_t>(ZanRand() % 2401));
  }
}

// Writes the created flag, the darken flag and then the item blocks by rising id. An empty slot
// writes nothing and leaves no mark, so Load must have the same slots filled to stay in step.
uint8_t* CLayoutMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bCreated ? 1 : 0);
  out.Int(m_bDarken ? 1 : 0);
  for (size_t id = 1; id <= kLayoutItemCount; ++id) {
    if (m_Items[id] != nullptr) {
      m_Items[id]->Save(out);
    }
  }
  return out.End();
}

const uint8_t* CLayoutMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  if (!g_GameplayLinks.playScreen->HasPlayState() || ptr == nullptr) {
    return nullptr;
  }
  Term();
  m_pGui = g_GameplayLinks.playScreen->GetGuiContainer();
  SaveReader in(ptr, end);
  // Items must exist before the blocks are read, because each block is loaded into the item
  // already standing in its slot.
  if (!BuildItems(false)) {
    Term();
    return nullptr;
  }
  const bool created = in.Flag();
  const bool darken = in.Flag();
  // Same order as in Save. The first bad block fails the reader, which ends the loop and leads to
  // Term below, so a half-restored layout never remains.
  for (size_t id = 1; id <= kLayoutItemCount && in.Ok(); ++id) {
    if (m_Items[id] != nullptr && !m_Items[id]->Load(in, static_cast<int32_t>(id))) {
      in.Fail();
    }
  }
  if (!in.Ok()) {
    Term();
    return nullptr;
  }
  // Taken over only after every block has been read. A saved flag of 0 leaves the items in place
  // but out of FindItem's reach.
  m_bCreated = created;
  m_bDarken = darken;
  KillDynamicsById(kDarkenId);
  // Made whatever the darken flag says: the overlay starts hidden and its logic fades it in if the
  // restored flag is set.
  CreateDarken();
  return in.End();
}
