/*
 * Builds one Dear ImGui frame of a dialog box, and so has to run inside an open ImGui frame.
 * BuildFrame opens an undecorated window over the whole display and walks m_Items; BuildItem
 * places each control and builds it or hands it to the builder for its kind. Edits, check boxes,
 * radio buttons and lists change the item's own state at once, while clicks and list choices are
 * appended to m_Commands as control id and notification code. The state is thus already up to date
 * when a command is read from there.
 */
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "platform/win32/WinDialogBox.h"

// The widgets of one frame: every control at its template rectangle, in template order, which
// is also the order keyboard navigation walks.

namespace {

constexpr ImGuiWindowFlags kBoxFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus;

ImVec2 TopLeft(const DialogItemTemplate& tpl) {
  return {static_cast<float>(DialogUnitsToPixelsX(tpl.x)),
          static_cast<float>(DialogUnitsToPixelsY(tpl.y))};
}

ImVec2 Size(const DialogItemTemplate& tpl) {
  return {static_cast<float>(DialogUnitsToPixelsX(tpl.cx)),
          static_cast<float>(DialogUnitsToPixelsY(tpl.cy))};
}

// The widget label: the text without mnemonic marks, made unique by the control id.
std::string Label(const DialogItemState& item) {
  // ImGui shows only the part before "##" but derives the widget's id from the whole string, so
  // "OK" with id 1 becomes "OK##1". Changing the text therefore changes the widget's id too.
  return StripMnemonic(item.text) + "##" + std::to_string(item.tpl.id);
}

bool IsNumberChar(ImWchar c, bool isSigned) {
  return (c >= '0' && c <= '9') || (isSigned && c == '-');
}

// Number edits take digits, signed ones a '-' as well, kept only as the first character.
int NumberFilter(ImGuiInputTextCallbackData* data) {
  // The pointer is only a yes or no: BuildEdit passes the item's address for a signed edit and
  // null otherwise.
  const bool isSigned = data->UserData != nullptr;
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    return IsNumberChar(data->EventChar, isSigned) ? 0 : 1;
  }
  // Goes backwards so that a deletion doesn't shift characters still to be checked, and stops
  // before index 0 so that a leading '-' stays: "-5-" becomes "-5" and "1-2" becomes "12".
  for (int i = data->BufTextLen - 1; i > 0; --i) {
    if (data->Buf[i] == '-') {
      data->DeleteChars(i, 1);
    }
  }
  return 0;
}

}  // namespace

void CWinDialogBox::BuildFrame() {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3, 2));
  ImGui::Begin("##box", nullptr, kBoxFlags);
  for (DialogItemState& item : m_Items) {
    // As on opening a box elsewhere, an edit that is the first control to take input starts
    // with the keyboard.
    if (m_bFocusPending && item.enabled && item.tpl.kind != EDialogItemKind::Static &&
        item.tpl.kind != EDialogItemKind::Group) {
      // Cleared by the first enabled control whatever its kind, so an edit that comes after a
      // button doesn't take the focus.
      m_bFocusPending = false;
      if (item.tpl.kind == EDialogItemKind::Edit) {
        // Acts on the next widget submitted, so it has to come before BuildItem.
        ImGui::SetKeyboardFocusHere();
      }
    }
    // This id scope lets the edits share the label "##edit" and the lists "##list" without
    // clashing.
    ImGui::PushID(item.tpl.id);
    ImGui::BeginDisabled(!item.enabled);
    BuildItem(item);
    ImGui::EndDisabled();
    ImGui::PopID();
  }
  ImGui::End();
  // The count has to match the three pushes above.
  ImGui::PopStyleVar(3);
}

