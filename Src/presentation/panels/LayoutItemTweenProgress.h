#pragma once

#include "presentation/layout/LayoutItemBase.h"

class CImage;

// Item 19: the strip toward the next destinations between levels: the pictures of the last
// destination reached and the next two, their unlock levels, and the ship on its road with the
// current level under it.
class CLayoutItemTweenProgress : public CLayoutItemBase {
 public:
  static constexpr const char* kStrip = "GAME_LAYOUT_ITEMS_TWEEN_PROGRESS";

  void SetupSprite(CSprite* sprite) override;
  // Redraws the strip; false without its canvas.
  bool Refresh();

  // Where the strip puts the ship for level L and whether its level number is drawn.
  struct ShipPlace {
    int32_t x;
    bool numbered;
  };
  // n: the destination whose leg is shown; un, un1: its and the next one's unlock levels
  // (un1 already 200 when there is none); e: the road's far end.
  static ShipPlace PlaceShip(int32_t level, int32_t n, int32_t un, int32_t un1, int32_t e);
  // The destination whose leg the strip shows on level L.
  static int32_t ShownDestination(int32_t level);
  // The level's digits from "GAME_NUMBERS_PROGRESS" centred at x; nothing without the set.
  static void DrawProgressNumber(CImage* canvas, int32_t value, int32_t x);
};
