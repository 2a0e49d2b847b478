/*
 * Runs one modal box: it turns a template into control state, opens a window with an ImGui context
 * of its own and feeds the window's queued messages to the widgets frame by frame. Create comes
 * first, then Init, then RunPass until it returns false, with QueueInput filling the queue in
 * between. A pass applies input, builds and draws a frame, and then delivers the commands that
 * were collected. Commands reach the dialog procedure through SendCommand, whether they come from
 * keys, widgets or messages sent to the window.
 */
#include "platform/win32/WinDialogBox.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinDialogRenderer.h"
#include "platform/win32/WinWindow.h"

namespace {

constexpr const char* kDialogClass = "ZanDialogBox";
// Pixels from the left edge of a check box or radio button to the point ItemCenter gives.
constexpr int kBoxPressOffset = 6;
// The number of passes, following one with a Tab press, that take no input.
constexpr int kTabSettleFrames = 3;

// The widget keys, in the library's order, as our virtual keys.
constexpr int kKeyMap[][2] = {
    {ImGuiKey_Tab, VK_TAB},
    {ImGuiKey_LeftArrow, VK_LEFT},
    {ImGuiKey_RightArrow, VK_RIGHT},
    {ImGuiKey_UpArrow, VK_UP},
    {ImGuiKey_DownArrow, VK_DOWN},
    {ImGuiKey_PageUp, VK_PRIOR},
    {ImGuiKey_PageDown, VK_NEXT},
    {ImGuiKey_Home, VK_HOME},
    {ImGuiKey_End, VK_END},
    {ImGuiKey_Insert, VK_INSERT},
    {ImGuiKey_Delete, VK_DELETE},
    {ImGuiKey_Backspace, VK_BACK},
    {ImGuiKey_Space, VK_SPACE},
    {ImGuiKey_Enter, VK_RETURN},
    {ImGuiKey_Escape, VK_ESCAPE},
    {ImGuiKey_A, 'A'},
    {ImGuiKey_C, 'C'},
    {ImGuiKey_V, 'V'},
    {ImGuiKey_X, 'X'},
    {ImGuiKey_Y, 'Y'},
    {ImGuiKey_Z, 'Z'},
};

// A fixed step keeps key repeat and caret blinking the same on every run.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The kinds a mnemonic can press.
bool IsButtonKind(EDialogItemKind kind) {
  return kind == EDialogItemKind::Button || kind == EDialogItemKind::DefButton ||
         kind == EDialogItemKind::Check || kind == EDialogItemKind::Radio;
}

// The library reads modifiers from flags of their own, so setting KeysDown alone would not make
// Ctrl+C work.
void SetModifier(ImGuiIO& io, int vk, bool down) {
  if (vk == VK_SHIFT) {
    io.KeyShift = down;
  } else if (vk == VK_CONTROL) {
    io.KeyCtrl = down;
  } else if (vk == VK_MENU) {
    io.KeyAlt = down;
  }
}

// Messages sent to a box's window rather than taken from the queue by its loop.
LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWinDialogBox* box = FindRunningDialog(hwnd);
  // The low four bits of a system command's wParam are reserved for the system and are masked off
  // before comparing.
  const bool close =
      message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE);
  if (box != nullptr && (close || message == WM_COMMAND)) {
    box->SendCommand(close ? IDCANCEL : LOWORD(wParam), close ? BN_CLICKED : HIWORD(wParam));
    return 0;
  }
  if (message == WM_PAINT) {
    // RunPass does the drawing, so a paint message only validates the window.
    ValidateRect(hwnd, nullptr);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Registering again is refused harmlessly, and keeps the class after the window table was
// reset by a test.
void RegisterDialogClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DialogClassProc;
  wc.lpszClassName = kDialogClass;
  RegisterClassA(&wc);
}

}  // namespace

// Rounds to the nearest pixel, halves away from zero: 3 units make 4.5 and so 5 pixels.
int DialogUnitsToPixelsX(int units) { return static_cast<int>(std::lround(units * 1.5)); }

int DialogUnitsToPixelsY(int units) { return static_cast<int>(std::lround(units * 1.625)); }

// Each '&' is dropped and the character after it kept; the first marked letter wins. "&Save &&
// E&xit" gives "Save & Exit" and 'S'. An '&' at the very end has nothing to mark and stays in the
// text.
std::string StripMnemonic(const std::string& text, char* mnemonic) {
  std::string plain;
  char marked = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && marked == 0) {
        marked = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
      }
    }
    plain += text[i];
  }
  if (mnemonic != nullptr) {
    *mnemonic = marked;
  }
  return plain;
}

