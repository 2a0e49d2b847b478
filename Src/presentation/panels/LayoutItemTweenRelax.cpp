/*
 * Fills the Relax results panel and handles its continue button. Refresh first paints five result
 * lines and a praise text into frame 1 of the panel set, then lets SetupSprite pick the frame: 1
 * once a ship has docked, otherwise 3 with touch input and 2 without. The painting does not depend
 * on that choice, so before the first docking the results are drawn into a frame that is not the
 * one picked.
 */
#include "presentation/panels/LayoutItemTweenRelax.h"

#include <cmath>
#include <cstdio>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/Image.h"
#include "app/kel/Sprite.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/player/GameStats.h"
#include "presentation/format/NumberFormat.h"
#include "presentation/panels/PanelText.h"
#include "presentation/util/ShellImages.h"
#include "presentation/util/ShellText.h"

namespace {

constexpr const char* kPanel = "GAME_LAYOUT_ITEMS_TWEEN_RELAX";
constexpr int32_t kLines = 5;
constexpr int32_t kFirstLineY = 163;
constexpr int32_t kLineStep = 55;
constexpr const char* kColourNames[] = {"NONE", "BLUE", "YELLOW", "PINK", "RED", "PURPLE", "GREEN"};

std::string Separated(int32_t value) {
  std::string text;
  FormatNumberSeparated(value, &text);
  return text;
}

std::string FavouriteColourText() {
  const int32_t colour = CGameStats::GetFavouriteColour();
  // A colour outside the seven names falls back to NONE; colour 1 gives the text id
  // ZNS_RELAX_COLOR_BLUE.
  const char* name = colour >= 0 && colour <= 6 ? kColourNames[colour] : kColourNames[0];
  char id[64];
  std::snprintf(id, sizeof id, "ZNS_RELAX_COLOR_%s", name);
  return LocalizedText(id, "", CLayoutItemTweenRelax::kColourTextBytes);
}

}  // namespace

int32_t CLayoutItemTweenRelax::FillPercent(float average) {
  // Written as a negated test so that NaN also ends as 0 instead of reaching lround.
  if (!(average > 0)) {
    return 0;
  }
  if (average >= 100) {
    return 100;
  }
  // Keeps a near miss from rounding up to full: 99.7 shows 99, while 98.6 goes on to lround and
  // shows 99 as well.
  if (average >= 99) {
    return 99;
  }
  return static_cast<int32_t>(std::lround(average));
}

std::string CLayoutItemTweenRelax::ResultLine(int32_t line) {
  switch (line) {
    case 0:
      return Separated(g_GameStats.m_nShipsDocked);
    case 1:
      return Separated(g_GameStats.m_nPerfectShips);
    case 2:
      return Separated(g_GameStats.m_nPlaced);
    case 3:
      return std::to_string(FillPercent(g_GameStats.m_fFillAverage)) + "%";
    default:
      return FavouriteColourText();
  }
}

bool CLayoutItemTweenRelax::Create(int32_t id, const CZanInfo& info, const char* name) {
  return CreateButton(id, info, name, 0, 238, "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_CONTINUE",
                      kCmdRelaxContinue, 0x8280);
}

void CLayoutItemTweenRelax::SetupSprite(CSprite* sprite) {
  const int32_t frame = g_GameStats.m_nShipsDocked > 0               ? 1
                        : g_GameplayLinks.playInput->HasTouchInput() ? 3
                                                                     : 2;
  sprite->SetImageSetByName(kPanel, frame);
}

int32_t CLayoutItemTweenRelax::DrawPraiseNumber() {
  // Set up on first use. While the bag reports a count it is kept, so later results go on drawing
  // from the same one.
  if (m_Praise.GetCount() == 0) {
    m_Praise.Init(10, 1);
  }
  return m_Praise.Draw(1, true);
}

void CLayoutItemTweenRelax::DrawResults() {
  CImage* canvas = ResetImageFrame(kPanel, 1);
  if (canvas == nullptr) {
    return;
  }
  const TextStyle lines = MenuTextStyle(1250, 0xFFFFFF, 0xC18, 22);
  for (int32_t line = 0; line < kLines; ++line) {
    // The lines centre on y 163, 218, 273, 328 and 383, each in a box 20 high.
    const int32_t y = kFirstLineY + line * kLineStep;
    DrawTextOnImage(lines, ResultLine(line).c_str(), canvas, RECT{360, y - 10, 500, y + 10});
  }
  char id[64];
  std::snprintf(id, sizeof id, "ZNS_RELAX_ATTABOY_%i", DrawPraiseNumber());
  const std::string praise = LocalizedText(id, "", kPraiseBytes);
  if (!praise.empty() && canvas->m_pTex != nullptr) {
    DrawTextOnImage(MenuTextStyle(1600, 0x2790FD, 0xC10, 22), praise.c_str(), canvas,
                    RECT{33, 430, 520, 482});
  }
}

void CLayoutItemTweenRelax::Refresh() {
  DrawResults();
  if (CSprite* sprite = GetSprite()) {
    SetupSprite(sprite);
  }
  SetButtonEnabled(FindButton(kCmdRelaxContinue), true);
  if (g_GameStats.m_nShipsDocked <= 0) {
    g_ActionMgr.Add(CActionMgr::kBlinkControl, kCmdRelaxContinue, 7000, 15000);
  }
}
