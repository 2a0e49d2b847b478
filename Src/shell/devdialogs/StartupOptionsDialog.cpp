/*
 * Runs a modal Win32 dialog that edits the start-up options before the game begins. The caller's
 * stack holds the state: options are loaded and normalized, handed to the dialog procedure through
 * the init parameter, shown in the controls, and read back only when OK is pressed. A file-wide
 * pointer links the procedure to that state while the box is open, so one box at a time can run.
 */
#include "shell/devdialogs/StartupOptionsDialog.h"

#include <algorithm>

#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/WinDialog.h"
#include "shell/devdialogs/DevDialogTemplates.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/settings/GameSettings.h"
#include "shell/util/ShellLinks.h"
#include "shell/common/ShellLog.h"

namespace {

struct StartupDialogState {
  std::string iniFile;
  StartupOptions options;
};

// The state of the box that is open; the procedure has no other way to reach it.
StartupDialogState* g_pOpenState = nullptr;

struct CheckBinding {
  int id;
  bool StartupOptions::*member;
};

constexpr CheckBinding kChecks[] = {
    {kIdDisable3D, &StartupOptions::Disable3D},
    {kIdForceAspect, &StartupOptions::ForceAspectRation4By3},
    {kIdDisableAudio, &StartupOptions::DisableAllAudio},
    {kIdDisableFreq, &StartupOptions::DisableFreqControl},
    {kIdSpecialDebug, &StartupOptions::EnableSpecialDebug},
    {kIdEnableLogging, &StartupOptions::EnableLogging},
    {kIdLogUpdates, &StartupOptions::LogUpdates},
    {kIdEnableSleep, &StartupOptions::EnableSleep},
};

// Turns the three flags into one radio button, testing them in the same order as
// NormalizeStartupOptions. The plain window has no flag of its own: it is what remains when all
// three are false.
int CheckedRadio(const StartupOptions& o) {
  if (o.FullScreen) {
    return kIdFullScreen;
  }
  if (o.Windowed1024x768) {
    return kIdWindowed1024;
  }
  return o.WindowedCustom ? kIdWindowedCustom : kIdWindowed;
}

void ShowOptions(HWND dialog, const StartupOptions& o) {
  // CheckRadioButton clears every id between the two bounds, so the four radio ids must lie within
  // that range and no other control's id may.
  CheckRadioButton(dialog, kIdFullScreen, kIdWindowedCustom, CheckedRadio(o));
  SetDlgItemInt(dialog, kIdCustomWidth, static_cast<UINT>(o.WindowedCustomWidth), FALSE);
  SetDlgItemInt(dialog, kIdCustomHeight, static_cast<UINT>(o.WindowedCustomHeight), FALSE);
  for (const CheckBinding& check : kChecks) {
    CheckDlgButton(dialog, check.id, o.*check.member ? BST_CHECKED : BST_UNCHECKED);
  }
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A size field that does not read as a number keeps the size it showed.
int ReadSize(HWND dialog, int id, int shown) {
  // The field is read as unsigned, so an empty field, letters or "-5" all fail and give back the
  // shown size. The cap keeps the cast from turning negative: 3000000000 becomes 2147483647, which
  // normalizing then cuts to 4096 for a custom window; as a negative number it would have ended up
  // as 128.
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(dialog, id, &ok, FALSE);
  return ok != FALSE ? static_cast<int>(std::min<UINT>(value, 0x7FFFFFFF)) : shown;
}

void ReadOptions(HWND dialog, StartupOptions* o) {
  const bool windowed = Checked(dialog, kIdWindowed);
  o->Windowed1024x768 = Checked(dialog, kIdWindowed1024);
  o->WindowedCustom = Checked(dialog, kIdWindowedCustom);
  // Full screen is worked out from the other three radios, so it is also the answer when no radio
  // is checked.
  o->FullScreen = !windowed && !o->Windowed1024x768 && !o->WindowedCustom;
  o->WindowedCustomWidth = ReadSize(dialog, kIdCustomWidth, o->WindowedCustomWidth);
  o->WindowedCustomHeight = ReadSize(dialog, kIdCustomHeight, o->WindowedCustomHeight);
  for (const CheckBinding& check : kChecks) {
    o->*check.member = Checked(dialog, check.id);
  }
  o->EnableLogging = o->EnableLogging || o->LogUpdates;
}

void CopyLogToClipboard(HWND dialog) {
  const std::string path = LogFilePath();
  if (CopyFileToClipboard(path.c_str())) {
    MessageBoxA(dialog,
                "The contents of the log file have been copied to the clipboard so you can paste "
                "them into an email if necessary.",
                "Log File Copied", MB_OK);
  } else {
    MessageBoxA(dialog,
                "The contents of the log file were unable to be copied. This is usually because "
                "the log file does not exist.",
                "Copy Error", MB_OK | MB_ICONERROR);
  }
}

void OnCommand(HWND dialog, int id, StartupDialogState* state) {
  switch (id) {
    // These two cases keep one rule visible in the box: logging of updates implies logging.
    // Checking the first also checks the second, and unchecking the second also unchecks the
    // first. CheckDlgButton sends no click notification, so the cases do not set each other off.
    case kIdLogUpdates:
      if (Checked(dialog, kIdLogUpdates)) {
        CheckDlgButton(dialog, kIdEnableLogging, BST_CHECKED);
      }
      break;
    case kIdEnableLogging:
      if (!Checked(dialog, kIdEnableLogging)) {
        CheckDlgButton(dialog, kIdLogUpdates, BST_UNCHECKED);
      }
      break;
    case kIdFolder:
      OpenUrl(g_sUserDataPath.c_str());
      break;
    case kIdCopyLog:
      CopyLogToClipboard(dialog);
      break;
    case IDOK:
      ReadOptions(dialog, &state->options);
      // The global is only raised here. Leaving the box unchecked does not lower a flag that was
      // already set for this run.
      if (state->options.EnableSpecialDebug) {
        g_bSpecialDebug = true;
      }
      SaveStartupOptions(state->iniFile, &state->options);
      EndDialog(dialog, IDOK);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
    default:
      break;
  }
}

INT_PTR StartupOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The pointer passed to DialogBoxParamA arrives with this message only, so it is kept for the
    // commands that follow.
    g_pOpenState = reinterpret_cast<StartupDialogState*>(lParam);
    ShowOptions(dialog, g_pOpenState->options);
    return TRUE;
  }
  // Some messages arrive before WM_INITDIALOG, hence the null test. BN_CLICKED is 0, which also
  // lets Enter and Escape through as IDOK and IDCANCEL, while change notices from the size fields
  // are left to the system.
  if (message == WM_COMMAND && g_pOpenState != nullptr && HIWORD(wParam) == BN_CLICKED) {
    OnCommand(dialog, LOWORD(wParam), g_pOpenState);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int ShowStartupOptionsDialogFor(const std::string& iniFile) {
  RegisterDevDialogTemplates();
  StartupDialogState state;
  state.iniFile = iniFile;
  // Set before loading, because a key missing from the file keeps the value found here.
  state.options.DisableFreqControl = g_Options.bDisableFreqControl;
  LoadStartupOptions(state.iniFile, &state.options);
  NormalizeStartupOptions(&state.options);
  const INT_PTR result = DialogBoxParamA(g_hInstance, kStartupOptionsDialog, nullptr,
                                         StartupOptionsProc, reinterpret_cast<LPARAM>(&state));
  // The state is a local of this function, so the pointer must not outlive the call.
  g_pOpenState = nullptr;
  // DialogBoxParamA gives -1 when the box cannot be created. Answering IDOK then lets the start go
  // on without it.
  if (result < 0) {
    LogPrintf("The advanced options window could not be shown; the game starts as set.\n");
    return IDOK;
  }
  return static_cast<int>(result);
}

int ShowStartupOptionsDialog() { return ShowStartupOptionsDialogFor(g_sIniFile); }
