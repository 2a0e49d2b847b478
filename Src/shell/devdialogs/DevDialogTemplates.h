#pragma once

// The developer dialogs' templates, registered with the dialog-box layer under their names.
inline constexpr const char* kGotoLevelDialog = "GOTO_LEVEL";
inline constexpr const char* kResolutionDialog = "RESOLUTION";
inline constexpr const char* kShipLookDialog = "SHIP_LOOK";
inline constexpr const char* kStartupOptionsDialog = "STARTUP_OPTIONS";

// Control ids.
inline constexpr int kIdGotoLevel = 1012;

inline constexpr int kIdLookName = 1021;
inline constexpr int kIdLookRed = 1022;
inline constexpr int kIdLookGreen = 1023;
inline constexpr int kIdLookBlue = 1024;
inline constexpr int kIdLookTech = 1026;
inline constexpr int kIdLookDecal = 1027;
inline constexpr int kIdLookLumAdj = 1028;
inline constexpr int kIdLookGamma = 1030;
inline constexpr int kIdLookBlend = 1034;
inline constexpr int kIdLookApply = 1020;
inline constexpr int kIdLookCopy = 1033;

inline constexpr int kIdResInfo = 1065;
inline constexpr int kIdResWidth = 1059;
inline constexpr int kIdResHeight = 1060;
inline constexpr int kIdResSwap = 1061;
inline constexpr int kIdResPresets = 1062;
inline constexpr int kIdResAspect = 1055;
inline constexpr int kIdResMaxWidth = 1056;
inline constexpr int kIdResMaxHeight = 1057;
inline constexpr int kIdResCalculate = 1058;

inline constexpr int kIdFullScreen = 1002;
inline constexpr int kIdWindowed = 1003;
inline constexpr int kIdWindowed1024 = 1004;
inline constexpr int kIdWindowedCustom = 1007;
inline constexpr int kIdCustomWidth = 1053;
inline constexpr int kIdCustomHeight = 1054;
inline constexpr int kIdDisable3D = 1017;
inline constexpr int kIdForceAspect = 1018;
inline constexpr int kIdDisableAudio = 1006;
inline constexpr int kIdDisableFreq = 1009;
inline constexpr int kIdSpecialDebug = 1012;
inline constexpr int kIdEnableSleep = 1010;
inline constexpr int kIdEnableLogging = 1005;
inline constexpr int kIdFolder = 1011;
inline constexpr int kIdCopyLog = 1033;
inline constexpr int kIdLogUpdates = 1014;

// Registers every developer dialog's template; calling again changes nothing.
void RegisterDevDialogTemplates();
