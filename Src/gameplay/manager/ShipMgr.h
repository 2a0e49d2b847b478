/*
 * Declares the manager through which ships are built, found, docked, saved and dropped. Ships are
 * shared by reference count: the list holds one reference to each, while the cache and the active
 * slot hold further ones, so a cached or active ship survives the purge in Update. Elsewhere a
 * ship is best remembered by its id and looked up with FindShipInst, which gives null once it has
 * gone.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/control/ZanFixup.h"
#include "gameplay/manager/ShipInstCache.h"

class CShip;
class CSprite;
class CShipInst;

// Every ship type, every ship instance, the cache of ships built ahead, the docked (active) ship
// and its timer.
class CShipMgr {
public:
  // TakeNextId adds before it returns, so the first id after a reset is 30001.
  static constexpr int32_t kFirstIdBase = 30000;
  static constexpr int32_t kThrustSpriteId = 8205;
  static constexpr int32_t kCacheCapacity = 10;
  static constexpr int32_t kTimerMsPerCell = 750;

  CShipMgr();
  CShipMgr(const CShipMgr&) = delete;
  CShipMgr& operator=(const CShipMgr&) = delete;
  ~CShipMgr();

  void Init();
  void Clear();
  void Reset();
  bool LoadShips();
  bool LoadShip(const char* name);
  CShip* FindShip(const char* name) const;
  int32_t GetShipIndex(const CShip* ship) const;
  int32_t GetShipCount() const { return static_cast<int32_t>(m_Ships.size()); }

  CShipInst* CreateShipInst(const char* name, float x, float y);
  CShipInst* CreateRandomShipInst(float x, float y);
  CShipInst* TakeShipInst(float x, float y);
  CShipInst* FindShipInst(int32_t id) const;
  void PurgeUnusedInsts();
  int32_t GetInstCount() const { return static_cast<int32_t>(m_Insts.size()); }

  void SetActiveShipInst(CShipInst* inst);
  void ReleaseActiveShipInst();
  CShipInst* GetActiveShipInst() const;
  bool IsActiveShipReady() const;
  bool IsActiveShipFull() const;

  int32_t FillCache(bool showWaitCursor, uint32_t maxMs, int32_t maxCount);
  CShipInstCache& GetCache() { return m_Cache; }
  void Update();

  // Ids and use stamps handed out.
  int32_t TakeNextId() { return ++m_nNextId; }
  int32_t TakeUseStamp() { return ++m_nUseCounter; }
  int32_t GetShipTimer() const { return m_nShipTimer; }
  void SetShipTimer(int32_t ms) { m_nShipTimer = ms; }
  bool IsInitialised() const { return m_bInitialised; }
  CZanFixup& GetFixup() { return m_Fixup; }

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

private:
  friend class CShipInstCache;

  void AddInst(CShipInst* inst);
  CSprite* CreateInstSprite(const CShipInst& inst) const;
  void CreateThrustSprite() const;
  void RenderDirty(CShipInst& inst) const;
  const char* SubstituteName(const char* picked) const;

  bool m_bInitialised = false;
  int32_t m_nNextId = kFirstIdBase;
  int32_t m_nUseCounter = 0;
  // Zero stands for no active ship.
  int32_t m_nActiveId = 0;
  // Held by pointer, so a CShip handed out by FindShip keeps its address while the vector grows.
  // Clear and LoadShips end its life.
  std::vector<std::unique_ptr<CShip>> m_Ships;
  // Each holds one reference; an instance goes once nothing else holds it.
  std::vector<CShipInst*> m_Insts;
  CZanFixup m_Fixup;
  // The ships in here are in m_Insts as well.
  CShipInstCache m_Cache;
  int32_t m_nShipTimer = 0;
};

extern CShipMgr g_ShipMgr;
