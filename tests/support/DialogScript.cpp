/*
 * Turns a list of input steps into a dialog test hook that plays them into a box one at a time.
 * The Dialog functions only build closures, which own copies of their text; nothing is sent until
 * the hook calls them with the box's window.
 */
#include "DialogScript.h"

#include <memory>
#include <string>

#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinInput.h"

namespace {

constexpr int kSettlePasses = 2;

void Press(HWND dialog, int vk) {
  InputKey(dialog, vk, true);
  InputKey(dialog, vk, false);
}

}  // namespace

DialogStep DialogKey(int vk) {
  return [vk](HWND dialog) { Press(dialog, vk); };
}

DialogStep DialogAltKey(int vk) {
  // Alt is held around the whole press and let go again, so the next step starts without it.
  return [vk](HWND dialog) {
    InputKey(dialog, VK_LMENU, true);
    Press(dialog, vk);
    InputKey(dialog, VK_LMENU, false);
  };
}

DialogStep DialogType(const char* text) {
  return [text = std::string(text)](HWND dialog) { InputText(dialog, text.c_str()); };
}

DialogStep DialogClick(int id) {
  return [id](HWND dialog) {
    const POINT at = GetDlgItemCenter(dialog, id);
    InputMouseMove(dialog, at.x, at.y);
    InputMouseButton(dialog, EMouseButton::Left, true, at.x, at.y);
    InputMouseButton(dialog, EMouseButton::Left, false, at.x, at.y);
  };
}

DialogStep DialogPaste(int id, const char* text) {
  return [id, text = std::string(text)](HWND dialog) { SetDlgItemTextA(dialog, id, text.c_str()); };
}

DialogStep DialogRetype(const char* text) {
  return [text = std::string(text)](HWND dialog) {
    InputKey(dialog, VK_LCONTROL, true);
    Press(dialog, 'A');
    InputKey(dialog, VK_LCONTROL, false);
    InputText(dialog, text.c_str());
  };
}

void ScriptDialog(std::vector<DialogStep> steps) {
  // The state is shared by pointer, so copies of the hook's closure all advance the same script.
  auto script = std::make_shared<std::vector<DialogStep>>(std::move(steps));
  auto pass = std::make_shared<int>(0);
  auto step = std::make_shared<int>(0);
  auto box = std::make_shared<HWND>(nullptr);
  SetDialogTestHook([script, pass, step, box](HWND dialog) {
    // Another window than last time means a new box: settling and script start over.
    if (dialog != *box) {
      *box = dialog;
      *pass = 0;
      *step = 0;
    }
    // The first two passes only count. After that, at most one step runs per pass.
    if ((*pass)++ < kSettlePasses || IsDialogInputPending(dialog) != FALSE) {
      return;
    }
    const auto index = static_cast<size_t>(*step);
    if (index < script->size()) {
      // Moved on before the call, so a pass entered from within the step would not run it again.
      ++*step;
      (*script)[index](dialog);
    }
  });
}
