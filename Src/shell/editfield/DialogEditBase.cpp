/*
 * Gives a dialog a small set of text fields with focus, blinking carets, typing and pasting. The
 * fields in use fill the front of m_aFields up to m_nFieldCount, and every search is bounded by
 * that count. Input goes to the focused field, which Tab or a click can change. Changes of focus
 * or caret mark a field dirty, and Update draws the dirty ones while the dialog is open.
 */
#include "shell/editfield/DialogEditBase.h"

#include <string>

#include "app/kel/Image.h"
#include "platform/win32/Clock.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/util/ShellLinks.h"

namespace {

bool ShiftHeld() {
  // The 0x8000 bit of GetAsyncKeyState tells that the key is down at this moment.
  return (GetAsyncKeyState(VK_LSHIFT) & 0x8000) != 0 ||
         (GetAsyncKeyState(VK_RSHIFT) & 0x8000) != 0;
}

// All four edges count as inside, which fits the field rectangles, whose right and bottom are
// stored one less than the full size.
bool Contains(const RECT& rect, int32_t x, int32_t y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

}  // namespace

void CDialogEditBase::Reset() {
  CDialogBaseState::Reset();
  // Goes through the whole array, not just the counted fields, so no slot keeps text or focus from
  // an earlier use.
  for (EditField& field : m_aFields) {
    ResetEditField(&field);
  }
  m_nFieldCount = 0;
}

EditField* CDialogEditBase::GetField(int32_t index) {
  return index >= 0 && index < m_nFieldCount ? &m_aFields[static_cast<size_t>(index)] : nullptr;
}

// Takes y before x, unlike AddField, which swaps them in its call.
bool CDialogEditBase::AddEditField(int32_t y, int32_t x, EditField* field,
                                   CDialogEditBase* dialog, int32_t id, const char* initialText) {
  if (dialog == nullptr || field == nullptr) {
    return false;
  }
  field->owner = dialog;
  InitEditField(field, id, x, y);
  if (initialText != nullptr && initialText[0] != '\0') {
    EditFieldPaste(field, initialText);
  }
  // With a half width of 100 and x at 300, for example, the field runs from 200 to 399, both
  // included, which is 200 wide.
  field->paneRect = RECT{x - EditField::kHalfWidth, y - EditField::kHalfHeight,
                         x + EditField::kHalfWidth - 1, y + EditField::kHalfHeight - 1};
  int32_t dx = 0;
  int32_t dy = 0;
  // The offset from pane to screen is needed for hit tests, so a dialog without a pane frame gets
  // no field.
  if (dialog->GetPaneFrame() == nullptr || !dialog->PaneOffset(&dx, &dy)) {
    return false;
  }
  field->screenRect = RECT{field->paneRect.left + dx, field->paneRect.top + dy,
                           field->paneRect.right + dx, field->paneRect.bottom + dy};
  DrawEditField(field);
  return true;
}

EditField* CDialogEditBase::AddField(int32_t x, int32_t y, int32_t id, const char* initialText) {
  if (m_nFieldCount >= kMaxFields) {
    return nullptr;
  }
  EditField* field = &m_aFields[static_cast<size_t>(m_nFieldCount)];
  if (!AddEditField(y, x, field, this, id, initialText)) {
    return nullptr;
  }
  // Counted only after success, so a slot that failed is used again by the next call.
  ++m_nFieldCount;
  if (m_nFieldCount == 1) {
    field->focused = true;
    // The field was drawn before it got the focus, so it is marked for another drawing.
    field->dirty = true;
  }
  return field;
}

EditField* CDialogEditBase::FindFocusedField() {
  const int32_t index = FocusedIndex();
  // With no field focused the first one is taken; with no fields at all the result is null.
  return GetField(index < 0 ? 0 : index);
}

int32_t CDialogEditBase::FocusedIndex() {
  for (int32_t i = 0; i < m_nFieldCount; ++i) {
    if (m_aFields[static_cast<size_t>(i)].focused) {
      return i;
    }
  }
  return -1;
}

EditField* CDialogEditBase::FindFieldAt(int32_t y, int32_t x) {
  for (int32_t i = 0; i < m_nFieldCount; ++i) {
    if (Contains(m_aFields[static_cast<size_t>(i)].screenRect, x, y)) {
      return &m_aFields[static_cast<size_t>(i)];
    }
  }
  return nullptr;
}

EditField* CDialogEditBase::FindFieldById(int32_t id) {
  for (int32_t i = 0; i < m_nFieldCount; ++i) {
    if (m_aFields[static_cast<size_t>(i)].id == id) {
      return &m_aFields[static_cast<size_t>(i)];
    }
  }
  return nullptr;
}

void CDialogEditBase::FocusOnly(int32_t index) {
  for (int32_t i = 0; i < m_nFieldCount; ++i) {
    EditField& field = m_aFields[static_cast<size_t>(i)];
    // A field looks different only when its focus changes: the others are not drawn again.
    if (field.focused != (i == index)) {
      field.focused = i == index;
      field.dirty = true;
    }
  }
}

void CDialogEditBase::FocusNext() {
  if (m_nFieldCount < 2) {
    return;
  }
  const int32_t index = FocusedIndex();
  // The remainder wraps the end to the start: with three fields, index 2 gives (2 + 1) % 3 = 0.
  // With none focused, counting starts at 0 and field 1 gets the focus.
  FocusOnly(((index < 0 ? 0 : index) + 1) % m_nFieldCount);
}

void CDialogEditBase::FocusPrev() {
  if (m_nFieldCount < 2) {
    return;
  }
  const int32_t index = FocusedIndex() < 0 ? 0 : FocusedIndex();
  // Going back from the first field, or from no focus, leads to the last one.
  FocusOnly(index == 0 ? m_nFieldCount - 1 : index - 1);
}

void CDialogEditBase::UpdateCarets() {
  const uint32_t now = timeGetTime();
  for (int32_t i = 0; i < m_nFieldCount; ++i) {
    EditField& field = m_aFields[static_cast<size_t>(i)];
    if (TimeReached(now, field.nextBlink)) {
      field.caretOn = !field.caretOn;
      field.dirty = true;
      // The next blink is counted from now, not from the missed time, so a long pause causes one
      // change instead of a quick series. Fields without focus keep this rhythm too.
      field.nextBlink = now + static_cast<uint32_t>(field.blinkPeriod);
    }
    if (field.dirty) {
      DrawEditField(&field);
    }
  }
}

bool CDialogEditBase::Update() {
  if (IsOpen()) {
    UpdateCarets();
  }
  return CDialogBaseState::Update();
}

void CDialogEditBase::Paste() {
  std::string text;
  // An unreadable or empty clipboard leaves the field as it is, and OnCommand still reports the
  // command as handled.
  if (ReadClipboardText(&text) && !text.empty()) {
    EditFieldPaste(FindFocusedField(), text);
  }
}

bool CDialogEditBase::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id == kCmdPaste) {
    Paste();
    return true;
  }
  return CDialogBaseState::OnCommand(code, id, lParam);
}

