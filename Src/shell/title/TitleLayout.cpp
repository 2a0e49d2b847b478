/*
 * Works out where the title's buttons stand, without creating anything. GetTitleAnchors reads the
 * visible area's edges, and the other functions turn those anchors and the build's switches into
 * lists of TitleButton values for the caller to create in order.
 */
#include "shell/title/TitleLayout.h"

#include "app/kel/KelScreen.h"
#include "app/kel/ZanKel.h"
#include "shell/build/BuildParameters.h"
#include "shell/common/GameCommands.h"

namespace {

constexpr uint32_t kPlayFlags = 0x280;
constexpr uint32_t kFadingFlags = 0x1280;
constexpr uint32_t kMakerFlags = 0x80;
constexpr int32_t kStackStep = 56;
constexpr int32_t kLinkX = 94;

}  // namespace

TitleAnchors GetTitleAnchors() {
  RECT visible{};
  if (!KelScreenVisibleBackFrame(&g_ZanKel, &visible)) {
    return TitleAnchors{};
  }
  TitleAnchors anchors;
  anchors.left = visible.left;
  // The frame's right is its last visible column, so one is added to get the edge: 1023 gives
  // 1024, and the arrow then stands at 903.
  anchors.right = visible.right + 1;
  anchors.arrowX = anchors.right - 121;
  return anchors;
}

std::vector<TitleButton> TitleColumnButtons(const TitleAnchors& anchors,
                                            const BuildParameters& params) {
  const int32_t column = anchors.right - 105;
  std::vector<TitleButton> buttons = {
      {kCmdTitlePlay, "TITLE_BUTTONS_PLAY", anchors.right - 115, 660, 0, kPlayFlags},
      {kCmdOptions, "TITLE_BUTTONS_OPTIONS", column, 34, 2100, kFadingFlags},
      {kCmdChangePlayer, "TITLE_BUTTONS_CHANGEPLAYER", column, 90, 2250, kFadingFlags},
  };
  if (!params.bRemoveAllHighScores) {
    buttons.push_back(
        {kCmdHighScores, "TITLE_BUTTONS_HIGHSCORES", column, 146, 2400, kFadingFlags});
    buttons.push_back({kCmdExit, "TITLE_BUTTONS_EXIT", column, 202, 2550, kFadingFlags});
  } else {
    // Without high scores, exit takes over that button's place and delay, 146 and 2400 instead of
    // 202 and 2550, so the column has no gap.
    buttons.push_back({kCmdExit, "TITLE_BUTTONS_EXIT", column, 146, 2400, kFadingFlags});
  }
  return buttons;
}

std::vector<TitleButton> TitleLinkButtons(const TitleAnchors& anchors,
                                          const BuildParameters& params) {
  std::vector<TitleButton> buttons;
  if (params.bMoreGamesButton) {
    buttons.push_back({kCmdMoreGames, "TITLE_BUTTONS_MOREGAMES", 0, 0, 2100, kFadingFlags});
  }
  if (params.bTellFriendButton) {
    buttons.push_back({kCmdTellFriend, "TITLE_BUTTONS_TELLFRIEND", 0, 0,
                       params.bMoreGamesButton ? 2250u : 2100u, kFadingFlags});
  }
  int32_t x = anchors.left + kLinkX;
  // The last link stands at 588 by default: two buttons get 532 and 588, a single one 588.
  int32_t y = buttons.size() == 2 ? 532 : 588;
  for (TitleButton& button : buttons) {
    // A configured place moves the stack from the more-games button on.
    if (button.command == kCmdMoreGames) {
      // Zero means not configured. A configured y of 500 puts tell-a-friend at 556; without the
      // more-games button the configured place is not used.
      x = params.nMoreGamesButtonX != 0 ? params.nMoreGamesButtonX : x;
      y = params.nMoreGamesButtonY != 0 ? params.nMoreGamesButtonY : y;
    }
    button.x = x;
    button.y = y;
    y += kStackStep;
  }
  return buttons;
}

bool HasMakerButton(const BuildParameters& params) {
  return params.bMoreGamesButton && params.bZandrexButton;
}

TitleButton MakerButton(const TitleAnchors& anchors) {
  return {kCmdMoreGames2, "TITLE_BUTTONS_ZANDREX", anchors.left + kMakerX, kMakerY, 0, kMakerFlags};
}