CWinDialogBox::CWinDialogBox(const DialogTemplate& dialogTemplate, DLGPROC proc, LPARAM param)
    : m_Template(dialogTemplate), m_pProc(proc), m_nParam(param) {
  for (const DialogItemTemplate& tpl : m_Template.items) {
    DialogItemState item;
    item.tpl = tpl;
    // An edit starts empty whatever text its template holds; for the other kinds the text is
    // carried over.
    item.text = tpl.kind == EDialogItemKind::Edit ? std::string() : tpl.text;
    item.enabled = (tpl.style & DIS_DISABLED) == 0;
    m_Items.push_back(std::move(item));
  }
}

CWinDialogBox::~CWinDialogBox() {
  if (m_pContext != nullptr) {
    ImGui::SetCurrentContext(m_pContext);
    // The SDL renderer is bound to the window, so it has to go before DestroyWindow.
    m_pRenderer.reset();
    ImGui::DestroyContext(m_pContext);
    // A box opened from another box's procedure gives the outer one its context back.
    ImGui::SetCurrentContext(m_pOuterContext);
  }
  if (m_hWnd != nullptr) {
    DestroyWindow(m_hWnd);
  }
}

bool CWinDialogBox::Create(HWND owner) {
  RegisterDialogClass();
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT rect{0, 0, DialogUnitsToPixelsX(m_Template.cx), DialogUnitsToPixelsY(m_Template.cy)};
  AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // The box is centred in the work area. The preset size is what remains if the backend writes
  // nothing: a box 400 pixels wide then gets x = 312.
  RECT area{0, 0, 1024, 768};
  GetWindowBackend().GetWorkArea(&area);
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  m_hWnd = CreateWindowExA(0, kDialogClass, m_Template.caption.c_str(), kStyle, x, y, width, height,
                           owner, nullptr, nullptr, nullptr);
  if (m_hWnd == nullptr) {
    return false;
  }
  m_pOuterContext = ImGui::GetCurrentContext();
  m_pContext = ImGui::CreateContext();
  // CreateContext does not replace a context that is already current, so the new one is selected
  // by hand; the settings below must land in it.
  ImGui::SetCurrentContext(m_pContext);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  for (const auto& [key, vk] : kKeyMap) {
    // KeysDown is filled by virtual key; the map tells the library where to look there for each of
    // its own keys.
    io.KeyMap[key] = vk;
  }
  ImGui::StyleColorsLight();
  auto renderer = std::make_unique<CWinDialogRenderer>();
  if (renderer->Open(GetNativeWindowOf(m_hWnd)) && renderer->UploadFont()) {
    m_pRenderer = std::move(renderer);
  } else {
    // Without a renderer the font atlas must still be built, because NewFrame requires it. The
    // pixels themselves go unused.
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ShowWindow(m_hWnd, SW_SHOW);
  return true;
}

void CWinDialogBox::Init() {
  if (m_pProc != nullptr) {
    m_pProc(m_hWnd, WM_INITDIALOG, 0, m_nParam);
  }
}

void CWinDialogBox::QueueInput(const MSG& msg) { m_Input.push_back(msg); }

void CWinDialogBox::SendCommand(int id, WORD code) {
  // Once the box has ended, the rest of a frame's commands are dropped. The procedure may end the
  // box or run another one from here, which is why RunPass checks m_bEnded and selects its context
  // again afterwards.
  if (m_pProc != nullptr && !m_bEnded) {
    m_pProc(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<uint32_t>(id), code),
            reinterpret_cast<LPARAM>(ControlHandle(id)));
  }
}

// The first default button in template order, or IDOK when the template has none.
int CWinDialogBox::DefaultButtonId() const {
  for (const DialogItemState& item : m_Items) {
    if (item.tpl.kind == EDialogItemKind::DefButton) {
      return item.tpl.id;
    }
  }
  return IDOK;
}

// Only records the result and raises the mark that stops RunPass; nothing is torn down here, as
// the call may come from inside the dialog procedure. A later call overwrites the result.
void CWinDialogBox::End(INT_PTR result) {
  m_bEnded = true;
  m_nResult = result;
}

DialogItemState* CWinDialogBox::FindItem(int id) {
  for (DialogItemState& item : m_Items) {
    if (item.tpl.id == id) {
      return &item;
    }
  }
  return nullptr;
}

void CWinDialogBox::SetItemText(DialogItemState* item, const char* text) {
  item->text = text != nullptr ? text : "";
  if (m_pContext == nullptr || item->widgetId == 0) {
    return;
  }
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(m_pContext);
  // An edit being typed in works on the library's own copy of the text, which would hide the new
  // one until it is released. The caller's context is put back afterwards, since it may belong to
  // another box.
  if (ImGui::GetActiveID() == item->widgetId) {
    ImGui::ClearActiveID();
  }
  ImGui::SetCurrentContext(previous);
}

