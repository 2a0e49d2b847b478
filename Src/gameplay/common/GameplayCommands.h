#pragma once

#include <cstdint>

// The play screen's commands that gameplay and presentation post or place on their buttons, and
// the play state answers. The shell's own commands are in shell/game/GameCommands.h.

// A sub-state switch; the parameter is the sub-state.
inline constexpr int32_t kCmdSetSubState = 40035;
// The belt's buttons.
inline constexpr int32_t kCmdBeltFaster = 40255;
inline constexpr int32_t kCmdBeltSlower = 40256;
inline constexpr int32_t kCmdBeltDump = 40257;
// The ship sequencer's: the next ship docks; a ship has arrived (Relax counts it).
inline constexpr int32_t kCmdDockNextShip = 40268;
inline constexpr int32_t kCmdShipArrived = 40314;
// Launching the docked ship early: as a command, and from the launch button (counted).
inline constexpr int32_t kCmdEarlyLaunch = 40269;
inline constexpr int32_t kCmdLaunchButton = 40270;
// The in-game menu from the HUD's menu button and from the tween's.
inline constexpr int32_t kCmdHudMenu = 40271;
inline constexpr int32_t kCmdTweenMenu = 40287;
// The powerups' use buttons (UsePowerupCommand below) and the shop's buy buttons.
inline constexpr int32_t kCmdUseFillSingle = 40272;
inline constexpr int32_t kCmdUseAddTime = 40273;
inline constexpr int32_t kCmdUseScoreMultiplier = 40274;
inline constexpr int32_t kCmdBuyAddTime = 40289;
inline constexpr int32_t kCmdBuyFillSingle = 40290;
inline constexpr int32_t kCmdBuyScoreMultiplier = 40291;
// The tween's buttons: start the level, the Relax continue, the game over's retry and end, the
// tablet's pages, the destinations dialog (parameter: the destination).
inline constexpr int32_t kCmdTweenStart = 40286;
inline constexpr int32_t kCmdRelaxContinue = 40311;
inline constexpr int32_t kCmdRetryLevel = 40292;
inline constexpr int32_t kCmdGameOverEnd = 40293;
inline constexpr int32_t kCmdNextPage = 40294;
inline constexpr int32_t kCmdPrevPage = 40295;
inline constexpr int32_t kCmdDestinations = 40299;
// The talker panel's close button, the one command the play state takes while the panel is open.
inline constexpr int32_t kCmdTalkerClose = 8801;

// The use button of a powerup kind (1 fill single, 2 add time, 3 score multiplier).
constexpr int32_t UsePowerupCommand(int32_t kind) { return kCmdUseFillSingle + kind - 1; }
