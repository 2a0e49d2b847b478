/*
 * Turns each frame's facts into at most one new tip and closes the open one when it is done. Step
 * either checks the open tip or has the sub-state's chooser pick one, and Act carries that choice
 * out through the play sprites or the profile's dialog, then counts it. m_nCurrentTip steers this:
 * while it is not 0, Step chooses nothing new. The sign is not kept by pointer but looked up by
 * kSignId each time, so its sprite may vanish on its own.
 */
#include "presentation/tips/TipMgr.h"

#include <cstdio>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/links/GameplayLinks.h"
#include "graphics/text/TextStyle.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/panels/PanelText.h"
#include "presentation/tips/TipLogics.h"
#include "presentation/tips/TipProfileLink.h"
#include "presentation/util/ShellImages.h"
#include "presentation/util/ShellText.h"

CTipMgr g_TipMgr;

namespace {

constexpr const char* kSignImages = "GAME_TIPS_SIGNS";
constexpr const char* kNoText = "No tip text found but good luck!";
constexpr int kTextBufferSize = 1023;
constexpr RECT kTextRect{6, 30, 266, 128};
constexpr uint32_t kFlashPeriodMs = 333;

// With no profile bound each counter reads as 99, so no rule can take its tip for unseen.
TipCounts CurrentCounts() {
  TipCounts counts{};
  for (size_t i = 0; i < counts.size(); ++i) {
    counts[i] = g_pTipProfile != nullptr ? g_pTipProfile->GetTipCount(static_cast<int32_t>(i))
                                         : CTipProfileLink::kMaxCount;
  }
  return counts;
}

void FlashControl(int32_t id, uint32_t ms) {
  CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  if (CZanGuiCtrl* control = gui != nullptr ? gui->FindCtrl(id) : nullptr) {
    control->StartBlinking(ms, kFlashPeriodMs);
  }
}

CDynamicMgr* PlaySprites() { return g_ZanKel.IsValid() ? g_ZanKel.m_pDynamicMgr : nullptr; }

CDynamicMgr* SpritesOf(CDynamic* sprite) {
  return sprite != nullptr && sprite->m_pKel != nullptr ? sprite->m_pKel->m_pDynamicMgr : nullptr;
}

}  // namespace

// The touch wording is looked up under the same id plus "_TOUCH", so ZNS_TIP_PIECE_DROP becomes
// ZNS_TIP_PIECE_DROP_TOUCH. A result of 0 or 1 falls through to the plain text, which has already
// been read.
std::string TipSignText(const char* textId, bool touch) {
  char text[kTextBufferSize];
  GetStringText(kNoText, text, kTextBufferSize, textId);
  if (touch) {
    char touchId[256];
    std::snprintf(touchId, sizeof touchId, "%s_TOUCH", textId);
    char touchText[kTextBufferSize];
    if (GetStringText("", touchText, kTextBufferSize, touchId) > 1) {
      return touchText;
    }
  }
  return text;
}

// Touches only the members; a sign or arrows still on screen are CloseTip's work.
void CTipMgr::Reset() {
  m_nCurrentTip = 0;
  m_aReserved.fill(0);
}

void CTipMgr::Update() { Step(GatherTipFacts()); }

void CTipMgr::Step(const TipFacts& facts) {
  if (m_nCurrentTip != 0) {
    CheckTipDone(facts);
    return;
  }
  bool opened = false;
  if (facts.nSubState == kPlaySubStatePlay) {
    opened = UpdatePlayTips(facts);
  } else if (facts.nSubState == kPlaySubStateLevelTween) {
    opened = UpdateTweenTips(facts);
  }
  // A tip opened this frame is checked against the same facts, so a click in the frame that opens
  // tip 10 closes it at once.
  if (opened) {
    CheckTipDone(facts);
  }
}

// The sign test covers the time after CloseTip, when m_nCurrentTip is already 0 but the old sign
// is still leaving. Play also needs a ready ship; the tween needs 2000 ms behind it and no item on
// the move.
bool CTipMgr::CanShowTip(const TipFacts& facts) const {
  if (TipsDisabled() || DynamicIdExists(kSignId)) {
    return false;
  }
  if (facts.nSubState == kPlaySubStatePlay && !(facts.bShip && facts.bShipReady)) {
    return false;
  }
  if (facts.nSubState == kPlaySubStateLevelTween &&
      (facts.bItemTravelling || facts.nSubStateTime < 2000)) {
    return false;
  }
  return !facts.bPauseScreen;
}

