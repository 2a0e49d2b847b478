/*
 * Shows the player table as a column of buttons whose pictures are built at run time: a clean
 * frame is copied into a set of the profile's own and the name drawn over it. A click copies the
 * profile into g_CurrentUser and rebuilds the column, because the highlight is part of the
 * pictures. A quick second click goes through the same command as OK. NEW and DELETE only set an
 * answer and close; the table itself is not changed here.
 */
#include "shell/users/DialogUserListState.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/text/TextStyle.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinQueue.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/editfield/EditField.h"
#include "shell/users/UserProfiles.h"
#include "presentation/util/ShellImages.h"

namespace {

constexpr int32_t kButtonRowY = 528;
constexpr int32_t kProfileX = 220;
constexpr int32_t kProfileTop = 214;
constexpr int32_t kProfileStep = 55;
constexpr uint32_t kProfileFlags = CZanGuiCtrl::kHoverCapable | CZanGuiCtrl::kPixelHitTest;
constexpr uint32_t kOkBlinkMs = 3000;
constexpr uint32_t kOkBlinkPeriodMs = 333;
constexpr size_t kLongName = 23;

// The frames of a profile button: its own frame, the clean frame it is made from, whether it is
// the resting picture, and whether it is the pressed one (its name sits lower and further right).
struct ButtonFrame {
  int32_t frame;
  int32_t cleanFrame;
  bool resting;
  bool pressed;
};

// Frames 2 and 4 both come from clean frame 4 and differ only in where the name is drawn.
constexpr ButtonFrame kFrames[] = {{1, 1, true, false}, {2, 4, false, true}, {4, 4, false, false}};

// The characters of a UTF-8 name: a long name is judged by what it shows, not by its bytes.
size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

TextStyle NameStyle(const ButtonFrame& f, bool current, size_t nameLength) {
  TextStyle style;
  std::strncpy(style.szFontName, "Primary", sizeof(style.szFontName) - 1);
  int32_t size = f.resting ? 1400 : 1475;
  style.dwColor = f.resting ? 0x191919 : 0x323232;
  style.nOpacity = 128;
  if (current) {
    style.dwColor = 0xFFFFFF;
    size += 75;
    style.nOpacity = 255;
    style.nShadowX = 1;
    style.nShadowY = 1;
  }
  // A name of 23 characters or more is drawn smaller to fit: for the current player's resting
  // frame 1400 + 75 - 250 = 1225.
  style.nSizeY = nameLength >= kLongName ? size - 250 : size;
  style.dwShadowColor = 0;
  style.nShadowOpacity = 200;
  style.nFlags = 2064;
  return style;
}

// The frame of the named set, made at the clean frame's size when the set lacks it.
CImage* FrameOf(const std::string& set, int32_t index, const CImage& like) {
  CImage* image = g_ZanKel.m_pImageMgr->GetImage(set.c_str(), index);
  if (image != nullptr && image->m_nWidth == like.m_nWidth && image->m_nHeight == like.m_nHeight) {
    return image;
  }
  return g_ZanKel.m_pImageMgr->AddEmptyImage(like.m_nWidth, like.m_nHeight, set.c_str(), index, 1);
}

}  // namespace

void CDialogUserListState::OnDescribe(DialogDesc* description) { description->noEnter = true; }

bool CDialogUserListState::OnCreate() {
  m_dwLastClick = 0;
  m_nSelected = 0;
  m_nClicks = 0;
  AddDialogButtonAtXY(85, kButtonRowY, kButtonNew, "DIALOGS_USERLIST_BUTTONS_NEW");
  AddDialogButtonAtXY(222, kButtonRowY, kButtonDelete, "DIALOGS_USERLIST_BUTTONS_DELETE");
  AddDialogButtonAtXY(359, kButtonRowY, kButtonOk, "DIALOGS_USERLIST_BUTTONS_OK");
  for (int32_t i = 0; i < g_Users.Count; ++i) {
    AddProfileButton(i);
  }
  return true;
}

