/*
 * Drives the tablet between levels: it shows one page of the list composed by g_TabletPageMgr,
 * pays the awards and wipes from an award page to the next. ShowLevelPages builds the list and
 * arms two state machines, m_nAwardState and m_nDestState, which rest at 8 and 6; Update steps
 * them. Pages are painted into frame 1 of the kScreen set, and a wipe lays a copy in frame 3 over
 * it. Timed payments, a skipping click and the end of a wipe share the m_abAwardDone flags to pass
 * over what is already paid.
 */
#include "presentation/panels/LayoutItemTweenTablet.h"

#include <algorithm>
#include <cstdio>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/goal/GoalBase.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/player/Player.h"
#include "graphics/frame/ZanDrawReport.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/hud/LayoutItemButton.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/layout/LayoutPlacement.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/panels/PanelText.h"
#include "presentation/util/ShellImages.h"
#include "presentation/util/ShellText.h"

TabletSeams g_TabletSeams;

namespace {

constexpr const char* kWiper = "GAME_LAYOUT_ITEMS_TWEEN_TABLET_SCREEN_WIPER";
constexpr const char* kTokenCue = "GAME_TWEEN_TOKENAWARD";
constexpr uint32_t kTokenDelay = 300;
constexpr int32_t kLastDestination = 7;
// Buffer sizes in bytes for CutText, which passes on one less.
constexpr uint32_t kPageBody = 1024;
constexpr uint32_t kPageSpecial = 256;
constexpr uint32_t kPageSetName = 128;

CImage* Frame(const std::string& setName, int32_t frame) {
  CImageSet* set = KelFindByName(setName.c_str(), g_ZanKel.m_pImageMgr);
  return set != nullptr && frame >= set->m_nMinIndex && frame <= set->m_nMaxIndex
             ? set->GetImage(frame)
             : nullptr;
}

bool Paint(CImage* canvas, CImage* picture, int32_t x, int32_t y) {
  return picture != nullptr && canvas->BlitFrom(picture, x, y);
}

// The amount's digits from "GAME_NUMBERS_AWARD" from x 195 on.
void DrawAwardNumber(CImage* canvas, int32_t amount, int32_t y) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", amount);
  // The pen is the digit's left edge, while the picture is placed by its hot spot. A hot spot of
  // 10 puts the first digit at 205 and moves the pen to 195 + 22 = 217.
  int64_t pen = 195;
  RECT drawn{195, y, 195, y};
  // A negative amount begins with a minus sign, so the loop ends at once and no digit is drawn.
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
    CImage* digit = Frame("GAME_NUMBERS_AWARD", *c - '0');
    if (digit == nullptr) {
      continue;
    }
    canvas->BlitFrom(digit, static_cast<int32_t>(pen + digit->m_nHotSpotX), y);
    const auto top = static_cast<LONG>(y - digit->m_nHotSpotY);
    drawn = {drawn.left, std::min(drawn.top, top),
             static_cast<LONG>(std::max<int64_t>(drawn.right, pen + digit->m_nWidth - 1)),
             std::max(drawn.bottom, static_cast<LONG>(top + digit->m_nHeight - 1))};
    pen += 2 * int64_t{digit->m_nHotSpotX} + 2;
  }
  // The amount counts up: the one drawn before it lies under it.
  ZanDrawReport::CoverTexts(canvas->m_pTex, drawn);
  ZanDrawReport::NoteText(canvas->m_pTex, drawn, drawn, text);
}

bool InsideSkipArea(int32_t x, int32_t y) { return x >= 521 && x < 896 && y >= -13 && y < 551; }

void SetCtrlHidden(CZanGuiKelButtonCtrl* button, bool hidden) {
  if (button == nullptr) {
    return;
  }
  if (hidden) {
    button->m_dwFlags |= CZanGuiCtrl::kHidden;
  } else {
    button->m_dwFlags &= ~CZanGuiCtrl::kHidden;
  }
}

bool RunTimer(uint32_t* timer) {
  // Compared before subtracting, since the unsigned timer would wrap below 0. A timer already at 0
  // counts as run out, so the call returns true straight away.
  if (*timer > g_dwFrameTime) {
    *timer -= g_dwFrameTime;
    return false;
  }
  *timer = 0;
  return true;
}

}  // namespace

