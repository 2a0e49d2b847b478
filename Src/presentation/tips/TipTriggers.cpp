/*
 * Decides which tip is due and when an open one is over, from nothing but the facts and counts
 * passed in. ChoosePlayTip and ChooseTweenTip walk their rule tables in order and take the first
 * rule that returns true. A rule only fills a TipChoice; showing and counting are left to the
 * caller. A kWait choice ends the walk too, holding back the rules after it. IsTipDone later takes
 * the number a choice carried in nTip and answers whether to close that tip and whether to forget
 * it.
 */
#include "presentation/tips/TipTriggers.h"

#include <algorithm>

#include "gameplay/common/GameplayCommands.h"

namespace {

// The values lie as on a numeric keypad, so 5, the middle, is no direction.
enum Direction : int32_t {
  kDownLeft = 1,
  kDown = 2,
  kDownRight = 3,
  kLeft = 4,
  kRight = 6,
  kUpLeft = 7,
  kUp = 8,
  kUpRight = 9,
};
constexpr int32_t kDelivery = 0;
constexpr int32_t kRelax = 1;
constexpr int32_t kClickAway = 1;
constexpr int32_t kDialogX = 512;
constexpr int32_t kDialogY = 350;
constexpr int32_t kHandSignX = 155;
constexpr int32_t kHandSignY = 364;
// Play's HUD items come in over its first seconds (each 2.1 to 4 s after the start, for half a
// second): a dialog stills the play under it, and items still due or on their way would stand
// cut off or missing for as long as it is open.
constexpr uint32_t kHudComingInMs = 4500;

using Rule = bool (*)(const TipFacts&, const TipCounts&, TipChoice*);

bool Unseen(const TipCounts& counts, int32_t counter) {
  return counts[static_cast<size_t>(counter)] == 0;
}

bool Delivery(const TipFacts& f) { return f.nMode == kDelivery; }
bool Relax(const TipFacts& f) { return f.nMode == kRelax; }
// Strictly longer: with a limit of 3000, a piece held for exactly 3000 ms does not count yet.
bool HeldOver(const TipFacts& f, uint32_t ms) { return f.bHolding && f.nHeldMs > ms; }
bool HudComingIn(const TipFacts& f) {
  return f.bItemTravelling || f.bItemDue || f.nSubStateTime < kHudComingInMs;
}

// tip becomes the open tip that IsTipDone is asked about, and counter is what gets counted. Keep
// them equal, since forgetting a tip clears the counter of the tip's own number.
void Sign(TipChoice* c, const char* text, int32_t x, int32_t y, int32_t tip, int32_t counter) {
  c->kind = TipChoice::kSign;
  c->sText = text;
  c->nX = x;
  c->nY = y;
  c->nTip = tip;
  c->counters = {counter};
}

// Sets no nTip: a dialog never becomes the open tip, so it needs no case in IsTipDone. It replaces
// the counters, so a rule with more than one must set them afterwards.
void Dialog(TipChoice* c, const char* text, int32_t counter, int32_t x = kDialogX,
            int32_t y = kDialogY) {
  c->kind = TipChoice::kDialog;
  c->sText = text;
  c->nX = x;
  c->nY = y;
  c->counters = {counter};
}

void Flash(TipChoice* c, int32_t control, uint32_t ms) {
  c->nFlashControl = control;
  c->nFlashMs = ms;
}

// Carries over position, direction and condition only; a life or control id in the source list is
// dropped.
void PushAll(TipChoice* c, const TipArrowList& list) {
  for (int32_t i = 0; i < list.nCount; ++i) {
    const TipArrow& arrow = list.arrows[static_cast<size_t>(i)];
    c->arrows.Push(arrow.nX, arrow.nY, arrow.nDirection, arrow.nCondition);
  }
}

// Returns true so that Choose stops here. The rules call it after their Unseen test, so a tip
// already seen cannot hold up the others.
bool Wait(TipChoice* c) {
  c->kind = TipChoice::kWait;
  return true;
}

// Needs at least 9 pieces on the belt, a level up to 3 and nothing picked up so far.
bool PickUp(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 1) || f.nPickedUp != 0 || f.nLevel > 3 || f.nBeltPieces <= 8) {
    return false;
  }
  for (const int32_t x : {250, 512, 750}) {
    c->arrows.Push(x, 635, kDown);
  }
  Sign(c, "ZNS_TIP_PIECE_PICKUP", 512, 364, 1, 1);
  return true;
}

