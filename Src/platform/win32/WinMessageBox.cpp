/*
 * Shows message boxes through the window backend and supplies an answer when the backend gives
 * none. MessageBoxA records the text and caption before asking the backend, so boxes are on record
 * whether or not they could be shown. A backend answer of 0 means no button, and then the scripted
 * answer or the default button is used. The button tables serve both the index queries and the
 * default lookup, and the record of texts grows until it is reset.
 */
#include "platform/win32/WinMessageBox.h"

#include <span>
#include <vector>

#include "platform/win32/WinBackend.h"

namespace {

struct MessageBoxState {
  int scriptedAnswer = 0;
  std::vector<std::string> texts;
  std::string lastCaption;
};

MessageBoxState& State() {
  static MessageBoxState s_State;
  return s_State;
}

std::span<const int> Buttons(UINT type) {
  static constexpr int kOk[] = {IDOK};
  static constexpr int kOkCancel[] = {IDOK, IDCANCEL};
  static constexpr int kAbortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
  static constexpr int kYesNoCancel[] = {IDYES, IDNO, IDCANCEL};
  static constexpr int kYesNo[] = {IDYES, IDNO};
  static constexpr int kRetryCancel[] = {IDRETRY, IDCANCEL};
  // The low four bits choose the button set; a value not listed gets a single OK. The arrays are
  // static, so the returned span stays valid.
  switch (type & 0xF) {
    case MB_OKCANCEL:
      return kOkCancel;
    case MB_ABORTRETRYIGNORE:
      return kAbortRetryIgnore;
    case MB_YESNOCANCEL:
      return kYesNoCancel;
    case MB_YESNO:
      return kYesNo;
    case MB_RETRYCANCEL:
      return kRetryCancel;
    default:
      return kOk;
  }
}

}  // namespace

int MessageBoxButtonCount(UINT type) { return static_cast<int>(Buttons(type).size()); }

int MessageBoxButtonId(UINT type, int index) {
  const auto buttons = Buttons(type);
  return index >= 0 && index < static_cast<int>(buttons.size())
             ? buttons[static_cast<size_t>(index)]
             : 0;
}

int MessageBoxDefaultId(UINT type) {
  // Bits 8 to 11 hold the default button's index: MB_YESNO with MB_DEFBUTTON2 is 0x104, which
  // gives index 1 and so IDNO.
  const int index = static_cast<int>((type >> 8) & 0xF);
  const int id = MessageBoxButtonId(type, index);
  // An index past the last button, such as MB_DEFBUTTON3 on a two-button box, falls back to the
  // first.
  return id != 0 ? id : MessageBoxButtonId(type, 0);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxState& state = State();
  state.texts.emplace_back(text != nullptr ? text : "");
  state.lastCaption = caption != nullptr ? caption : "Error";
  const int shown = GetWindowBackend().ShowMessageBox(owner, state.texts.back().c_str(),
                                                      state.lastCaption.c_str(), type);
  if (shown != 0) {
    return shown;
  }
  return state.scriptedAnswer != 0 ? state.scriptedAnswer : MessageBoxDefaultId(type);
}

void SetScriptedMessageBoxAnswer(int answer) { State().scriptedAnswer = answer; }

const std::string& GetLastMessageBoxText() {
  // The function returns a reference, so the empty answer has to outlive the call.
  static const std::string s_None;
  const std::vector<std::string>& texts = State().texts;
  return texts.empty() ? s_None : texts.back();
}

const std::vector<std::string>& GetMessageBoxTexts() { return State().texts; }

const std::string& GetLastMessageBoxCaption() { return State().lastCaption; }

int GetMessageBoxCount() { return static_cast<int>(State().texts.size()); }

void ResetMessageBoxForTests() { State() = MessageBoxState{}; }
