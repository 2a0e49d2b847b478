/*
 * Plays the title's opening animation as small state machines, one logic function per kind of
 * sprite. In state 0 a logic places its sprite, picks the picture and sets a wait; in kShow the
 * moving ones start a tween, and the tween's end brings the next state. CreateTitleScene makes the
 * five main sprites, the circle makes its cover, the words make their shadows, and the landing
 * ship asks for the music. The logics share s_bPiecePassed: the welcome bar clears it, a drifting
 * piece sets it and the cover reads it.
 */
#include "shell/title/TitleScene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanRandom.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "graphics/text/TextStyle.h"
#include "platform/win32/WinWindow.h"
#include "shell/kel/KelRoot.h"
#include "shell/common/GameCommands.h"
#include "shell/users/UserProfiles.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/util/ShellImages.h"
#include "presentation/util/ShellText.h"

namespace {

// No logic has a branch for this state, so a sprite in it stays as it is.
constexpr int32_t kRest = 5;
constexpr int32_t kShow = 15;
constexpr int32_t kLanded = 16;
constexpr int32_t kCircleReturn = 12051;
constexpr int32_t kPieceDone = 29;
// The circle's home is kept in its logic's data.
constexpr int kHomeX = 0;
constexpr int kHomeY = 1;

// Set by a drifting piece once it passes x 700; the cover then shows its second picture.
bool s_bPiecePassed = false;

// Gives null both for a dynamic that is not a sprite and for a sprite without a logic, so callers
// can use m_pLogic unchecked after one test.
CSprite* AsSprite(CDynamic* dynamic) {
  auto* sprite = dynamic_cast<CSprite*>(dynamic);
  return sprite != nullptr && sprite->m_pLogic != nullptr ? sprite : nullptr;
}

void Hide(CSprite* sprite) { sprite->m_dwVisualFlags |= CVisual::kHidden; }
void Show(CSprite* sprite) { sprite->m_dwVisualFlags &= ~CVisual::kHidden; }
void ClipToVisible(CSprite* sprite) { sprite->m_dwVisualFlags |= CVisual::kClipToBackFrame; }

void Place(CSprite* sprite, int32_t x, int32_t y) {
  sprite->m_nX = x;
  sprite->m_nY = y;
}

// The last argument is the state the logic goes on with when the tween is over, as the ship does
// with kLanded.
void Move(CSprite* sprite, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t ms,
          int32_t next) {
  g_GameplayLinks.tweens->TweenStartMove(sprite, ms, g_dwGameTime, x0, y0, x1, y1, next);
}

CSprite* CreateSprite(const char* logic, int32_t id, int32_t x, int32_t y, int32_t layer) {
  return IsKelUp() ? g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(logic, id, x, y, layer)
                   : nullptr;
}

struct WordPath {
  const char* imageSet;
  int32_t shadowId;
  int32_t x0;
  int32_t y0;
  int32_t x1;
  int32_t y1;
};

// Shared by the two title words: wait 1200 ms off screen, then slide along the path in 500 ms with
// the shadow following.
int WordLogic(CDynamic* dynamic, const WordPath& path) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr) {
    return 1;
  }
  CSprite* shadow = IsKelUp() ? g_ZanKel.m_pDynamicMgr->FindSpriteById(path.shadowId) : nullptr;
  // The tween moves the word before the shadow is placed, and the shadow is placed before the
  // early return, so the two stay together through the last step of the slide.
  const bool tweening = g_GameplayLinks.tweens->TweenUpdate(sprite);
  if (shadow != nullptr) {
    Place(shadow, sprite->m_nX, sprite->m_nY);
  }
  if (tweening) {
    return 1;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    Hide(sprite);
    ClipToVisible(sprite);
    Place(sprite, path.x0, path.y0);
    sprite->SetImageSetByName(path.imageSet, 1);
    // The shadow is made off screen and is first placed on the next run, when it is found by its
    // id. Its layer, 999, is just under the circle's 1000.
    if (CSprite* made = CreateSprite("DoNothing", path.shadowId, -999, -999, 999)) {
      made->SetImageSetByName(path.imageSet, 2);
      ClipToVisible(made);
    }
    logic->m_nDelay = 1200;
    logic->m_nState = kShow;
  } else if (logic->m_nState == kShow) {
    Show(sprite);
    Move(sprite, path.x0, path.y0, path.x1, path.y1, 500, kRest);
  }
  return 1;
}

}  // namespace