int32_t CTipMgr::ArrowLayer(int32_t subState) {
  return subState == kPlaySubStatePlay ? kPlayArrowLayer : kTweenArrowLayer;
}

// The order matters: the sign check comes before the drawing, because the text goes into the one
// picture a living sign would still be using. The arrows come last, so a sign that cannot be made
// leaves none behind. Their number does not affect the result.
bool CTipMgr::ShowTip(const char* textId, const TipArrowList& list, int32_t x, int32_t y,
                      bool touch) {
  CDynamicMgr* dynamics = PlaySprites();
  if (textId == nullptr || dynamics == nullptr || DynamicIdExists(kSignId)) {
    return false;
  }
  CImage* picture = ResetImageFrame(kSignImages, 1);
  if (picture == nullptr) {
    return false;
  }
  const std::string text = TipSignText(textId, touch);
  DrawTextOnImageFitted(kTextRect, MenuTextStyle(1100, 0xF4DE8E, 0xC00, 0), picture,
                        text.c_str());
  const int32_t layer = g_PlaySubState == kPlaySubStatePlay ? 4500 : 21200;
  if (dynamics->CreateSpriteByLogicName("TipSignLogic", kSignId, x, y, layer) == nullptr) {
    return false;
  }
  SpawnArrows(list);
  return true;
}

int32_t CTipMgr::SpawnArrows(const TipArrowList& list) {
  int32_t count = 0;
  for (int32_t i = 0; i < list.nCount; ++i) {
    const TipArrow& arrow = list.arrows[static_cast<size_t>(i)];
    if (SpawnArrow(arrow.nX, arrow.nY, ArrowLayer(g_PlaySubState), arrow.nDirection,
                   arrow.nCondition, arrow.nLifeSeconds, arrow.nControlId) != nullptr) {
      ++count;
    }
  }
  return count;
}

CSprite* CTipMgr::SpawnArrow(int32_t x, int32_t y, int32_t layer, int32_t direction,
                             int32_t condition, int32_t lifeSeconds, int32_t controlId) {
  CDynamicMgr* dynamics = PlaySprites();
  if (TipsDisabled() || dynamics == nullptr) {
    return nullptr;
  }
  return MakeTipArrow(dynamics, "TipArrowLogic", layer,
                      TipArrow{x, y, direction, condition, lifeSeconds, controlId});
}

// Reads back the record that Act handed to ShowTipDialog and builds the arrows in the dialog's own
// sprite manager, not the play one.
int32_t CTipMgr::SpawnDialogArrows(CDynamic* dialogSprite) {
  CDynamicMgr* dynamics = SpritesOf(dialogSprite);
  if (dynamics == nullptr || g_pTipProfile == nullptr) {
    return 0;
  }
  const TipArrowList list = TipArrowList::FromRecord(g_pTipProfile->GetDialogRecord());
  int32_t count = 0;
  for (int32_t i = 0; i < list.nCount; ++i) {
    if (SpawnDialogArrow(dynamics, list.arrows[static_cast<size_t>(i)]) != nullptr) {
      ++count;
    }
  }
  return count;
}

CSprite* CTipMgr::SpawnDialogArrow(CDynamicMgr* dynamics, const TipArrow& arrow) {
  if (TipsDisabled() || dynamics == nullptr) {
    return nullptr;
  }
  return MakeTipArrow(dynamics, "TipDialogArrowLogic", kPlayArrowLayer, arrow);
}

int32_t CTipMgr::CloseDialogArrows(CDynamic* dialogSprite) {
  CDynamicMgr* dynamics = SpritesOf(dialogSprite);
  return dynamics != nullptr ? CloseTipArrowsIn(dynamics) : 0;
}

void CTipMgr::CloseTip() {
  // Cleared before the lookups, so the next tip is not held up by this one even when the sign is
  // already gone.
  m_nCurrentTip = 0;
  CloseTipArrows();
  CDynamicMgr* dynamics = PlaySprites();
  CSprite* sign = dynamics != nullptr ? dynamics->FindSpriteById(kSignId) : nullptr;
  if (sign == nullptr || sign->m_pLogic == nullptr) {
    return;
  }
  int32_t& state = sign->m_pLogic->m_nState;
  // A sign already on its way out keeps its state; writing 11 again would start its closing over.
  if (state != kTipSignHidden && state != kTipSignClose && state != kTipSignGone &&
      state != kTipSignFadingOut) {
    state = kTipSignClose;
  }
}