std::string CLayoutItemTweenTablet::CutText(const std::string& text, size_t bufferBytes) {
  // bufferBytes has to be at least 1; 0 would wrap to the largest size and lift the limit.
  return std::string(CutUtf8(text, bufferBytes - 1));
}

int32_t CLayoutItemTweenTablet::WipeOffset(uint32_t start, uint32_t end, uint32_t now) {
  // These tests also keep the unsigned subtractions and the division below valid.
  if (now <= start || end <= start) {
    return -289;
  }
  // The offset runs from -289 to 331, with 64 bits to hold the product. In a wipe of 1000, a time
  // 500 after the start gives 310 - 289 = 21.
  const uint64_t done = std::min<uint64_t>(now - start, end - start);
  return static_cast<int32_t>(done * 620 / (end - start)) - 289;
}

CLayoutItemTweenTablet::~CLayoutItemTweenTablet() {
  if (IsCreated()) {
    CLayoutItemTweenTablet::Term();
  }
}

bool CLayoutItemTweenTablet::Create(int32_t id, const CZanInfo& info, const char* name) {
  if (!CLayoutItemBase::Create(id, info, name)) {
    return false;
  }
  // The depths matter for the wipe: the old page lies over the live screen and the bar over both,
  // with the scan line in front.
  const int32_t base = GetBaseZ();
  CSprite* screen = SpawnFollower(-126, -6, base + 1, kScreen, 1);
  CSprite* old = SpawnFollower(-126, -6, base + 5, kScreen, 3);
  CSprite* scan = SpawnFollower(-126, 0, base + 8, kWiper, 2);
  CSprite* bar = SpawnFollower(-126, -310, base + 6, kWiper, 1);
  SetSpriteHidden(old, true);
  SetSpriteHidden(bar, true);
  if (scan != nullptr) {
    scan->m_rcClip = RECT{0, 55, 1600, 607};
  }
  if (bar != nullptr) {
    bar->m_rcClip = RECT{0, 59, 1600, 607};
  }
  // The order has to match the indices given to GetFollower, such as kOldPage and kWipeBar.
  // Serials are stored instead of pointers, and GetFollower looks the sprite up on each call.
  m_Followers = {SerialOf(screen), SerialOf(old), SerialOf(scan), SerialOf(bar)};
  const int32_t layer = ClampedSum(GetZ(), 2);
  return CLayoutItemButton::AddButton(kCmdPrevPage, ClampedSum(m_nX, -250), ClampedSum(m_nY, 235),
                                      layer, "GAME_LAYOUT_ITEMS_TWEEN_TABLET_NAV_LEFTARROW",
                                      0x80) != nullptr &&
         CLayoutItemButton::AddButton(kCmdNextPage, ClampedSum(m_nX, -5), ClampedSum(m_nY, 235),
                                      layer, "GAME_LAYOUT_ITEMS_TWEEN_TABLET_NAV_RIGHTARROW",
                                      0x80) != nullptr;
}

void CLayoutItemTweenTablet::Term() {
  CLayoutItemButton::RemoveButton(kCmdPrevPage);
  CLayoutItemButton::RemoveButton(kCmdNextPage);
  for (uint32_t& follower : m_Followers) {
    DeleteSprite(&follower);
  }
  CLayoutItemBase::Term();
}

void CLayoutItemTweenTablet::Reset() {
  CLayoutItemBase::Reset();
  m_Followers.fill(0);
  m_sBody.clear();
  m_sSpecial.clear();
  m_sHeaderSet.clear();
  m_sShapesSet.clear();
  m_nHeaderFrame = m_nShapesFrame = 0;
  m_nPageIndex = m_nPageCount = 0;
  m_bRedraw = m_bAwardPage = m_bDestPage = false;
  m_nAwardState = m_nDestState = 0;
  m_nAwardTimer = m_nDestTimer = 0;
  m_abAwardDone.fill(false);
  m_nWipeStart = m_nWipeEnd = 0;
  m_nScanTimer = m_nPageTime = 0;
  m_bStartShown = false;
}

