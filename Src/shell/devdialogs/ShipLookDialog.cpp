#include "shell/devdialogs/ShipLookDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "shell/devdialogs/DevDialogTemplates.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/util/ShellLinks.h"

namespace {

constexpr const char* kBlendNames[] = {"Multiply", "Color", "Hue", "Saturation", "Luminosity"};
constexpr int kDefaultOffset = 100;

struct LookFields {
  int red = 0;
  int green = 0;
  int blue = 0;
  int tech = 0;
  int decal = 0;
  int lumAdj = 0;
  int gamma = 0;
  int blend = 0;
};

// The docked ship whose look the box edits; null without one or when its type is unknown.
CShipInst* EditedShip() {
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  return ship != nullptr && g_ShipMgr.FindShip(ship->m_szTypeName) != nullptr ? ship : nullptr;
}

int ReadInt(HWND dialog, int id) {
  BOOL ok = FALSE;
  const auto value = static_cast<int32_t>(GetDlgItemInt(dialog, id, &ok, TRUE));
  return ok != FALSE ? value : 0;
}

int ReadClamped(HWND dialog, int id, int low, int high) {
  const int value = std::clamp(ReadInt(dialog, id), low, high);
  SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
  return value;
}

// The fields with their limits, written back so the box shows what is used.
LookFields ReadFields(HWND dialog, const CShipLook& look) {
  LookFields f;
  f.red = ReadClamped(dialog, kIdLookRed, 0, 255);
  f.green = ReadClamped(dialog, kIdLookGreen, 0, 255);
  f.blue = ReadClamped(dialog, kIdLookBlue, 0, 255);
  f.tech = ReadInt(dialog, kIdLookTech);
  f.decal = ReadInt(dialog, kIdLookDecal);
  f.lumAdj = ReadClamped(dialog, kIdLookLumAdj, -1000, 1000);
  const int gamma = ReadInt(dialog, kIdLookGamma);
  f.gamma = gamma == 0 ? 0 : ReadClamped(dialog, kIdLookGamma, 100, 5000);
  const LRESULT index = SendDlgItemMessageA(dialog, kIdLookBlend, CB_GETCURSEL, 0, 0);
  const LRESULT data =
      SendDlgItemMessageA(dialog, kIdLookBlend, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  f.blend = index != CB_ERR && data != CB_ERR ? static_cast<int>(data) : look.m_nBlend;
  return f;
}

void ShowLook(HWND dialog, const CShipLook& look) {
  SetDlgItemTextA(dialog, kIdLookName, look.m_szName);
  SetDlgItemInt(dialog, kIdLookRed, look.Red(), FALSE);
  SetDlgItemInt(dialog, kIdLookGreen, look.Green(), FALSE);
  SetDlgItemInt(dialog, kIdLookBlue, look.Blue(), FALSE);
  SetDlgItemInt(dialog, kIdLookDecal, static_cast<UINT>(look.m_nDecal), TRUE);
  SetDlgItemInt(dialog, kIdLookTech, static_cast<UINT>(look.m_nTech), TRUE);
  SetDlgItemInt(dialog, kIdLookLumAdj, static_cast<UINT>(look.m_nLumAdj), TRUE);
  SetDlgItemInt(dialog, kIdLookGamma, static_cast<UINT>(look.m_nGamma), TRUE);
  for (int i = 0; i < static_cast<int>(std::size(kBlendNames)); ++i) {
    SendDlgItemMessageA(dialog, kIdLookBlend, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(kBlendNames[i]));
    SendDlgItemMessageA(dialog, kIdLookBlend, CB_SETITEMDATA, static_cast<WPARAM>(i), i);
    if (i == look.m_nBlend) {
      SendDlgItemMessageA(dialog, kIdLookBlend, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
  }
}

void PlaceBox(HWND dialog) {
  RECT game{};
  GetWindowRect(g_hWnd, &game);
  const char* ini = g_sIniFile.c_str();
  const auto x = static_cast<int>(
      GetPrivateProfileIntA("ShipDev", "ShipLookDlgX", game.right - kDefaultOffset, ini));
  const auto y = static_cast<int>(
      GetPrivateProfileIntA("ShipDev", "ShipLookDlgY", game.top + kDefaultOffset, ini));
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void SavePlace(HWND dialog) {
  RECT box{};
  GetWindowRect(dialog, &box);
  WritePrivateProfileBatchA({{"ShipDev", "ShipLookDlgX", std::to_string(box.left)},
                             {"ShipDev", "ShipLookDlgY", std::to_string(box.top)}},
                            g_sIniFile.c_str());
}

bool SetLook(HWND dialog, CShipInst* ship) {
  CShipLook& look = ship->m_Look;
  const LookFields f = ReadFields(dialog, look);
  const std::string name = look.m_szName;
  look.Set(f.tech, name.c_str(), CShipLook::PackColour(f.red, f.green, f.blue), f.decal, f.lumAdj,
           f.gamma, f.blend);
  return ship->LoadLookImages();
}

void CopyLook(HWND dialog, const CShipLook& look) {
  const LookFields f = ReadFields(dialog, look);
  char text[512];
  std::snprintf(text, sizeof text,
                "[ShipLook]\r\nName = \r\nColor = %i %i %i\r\nTech = %i\r\nDecal = %i\r\n"
                "LumAdj = %i\r\nGamma = %i\r\nBlend = %i\r\n",
                f.red, f.green, f.blue, f.tech, f.decal, f.lumAdj, f.gamma, f.blend);
  WriteClipboardText(text);
}

void OnCommand(HWND dialog, int id, CShipInst* ship) {
  switch (id) {
    case kIdLookApply:
      SetLook(dialog, ship);
      ship->Render();
      SendMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdRedraw), 0);
      break;
    case kIdLookCopy:
      CopyLook(dialog, ship->m_Look);
      break;
    case IDOK:
      SavePlace(dialog);
      SetLook(dialog, ship);
      // The ship composes its picture again with the new look when next drawn.
      ship->m_bCompositeDirty = true;
      EndDialog(dialog, IDOK);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
    default:
      break;
  }
}

INT_PTR ShipLookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  CShipInst* ship = EditedShip();
  if (ship == nullptr) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (message == WM_INITDIALOG) {
    ShowLook(dialog, ship->m_Look);
    PlaceBox(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnCommand(dialog, LOWORD(wParam), ship);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool ShowShipLookDialog() {
  RegisterDevDialogTemplates();
  const bool ok = DialogBoxParamA(g_hInstance, kShipLookDialog, g_hWnd, ShipLookProc, 0) == IDOK;
  if (ok) {
    PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdRedraw), 0);
  }
  return ok;
}