void CWinDialogBox::BuildItem(DialogItemState& item) {
  const DialogItemTemplate& tpl = item.tpl;
  ImGui::SetCursorPos(TopLeft(tpl));
  switch (tpl.kind) {
    case EDialogItemKind::Static:
      BuildLabel(item);
      break;
    case EDialogItemKind::Group:
      BuildGroup(item);
      break;
    case EDialogItemKind::Button:
    case EDialogItemKind::DefButton: {
      const bool isDefault = tpl.kind == EDialogItemKind::DefButton;
      ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, isDefault ? 2.0f : 1.0f);
      if (ImGui::Button(Label(item).c_str(), Size(tpl))) {
        m_Commands.emplace_back(tpl.id, BN_CLICKED);
      }
      ImGui::PopStyleVar();
      break;
    }
    case EDialogItemKind::Check:
      if (ImGui::Checkbox(Label(item).c_str(), &item.checked)) {
        m_Commands.emplace_back(tpl.id, BN_CLICKED);
      }
      break;
    case EDialogItemKind::Radio:
      if (ImGui::RadioButton(Label(item).c_str(), item.checked)) {
        // RadioButton only reports the click, unlike Checkbox, which flips the flag it is given,
        // so the mark is moved here before the command is queued.
        CheckRadioInGroup(&item);
        m_Commands.emplace_back(tpl.id, BN_CLICKED);
      }
      break;
    case EDialogItemKind::Edit:
      BuildEdit(item);
      break;
    case EDialogItemKind::DropList:
      BuildDropList(item);
      break;
  }
}

void CWinDialogBox::BuildLabel(const DialogItemState& item) {
  const std::string text = StripMnemonic(item.text);
  if ((item.tpl.style & DIS_RIGHT) != 0) {
    // Text 60 pixels wide in a 100 pixel control starts 40 pixels in. Text wider than the control
    // makes this negative and starts at the left edge instead.
    const float spare = Size(item.tpl).x - ImGui::CalcTextSize(text.c_str()).x;
    ImGui::SetCursorPosX(TopLeft(item.tpl).x + (spare > 0 ? spare : 0));
  }
  // Unformatted, so a percent sign in the text is shown as it is.
  ImGui::TextUnformatted(text.c_str());
}

void CWinDialogBox::BuildGroup(const DialogItemState& item) {
  // The draw list takes screen coordinates, while the cursor calls take window ones.
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 size = Size(item.tpl);
  const float half = ImGui::GetTextLineHeight() / 2;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  // The top edge is lowered by half a text line so that it runs level with the middle of the
  // caption.
  draw->AddRect(ImVec2(origin.x, origin.y + half), ImVec2(origin.x + size.x, origin.y + size.y),
                ImGui::GetColorU32(ImGuiCol_Border));
  ImGui::SetCursorPosX(TopLeft(item.tpl).x + 6);
  ImGui::TextUnformatted(StripMnemonic(item.text).c_str());
}

void CWinDialogBox::BuildEdit(DialogItemState& item) {
  const DWORD style = item.tpl.style;
  ImGuiInputTextFlags flags = 0;
  void* isSigned = nullptr;
  if ((style & DIS_READONLY) != 0) {
    flags |= ImGuiInputTextFlags_ReadOnly;
  }
  if ((style & DIS_NUMBER) != 0) {
    // The character filter isn't told where a '-' will land, so the edit callback is needed as
    // well to remove a misplaced one afterwards.
    flags |= ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackEdit;
    isSigned = (style & DIS_SIGNED) != 0 ? &item : nullptr;
  }
  ImGui::SetNextItemWidth(Size(item.tpl).x);
  ImGui::InputText("##edit", &item.text, flags, (style & DIS_NUMBER) != 0 ? NumberFilter : nullptr,
                   isSigned);
  // Refers to the last widget submitted, so it has to stay directly after InputText.
  item.widgetId = ImGui::GetItemID();
}

void CWinDialogBox::BuildDropList(DialogItemState& item) {
  const bool valid = item.selection >= 0 && item.selection < static_cast<int>(item.list.size());
  const char* preview = valid ? item.list[static_cast<size_t>(item.selection)].first.c_str() : "";
  ImGui::SetNextItemWidth(Size(item.tpl).x);
  // EndCombo may only be called when BeginCombo returned true, which it does while the list is
  // open.
  if (!ImGui::BeginCombo("##list", preview)) {
    return;
  }
  for (size_t i = 0; i < item.list.size(); ++i) {
    // Entries with the same text need different ids, which the index supplies.
    ImGui::PushID(static_cast<int>(i));
    const bool chosen = static_cast<int>(i) == item.selection;
    if (ImGui::Selectable(item.list[i].first.c_str(), chosen)) {
      item.selection = static_cast<int>(i);
      // Queued on every pick, even when the entry was already selected.
      m_Commands.emplace_back(item.tpl.id, CBN_SELCHANGE);
    }
    if (chosen) {
      // Opening the list puts the keyboard position on the current choice.
      ImGui::SetItemDefaultFocus();
    }
    ImGui::PopID();
  }
  ImGui::EndCombo();
}
