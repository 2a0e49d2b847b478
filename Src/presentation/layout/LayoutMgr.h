#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/info/ZanInfo.h"

class CLayoutItemBase;
class CZanGui;

// One row of the build order: the item's id, its name (the Layout info type of its placement)
// and what makes it. Items not in this build have no maker, so a build stops at them.
struct LayoutItemRow {
  int32_t nId;
  const char* sName;
  CLayoutItemBase* (*pfnMake)();
};

inline constexpr size_t kLayoutItemCount = 20;
extern const LayoutItemRow kLayoutItemRows[kLayoutItemCount];

// The play screen's layout: builds the twenty items in their order from the Layout info file,
// steps them every frame, finds them by id, saves and restores them, re-places them after a
// display change, and owns the darken overlay the between-level panels fade in over.
class CLayoutMgr {
public:
  static constexpr int32_t kDarkenId = 8403;
  static constexpr int32_t kDarkenLayer = 21000;
  static constexpr const char* kDarkenLogicName = "LayoutTweenDarkenLogic";
  static constexpr const char* kLayoutPath = "GAME_IMAGES_LAYOUT_LAYOUT";
  // Below the developer data folder.
  static constexpr const char* kDeveloperFile = "win/Org/Rez/Game/Images/Layout/Layout.znf";
  using ItemMaker = CLayoutItemBase* (*)(const LayoutItemRow& row);

  CLayoutMgr();
  CLayoutMgr(const CLayoutMgr&) = delete;
  CLayoutMgr& operator=(const CLayoutMgr&) = delete;
  ~CLayoutMgr();

  // Term, then the items built from the archive's Layout file and the overlay made; a failed
  // build leaves the layout uncreated (the items made so far stay) and no overlay.
  void Init();
  void Term();
  // The section "g_LayoutMgr": null when it does not fit before end.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Null, with the layout terminated, without a play state, for a null pointer, a failed build
  // or a damaged block.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
  // Null while the layout is not created or for id 0.
  CLayoutItemBase* FindItem(int32_t id) const;
  void Update();
  void OnScreenChange();
  bool IsWideLayout() const;
  bool AnyItemTravelling() const;
  // The developer's reload from the Layout file below the developer data folder; the items
  // then travel in by queued toggles.
  void Reload();

  bool IsCreated() const { return m_bCreated; }
  CZanGui* GetGui() const { return m_pGui; }
  const CZanInfo& GetInfo() const { return m_Info; }

  bool m_bDarken = false;

  // Tests make their own items; null goes back to the rows' makers.
  void SetItemMakerForTests(ItemMaker maker);

private:
  bool BuildItems(bool fromDeveloperFile);
  bool LoadInfo(bool fromDeveloperFile);
  void ReleaseItems();
  void CreateDarken() const;
  template <class Visit>
  void ForEachItem(Visit visit) const;

  std::array<std::unique_ptr<CLayoutItemBase>, kLayoutItemCount + 1> m_Items;
  CZanInfo m_Info;
  CZanGui* m_pGui = nullptr;
  bool m_bCreated = false;
  ItemMaker m_pfnMake;
};

extern CLayoutMgr g_LayoutMgr;