void CLayoutItemTweenTablet::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_TWEEN_TABLET", 1);
}

CSprite* CLayoutItemTweenTablet::GetFollower(size_t which) const {
  return which < kFollowers ? FindFollower(m_Followers[which]) : nullptr;
}

int32_t CLayoutItemTweenTablet::AwardAmount(size_t award) const {
  // Read from the level manager on each call, so painting and paying use the current figures.
  // Index 3 is the destination bonus.
  switch (award) {
    case 0:
      return g_LevelMgr.m_nTimeRating;
    case 1:
      return g_LevelMgr.m_nShippingRating;
    case 2:
      return g_LevelMgr.m_nEfficiencyRating;
    default:
      return g_LevelMgr.m_nDestinationBonus;
  }
}

bool CLayoutItemTweenTablet::ShowLevelPages(int32_t level, int32_t destination, bool special,
                                            int32_t count, int32_t reward) {
  if (level < 1) {
    return false;
  }
  m_bStartShown = false;
  m_nPageTime = 0;
  m_abAwardDone.fill(false);
  if (g_TabletPageMgr.BuildLevelPages(level, destination, special, count, reward) < 1) {
    return false;
  }
  const CTabletPage* first = g_TabletPageMgr.GetLevelPage(0);
  // The timer is touched just when the state changes, so showing the pages again while a machine
  // is still in its armed state does not restart the wait.
  const auto arm = [](int32_t* state, uint32_t* timer, int32_t armed, int32_t idle, bool on) {
    const int32_t next = on ? armed : idle;
    if (*state != next) {
      *timer = on ? 2000 : 0;
    }
    *state = next;
  };
  arm(&m_nAwardState, &m_nAwardTimer, 1, 8, first->m_bAward);
  arm(&m_nDestState, &m_nDestTimer, 1, 6, first->m_bDestinationAward);
  // Comes after the arming, because painting an award page reads the two states.
  ShowPage(first, 0);
  if (CZanGuiKelButtonCtrl* next = CLayoutItemButton::FindButton(kCmdNextPage)) {
    if (g_CurrentLevel == 1) {
      next->m_nBlinkTimeLeft = 30000;
      next->m_nBlinkPeriod = 333;
      next->m_nBlinkPhaseLeft = 333;
    } else {
      StopNextFlash();
    }
  }
  SetSpriteHidden(GetFollower(kOldPage), true);
  return true;
}

bool CLayoutItemTweenTablet::ShowPage(const CTabletPage* page, int32_t index) {
  if (page == nullptr) {
    return false;
  }
  m_nPageIndex = index;
  m_nPageTime = 0;
  m_nPageCount = g_TabletPageMgr.GetLevelPageCount();
  m_bAwardPage = page->m_bAward;
  m_bDestPage = page->m_bDestinationAward;
  // Award pages are painted from the level's figures, so there is no text to copy. True is
  // returned even if the painting fails.
  if (m_bAwardPage || m_bDestPage) {
    DrawPage();
    return true;
  }
  // Copied so that a later redraw works from these members and does not need the page again.
  m_sBody = CutText(page->m_sBody, kPageBody);
  m_sSpecial = CutText(page->m_sSpecialText, kPageSpecial);
  m_sHeaderSet = CutText(page->m_sHeaderSet, kPageSetName);
  m_nHeaderFrame = page->m_nHeaderFrame;
  m_sShapesSet = CutText(page->m_sShapesSet, kPageSetName);
  m_nShapesFrame = page->m_nShapesFrame;
  // Has to follow the copies above, which would otherwise overwrite the touch version.
  if (g_CurrentLevel == 1 && index == 0 && m_nHeaderFrame == 1 &&
      g_GameplayLinks.playInput->HasTouchInput()) {
    m_nHeaderFrame = 30;
    m_sBody = LocalizedText("ZNS_TABLET_INTRO_TOUCH", "Welcome!", 1021);
  }
  return DrawPage();
}

