/*
 * Checks the title screen's button layout as plain data, without a window or the sprite library.
 * Each test sets build parameters and screen anchors, asks for the buttons and compares their
 * command, place, delay and flags with worked values. The order of the buttons counts too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/build/BuildParameters.h"
#include "shell/title/TitleLayout.h"

namespace {

struct Placed {
  int32_t command;
  int32_t x;
  int32_t y;
  uint32_t delay;
  uint32_t flags;
  bool operator==(const Placed&) const = default;
};

// Copies just the fields under test into a type with its own equality, so whole vectors can be
// compared in one step.
std::vector<Placed> Places(const std::vector<TitleButton>& buttons) {
  std::vector<Placed> places;
  for (const TitleButton& b : buttons) {
    places.push_back({b.command, b.x, b.y, b.delayMs, b.flags});
  }
  return places;
}

TEST(TitleLayoutTest, TheColumnHugsTheRightEdgeAndTheExitTakesTheHighScoreSlotWhenRemoved) {
  BuildParameters params;
  params.bRemoveAllHighScores = false;
  // A screen 1280 wide, reaching 128 past the 1024 layout on both sides. Buttons keep their
  // distance from the right edge: 1152 - 115 = 1037, and 1024 - 115 = 909 with default anchors.
  const TitleAnchors wide{-128, 1152, 1031};
  EXPECT_EQ(Places(TitleColumnButtons(wide, params)),
            (std::vector<Placed>{{24201, 1037, 660, 0, 0x280},
                                 {40012, 1047, 34, 2100, 0x1280},
                                 {40185, 1047, 90, 2250, 0x1280},
                                 {40229, 1047, 146, 2400, 0x1280},
                                 {40240, 1047, 202, 2550, 0x1280}}));
  params.bRemoveAllHighScores = true;
  // Rows are 56 apart and appear 150 ms after one another. Without 40229 the exit moves up one
  // row, from 202 to 146, and shows at 2400 instead of 2550.
  EXPECT_EQ(Places(TitleColumnButtons(TitleAnchors{}, params)),
            (std::vector<Placed>{{24201, 909, 660, 0, 0x280},
                                 {40012, 919, 34, 2100, 0x1280},
                                 {40185, 919, 90, 2250, 0x1280},
                                 {40240, 919, 146, 2400, 0x1280}}));
}

struct LinkCase {
  const char* name;
  bool moreGames;
  bool tellFriend;
  // Zero in x or y means not configured, and that coordinate keeps its default.
  int32_t x;
  int32_t y;
  std::vector<Placed> places;
};

TEST(TitleLayoutTest, LinkButtonsStackFromTheLeftEdgeAndAConfiguredPlaceMovesTheStack) {
  // By default the last button sits at 588 and a second one goes above it, 588 - 56 = 532. A
  // configured y places the first button instead, with the next one 56 below.
  const std::vector<LinkCase> cases = {
      {"none", false, false, 0, 0, {}},
      {"more games", true, false, 0, 0, {{40096, 94, 588, 2100, 0x1280}}},
      {"tell a friend", false, true, 0, 0, {{40217, 94, 588, 2100, 0x1280}}},
      {"both", true, true, 0, 0, {{40096, 94, 532, 2100, 0x1280}, {40217, 94, 588, 2250, 0x1280}}},
      {"both at y 400", true, true, 0, 400,
       {{40096, 94, 400, 2100, 0x1280}, {40217, 94, 456, 2250, 0x1280}}},
      {"both at x 300", true, true, 300, 0,
       {{40096, 300, 532, 2100, 0x1280}, {40217, 300, 588, 2250, 0x1280}}},
  };
  for (const LinkCase& c : cases) {
    BuildParameters params;
    params.bMoreGamesButton = c.moreGames;
    params.bTellFriendButton = c.tellFriend;
    params.nMoreGamesButtonX = c.x;
    params.nMoreGamesButtonY = c.y;
    EXPECT_EQ(Places(TitleLinkButtons(TitleAnchors{}, params)), c.places) << c.name;
  }
  BuildParameters params;
  params.bTellFriendButton = true;
  // 94 from the left edge: -128 + 94 = -34.
  EXPECT_EQ(TitleLinkButtons(TitleAnchors{-128, 1152, 1031}, params).front().x, -34);
}

TEST(TitleLayoutTest, TheMakerButtonNeedsBothSwitches) {
  BuildParameters params;
  params.bZandrexButton = true;
  EXPECT_FALSE(HasMakerButton(params));
  params.bMoreGamesButton = true;
  EXPECT_TRUE(HasMakerButton(params));
  const TitleButton maker = MakerButton(TitleAnchors{-128, 1152, 1031});
  EXPECT_EQ(maker.x, -24);
  EXPECT_EQ(maker.y, 678);
  EXPECT_EQ(maker.flags, 0x80u);
}

TEST(TitleLayoutTest, WithoutAFrameTheAnchorsFallBack) {
  const TitleAnchors anchors = GetTitleAnchors();
  EXPECT_EQ(anchors.left, 0);
  EXPECT_EQ(anchors.right, 1024);
  EXPECT_EQ(anchors.arrowX, 1018);
}

}  // namespace