// Walks back to the start of the item's run of radio buttons, then forward to its end. A run ends
// at a GroupStart item or at any other kind of control. With A (start), B and C (start), checking
// B clears A and leaves C alone. The item must be an element of m_Items, as its index comes from
// pointer arithmetic.
void CWinDialogBox::CheckRadioInGroup(DialogItemState* item) {
  const auto self = static_cast<size_t>(item - m_Items.data());
  size_t first = self;
  while (first > 0 && (m_Items[first].tpl.style & DIS_GROUPSTART) == 0 &&
         m_Items[first - 1].tpl.kind == EDialogItemKind::Radio) {
    --first;
  }
  for (size_t i = first; i < m_Items.size() && m_Items[i].tpl.kind == EDialogItemKind::Radio; ++i) {
    if (i != first && (m_Items[i].tpl.style & DIS_GROUPSTART) != 0) {
      break;
    }
    m_Items[i].checked = i == self;
  }
}

POINT CWinDialogBox::ItemCenter(int id) const {
  for (const DialogItemState& item : m_Items) {
    if (item.tpl.id != id) {
      continue;
    }
    // Check boxes and radio buttons are only as wide as their text: their box is the sure
    // place to press.
    const bool boxed =
        item.tpl.kind == EDialogItemKind::Check || item.tpl.kind == EDialogItemKind::Radio;
    // With x = 10 and cx = 50 the left edge is at 15: a button is pressed at 15 + 37 = 52, a check
    // box at 15 + 6 = 21.
    const int left = DialogUnitsToPixelsX(item.tpl.x);
    return {boxed ? left + kBoxPressOffset : left + DialogUnitsToPixelsX(item.tpl.cx) / 2,
            DialogUnitsToPixelsY(item.tpl.y) + DialogUnitsToPixelsY(item.tpl.cy) / 2};
  }
  return {-1, -1};
}

HWND CWinDialogBox::ControlHandle(int id) const {
  // Control handles only need to tell controls apart: their index in the box, above any
  // window handle's range.
  for (size_t i = 0; i < m_Items.size(); ++i) {
    if (m_Items[i].tpl.id == id) {
      // The window handle sits above the low 16 bits and the index plus one within them: the first
      // control of window 3 gets 0x30001.
      return reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(m_hWnd) << 16 | (i + 1));
    }
  }
  return nullptr;
}

DialogItemState* CWinDialogBox::FindItemByHandle(HWND control) {
  const auto value = reinterpret_cast<uintptr_t>(control);
  if (value >> 16 != reinterpret_cast<uintptr_t>(m_hWnd)) {
    return nullptr;
  }
  // A low half of 0 wraps round to a huge index and fails the bounds check below.
  const size_t index = (value & 0xFFFF) - 1;
  return index < m_Items.size() ? &m_Items[index] : nullptr;
}

bool CWinDialogBox::PressMnemonic(int vk) {
  for (DialogItemState& item : m_Items) {
    char mnemonic = 0;
    StripMnemonic(item.tpl.text, &mnemonic);
    // StripMnemonic gives the letter in upper case, which equals the virtual key of that letter. A
    // disabled match is passed over, so a later control with the same letter can take it.
    if (mnemonic == 0 || mnemonic != vk || !item.enabled || !IsButtonKind(item.tpl.kind)) {
      continue;
    }
    // The state changes before the command goes out, so the procedure already reads the new check.
    if (item.tpl.kind == EDialogItemKind::Check) {
      item.checked = !item.checked;
    } else if (item.tpl.kind == EDialogItemKind::Radio) {
      CheckRadioInGroup(&item);
    }
    SendCommand(item.tpl.id, BN_CLICKED);
    return true;
  }
  return false;
}

// Enter, Escape and Alt+letter belong to the box unless a drop-down is open; true when taken.
bool CWinDialogBox::ApplyKey(int vk, bool down, bool system) {
  if (!down || ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId)) {
    return false;
  }
  if (vk == VK_RETURN && !system) {
    SendCommand(DefaultButtonId(), BN_CLICKED);
    return true;
  }
  if (vk == VK_ESCAPE) {
    SendCommand(IDCANCEL, BN_CLICKED);
    return true;
  }
  // Letters without Alt are left to the widgets, and so is an Alt+letter that no control claims.
  return system && vk >= 'A' && vk <= 'Z' && PressMnemonic(vk);
}