bool CLayoutItemTweenTablet::ShowPageAt(int32_t index) {
  const CTabletPage* page = g_TabletPageMgr.GetLevelPage(index);
  if (page == nullptr) {
    return false;
  }
  // The result tells that the page exists; a failed painting is not passed on.
  ShowPage(page, index);
  return true;
}

bool CLayoutItemTweenTablet::NextPage() {
  if (m_nPageIndex >= m_nPageCount - 1) {
    return false;
  }
  return ShowPageAt(m_nPageIndex + 1);
}

bool CLayoutItemTweenTablet::PrevPage() { return m_nPageIndex > 0 && ShowPageAt(m_nPageIndex - 1); }

void CLayoutItemTweenTablet::StopNextFlash() {
  if (CZanGuiKelButtonCtrl* next = CLayoutItemButton::FindButton(kCmdNextPage)) {
    // The phase bit is cleared as well, so that the arrow does not stay lit where the flash
    // stopped.
    next->m_dwFlags &= ~CZanGuiCtrl::kBlinkPhaseOn;
    next->m_nBlinkTimeLeft = 0;
  }
}

void CLayoutItemTweenTablet::GrantAwards(bool sound) {
  if (g_LevelMgr.m_nLevel <= 1 || g_LevelMgr.m_nLevel == g_StartLevel) {
    return;
  }
  bool paid = false;
  for (size_t award = 0; award < kAwards; ++award) {
    const int32_t amount = AwardAmount(award);
    // A flagged award is passed over: when the timer has paid the first two, a click pays the
    // third. The last award is skipped without being flagged while nothing is due for it.
    if (m_abAwardDone[award] || (award == kAwards - 1 && amount <= 0)) {
      continue;
    }
    m_abAwardDone[award] = true;
    g_Player.AddTokens(amount);
    paid = paid || amount > 0;
  }
  if (paid && sound) {
    PlayCue(kTokenCue);
  }
}

void CLayoutItemTweenTablet::ReloadPages() {
  // Kept aside because ShowLevelPages goes back to page 0. If the new list is too short,
  // ShowPageAt finds nothing at this index and the first page stays.
  const int32_t kept = m_nPageIndex;
  g_TabletPageMgr.ReloadPages();
  const CLevelMgr& level = g_LevelMgr;
  ShowLevelPages(g_CurrentLevel, g_DestinationMgr.m_nDestination, level.m_bSpecialOrderFlag,
                 level.m_nSpecialTarget, g_FeatureMgr.GetGoalBonus(kGoalShape));
  ShowPageAt(kept);
}

void CLayoutItemTweenTablet::DrawDots(CImage* canvas) const {
  char set[96];
  // There is one set per page count: the second of three pages takes frame 2 of the set ending in
  // DOTS3.
  std::snprintf(set, sizeof set, "GAME_LAYOUT_ITEMS_TWEEN_TABLET_NAV_DOTS_DOTS%i", m_nPageCount);
  Paint(canvas, Frame(set, m_nPageIndex + 1), 181, 516);
}

bool CLayoutItemTweenTablet::DrawNormalPage(CImage* canvas) {
  CImage* header = Frame(m_sHeaderSet, m_nHeaderFrame);
  // Without a header picture the page is given up here, its text included.
  if (header == nullptr) {
    return false;
  }
  Paint(canvas, header, 181, 125);
  CImage* shapes = Frame(m_sShapesSet, m_nShapesFrame);
  const TextStyle style = MenuTextStyle(1200, 0xFFE794, 0xC05, 0);
  // The body gives up its lowest 70 rows when a shapes picture needs the room: it then ends at 430
  // instead of 500.
  DrawTextOnImageFitted(RECT{22, 250, 342, shapes != nullptr ? 430 : 500}, style, canvas,
                        m_sBody.c_str());
  if (shapes != nullptr) {
    Paint(canvas, shapes, 181, 462);
    DrawTextOnImageFitted(RECT{110, 440, 342, 485}, style, canvas, m_sSpecial.c_str());
  }
  DrawDots(canvas);
  return true;
}