// The first run sets everything up and shows the circle; the next puts it back at its stored home
// and leaves it in kShow, where nothing more happens.
int TitleLogoCircleLogic(CDynamic* dynamic) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr || g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    Hide(sprite);
    Place(sprite, 509, 393);
    logic->m_aData[kHomeX] = 509;
    logic->m_aData[kHomeY] = 393;
    sprite->SetImageSetByName("TITLE_LOGO_CIRCLE", 1);
    ClipToVisible(sprite);
    // Layer 1801 is one above the ship's 1800, so the ship comes in beneath the cover.
    CreateSprite("TitleLogoCoverLogic", kTitleCoverId, 0, 0, 1801);
    logic->m_nDelay = 0;
    Show(sprite);
    logic->m_nState = kCircleReturn;
  } else if (logic->m_nState == kCircleReturn) {
    Place(sprite, logic->m_aData[kHomeX], logic->m_aData[kHomeY]);
    Show(sprite);
    logic->m_nState = kShow;
  }
  return 1;
}

// Appears after 650 ms and never leaves kShow, so later runs keep looking at s_bPiecePassed and
// change from frame 2 to frame 3 once it is set.
int TitleLogoCoverLogic(CDynamic* dynamic) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr || g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    Hide(sprite);
    Place(sprite, 368, 412);
    sprite->SetImageSetByName("TITLE_LOGO_CIRCLE", 2);
    logic->m_nDelay = 650;
    logic->m_nState = kShow;
  } else if (logic->m_nState == kShow) {
    Show(sprite);
    if (s_bPiecePassed) {
      sprite->SetFrame(3);
    }
  }
  return 1;
}

// Waits 700 ms, flies in for 1000 ms and lands, so the music is asked for about 1.7 seconds after
// the first run.
int TitleLogoShipLogic(CDynamic* dynamic) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr || g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  CLogic* logic = sprite->m_pLogic;
  switch (logic->m_nState) {
    case 0:
      Hide(sprite);
      Place(sprite, 0, 588);
      sprite->SetImageSetByName("TITLE_LOGO_SHIP", 1);
      // The clip begins at x 300, so the ship, which starts from x 0, comes into sight only as it
      // passes that edge.
      sprite->m_rcClip = RECT{300, 160, 1023, 615};
      logic->m_nDelay = 700;
      logic->m_nState = kShow;
      break;
    case kShow:
      Show(sprite);
      Move(sprite, 0, 588, 521, 403, 1000, kLanded);
      PlayCue("TITLE_SHIPINTRO");
      break;
    case kLanded:
      PlayCue("TITLE_LOGOHIT");
      // The state changes before the message goes out: SendMessageA returns only after the window
      // has handled it, and a run of this logic in the meantime would send it again.
      logic->m_nState = kRest;
      // Sent, not posted: the music starts within this frame.
      SendMessageA(g_hWnd, WM_COMMAND, kCmdTitleMusic, 0);
      break;
    default:
      break;
  }
  return 1;
}

// This word drops in from above the screen at y -200; the other rises from below it at y 1000.
int TitleLogoQuorvaneLogic(CDynamic* dynamic) {
  return WordLogic(dynamic, {"TITLE_LOGO_QUORVANE", 97106, 250, -200, 475, 198});
}

int TitleLogoDastrelLogic(CDynamic* dynamic) {
  return WordLogic(dynamic, {"TITLE_LOGO_DASTREL", 97107, 750, 1000, 575, 589});
}

int TitleWelcomeBarLogic(CDynamic* dynamic) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr || g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    s_bPiecePassed = false;
    ClipToVisible(sprite);
    // Read before Place overwrites it. A bar already at rest, x 104, is being shown again for a
    // changed player and slides in without a wait; a new one starts at x 0 and waits 3500 ms.
    const int32_t oldX = sprite->m_nX;
    Place(sprite, -600, 37);
    sprite->SetImageSetByName("TITLE_WELCOMEBAR", 1);
    logic->m_nState = kShow;
    logic->m_nDelay = oldX == kWelcomeBarRestX ? 0 : 3500;
  } else if (logic->m_nState == kShow) {
    Show(sprite);
    Move(sprite, -600, 37, kWelcomeBarRestX, 37, 500, kRest);
    PlayCue("TITLE_WELCOMEBAR");
  }
  return 1;
}

// Setting kRest also cancels a slide that is still waiting in kShow.
void RestWelcomeBar() {
  CSprite* sprite =
      IsKelUp() ? g_ZanKel.m_pDynamicMgr->FindSpriteById(kTitleWelcomeBarId) : nullptr;
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return;
  }
  Place(sprite, kWelcomeBarRestX, 37);
  Show(sprite);
  sprite->m_pLogic->m_nState = kRest;
}

