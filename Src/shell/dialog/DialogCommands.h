#pragma once

#include <cstdint>

// The command ids of the dialogs: the framework's own steps, the buttons, and the results the
// dialogs post when they close (with the pressed button or a result code as parameter).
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

// The in-game menu's own buttons.
inline constexpr int32_t kButtonMenuSpare = 53116;
inline constexpr int32_t kButtonRetry = 53120;
inline constexpr int32_t kButtonMenuRetry = 53121;
inline constexpr int32_t kButtonEndGame = 53122;
inline constexpr int32_t kButtonScreensaver = 53123;
// The quit dialog's and the mode dialog's buttons.
inline constexpr int32_t kButtonQuitToTitle = 40188;
inline constexpr int32_t kButtonQuitToDesktop = 40189;
inline constexpr int32_t kButtonDeliveryNew = 40307;
inline constexpr int32_t kButtonDeliveryResume = 40308;
inline constexpr int32_t kButtonRelaxNew = 40309;
inline constexpr int32_t kButtonRelaxResume = 40310;

// The options dialog's boxes (the command each posts when ticked and when cleared) and volume
// sliders (pressed, released, dragged).
inline constexpr int32_t kBoxFullScreenOn = 40063;
inline constexpr int32_t kBoxFullScreenOff = 40068;
inline constexpr int32_t kBoxEyeDederOn = 40296;
inline constexpr int32_t kBoxEyeDederOff = 40297;
inline constexpr int32_t kBoxTipsOn = 40300;
inline constexpr int32_t kBoxTipsOff = 40301;
inline constexpr int32_t kSliderEffectsPress = 40110;
inline constexpr int32_t kSliderEffectsRelease = 40111;
inline constexpr int32_t kSliderEffectsDrag = 40112;
inline constexpr int32_t kSliderMusicPress = 40113;
inline constexpr int32_t kSliderMusicRelease = 40114;
inline constexpr int32_t kSliderMusicDrag = 40115;
inline constexpr int32_t kSliderAmbientPress = 40121;
inline constexpr int32_t kSliderAmbientRelease = 40122;
inline constexpr int32_t kSliderAmbientDrag = 40123;

// The result commands of the dialogs that have their own.
inline constexpr int32_t kResultInGameMenu = 40061;
inline constexpr int32_t kResultOptions = 40062;
inline constexpr int32_t kResultUserName = 40179;
inline constexpr int32_t kResultUserList = 40184;
inline constexpr int32_t kResultTellFriendSent = 40218;
inline constexpr int32_t kResultQuitDialog = 40246;
inline constexpr int32_t kResultTip = 40298;
inline constexpr int32_t kResultMode = 40306;
// What the user dialogs' results carry: no name given, the name taken (user name); a new player,
// a player to delete (user list).
inline constexpr int32_t kUserNameNone = 40042;
inline constexpr int32_t kUserNameTaken = 40180;
inline constexpr int32_t kUserListDelete = 40182;
inline constexpr int32_t kUserListNew = 40183;

// The result codes the screens give their message and question dialogs, which come back as the
// parameter of kCmdDialogAnswered.
inline constexpr int32_t kAnswerMessage = 53011;
inline constexpr int32_t kAnswerQuitConfirm = 40054;
inline constexpr int32_t kAnswerRetryConfirm = 53012;
inline constexpr int32_t kAnswerEndConfirm = 53018;
inline constexpr int32_t kAnswerDeleteUser = 40186;
inline constexpr int32_t kAnswerUserNotice = 40187;
inline constexpr int32_t kAnswerLoadError = 40303;

// The paste accelerator of the text-entry dialogs (Ctrl+V).
inline constexpr int32_t kCmdPaste = 40102;