bool CLayoutItemTweenTablet::DrawAwardPage(CImage* canvas) {
  Paint(canvas, Frame("GAME_LAYOUT_ITEMS_TWEEN_TABLET_AWARD", 1), 181, 275);
  static constexpr int32_t kCoinY[] = {208, 325, 438};
  static constexpr int32_t kNumberY[] = {205, 322, 435};
  CImage* coin = Frame("GAME_LAYOUT_ITEMS_TWEEN_TABLET_AWARD_COINS", 1);
  for (size_t award = 0; award < 3; ++award) {
    // RunAwards raises the state as it pays, so state 2 shows the first row, state 3 two rows and
    // state 4 or more all three. A skipping click goes to 5 and therefore shows them all.
    if (m_nAwardState <= static_cast<int32_t>(award) + 1) {
      break;
    }
    if (!Paint(canvas, coin, 98, kCoinY[award])) {
      return false;
    }
    DrawAwardNumber(canvas, AwardAmount(award), kNumberY[award]);
  }
  if (m_nAwardState == 8) {
    DrawDots(canvas);
  }
  return true;
}

bool CLayoutItemTweenTablet::DrawDestinationPage(CImage* canvas) {
  Paint(canvas, Frame("GAME_LAYOUT_ITEMS_TWEEN_TABLET_PATCH", 1), 181, 275);
  if (!Paint(canvas,
             Frame("GAME_LAYOUT_ITEMS_TWEEN_TABLET_PATCH_DESTS", g_DestinationMgr.m_nDestination),
             181, 125)) {
    return false;
  }
  // The state reaches 2 as the bonus is paid, which brings in the coin and the amount.
  if (m_nDestState > 1) {
    if (!Paint(canvas, Frame("GAME_LAYOUT_ITEMS_TWEEN_TABLET_AWARD_COINS", 1), 98, 409)) {
      return false;
    }
    DrawAwardNumber(canvas, AwardAmount(3), 407);
  }
  if (m_nDestState == 6) {
    DrawDots(canvas);
  }
  return true;
}

bool CLayoutItemTweenTablet::DrawPage() {
  CImage* canvas = ResetImageFrame(kScreen, 1);
  if (canvas == nullptr) {
    return false;
  }
  const bool drawn = m_bAwardPage  ? DrawAwardPage(canvas)
                     : m_bDestPage ? DrawDestinationPage(canvas)
                                   : DrawNormalPage(canvas);
  // Cleared even if a picture was missing, so a page that cannot be painted is not tried again
  // each frame. A missing canvas returns earlier and leaves the flag as it was.
  m_bRedraw = false;
  return drawn;
}

void CLayoutItemTweenTablet::Award(size_t award, int32_t amount) {
  g_ActionMgr.Add(CActionMgr::kAddTokens, amount, 0, kTokenDelay);
  // Flagged now although the tokens are queued with a delay of 300, so a click in between does not
  // pay them a second time.
  m_abAwardDone[award] = true;
  m_bRedraw = true;
  PlayCue(kTokenCue);
}

void CLayoutItemTweenTablet::StartWipe() {
  // Has to be taken before NextPage repaints frame 1. The old-page sprite shows this copy in frame
  // 3 while the new page waits beneath it.
  CopyImageFrame(1, KelFindByName(kScreen, g_ZanKel.m_pImageMgr), 3);
  m_nWipeStart = g_dwGameTime;
  m_nWipeEnd = g_dwGameTime + kWipeMs;
  SetSpriteHidden(GetFollower(kWipeBar), false);
  if (CSprite* old = GetFollower(kOldPage)) {
    SetSpriteHidden(old, false);
    old->m_rcClip = RECT{0, -11, 1600, 607};
  }
  NextPage();
  PlayCue("GAME_TWEEN_TABLETWIPER");
}