bool CDialogUserListState::AddProfileButton(int32_t index) {
  const UserProfile& profile = g_Users.Users[index];
  // An empty current Guid matches no profile, so without a current player no button is
  // highlighted.
  const bool current = !g_CurrentUser.Guid.empty() && profile.Guid == g_CurrentUser.Guid;
  const char* clean = current ? "DIALOGS_USERLIST_BUTTONS_CLEANSELECTED"
                              : "DIALOGS_USERLIST_BUTTONS_CLEANNORMAL";
  const std::string set = "DIALOGS_USERLIST_BUTTONS_USER" + std::to_string(index);
  for (const ButtonFrame& f : kFrames) {
    CImage* source = g_ZanKel.m_pImageMgr->GetImage(clean, f.cleanFrame);
    CImage* target = source != nullptr ? FrameOf(set, f.frame, *source) : nullptr;
    // Copying the clean frame first wipes the name left by an earlier build of the same set.
    if (target == nullptr || !target->CopyFrom(source)) {
      return false;
    }
    const int32_t dx = f.pressed ? 2 : 0;
    const int32_t dy = f.pressed ? 1 : 0;
    // For a 200 by 50 picture the name's box is 4, 4, 195, 45, and 6, 5, 197, 46 when pressed.
    const RECT rect{4 + dx, 4 + dy, target->m_nWidth - 5 + dx, target->m_nHeight - 5 + dy};
    DrawTextOnImage(NameStyle(f, current, CharacterCount(profile.Name)), profile.Name.c_str(),
                    target, rect);
  }
  // The row follows the table index: index 4 lands at 214 + 4 * 55 = 434, still above the button
  // row at 528.
  return AddButton(kFirstProfileButton + index, kProfileX, kProfileTop + kProfileStep * index,
                   set.c_str(), false, kProfileFlags);
}

void CDialogUserListState::RebuildProfileButtons() {
  // Goes through the whole id range rather than the present count, and repeats per id until none
  // is found, so no old button stays under a new one.
  for (int32_t id = kFirstProfileButton; id < kFirstProfileButton + kProfileButtonIds; ++id) {
    while (CZanGuiCtrl* control = GetGui().FindCtrl(id)) {
      GetGui().RemoveCtrl(control);
    }
  }
  for (int32_t i = 0; i < g_Users.Count; ++i) {
    if (AddProfileButton(i)) {
      CZanGuiCtrl* control = GetGui().FindCtrl(kFirstProfileButton + i);
      PlaceControl(control);
      control->m_dwFlags &= ~CZanGuiCtrl::kHidden;
    }
  }
}

void CDialogUserListState::OnProfileClick(int32_t index) {
  const uint32_t now = timeGetTime();
  // The click count guards the first click, when m_dwLastClick is still 0 and not a real time.
  // After a click at 1000 ms, one at 1349 confirms and one at 1350 selects afresh.
  if (m_nClicks > 0 && !TimeReached(now, m_dwLastClick + kDoubleClickMs + 1)) {
    // Posted, not called, so the dialog handles OK only after this click has been dealt with.
    PostMessageA(g_hWnd, WM_COMMAND, kButtonOk, 0);
    return;
  }
  m_dwLastClick = now;
  m_nSelected = index;
  // Must come before the rebuild, which reads g_CurrentUser to choose the highlighted button.
  MakeCurrentUser(index);
  RebuildProfileButtons();
  // OK blinks after the first selecting click only; later ones just raise the count.
  if (m_nClicks++ == 0) {
    BlinkControl(GetGui().FindCtrl(kButtonOk), kOkBlinkMs, kOkBlinkPeriodMs);
  }
}

bool CDialogUserListState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id == kButtonNew || id == kButtonDelete) {
    if (IsOpen()) {
      // The answer is set before closing, and only while the dialog is open, so a late command
      // cannot replace it.
      SetResult(kResultUserList, id == kButtonNew ? kUserListNew : kUserListDelete);
    }
    CloseWithButton(id);
    return true;
  }
  // Id 37503 gives index 2; ids outside the table, OK among them, go on to the base class.
  const int32_t index = id - kFirstProfileButton;
  if (index >= 0 && index < g_Users.Count) {
    if (IsOpen()) {
      OnProfileClick(index);
    }
    return true;
  }
  return CDialogBaseState::OnCommand(code, id, lParam);
}