// Shares its 3000 ms hold with Place; the rotation count decides between them, 0 here and 1 or
// more there.
bool RotateAndPlace(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 2) || !HeldOver(f, 3000) || f.nRotations != 0 || f.nPlaced != 0) {
    return false;
  }
  Sign(c, "ZNS_TIP_PIECE_ROTATE_AND_PLACE", kHandSignX, kHandSignY, 2, 2);
  return true;
}

bool Place(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 3) || !HeldOver(f, 3000) || f.nRotations < 1 || f.nPlaced != 0) {
    return false;
  }
  if (!f.bShip) {
    return Wait(c);
  }
  // One arrow per cargo corner, each pointing inwards. With the cargo's left at 300 and top at
  // 200, the first stands at 320, 220 and points down-right.
  c->arrows.Push(f.nCargoLeft + 20, f.nCargoTop + 20, kDownRight);
  c->arrows.Push(f.nCargoRight + 20, f.nCargoTop + 20, kDownLeft);
  c->arrows.Push(f.nCargoLeft + 20, f.nCargoBottom + 20, kUpRight);
  c->arrows.Push(f.nCargoRight + 20, f.nCargoBottom + 20, kUpLeft);
  Sign(c, "ZNS_TIP_PIECE_PLACE", kHandSignX, kHandSignY, 3, 3);
  return true;
}

// Cannot compete with RotateAndPlace, which needs nothing placed while this needs 3 or more. The
// hold is shorter here, 500 ms.
bool Rotate(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 4) || !HeldOver(f, 500) || f.nRotations != 0 || f.nPlaced < 3) {
    return false;
  }
  Sign(c, "ZNS_TIP_PIECE_ROTATE", kHandSignX, kHandSignY, 4, 4);
  return true;
}

bool Drop(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 5) || !HeldOver(f, 12000) || f.nDropped != 0) {
    return false;
  }
  Sign(c, "ZNS_TIP_PIECE_DROP", kHandSignX, kHandSignY, 5, 5);
  return true;
}

bool BeltSpeed(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 6) || !Delivery(f) || f.nLevel != 3) {
    return false;
  }
  c->arrows.Push(40, 598, kDown);
  c->arrows.Push(983, 598, kDown);
  Dialog(c, "ZNS_TIP_BELT_SPEED", 6);
  return true;
}

// Until item 8 is on screen there is nothing to point at, so the rule waits and the later rules
// wait with it. With the item at 900, 700 the arrow stands at 830, 648.
bool LaunchButton(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 7) || !Delivery(f) || f.nLevel != 4 || f.nEarlyLaunches != 0) {
    return false;
  }
  const TipItem& launch = f.Item(8);
  if (!launch.IsOnScreen()) {
    return Wait(c);
  }
  c->arrows.Push(launch.nX - 70, launch.nY - 52, kDown);
  Dialog(c, "ZNS_TIP_LAUNCH_BUTTON", 7);
  return true;
}

// The hole tips: unlocked SINGLE, holes on the ship, no sign flying and the hand idle.
bool SingleHoles(const TipFacts& f) {
  return Delivery(f) && f.nLevel >= f.nSingleUnlockLevel && f.nHoleCount > 0 &&
         !f.bSignOrTrail && f.nIdleMs > 1000;
}

// Shared by both hole tips. More than one hole adds an "S" to the text id, as in
// ZNS_TIP_MADE_SINGLES. A negative render offset moves the dialog left by the same amount, up to
// 100: -40 gives x 155, -250 gives 95, and 0 or more leaves 195.
void SingleTip(const TipFacts& f, const char* text, TipChoice* c) {
  PushAll(c, f.holes);
  const TipItem& powerups = f.Item(5);
  if (powerups.bExists) {
    c->arrows.Push(powerups.nX + 83, powerups.nY + 53, kUp);
  }
  const int32_t shift = f.nRenderOffsetX < 0 ? std::min(-f.nRenderOffsetX, 100) : 0;
  const std::string name = std::string(text) + (f.nHoleCount > 1 ? "S" : "");
  Dialog(c, name.c_str(), 13, 195 - shift, 255);
}

