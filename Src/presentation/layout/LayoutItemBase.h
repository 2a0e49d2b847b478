#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "gameplay/common/LayoutItemIds.h"
#include "presentation/layout/LayoutPlacement.h"

class CSprite;
class CZanInfo;
class SaveReader;
class SaveWriter;

// One thing the play screen shows around the ship and the belt, or one panel between levels:
// it owns a sprite of its own (and whatever children its kind adds) and stands at its off or on
// point or travels in a straight line between them.
class CLayoutItemBase : public CZanObject {
public:
  enum LayoutItemState : int32_t { kOff = 0, kOn = 1, kTravellingOn = 2, kTravellingOff = 3 };
  static constexpr int32_t kSpriteId = 8401;
  static constexpr int32_t kFollowerId = 8402;
  static constexpr size_t kBlockSize = 268;
  static constexpr const char* kLogicName = "LayoutItemLogic";
  static constexpr const char* kFollowerLogicName = "LayoutItemFollowerLogic";

  CLayoutItemBase() = default;
  ~CLayoutItemBase() override;

  ZAN_DECLARE_CLASS_NAME();

  // Reads the placement, makes the item's sprite and puts the item at its off point; false for
  // id 0, a null name or a sprite that cannot be made.
  virtual bool Create(int32_t id, const CZanInfo& info, const char* name);
  // Releases what the item made, its own sprite included, then Reset.
  virtual void Term();
  virtual void Reset();
  virtual void OnCreated() {}
  bool IsCreated() const { return m_nId != 0; }
  int32_t GetId() const { return m_nId; }
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  // The base layer plus AdjustZ, held to the 32-bit range.
  int32_t GetZ() const;
  CSprite* GetSprite() const;
  int32_t GetState() const { return m_nState; }
  int32_t GetBaseZ() const { return IsTweenItem() ? 21100 : 1000; }
  virtual void SetState(int32_t state);
  // Gives the item's own sprite its picture.
  virtual void SetupSprite(CSprite* sprite) = 0;
  // A sprite that follows the item at an offset, showing a frame of the set; null on failure.
  virtual CSprite* SpawnFollower(int32_t offsetX, int32_t offsetY, int32_t layer,
                                 const char* setName, int32_t frame);
  // Marks the sprite of the handle for deletion and clears the handle.
  static void DeleteSprite(uint32_t* handle);
  virtual void Update() { TravelTick(); }
  virtual void ReapplyState();
  virtual void Toggle();
  virtual void Show();
  virtual void Hide();
  bool IsTweenItem() const { return m_nId >= kFirstTweenItem && m_nId <= kLastTweenItem; }
  // The 268-byte block.
  virtual void Save(SaveWriter& out) const;
  // The block of the item with that id; false (the item unchanged) for another id, a state
  // outside 0..3 or a damaged placement. The item's sprite is made anew.
  virtual bool Load(SaveReader& in, int32_t expectedId);
  virtual void TravelTick();
  virtual void TravelOnStep();
  virtual void TravelOffStep();

  // The on and off points of the layout in use (4:3 or wide), anchored to the visible screen.
  LayoutPoint OnPoint() const;
  LayoutPoint OffPoint() const;
  const LayoutPlacement& GetPlacement() const { return m_Placement; }
  uint32_t GetSpriteHandle() const { return m_nSprite; }

protected:
  bool CreateSprite();
  void PlayTravelSound(const char* suffix) const;
  // One travel step from one point to the other; true once it has arrived.
  bool Travel(const LayoutPoint& from, const LayoutPoint& to);

  int32_t m_nId = 0;
  int32_t m_nState = kOff;
  LayoutPlacement m_Placement;
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  uint32_t m_nTravelStart = 0;
  uint32_t m_nTravelEnd = 0;
  uint32_t m_nSprite = 0;
};
