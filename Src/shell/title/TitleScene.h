#pragma once

#include <cstdint>

class CDynamic;
class CSprite;
struct TextStyle;

// The title's opening scene: the logo circle with its cover, the ship that lands on it (its
// landing starts the title music), the two title words over their shadows, the welcome bar and
// the cargo pieces drifting behind everything.

inline constexpr int32_t kTitleCircleId = 97101;
inline constexpr int32_t kTitleCoverId = 2601;
inline constexpr int32_t kTitleShipId = 97103;
inline constexpr int32_t kTitleFirstWordId = 97104;
inline constexpr int32_t kTitleSecondWordId = 97105;
inline constexpr int32_t kTitleWelcomeBarId = 97108;
inline constexpr int32_t kTitlePieceId = 1701;
inline constexpr int32_t kTitlePieceCount = 12;
inline constexpr int32_t kWelcomeBarRestX = 104;

int TitleLogoCircleLogic(CDynamic* dynamic);
int TitleLogoCoverLogic(CDynamic* dynamic);
int TitleLogoShipLogic(CDynamic* dynamic);
int TitleLogoQuorvaneLogic(CDynamic* dynamic);
int TitleLogoDastrelLogic(CDynamic* dynamic);
int TitleWelcomeBarLogic(CDynamic* dynamic);
// The welcome bar at its rest place at once: a dialog over the title stills the scene, and a bar
// stilled on its way in would stand cut off at the screen's edge.
void RestWelcomeBar();
int TitlePieceLogic(CDynamic* dynamic);

// No other piece right of x 1100 within 150 px of y.
bool IsPieceLaneFree(const CSprite* sprite, int32_t y);
// The welcome text ("ZNS_TITLE_WELCOME_USER" and the player's name) drawn into frame 1 of the
// welcome bar, fitted to its strip.
bool RenderWelcomeBar();
// The title's texts: font "Title" with a half-opaque black shadow under them.
TextStyle TitleTextStyle(int32_t size, uint32_t colour, uint32_t flags);
// Creates the scene's sprites in their order and starts the circle.
void CreateTitleScene();