// The ownership test is the exact opposite of FillSingle's, so for the same holes only one of the
// two can apply.
bool MadeSingle(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 13) || !SingleHoles(f) || (f.bPowerupsSetUp && f.nSingleOwned > 0)) {
    return false;
  }
  SingleTip(f, "ZNS_TIP_MADE_SINGLE", c);
  return true;
}

bool FillSingle(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 14) || !SingleHoles(f) || !f.bPowerupsSetUp || f.nSingleOwned < 1) {
    return false;
  }
  // Must run before the counters are set below, because it ends in Dialog, which sets them to 13
  // alone.
  SingleTip(f, "ZNS_TIP_FILL_SINGLE", c);
  // The made-single tip would say less than this one: it never follows.
  c->counters = {14, 13};
  Flash(c, kCmdUseFillSingle, 5000);
  return true;
}

// Bound to the very level that unlocks specials; a player who passes it without seeing the tip
// does not get it on later levels.
bool SpecialGoal(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  const TipItem& goals = f.Item(3);
  if (!Unseen(n, 15) || !Delivery(f) || !goals.IsOnScreen() ||
      f.nLevel != f.nSpecialUnlockLevel || f.bItemTravelling) {
    return false;
  }
  c->arrows.Push(goals.nX + 165, goals.nY - 2, kLeft);
  Dialog(c, "ZNS_TIP_SPECIAL_GOAL", 15);
  return true;
}

// Without the item no arrow is added, but the dialog still opens.
void PushAtShipping(const TipFacts& f, TipChoice* c) {
  const TipItem& shipping = f.Item(2);
  if (shipping.bExists) {
    c->arrows.Push(shipping.nX + 23, shipping.nY + 122, kUp);
  }
}

bool GoalMet(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 16) || !Delivery(f) || f.nLevel != 1 || !f.bGoalMetShown || f.nIdleMs <= 1000) {
    return false;
  }
  PushAtShipping(f, c);
  Dialog(c, "ZNS_TIP_SHIPPING_GOAL_MET", 16);
  return true;
}

bool GoalNotMet(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 17) || !Delivery(f) || f.nLevel != 2 || !f.bHurrySignShown) {
    return false;
  }
  PushAtShipping(f, c);
  const TipItem& deadline = f.Item(7);
  if (deadline.bExists) {
    c->arrows.Push(deadline.nX - 215, deadline.nY, kRight);
  }
  Dialog(c, "ZNS_TIP_SHIPPING_GOAL_NOT_MET", 17);
  return true;
}

// Speaks up at 8 percent of the time or less, and only while the goal is still unmet and an
// add-time powerup is in hand.
bool AddTime(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 18) || !Delivery(f) || !f.bPowerupsSetUp || f.nTimeOwned < 1 ||
      f.nTimeLeftPercent >= 9 || f.nShippingTotal >= f.nShippingGoal) {
    return false;
  }
  const TipItem& powerups = f.Item(4);
  if (!powerups.IsOnScreen()) {
    return Wait(c);
  }
  c->arrows.Push(powerups.nX + 142, powerups.nY + 6, kLeft);
  Dialog(c, "ZNS_TIP_POWERUP_ADD_TIME", 18);
  Flash(c, kCmdUseAddTime, 5000);
  return true;
}

// Asks for a stalled belt and an idle, empty hand together, so it does not break in on a player
// who is still working. The dump button is flashed once the dialog has opened.
bool BeltDump(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 19) || !Relax(f) || f.nDumps != 0 || f.nBeltStalledMs <= 7000 ||
      f.nLevelPlaced < 3 || f.bHolding || f.nIdleMs <= 2000 || f.bSignOrTrail) {
    return false;
  }
  if (!f.dumpButton.bExists) {
    return Wait(c);
  }
  c->arrows.Push(f.dumpButton.nX + 56, f.dumpButton.nY - 2, kLeft);
  Dialog(c, "ZNS_TIP_BELT_DUMP", 19);
  Flash(c, kCmdBeltDump, 3000);
  return true;
}

