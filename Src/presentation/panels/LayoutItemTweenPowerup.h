#pragma once

#include <memory>
#include <vector>

#include "presentation/layout/LayoutItemBase.h"
#include "presentation/panels/LitPow.h"

class CImage;

// Item 18: the powerup shop between Delivery levels, a row per kind (SINGLE, TIME, PROFIT). As
// many rows show as kinds are unlocked, from the top, whichever kinds those are.
class CLayoutItemTweenPowerup : public CLayoutItemBase {
 public:
  static constexpr const char* kPanel = "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS";
  static constexpr size_t kRows = 3;

  ~CLayoutItemTweenPowerup() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  bool Refresh();
  // The panel picture of the unlocked count, which the rows paint into; null when missing.
  CImage* GetPanelImage() const;
  void RedrawRows();
  // The purchase pulse of the row (0-based); false for no such row or while it still pulses.
  bool Bump(int32_t row);
  int32_t GetUnlockedCount() const { return m_nUnlocked; }
  CLitPow* GetRow(size_t row) const { return row < m_Rows.size() ? m_Rows[row].get() : nullptr; }
  // The kinds whose unlock levels the progress level has reached.
  static int32_t CountUnlocked();

 private:
  bool BuildRows();

  std::vector<std::unique_ptr<CLitPow>> m_Rows;
  int32_t m_nUnlocked = 0;
};
