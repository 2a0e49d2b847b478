#pragma once

#include <cstdint>
#include <vector>

struct BuildParameters;

// Where the title's edge-hugging items stand: the visible area's left and right edges in work
// coordinates (0 and 1024 on a 4:3 display, wider on a wide one).
struct TitleAnchors {
  int32_t left = 0;
  int32_t right = 1024;
  // The hint arrow's x: right - 121, or 1018 without a frame.
  int32_t arrowX = 1018;
};

// One title button: its command (also its control and sprite id), image set, centre, the wait
// before its sprite first shows and its control flags.
struct TitleButton {
  int32_t command;
  const char* imageSet;
  int32_t x;
  int32_t y;
  uint32_t delayMs;
  uint32_t flags;
};

inline constexpr int32_t kTitleButtonLayer = 10;
inline constexpr int32_t kMakerX = 104;
inline constexpr int32_t kMakerY = 678;

// The anchors of the current render-view frame.
TitleAnchors GetTitleAnchors();
// The right-hand column in creation order: play, options, change player, high scores (unless
// the build removes them), exit.
std::vector<TitleButton> TitleColumnButtons(const TitleAnchors& anchors,
                                            const BuildParameters& params);
// The stacked link buttons on the left: more games, then tell a friend, 56 px apart.
std::vector<TitleButton> TitleLinkButtons(const TitleAnchors& anchors,
                                          const BuildParameters& params);
// The maker's button, present when the build has both the more-games and the maker button.
bool HasMakerButton(const BuildParameters& params);
TitleButton MakerButton(const TitleAnchors& anchors);