bool RelaxPoints(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  const TipItem& points = f.Item(12);
  if (!Unseen(n, 21) || !Relax(f) || !points.IsOnScreen() || f.nShippingTotal < 150 ||
      f.nIdleMs <= 750) {
    return false;
  }
  // Three arrows down the side of the points item: with its nY at 300 they stand at 150, 300 and
  // 450.
  for (const int32_t dy : {-150, 0, 150}) {
    c->arrows.Push(points.nX + 150, points.nY + dy, kLeft);
  }
  Dialog(c, "ZNS_TIP_RELAX_POINTS", 21);
  return true;
}

// Needs the goal reached, while RelaxPenalty needs it missed, so the two never apply in the same
// frame.
bool RelaxGoal(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  const TipItem& points = f.Item(12);
  if (!Unseen(n, 22) || !Relax(f) || f.nLevel > 2 || !points.IsOnScreen() ||
      f.nShippingTotal < f.nShippingGoal || f.nShipFill >= 95 || f.nIdleMs <= 1000 ||
      f.bSignOrTrail) {
    return false;
  }
  c->arrows.Push(points.nX + 155, points.nY - 240, kLeft);
  Dialog(c, "ZNS_TIP_RELAX_GOAL", 22);
  return true;
}

bool RelaxPenalty(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  // Any one of a drop, a hole or a dump on this level is enough.
  const bool penalised = f.nLevelDropped > 0 || f.nHoleCount > 0 || f.nLevelDumps > 0;
  if (!Unseen(n, 23) || !Relax(f) || f.nLevel < 2 || f.nShippingTotal <= 50 ||
      f.nShippingTotal >= f.nShippingGoal || f.nShipFill >= 90 || f.nIdleMs <= 500 ||
      !penalised || f.bFallingPiece) {
    return false;
  }
  PushAll(c, f.holes);
  // With holes to point at, the dialog moves down from y 350 to 575.
  Dialog(c, "ZNS_TIP_RELAX_PENALTY", 23, kDialogX, f.nHoleCount > 0 ? 575 : kDialogY);
  return true;
}

bool RelaxSpecial(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 24) || !Relax(f) || f.nIdleMs <= 1000 || f.nLevelSpecialPlaced < 1) {
    return false;
  }
  PushAll(c, f.specialPieces);
  Dialog(c, "ZNS_TIP_RELAX_SPECIAL", 24, kDialogX, 570);
  return true;
}

bool TweenTokens(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 10) || !Delivery(f) || f.nLevel != 2) {
    return false;
  }
  if (f.bTabletAwardShowing) {
    return Wait(c);
  }
  // The arrow takes the click condition to match IsTipDone, which ends tips 10 to 12 on a click.
  c->arrows.Push(360, 215, kUp, kClickAway);
  Sign(c, "ZNS_TIP_TWEEN_TOKENS", 277, 385, 10, 10);
  c->bCountAnyway = true;
  return true;
}

bool SecondPageFor(const TipFacts& f, uint32_t ms) {
  return f.nTabletPage == 1 && f.nTabletPageTime > ms;
}

bool TweenProgress(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 12) || f.nLevel != 3) {
    return false;
  }
  int32_t x = 375;
  int32_t y = 510;
  if (Relax(f)) {
    x = 885;
    y = 560;
  }
  // In delivery the time counts from when page 1 of the tablet came up, otherwise from the start
  // of the sub-state.
  if (Delivery(f) ? !SecondPageFor(f, 1500) : f.nSubStateTime <= 1500) {
    return false;
  }
  c->arrows.Push(362, 625, kDown, kClickAway);
  c->arrows.Push(527, 625, kDown, kClickAway);
  Sign(c, "ZNS_TIP_TWEEN_PROGRESS", x, y, 12, 12);
  c->bCountAnyway = true;
  return true;
}

