/*
 * Runs one row of the powerup shop: its two sprites, its buy button and the price text painted
 * into the owner's panel. Init must succeed before the row is used, as it stores the owner and the
 * serials that the controllers attach to. Update then drives everything from the row's flags, the
 * player's tokens and the powerup record, while Bump and StartShimmer only set up animations that
 * later Updates play.
 */
#include "presentation/panels/LitPow.h"

#include <cstdio>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanString.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/hud/LayoutItemButton.h"
#include "presentation/layout/LayoutPlacement.h"
#include "presentation/panels/LayoutItemTweenPowerup.h"
#include "presentation/panels/PanelText.h"
#include "presentation/util/ShellImages.h"
#include "presentation/util/ShellText.h"

namespace {

// Indexed by kind. Kinds start at 1, so slot 0 is a filler, and Init's range check keeps the index
// inside the table.
constexpr const char* kKindNames[] = {"", "SINGLE", "TIME", "PROFIT"};
constexpr uint32_t kShimmerFrameMs = 80;

std::string SetName(int32_t kind, const char* suffix) {
  char name[96];
  std::snprintf(name, sizeof(name), "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_%s%s", kKindNames[kind],
                suffix);
  return name;
}

// A failed lookup yields a default record, so callers need no error path.
PowerupRecord RecordOf(int32_t kind) {
  PowerupRecord record;
  if (!g_PowerupMgr.GetPowerup(kind, &record)) {
    record = PowerupRecord{};
  }
  return record;
}

}  // namespace

// Also cleans up after an Init that failed halfway, because each serial is stored as soon as its
// sprite is spawned.
CLitPow::~CLitPow() {
  CLayoutItemButton::RemoveButton(m_nCommand);
  CLayoutItemBase::DeleteSprite(&m_nFadeSprite);
  CLayoutItemBase::DeleteSprite(&m_nIconSprite);
}

bool CLitPow::Init(CLayoutItemTweenPowerup* shop, int32_t kind, int32_t row, int32_t command,
                   uint32_t colour) {
  if (shop == nullptr || kind < 1 || kind > 3) {
    return false;
  }
  m_pOwner = shop;
  m_nKind = kind;
  m_nRow = row;
  m_nCommand = command;
  m_nColour = colour;
  m_nButtonX = 276;
  // Rows are 114 pixels apart: row 1 puts the button at y 15 and row 2 at 129, relative to the
  // shop.
  m_nButtonY = row * 114 - 99;
  const int32_t base = shop->GetBaseZ();
  m_nFadeSprite = SerialOf(
      shop->SpawnFollower(-17, row * 114 - 98, base + 1, SetName(kind, "_FADE").c_str(), 1));
  if (m_nFadeSprite == 0) {
    return false;
  }
  m_Fade.Attach(m_nFadeSprite);
  m_nIconSprite = SerialOf(
      shop->SpawnFollower(-17, row * 114 - 98, base + 2, SetName(kind, "_ICON").c_str(), 1));
  if (m_nIconSprite == 0) {
    return false;
  }
  m_Icon.Attach(m_nIconSprite);
  // The button is placed by absolute position, so the shop's own position is added here and again
  // in each Update to follow a moving panel.
  return CLayoutItemButton::AddButton(
             command, ClampedSum(shop->GetX(), m_nButtonX), ClampedSum(shop->GetY(), m_nButtonY),
             ClampedSum(shop->GetZ(), 2), SetName(kind, "_BUTTON").c_str(), 0x80) != nullptr;
}

std::string CLitPow::FormatText(int32_t cost, int32_t count) {
  char format[kTextBytes * 4];
  GetStringText("", format, sizeof format, "ZNS_TWEEN_PURCHASE_POWERUP_FORMAT");
  CZanNamedVars vars;
  vars.AddInt32("Cost", cost);
  vars.AddInt32("Count", count);
  CZanString text;
  text.InsertFormattedUtf8(format, &vars, 0);
  char out[kTextBytes] = {};
  text.GetUtf8(out, sizeof out);
  return out;
}

void CLitPow::DrawText() {
  if (m_pOwner == nullptr || m_bHidden) {
    return;
  }
  CImage* canvas = m_pOwner->GetPanelImage();
  CImageSet* icons = KelFindByName(SetName(m_nKind, "").c_str(), g_ZanKel.m_pImageMgr);
  CImage* icon = icons != nullptr ? icons->GetImage(1) : nullptr;
  if (canvas == nullptr) {
    return;
  }
  if (icon != nullptr) {
    DrawRowIcon(icon, m_nRow * 114 + 140, canvas);
  }
  const PowerupRecord record = RecordOf(m_nKind);
  // Row 1 gives a text box from y 230 to 266, with the icon drawn at y 254.
  const int32_t top = m_nRow * 114 + 116;
  DrawTextOnImage(MenuTextStyle(1200, m_nColour, 0xC14, 22),
                  FormatText(record.nPrice, record.nCount).c_str(), canvas,
                  RECT{401, top, 590, top + 36});
}

void CLitPow::Update() {
  CZanGuiKelButtonCtrl* button = CLayoutItemButton::FindButton(m_nCommand);
  if (m_pOwner == nullptr || button == nullptr) {
    return;
  }
  CLayoutItemButton::MoveButton(button, ClampedSum(m_pOwner->GetX(), m_nButtonX),
                                ClampedSum(m_pOwner->GetY(), m_nButtonY));
  const int32_t price = RecordOf(m_nKind).nPrice;
  // Checked on each Update, so the button follows the balance: with a price of 500 it is enabled
  // at 500 tokens and disabled at 499.
  CLayoutItemButton::SetButtonEnabled(button, g_Player.GetTokens() >= price && !m_bHidden);
  if (m_bHidden) {
    button->m_dwFlags |= CZanGuiCtrl::kHidden;
  } else {
    button->m_dwFlags &= ~CZanGuiCtrl::kHidden;
  }
  button->Update();
  SetSpriteHidden(button->GetSprite(), m_bHidden);
  if (m_bRedraw) {
    DrawText();
    m_bRedraw = false;
  }
  // Second half of the purchase pulse: once Bump's growth has reached kPulseScale, shrink back to
  // 1. The scale then ends below the threshold, so this does not fire again until the next Bump.
  if (m_Icon.IsScaleDone() && m_Icon.m_fScale >= kPulseScale) {
    m_Icon.SetScale(kPulseScale, 1.0f, kPulseMs);
  }
  m_Fade.m_bHidden = m_bHidden;
  m_Icon.m_bHidden = m_bHidden;
  m_Fade.Update();
  m_Icon.Update();
}

bool CLitPow::Bump() {
  // Refused while the icon is still scaling, so a quick second purchase neither restarts the pulse
  // nor repeats the sound.
  if (!m_Icon.IsScaleDone()) {
    return false;
  }
  m_Icon.SetScale(1.0f, kPulseScale, kPulseMs);
  PlayCue("GAME_TWEEN_POWERUPPURCHASE");
  return true;
}

void CLitPow::StartShimmer(uint32_t delayMs) {
  m_Fade.m_bFrames = true;
  m_Fade.m_fReverse = 0;
  // No looping, so the frames run through once per call.
  m_Fade.m_bLoop = false;
  m_Fade.m_bRewind = true;
  m_Fade.m_nFrameInterval = kShimmerFrameMs;
  m_Fade.m_nFrameCountdown = kShimmerFrameMs;
  m_Fade.m_nFrameDelay = delayMs;
}
