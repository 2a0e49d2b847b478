#pragma once

#include <string>

#include "foundation/util/ZanRandomBag.h"
#include "presentation/hud/LayoutItemButton.h"

// Item 20: the Relax results between levels (ships docked, perfect ships, pieces placed, the fill
// average, the favourite colour) with a line of praise, and the button to go on.
class CLayoutItemTweenRelax : public CLayoutItemButton {
 public:
  static constexpr size_t kColourTextBytes = 59;
  static constexpr size_t kPraiseBytes = 125;

  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void SetupSprite(CSprite* sprite) override;
  // Redraws the results, re-arms the continue button and, before the first ship of the game
  // has docked, has it flash a while later.
  void Refresh();

  // The fill average as the panel shows it, in whole percent.
  static int32_t FillPercent(float average);
  // The results' lines, top to bottom.
  static std::string ResultLine(int32_t line);

 private:
  void DrawResults();
  int32_t DrawPraiseNumber();

  ZanRandomBag m_Praise;
};