bool CLayoutItemTweenTablet::WipeStep(int32_t finalState) {
  const uint32_t now = g_dwGameTime;
  if (now < m_nWipeEnd) {
    const int32_t d = WipeOffset(m_nWipeStart, m_nWipeEnd, now);
    SetFollowerOffset(GetFollower(kWipeBar), -126, d);
    if (CSprite* old = GetFollower(kOldPage)) {
      // The top of the clip follows the bar down, which uncovers the new page from the top. At d
      // 21 the old page is still shown from 362 on.
      old->m_rcClip = RECT{0, d + 341, 1600, 800};
    }
    return false;
  }
  SetSpriteHidden(GetFollower(kWipeBar), true);
  SetSpriteHidden(GetFollower(kOldPage), true);
  // Pays what the timed steps left unpaid, without the cue.
  GrantAwards(false);
  // The arrows are shown during the wipe, so the player may have gone back to page 0 by now.
  if (m_nPageIndex == 0) {
    NextPage();
  }
  (finalState == 8 ? m_nAwardState : m_nDestState) = finalState;
  return true;
}

void CLayoutItemTweenTablet::RunAwards() {
  // State 7 bypasses the timer because the wipe has to move on each update. Armed with 2000, the
  // machine pays at about 2000, 3000 and 4000, redraws at 5000, looks for a newly unlocked
  // destination at 6000 and then starts the wipe.
  if (m_nAwardState == 0 || m_nAwardState == 8 ||
      (m_nAwardState != 7 && !RunTimer(&m_nAwardTimer))) {
    return;
  }
  switch (m_nAwardState) {
    case 1:
    case 2:
    case 3:
      Award(static_cast<size_t>(m_nAwardState - 1),
            AwardAmount(static_cast<size_t>(m_nAwardState - 1)));
      m_nAwardTimer = 1000;
      ++m_nAwardState;
      break;
    case 4:
      m_bRedraw = true;
      m_nAwardTimer = 1000;
      m_nAwardState = 5;
      break;
    case 5:
      for (int32_t type = 2; type <= kLastDestination; ++type) {
        if (g_CurrentLevel == CDestinationMgr::GetUnlockLevel(type)) {
          // Posted rather than sent, so the command waits in the message queue and is handled
          // after the state has moved on to 6. The break below leaves just the loop.
          PostMessageA(g_ZanKel.m_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdDestinations),
                       static_cast<LPARAM>(g_DestinationMgr.m_nDestination));
          break;
        }
      }
      m_nAwardState = 6;
      break;
    case 6:
      StartWipe();
      m_nAwardState = 7;
      break;
    default:
      WipeStep(8);
      break;
  }
}

void CLayoutItemTweenTablet::RunDestination() {
  // The same scheme with a single payment: the bonus falls at about 2000, the redraw at 3000 and
  // state 3 ends at 4250, with the wipe starting on the next update.
  if (m_nDestState == 0 || m_nDestState == 6 || (m_nDestState != 5 && !RunTimer(&m_nDestTimer))) {
    return;
  }
  switch (m_nDestState) {
    case 1:
      Award(3, AwardAmount(3));
      m_nDestTimer = 1000;
      m_nDestState = 2;
      break;
    case 2:
      m_bRedraw = true;
      m_nDestTimer = 1250;
      m_nDestState = 3;
      break;
    case 3:
      m_nDestState = 4;
      break;
    case 4:
      StartWipe();
      m_nDestState = 5;
      break;
    default:
      WipeStep(6);
      break;
  }
}

void CLayoutItemTweenTablet::UpdateButtons() {
  CZanGuiKelButtonCtrl* prev = CLayoutItemButton::FindButton(kCmdPrevPage);
  CZanGuiKelButtonCtrl* next = CLayoutItemButton::FindButton(kCmdNextPage);
  CLayoutItemButton::MoveButton(prev, ClampedSum(m_nX, -250), ClampedSum(m_nY, 235));
  CLayoutItemButton::MoveButton(next, ClampedSum(m_nX, -5), ClampedSum(m_nY, 235));
  CLayoutItemButton::SetButtonEnabled(prev, m_nPageIndex != 0);
  CLayoutItemButton::SetButtonEnabled(next, m_nPageIndex != m_nPageCount - 1);
  // While either machine is still paying, the arrows stay hidden, so the player cannot page away
  // from an award in progress.
  const bool wiping = m_nAwardState == 7 || m_nDestState == 5;
  const bool finished = m_nAwardState == 8 && m_nDestState == 6;
  const bool shown = m_nPageCount > 1 && (wiping || finished);
  SetCtrlHidden(prev, !shown);
  SetCtrlHidden(next, !shown);
}