bool CDialogEditBase::OnChar(WPARAM wParam, LPARAM) {
  if (!IsOpen() || m_nFieldCount == 0) {
    return false;
  }
  EditFieldKey(static_cast<char32_t>(wParam), FindFocusedField());
  return true;
}

bool CDialogEditBase::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (IsOpen() && wParam == VK_TAB) {
    if (ShiftHeld()) {
      FocusPrev();
    } else {
      FocusNext();
    }
    return true;
  }
  return CDialogBaseState::OnKeyDown(wParam, lParam);
}

bool CDialogEditBase::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  if (!IsOpen()) {
    // Clicks are swallowed while the dialog is not open, so neither fields nor buttons react to
    // them.
    return true;
  }
  if (EditField* field = FindFieldAt(y, x)) {
    // FindFieldAt returns an element of m_aFields, so the pointer difference is its index.
    FocusOnly(static_cast<int32_t>(field - m_aFields.data()));
    return true;
  }
  return CDialogBaseState::OnLButtonDown(wParam, x, y);
}

bool CDialogEditBase::RedrawPane() {
  // The base redraws first and the fields follow, whether dirty or not, so that they end up on top
  // of the fresh pane.
  const bool drawn = CDialogBaseState::RedrawPane();
  for (int32_t i = 0; i < m_nFieldCount; ++i) {
    DrawEditField(&m_aFields[static_cast<size_t>(i)]);
  }
  return drawn;
}
