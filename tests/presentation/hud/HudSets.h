/*
 * Two constant tables hold the image set names for the play screen, one for number displays and
 * one for buttons, and a test fixture walks them to register empty images. Their lengths come from
 * their initialisers, so a range-for over either table picks up an added name without a count to
 * change.
 */
#pragma once

// The number and button image sets without which the play screen's layout is not built.
inline constexpr const char* kHudNumberSets[] = {
    "GAME_NUMBERS_SCORE",    "GAME_NUMBERS_LEVEL",    "GAME_NUMBERS_GOAL",
    "GAME_NUMBERS_CARGOBONUS", "GAME_NUMBERS_POWERUPS", "GAME_NUMBERS_COUNTER",
    "GAME_NUMBERS_TWEENTOKENS", "GAME_NUMBERS_CURRENT"};

// HudTestWorld gives each of these sets frames 0 to 3 at 40 by 20, while the number sets get
// frames 0 to 12 at 10 by 12, so the table a name stands in decides its images.
inline constexpr const char* kHudButtonSets[] = {"GAME_LAYOUT_ITEMS_POWERUPS_ADDTIME",
                                                 "GAME_LAYOUT_ITEMS_POWERUPS_FILLSINGLE",
                                                 "GAME_LAYOUT_ITEMS_POWERUPS_SCOREMULTIPLIER",
                                                 "GAME_LAYOUT_ITEMS_LAUNCH_BUTTON",
                                                 "GAME_LAYOUT_ITEMS_MENU_BUTTON",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_START",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_MENU",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_RETRYLEVEL",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_ENDGAME",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_CONTINUE",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_TABLET_NAV_LEFTARROW",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_TABLET_NAV_RIGHTARROW",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_SINGLE_BUTTON",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_TIME_BUTTON",
                                                 "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_PROFIT_BUTTON"};