bool IsPieceLaneFree(const CSprite* sprite, int32_t y) {
  if (!IsKelUp()) {
    return true;
  }
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* other = dynamics->GetFirstSprite(); other != nullptr;
       other = dynamics->GetNextSprite()) {
    // Pieces not yet placed stand at x -999 and block nothing, while one waiting at x 1600 does:
    // at y 300 it closes 151 to 449. The 64-bit difference cannot overflow.
    if (other != sprite && other->m_nId == kTitlePieceId && other->m_nX > 1100 &&
        std::abs(static_cast<int64_t>(other->m_nY) - y) < 150) {
      return false;
    }
  }
  return true;
}

// One piece is used over and over: it picks a lane, picture and wait, crosses from x 1600 to -500,
// then returns to state 0 and picks anew.
int TitlePieceLogic(CDynamic* dynamic) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr) {
    return 1;
  }
  // Stepped before the tween check, because the early return below would otherwise freeze the
  // animation while the piece moves.
  sprite->m_AniProg.Step();
  if (g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    if (sprite->m_nX < 700) {
      s_bPiecePassed = true;
    }
    return 1;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    // Up to 20 heights are tried, 64 to 700 for a non-negative ZanRand, and the first free lane is
    // taken.
    for (int attempt = 0; attempt < 20; ++attempt) {
      const int32_t y = 64 + ZanRand() % 637;
      if (!IsPieceLaneFree(sprite, y)) {
        continue;
      }
      Place(sprite, 1600, y);
      char set[32];
      std::snprintf(set, sizeof set, "TITLE_PIECES_PIECE%02i", 1 + ZanRand() % 6);
      sprite->SetImageSetByNameFirst(set);
      sprite->SetAniByName("GAME_CYCLE75");
      logic->m_nDelay = static_cast<uint32_t>(500 + ZanRand() % 4501);
      logic->m_nState = kShow;
      return 1;
    }
    // No lane was free: the state stays 0, so the search is repeated after 250 to 750 ms.
    logic->m_nDelay = static_cast<uint32_t>(250 + ZanRand() % 501);
  } else if (logic->m_nState == kShow) {
    // The 2100 px crossing takes 7, 8, 9 or 10 seconds, so the fastest piece moves at 300 px a
    // second.
    const auto crossMs = static_cast<uint32_t>(7000 + 1000 * (ZanRand() % 4));
    Move(sprite, 1600, sprite->m_nY, -500, sprite->m_nY, crossMs, kPieceDone);
  } else if (logic->m_nState == kPieceDone) {
    logic->m_nState = 0;
  }
  return 1;
}

// The frame is reset before drawing, since the same frame is drawn again whenever the player
// changes.
bool RenderWelcomeBar() {
  CImage* image = ResetImageFrame("TITLE_WELCOMEBAR", 1);
  if (image == nullptr) {
    return false;
  }
  const std::string welcome = LocalizedText("ZNS_TITLE_WELCOME_USER", "", 62);
  const std::string text = welcome + " " + g_CurrentUser.Name;
  return DrawTextOnImageFitted(RECT{200, 2, 645, 29}, TitleTextStyle(1550, 0xFFFFFF, 0xC18), image,
                               text.c_str());
}

TextStyle TitleTextStyle(int32_t size, uint32_t colour, uint32_t flags) {
  TextStyle style;
  std::strncpy(style.szFontName, "Title", sizeof style.szFontName - 1);
  style.nSizeY = size;
  style.dwColor = colour;
  style.nOpacity = 255;
  style.nShadowOpacity = 128;
  style.nFlags = flags;
  return style;
}

void CreateTitleScene() {
  if (!IsKelUp()) {
    return;
  }
  g_ZanKel.m_pDynamicMgr->Update(true);
  CreateSprite("TitleLogoCircleLogic", kTitleCircleId, 0, 0, 1000);
  CreateSprite("TitleLogoShipLogic", kTitleShipId, 0, 0, 1800);
  CreateSprite("TitleLogoQuorvaneLogic", kTitleFirstWordId, 0, 0, 1900);
  CreateSprite("TitleLogoDastrelLogic", kTitleSecondWordId, 0, 0, 1900);
  CreateSprite("TitleWelcomeBarLogic", kTitleWelcomeBarId, 0, 0, 1950);
  // Runs the circle's first state now, so the circle is shown and its cover exists before this
  // returns.
  RunLogicsById(kTitleCircleId);
}
