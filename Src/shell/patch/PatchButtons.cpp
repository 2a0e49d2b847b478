/*
 * Builds the destination map's buttons from a table into one shared gui and keeps their disabled
 * flags in step with the map's selection. The command number doubles as the control id, so the
 * later lookups go by command. Nothing here watches the map: UpdatePatchButtons has to be called
 * after the selection changes.
 */
#include "shell/patch/PatchButtons.h"

#include <memory>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/ZanKel.h"
#include "shell/kel/KelRoot.h"
#include "shell/patch/PatchMap.h"

CZanGui g_PatchGui;

namespace {

constexpr int32_t kButtonLayer = 10;
// Hover-capable, keeping the hover look, clipped to the back frame.
constexpr uint32_t kButtonFlags = 0x8280;

struct PatchButton {
  int32_t command;
  const char* imageSet;
  int32_t x;
  int32_t y;
};

constexpr PatchButton kButtons[] = {
    {kCmdPatchStart, "PATCH_BUTTONS_PLAY", kPatchStartX, 660},
    {kCmdPatchBack, "PATCH_BUTTONS_BACK", kPatchBackX, 660},
    {kCmdPatchPrevious, "PATCH_BUTTONS_LEFTARROW", 432, 706},
    {kCmdPatchNext, "PATCH_BUTTONS_RIGHTARROW", 592, 706},
};

bool AddButton(const PatchButton& button) {
  auto ctrl = std::make_unique<CZanGuiKelButtonCtrl>();
  // The same number goes in as id and as command, which is what lets SetDisabled find the control
  // again.
  if (!ctrl->CreateFromImageSetName(button.command, button.x, button.y, kButtonLayer,
                                    button.command, &g_ZanKel, button.imageSet, kButtonFlags) ||
      !g_PatchGui.AddCtrl(ctrl.get())) {
    return false;
  }
  // The gui lists the raw pointer from here on, so ownership must be let go; on the failure path
  // above the unique_ptr still deletes the control.
  ctrl.release();
  return true;
}

void SetDisabled(int32_t id, bool disabled) {
  CZanGuiCtrl* ctrl = g_PatchGui.FindCtrl(id);
  // A button can be absent, because building stops at the first failure.
  if (ctrl == nullptr) {
    return;
  }
  if (disabled) {
    ctrl->m_dwFlags |= CZanGuiCtrl::kDisabled;
  } else {
    ctrl->m_dwFlags &= ~CZanGuiCtrl::kDisabled;
  }
}

}  // namespace

void CreatePatchButtons() {
  g_PatchGui.Clear();
  g_PatchGui.Clear();
  g_PatchGui.Init();
  if (!IsKelUp()) {
    return;
  }
  for (const PatchButton& button : kButtons) {
    if (!AddButton(button)) {
      return;
    }
  }
}

void UpdatePatchButtons() {
  const int32_t selected = g_PatchMap.GetSelected();
  SetDisabled(kCmdPatchPrevious, selected == CPatchMap::kFirst);
  SetDisabled(kCmdPatchNext, selected == CPatchMap::kLast);
  // No selection counts as locked too, so the start button is then disabled.
  SetDisabled(kCmdPatchStart, g_PatchMap.IsSelectedLocked());
}

bool IsOnDisabledStart(int32_t x, int32_t y) {
  CZanGuiCtrl* start = g_PatchGui.FindCtrl(kCmdPatchStart);
  return start != nullptr && start->Has(CZanGuiCtrl::kDisabled) && start->HitTest(x, y);
}