// Applies one message to the widget input or defers it. A deferred message stays at the head of
// the queue and ends this pass's input, so the order of messages is kept.
CWinDialogBox::EApplied CWinDialogBox::ApplyInput(const MSG& msg) {
  ImGuiIO& io = ImGui::GetIO();
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool keyUp = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
  if (keyDown || keyUp) {
    // The mask keeps the index within the 512 entries of m_bKeyChanged.
    const int vk = static_cast<int>(msg.wParam & 0x1FF);
    if (m_bKeyChanged[vk]) {
      return EApplied::Deferred;
    }
    const bool system = msg.message == WM_SYSKEYDOWN;
    if ((vk == VK_RETURN || vk == VK_ESCAPE || system) && keyDown) {
      // These keys can send a command at once, ahead of the frame. Earlier changes need a frame of
      // their own first; otherwise a click on a check box followed by Enter would send the command
      // before the box had toggled.
      bool any = m_bMouseChanged || m_bMouseMoved;
      for (bool changed : m_bKeyChanged) {
        any = any || changed;
      }
      if (any) {
        return EApplied::Deferred;
      }
      if (ApplyKey(vk, true, system)) {
        return EApplied::Applied;
      }
    }
    m_bKeyChanged[vk] = true;
    // Moving the keyboard to another field takes the widgets a few frames; what is typed
    // meanwhile waits for the field to be ready.
    m_nSettleFrames = vk == VK_TAB && keyDown ? kTabSettleFrames : m_nSettleFrames;
    io.KeysDown[vk] = keyDown;
    SetModifier(io, vk, keyDown);
    return EApplied::Applied;
  }
  // The casts to int16_t keep the sign: a pointer just left of the client area has 0xFFFF in the
  // low word and must become -1, not 65535.
  const float x =
      static_cast<float>(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(msg.lParam))));
  const float y =
      static_cast<float>(static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(msg.lParam))));
  switch (msg.message) {
    case WM_CHAR:
      // Control characters are left out; Tab, Enter and Backspace reach the widgets as keys.
      if (msg.wParam >= 32) {
        io.AddInputCharacter(static_cast<unsigned>(msg.wParam));
      }
      break;
    case WM_MOUSEMOVE:
      // Moving now would carry the pointer away from a press or release the widgets have not seen
      // yet.
      if (m_bMouseChanged) {
        return EApplied::Deferred;
      }
      m_bMouseMoved = m_bMouseMoved || io.MousePos.x != x || io.MousePos.y != y;
      io.MousePos = ImVec2(x, y);
      break;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as this message instead of a plain press, so it
    // has to count as one.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      // The widgets see the pointer arrive before it presses, as a hand would move it.
      if (m_bMouseChanged || m_bMouseMoved) {
        return EApplied::Deferred;
      }
      m_bMouseChanged = true;
      io.MousePos = ImVec2(x, y);
      io.MouseDown[0] = msg.message != WM_LBUTTONUP;
      break;
    default:
      break;
  }
  return EApplied::Applied;
}

bool CWinDialogBox::RunPass() {
  ImGui::SetCurrentContext(m_pContext);
  ImGuiIO& io = ImGui::GetIO();
  // The change marks cover a single frame, so a deferred message gets its chance in this pass.
  std::fill(std::begin(m_bKeyChanged), std::end(m_bKeyChanged), false);
  m_bMouseChanged = false;
  m_bMouseMoved = false;
  const bool settling = m_nSettleFrames > 0;
  m_nSettleFrames -= settling ? 1 : 0;
  // Applying a key may end the box, hence the check before each message. The index moves on only
  // after a message was applied.
  while (!settling && !m_bEnded && m_nNextInput < m_Input.size() &&
         ApplyInput(m_Input[m_nNextInput]) == EApplied::Applied) {
    ++m_nNextInput;
  }
  if (m_nNextInput == m_Input.size()) {
    m_Input.clear();
    m_nNextInput = 0;
  }
  if (m_bEnded) {
    return false;
  }
  // The commands the input sent may have run another box with a context of its own.
  ImGui::SetCurrentContext(m_pContext);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  io.DisplaySize = ImVec2(static_cast<float>(client.right), static_cast<float>(client.bottom));
  io.DeltaTime = kFrameSeconds;
  ImGui::NewFrame();
  BuildFrame();
  ImGui::Render();
  if (m_pRenderer != nullptr) {
    m_pRenderer->Draw(*ImGui::GetDrawData());
  }
  // Commands wait until the frame is finished: the procedure may open another box, whose frames
  // would otherwise start in the middle of this one.
  Deliver();
  return !m_bEnded;
}

void CWinDialogBox::Deliver() {
  std::vector<std::pair<int, WORD>> commands;
  // The list is taken over first, so nothing the procedure does can change the one being walked.
  commands.swap(m_Commands);
  for (const auto& [id, code] : commands) {
    SendCommand(id, code);
  }
}
