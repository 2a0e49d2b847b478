/*
 * Checks the rules that pick a tip for a frame and those that close it, as tables of cases. A
 * trigger case starts from a quiet frame with every counter seen, changes the few facts that
 * matter and compares the whole choice. Rules are tried in order, and one that holds ends the
 * search even when it can only answer wait, so some cases also open a later rule to prove that it
 * stays out. The last tests cover the arrow record and the choice and cutting of sign texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "presentation/tips/TipMgr.h"
#include "presentation/tips/TipTriggers.h"

namespace {

using Arrow = std::tuple<int32_t, int32_t, int32_t, int32_t>;  // x, y, direction, condition

// The state that makes a rule hold, and what the frame then shows and counts.
struct TriggerCase {
  const char* pName;
  std::function<void(TipFacts&, TipCounts&)> setUp;
  // The rule's number in its chooser; 0 means that none held. The play and tween choosers number
  // their rules separately.
  int32_t nRule;
  TipChoice::Kind kind;
  std::string text;
  int32_t nX;
  int32_t nY;
  // Set for signs and bare arrows, which stay current until they are done; 0 for dialogs.
  int32_t nTip;
  std::vector<Arrow> arrows;
  // Compared as a whole vector, so the order of the counters matters.
  std::vector<int32_t> counters;
  int32_t nFlashControl = 0;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const TriggerCase& c) { return out << c.pName; }

// A Delivery play frame where no rule holds: every tip seen, an empty hand, the HUD long in.
TipFacts Quiet() {
  // Level 7 lies past both unlock levels and 60000 ms well beyond the 4500 ms that dialogs wait,
  // so a case has to lower these itself to test them.
  TipFacts f;
  f.nSubState = 2;
  f.nSubStateTime = 60000;
  f.bPlayState = f.bShip = f.bShipReady = true;
  f.nLevel = 7;
  f.nSingleUnlockLevel = 5;
  f.nSpecialUnlockLevel = 6;
  f.nShippingGoal = 1000;
  f.nCargoLeft = 300;
  f.nCargoTop = 100;
  f.nCargoRight = 700;
  f.nCargoBottom = 400;
  return f;
}

TipCounts AllSeen() {
  TipCounts counts;
  counts.fill(1);
  return counts;
}

void Unseen(TipCounts& n, std::initializer_list<int32_t> counters) {
  for (const int32_t i : counters) {
    n[static_cast<size_t>(i)] = 0;
  }
}

// State 1 is an item on the screen; the launch button case passes 0 for one that is off it.
void Item(TipFacts& f, int32_t id, int32_t x, int32_t y, int32_t state = 1) {
  f.items[static_cast<size_t>(id)] = TipItem{true, state, x, y};
}

void Hold(TipFacts& f, uint32_t ms) {
  f.bHolding = true;
  f.nHeldMs = ms;
}

void Holes(TipFacts& f, int32_t count) {
  // Two holes give (400, 200) and (430, 200). The idle time is set here as well, so a case that
  // wants another one has to set it after this call.
  for (int32_t i = 0; i < count; ++i) {
    f.holes.Push(400 + 30 * i, 200, 2);
  }
  f.nHoleCount = count;
  f.nIdleMs = 1001;
}

void Relax(TipFacts& f) { f.nMode = 1; }

class PlayTipTriggerTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(PlayTipTriggerTest, TheFirstRuleHoldingIsActedOn) {
  const TriggerCase& c = GetParam();
  TipFacts facts = Quiet();
  TipCounts counts = AllSeen();
  c.setUp(facts, counts);
  // Sub-state 2 is play; the table uses 16 for the tween, which has its own chooser.
  const TipChoice choice =
      facts.nSubState == 2 ? ChoosePlayTip(facts, counts) : ChooseTweenTip(facts, counts);
  EXPECT_EQ(choice.nRule, c.nRule);
  EXPECT_EQ(choice.kind, c.kind);
  EXPECT_EQ(choice.sText, c.text);
  EXPECT_EQ(choice.nX, c.nX);
  EXPECT_EQ(choice.nY, c.nY);
  EXPECT_EQ(choice.nTip, c.nTip);
  std::vector<Arrow> arrows;
  // The list is a fixed array, so only its first nCount entries are compared. An arrow's life and
  // control are not looked at.
  for (int32_t i = 0; i < choice.arrows.nCount; ++i) {
    const TipArrow& a = choice.arrows.arrows[static_cast<size_t>(i)];
    arrows.emplace_back(a.nX, a.nY, a.nDirection, a.nCondition);
  }
  EXPECT_EQ(arrows, c.arrows);
  EXPECT_EQ(choice.counters, c.counters);
  EXPECT_EQ(choice.nFlashControl, c.nFlashControl);
}

constexpr auto kNone = TipChoice::kNone;
constexpr auto kWait = TipChoice::kWait;
constexpr auto kSign = TipChoice::kSign;
constexpr auto kDialog = TipChoice::kDialog;
constexpr auto kArrows = TipChoice::kArrows;

const TriggerCase kPlayCases[] = {
    {"NothingHolds", [](TipFacts&, TipCounts&) {}, 0, kNone, "", 0, 0, 0, {}, {}},
    {"PickUp",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {1});
       f.nLevel = 3;
       f.nBeltPieces = 9;
     },
     1, kSign, "ZNS_TIP_PIECE_PICKUP", 512, 364, 1,
     {{250, 635, 2, 0}, {512, 635, 2, 0}, {750, 635, 2, 0}}, {1}},
    {"PickUpNeedsMoreThanEightPieces",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {1});
       f.nLevel = 3;
       f.nBeltPieces = 8;
     },
     0, kNone, "", 0, 0, 0, {}, {}},
    {"PickUpPreemptsRotateAndPlace",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {1, 2});
       f.nLevel = 1;
       f.nBeltPieces = 12;
       // The held time suits the rotate-and-place rule and both counters are open, so the order
       // alone makes rule 1 win.
       Hold(f, 3001);
     },
     1, kSign, "ZNS_TIP_PIECE_PICKUP", 512, 364, 1,
     {{250, 635, 2, 0}, {512, 635, 2, 0}, {750, 635, 2, 0}}, {1}},
    {"RotateAndPlace",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {2});
       Hold(f, 3001);
     },
     2, kSign, "ZNS_TIP_PIECE_ROTATE_AND_PLACE", 155, 364, 2, {}, {2}},
    {"RotateAndPlaceNotAtThreeSeconds",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {2});
       // The limit is strict: 3000 ms is not enough, the 3001 of the case above is.
       Hold(f, 3000);
     },
     0, kNone, "", 0, 0, 0, {}, {}},
    {"PlaceAtTheCargoCorners",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {3});
       Hold(f, 3001);
       // The arrows go to the corners of the cargo area, each shifted by 20 both ways: left 300
       // and top 100 give (320, 120), right 700 and bottom 400 give (720, 420).
       f.nRotations = 1;
     },
     3, kSign, "ZNS_TIP_PIECE_PLACE", 155, 364, 3,
     {{320, 120, 3, 0}, {720, 120, 1, 0}, {320, 420, 9, 0}, {720, 420, 7, 0}}, {3}},
    {"PlaceWithoutShipEndsTheFrame",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {3, 5});
       Hold(f, 13000);
       f.nRotations = 1;
       // Without a ship there are no corners to point at, but the rule has already claimed the
       // frame, so the drop tip gets no turn although 13000 ms would be enough for it.
       f.bShip = false;
     },
     3, kWait, "", 0, 0, 0, {}, {}},
    {"Rotate",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {4});
       Hold(f, 501);
       f.nPlaced = 3;
     },
     4, kSign, "ZNS_TIP_PIECE_ROTATE", 155, 364, 4, {}, {4}},
    {"Drop",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {5});
       Hold(f, 12001);
     },
     5, kSign, "ZNS_TIP_PIECE_DROP", 155, 364, 5, {}, {5}},
    {"DropPreemptsBeltSpeed",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {5, 6});
       Hold(f, 12001);
       f.nLevel = 3;
     },
     5, kSign, "ZNS_TIP_PIECE_DROP", 155, 364, 5, {}, {5}},
    {"BeltSpeed",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {6});
       f.nLevel = 3;
       // 4500 ms is the first moment at which a dialog may open; the case with 4499 has to wait.
       f.nSubStateTime = 4500;
     },
     6, kDialog, "ZNS_TIP_BELT_SPEED", 512, 350, 0, {{40, 598, 2, 0}, {983, 598, 2, 0}}, {6}},
    {"BeltSpeedWaitsForTheItemsComingIn",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {6});
       f.nLevel = 3;
       f.nSubStateTime = 4500;
       f.bItemTravelling = true;
     },
     6, kWait, "", 0, 0, 0, {}, {}},
    {"LaunchButtonWaitsForTheItemsDueToComeIn",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {7});
       f.nLevel = 4;
       f.nSubStateTime = 4499;
       Item(f, 8, 900, 600);
     },
     7, kWait, "", 0, 0, 0, {}, {}},
    {"LaunchButtonWaitsWhileAnItemIsStillDue",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {7});
       f.nLevel = 4;
       f.nSubStateTime = 60000;
       // Time alone is not enough: even at 60000 ms an item still due holds the dialog back.
       f.bItemDue = true;
       Item(f, 8, 900, 600);
     },
     7, kWait, "", 0, 0, 0, {}, {}},
    {"LaunchButtonWaitsWhileAnItemTravels",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {7});
       f.nLevel = 4;
       f.nSubStateTime = 60000;
       f.bItemTravelling = true;
       Item(f, 8, 900, 600);
     },
     7, kWait, "", 0, 0, 0, {}, {}},
    // A hole the docked ship's blockers leave makes the hole tip possible on the launch tip's
    // level, in the same seconds: while the launch tip waits for the HUD, it waits too.
    {"LaunchButtonWaitingKeepsTheHoleTipOut",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {7, 13});
       f.nLevel = 4;
       f.nSingleUnlockLevel = 4;
       f.nSubStateTime = 60000;
       f.bItemDue = true;
       Item(f, 8, 900, 600);
       Holes(f, 1);
     },
     7, kWait, "", 0, 0, 0, {}, {}},
    {"HoleTipWaitsForTheItemsDueToComeIn",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {13});
       f.nLevel = 4;
       f.nSingleUnlockLevel = 4;
       // Counter 7 is seen here, so it is the hole rule itself that waits.
       f.nSubStateTime = 2600;
       Holes(f, 1);
     },
     8, kWait, "", 0, 0, 0, {}, {}},
    {"RelaxPointsWaitsWhileAnItemTravels",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {21});
       Relax(f);
       Item(f, 12, 900, 400);
       f.nShippingTotal = 150;
       f.nIdleMs = 751;
       f.bItemTravelling = true;
     },
     15, kWait, "", 0, 0, 0, {}, {}},
    // A sign leaves the play running: it does not wait for the HUD.
    {"PickUpSignWhileTheHudComesIn",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {1});
       f.nLevel = 3;
       f.nBeltPieces = 9;
       f.nSubStateTime = 0;
       f.bItemDue = f.bItemTravelling = true;
     },
     1, kSign, "ZNS_TIP_PIECE_PICKUP", 512, 364, 1,
     {{250, 635, 2, 0}, {512, 635, 2, 0}, {750, 635, 2, 0}}, {1}},
    {"BeltSpeedNotInRelax",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {6});
       f.nLevel = 3;
       Relax(f);
     },
     0, kNone, "", 0, 0, 0, {}, {}},
    {"LaunchButton",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {7});
       f.nLevel = 4;
       f.nSubStateTime = 4500;
       // The arrow stands 70 left of the item and 52 above it: (900, 600) gives (830, 548).
       Item(f, 8, 900, 600);
     },
     7, kDialog, "ZNS_TIP_LAUNCH_BUTTON", 512, 350, 0, {{830, 548, 2, 0}}, {7}},
    {"LaunchButtonOffScreenEndsTheFrame",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {7, 15});
       f.nLevel = 4;
       f.nSubStateTime = 4500;
       // State 0 leaves the arrow without a target, yet the rule still ends the frame.
       Item(f, 8, 900, 600, 0);
     },
     7, kWait, "", 0, 0, 0, {}, {}},
    {"MadeSingleWithOneHole",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {13});
       Holes(f, 1);
       Item(f, 5, 10, 20);
       // The dialog's x is 195 plus the render offset, here 195 - 40 = 155. Item 5 at (10, 20)
       // adds a second arrow at (10 + 83, 20 + 53) = (93, 73).
       f.nRenderOffsetX = -40;
     },
     8, kDialog, "ZNS_TIP_MADE_SINGLE", 155, 255, 0, {{400, 200, 2, 0}, {93, 73, 8, 0}}, {13}},
    {"MadeSinglesOffsetHeldAtOneHundred",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {13});
       Holes(f, 2);
       // The offset is held at -100, so x is 195 - 100 = 95 and not -105. Two holes also change
       // the text to the plural.
       f.nRenderOffsetX = -300;
     },
     8, kDialog, "ZNS_TIP_MADE_SINGLES", 95, 255, 0, {{400, 200, 2, 0}, {430, 200, 2, 0}},
     {13}},
    {"MadeSingleWaitsForTheSign",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {13});
       Holes(f, 1);
       // The answer is none, not wait: a sign or trail makes the rule fail instead of ending the
       // frame.
       f.bSignOrTrail = true;
     },
     0, kNone, "", 0, 0, 0, {}, {}},
    {"FillSingleCountsBoth",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {13, 14});
       Holes(f, 1);
       f.bPowerupsSetUp = true;
       // An owned single makes rule 9 hold instead of rule 8. It counts 13 along with its own 14,
       // so the plain hole tip does not follow it.
       f.nSingleOwned = 1;
     },
     9, kDialog, "ZNS_TIP_FILL_SINGLE", 195, 255, 0, {{400, 200, 2, 0}}, {14, 13}, 40272},
    {"SpecialGoal",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {15});
       f.nLevel = 6;
       // Level 6 is exactly the special unlock level. Item 3 puts the arrow at (50 + 165, 60 - 2)
       // = (215, 58).
       Item(f, 3, 50, 60);
     },
     10, kDialog, "ZNS_TIP_SPECIAL_GOAL", 512, 350, 0, {{215, 58, 4, 0}}, {15}},
    {"GoalMet",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {16});
       f.nLevel = 1;
       f.bGoalMetShown = true;
       f.nIdleMs = 1001;
       // The arrow is offset from item 2 by 23 and 122: (100, 10) gives (123, 132).
       Item(f, 2, 100, 10);
     },
     11, kDialog, "ZNS_TIP_SHIPPING_GOAL_MET", 512, 350, 0, {{123, 132, 8, 0}}, {16}},
    {"GoalNotMet",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {17});
       f.nLevel = 2;
       f.bHurrySignShown = true;
       Item(f, 2, 100, 10);
       // Item 7 adds the second arrow at its own height, 215 to the left: 600 - 215 = 385.
       Item(f, 7, 600, 30);
     },
     12, kDialog, "ZNS_TIP_SHIPPING_GOAL_NOT_MET", 512, 350, 0,
     {{123, 132, 8, 0}, {385, 30, 6, 0}}, {17}},
    {"AddTime",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {18});
       f.bPowerupsSetUp = true;
       f.nTimeOwned = 1;
       f.nTimeLeftPercent = 8;
       Item(f, 4, 10, 10);
     },
     13, kDialog, "ZNS_TIP_POWERUP_ADD_TIME", 512, 350, 0, {{152, 16, 4, 0}}, {18}, 40273},
    {"AddTimeNotWithTheGoalMet",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {18});
       f.bPowerupsSetUp = true;
       f.nTimeOwned = 1;
       f.nTimeLeftPercent = 8;
       // Equal to the goal of 1000 set in Quiet: meeting it exactly already rules the tip out.
       f.nShippingTotal = 1000;
       Item(f, 4, 10, 10);
     },
     0, kNone, "", 0, 0, 0, {}, {}},
    {"BeltDump",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {19});
       Relax(f);
       f.nBeltStalledMs = 7001;
       f.nLevelPlaced = 3;
       f.nIdleMs = 2001;
       // The arrow is placed from the button: (40 + 56, 700 - 2) = (96, 698).
       f.dumpButton = TipPlace{true, 40, 700};
     },
     14, kDialog, "ZNS_TIP_BELT_DUMP", 512, 350, 0, {{96, 698, 4, 0}}, {19}, 40257},
    {"BeltDumpWithoutItsButtonEndsTheFrame",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {19, 24});
       Relax(f);
       f.nBeltStalledMs = 7001;
       f.nLevelPlaced = 3;
       f.nLevelSpecialPlaced = 1;
       // dumpButton is left unset, so there is nothing to point at. Counter 24 is open and a
       // special piece placed, yet the frame ends at rule 14.
       f.nIdleMs = 2001;
     },
     14, kWait, "", 0, 0, 0, {}, {}},
    {"RelaxPoints",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {21});
       Relax(f);
       // Three arrows stand 150 to the right of item 12, one at its height and the others 150
       // above and below: 250, 400 and 550.
       Item(f, 12, 900, 400);
       f.nShippingTotal = 150;
       f.nIdleMs = 751;
     },
     15, kDialog, "ZNS_TIP_RELAX_POINTS", 512, 350, 0,
     {{1050, 250, 4, 0}, {1050, 400, 4, 0}, {1050, 550, 4, 0}}, {21}},
    {"RelaxPointsPreemptsRelaxGoal",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {21, 22});
       Relax(f);
       f.nLevel = 2;
       Item(f, 12, 900, 400);
       f.nShippingTotal = 1000;
       f.nIdleMs = 1001;
     },
     15, kDialog, "ZNS_TIP_RELAX_POINTS", 512, 350, 0,
     {{1050, 250, 4, 0}, {1050, 400, 4, 0}, {1050, 550, 4, 0}}, {21}},
    {"RelaxGoal",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {22});
       Relax(f);
       f.nLevel = 2;
       Item(f, 12, 900, 400);
       f.nShippingTotal = 1000;
       f.nShipFill = 94;
       f.nIdleMs = 1001;
     },
     16, kDialog, "ZNS_TIP_RELAX_GOAL", 512, 350, 0, {{1055, 160, 4, 0}}, {22}},
    {"RelaxPenaltyLowerWithHoles",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {23});
       Relax(f);
       f.nShippingTotal = 51;
       // A hole gets an arrow and moves the dialog down from y 350 to 575; the next case has a
       // drop but no hole and keeps 350.
       Holes(f, 1);
     },
     17, kDialog, "ZNS_TIP_RELAX_PENALTY", 512, 575, 0, {{400, 200, 2, 0}}, {23}},
    {"RelaxPenaltyAfterADrop",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {23});
       Relax(f);
       f.nShippingTotal = 51;
       f.nLevelDropped = 1;
       f.nIdleMs = 501;
     },
     17, kDialog, "ZNS_TIP_RELAX_PENALTY", 512, 350, 0, {}, {23}},
    {"RelaxPenaltyWaitsForTheFallingPiece",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {23});
       Relax(f);
       f.nShippingTotal = 51;
       f.nLevelDropped = 1;
       f.nIdleMs = 501;
       // The facts are those of the drop case but for the falling piece, which makes the rule
       // fail.
       f.bFallingPiece = true;
     },
     0, kNone, "", 0, 0, 0, {}, {}},
    {"RelaxSpecial",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {24});
       Relax(f);
       f.nIdleMs = 1001;
       f.nLevelSpecialPlaced = 1;
       // The listed special pieces become the dialog's arrows unchanged.
       f.specialPieces.Push(444, 222, 2);
     },
     18, kDialog, "ZNS_TIP_RELAX_SPECIAL", 512, 570, 0, {{444, 222, 2, 0}}, {24}},
    {"TweenTokens",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {10});
       // This sends the case to the tween chooser, whose rules start again at 1. Condition 1 makes
       // the arrow leave on a click, which also closes the tween tips.
       f.nSubState = 16;
       f.nLevel = 2;
     },
     1, kSign, "ZNS_TIP_TWEEN_TOKENS", 277, 385, 10, {{360, 215, 8, 1}}, {10}},
    {"TweenTokensWaitsForTheAwards",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {10});
       f.nSubState = 16;
       f.nLevel = 2;
       f.bTabletAwardShowing = true;
     },
     1, kWait, "", 0, 0, 0, {}, {}},
    {"TweenProgressOnTheSecondPage",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {12});
       f.nSubState = 16;
       f.nLevel = 3;
       f.nTabletPage = 1;
       f.nTabletPageTime = 1501;
     },
     2, kSign, "ZNS_TIP_TWEEN_PROGRESS", 375, 510, 12, {{362, 625, 2, 1}, {527, 625, 2, 1}},
     {12}},
    {"TweenProgressInRelax",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {12});
       Relax(f);
       f.nSubState = 16;
       f.nLevel = 3;
       // Relax goes by the time in the sub-state, where the case above sets the time on the second
       // page. The sign moves to (885, 560) while the arrows stay.
       f.nSubStateTime = 1501;
     },
     2, kSign, "ZNS_TIP_TWEEN_PROGRESS", 885, 560, 12, {{362, 625, 2, 1}, {527, 625, 2, 1}},
     {12}},
    {"TweenShopArrowOnly",
     [](TipFacts& f, TipCounts& n) {
       Unseen(n, {11});
       f.nSubState = 16;
       f.nLevel = 4;
       f.nTabletPage = 1;
       f.nTabletPageTime = 1501;
       // No sign or text, just an arrow 56 below the button: 300 + 56 = 356. The tip still becomes
       // current, so a click can close it.
       f.shopButton = TipPlace{true, 700, 300};
     },
     3, kArrows, "", 0, 0, 11, {{700, 356, 8, 1}}, {11}},
};

// The case names become test names, so they have to be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, PlayTipTriggerTest, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.pName); });

struct DoneCase {
  const char* pName;
  int32_t nTip;
  std::function<void(TipFacts&)> setUp;
  bool bClose;
  // Tells the caller to take the tip's count back, so that it can come again.
  bool bForget;
};

class TipDoneTest : public ::testing::TestWithParam<DoneCase> {};

TEST_P(TipDoneTest, ClosesWhenItsGoalIsReached) {
  const DoneCase& c = GetParam();
  TipFacts facts;
  // A piece is held by default, because letting go closes tips 2 to 4 by itself and would hide
  // what the other cases test.
  facts.bHolding = true;
  c.setUp(facts);
  const TipDoneAnswer answer = IsTipDone(c.nTip, facts);
  EXPECT_EQ(answer.bClose, c.bClose);
  EXPECT_EQ(answer.bForget, c.bForget);
}

// Tips 2 and 3 are forgotten when the piece is let go too early; tip 4 closes the same way but
// stays counted. Tips 10 to 12 take either kind of click, while tip 0, no tip, ignores it.
const DoneCase kDoneCases[] = {
    {"PickUpWaits", 1, [](TipFacts&) {}, false, false},
    {"PickUpDone", 1, [](TipFacts& f) { f.nPickedUp = 1; }, true, false},
    {"RotateAndPlaceWhileHeld", 2, [](TipFacts&) {}, false, false},
    {"RotateAndPlaceByRotating", 2, [](TipFacts& f) { f.nRotations = 1; }, true, false},
    {"RotateAndPlaceLetGoComesAgain", 2, [](TipFacts& f) { f.bHolding = false; }, true, true},
    {"PlaceByPlacing", 3, [](TipFacts& f) { f.nPlaced = 1; }, true, false},
    {"PlaceNotByRotating", 3, [](TipFacts& f) { f.nRotations = 2; }, false, false},
    {"PlaceLetGoComesAgain", 3, [](TipFacts& f) { f.bHolding = false; }, true, true},
    {"RotateByRotating", 4, [](TipFacts& f) { f.nRotations = 1; }, true, false},
    {"RotateLetGo", 4, [](TipFacts& f) { f.bHolding = false; }, true, false},
    {"DropByDropping", 5, [](TipFacts& f) { f.nDropped = 1; }, true, false},
    {"DropWhileHeld", 5, [](TipFacts&) {}, false, false},
    {"TweenWaitsForAClick", 10, [](TipFacts&) {}, false, false},
    {"TweenKeptClick", 11, [](TipFacts& f) { f.bPrimaryClickKept = true; }, true, false},
    {"TweenClick", 12, [](TipFacts& f) { f.bPrimaryClick = true; }, true, false},
    {"NoTip", 0, [](TipFacts& f) { f.bPrimaryClick = true; }, false, false},
};

INSTANTIATE_TEST_SUITE_P(Tips, TipDoneTest, ::testing::ValuesIn(kDoneCases),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST(TipArrowListTest, ARecordKeepsEveryEntryAndADamagedCountIsHeld) {
  TipArrowList list;
  for (int32_t i = 0; i < TipArrowList::kMaxArrows; ++i) {
    // 1 + i % 9 keeps the direction within 1 to 9, and the negative y checks that signs survive
    // the record.
    ASSERT_TRUE(list.Push(i, -i, 1 + i % 9, i));
  }
  EXPECT_FALSE(list.Push(1, 1, 2)) << "a full list refuses more";
  list.arrows[3].nLifeSeconds = 7;
  list.arrows[3].nControlId = 40257;
  TipArrowList::Record record = list.ToRecord();
  ASSERT_EQ(record.size(), 900u);
  const TipArrowList back = TipArrowList::FromRecord(record.data());
  ASSERT_EQ(back.nCount, TipArrowList::kMaxArrows);
  for (size_t i = 0; i < back.arrows.size(); ++i) {
    EXPECT_EQ(back.arrows[i].nX, list.arrows[i].nX);
    EXPECT_EQ(back.arrows[i].nY, list.arrows[i].nY);
    EXPECT_EQ(back.arrows[i].nDirection, list.arrows[i].nDirection);
    EXPECT_EQ(back.arrows[i].nCondition, list.arrows[i].nCondition);
  }
  EXPECT_EQ(back.arrows[3].nLifeSeconds, 7);
  EXPECT_EQ(back.arrows[3].nControlId, 40257);
  // The count comes first in the record, low byte first. 0x7F in its top byte makes it huge and it
  // is held at kMaxArrows; 0xFF makes it negative and it is held at 0.
  record[0] = 0xFF;
  record[3] = 0x7F;
  EXPECT_EQ(TipArrowList::FromRecord(record.data()).nCount, TipArrowList::kMaxArrows);
  record[3] = 0xFF;
  EXPECT_EQ(TipArrowList::FromRecord(record.data()).nCount, 0);
  EXPECT_EQ(TipArrowList::FromRecord(nullptr).nCount, 0);
}

TEST(TipSignTextTest, TouchWordingWhenItSaysSomethingAndLongTextsEndBetweenCharacters) {
  std::string accents;
  for (int i = 0; i < 600; ++i) {
    accents += "\xC3\xA9";
  }
  // The leading a puts the two-byte characters at odd offsets: 1 + 510 * 2 = 1021 bytes hold whole
  // characters, and byte 1022 would be the first half of the next one.
  const std::string info = "[string]\nID=ZNS_A\nval=Pick a piece\n"
                           "[string]\nID=ZNS_A_TOUCH\nval=Touch a piece\n"
                           "[string]\nID=ZNS_B\nval=Drop it\n"
                           "[string]\nID=ZNS_B_TOUCH\nval=x\n"
                           "[string]\nID=ZNS_LONG\nval=a" + accents + "\n";
  ASSERT_TRUE(g_GameInfo.ParseText(info.c_str(), static_cast<int32_t>(info.size()), nullptr));
  EXPECT_EQ(TipSignText("ZNS_A", false), "Pick a piece");
  EXPECT_EQ(TipSignText("ZNS_A", true), "Touch a piece");
  // The _TOUCH entry exists but holds just x, so the normal wording is used instead.
  EXPECT_EQ(TipSignText("ZNS_B", true), "Drop it") << "a one-byte wording says nothing";
  EXPECT_EQ(TipSignText("ZNS_NONE", true), "No tip text found but good luck!");
  const std::string cut = TipSignText("ZNS_LONG", false);
  EXPECT_EQ(cut.size(), 1021u) << "1022 bytes would split a character";
  EXPECT_EQ(cut.substr(cut.size() - 2), "\xC3\xA9");
  // g_GameInfo is global, so the strings are removed before another test can find them.
  g_GameInfo.Clear();
}

}  // namespace
