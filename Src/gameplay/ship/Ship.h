#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "foundation/object/ZanObject.h"
#include "gameplay/ship/ShipBlockerLayout.h"
#include "gameplay/ship/ShipCargoLayout.h"
#include "gameplay/ship/ShipLook.h"

class CImageSet;

// One ship type, loaded from its folder below "SHIPS": hull and thrust images, its info file,
// its hold, its blocker layouts and its looks.
class CShip : public CZanObject {
public:
  static constexpr size_t kMaxName = 63;
  static constexpr int32_t kMaxNumbered = 1000;

  // Loads the whole type; false when a required part is missing (see the steps in Load).
  bool Load(const char* name);
  void Clear();
  void Reset() { Clear(); }

  // A least recently used look, the random start winning ties; null without looks.
  CShipLook* ChooseLook();
  // A blocker layout for the current level; null when not loaded or without layouts.
  CShipBlockerLayout* ChooseBlockerLayout();
  // The layout numbers allowed at a level.
  void GetBlockerLayoutRange(int32_t level, int32_t* first, int32_t* last) const;
  CShipLook* GetNextLook(const CShipLook& look);
  CShipLook* GetPrevLook(const CShipLook& look);
  CShipBlockerLayout* GetNextBlockerLayout(const CShipBlockerLayout& layout);
  CShipBlockerLayout* GetPrevBlockerLayout(const CShipBlockerLayout& layout);
  bool HasBlockerLayout(const BlockerGrid& grid) const;
  // Appends layout number `number` read from below the developer data folder; only when number
  // is the current count of layouts and the folder is set.
  bool LoadDevBlockerLayout(int32_t number);
  // The type's developer blocker folder and its layout file of that number, each name resolved
  // without case; empty while no developer data folder is set.
  std::string DevBlockerLayoutFolder() const;
  std::string DevBlockerLayoutPath(int32_t number) const;
  // Hull frames 1 and 2 and more than two thrust frames, loaded from the type's folders when
  // missing; false when they cannot be had.
  bool LoadImages();
  // The size of hull frame 1; false without it.
  bool GetHullSize(int32_t* width, int32_t* height);
  CImageSet* GetHullSet() const;
  CImageSet* GetThrustSet() const;

  const char* GetName() const { return m_sName.c_str(); }
  bool IsLoaded() const { return m_bLoaded; }

  std::string m_sName;
  bool m_bLoaded = false;
  int32_t m_nTechCount = 0;
  int32_t m_nDecalCount = 0;
  CZanInfo m_Info;
  CShipCargoLayout m_CargoLayout;
  std::vector<std::unique_ptr<CShipBlockerLayout>> m_BlockerLayouts;
  std::vector<std::unique_ptr<CShipLook>> m_Looks;
  int32_t m_nThrustOffsetX = 0;
  int32_t m_nThrustOffsetY = 0;
  int32_t m_nOffsetCenterX = 0;
  int32_t m_nOffsetCenterY = 0;

private:
  // An integer of the info file, kept within the picture-offset range.
  int32_t Offset(const char* type, const char* param) const;
  bool LoadInfo();
  int32_t CountNumbered(const char* folder, const char* stem) const;
  bool LoadBlockerLayouts();
  void LoadLooks();
  int32_t FindLook(const CShipLook& look) const;
  int32_t FindBlockerLayout(const CShipBlockerLayout& layout) const;
};

// The developer data folder below which the developer copies of the layouts live; the shell
// sets it in developer mode only. Empty: no developer copies, and every developer-file
// operation answers false.
extern std::string g_sDevDataPath;

// The image item of that path as PNG, JPG, JP2 or ZNM, in that order; null when none.
class CZanRezItem;
CZanRezItem* FindShipImageItem(const char* path);