void CLayoutItemTweenTablet::SkipByClick() {
  if (g_PlayMode != kPlayModeDelivery || !g_GameplayLinks.playInput->HasPrimaryClick() ||
      !InsideSkipArea(g_nMouseX, g_nMouseY)) {
    return;
  }
  if (m_bAwardPage && m_nAwardState < 6) {
    GrantAwards(true);
    // A click that finds state 5 leaves its timer alone, so repeated clicks cannot hold the wipe
    // back.
    if (m_nAwardState != 5) {
      m_nAwardState = 5;
      m_nAwardTimer = 250;
    }
    m_bRedraw = true;
    // Takes out a show that is already queued, so the start button follows this click by 1600 and
    // not the earlier plan.
    g_ActionMgr.RemoveType(CActionMgr::kShowItem);
    g_ActionMgr.Add(CActionMgr::kShowItem, kItemTweenStart, 0, 1600);
  } else if (m_bDestPage && m_nDestState < 4) {
    // Returns without paying on the level the game started on, which is why the bonus is handled
    // separately below.
    GrantAwards(true);
    // The bonus is paid once per level: a click before the machine has paid it pays it now.
    if (!m_abAwardDone[3] && AwardAmount(3) > 0) {
      m_abAwardDone[3] = true;
      g_Player.AddTokens(AwardAmount(3));
      PlayCue(kTokenCue);
    }
    if (m_nDestState != 3) {
      m_nDestState = 3;
      m_nDestTimer = 250;
    }
    m_bRedraw = true;
  }
}

void CLayoutItemTweenTablet::ScrollScanLine() {
  if (!RunTimer(&m_nScanTimer)) {
    return;
  }
  m_nScanTimer = 25;
  CSprite* scan = GetFollower(kScanLine);
  if (scan == nullptr || scan->m_pLogic == nullptr) {
    return;
  }
  // The current offset is read back from the sprite and moved up by 3. Passing -420 starts it
  // again at the bottom: -419 gives -422, which becomes 331.
  int32_t y = scan->m_pLogic->m_aData[1] - 3;
  if (y < -420) {
    y = 331;
  }
  SetFollowerOffset(scan, -126, y);
}

void CLayoutItemTweenTablet::BringStartOn() {
  if (g_CurrentLevel != 1 || g_PlaySubState != kPlaySubStateLevelTween ||
      g_PlayMode != kPlayModeDelivery) {
    return;
  }
  CLayoutItemBase* start = g_LayoutMgr.FindItem(kItemTweenStart);
  // m_bStartShown limits this to one request per list, and the queue test leaves a show that is
  // already on its way alone.
  if (m_nPageIndex == m_nPageCount - 1 && !m_bStartShown && start != nullptr &&
      start->GetState() == kOff && !g_ActionMgr.IsTypeQueued(CActionMgr::kShowItem)) {
    g_ActionMgr.Add(CActionMgr::kShowItem, kItemTweenStart, 0, 1000);
    m_bStartShown = true;
  }
  CTipArrowSeam* tips = g_TabletSeams.pTips;
  CZanGuiKelButtonCtrl* button = CLayoutItemButton::FindButton(kCmdTweenStart);
  // m_nPageTime restarts with each page shown, so the arrow comes after more than 7000 on the same
  // page, once the start item is on. Without a tips seam this step is skipped.
  if (m_nPageTime > 7000 && tips != nullptr && !tips->ArrowExists() && start != nullptr &&
      start->GetState() == kOn && button != nullptr) {
    tips->SpawnArrow(ClampedSum(button->m_nCentreX, -85), button->m_nCentreY, 22000, 6, 1, 0);
  }
}

void CLayoutItemTweenTablet::Update() {
  TravelTick();
  m_nPageTime += g_dwFrameTime;
  UpdateButtons();
  // The click comes before the machines so that they run on the state it sets. Painting follows
  // them, so several redraw requests in one update end in a single DrawPage.
  SkipByClick();
  RunAwards();
  RunDestination();
  if (m_bRedraw) {
    DrawPage();
  }
  ScrollScanLine();
  BringStartOn();
}
