#pragma once

#include <cstdint>

// The command ids of the dialogs: the framework's own steps and the standard buttons.
inline constexpr int32_t kCmdDialogAnswered = 53000;
inline constexpr int32_t kCmdDialogClosed = 53201;
inline constexpr int32_t kCmdDialogSetPhase = 53202;
inline constexpr int32_t kCmdDialogClosing = 53203;

inline constexpr int32_t kButtonResume = 53101;
inline constexpr int32_t kButtonOptions = 53102;
inline constexpr int32_t kButtonHelp = 53103;
inline constexpr int32_t kButtonOk = 53104;
inline constexpr int32_t kButtonCancel = 53105;
inline constexpr int32_t kButtonYes = 53106;
inline constexpr int32_t kButtonNo = 53107;
inline constexpr int32_t kButtonNext = 53109;
inline constexpr int32_t kButtonPrev = 53110;
inline constexpr int32_t kButtonSend = 53111;
inline constexpr int32_t kButtonSubmit = 53112;
inline constexpr int32_t kButtonClose = 53113;
inline constexpr int32_t kButtonContinue = 53114;
inline constexpr int32_t kButtonQuit = 53115;
inline constexpr int32_t kButtonNoThanks = 53117;
inline constexpr int32_t kButtonNew = 53118;
inline constexpr int32_t kButtonDelete = 53119;
inline constexpr int32_t kButtonBigOk = 53124;
inline constexpr int32_t kButtonTipsContinue = 53180;
inline constexpr int32_t kButtonTipsDisable = 53181;

// The paste accelerator of the text-entry dialogs (Ctrl+V).
inline constexpr int32_t kCmdPaste = 40102;
