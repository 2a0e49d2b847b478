#include "shell/devdialogs/DevDialogTemplates.h"

#include "platform/win32/WinDialog.h"

namespace {

using K = EDialogItemKind;

// The boxes' common style: a modal frame with caption and close box, centred, own font.
constexpr DWORD kBoxStyle = 0x80C808C0;
constexpr DWORD kNumber = DIS_NUMBER;

DialogTemplate GotoLevel() {
  return {kGotoLevelDialog,
          "Goto Level",
          150,
          81,
          kBoxStyle,
          {
              {-1, K::Static, "Level Number:", 7, 20, 60, 10, DIS_RIGHT},
              {kIdGotoLevel, K::Edit, "", 72, 18, 60, 13, kNumber},
              {IDOK, K::DefButton, "OK", 18, 55, 50, 15, 0},
              {IDCANCEL, K::Button, "Cancel", 82, 55, 50, 15, 0},
          }};
}

DialogTemplate ShipLook() {
  return {kShipLookDialog,
          "Ship Look Properties",
          108,
          230,
          kBoxStyle,
          {
              {-1, K::Static, "Name:", 7, 10, 30, 10, DIS_RIGHT},
              {kIdLookName, K::Edit, "", 40, 8, 60, 13, DIS_READONLY},
              {-1, K::Static, "Red:", 7, 27, 30, 10, DIS_RIGHT},
              {kIdLookRed, K::Edit, "", 40, 25, 60, 13, kNumber},
              {-1, K::Static, "Green:", 7, 44, 30, 10, DIS_RIGHT},
              {kIdLookGreen, K::Edit, "", 40, 42, 60, 13, kNumber},
              {-1, K::Static, "Blue:", 7, 61, 30, 10, DIS_RIGHT},
              {kIdLookBlue, K::Edit, "", 40, 59, 60, 13, kNumber},
              {-1, K::Static, "Decal:", 7, 78, 30, 10, DIS_RIGHT},
              {kIdLookDecal, K::Edit, "", 40, 76, 60, 13, kNumber},
              {-1, K::Static, "Tech:", 7, 95, 30, 10, DIS_RIGHT},
              {kIdLookTech, K::Edit, "", 40, 93, 60, 13, kNumber},
              {-1, K::Static, "LumAdj:", 7, 112, 30, 10, DIS_RIGHT},
              {kIdLookLumAdj, K::Edit, "", 40, 110, 60, 13, kNumber | DIS_SIGNED},
              {-1, K::Static, "Gamma:", 7, 129, 30, 10, DIS_RIGHT},
              {kIdLookGamma, K::Edit, "", 40, 127, 60, 13, kNumber},
              {1032, K::Static, "Blend:", 7, 146, 30, 10, DIS_RIGHT},
              {kIdLookBlend, K::DropList, "", 40, 144, 60, 14, 0},
              {kIdLookApply, K::DefButton, "Apply", 7, 168, 45, 15, 0},
              {kIdLookCopy, K::Button, "Copy", 56, 168, 45, 15, 0},
              {IDOK, K::Button, "OK", 7, 192, 45, 15, 0},
              {IDCANCEL, K::Button, "Cancel", 56, 192, 45, 15, 0},
          }};
}

DialogTemplate Resolution() {
  return {kResolutionDialog,
          "Set Resolution",
          235,
          255,
          kBoxStyle,
          {
              {-1, K::Group, "Current Info", 7, 5, 221, 34, 0},
              {kIdResInfo, K::Static, "Width  = 1024, Height = 768", 14, 19, 208, 12, 0},
              {-1, K::Group, "Specific Output Resolution", 7, 44, 221, 62, 0},
              {-1, K::Static, "Output Display Width:", 14, 58, 100, 10, 0},
              {kIdResWidth, K::Edit, "", 150, 56, 70, 13, kNumber},
              {-1, K::Static, "Output Display Height:", 14, 73, 100, 10, 0},
              {kIdResHeight, K::Edit, "", 150, 71, 70, 13, kNumber},
              {kIdResSwap, K::Button, "Swap Width and Height", 14, 88, 120, 14, 0},
              {-1, K::Group, "Presets", 7, 111, 221, 32, 0},
              {kIdResPresets, K::DropList, "", 14, 124, 208, 14, 0},
              {-1, K::Group, "Apsect Ratio", 7, 148, 221, 78, 0},
              {kIdResAspect, K::Edit, "", 14, 162, 60, 13, 0},
              {-1, K::Static, "Example: 5:2 or 1.43", 80, 164, 140, 10, 0},
              {-1, K::Static, "Max width:", 14, 180, 60, 10, 0},
              {kIdResMaxWidth, K::Edit, "", 80, 178, 60, 13, kNumber},
              {-1, K::Static, "Max height:", 14, 195, 60, 10, 0},
              {kIdResMaxHeight, K::Edit, "", 80, 193, 60, 13, kNumber},
              {kIdResCalculate, K::Button, "Calculate", 150, 193, 70, 14, 0},
              {IDOK, K::DefButton, "OK", 60, 233, 50, 15, 0},
              {IDCANCEL, K::Button, "Cancel", 125, 233, 50, 15, 0},
          }};
}

DialogTemplate StartupOptionsBox() {
  return {
      kStartupOptionsDialog,
      "Quorvane Dastrel - Advanced Options",
      250,
      265,
      kBoxStyle,
      {
          {-1, K::Group, "Display Options", 7, 5, 236, 106, 0},
          {kIdFullScreen, K::Radio, "Full Screen", 15, 18, 200, 10, DIS_GROUPSTART},
          {kIdWindowed, K::Radio, "Windowed mode", 15, 30, 200, 10, 0},
          {kIdWindowed1024, K::Radio, "Windowed mode using size of 1024x768", 15, 42, 220, 10, 0},
          {kIdWindowedCustom, K::Radio, "Windowed mode using custom size:", 15, 54, 162, 10, 0},
          {kIdCustomWidth, K::Edit, "", 180, 53, 28, 13, kNumber},
          {-1, K::Static, "x", 210, 55, 5, 10, 0},
          {kIdCustomHeight, K::Edit, "", 216, 53, 28, 13, kNumber},
          {kIdDisable3D, K::Check, "Disable all 3D effects", 15, 72, 200, 10, 0},
          {kIdForceAspect, K::Check, "Force 4:3 aspect ratio", 15, 84, 200, 10, 0},
          {-1, K::Group, "Audio Options", 7, 114, 236, 42, 0},
          {kIdDisableAudio, K::Check, "Disable all audio", 15, 127, 200, 10, 0},
          {kIdDisableFreq, K::Check, "Disable frequency control", 15, 139, 200, 10, 0},
          {-1, K::Group, "Internal Options", 7, 159, 236, 78, 0},
          {kIdSpecialDebug, K::Check, "Enable step-by-step startup progress messages", 15, 172, 224,
           10, 0},
          {kIdEnableSleep, K::Check, "Enable Sleep instead of Snooze", 15, 184, 224, 10, 0},
          {kIdEnableLogging, K::Check, "Enable logging", 15, 198, 100, 10, 0},
          {kIdFolder, K::Button, "Folder...", 128, 196, 52, 14, 0},
          {kIdCopyLog, K::Button, "Copy", 186, 196, 50, 14, 0},
          {kIdLogUpdates, K::Check, "Log cycle details (game will run slower)", 15, 218, 224, 10,
           0},
          {IDOK, K::DefButton, "&Play Game", 62, 243, 60, 16, 0},
          {IDCANCEL, K::Button, "Cancel", 130, 243, 60, 16, 0},
      }};
}

}  // namespace

void RegisterDevDialogTemplates() {
  RegisterDialogTemplate(GotoLevel());
  RegisterDialogTemplate(ShipLook());
  RegisterDialogTemplate(Resolution());
  RegisterDialogTemplate(StartupOptionsBox());
}