// Arrows without a sign. nTip is still set, because it alone keeps further tips away until a click
// ends this one; there is no sign for CanShowTip to find.
bool TweenShop(const TipFacts& f, const TipCounts& n, TipChoice* c) {
  if (!Unseen(n, 11) || !Delivery(f) || f.nLevel != 4 || !SecondPageFor(f, 1500) ||
      !f.shopButton.bExists) {
    return false;
  }
  c->kind = TipChoice::kArrows;
  c->arrows.Push(f.shopButton.nX, f.shopButton.nY + 56, kUp, kClickAway);
  c->nArrowLayer = 22000;
  c->nTip = 11;
  c->counters = {11};
  c->bCountAnyway = true;
  return true;
}

// Each rule gets a fresh choice, so arrows pushed by one rule cannot leak into the next. nRule is
// the place in the table counted from 1, not the counter: SpecialGoal is rule 10 but counts on 15.
template <size_t N>
TipChoice Choose(const Rule (&rules)[N], const TipFacts& facts, const TipCounts& counts) {
  for (size_t i = 0; i < N; ++i) {
    TipChoice choice;
    if (rules[i](facts, counts, &choice)) {
      choice.nRule = static_cast<int32_t>(i + 1);
      return choice;
    }
  }
  return {};
}

// The order is the priority, and it also gives nRule: PickUp is 1 and RelaxSpecial 18. Inserting a
// rule renumbers those after it.
constexpr Rule kPlayRules[] = {
    PickUp,      RotateAndPlace, Place,      Rotate,      Drop,    BeltSpeed,
    LaunchButton, MadeSingle,    FillSingle, SpecialGoal, GoalMet, GoalNotMet,
    AddTime,     BeltDump,       RelaxPoints, RelaxGoal,  RelaxPenalty, RelaxSpecial,
};
constexpr Rule kTweenRules[] = {TweenTokens, TweenProgress, TweenShop};

}  // namespace

// An id out of range gets one shared default item instead of a read past the array, so the rules
// can test the result without checking the id first.
const TipItem& TipFacts::Item(int32_t id) const {
  static const TipItem kMissing;
  return id >= 0 && static_cast<size_t>(id) < kItemCount ? items[static_cast<size_t>(id)]
                                                         : kMissing;
}

// Every dialog waits for the HUD, whichever rule chose it (the hole tips become possible on the
// level the launch tip waits on, over a ship whose blockers leave a hole), and while it waits the
// rules after it wait too.
TipChoice ChoosePlayTip(const TipFacts& facts, const TipCounts& counts) {
  // Signs pass straight through. BeltSpeed chosen at 3000 ms turns into kWait with nRule 6; as
  // nothing is counted, it is chosen again on later frames and opens from 4500 ms on, once no item
  // is due or travelling.
  const TipChoice choice = Choose(kPlayRules, facts, counts);
  if (choice.kind != TipChoice::kDialog || !HudComingIn(facts)) {
    return choice;
  }
  TipChoice waiting;
  waiting.kind = TipChoice::kWait;
  waiting.nRule = choice.nRule;
  return waiting;
}

TipChoice ChooseTweenTip(const TipFacts& facts, const TipCounts& counts) {
  return Choose(kTweenRules, facts, counts);
}

// Each answer reads close first, then forget. Forgetting sets the counter back to 0, so the tip
// can show again; a new tip number needs its own case here.
TipDoneAnswer IsTipDone(int32_t tip, const TipFacts& f) {
  switch (tip) {
    case 1: return {f.nPickedUp > 0, false};
    case 2:
      // Tested before the empty hand, because placing a piece can empty it too. The player who did
      // as told closes the tip for good; one who merely let go has it forgotten and will see it
      // again.
      if (f.nPlaced > 0 || f.nRotations > 0) {
        return {true, false};
      }
      return {!f.bHolding, !f.bHolding};
    case 3:
      if (f.nPlaced > 0) {
        return {true, false};
      }
      return {!f.bHolding, !f.bHolding};
    // Letting go also ends tips 4 and 5, but unlike 2 and 3 they stay counted and do not return.
    case 4: return {!f.bHolding || f.nRotations > 0, false};
    case 5: return {!f.bHolding || f.nDropped > 0, false};
    case 10:
    case 11:
    case 12: return {f.bPrimaryClickKept || f.bPrimaryClick, false};
    default: return {};
  }
}
