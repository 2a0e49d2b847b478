#pragma once

#include <cstdint>

// The shell's command ids: what its controls, accelerators, typed codes and screens post to the
// main window. The play screen's commands that gameplay and presentation post are in
// gameplay/common/GameplayCommands.h; the dialogs' buttons and results in
// shell/dialog/DialogCommands.h.

// The game manager handles these itself when the current state does not.
inline constexpr int32_t kCmdLogo = 40002;
inline constexpr int32_t kCmdQuit = 40003;
inline constexpr int32_t kCmdPlay = 40006;
inline constexpr int32_t kCmdAbout = 40007;
inline constexpr int32_t kCmdToggleScreen = 40008;
inline constexpr int32_t kCmdTitle = 40010;
inline constexpr int32_t kCmdOptions = 40012;
inline constexpr int32_t kCmdActivated = 40019;
inline constexpr int32_t kCmdChangeState = 40037;
inline constexpr int32_t kCmdPushState = 40038;
inline constexpr int32_t kCmdOptionsDirect = 40064;
inline constexpr int32_t kCmdRedraw = 40066;
inline constexpr int32_t kCmdLogoMessage = 40069;
inline constexpr int32_t kCmdScores = 40076;
inline constexpr int32_t kCmdDisplayError = 40079;
inline constexpr int32_t kCmdTitleUnlessCurrent = 40082;
inline constexpr int32_t kCmdPostEmail = 40087;
inline constexpr int32_t kCmdEmailCapture = 40088;
inline constexpr int32_t kCmdMoreGames = 40096;
inline constexpr int32_t kCmdPlayAgain = 40129;
inline constexpr int32_t kCmdResume = 40150;
inline constexpr int32_t kCmdLoadError = 40156;
inline constexpr int32_t kCmdReapplyFrame = 40249;
inline constexpr int32_t kCmdResizeWindow = 40267;
inline constexpr int32_t kCmdMoreGames2 = 40277;

// The play screen's own: its dialogs and window buttons, the keys and accelerators it answers.
inline constexpr int32_t kCmdQuitDialog = 40011;
inline constexpr int32_t kCmdEndGameNow = 40015;
inline constexpr int32_t kCmdInGameMenu = 40017;
inline constexpr int32_t kCmdEndGameConfirm = 40018;
inline constexpr int32_t kCmdHelp = 40067;
inline constexpr int32_t kCmdMinimize = 40153;
inline constexpr int32_t kCmdCloseButton = 40154;
inline constexpr int32_t kCmdToggleAmbient = 40201;
inline constexpr int32_t kCmdNextMusicTrack = 40203;
inline constexpr int32_t kCmdSpeak = 40254;
inline constexpr int32_t kCmdEyeDederPause = 59013;
inline constexpr int32_t kCmdEyeDederToggle = 59015;
// The in-game menu's retry answer, sent on for the game manager (no state takes it).
inline constexpr int32_t kCmdMenuRetry = 40169;
// The developer's level restart; the parameter is the sub-state (the reset).
inline constexpr int32_t kCmdRestartLevel = 40147;

// The typed codes' and the developer's commands.
inline constexpr int32_t kCmdToggleDevMode = 40048;
inline constexpr int32_t kCmdUnhandledCode = 40050;
inline constexpr int32_t kCmdTogglePauseScreen = 40086;
inline constexpr int32_t kCmdCheatCue = 40174;
inline constexpr int32_t kCmdToggleFps = 40194;
inline constexpr int32_t kCmdCheatPassLevel = 40195;
inline constexpr int32_t kCmdCheatFailLevel = 40196;
inline constexpr int32_t kCmdUnlockLevels = 40226;
inline constexpr int32_t kCmdCheatTokens = 40230;
inline constexpr int32_t kCmdColourCheat = 40304;
inline constexpr int32_t kCmdDoubleCheat = 40305;

// The title screen's buttons and its own steps.
inline constexpr int32_t kCmdTitlePlay = 24201;
inline constexpr int32_t kCmdChangePlayer = 40185;
inline constexpr int32_t kCmdTellFriend = 40217;
// Answered by the title with nothing done.
inline constexpr int32_t kCmdTitleNoOp = 40219;
inline constexpr int32_t kCmdTitleMusic = 40227;
inline constexpr int32_t kCmdHighScores = 40229;
inline constexpr int32_t kCmdExit = 40240;
inline constexpr int32_t kCmdMakerLogo = 40276;
inline constexpr int32_t kCmdLegal = 40278;
inline constexpr int32_t kCmdDeleteSaveFile = 40302;
