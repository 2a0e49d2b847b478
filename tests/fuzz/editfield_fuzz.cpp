// Turns bytes into typed code points, Backspace, Tab, clicks, frames and pasted clipboard texts
// for a dialog with three text fields: whatever arrives, every field must stay valid UTF-8 of at
// most 511 bytes without control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/string/ZanStringUtf.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinClipboard.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/editfield/DialogEditBase.h"
#include "support/ShellSim.h"

namespace {

constexpr int32_t kState = 62;

// A pane just large enough for the three fields; a redraw touches only its own field's pixels.
constexpr int32_t kPaneWidth = 2 * EditField::kHalfWidth;
constexpr int32_t kPaneHeight = 6 * EditField::kHalfHeight;

class CFuzzEditDialog : public CDialogEditBase {
public:
  const char* GetPaneName() override { return "GAME_DIALOGS_PANES_FUZZ"; }
  bool OnCreate() override {
    for (int i = 0; i < 3; ++i) {
      if (AddField(EditField::kHalfWidth, EditField::kHalfHeight * (1 + 2 * i), i, nullptr) ==
          nullptr) {
        return false;
      }
    }
    return true;
  }
};

CZanGameState* MakeDialog(int32_t id) { return id == kState ? new CFuzzEditDialog() : nullptr; }

ShellSim* g_pFuzzSim = nullptr;
// The fields as the dialog opened with them, put back before each input, so that an input runs
// the same way whatever ran before it and a finding replays on its own.
std::vector<EditField> g_OpenFields;

// The simulation, started once for the whole run with the dialog open, and stopped at exit
// before the engine's globals go.
CDialogEditBase* Dialog() {
  if (g_pFuzzSim == nullptr) {
    ShellSim::Options options;
    options.makeState = &MakeDialog;
    // Every key a field takes cues a sound; a long run keeps none, and the inputs' keys are the
    // fields' to handle, not the sound table's.
    options.bHearCues = false;
    for (int frame = 0; frame < 2; ++frame) {
      options.items.push_back({"GAME/IMAGES/DIALOGS/PANES/FUZZ/" + std::to_string(frame) + ".png",
                               ShellSim::Png(kPaneWidth, kPaneHeight, ShellSim::kPaneColour)});
    }
    g_pFuzzSim = new ShellSim(options);
    if (!g_pFuzzSim->Start() || !OpenDialog(kState, false) ||
        !g_pFuzzSim->RunUntilPhase(CDialogBaseState::kPhaseOpen)) {
      std::abort();
    }
    std::atexit([] {
      delete g_pFuzzSim;
      g_pFuzzSim = nullptr;
    });
    auto* dialog = dynamic_cast<CDialogEditBase*>(g_pFuzzSim->Dialog());
    for (int i = 0; dialog != nullptr && i < dialog->GetFieldCount(); ++i) {
      g_OpenFields.push_back(*dialog->GetField(i));
    }
  }
  return dynamic_cast<CDialogEditBase*>(g_pFuzzSim->Dialog());
}

void CheckField(const EditField& field) {
  std::vector<char32_t> points(field.text.size() + 1);
  const int32_t count =
      ZanDecodeUtf8(points.data(), field.text.c_str(), static_cast<int32_t>(points.size()));
  if (count < 0 || field.text.size() > 511) {
    std::abort();
  }
  for (int32_t i = 0; i < count; ++i) {
    if (points[i] < 32 || points[i] == 127) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDialogEditBase* dialog = Dialog();
  if (dialog == nullptr || dialog->GetFieldCount() == 0) {
    return 0;
  }
  for (int i = 0; i < dialog->GetFieldCount(); ++i) {
    *dialog->GetField(i) = g_OpenFields[static_cast<size_t>(i)];
  }
  const EditField& first = *dialog->GetField(0);
  const int32_t paneX = first.screenRect.left - first.paneRect.left;
  const int32_t paneY = first.screenRect.top - first.paneRect.top;
  size_t at = 0;
  const auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  // A bounded number of events keeps one input quick. The most they read, 48 pastes of 512 bytes
  // each (op, length, 510 bytes), is the longest input the runs give (cmake/Tests.cmake): two
  // pastes fill a field to its last byte.
  for (int events = 0; at < size && events < 48; ++events) {
    const uint8_t op = next();
    switch (op % 6) {
      case 0: {
        const char32_t high = next();
        dialog->OnChar(static_cast<WPARAM>((high << 8) | next()), 0);
        break;
      }
      case 1:
        dialog->OnChar(static_cast<WPARAM>(op >> 3 == 0 ? 8 : next()), 0);
        break;
      case 2:
        dialog->OnKeyDown(VK_TAB, 0);
        break;
      case 3: {
        // Anywhere on the pane and a little around it.
        const int32_t x = paneX - 16 + next() * (kPaneWidth + 32) / 255;
        const int32_t y = paneY - 16 + next() * (kPaneHeight + 32) / 255;
        dialog->OnLButtonDown(0, x, y);
        break;
      }
      case 4: {
        std::string text;
        for (size_t n = static_cast<size_t>(next()) * 2; n > 0 && at < size; --n) {
          const uint8_t b = next();
          text.push_back(static_cast<char>(b == 0 ? 'x' : b));
        }
        SetClipboardTextUtf8(text.c_str());
        dialog->OnCommand(0, kCmdPaste, 0);
        break;
      }
      default:
        dialog->UpdateCarets();
        break;
    }
  }
  for (int i = 0; i < dialog->GetFieldCount(); ++i) {
    CheckField(*dialog->GetField(i));
  }
  // Nothing pulls the null audio output, so the typing ticks never end on their own: each new one
  // would add a copy of the sound, and an input leaving more allocations than frees is run again
  // by libFuzzer with a scan of the whole heap. Stopped, the next input's ticks reuse them.
  g_ZanKel.m_pSoundMgr->StopAllButMusic();
  return 0;
}
