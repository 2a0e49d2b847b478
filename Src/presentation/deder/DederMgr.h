#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "presentation/deder/DederBase.h"
#include "presentation/deder/DederPath.h"

class CDederShellLink;

// The eye deder of one screen: a destination's set (or the logo's) read from its paths and
// deder resources, one sprite per deder, updated every frame, hidden behind shut doors or when
// the player switched it off, and saved whole with the play stream.
class CDederMgr {
public:
  static constexpr int32_t kFirstIdCounter = 50000;
  static constexpr int32_t kDestinationCount = 7;
  // The header: loaded, id counter, destination, elapsed and the deder count.
  static constexpr size_t kHeaderSize = 20;

  CDederMgr();
  CDederMgr(const CDederMgr&) = delete;
  CDederMgr& operator=(const CDederMgr&) = delete;
  ~CDederMgr();

  // Destinations 1..7; any other type finds no resources and loads an empty set.
  void LoadDestination(int32_t type);
  void LoadLogoDeder();
  void Clear();
  void Update();
  void OnScreenChange();
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // A failed load leaves the manager cleared.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);
  CDederBase* FindDeder(int32_t id) const;
  // Case-blind type names: AniStar, Projectile, Orbiter, Sphere; null for anything else.
  CDederBase* CreateDeder(const char* typeName);

  // The next deder id.
  int32_t NextId() { return ++m_nIdCounter; }
  // One path of that name at random; null for an unknown name (no draw is made).
  const CDederPath* PickPath(const char* name) const;
  void SetShellLink(CDederShellLink* link) { m_pShell = link; }
  // "MOON" .. "BLACKHOLE" for destinations 1..7; null for any other.
  static const char* DestinationName(int32_t destination);

  bool m_bLoaded = false;
  int32_t m_nIdCounter = kFirstIdCounter;
  int32_t m_nDestination = 0;
  int32_t m_nElapsed = 0;
  std::vector<std::unique_ptr<CDederBase>> m_Candies;
  std::vector<CDederPath> m_Paths;
  CZanInfo m_Info;

private:
  // The set named so ("MOON", "ZANDREX"); null loads nothing.
  void LoadSet(const char* setName);
  bool LoadInfo(const char* format, const char* setName);
  void LoadPaths(const char* setName);
  void CreateCandies();
  void HideAll() const;
  bool DoorsClosed() const;
  bool EyeDederOn() const;

  CDederShellLink* m_pShell = nullptr;
};

extern CDederMgr g_DederMgr;
