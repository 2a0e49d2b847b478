#include "shell/devdialogs/ResolutionDialog.h"

#include <cstdio>
#include <utility>

#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinQueue.h"
#include "presentation/layout/LayoutMgr.h"
#include "shell/devdialogs/DevDialogTemplates.h"
#include "shell/devdialogs/DevFieldReaders.h"
#include "shell/common/GameCommands.h"
#include "shell/kel/KelRoot.h"
#include "shell/common/ShellLog.h"

namespace {

constexpr ResolutionPreset kPresets[] = {
    {"Zandrex Normal - 4:3 - 1024x768", 1024, 768},
    // The wide preset's name says 1280, but its width has always been 1200.
    {"Zandrex Wide - 16:10 - 1280x800", 1200, 800},
    {"Zandrex Placemat - ~9:5 - 1424x800", 1424, 800},
    {"iPhone Original - 3:2 - 480x320", 480, 320},
    {"iPhone Retina - 3:2 - 960x640", 960, 640},
    {"iPhone 5 - 16:9 - 1136x640", 1136, 640},
    {"iPad 1&2 - 4:3 - 1024x768", 1024, 768},
    {"iPad 3 - 4:3 - 2048x1536", 2048, 1536},
    {"Kindle Fire / PC WSVGA - ~17:10 - 1024 x 600", 1024, 600},
    {"Kindle Fire with Bottom Bar - ~16:9 - 1024x580", 1024, 580},
    {"Kindle Fire HD 7 Inch / Android WXGA - 16:10 - 1280x800", 1280, 800},
    {"PC VGA - 4:3 - 640x480", 640, 480},
    {"PC SXGA - 5:4 - 1280x1024", 1280, 1024},
    {"PC HD 1080 - 16:9 - 1920x1080", 1920, 1080},
    {"PC WUXGA - 16:10 - 1920x1200", 1920, 1200},
    {"PC Laptop - ~16:9 - 1360x768", 1360, 768},
    {"PC QWXGA - 16:9 - 2048x1152", 2048, 1152},
    {"PC WSXGA+ - 16:10 - 1680x1050", 1680, 1050},
    {"PC SVGA - 4:3 - 800x600 ", 800, 600},
    {"OC XGA+ - 4:3 - 1152x864", 1152, 864},
    {"PC WQHD - 16:9 - 2560x1440", 2560, 1440},
    {"PC WQXGA - 16:9 - 2560x1600", 2560, 1600},
    {"PC UXGA - 4:3 - 1600x1200", 1600, 1200},
    {"PC UVGA - 4:3 - 1280x960", 1280, 960},
    {"Laptop HD Low - ~16:9 - 1366x768", 1366, 768},
    {"Laptop WXGA+ - 16:10 - 1440x900", 1440, 900},
    {"Laptop WXGA - 5:3 - 1280x768", 1280, 768},
    {"Laptop WXGA 720 - ~5:4 - 1280x720", 1280, 720},
    {"Common Android Tablets - 16:10 - 1280x800", 1280, 800},
    {"Common Android Tablets without Bar - 16:9 - 1280x752", 1280, 752},
    {"Common Android Phones - 5:3 - 800x480", 800, 480},
    {"Android AVGA - ~3:5 - 720x1280", 720, 1280},
    {"Android EHD - 5:3 - 2560x1536", 2560, 1536},
    {"Android EHD - 5:3 - 2560x1600", 2560, 1600},
    {"Android ED - 5:3 - 1920x1152", 1920, 1152},
    {"Android HD - 4:3 - 1536x1152", 1536, 1152},
    {"Android FWVGA - ~5:3 - 854x480", 854, 480},
    {"Android QHD - 16:9 - 960x540", 960, 540},
    {"Android - ~5:4 - 1280x720", 1280, 720},
    {"Golden Ratio - 1 + sqrt(5:2) - 1573x972", 1573, 972},
    {"Perfect Square - 1:1 - 1024x1024", 1024, 1024},
    {"Prime Test Square - 1:1 - 911x911", 911, 911},
};

constexpr int32_t kMinSide = 128;
constexpr int32_t kMaxSide = 4096;
constexpr int kMaxAspectText = 62;

// The two output sides OK read, for the caller once the box is gone.
struct ResolutionChoice {
  int32_t width = 0;
  int32_t height = 0;
};

ResolutionChoice* g_pChoice = nullptr;

int32_t ReadSide(HWND dialog, int id) {
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(dialog, id, &ok, FALSE);
  return ok != FALSE && value <= 0x7FFFFFFF ? static_cast<int32_t>(value) : 0;
}

void SetSides(HWND dialog, int32_t width, int32_t height) {
  SetDlgItemInt(dialog, kIdResWidth, static_cast<UINT>(width), FALSE);
  SetDlgItemInt(dialog, kIdResHeight, static_cast<UINT>(height), FALSE);
}

void FillPresets(HWND dialog) {
  for (const ResolutionPreset& preset : kPresets) {
    const LRESULT index = SendDlgItemMessageA(dialog, kIdResPresets, CB_ADDSTRING, 0,
                                              reinterpret_cast<LPARAM>(preset.text));
    const auto data = static_cast<LPARAM>(static_cast<uint32_t>(preset.height) << 16 |
                                          static_cast<uint32_t>(preset.width));
    SendDlgItemMessageA(dialog, kIdResPresets, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
  }
  SendDlgItemMessageA(dialog, kIdResPresets, CB_SETCURSEL, 0, 0);
}

void ShowCurrent(HWND dialog) {
  const CZanDisplayRenderViewFrame* frame = KelViewFrame();
  char info[160];
  if (frame == nullptr || !FormatResolutionInfo(info, sizeof info)) {
    return;
  }
  SetDlgItemTextA(dialog, kIdResInfo, info);
  SetSides(dialog, frame->GetOutputWidth(), frame->GetOutputHeight());
}

void PickPreset(HWND dialog) {
  const LRESULT index = SendDlgItemMessageA(dialog, kIdResPresets, CB_GETCURSEL, 0, 0);
  const LRESULT data =
      SendDlgItemMessageA(dialog, kIdResPresets, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  if (index != CB_ERR && data != CB_ERR) {
    SetSides(dialog, static_cast<int32_t>(data & 0xFFFF), static_cast<int32_t>(data >> 16));
  }
}

void Calculate(HWND dialog) {
  char text[kMaxAspectText] = {};
  GetDlgItemTextA(dialog, kIdResAspect, text, sizeof text);
  int32_t width = 0;
  int32_t height = 0;
  CalculateAspectSize(text, ReadSide(dialog, kIdResMaxWidth), ReadSide(dialog, kIdResMaxHeight),
                      &width, &height);
  SetSides(dialog, width, height);
}

void OnCommand(HWND dialog, int id, WORD code) {
  if (id == kIdResPresets && code == CBN_SELCHANGE) {
    PickPreset(dialog);
  } else if (code != BN_CLICKED) {
    return;
  } else if (id == kIdResSwap) {
    SetSides(dialog, ReadSide(dialog, kIdResHeight), ReadSide(dialog, kIdResWidth));
  } else if (id == kIdResCalculate) {
    Calculate(dialog);
  } else if (id == IDOK) {
    g_pChoice->width = ReadSide(dialog, kIdResWidth);
    g_pChoice->height = ReadSide(dialog, kIdResHeight);
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
}

INT_PTR ResolutionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    FillPresets(dialog);
    ShowCurrent(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND && g_pChoice != nullptr) {
    OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

std::span<const ResolutionPreset> GetResolutionPresets() { return kPresets; }

bool FormatResolutionInfo(char* out, size_t size) {
  const CZanDisplayRenderViewFrame* frame = KelViewFrame();
  if (frame == nullptr) {
    return false;
  }
  std::snprintf(out, size, "Display=%ix%i, Game=%ix%i, Layout %s Wide", frame->GetOutputWidth(),
                frame->GetOutputHeight(), frame->GetWorkWidth(), frame->GetWorkHeight(),
                g_LayoutMgr.IsWideLayout() ? "is" : "is not");
  return true;
}

bool ShowResolutionDialog() {
  RegisterDevDialogTemplates();
  ResolutionChoice choice;
  g_pChoice = &choice;
  const INT_PTR result = DialogBoxParamA(g_hInstance, kResolutionDialog, g_hWnd, ResolutionProc, 0);
  g_pChoice = nullptr;
  if (result != IDOK) {
    return false;
  }
  if (choice.width <= 0 || choice.height <= 0) {
    return true;
  }
  if (choice.width < kMinSide || choice.width > kMaxSide || choice.height < kMinSide ||
      choice.height > kMaxSide) {
    LogPrintf("Output size %ix%i refused: each side must be 128 to 4096.\n", choice.width,
              choice.height);
    MessageBeep(0);
    return false;
  }
  const auto size = static_cast<LPARAM>(static_cast<uint32_t>(choice.height) << 16 |
                                        static_cast<uint32_t>(choice.width));
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdResizeWindow), size);
  return true;
}
