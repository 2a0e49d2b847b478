#pragma once

#include <cstdint>

// The command ids that controls, dialogs and typed codes post to the main window, and that the
// game manager handles itself when the current state does not.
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
inline constexpr int32_t kCmdQuitConfirmResult = 40054;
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
inline constexpr int32_t kCmdDialogResult = 53000;
inline constexpr int32_t kDialogButtonYes = 53106;