bool CTipMgr::UpdatePlayTips(const TipFacts& facts) {
  if (!facts.bShip || !facts.bPlayState || !CanShowTip(facts)) {
    return false;
  }
  return Act(ChoosePlayTip(facts, CurrentCounts()), facts);
}

bool CTipMgr::UpdateTweenTips(const TipFacts& facts) {
  if (!facts.bPlayState || !facts.bTablet || !CanShowTip(facts)) {
    return false;
  }
  return Act(ChooseTweenTip(facts, CurrentCounts()), facts);
}

// The result says whether a tip is now current, not whether something was shown. A dialog that
// opens is counted but has no nTip, so Act returns false and Step skips the done check.
bool CTipMgr::Act(const TipChoice& choice, const TipFacts& facts) {
  bool shown = false;
  switch (choice.kind) {
    case TipChoice::kSign:
      shown = ShowTip(choice.sText.c_str(), choice.arrows, choice.nX, choice.nY, facts.bTouch);
      break;
    case TipChoice::kDialog: {
      // This record lives only until the end of the case; the dialog has to work from its own
      // copy.
      const TipArrowList::Record record = choice.arrows.ToRecord();
      shown = g_pTipProfile != nullptr &&
              g_pTipProfile->ShowTipDialog(choice.sText.c_str(), record.data(), choice.nX,
                                           choice.nY);
      if (shown && choice.nFlashControl != 0) {
        FlashControl(choice.nFlashControl, choice.nFlashMs);
      }
      break;
    }
    case TipChoice::kArrows:
      for (int32_t i = 0; i < choice.arrows.nCount; ++i) {
        const TipArrow& arrow = choice.arrows.arrows[static_cast<size_t>(i)];
        SpawnArrow(arrow.nX, arrow.nY, choice.nArrowLayer, arrow.nDirection, arrow.nCondition,
                   arrow.nLifeSeconds, arrow.nControlId);
      }
      shown = true;
      break;
    case TipChoice::kNone:
    // Leaves before the counting, so a waiting tip stays unseen and is chosen again on a later
    // frame.
    case TipChoice::kWait: return false;
  }
  // A tip that failed to show stays uncounted and is tried again next frame. The tween tips set
  // bCountAnyway, so they are counted and become current even when their sign could not be made.
  if (shown || choice.bCountAnyway) {
    for (const int32_t counter : choice.counters) {
      CountTip(counter);
    }
    if (choice.nTip != 0) {
      m_nCurrentTip = choice.nTip;
    }
  }
  return m_nCurrentTip != 0;
}

// Forgetting must come before closing, because CloseTip sets m_nCurrentTip to 0 and the wrong
// counter would be cleared. The tip number doubles as its counter number, which holds while the
// rules pass the same value for both.
void CTipMgr::CheckTipDone(const TipFacts& facts) {
  const TipDoneAnswer answer = IsTipDone(m_nCurrentTip, facts);
  if (answer.bForget) {
    ForgetTip(m_nCurrentTip);
  }
  if (answer.bClose) {
    CloseTip();
  }
}

// Writes 4 + 100 * 4 = 404 bytes, the current tip first; Load reads in the same order.
uint8_t* CTipMgr::Save(uint8_t* ptr, uint8_t* end) {
  SaveWriter out(ptr, end);
  out.Int(m_nCurrentTip);
  for (const int32_t value : m_aReserved) {
    out.Int(value);
  }
  return out.End();
}

const uint8_t* CTipMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  // The saved tip is read only to move past it.
  in.Int();
  std::array<int32_t, kReservedCount> reserved{};
  for (int32_t& value : reserved) {
    value = in.Int();
  }
  // The members are assigned after this test, so a section that cannot be read in full leaves the
  // manager as it was.
  if (in.End() == nullptr) {
    return nullptr;
  }
  // A sign tip does not survive a load: its sprites are gone.
  m_nCurrentTip = 0;
  m_aReserved = reserved;
  return in.End();
}
